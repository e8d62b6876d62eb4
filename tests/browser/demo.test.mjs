// The demo site of `qshost demo` plays in each engine.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { qshost, tempDir } from './lib/qshost.mjs';
import { startServer } from './lib/server.mjs';
import { state, fileName, waitLoaded, waitPlaying } from './lib/player.mjs';

let root, server, url;
before(async () => {
  root = tempDir('jukelet-demo-');
  const printed = qshost('demo', path.join(root, 'demo')).trim();
  assert.equal(path.resolve(printed), path.join(root, 'demo', 'index.html'), 'prints the page path');
  server = await startServer(root);
  url = `${server.origin}/demo/index.html`;
});
after(async () => {
  await server?.close();
  if (root) fs.rmSync(root, { recursive: true, force: true });
});

describe('demo site', () => {
  it('has the tracks, covers and script in their folders', () => {
    const files = ['media/track1.mp3', 'media/track2.mp3', 'media/track3.mp3',
      'images/cover1.jpg', 'images/cover2.jpg', 'images/cover3.jpg', 'js/jukelet.min.js'];
    for (const f of files) assert.ok(fs.existsSync(path.join(root, 'demo', f)), f);
  });

  for (const engine of engines()) {
    it(`plays in ${engine}`, async () => {
      const browser = await launch(engine);
      try {
        const page = await openPage(browser, url);
        await waitLoaded(page);
        const s = await state(page);
        assert.equal(fileName(s.src), 'track1.mp3');
        assert.match(s.background, /images\/cover1\.jpg/);
        await page.click('#jukelet0 .play');
        await waitPlaying(page);
        await page.click('#jukelet0 .next');
        await waitPlaying(page, 'jukelet0', 'track2.mp3');
        await page.finish();
      } finally {
        await closeBrowser(browser);
      }
    });
  }
});
