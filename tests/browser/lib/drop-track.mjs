// A track whose connection the test server cuts once it plays with data
// buffered ahead, for the tests of a network lost in the middle of a track.
import fs from 'node:fs';
import path from 'node:path';
import { engines, openPage } from './browsers.mjs';
import { publishSites } from './site.mjs';
import { demoFile, tempDir } from './qshost.mjs';
import { speedUp, recordAnnouncements } from './player.mjs';
import { longTrack } from './media.mjs';

const SECONDS = 120;
// Fast, so that the buffered part plays out soon.
const RATE = 8;

// A site for each engine with First, the drop track titled title, and After.
// Each engine has its own drop file (drop-KIND-ENGINE.mp3): the server cuts a
// file by name and the engines run side by side, so a shared file would be cut
// for both as soon as the quicker one reached its cut, before the other had
// data buffered.
export async function dropSites(kind, title) {
  const work = tempDir('jukelet-drops-');
  const dropFile = (engine) => `drop-${kind}-${engine}.mp3`;
  const each = {};
  for (const engine of engines()) {
    longTrack(path.join(work, dropFile(engine)), SECONDS);
    each[engine] = { tracks: [[[demoFile('track1.mp3'), 'First'], [path.join(work, dropFile(engine)), title], [demoFile('track2.mp3'), 'After']]] };
  }
  const sites = await publishSites(each);
  return {
    sites,
    dropFile,
    // What the server was asked for one file.
    requests: (name) => sites.server.log.filter((e) => e.path.endsWith('/' + name)),
    async close() {
      await sites.close();
      fs.rmSync(work, { recursive: true, force: true });
    }
  };
}

// In the page: the furthest time each source reached, the media errors, and
// the new loads of a drop track (the player's tries each empty the element).
function recordReach() {
  window.__reached = {};
  window.__errors = [];
  window.__reloads = 0;
  window.addEventListener('DOMContentLoaded', () => {
    const audio = document.querySelector('#jukelet0 audio');
    audio.addEventListener('emptied', (e) => {
      if (/\/drop-[^/]*$/.test(e.target.currentSrc)) window.__reloads++;
    });
    audio.addEventListener('error', (e) => {
      const a = e.target;
      window.__errors.push([a.currentSrc.split('/').pop(), a.error && a.error.code, a.readyState, a.currentTime]);
    });
    audio.addEventListener('timeupdate', (e) => {
      const a = e.target;
      const name = a.currentSrc.split('/').pop();
      window.__reached[name] = Math.max(window.__reached[name] || 0, a.currentTime);
    });
  });
}

// Opens the engine's page, plays, and cuts the drop track's connection once it
// plays with some of it buffered ahead. page.playedAt and page.cutAt are the
// time played and the end of the buffered data at the cut.
export async function startDropTrack(browser, engine, drops) {
  const name = drops.dropFile(engine);
  const page = await openPage(browser, drops.sites.urls[engine], { before: [recordAnnouncements, recordReach] });
  await page.waitForFunction(() => document.querySelector('#jukelet0 audio').readyState >= 1, { polling: 20, timeout: 10000 });
  await speedUp(page, RATE);
  // The drop track is reached while playing: the first track, under a
  // second at this rate, ends and the player moves on by itself. (A press of
  // Next raced that end on a busy machine and could pass the drop track by.)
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
    throw new Error(`${e.message}: ${JSON.stringify(audio)}; requests ${JSON.stringify(drops.requests(name))}`);
  });
  drops.sites.server.cut(name);
  [page.playedAt, page.cutAt] = await page.evaluate(() => {
    const a = document.querySelector('#jukelet0 audio');
    return [a.currentTime, a.buffered.end(a.buffered.length - 1)];
  });
  return page;
}
