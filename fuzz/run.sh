#!/usr/bin/env bash
# Runs every fuzz target for a few seconds from its committed seeds; fails on the first crash.
set -euo pipefail
bin=$(cd "${1:?folder of the fuzz targets}" && pwd); seconds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
status=0
for target in "$bin"/fuzz_*; do
  [[ -x "$target" ]] || continue
  name=$(basename "$target"); name=${name#fuzz_}
  # The targets read data through the layers below the editor, which need no window system.
  if ldd "$target" | grep -q 'libQt'; then
    echo "fuzz $name: loads Qt" >&2
    status=1
    continue
  fi
  work=$(mktemp -d)
  [[ -d "$here/corpus/$name" ]] && cp "$here/corpus/$name"/* "$work"/ 2>/dev/null || true
  echo "fuzz $name: ${seconds}s"
  if ! (cd "$work" && "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$work" 2>&1 | tail -n 12); then
    status=1
  fi
  rm -rf "$work"
done
exit $status
