// What the player tells while it waits and while it is paused: a busy root,
// a spoken "Loading" and a dimmed title from Play until sound, neutral times
// until the duration is known, and the new track after Previous or Next.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoTracks, tempDir } from './lib/qshost.mjs';
import { state, waitLoaded, waitPlaying, recordAnnouncements } from './lib/player.mjs';
import { longTrack } from './lib/media.mjs';

let sites;
let work;
before(async () => {
  work = tempDir('jukelet-loading-');
  // Served at 128 KB/s, and one that never sends a byte.
  longTrack(path.join(work, 'slow-minute.mp3'), 60);
  fs.writeFileSync(path.join(work, 'stall-never.mp3'), '');
  sites = await publishSites({
    three: { tracks: [demoTracks()] },
    slow: { tracks: [[[path.join(work, 'slow-minute.mp3'), 'Slow'], [path.join(work, 'stall-never.mp3'), 'Never']]] }
  });
});
after(async () => {
  await sites?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

// In the page: every aria-busy value the root takes, in order.
function recordBusy() {
  window.__busy = [];
  window.addEventListener('DOMContentLoaded', () => {
    const root = document.getElementById('jukelet0');
    new MutationObserver(() => window.__busy.push(root.getAttribute('aria-busy')))
      .observe(root, { attributes: true, attributeFilter: ['aria-busy'] });
  });
}

// What a visitor and assistive technology get of the loading state.
const loading = (page) => page.evaluate(() => {
  const root = document.getElementById('jukelet0');
  const regions = root.querySelectorAll('[aria-live="polite"]');
  return {
    busy: root.getAttribute('aria-busy'),
    word: regions[regions.length - 1].textContent,
    titleOpacity: Number(getComputedStyle(root.querySelector('.title')).opacity),
    times: [root.querySelector('.current-time').textContent, root.querySelector('.duration-time').textContent]
  };
});

const said = (page) => page.evaluate(() => window.__said);

for (const engine of engines()) {
  describe(`loading state and announcements (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    it('Previous and Next while paused say the new track, the wrap included', async () => {
      const page = await openPage(browser, sites.urls.three, { before: recordAnnouncements });
      await waitLoaded(page);
      // Next at the end wraps to the first track; Previous there stays on it
      // (the region keeps its text, and the record a repeat once).
      for (const sel of ['.next', '.next', '.next', '.prev', '.next']) await page.click(`#jukelet0 ${sel}`);
      await page.waitForFunction(() => window.__said.length >= 4, { polling: 20, timeout: 5000 });
      assert.deepEqual(await said(page), ['Track 2: Demo two', 'Track 3: Demo three', 'Track 1: Demo one', 'Track 2: Demo two']);
      assert.equal((await state(page)).paused, true, 'nothing started');
      await page.finish();
    });

    it('from Play until sound the player is busy; the times wait for the duration', async () => {
      const page = await openPage(browser, sites.urls.slow, { before: recordBusy });
      await waitLoaded(page);
      let l = await loading(page);
      assert.notEqual(l.busy, 'true');
      assert.equal(l.word, '');
      assert.equal(l.titleOpacity, 1);
      await page.click('#jukelet0 .play');
      await waitPlaying(page);
      await page.waitForFunction(() => document.getElementById('jukelet0').getAttribute('aria-busy') === 'false',
        { polling: 20, timeout: 10000 });
      l = await loading(page);
      assert.equal(l.word, '');
      assert.equal(l.titleOpacity, 1);
      assert.notEqual(l.times[1], '-:--');
      const busy = await page.evaluate(() => window.__busy);
      assert.deepEqual([busy[0], busy[busy.length - 1]], ['true', 'false'], `went ${busy.join(', ')}`);

      // A track whose data never comes: busy, said and shown for as long as it waits.
      await page.click('#jukelet0 .next');
      l = await loading(page);
      assert.deepEqual(l.times, ['-:--', '-:--'], 'no time before the duration is known');
      assert.equal(l.busy, 'true');
      assert.equal(l.word, 'Loading');
      assert.ok(l.titleOpacity < 0.75, `the title shows it (opacity ${l.titleOpacity})`);
      await page.click('#jukelet0 .pause');
      l = await loading(page);
      assert.deepEqual([l.busy, l.word, l.titleOpacity], ['false', '', 1]);
      assert.deepEqual(l.times, ['-:--', '-:--']);
      // Leaving the slow track cancels its download.
      await page.finish(/stall-never\.mp3|slow-minute\.mp3/);
    });
  });
}
