// A visitor's place: kept in the browser once a player was played, found again
// after a reload, paused, by the track's address; and links to a moment,
// "#ID=N@T", that load track N of a player at time T.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoTracks, Project, tempDir, FOLDERS } from './lib/qshost.mjs';
import { state, waitLoaded, waitPlaying } from './lib/player.mjs';

const [ONE, TWO, THREE] = demoTracks();

let sites;
let work;
before(async () => {
  work = tempDir('jukelet-places-');
  const keep = Object.fromEntries(engines().map((e) => [`keep-${e}`, { tracks: [[ONE, TWO, THREE]] }]));
  sites = await publishSites({ ...keep, link: { tracks: [[ONE, TWO, THREE], [ONE, TWO, THREE]] } });
});
after(async () => {
  await sites?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

// The author publishes the page anew with another playlist, at the same address.
function republish(name, tracks) {
  const project = new Project(fs.mkdtempSync(path.join(work, name + '-')), 1);
  project.tracks(0, tracks);
  project.publish(path.join(sites.root, name), { folders: FOLDERS });
}

const stored = (page) => page.evaluate(() => Object.keys(localStorage).length);

// Waits until the player has taken up its place: the audio at about `time`.
async function waitAt(page, id, time) {
  await page.waitForFunction((id, time) => {
    const audio = document.querySelector(`#${id} audio`);
    return audio.readyState >= 1 && Math.abs(audio.currentTime - time) < 0.3;
  }, { polling: 20, timeout: 10000 }, id, time);
}

for (const engine of engines()) {
  describe(`kept places and links to a moment (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    it('a reload finds the track and time, paused; a changed playlist finds the track or nothing', async () => {
      const name = `keep-${engine}`;
      const url = sites.urls[name];
      const page = await openPage(browser, url, { keepStorage: true });
      await page.evaluate(() => localStorage.clear());
      await waitLoaded(page);
      await page.click('#jukelet0 .next');
      assert.equal(await stored(page), 0, 'nothing kept before a play');

      await page.evaluate(() => { document.querySelector('#jukelet0 audio').defaultPlaybackRate = 0.5; });
      await page.click('#jukelet0 .play');
      await page.waitForFunction(() => document.querySelector('#jukelet0 audio').currentTime > 0.8, { polling: 20, timeout: 10000 });
      await page.click('#jukelet0 .pause');
      const left = await page.evaluate(() => document.querySelector('#jukelet0 audio').currentTime);
      assert.equal(await stored(page), 1);

      await page.reload({ waitUntil: 'load' });
      await waitAt(page, 'jukelet0', left);
      let s = await state(page);
      assert.deepEqual([s.title, s.active, s.paused, s.playShown], ['Demo two', [1], true, true]);
      await page.waitForFunction(() => document.querySelector('#jukelet0 .current-time').textContent === '0:01' ||
        document.querySelector('#jukelet0 .current-time').textContent === '0:00', { polling: 20, timeout: 5000 });

      // The track moved to the top: it is found by its address.
      republish(name, [TWO, THREE, ONE]);
      await page.reload({ waitUntil: 'load' });
      await waitAt(page, 'jukelet0', left);
      s = await state(page);
      assert.deepEqual([s.title, s.active, s.paused], ['Demo two', [0], true]);

      // The track is gone: the first track from its start, as for a new visitor.
      republish(name, [THREE, ONE]);
      await page.reload({ waitUntil: 'load' });
      await waitLoaded(page);
      s = await state(page);
      assert.deepEqual([s.title, s.active, s.paused, s.currentTime], ['Demo three', [0], true, 0]);
      await page.finish();
    });

    it('a link names a player, a track and a time; also on an open page', async () => {
      // Small, so that the second player starts out of view.
      const page = await openPage(browser, `${sites.urls.link}#jukelet1=3@0:01`, { viewport: { width: 320, height: 240 } });
      await waitAt(page, 'jukelet1', 1);
      const inView = (id) => page.evaluate((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return r.top >= -1 && r.top < innerHeight && r.left >= -1 && r.left < innerWidth;
      }, id);
      let b = await state(page, 'jukelet1');
      let a = await state(page, 'jukelet0');
      assert.deepEqual([b.title, b.active, b.paused, b.playShown], ['Demo three', [2], true, true]);
      assert.ok(await inView('jukelet1'), 'the named player is brought into view');
      assert.deepEqual([a.title, a.currentTime], ['Demo one', 0], 'the other player is not touched');

      // [fragment, player, title, time]: plain seconds and m:ss; a player playing
      // is paused there; what names no track changes nothing.
      // The player may lie outside the small window: pressed from the page.
      await page.$eval('#jukelet0 .play', (el) => el.click());
      await waitPlaying(page, 'jukelet0');
      for (const [hash, id, title, time] of [
        ['#jukelet0=2@1.5', 'jukelet0', 'Demo two', 1.5],
        ['#jukelet0=9@1', 'jukelet0', 'Demo two', 1.5],
        ['#jukelet1=1', 'jukelet1', 'Demo one', 0],
        ['#jukelet0=3@0:02', 'jukelet0', 'Demo three', 2]
      ]) {
        await page.evaluate((hash) => { location.hash = hash; }, hash);
        await page.waitForFunction((hash) => location.hash === hash, { polling: 20, timeout: 5000 }, hash);
        await waitAt(page, id, time);
        await page.waitForFunction((id, title) => document.querySelector(`#${id} .title`).textContent === title,
          { polling: 20, timeout: 5000 }, id, title);
        const s = await state(page, id);
        assert.deepEqual([s.title, s.paused], [title, true], hash);
        assert.ok(await inView(id), `${hash}: in view`);
      }
      await page.finish();
    });
  });
}
