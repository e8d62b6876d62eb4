#!/usr/bin/env bash
# Writes valid element blocks as fuzz seeds: a default element and one with edits, through qshost.
set -euo pipefail
qshost=${1:?path to qshost}; out=${2:?seed folder}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
"$qshost" new "$tmp/p.qsp" --elements 1 >/dev/null
"$qshost" export "$tmp/p.qsp" 0 "$out/default.block"
"$qshost" set "$tmp/p.qsp" 0 m_strFontName "Trebuchet MS" >/dev/null
"$qshost" tracks "$tmp/p.qsp" 0 add /music/a.mp3 "Song - Band" /pics/a.jpg >/dev/null
"$qshost" breakpoint "$tmp/p.qsp" 0 768 >/dev/null
"$qshost" set "$tmp/p.qsp" 0 m_nFontSize 14 >/dev/null
"$qshost" export "$tmp/p.qsp" 0 "$out/edited.block"
