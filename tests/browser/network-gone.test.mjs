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
import { speedUp, recordAnnouncements } from './lib/player.mjs';
import { longTrack } from './lib/media.mjs';

const SECONDS = 120;
// Fast, so that the buffered part plays out soon.
const RATE = 8;
// The player's own tries after the loss.
const TRIES = 3;

let sites;
let work;
// A drop file and a site for each engine: the server cuts a file by name, and
// the engines run side by side, so a shared file would be cut for both as soon
// as the quicker one reached its cut, before the other had data buffered.
const dropFile = (engine) => `drop-gone-${engine}.mp3`;
before(async () => {
  work = tempDir('jukelet-drops-');
  const list = (name) => [[demoFile('track1.mp3'), 'First'], [path.join(work, name), 'Gone'], [demoFile('track2.mp3'), 'After']];
  const each = {};
  for (const engine of engines()) {
    longTrack(path.join(work, dropFile(engine)), SECONDS);
    each[engine] = { tracks: [list(dropFile(engine))] };
  }
  sites = await publishSites(each);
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
      if (/\/drop-gone-[^/]*$/.test(e.target.currentSrc)) window.__reloads++;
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

async function startDropTrack(browser, engine) {
  const name = dropFile(engine);
  const url = sites.urls[engine];
  const page = await openPage(browser, url, { before: [recordAnnouncements, recordReach] });
  await page.waitForFunction(() => document.querySelector('#jukelet0 audio').readyState >= 1, { polling: 20, timeout: 10000 });
  await speedUp(page, RATE);
  // The drop track is reached while playing: the first track, under a
  // second at this rate, ends and the player moves on by itself. (A press of
  // Next raced that end on a busy machine and could pass the drop track by.)
  // Once it plays, with some of it buffered ahead, the connection goes.
  await page.click('#jukelet0 .play');
  await page.waitForFunction((name) => {
    const a = document.querySelector('#jukelet0 audio');
    return a.currentSrc.endsWith("/" + name) && a.currentTime > 0.5 && a.buffered.length &&
      a.buffered.end(a.buffered.length - 1) > a.currentTime + 3;
  }, { polling: 20, timeout: 30000 }, name).catch(async (e) => {
    // What the audio had, and what the server sent, tell a slow machine from a fault.
    const audio = await page.evaluate(() => {
      const a = document.querySelector('#jukelet0 audio');
      const buffered = Array.from({ length: a.buffered.length }, (_, i) => [a.buffered.start(i), a.buffered.end(i)]);
      return { src: a.currentSrc, time: a.currentTime, buffered, readyState: a.readyState, said: window.__said, errors: window.__errors };
    });
    throw new Error(`${e.message}: ${JSON.stringify(audio)}; requests ${JSON.stringify(requests(name))}`);
  });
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
    describe(engine, () => {
      let browser;
      before(async () => { browser = await launch(engine); });
      after(() => browser && closeBrowser(browser));

      it('never comes back: what was buffered plays, a few tries, then the next track', async () => {
        const page = await startDropTrack(browser, engine);
        await page.waitForFunction(() => document.querySelector('#jukelet0 audio').currentSrc.endsWith('/track2.mp3'),
          { polling: 50, timeout: 50000 });
        await page.waitForFunction(() => window.__said.length >= 4, { polling: 20, timeout: 20000 });
        const said = await page.evaluate(() => window.__said);
        assert.deepEqual(said, ['Playing: First', 'Playing: Gone', 'Skipped: Gone', 'Playing: After'],
          JSON.stringify(await page.evaluate(() => window.__errors)));
        const reached = await page.evaluate((name) => window.__reached[name], dropFile(engine));
        // The data comes far ahead of the audio: most of the share was buffered.
        assert.ok(reached > page.playedAt + 2, `played on from the buffer (from ${page.playedAt} s to ${reached} s)`);
        // The player's own tries: each a new load of the same source (the
        // step to the next track may count once more).
        const tries = await page.evaluate(() => window.__reloads);
        assert.ok(tries >= 1 && tries <= TRIES + 1, `tried again a bounded number of times (${tries})`);
        await page.finish(/drop-gone-/);
      });
    });
  }
});
