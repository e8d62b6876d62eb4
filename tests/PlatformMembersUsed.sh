#!/usr/bin/env bash
# Fails when a function the platform libraries export is used by nothing: not by the module, qshost,
# the visual-styles library, any test or benchmark program of the build, nor by the platform's own
# code. What is used is read from the binaries themselves: the undefined dynamic symbols of every
# program and library of the build folder, and the relocations in the platform's object files
# (calls within the libraries go through their symbols, as exported functions may be interposed).
# Inline members are not seen: one that nothing calls is never emitted.
#   tests/PlatformMembersUsed.sh BUILD_DIR OBJECT_DIR... -- LIBRARY...
set -euo pipefail
build=${1:?build folder}; shift
objects=()
while (($#)) && [[ $1 != -- ]]; do objects+=("$1"); shift; done
shift || true
(($#)) || { echo "PlatformMembersUsed: no libraries given" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

libraries=()
for library in "$@"; do libraries+=("$(readlink -f "$library")"); done

# Constructors and destructors come in several variants (complete, base, deleting); one used
# variant uses them all.
variants() { sed -E 's/([0-9A-Za-z_])(C[123]|D[012])E/\1CxE/g'; }

for library in "${libraries[@]}"; do
  nm -D --defined-only "$library" | awk '$2 ~ /^[TWi]$/ { print $3 }'
done | variants | sort -u >"$work/defined"

find "$build" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' -o -name '*.uqsx' \) \
  ! -path '*/CMakeFiles/*' -print0 |
  while IFS= read -r -d '' file; do
    [[ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" == "177ELF" ]] || continue
    real=$(readlink -f "$file")
    for library in "${libraries[@]}"; do [[ "$real" == "$library" ]] && continue 2; done
    nm -D --undefined-only "$file" 2>/dev/null | awk '{ print $NF }'
  done >"$work/used"

for folder in "${objects[@]}"; do
  find "$folder" -name '*.o' -print0 | xargs -0 -r readelf -rW |
    awk 'NF >= 5 && $5 !~ /^\./ { sub(/@.*/, "", $5); print $5 }'
done >>"$work/used"
variants <"$work/used" | sort -u >"$work/used.sorted"

[[ -s "$work/defined" ]] || { echo "PlatformMembersUsed: the libraries export nothing" >&2; exit 2; }
comm -23 "$work/defined" "$work/used.sorted" >"$work/unused"
if [[ -s "$work/unused" ]]; then
  echo "PlatformMembersUsed: defined in the platform libraries and used by nothing:" >&2
  c++filt <"$work/unused" | sed 's/CxE/C/; s/^/  /' >&2
  exit 1
fi
echo "PlatformMembersUsed: all $(wc -l <"$work/defined") exported functions are used"
