#!/usr/bin/env bash
# The main job from a fresh machine: installs what building needs (not the test tools), builds the
# module, qshost and the manual (everything `cmake --install build` installs), and publishes the
# demo site (one player, three tracks). Prints the path of its index.html.
#   scripts/demo.sh [OUTDIR]      (default: demo-site; an index.html there that qshost did not
#                                  write is refused: pass --force after OUTDIR to replace it;
#                                  JOBS=N builds at most N files at a time)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=${1:-demo-site}
shift $(($# ? 1 : 0))
bash scripts/install-deps.sh --build >&2
cmake --preset dev >/dev/null
cmake --build --preset dev -j "${JOBS:-$(nproc)}" --target Jukelet qshost manual >&2
build/host/qshost demo "$out" "$@"
