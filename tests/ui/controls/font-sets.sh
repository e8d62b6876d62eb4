#!/usr/bin/env bash
# The font list's tests under font sets of their own, each a fontconfig configuration written here
# (FONTCONFIG_FILE) that takes the system's rules and aliases but only some of its font folders:
#   base       the build image's TrueType faces (DejaVu, Liberation)
#   urw        base with URW's faces in OpenType and in Type 1 (Qt names them with their foundry)
#   urw-type1  base with URW's Type 1 files only (no TrueType file: not listed)
#   cjk        base with a CJK fallback face, which has no Latin letters
#   all        all of them
# A set whose faces are not installed here is left out; exit 77 (skipped) when none can run.
#   font-sets.sh PROGRAM [TEST FUNCTION...]
set -euo pipefail
program=${1:?test program}
shift
functions=("$@")
((${#functions[@]})) || functions=(realFontconfig webNamesOfInstalledCompatibleFaces systemFontNamesCarryNoFoundry)
work=$(mktemp -d "${TMPDIR:-/tmp}/jk-fontsets.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The folders holding a family's files of the given formats ("TrueType", "CFF", "Type 1", joined
# by "|"), as the system's own configuration finds them.
folders_of() {
  env -u FONTCONFIG_FILE fc-list -f '%{fontformat}\t%{file}\n' "$1" 2>/dev/null |
    awk -F'\t' -v formats="|$2|" 'index(formats, "|" $1 "|") { sub("/[^/]*$", "", $2); print $2 }' |
    sort -u
}

mapfile -t base < <({ folders_of "DejaVu Sans" "TrueType"; folders_of "Liberation Sans" "TrueType"; } | sort -u)
mapfile -t urw < <(folders_of "C059" "CFF|Type 1")
mapfile -t urw_type1 < <(folders_of "C059" "Type 1")
mapfile -t cjk < <(folders_of "Droid Sans Fallback" "TrueType")

# write_config NAME FOLDER...: a configuration of these folders with the system's rules.
write_config() {
  local name=$1 folder
  shift
  {
    echo '<?xml version="1.0"?>'
    echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
    echo '<fontconfig>'
    for folder in "$@"; do
      [[ -n "$folder" ]] && printf '  <dir>%s</dir>\n' "$folder"
    done
    printf '  <cachedir>%s</cachedir>\n' "$work/cache-$name"
    echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
    echo '</fontconfig>'
  } >"$work/$name.conf"
}

ran=0 failed=()
# run_set NAME NEEDED FOLDER...: runs the tests under the set when NEEDED (a count of folders) is not 0.
run_set() {
  local name=$1 needed=$2
  shift 2
  if ((needed == 0)); then
    echo "font set $name: its faces are not installed here; left out"
    return
  fi
  write_config "$name" "$@"
  echo "font set $name: $*"
  ran=$((ran + 1))
  if ! FONTCONFIG_FILE="$work/$name.conf" QT_QPA_PLATFORM=offscreen "$program" "${functions[@]}" \
    >"$work/$name.log" 2>&1; then
    grep -E '^(FAIL|   Loc|Totals)' "$work/$name.log" || cat "$work/$name.log"
    failed+=("$name")
  fi
}

run_set base "${#base[@]}" "${base[@]}"
run_set urw $((${#base[@]} ? ${#urw[@]} : 0)) "${base[@]}" "${urw[@]}"
run_set urw-type1 $((${#base[@]} ? ${#urw_type1[@]} : 0)) "${base[@]}" "${urw_type1[@]}"
run_set cjk $((${#base[@]} ? ${#cjk[@]} : 0)) "${base[@]}" "${cjk[@]}"
run_set all $((${#base[@]} && ${#urw[@]} && ${#cjk[@]} ? 1 : 0)) "${base[@]}" "${urw[@]}" "${cjk[@]}"

if ((${#failed[@]})); then
  echo "font sets failed: ${failed[*]}"
  exit 1
fi
((ran)) || exit 77
echo "font sets passed: $ran"
