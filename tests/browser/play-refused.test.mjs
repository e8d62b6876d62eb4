// A play() that the browser refuses or that is cut short leaves no uncaught
// error, and a source that cannot play never strands the player.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoFile, demoTracks } from './lib/qshost.mjs';
import { state, fileName, waitLoaded, waitPlaying, showList, item, quiet, stateWhen } from './lib/player.mjs';

let sites;
before(async () => {
  sites = await publishSites({
    // The second "track" is a picture: no browser can play it.
    main: { tracks: [[...demoTracks().slice(0, 1), [demoFile('cover2.jpg'), 'Not audio', demoFile('cover2.jpg')],
      ...demoTracks().slice(2)]] }
  });
});
after(() => sites?.close());

for (const engine of engines()) {
  describe(`refused and interrupted play (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    // A play() waits while the new source loads; a pause or another source
    // in that time cuts it short.
    it('pause while a new track is about to play: stopped, no uncaught error', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      await showList(page);
      await page.evaluate(() => {
        document.querySelector('#jukelet0 .playlist li:nth-child(3) a').click();
        document.querySelector('#jukelet0 .pause').click();
      });
      await stateWhen(page, (t) => fileName(t.src) === 'track3.mp3' && t.paused && t.playShown, 'paused on track 3');
      // A play cut short must not start it later.
      await quiet();
      const s = await state(page);
      assert.equal(fileName(s.src), 'track3.mp3');
      assert.equal(s.paused, true);
      assert.equal(s.playShown, true);
      await page.finish();
    });

    it('another track while one is about to play: the last one plays, no uncaught error', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      await showList(page);
      await page.evaluate(() => {
        document.querySelector('#jukelet0 .playlist li:nth-child(3) a').click();
        document.querySelector('#jukelet0 .playlist li:nth-child(1) a').click();
      });
      await waitPlaying(page, 'jukelet0', 'track1.mp3');
      // Time for the cut-short play of track 3 to fail, uncaught if it were.
      await quiet();
      await page.finish();
    });

    it('a source that cannot play while playing: the player moves on to the next track', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      await showList(page);
      await page.click(item(1));
      await waitPlaying(page, 'jukelet0', 'track3.mp3');
      const s = await state(page);
      assert.equal(s.title, 'Demo three');
      assert.equal(s.pauseShown, true);
      await page.finish();
    });

    it('a source that cannot play while paused: the player shows it reset, paused', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      await page.click('#jukelet0 .next');
      await page.waitForFunction(() => document.querySelector('#jukelet0 audio').error !== null,
        { polling: 20, timeout: 5000 });
      const s = await stateWhen(page, (t) => t.title === 'Not audio' && t.playShown && t.currentText === '0:00' &&
        t.durationText === '0:00' && t.range === 0, 'the display is reset');
      assert.equal(s.title, 'Not audio');
      assert.equal(fileName(s.src), 'cover2.jpg');
      assert.equal(s.playShown, true);
      assert.equal(s.paused, true);
      // Not the first track's times: nothing is known of this one.
      assert.equal(s.currentText, '0:00');
      assert.equal(s.durationText, '0:00');
      assert.equal(s.range, 0);
      // And carries on: Next loads the following track.
      await page.click('#jukelet0 .next');
      await waitLoaded(page, 'jukelet0', 'track3.mp3');
      await page.finish();
    });
  });
}
