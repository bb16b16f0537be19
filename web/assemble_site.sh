#!/usr/bin/env bash
# Assembles the static site of the browser edition in BUILD/site: the page
# (web/site), the engine, the desktop's help pages with what they link, and
# the icon. Usage: web/assemble_site.sh BUILD_DIR
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
site="$build/site"

rm -rf "$site"
mkdir -p "$site/help"
if [ -d "$root/web/site" ]; then cp -R "$root/web/site/." "$site/"; fi
cp "$build/web/zentora.js" "$build/web/zentora.wasm" "$site/"
cp "$root/data/icons/zentora.svg" "$site/icon.svg"

# The help pages and every local file they link (style sheets, pictures).
cp "$root"/help/*.html "$site/help/"
grep -ho -E '(src|href)="[^"#:]+' "$root"/help/*.html | sed -E 's/^(src|href)="//' | sort -u |
  while read -r linked; do
    if [ -f "$root/help/$linked" ] && [ ! -e "$site/help/$linked" ]; then
      mkdir -p "$(dirname "$site/help/$linked")"
      cp "$root/help/$linked" "$site/help/$linked"
    fi
  done
echo "site: $site"
