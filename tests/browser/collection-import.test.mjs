// A music collection laid out as real ones are, inside the project's folder, brought in with one
// `qshost tracks ... add-folder --recursive`: folders in the order a person sorts them, tracks by tag
// or by the number their names start with, covers from the folders' pictures, a WAV titled from its
// RIFF INFO list. The project folder is then moved, published from its new place and played in each
// engine. Tags are written with mutagen (Debian's python3-mutagen); the WAV is converted with ffmpeg.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { Project, qshost, tempDir, demoFile } from './lib/qshost.mjs';
import { startServer } from './lib/server.mjs';
import { state, fileName, waitLoaded, waitPlaying } from './lib/player.mjs';

// ID3v2: title (may be empty), artist and track number (may be empty), no picture.
function tag(file, title, artist, track) {
  execFileSync('/usr/bin/python3', ['-c', `
import sys
from mutagen.id3 import ID3, TIT2, TPE1, TRCK
t = ID3()
if sys.argv[2]: t.add(TIT2(encoding=3, text=sys.argv[2]))
t.add(TPE1(encoding=3, text=sys.argv[3]))
if sys.argv[4]: t.add(TRCK(encoding=3, text=sys.argv[4]))
t.save(sys.argv[1])
`, file, title, artist, String(track)]);
}

// A WAV with a RIFF INFO list holding INAM (title) and IART (artist).
function infoWav(from, file, title, artist) {
  // Without ffmpeg's own INFO list (its encoder's name), so that the one below is the file's.
  execFileSync('ffmpeg', ['-y', '-nostdin', '-hide_banner', '-loglevel', 'error', '-i', from, '-t', '3',
    '-map_metadata', '-1', '-fflags', '+bitexact', file]);
  execFileSync('/usr/bin/python3', ['-c', `
import struct, sys
def sub(kind, text):
    data = text.encode() + b"\\0"
    return kind + struct.pack("<I", len(data)) + data + (b"\\0" if len(data) % 2 else b"")
body = b"INFO" + sub(b"INAM", sys.argv[2]) + sub(b"IART", sys.argv[3])
raw = bytearray(open(sys.argv[1], "rb").read()) + b"LIST" + struct.pack("<I", len(body)) + body
struct.pack_into("<I", raw, 4, len(raw) - 8)
open(sys.argv[1], "wb").write(raw)
`, file, title, artist]);
}

// The cover's published name: the first 32 hexadecimal digits of its SHA-256, and ".jpg".
const coverName = (file) => crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex').slice(0, 32) + '.jpg';

// In playing order: "abba" before "Beatles" (not by byte value); in Beatles by the track tag, else the
// number the name starts with.
const EXPECTED = [
  { file: '01_waterloo.mp3', title: 'Waterloo - ABBA', cover: 'cover1.jpg' },
  { file: '01_tagged.mp3', title: '01_tagged - The Beatles', cover: 'cover2.jpg' },
  { file: '02_info.wav', title: 'Wave Title - Wave Artist', cover: 'cover2.jpg' },
  { file: '03_untagged.mp3', title: '03_untagged', cover: 'cover2.jpg' },
];

let root, server, url;
before(async () => {
  root = tempDir('jukelet-collection-');
  const first = path.join(root, 'first');
  const abba = path.join(first, 'music', 'abba');
  const beatles = path.join(first, 'music', 'Beatles');
  fs.mkdirSync(abba, { recursive: true });
  fs.mkdirSync(beatles, { recursive: true });
  fs.copyFileSync(demoFile('track1.mp3'), path.join(abba, '01_waterloo.mp3'));
  tag(path.join(abba, '01_waterloo.mp3'), 'Waterloo', 'ABBA', 1);
  fs.copyFileSync(demoFile('cover1.jpg'), path.join(abba, 'Folder.JPG'));
  fs.copyFileSync(demoFile('track2.mp3'), path.join(beatles, '03_untagged.mp3'));
  fs.copyFileSync(demoFile('track3.mp3'), path.join(beatles, '01_tagged.mp3'));
  // An artist and no title: the file name and the artist.
  tag(path.join(beatles, '01_tagged.mp3'), '', 'The Beatles', 1);
  infoWav(demoFile('track1.mp3'), path.join(beatles, '02_info.wav'), 'Wave Title', 'Wave Artist');
  fs.copyFileSync(demoFile('cover2.jpg'), path.join(beatles, 'cover.jpg'));
  fs.writeFileSync(path.join(beatles, 'desktop.ini'), '[.ShellClassInfo]\r\n');
  const project = new Project(first);
  qshost('tracks', project.file, 0, 'clear');
  qshost('tracks', project.file, 0, 'add-folder', path.join(first, 'music'), '--recursive');
  // The whole project folder moves; its entries follow it.
  fs.renameSync(first, path.join(root, 'moved'));
  project.file = path.join(root, 'moved', 'site.qsp');
  project.publish(path.join(root, 'site'), { folders: { mp3: 'media', wav: 'media', jpg: 'images', js: 'js' } });
  server = await startServer(root);
  url = `${server.origin}/site/index.html`;
});
after(async () => {
  await server?.close();
  if (root) fs.rmSync(root, { recursive: true, force: true });
});

describe('collection from a folder', () => {
  it('stores the entries relative to the project folder and publishes every file and cover', () => {
    const listed = qshost('tracks', path.join(root, 'moved', 'site.qsp'), 0, 'list').trim().split('\n');
    assert.deepEqual(listed.map((l) => l.split('\t')[1].split('|')[0]),
      ['music/abba/01_waterloo.mp3', 'music/Beatles/01_tagged.mp3', 'music/Beatles/02_info.wav',
        'music/Beatles/03_untagged.mp3']);
    for (const t of EXPECTED) {
      assert.ok(fs.existsSync(path.join(root, 'site', 'media', t.file)), t.file);
      assert.ok(fs.existsSync(path.join(root, 'site', 'images', coverName(demoFile(t.cover)))), t.cover);
    }
  });

  for (const engine of engines()) {
    it(`plays in ${engine} in album order with the titles and covers expected`, async () => {
      const browser = await launch(engine);
      try {
        const page = await openPage(browser, url);
        await waitLoaded(page);
        for (let i = 0; i < EXPECTED.length; i++) {
          const t = EXPECTED[i];
          if (i === 0) {
            await page.click('#jukelet0 .play');
          } else {
            await page.click('#jukelet0 .next');
          }
          await waitPlaying(page, 'jukelet0', t.file);
          const s = await state(page);
          assert.equal(fileName(s.src), t.file);
          assert.equal(s.title, t.title);
          assert.ok(s.background.includes(`images/${coverName(demoFile(t.cover))}`), s.background);
        }
        await page.finish();
      } finally {
        await closeBrowser(browser);
      }
    });
  }
});
