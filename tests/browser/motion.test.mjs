// A visitor who asks for less motion gets none: the playlist appears and goes
// without sliding, and nothing of the player runs an animation.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoTracks } from './lib/qshost.mjs';
import { waitLoaded } from './lib/player.mjs';

let sites;
before(async () => { sites = await publishSites({ main: { tracks: [demoTracks()] } }); });
after(() => sites?.close());

// Every animation and transition inside the player that has not finished.
const running = (page) => page.evaluate(() => document.getAnimations()
  .filter((a) => a.playState !== 'finished' && document.getElementById('jukelet0').contains(a.effect.target)).length);

for (const engine of engines()) {
  for (const reduce of [false, true]) {
    describe(`motion, ${reduce ? 'reduced' : 'as usual'} (${engine})`, () => {
      let browser;
      before(async () => {
        // Firefox takes the setting from its preferences, Chromium through its protocol.
        browser = await launch(engine, { firefoxPrefs: { 'ui.prefersReducedMotion': reduce ? 1 : 0 } });
      });
      after(() => browser && closeBrowser(browser));

      it(reduce ? 'the playlist toggles at once; nothing animates' : 'the playlist slides (what the check looks for)', async () => {
        const page = await openPage(browser, sites.urls.main);
        if (engine === 'chromium') {
          await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: reduce ? 'reduce' : 'no-preference' }]);
        }
        assert.equal(await page.evaluate(() => matchMedia('(prefers-reduced-motion: reduce)').matches), reduce);
        await waitLoaded(page);
        // The toggle and, in the same task, the count: a transition starts
        // with the style change. Shown, then hidden once settled. In either
        // look the list's content is there as soon as it comes and gone (out
        // of reach) as soon as it goes.
        const toggle = () => page.evaluate(() => {
          const root = document.getElementById('jukelet0');
          root.querySelector('.toggle').click();
          const seen = root.querySelector('.playlist a').checkVisibility();
          return [document.getAnimations().filter((a) => root.contains(a.effect.target)).length, seen];
        });
        const shown = await toggle();
        await page.waitForFunction(() => document.getAnimations().every((a) => a.playState === 'finished'),
          { polling: 20, timeout: 5000 });
        const hidden = await toggle();
        const counts = [shown[0], hidden[0]];
        if (reduce) assert.deepEqual(counts, [0, 0]);
        else assert.ok(counts.every((n) => n > 0), `transitions: ${counts}`);
        assert.equal(shown[1], true, 'the list is seen as it comes');
        assert.equal(hidden[1], false, 'the list goes at once');
        if (reduce) {
          // Playing, loading included, moves nothing either.
          await page.click('#jukelet0 .play');
          assert.equal(await running(page), 0);
        }
        await page.finish();
      });
    });
  }
}
