#!/usr/bin/python3
# The yardstick for qshost's import: walks a folder as add-folder --recursive does and reads, with
# mutagen, what the import reads of each audio file: title, artist, track and disc number, and the front
# cover's bytes. Prints the number of files read.
import os
import sys

import mutagen
from mutagen.id3 import ID3

count = 0
for folder, subfolders, files in os.walk(sys.argv[1]):
    subfolders.sort()
    for name in sorted(files):
        path = os.path.join(folder, name)
        audio = mutagen.File(path)
        if audio is None:
            continue
        tags = audio.tags
        fields = {}
        cover = b""
        if isinstance(tags, ID3):
            for key, frame in (("title", "TIT2"), ("artist", "TPE1"), ("track", "TRCK"), ("disc", "TPOS")):
                if frame in tags:
                    fields[key] = str(tags[frame])
            pictures = tags.getall("APIC")
            front = [p for p in pictures if p.type == 3] or pictures
            if front:
                cover = front[0].data
        count += 1
print(count)
