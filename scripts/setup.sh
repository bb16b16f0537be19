#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# and any further packages named as arguments (the benchmark's peers).
# Idempotent: packages already present are not fetched again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-translations-l10n libqt6help6
  libqt6sql6-sqlite qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation
  xvfb xauth xdotool imagemagick poppler-utils
  clang libclang-rt-14-dev
  dpkg-dev desktop-file-utils appstream lintian
  openbox x11-utils at-spi2-core dbus dbus-x11 python3-pyatspi qt6-qpa-plugins ccache
  emscripten chromium nodejs npm
  nlohmann-json3-dev
  "$@"
)

# A Node.js installed from elsewhere brings its own npm (and conflicts with
# Debian's): the commands are enough.
present_as_command() {
  case "$1" in
    nodejs) command -v node >/dev/null ;;
    npm) command -v npm >/dev/null ;;
    *) return 1 ;;
  esac
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' \
     && ! present_as_command "$p"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
