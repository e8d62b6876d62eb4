// A network that goes away in the middle of a track, with data still buffered
// ahead: the player plays what it has and asks for the rest again from where it
// stopped, a bounded number of times, before it counts the track as broken.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoFile, tempDir } from './lib/qshost.mjs';
import { waitPlaying, speedUp, recordAnnouncements } from './lib/player.mjs';
import { longTrack } from './lib/media.mjs';

const SECONDS = 120;
// Fast, so that the buffered part plays out soon.
const RATE = 8;
// The player's own tries after the loss.
const TRIES = 3;

let sites;
let work;
before(async () => {
  work = tempDir('jukelet-drops-');
  for (const name of ['drop-back-a.mp3', 'drop-gone-a.mp3']) longTrack(path.join(work, name), SECONDS);
  const list = (name, title) => [[demoFile('track1.mp3'), 'First'], [path.join(work, name), title], [demoFile('track2.mp3'), 'After']];
  sites = await publishSites({
    back: { tracks: [list('drop-back-a.mp3', 'Comes back')] },
    gone: { tracks: [list('drop-gone-a.mp3', 'Gone')] }
  });
});
after(async () => {
  await sites?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

// In the page: the furthest time each source reached, and the media errors.
function recordReach() {
  window.__reached = {};
  window.__errors = [];
  window.addEventListener('DOMContentLoaded', () => {
    // A new load of the same source (the player's tries) empties the element first.
    window.__reloads = 0;
    document.querySelector('#jukelet0 audio').addEventListener('emptied', (e) => {
      if (e.target.currentSrc.endsWith('/drop-gone-a.mp3')) window.__reloads++;
    });
    document.querySelector('#jukelet0 audio').addEventListener('error', (e) => {
      const a = e.target;
      window.__errors.push([a.currentSrc.split('/').pop(), a.error && a.error.code, a.readyState, a.currentTime]);
    });
    document.querySelector('#jukelet0 audio').addEventListener('timeupdate', (e) => {
      const a = e.target;
      const name = a.currentSrc.split('/').pop();
      window.__reached[name] = Math.max(window.__reached[name] || 0, a.currentTime);
    });
  });
}

const requests = (name) => sites.server.log.filter((e) => e.path.endsWith('/' + name));

async function startDropTrack(browser, url) {
  const page = await openPage(browser, url, { before: [recordAnnouncements, recordReach] });
  await page.waitForFunction(() => document.querySelector('#jukelet0 audio').readyState >= 1, { polling: 20, timeout: 10000 });
  await speedUp(page, RATE);
  await page.click('#jukelet0 .play');
  await waitPlaying(page, 'jukelet0', 'track1.mp3');
  // Reached while playing; once it plays, with some of it buffered ahead, the
  // connection goes.
  await page.click('#jukelet0 .next');
  const name = url.includes('/back/') ? 'drop-back-a.mp3' : 'drop-gone-a.mp3';
  await page.waitForFunction((name) => {
    const a = document.querySelector('#jukelet0 audio');
    return a.currentSrc.endsWith("/" + name) && a.currentTime > 0.5 && a.buffered.length &&
      a.buffered.end(a.buffered.length - 1) > a.currentTime + 3;
  }, { polling: 20, timeout: 20000 }, name);
  sites.server.cut(name);
  [page.playedAt, page.cutAt] = await page.evaluate(() => {
    const a = document.querySelector('#jukelet0 audio');
    return [a.currentTime, a.buffered.end(a.buffered.length - 1)];
  });
  return page;
}

// The engines run side by side: the case takes tens of seconds in each.
describe('a network lost mid-track for good', { concurrency: true }, () => {
  for (const engine of engines()) {
    // Firefox passes alone, but beside other browser tests it often fails the
    // drop track before it plays (no data arrives): left out until that is
    // understood.
    describe(engine, { skip: engine === 'firefox' && !process.env.JUKELET_FIREFOX_DROP }, () => {
      let browser;
      before(async () => { browser = await launch(engine); });
      after(() => browser && closeBrowser(browser));

      it('never comes back: what was buffered plays, a few tries, then the next track', async () => {
        const page = await startDropTrack(browser, sites.urls.gone);
        await page.waitForFunction(() => document.querySelector('#jukelet0 audio').currentSrc.endsWith('/track2.mp3'),
          { polling: 50, timeout: 50000 });
        await page.waitForFunction(() => window.__said.length >= 4, { polling: 20, timeout: 20000 });
        const said = await page.evaluate(() => window.__said);
        assert.deepEqual(said, ['Playing: First', 'Playing: Gone', 'Skipped: Gone', 'Playing: After'],
          JSON.stringify(await page.evaluate(() => window.__errors)));
        const reached = await page.evaluate(() => window.__reached['drop-gone-a.mp3']);
        // The data comes far ahead of the audio: most of the share was buffered.
        assert.ok(reached > page.playedAt + 2, `played on from the buffer (from ${page.playedAt} s to ${reached} s)`);
        // The player's own tries: each a new load of the same source (the
        // step to the next track may count once more).
        const tries = await page.evaluate(() => window.__reloads);
        assert.ok(tries >= 1 && tries <= TRIES + 1, `tried again a bounded number of times (${tries})`);
        await page.finish(/drop-gone-a\.mp3/);
      });
    });
  }
});
