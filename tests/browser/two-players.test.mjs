// Two elements on one page: each player drives only its own element.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoFile } from './lib/qshost.mjs';
import { state, fileName, waitLoaded, waitPlaying, showList, item } from './lib/player.mjs';

const track = (n, title) => [demoFile(`track${n}.mp3`), title, demoFile(`cover${n}.jpg`)];

let sites;
before(async () => {
  sites = await publishSites({
    two: { tracks: [[track(1, 'A one'), track(2, 'A two')], [track(3, 'B one'), track(1, 'B two'), track(2, 'B three')]] }
  });
});
after(() => sites?.close());

for (const engine of engines()) {
  describe(`two players on one page (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    it('each plays only its own playlist', async () => {
      const page = await openPage(browser, sites.urls.two);
      await waitLoaded(page, 'jukelet0');
      await waitLoaded(page, 'jukelet1');
      let a = await state(page, 'jukelet0');
      let b = await state(page, 'jukelet1');
      assert.equal(a.title, 'A one');
      assert.equal(b.title, 'B one');
      assert.equal(fileName(b.src), 'track3.mp3');
      assert.match(b.background, /cover3\.jpg/);

      await page.click('#jukelet0 .play');
      await waitPlaying(page, 'jukelet0');
      b = await state(page, 'jukelet1');
      assert.equal(b.paused, true);
      assert.equal(b.playShown, true);

      await page.click('#jukelet1 .next');
      b = await state(page, 'jukelet1');
      a = await state(page, 'jukelet0');
      assert.equal(b.title, 'B two');
      assert.deepEqual(b.active, [1]);
      assert.equal(a.title, 'A one', 'the other player stays on its track');
      assert.deepEqual(a.active, [0]);
      assert.equal(a.paused, false, 'and keeps playing');

      await showList(page, 'jukelet1');
      assert.equal((await state(page, 'jukelet0')).listVisible, false);
      await page.click(item(2, 'jukelet1'));
      await waitPlaying(page, 'jukelet1', 'track2.mp3');
      a = await state(page, 'jukelet0');
      b = await state(page, 'jukelet1');
      assert.equal(b.title, 'B three');
      assert.equal(a.paused, false);
      assert.equal(fileName(a.src), 'track1.mp3');

      await page.click('#jukelet0 .pause');
      b = await state(page, 'jukelet1');
      assert.equal(b.paused, false, 'pausing one leaves the other playing');
      assert.equal(b.pauseShown, true);
      await page.finish();
    });
  });
}
