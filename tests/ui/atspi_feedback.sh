#!/usr/bin/env bash
# Runs atspi_feedback.py: the built program under a real accessibility bus
# (AT-SPI) in a virtual X server and a private D-Bus session, heard by a
# listener as a screen reader hears it. Usage: atspi_feedback.sh PROGRAM
# Exit 0: it passed; 77: the bus or the X server cannot run here; else a failure.
set -u

here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != "--inside" ]; then
  exe=$1
  for tool in xvfb-run xauth xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null 2>&1 || { echo "cannot run: $tool is not installed"; exit 77; }
  done
  # Debian's pyatspi, not a python3 that may come first on PATH.
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "cannot run: /usr/bin/python3 has no pyatspi (python3-pyatspi)"; exit 77; }
  source "$here/in_xvfb.sh"
  in_xvfb 120 1280x1024 dbus-run-session -- bash "$0" --inside "$exe"
  rc=$?
  [ "$rc" -eq 125 ] && { echo "Xvfb or the D-Bus session could not start"; exit 77; }
  exit $rc
fi

exe=$2
work=$3
touch "$work/started"
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM AT_SPI_BUS_ADDRESS
# The listener asks the session bus for the accessibility bus, which starts
# it (at-spi-bus-launcher) and its registry.
exec /usr/bin/python3 "$here/atspi_feedback.py" "$exe" "$work"
