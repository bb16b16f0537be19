#!/usr/bin/env bash
# End-to-end smoke test: the built program in a virtual X server, driven with
# real key events. Usage: smoke_xvfb.sh PROGRAM
# Exit 0: it ran and reacted; 77: no X server could be started; else a failure.
set -u

source "$(dirname "$0")/in_xvfb.sh"

if [ "${1:-}" != "--inside" ]; then
  exe=$1
  for tool in xvfb-run xauth xdotool import compare; do
    command -v "$tool" >/dev/null 2>&1 || { echo "cannot run: $tool is not installed"; exit 77; }
  done
  in_xvfb 40 1024x768 "$0" --inside "$exe"
  rc=$?
  [ "$rc" -eq 125 ] && { echo "Xvfb could not start"; exit 77; }
  exit $rc
fi

exe=$2
work=$3
touch "$work/started"
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The start settings the program remembers stay in the run, not in the home.
export XDG_CONFIG_HOME="$work/config"
unset QT_QPA_PLATFORM

"$exe" --seed 12345 >"$work/out.txt" 2>&1 &
pid=$!

fail() {
  echo "FAIL: $*"
  kill "$pid" 2>/dev/null
  echo "--- program output:"
  cat "$work/out.txt"
  exit 1
}


about=$(wait_for 'Vedrørende programmet ZENTORA') || fail "the About box did not appear"
xdotool windowfocus --sync "$about" && xdotool key Return
main=$(wait_for 'Zentora') || fail "the main window did not appear after the About box"

# "Nyt stof" holds the focus: Enter starts an exercise (name asked by default).
xdotool windowfocus --sync "$main" && xdotool key Return
dialog=$(wait_for 'Skriv navnet') || fail "no exercise dialog after Nyt stof"
sleep 0.2
import -window "$dialog" "$work/before.png" || fail "no screenshot of the dialog"

xdotool windowfocus --sync "$dialog" && xdotool type --delay 10 'qxzæ' && xdotool key Return

# The typed answer and the evaluation's message change the dialog; on a
# loaded machine the repaint may take a while.
for _ in $(seq 50); do
  sleep 0.1
  kill -0 "$pid" 2>/dev/null || fail "the program ended after the answer"
  import -window "$dialog" "$work/after.png" || fail "no screenshot of the dialog after the answer"
  changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)
  [ "${changed%% *}" -gt 200 ] 2>/dev/null && break
done
[ "${changed%% *}" -gt 200 ] 2>/dev/null || fail "the dialog did not react to the answer (changed pixels: $changed)"

kill "$pid"
wait "$pid" 2>/dev/null
echo "ok: About box, Nyt stof and a typed answer ($changed pixels changed)"
exit 0
