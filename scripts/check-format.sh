#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what .clang-format makes of it, naming the file and
# the first lines that differ. The formatter is pinned (scripts/install-deps.sh installs it): another
# major version formats some constructs differently, and the tree was formatted with this one.
#   scripts/check-format.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
formatter=clang-format-14
command -v "$formatter" >/dev/null || { echo "check-format: $formatter is not installed (scripts/install-deps.sh)" >&2; exit 1; }

# The tracked files when this is a checkout, else every C++ file below the root but the build trees.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -d '' files < <(find . -path './build*' -prune -o -path '*/node_modules' -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -type f -print0)
fi
((${#files[@]})) || { echo "check-format: no C++ files found" >&2; exit 1; }
"$formatter" --dry-run -Werror "${files[@]}"
echo "check-format: ${#files[@]} files match .clang-format"
