# Sourced by the tests that run the built program in a virtual X server, both
# outside it (in_xvfb) and inside (wait_for).
#
# in_xvfb SECONDS WxH COMMAND...: runs COMMAND with a scratch folder as its
# last argument in a new X server of that screen size, for at most SECONDS.
# COMMAND touches started in the folder once it runs. Two X servers started at
# once may pick the same display number, and the loser fails within a second:
# then it tries again on another. Returns COMMAND's status, or 125 when no X
# server could be started.
in_xvfb() {
  local seconds=$1 screen=$2 work rc=125 attempt began
  shift 2
  work=$(mktemp -d)
  for attempt in 1 2 3; do
    rm -f "$work/started"
    began=$SECONDS
    timeout "$seconds" xvfb-run -a -n $((90 + RANDOM % 800)) -s "-screen 0 ${screen}x24" "$@" "$work"
    rc=$?
    [ "$rc" -eq 0 ] || [ $((SECONDS - began)) -ge 2 ] && break
  done
  [ -e "$work/started" ] || rc=125
  rm -rf "$work"
  return "$rc"
}

# wait_for TITLE: waits up to 30 s for a visible window with exactly that
# title and prints its id; fails at once when the program ($pid) has ended.
wait_for() {
  local id
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
