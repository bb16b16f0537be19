#!/usr/bin/env bash
# End-to-end tests of the browser edition: installs the locked npm packages,
# serves build-web/site on a free local port and runs the Playwright tests
# headless in Debian's Chromium. Extra arguments go to Playwright
# (e.g. a test file or --grep). ZENTORA_SCREENSHOTS=1 also writes
# docs/screenshots/web_*.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
site="${ZENTORA_SITE:-$root/build-web/site}"

if [ ! -f "$site/zentora.wasm" ] || [ ! -f "$site/index.html" ]; then
  echo "run_e2e.sh: $site has no built site; run 'make web-build' first" >&2
  exit 1
fi
if [ ! -x "${CHROMIUM:-/usr/bin/chromium}" ]; then
  echo "run_e2e.sh: Chromium not found at ${CHROMIUM:-/usr/bin/chromium} (apt-get install chromium)" >&2
  exit 1
fi

cd "$root/web"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  if python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null; then break; fi
  sleep 0.1
done

# The tests live outside web/: they find its packages through NODE_PATH.
export NODE_PATH="$root/web/node_modules"
export ZENTORA_URL="http://127.0.0.1:$port/"
export ZENTORA_SCREENSHOT_DIR=${ZENTORA_SCREENSHOT_DIR:-$root/docs/screenshots}
npx --no-install playwright test --config playwright.config.mjs "$@"
