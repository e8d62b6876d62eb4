#!/usr/bin/env bash
# Makes small tagged audio files for the tag tests, the fuzz seeds and the benchmark, from free tools:
# sox, lame and ffmpeg (AAC in M4A) for the audio, mutagen (Debian's python3-mutagen) for ID3v2, MP4
# atoms, Vorbis comments and FLAC pictures, cjpeg for the cover. The ID3v1 tag is the format's fixed 128 bytes, written here.
#   make-fixtures.sh OUTDIR
# Writes into OUTDIR (created): see the list at the end; album/ holds the folder-order case.
set -euo pipefail
out=${1:?output folder}
mkdir -p "$out"
out=$(cd "$out" && pwd)
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
# Debian's interpreter, where python3-mutagen lives (another python3 may come first on PATH).
py=/usr/bin/python3

# A quarter second of tone, mono, 8 kHz: a few kilobytes in every format.
sox -n -r 8000 -c 1 -b 16 "$tmp/tone.wav" synth 0.25 sine 440
mp3() { lame --quiet -m m -b 8 "$tmp/tone.wav" "$1"; }

# Two covers: a JPEG (cjpeg from an 8x8 picture) and a PNG (written directly).
"$py" - "$tmp" <<'PY'
import struct, sys, zlib
tmp = sys.argv[1]
with open(f"{tmp}/cover.ppm", "wb") as f:
    f.write(b"P6 8 8 255\n" + bytes([200, 40, 40]) * 64)
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\x00" + bytes([40, 40, 200]) * 8 for _ in range(8))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 8, 8, 8, 2, 0, 0, 0)) \
    + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(f"{tmp}/cover.png", "wb").write(png)
PY
cjpeg -quality 80 "$tmp/cover.ppm" >"$out/cover.jpg"
cp "$tmp/cover.png" "$out/cover.png"

mp3 "$out/id3v2.mp3"
mp3 "$out/id3v2-back-then-front.mp3"
mp3 "$out/id3v2-back-only.mp3"
mp3 "$out/id3v2-title-only.mp3"
mp3 "$out/id3v1.mp3"
mp3 "$out/untagged track.mp3"
mp3 "$out/markup-tags.mp3"
sox "$tmp/tone.wav" "$out/vorbis.flac"
sox "$tmp/tone.wav" -C 0 "$out/vorbis.ogg"
ffmpeg -y -nostdin -hide_banner -loglevel error -i "$tmp/tone.wav" -c:a aac -b:a 16k "$out/aac.m4a"
printf 'not audio at all\n' >"$out/not-audio.mp3"

mkdir -p "$out/album/sub"
for name in "disc2 first.mp3" "disc1 second.mp3" "disc1 first.mp3" "10 untagged.mp3" "2 untagged.mp3" \
  ".hidden.mp3" "sub/deeper.mp3"; do
  mp3 "$out/album/$name"
done
printf 'liner notes\n' >"$out/album/notes.txt"

"$py" - "$out" <<'PY'
import base64, sys
from mutagen.id3 import ID3, TIT2, TPE1, TRCK, TPOS, APIC
from mutagen.flac import FLAC, Picture
from mutagen.mp4 import MP4, MP4Cover
from mutagen.oggvorbis import OggVorbis
out = sys.argv[1]
jpeg = open(f"{out}/cover.jpg", "rb").read()
png = open(f"{out}/cover.png", "rb").read()

def id3(path, title=None, artist=None, track=None, disc=None, pictures=()):
    tag = ID3()
    if title: tag.add(TIT2(encoding=3, text=title))
    if artist: tag.add(TPE1(encoding=3, text=artist))
    if track: tag.add(TRCK(encoding=3, text=track))
    if disc: tag.add(TPOS(encoding=3, text=disc))
    for n, (kind, mime, data) in enumerate(pictures):
        tag.add(APIC(encoding=3, mime=mime, type=kind, desc=f"p{n}", data=data))
    tag.save(path, v1=0, v2_version=4)

id3(f"{out}/id3v2.mp3", "Song One", "The Band", "1/3", pictures=[(3, "image/jpeg", jpeg)])
# A back cover (type 4) before the front cover (type 3): the front cover is the one.
id3(f"{out}/id3v2-back-then-front.mp3", "Two Covers", "The Band",
    pictures=[(4, "image/png", png), (3, "image/jpeg", jpeg)])
# Only a back cover, its type given in the short form some taggers write: the first picture is the one.
id3(f"{out}/id3v2-back-only.mp3", "Back Only", None, pictures=[(4, "PNG", png)])
id3(f"{out}/id3v2-title-only.mp3", "Grüße aus Köln")
# Tags that would be markup if pasted into a page.
id3(f"{out}/markup-tags.mp3", "<img src=x onerror=alert(1)>", "R&B &amp; Soul")

# ID3v1 only: "TAG", title, artist, album (30 bytes each), year (4), comment (28), 0, track, genre;
# Latin-1 text.
def field(text, size):
    return text.encode("latin-1").ljust(size, b"\0")
v1 = b"TAG" + field("Café Noir", 30) + field("Old Timer", 30) + field("", 30) + b"1999" \
    + field("", 28) + b"\0" + bytes([7]) + bytes([255])
open(f"{out}/id3v1.mp3", "ab").write(v1)

flac = FLAC(f"{out}/vorbis.flac")
flac["title"] = "Lossless"
flac["artist"] = "Quartet"
flac["tracknumber"] = "4"
picture = Picture()
picture.type, picture.mime, picture.data, picture.width, picture.height, picture.depth = 3, "image/png", png, 8, 8, 24
flac.add_picture(picture)
flac.save()

mp4 = MP4(f"{out}/aac.m4a")
mp4["\xa9nam"] = ["Advanced Audio"]
mp4["\xa9ART"] = ["Coder"]
mp4["trkn"] = [(5, 9)]
mp4["disk"] = [(2, 2)]
mp4["covr"] = [MP4Cover(png, imageformat=MP4Cover.FORMAT_PNG)]
mp4.save()

ogg = OggVorbis(f"{out}/vorbis.ogg")
ogg["title"] = "夜明けの歌"
ogg["artist"] = "Ансамбль"
picture = Picture()
picture.type, picture.mime, picture.data = 3, "image/jpeg", jpeg
ogg["metadata_block_picture"] = [base64.b64encode(picture.write()).decode("ascii")]
ogg.save()

# Folder order: disc and track numbers where tagged, then by name.
id3(f"{out}/album/disc2 first.mp3", "D2T1", None, "1", "2/2")
id3(f"{out}/album/disc1 second.mp3", "D1T2", None, "2/9", "1/2")
id3(f"{out}/album/disc1 first.mp3", "D1T1", None, "1", None)
id3(f"{out}/album/sub/deeper.mp3", "Deeper", None, "1", None)
PY
