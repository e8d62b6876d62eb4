#!/usr/bin/env bash
# Makes small tagged audio files for the tag tests, the fuzz seeds and the benchmark, from free tools:
# sox, lame and ffmpeg (AAC in M4A) for the audio, mutagen (Debian's python3-mutagen) for ID3v2, MP4
# atoms, Vorbis comments and FLAC pictures, cjpeg for the cover. The ID3v1 tag is the format's fixed 128 bytes, written here.
#   make-fixtures.sh OUTDIR
# Writes into OUTDIR (created): see the list at the end; album/ holds the folder-order case, collection/
# a small music collection laid out as real ones are (Artist/Album/NN Title.ext, covers beside the files,
# other players' files, playlists).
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

# Formats beside the common ones: WAV with a RIFF INFO list (written below), AIFF, ALAC in M4A.
sox "$tmp/tone.wav" "$out/info.wav"
sox "$tmp/tone.wav" "$out/tagged.aiff"
ffmpeg -y -nostdin -hide_banner -loglevel error -i "$tmp/tone.wav" -c:a alac "$out/alac.m4a"
mp3 "$out/two-artists.mp3"
mp3 "$out/artist-only.mp3"

# The collection. Folder names sort differently by bytes and as a person reads them.
c="$out/collection"
mkdir -p "$c/abba" "$c/Artist A/Album One" "$c/Artist B/Album Two" "$c/Beatles/Two Discs" \
  "$c/Box/Disc 10" "$c/Box/Disc 2" "$c/Playlists"
mp3 "$c/abba/01 Waterloo.mp3"
mp3 "$c/Artist A/Album One/01 - Intro.mp3"
mp3 "$c/Artist A/Album One/02 - Second.mp3"
mp3 "$c/Artist A/Album One/03 - x.mp3"
mp3 "$c/Artist B/Album Two/01 - Intro.mp3"
mp3 "$c/Artist B/Album Two/02 bar.mp3"
sox "$tmp/tone.wav" "$c/Artist B/Album Two/03 info.wav"
sox "$tmp/tone.wav" "$c/Artist B/Album Two/04 aiff.aiff"
for name in "1-01 a" "1-02 b" "2-01 c" "2-02 d"; do mp3 "$c/Beatles/Two Discs/$name.mp3"; done
mp3 "$c/Box/Disc 10/x.mp3"
mp3 "$c/Box/Disc 2/y.mp3"
# Covers beside the files: cover.jpg comes before Folder.PNG; FRONT.JPEG alone in the other album.
cp "$out/cover.jpg" "$c/Artist A/Album One/cover.jpg"
cp "$out/cover.png" "$c/Artist A/Album One/Folder.PNG"
cp "$out/cover.png" "$c/Artist B/Album Two/FRONT.JPEG"
printf '[.ShellClassInfo]\r\n' >"$c/Artist A/Album One/desktop.ini"
printf 'rip log\n' >"$c/Artist A/Album One/rip.log"
printf 'FILE "album.flac" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n' >"$c/Artist A/Album One/album.cue"
cat >"$c/Playlists/mix.xspf" <<'XSPF'
<?xml version="1.0" encoding="UTF-8"?>
<playlist version="1" xmlns="http://xspf.org/ns/0/">
  <title>Mix</title>
  <trackList>
    <track>
      <location>../Artist%20B/Album%20Two/01%20-%20Intro.mp3</location>
      <title>Opening &amp; Closing</title>
      <creator>Ray</creator>
    </track>
    <track>
      <location>C:\Users\me\Music\gone.mp3</location>
    </track>
    <track><location>https://radio.example/live</location><title>Live</title></track>
    <track>
      <location>../abba/01%20Waterloo.mp3</location>
      <image>../Artist%20A/Album%20One/Folder.PNG</image>
    </track>
  </trackList>
</playlist>
XSPF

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

# Several artists as ID3v2.4 keeps them, and an artist without a title.
tag = ID3()
tag.add(TIT2(encoding=3, text="Duet"))
tag.add(TPE1(encoding=3, text=["Alice Ray", "Bob Stone"]))
tag.save(f"{out}/two-artists.mp3", v1=0, v2_version=4)
id3(f"{out}/artist-only.mp3", None, "Solo")

# RIFF INFO: a LIST chunk of type INFO with INAM (title) and IART (artist), each NUL-terminated and
# padded to an even size; the RIFF size grows by the chunk.
import struct
def info_wav(path, title, artist):
    def sub(kind, text):
        data = text.encode("utf-8") + b"\0"
        if len(data) % 2:
            data += b"\0"
        return kind + struct.pack("<I", len(data)) + data
    body = b"INFO" + sub(b"INAM", title) + sub(b"IART", artist)
    chunk = b"LIST" + struct.pack("<I", len(body)) + body
    raw = bytearray(open(path, "rb").read())
    raw += chunk
    struct.pack_into("<I", raw, 4, len(raw) - 8)
    open(path, "wb").write(bytes(raw))
info_wav(f"{out}/info.wav", "Wave Title", "Wave Artist")
from mutagen.aiff import AIFF
aiff = AIFF(f"{out}/tagged.aiff")
aiff.add_tags()
aiff.tags.add(TIT2(encoding=3, text="Aiff Song"))
aiff.tags.add(TPE1(encoding=3, text="Aiff Band"))
aiff.save()

c = f"{out}/collection"
id3(f"{c}/abba/01 Waterloo.mp3", "Waterloo", "ABBA", "1")
id3(f"{c}/Artist A/Album One/01 - Intro.mp3", "Intro", "Artist A", "1/3")
id3(f"{c}/Artist A/Album One/02 - Second.mp3", "Second", "Artist A", "2/3")
# 03 - x.mp3 stays untagged: its number comes from its name.
tag = ID3()
tag.add(TIT2(encoding=3, text="Intro"))
tag.add(TPE1(encoding=3, text=["Alice Ray", "Bob Stone"]))
tag.add(TRCK(encoding=3, text="1"))
tag.add(APIC(encoding=3, mime="image/jpeg", type=3, desc="", data=jpeg))
tag.save(f"{c}/Artist B/Album Two/01 - Intro.mp3", v1=0, v2_version=4)
id3(f"{c}/Artist B/Album Two/02 bar.mp3", "Either|Or", "Artist B", "2")
info_wav(f"{c}/Artist B/Album Two/03 info.wav", "Wave Title", "Wave Artist")
aiff = AIFF(f"{c}/Artist B/Album Two/04 aiff.aiff")
aiff.add_tags()
aiff.tags.add(TIT2(encoding=3, text="Aiff Song"))
aiff.tags.add(TRCK(encoding=3, text="4"))
aiff.save()
# Two discs in one folder without disc tags: track numbers 1, 2, 1, 2.
for name, number in (("1-01 a", "1"), ("1-02 b", "2"), ("2-01 c", "1"), ("2-02 d", "2")):
    id3(f"{c}/Beatles/Two Discs/{name}.mp3", name[-1].upper(), None, number)

# Folder order: disc and track numbers where tagged, then by name.
id3(f"{out}/album/disc2 first.mp3", "D2T1", None, "1", "2/2")
id3(f"{out}/album/disc1 second.mp3", "D1T2", None, "2/9", "1/2")
id3(f"{out}/album/disc1 first.mp3", "D1T1", None, "1", None)
id3(f"{out}/album/sub/deeper.mp3", "Deeper", None, "1", None)
PY
