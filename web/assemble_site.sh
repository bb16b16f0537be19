#!/usr/bin/env bash
# Assembles the static site of the browser edition in BUILD/site: the page
# (web/site), the engine, the help pages as the browser shows them with what
# they link, and the icon. Usage: web/assemble_site.sh BUILD_DIR
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
site="$build/site"

rm -rf "$site" "$build/site-src"
mkdir -p "$build/site-src"

# The page's modules and the engine's loader in one script (app.js), so that
# the page waits for one file rather than a dozen; the lists and the results
# chart stay files of their own, fetched when first wanted. The modules in
# web/site stay plain modules that a browser loads as they are.
cp -R "$root/web/site/." "$build/site-src/"
cp "$build/web/zentora.js" "$build/site-src/"
"$root/web/node_modules/.bin/esbuild" --log-level=warning --bundle --format=esm --minify \
  --external:./references.js --external:./results_chart.js --external:./klasse/zentora_class.js --outdir="$site" \
  "$build/site-src/app.js" "$build/site-src/references.js" "$build/site-src/results_chart.js"
for file in index.html style.css manifest.webmanifest; do cp "$build/site-src/$file" "$site/"; done
cp "$build/web/zentora.wasm" "$site/"
# The class view's engine, loaded when a teacher opens it: a folder of its own,
# as it is no part of a pupil's first visit.
mkdir -p "$site/klasse"
cp "$build/web/zentora_class.js" "$build/web/zentora_class.wasm" "$site/klasse/"
cp "$root/data/icons/zentora.svg" "$site/icon.svg"

# The help pages as the browser shows them (web/help.css added to their
# style sheet), with every local file they link.
python3 "$root/help/edition.py" web "$root/help" "$site/help"
cat "$root/web/help.css" >>"$site/help/zentora.css"

# The service worker keeps every file of the site's top level for offline use,
# and the help's files after them, so that "Hvorfor?" and F1 work offline too.
quoted() { sort | sed "s/.*/'&'/" | paste -sd, | sed 's/,/, /g'; }
files="$(cd "$site" && find . -maxdepth 1 -type f -printf '%P\n' | quoted)"
help="$(cd "$site" && find help -type f | quoted)"
teacher="$(cd "$site" && find klasse -type f | quoted)"
# The cache is named by the contents of every file it keeps.
version="$(cd "$site" && find . -type f ! -name sw.js -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -c1-16)"
sed -e "s|/\* the site's files \*/|$files|" -e "s|/\* the help's files \*/|$help|" \
  -e "s|/\* the class view's files \*/|$teacher|" -e "s|/\* the site's version \*/|$version|" \
  "$build/site-src/sw.js" >"$site/sw.js"
grep -q "'app.js'" "$site/sw.js" || { echo "assemble_site.sh: sw.js has no list of files" >&2; exit 1; }
grep -q "zentora-[0-9a-f]\{16\}'" "$site/sw.js" || { echo "assemble_site.sh: sw.js has no version" >&2; exit 1; }
grep -q "'help/index.html'" "$site/sw.js" || { echo "assemble_site.sh: sw.js has no list of help files" >&2; exit 1; }
grep -q "'klasse/zentora_class.wasm'" "$site/sw.js" || { echo "assemble_site.sh: sw.js has no list of the class view's files" >&2; exit 1; }
echo "site: $site"
