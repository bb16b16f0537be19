#!/usr/bin/env bash
# The program under a real window manager (openbox in Xvfb): every window
# opened during an exercise, from the dialog's keys or from the menu, comes up
# in front of the exercise dialog, and the dialog stays above the main window;
# once it closes, the keyboard is back in the exercise (never on "Nyt stof",
# where Enter would throw the exercise away). The order is the one the window
# manager reports (_NET_CLIENT_LIST_STACKING).
# Usage: window_stacking.sh PROGRAM. ZENTORA_STACKING_SHOTS=DIR keeps a screenshot
# of each window in front; ZENTORA_STACKING_SCREEN=WxH sets the screen.
set -u

source "$(dirname "$0")/in_xvfb.sh"

if [ "${1:-}" != "--inside" ]; then
  exe=$1
  for tool in xvfb-run xauth xdotool xprop openbox import; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)"; exit 1; }
  done
  in_xvfb 150 "${ZENTORA_STACKING_SCREEN:-1280x1024}" "$0" --inside "$exe"
  rc=$?
  [ "$rc" -eq 125 ] && { echo "FAIL: Xvfb could not start"; exit 1; }
  exit $rc
fi

exe=$2
work=$3
touch "$work/started"
export XDG_RUNTIME_DIR="$work/xdg" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" HOME="$work/home"
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$HOME"
unset QT_QPA_PLATFORM

openbox --sm-disable >"$work/openbox.txt" 2>&1 &
wm=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "FAIL: openbox did not start"; cat "$work/openbox.txt"; exit 1; }

"$exe" --seed 12345 >"$work/out.txt" 2>&1 &
pid=$!

fail() {
  echo "FAIL: $*"
  import -window root "$work/failed.png" 2>/dev/null && cp "$work/failed.png" "${ZENTORA_STACKING_SHOT:-/tmp/zentora_stacking_failed.png}" 2>/dev/null
  echo "--- stacking, bottom to top:"
  for id in $(stacking); do echo "  $id $(xdotool getwindowname "$id" 2>/dev/null)"; done
  echo "--- program output:"
  cat "$work/out.txt"
  kill "$pid" "$wm" 2>/dev/null
  exit 1
}

# The managed windows, bottom to top, as decimal ids.
stacking() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ','); do printf '%d\n' "$id"; done
}


# Waits until a window not in the list given is the topmost one; prints it.
wait_for_new_top() {
  local before=" $* " top
  for _ in $(seq 200); do
    top=$(stacking | tail -1)
    if [ -n "$top" ] && [[ "$before" != *" $top "* ]]; then echo "$top"; return 0; fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# The position of a window in the stacking (0: bottom); -1 when not managed.
level() {
  local i=0 id
  for id in $(stacking); do
    [ "$id" = "$1" ] && { echo "$i"; return; }
    i=$((i + 1))
  done
  echo -1
}

wait_gone() {
  for _ in $(seq 200); do
    [ "$(level "$1")" -lt 0 ] && return 0
    sleep 0.05
  done
  return 1
}

about=$(wait_for 'Vedrørende programmet ZENTORA') || fail "the About box did not appear"
xdotool windowactivate --sync "$about" key Return
main=$(wait_for 'Zentora') || fail "the main window did not appear after the About box"

# Opens an exercise ("Nyt stof" holds the focus) and gives the dialog the keys.
open_exercise() {
  if [ -z "$(xdotool search --onlyvisible --name '^Skriv navnet$' 2>/dev/null)" ]; then
    xdotool windowactivate --sync "$main" && sleep 0.2 && xdotool key Return
  fi
  dialog=$(wait_for 'Skriv navnet') || fail "no exercise dialog after Nyt stof"
  xdotool windowactivate --sync "$dialog" 2>/dev/null
  sleep 0.3
  [ "$(level "$dialog")" -gt "$(level "$main")" ] || fail "the exercise dialog is not above the main window"
}

# Presses keys in the exercise dialog; the window they open must come up in
# front of the dialog, which stays above the main window. Then closes it.
check_opens_in_front() {
  local what=$1 close=$2
  shift 2
  open_exercise
  local before
  before=$(stacking | tr '\n' ' ')
  xdotool key --delay 150 "$@"
  local opened
  opened=$(wait_for_new_top $before) || fail "$what: no new window came up in front (keys: $*)"
  sleep 0.3
  local top
  top=$(stacking | tail -1)
  [ "$top" = "$opened" ] || fail "$what: $(xdotool getwindowname "$top") covers it"
  local d
  d=$(level "$dialog")
  [ "$d" -lt 0 ] || [ "$d" -lt "$(level "$opened")" ] || fail "$what is below the exercise dialog"
  [ "$d" -lt 0 ] || [ "$d" -gt "$(level "$main")" ] || fail "$what: the exercise dialog fell below the main window"
  [ -n "${ZENTORA_STACKING_SHOTS:-}" ] && import -window root "$ZENTORA_STACKING_SHOTS/stacking_$(echo "$what" | tr ' ' '_').png"
  echo "ok: $what ($(xdotool getwindowname "$opened")) in front of the exercise dialog"
  xdotool windowactivate --sync "$opened" 2>/dev/null
  sleep 0.2
  xdotool key "$close"
  wait_gone "$opened" || fail "$what did not close with $close"
  local active=""
  for _ in $(seq 40); do
    active=$(xdotool getactivewindow 2>/dev/null)
    [ "$active" = "$dialog" ] && break
    sleep 0.05
  done
  [ "$active" = "$dialog" ] || fail "$what: once it closed, the keyboard was in $(xdotool getwindowname "$active" 2>/dev/null), not in the exercise"
  echo "ok: $what closed, the keyboard back in the exercise"
}

check_opens_in_front "the help (F1)" Escape F1
check_opens_in_front "the review (Ctrl+R)" Escape ctrl+r
check_opens_in_front "the start settings (Alt+S)" Escape alt+s
check_opens_in_front "the statistics (menu Statistik)" alt+F4 alt+t Down Return
check_opens_in_front "the printer choice (menu Filer)" Escape alt+f Down Down Down Down Return
check_opens_in_front "the top ten's print dialog (menu Filer)" Escape alt+f Down Down Down Down Down Return
check_opens_in_front "the exit question (menu Filer)" Escape alt+f Up Return

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
kill "$wm" 2>/dev/null
echo "ok: every window came up in front"
exit 0
