// Start-up, play and pause, and the playlist toggle on a published page.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoTracks } from './lib/qshost.mjs';
import { state, fileName, waitLoaded, waitPlaying, showList, hideList, quiet } from './lib/player.mjs';

let sites;
before(async () => {
  sites = await publishSites({ main: { tracks: [demoTracks()] } });
});
after(() => sites?.close());

for (const engine of engines()) {
  describe(`start-up, play and pause (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    it('loads the first track, paused, with its title, cover and active item', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      const s = await state(page);
      assert.equal(s.title, 'Demo one');
      assert.deepEqual(s.active, [0]);
      assert.equal(fileName(s.src), 'track1.mp3');
      assert.match(s.background, /^url\("?images\/cover1\.jpg"?\)$/);
      assert.equal(s.paused, true);
      assert.equal(s.playShown, true, 'play button shown');
      assert.equal(s.pauseShown, false, 'pause button hidden');
      // loadeddata: the 2.8 s track shows as 0:02, at position 0
      assert.equal(s.durationText, '0:02');
      assert.equal(s.currentText, '0:00');
      assert.equal(s.range, 0);
      // The cover is really shown behind the element.
      const cover = await page.evaluate(() =>
        getComputedStyle(document.getElementById('jukelet0')).backgroundImage);
      assert.match(cover, /\/images\/cover1\.jpg/);
      await page.finish();
    });

    it('play and pause swap the buttons and drive the audio and the seek display', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      await page.click('#jukelet0 .play');
      await waitPlaying(page);
      let s = await state(page);
      assert.equal(s.pauseShown, true);
      assert.equal(s.playShown, false);

      // The 500 ms timer moves the control and the elapsed time along.
      await page.waitForFunction(() => document.querySelector('#jukelet0 .current-time').textContent === '0:01',
        { polling: 50, timeout: 5000 });
      s = await state(page);
      assert.ok(s.range > 0 && s.range < 100, `seek control at ${s.range}`);

      await page.click('#jukelet0 .pause');
      s = await state(page);
      assert.equal(s.paused, true);
      assert.equal(s.playShown, true);
      assert.equal(s.pauseShown, false);
      // Paused, the timer is stopped: nothing moves any more.
      const before = s;
      await quiet();
      s = await state(page);
      assert.equal(s.range, before.range);
      assert.equal(s.currentTime, before.currentTime);

      // Play again: goes on from where it stopped, on the same track.
      await page.click('#jukelet0 .play');
      await waitPlaying(page);
      s = await state(page);
      assert.equal(fileName(s.src), 'track1.mp3');
      assert.ok(s.currentTime >= before.currentTime);
      await page.finish();
    });

    it('the toggle shows and hides the playlist', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      // The helpers click the toggle and wait for the slide to end there.
      await showList(page);
      assert.equal((await state(page)).listVisible, true);
      await hideList(page);
      assert.equal((await state(page)).listVisible, false);
      await page.finish();
    });
  });
}
