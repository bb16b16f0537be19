#!/usr/bin/env bash
# Runs every benchmark once against a Release build and prints the table,
# also written to bench/results/latest.md. Usage: bench/run.sh [BUILD_DIR]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="$(cd "${1:-$root/build-release}" && pwd)"
runs="${ZENTORA_BENCH_RUNS:-15}"
reps="${ZENTORA_BENCH_REPETITIONS:-5}"
# The raw results of the last run stay here: report.py can render them again.
out="$build/bench-results"
rm -rf "$out"
mkdir -p "$out"

export XDG_RUNTIME_DIR="$out/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"

{
  echo "date=$(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "cpu=$(lscpu | sed -n 's/^Model name: *//p' | head -1)"
  echo "cores=$(nproc)"
  echo "load=$(cut -d' ' -f1-3 /proc/loadavg)"
  echo "qt=$(pkg-config --modversion Qt6Core 2>/dev/null || echo unknown)"
  echo "compiler=$(c++ --version | head -1)"
  echo "commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"
  echo "runs=$runs"
  echo "reps=$reps"
} > "$out/meta.txt"

gbench=(--benchmark_repetitions="$reps" --benchmark_min_time=0.2
        --benchmark_report_aggregates_only=true --benchmark_out_format=json)

echo "== engine" >&2
"$build/bench/zentora_bench_engine" "${gbench[@]}" --benchmark_out="$out/engine.json" >&2

echo "== typical learner errors: message and hint" >&2
"$build/bench/zentora_error_table" > "$root/bench/results/typical_errors.md"

echo "== typing" >&2
QT_QPA_PLATFORM=offscreen "$build/bench/zentora_bench_typing" "${gbench[@]}" \
  --benchmark_out="$out/typing.json" >&2

echo "== history" >&2
QT_QPA_PLATFORM=offscreen "$build/bench/zentora_bench_history" "${gbench[@]}" --benchmark_min_time=0.05 \
  --benchmark_out="$out/history.json" >&2

# The program started as main() starts it (bench/startup_harness.cpp) and the
# reference both write their first-paint marks and quit by themselves.
runner="$build/bench/zentora_startup_runner"
program="$build/bench/zentora_bench_startup"
ours=(reference=marks="$build/bench/zentora_bench_reference"
      -- reference_maximized=marks="$build/bench/zentora_bench_reference" --maximized
      -- reference_about_maximized=marks="$build/bench/zentora_bench_reference" --about --maximized
      -- zentora=marks="$program")

echo "== start-up, offscreen" >&2
QT_QPA_PLATFORM=offscreen "$runner" --runs "$runs" "${ours[@]}" > "$out/offscreen.tsv"

echo "== start-up, xvfb-run; then the peers in the same X server" >&2
peers=()
for p in kwordquiz parley; do
  if command -v "$p" >/dev/null; then peers+=(-- "$p=map=$p"); else echo "$p is not installed" >&2; fi
done
# The peers are KDE programs: they start a session bus and background
# services that go on working after them, so they get rounds of their own,
# after ours, in the same X server, against the program started in the same
# rounds. Their settings and caches stay in the build tree between runs.
home="$build/bench-home"
mkdir -p "$home/config" "$home/cache" "$home/data"
cat > "$out/x11.sh" <<INNER
set -e
$(printf '%q ' "$runner" --x11 --runs "$runs" "${ours[@]}") > $(printf '%q' "$out/x11.tsv")
export XDG_CONFIG_HOME=$(printf '%q' "$home/config") XDG_CACHE_HOME=$(printf '%q' "$home/cache") XDG_DATA_HOME=$(printf '%q' "$home/data")
$(printf '%q ' "$runner" --x11 --runs "$runs" --timeout 60 zentora=marks="$program" "${peers[@]}") > $(printf '%q' "$out/peers.tsv")
INNER
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$out/x11.sh"

python3 "$here/report.py" "$out" "$here/results/latest.md"
