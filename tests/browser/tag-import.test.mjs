// An album folder brought in with `qshost tracks ... add-folder`: titles and covers from the files'
// tags, in track-number order, publish and play in each engine. The tags are written with mutagen
// (Debian's python3-mutagen) onto copies of the demo tracks.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { Project, qshost, tempDir, demoFile, FOLDERS } from './lib/qshost.mjs';
import { startServer } from './lib/server.mjs';
import { state, fileName, waitLoaded, waitPlaying } from './lib/player.mjs';

// Tags one file: title, artist, track number and a JPEG front cover.
function tag(file, title, artist, track, cover) {
  execFileSync('/usr/bin/python3', ['-c', `
import sys
from mutagen.id3 import ID3, TIT2, TPE1, TRCK, APIC
t = ID3()
t.add(TIT2(encoding=3, text=sys.argv[2]))
t.add(TPE1(encoding=3, text=sys.argv[3]))
t.add(TRCK(encoding=3, text=sys.argv[4]))
t.add(APIC(encoding=3, mime="image/jpeg", type=3, desc="", data=open(sys.argv[5], "rb").read()))
t.save(sys.argv[1])
`, file, title, artist, String(track), cover]);
}

// The cover's published name: the first 32 hexadecimal digits of its SHA-256, and ".jpg".
const coverName = (file) => crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex').slice(0, 32) + '.jpg';

let root, server, url;
before(async () => {
  root = tempDir('jukelet-tags-');
  const album = path.join(root, 'album');
  fs.mkdirSync(album);
  // Named against their track numbers, so that only the tags give the order.
  fs.copyFileSync(demoFile('track1.mp3'), path.join(album, 'a.mp3'));
  fs.copyFileSync(demoFile('track2.mp3'), path.join(album, 'b.mp3'));
  tag(path.join(album, 'a.mp3'), 'Second Song', 'The Band', 2, demoFile('cover1.jpg'));
  tag(path.join(album, 'b.mp3'), 'First Song', 'The Band', 1, demoFile('cover2.jpg'));
  const project = new Project(root);
  qshost('tracks', project.file, 0, 'clear');
  qshost('tracks', project.file, 0, 'add-folder', album);
  project.publish(path.join(root, 'site'), { folders: FOLDERS });
  server = await startServer(root);
  url = `${server.origin}/site/index.html`;
});
after(async () => {
  await server?.close();
  if (root) fs.rmSync(root, { recursive: true, force: true });
});

describe('album folder from tags', () => {
  it('publishes the tracks and their covers', () => {
    for (const f of ['media/a.mp3', 'media/b.mp3', `images/${coverName(demoFile('cover1.jpg'))}`,
      `images/${coverName(demoFile('cover2.jpg'))}`]) {
      assert.ok(fs.existsSync(path.join(root, 'site', f)), f);
    }
  });

  for (const engine of engines()) {
    it(`plays in ${engine} with titles and covers from the tags`, async () => {
      const browser = await launch(engine);
      try {
        const page = await openPage(browser, url);
        await waitLoaded(page);
        let s = await state(page);
        assert.equal(fileName(s.src), 'b.mp3');
        assert.equal(s.title, 'First Song - The Band');
        assert.ok(s.background.includes(`images/${coverName(demoFile('cover2.jpg'))}`), s.background);
        await page.click('#jukelet0 .play');
        await waitPlaying(page);
        await page.click('#jukelet0 .next');
        await waitPlaying(page, 'jukelet0', 'a.mp3');
        s = await state(page);
        assert.equal(s.title, 'Second Song - The Band');
        assert.ok(s.background.includes(`images/${coverName(demoFile('cover1.jpg'))}`), s.background);
        await page.finish();
      } finally {
        await closeBrowser(browser);
      }
    });
  }
});
