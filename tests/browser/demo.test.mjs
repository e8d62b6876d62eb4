// The demo site of `qshost demo` plays in each engine; so does the one the installed qshost
// published, when JUKELET_INSTALLED_DEMO names its index.html (scripts/test.sh sets it).
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { qshost, tempDir } from './lib/qshost.mjs';
import { startServer } from './lib/server.mjs';
import { state, fileName, waitLoaded, waitPlaying } from './lib/player.mjs';

const DEMO_FILES = ['media/track1.mp3', 'media/track2.mp3', 'media/track3.mp3',
  'images/cover1.jpg', 'images/cover2.jpg', 'images/cover3.jpg', 'js/jukelet.min.js'];

// Loads the page, plays the first track, skips to the second.
async function playsIn(engine, url) {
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
}

describe('demo site', () => {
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

  it('has the tracks, covers and script in their folders', () => {
    for (const f of DEMO_FILES) assert.ok(fs.existsSync(path.join(root, 'demo', f)), f);
  });

  for (const engine of engines()) {
    it(`plays in ${engine}`, () => playsIn(engine, url));
  }
});

const installed = process.env.JUKELET_INSTALLED_DEMO;
describe('demo site of the installed qshost', { skip: installed ? false : 'JUKELET_INSTALLED_DEMO is not set' }, () => {
  let server, url;
  before(async () => {
    const site = path.dirname(path.resolve(installed));
    assert.ok(fs.existsSync(installed), `${installed} exists`);
    server = await startServer(site);
    url = `${server.origin}/${path.basename(installed)}`;
  });
  after(async () => {
    await server?.close();
  });

  it('has the tracks, covers and script in their folders', () => {
    for (const f of DEMO_FILES) assert.ok(fs.existsSync(path.join(path.dirname(installed), f)), f);
  });

  for (const engine of engines()) {
    it(`plays in ${engine}`, () => playsIn(engine, url));
  }
});
