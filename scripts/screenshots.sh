#!/usr/bin/env bash
# Makes the pictures of docs/images from the real programs: the published demo player in headless
# Chromium (playlist hidden and shown), the editor's Tracks and Settings pages, the Track dialog and
# the colour popup (offscreen Qt), and the design-view preview (qshost preview). Each is squeezed
# with pngquant and optipng to a few tens of kB. Rebuild the manual afterwards (the build does it).
#   scripts/screenshots.sh [BUILD_DIR]     default build-ci (configured with the ci preset)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${1:-build-ci}
out="$root/docs/images"

for tool in pngquant optipng node; do
  command -v "$tool" >/dev/null 2>&1 || { echo "screenshots: $tool is missing; scripts/install-deps.sh installs it" >&2; exit 1; }
done
[[ -d tests/browser/node_modules/puppeteer-core ]] ||
  { echo "screenshots: the browser rig's npm packages are missing; run scripts/install-deps.sh" >&2; exit 1; }
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake --preset ci >/dev/null
  build=build-ci
fi
cmake --build "$build" -j4 --target qshost Jukelet UxTheme jukelet_editor_shots >/dev/null

tmp=$(mktemp -d "${TMPDIR:-/tmp}/jukelet-shots.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
qshost="$build/host/qshost"
mkdir -p "$out" "$tmp/png"

# The player, as a visitor sees the demo site.
"$qshost" demo "$tmp/site" >/dev/null
node docs/tools/player-shots.mjs "$tmp/site" "$tmp/png"

# The editor on the demo's three tracks; the pictures name the folder the package installs them in.
"$build/docs/jukelet_editor_shots" "$build/Jukelet.uqsx" /usr/share/jukelet/demo "$tmp/png" 2>/dev/null

# The design-view picture of a new element, at its default size.
"$qshost" new "$tmp/p.qsp" >/dev/null
"$qshost" preview "$tmp/p.qsp" 0 "$tmp/png/preview.png"

for png in "$tmp"/png/*.png; do
  name=$(basename "$png")
  pngquant --force --quality=70-95 --speed 1 --strip --output "$tmp/q-$name" "$png"
  optipng -quiet -o5 -strip all "$tmp/q-$name"
  mv "$tmp/q-$name" "$out/$name"
  printf '%-28s %6d bytes\n' "$name" "$(stat -c %s "$out/$name")"
done
