// A track whose stream sends nothing is skipped once the player has waited
// 10 s for its data while playing.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoFile } from './lib/qshost.mjs';
import { state, waitLoaded, waitPlaying, sleep, recordAnnouncements } from './lib/player.mjs';

const track = (n, title) => [demoFile(`track${n}.mp3`), title, demoFile(`cover${n}.jpg`)];

let sites;
before(async () => {
  // The server never sends a byte of a file named stall-*. It is not the first
  // track: a page waits for its first track's data before it counts as loaded.
  sites = await publishSites({
    stall: { tracks: [[track(1, 'Good one'), [demoFile('stall-one.mp3'), 'Stalled'], track(2, 'Good two')]] }
  });
});
after(() => sites?.close());

const said = (page) => page.evaluate(() => window.__said);

for (const engine of engines()) {
  describe(`a stalled track (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    it('a track that sends no data for 10 s of playing is skipped', async () => {
      const page = await openPage(browser, sites.urls.stall, { before: recordAnnouncements });
      await waitLoaded(page);
      await page.click('#jukelet0 .play');
      await waitPlaying(page, 'jukelet0', 'track1.mp3');
      await page.click('#jukelet0 .next');
      await sleep(5000);
      let s = await state(page);
      assert.deepEqual([s.title, s.pauseShown], ['Stalled', true], 'still waiting after 5 s');
      await page.waitForFunction(() => {
        const audio = document.querySelector('#jukelet0 audio');
        return !audio.paused && audio.currentTime > 0 && audio.currentSrc.endsWith('/track2.mp3');
      }, { polling: 50, timeout: 15000 });
      s = await state(page);
      assert.equal(s.title, 'Good two');
      assert.deepEqual(await said(page), ['Playing: Good one', 'Skipped: Stalled', 'Playing: Good two']);
      await page.finish(/stall-one\.mp3/);
    });

  });
}
