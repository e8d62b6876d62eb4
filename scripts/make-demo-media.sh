#!/usr/bin/env bash
# Generates the demo media in res/demo/: three short synthesised tunes as MP3
# (sox + lame) and three small cover pictures as JPEG (cjpeg). No recordings or
# pictures of anyone else's are involved. The results are committed, so normal
# builds never run this; run it again only to change the media.
#   scripts/make-demo-media.sh [OUTDIR]      (default res/demo)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/res/demo}
for tool in sox lame cjpeg; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "make-demo-media: $tool is missing; scripts/install-deps.sh --build installs it" >&2
    exit 1
  }
done
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# tune NAME WAVE NOTE... : one note after the other, 0.4 s each, soft edges
# so the joins do not click.
tune() {
  local name=$1 wave=$2 i=0 parts=()
  shift 2
  for note in "$@"; do
    sox -q -R -D -n -r 22050 -c 1 -b 16 "$work/$name-$i.wav" synth 0.4 "$wave" "$note" fade q 0.02 0.4 0.08 gain -6
    parts+=("$work/$name-$i.wav")
    i=$((i + 1))
  done
  sox -q -R -D "${parts[@]}" "$work/$name.wav"
  # Mono at 16 kbit/s keeps each file at a few kilobytes; lame's own header
  # frame stays, it gives browsers the exact duration.
  lame --quiet -m m -b 16 --resample 22.05 --noreplaygain "$work/$name.wav" "$out/$name.mp3"
}

tune track1 sine C4 E4 G4 C5 G4 E4 C4          # 2.8 s, rising and falling arpeggio
tune track2 square A4 G4 F4 E4 D4 C4 B3 A3     # 3.2 s, descending scale
tune track3 triangle D4 D4 A4 A4 B4 B4 A4 G4 G4 # 3.6 s, a nursery-like line

# cover NAME R G B SHAPE : a 160 x 160 picture, one colour with a pale shape.
cover() {
  local name=$1 r=$2 g=$3 b=$4 shape=$5
  awk -v r="$r" -v g="$g" -v b="$b" -v shape="$shape" 'BEGIN {
    n = 160; c = 80
    print "P3"; print n, n; print 255
    for (y = 0; y < n; y++) {
      line = ""
      for (x = 0; x < n; x++) {
        dx = x - c; dy = y - c; on = 0
        if (shape == "disc")    on = dx * dx + dy * dy < 50 * 50
        if (shape == "diamond") on = (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy) < 60
        if (shape == "stripes") on = int((x + y) / 20) % 2 == 0
        line = line (on ? "240 240 230 " : r " " g " " b " ")
      }
      print line
    }
  }' > "$work/$name.ppm"
  cjpeg -quality 75 -optimize -outfile "$out/$name.jpg" "$work/$name.ppm"
}

cover cover1 200 40 40 disc       # red with a disc
cover cover2 40 70 200 diamond    # blue with a diamond
cover cover3 30 150 60 stripes    # green with stripes

ls -l "$out"/track?.mp3 "$out"/cover?.jpg
