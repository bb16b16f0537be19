#!/usr/bin/env bash
# Runs every fuzz target for a bounded time over its seed corpus and prints,
# per target, the executions and the time it ran. New inputs go to
# <build>/fuzz/found/<target>; a crash is kept in <build>/fuzz/crashes and
# fails the run (copy it into fuzz/corpus/<target> once fixed, so it stays found).
set -uo pipefail
build=${1:?build directory}
seconds=${2:-60}
src=$(cd "$(dirname "$0")" && pwd)
declare -A max_len=([evaluate_answer]=400 [score_file]=1200 [formula_buffer]=2048 [file_name]=300 [hand_in]=6000)
status=0
summary=()
for target in evaluate_answer score_file formula_buffer file_name hand_in; do
  bin="$build/fuzz/${target}_fuzzer"
  found="$build/fuzz/found/$target"
  crashes="$build/fuzz/crashes/$target/"
  mkdir -p "$found" "$crashes"
  log="$build/fuzz/$target.log"
  start=$(date +%s%N)
  "$bin" -max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$crashes" "$found" "$src/corpus/$target" >"$log" 2>&1
  rc=$?
  end=$(date +%s%N)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  ms=$(( (end - start) / 1000000 ))
  secs="$((ms / 1000)).$(( (ms % 1000) / 100 ))"
  if [ $rc -ne 0 ]; then
    status=1
    summary+=("$(printf '%-16s FAILED after %s s, see %s and %s' "$target" "$secs" "$log" "$crashes")")
    grep -E 'invariant broken|ERROR: |SUMMARY' "$log" | head -5 >&2
  else
    summary+=("$(printf '%-16s %10s executions in %6s s  (%s, corpus %s files)' "$target" "$runs" "$secs" "$cov" "$(ls "$found" | wc -l)")")
  fi
done
printf '%s\n' "${summary[@]}"
exit $status
