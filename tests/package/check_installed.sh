#!/usr/bin/env bash
# Checks the Debian package the way a school gets it. Usage:
#   check_installed.sh BUILD_DIR
# BUILD_DIR holds zentora_<version>_<arch>.deb (make package). The checks:
#  - lintian finds no errors (its warnings are printed);
#  - the package holds the program, help, menu entry, metainfo, icons, manual
#    page, copyright and changelog, and the entry and metainfo validate;
#  - unpacked into a scratch root (no root rights), the program answers
#    --version, and started in a virtual X server it shows its About box
#    (a screenshot goes to BUILD_DIR/check/about.png); then Ctrl+N opens the
#    help, and the help files the program holds open are the unpacked ones.
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
  # Inside xvfb-run: drives the unpacked program with xdotool.
  exe=$2 root=$3 work=$4 shots=$5
  export XDG_RUNTIME_DIR="$work/xdg"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # The start settings the program remembers stay in the run, not in the home.
  export XDG_CONFIG_HOME="$work/config"
  unset QT_QPA_PLATFORM
  # Score files go to the folder the program starts in.
  cd "$work"
  "$exe" >"$work/out.txt" 2>&1 &
  pid=$!
  fail() {
    echo "FAIL: $*"
    import -window root "$shots/failure.png" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    echo "--- program output:"
    cat "$work/out.txt"
    exit 1
  }
  # Waits for a visible window whose title matches the pattern; prints its id.
  wait_for() {
    local id
    for _ in $(seq 600); do
      id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
      if [ -n "$id" ]; then echo "$id"; return 0; fi
      kill -0 "$pid" 2>/dev/null || return 1
      sleep 0.05
    done
    return 1
  }

  about=$(wait_for '^Vedrørende programmet ZENTORA$') || fail "the About box did not appear"
  sleep 0.3
  import -window root "$shots/about.png" || fail "no screenshot of the About box"
  xdotool windowfocus --sync "$about" && xdotool key Return
  main=$(wait_for '^Zentora$') || fail "the main window did not appear after the About box"

  xdotool windowfocus --sync "$main" && xdotool key ctrl+n
  # The help window is titled by its page; a missing help file gives a
  # warning box titled ZENTORA instead.
  wait_for '^Navngivning af (ion|molekyl)forbindelser$' >/dev/null \
    || fail "no help window after Ctrl+N (is the help file missing?)"
  sleep 0.3
  import -window root "$shots/help.png" || fail "no screenshot of the help window"
  opened=$(for fd in /proc/"$pid"/fd/*; do readlink "$fd" || true; done | grep -E '/zenthlp\.(qhc|qch)$' | sort -u)
  [ -n "$opened" ] || fail "the program holds no help file open"
  echo "help files open:"
  echo "$opened" | sed 's/^/  /'
  while read -r file; do
    case "$file" in
      "$root"/usr/share/zentora/*) ;;
      *) fail "the program reads help outside the unpacked package: $file" ;;
    esac
  done <<<"$opened"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  exit 0
fi

build=${1:?usage: check_installed.sh BUILD_DIR}
deb=$(ls -t "$build"/zentora_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: no zentora_*.deb in $build (run make package)"; exit 1; }
version=$(dpkg-deb -f "$deb" Version)
shots="$(realpath "$build")/check"
rm -rf "$shots"
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"

echo "== $deb"
echo "== lintian"
# Errors fail the check; warnings and notes are shown.
status=0
report=$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1) || status=$?
grep -v "running with root privileges" <<<"$report" || true
[ "$status" -eq 0 ] || { echo "FAIL: lintian reports errors (exit $status)"; exit 1; }
echo "ok: no errors"

echo "== contents"
dpkg-deb -x "$deb" "$root"
expected=(
  usr/bin/zentora
  usr/share/zentora/zenthlp.qhc usr/share/zentora/zenthlp.qch
  usr/share/applications/zentora.desktop
  usr/share/metainfo/zentora.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/zentora.svg
  usr/share/man/man1/zentora.1.gz
  usr/share/doc/zentora/copyright usr/share/doc/zentora/changelog.gz
)
for side in 16 22 24 32 48 64 128 256; do expected+=("usr/share/icons/hicolor/${side}x${side}/apps/zentora.png"); done
for file in "${expected[@]}"; do
  [ -s "$root/$file" ] || { echo "FAIL: the package lacks /$file"; exit 1; }
done
echo "ok: ${#expected[@]} files"

echo "== menu entry and metainfo"
desktop-file-validate "$root/usr/share/applications/zentora.desktop"
# The project has no domain of its own, so its id is plain "zentora" and not
# reverse-DNS; that one finding is shown as information, all others count.
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
  "$root/usr/share/metainfo/zentora.metainfo.xml"

echo "== the unpacked program"
answer=$("$root/usr/bin/zentora" --version)
[ "$answer" = "ZENTORA $version" ] || { echo "FAIL: --version said '$answer', the package is $version"; exit 1; }
echo "ok: $answer"
mkdir -p "$work/run"
timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$root/usr/bin/zentora" "$root" "$work/run" "$shots"
echo "ok: About box and help from the unpacked package (screenshots in $shots)"
