#!/usr/bin/env bash
# Help on both pages of the real editor opens the manual beside the module: a stand-in xdg-open on
# PATH records what the editor hands to the shell, which must be the module's path with its suffix
# turned into ".pdf" (".qsx64", ".qsx", ".uqsx", in that order), naming an existing PDF.
#   check-help.sh HELP_PRESS_PROGRAM MODULE
set -euo pipefail
press=${1:?jukelet_help_press}
module=${2:?module path}
fail() { echo "help: $*" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/jukelet-help.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
cat >"$tmp/bin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$*" >>"$JK_OPEN_LOG"
OPENER
chmod +x "$tmp/bin/xdg-open"
export JK_OPEN_LOG="$tmp/opened"
: >"$JK_OPEN_LOG"

PATH="$tmp/bin:$PATH" "$press" "$module" ||
  fail "pressing Help failed"
# The shell open is not waited for: give the two openers a moment.
for _ in $(seq 100); do
  (($(wc -l <"$JK_OPEN_LOG") >= 2)) && break
  sleep 0.05
done

expected=${module//.qsx64/.pdf}
expected=${expected//.qsx/.pdf}
expected=${expected//.uqsx/.pdf}
mapfile -t opened <"$JK_OPEN_LOG"
((${#opened[@]} == 2)) || fail "the shell was asked to open ${#opened[@]} files, not one per page: ${opened[*]:-nothing}"
for path in "${opened[@]}"; do
  [[ "$path" == "$expected" ]] || fail "Help opened '$path', not $expected"
done
[[ -f "$expected" ]] || fail "Help opens $expected, which does not exist"
[[ "$(head -c 5 "$expected")" == "%PDF-" ]] || fail "$expected is not a PDF"
echo "help: both pages open $expected"
