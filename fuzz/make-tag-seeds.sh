#!/usr/bin/env bash
# Writes the tags reader's fuzz seeds: small tagged files of each format, made by the tag tests' script.
#   make-tag-seeds.sh [OUTDIR]   (default: corpus/tag_reader beside this script)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/corpus/tag_reader}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
bash "$here/../tests/tags/make-fixtures.sh" "$tmp"
mkdir -p "$out"
for name in id3v2.mp3 id3v2-back-then-front.mp3 id3v1.mp3 vorbis.flac vorbis.ogg aac.m4a info.wav tagged.aiff \
  alac.m4a two-artists.mp3; do
  cp "$tmp/$name" "$out/$name"
done
