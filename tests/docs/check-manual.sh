#!/usr/bin/env bash
# The manual that the editor's Help opens: the module's path with its suffix turned into ".pdf"
# (".qsx64", then ".qsx", then ".uqsx", each replaced everywhere in the path) names a PDF whose
# pages carry every heading of the manual's source in order and every one of its pictures.
#   check-manual.sh MODULE MANUAL.md
set -euo pipefail
module=${1:?module path}
source_md=${2:?manual source}
fail() { echo "manual: $*" >&2; exit 1; }
for tool in pdfinfo pdftotext pdfimages; do
  command -v "$tool" >/dev/null || fail "$tool is missing (poppler-utils; scripts/install-deps.sh installs it)"
done

pdf=${module//.qsx64/.pdf}
pdf=${pdf//.qsx/.pdf}
pdf=${pdf//.uqsx/.pdf}
[[ "$pdf" != "$module" ]] || fail "the module $module has none of the suffixes Help replaces"
[[ -f "$pdf" ]] || fail "Help opens $pdf, which does not exist"
[[ "$(dirname "$pdf")" == "$(dirname "$module")" ]] || fail "$pdf is not beside the module"

pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
[[ "$pages" =~ ^[0-9]+$ ]] || fail "pdfinfo does not read $pdf as a PDF"
# One text per page; ligatures back to letters, runs of white space to one blank.
text_of_page() {
  pdftotext -f "$1" -l "$1" -enc UTF-8 "$pdf" - |
    sed 's/ﬁ/fi/g; s/ﬂ/fl/g; s/ﬀ/ff/g; s/ﬃ/ffi/g; s/ﬄ/ffl/g' | tr -s ' \n\t\f' ' '
}

# Every heading of the source (outside code blocks), found in order: each on the page where the
# previous one was or on a later page.
mapfile -t headings < <(awk '/^```/ { code = !code; next } !code && /^#+ / { sub(/^#+ +/, ""); print }' "$source_md")
((${#headings[@]} >= 10)) || fail "the source has only ${#headings[@]} headings"
page=1
current=$(text_of_page 1)
for heading in "${headings[@]}"; do
  while [[ "$current" != *"$heading"* ]]; do
    ((page < pages)) || fail "the heading '$heading' is not in $pdf (or not after the heading before it)"
    page=$((page + 1))
    current=$(text_of_page "$page")
  done
done
# Every page holds text: no blank pages from a picture pushed over a page break.
for ((p = 1; p <= pages; p++)); do
  [[ -n "$(text_of_page "$p" | tr -d ' ')" ]] || fail "page $p of $pdf is empty"
done

# Every picture reference of the source is embedded once.
wanted=$(grep -o '!\[[^]]*\]([^)]*)' "$source_md" | wc -l)
embedded=$(pdfimages -list "$pdf" | tail -n +3 | wc -l)
((wanted > 0)) || fail "the source shows no pictures"
[[ "$embedded" == "$wanted" ]] || fail "$pdf embeds $embedded pictures, the source shows $wanted"
echo "manual: $pdf, $pages pages, ${#headings[@]} headings in order, $embedded pictures"
