// A network that goes away in the middle of a track, with data still buffered
// ahead, and comes back: the player plays what it has and asks for the rest
// again from where it stopped, with no skip.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { engines, launch, closeBrowser } from './lib/browsers.mjs';
import { dropSites, startDropTrack } from './lib/drop-track.mjs';

let drops;
before(async () => { drops = await dropSites('back', 'Comes back'); });
after(async () => { await drops?.close(); });

// The engines run side by side: the case takes tens of seconds in each.
describe('a network lost mid-track that comes back', { concurrency: true }, () => {
  for (const engine of engines()) {
    describe(engine, () => {
      let browser;
      before(async () => { browser = await launch(engine); });
      after(() => browser && closeBrowser(browser));

      it('comes back: no skip, the track plays on from where it was', async () => {
        const page = await startDropTrack(browser, engine, drops);
        // Past the part that came before the loss, on the same track.
        await page.waitForFunction((cutAt, name) => {
          const a = document.querySelector('#jukelet0 audio');
          return a.currentSrc.endsWith('/' + name) && a.currentTime > cutAt + 10;
        }, { polling: 50, timeout: 45000 }, page.cutAt, drops.dropFile(engine));
        assert.ok(drops.requests(drops.dropFile(engine)).some((e) => e.cut), 'the connection was cut');
        const said = await page.evaluate(() => window.__said);
        assert.deepEqual(said.filter((t) => t.startsWith('Skipped')), []);
        assert.equal(await page.evaluate(() => document.querySelector('#jukelet0 .title').textContent), 'Comes back');
        await page.finish(/drop-back-/);
      });
    });
  }
});
