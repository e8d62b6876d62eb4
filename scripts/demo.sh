#!/usr/bin/env bash
# The main job from a fresh machine: installs what building needs, builds the module and qshost,
# and publishes the demo site (one player, three tracks). Prints the path of its index.html.
#   scripts/demo.sh [OUTDIR]      (default: demo-site)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=${1:-demo-site}
bash scripts/install-deps.sh --build >&2
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target Jukelet qshost >&2
build/host/qshost demo "$out"
