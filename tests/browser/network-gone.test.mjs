// A network that goes away in the middle of a track, with data still buffered
// ahead, for good: the player plays what it has and asks for the rest again
// from where it stopped, a bounded number of times, before it counts the track
// as broken and moves on.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { engines, launch, closeBrowser } from './lib/browsers.mjs';
import { dropSites, startDropTrack } from './lib/drop-track.mjs';

// The player's own tries after the loss.
const TRIES = 3;

let drops;
before(async () => { drops = await dropSites('gone', 'Gone'); });
after(async () => { await drops?.close(); });

// The engines run side by side: the case takes tens of seconds in each.
describe('a network lost mid-track for good', { concurrency: true }, () => {
  for (const engine of engines()) {
    describe(engine, () => {
      let browser;
      before(async () => { browser = await launch(engine); });
      after(() => browser && closeBrowser(browser));

      it('never comes back: what was buffered plays, a few tries, then the next track', async () => {
        const page = await startDropTrack(browser, engine, drops);
        await page.waitForFunction(() => document.querySelector('#jukelet0 audio').currentSrc.endsWith('/track2.mp3'),
          { polling: 50, timeout: 50000 });
        await page.waitForFunction(() => window.__said.length >= 4, { polling: 20, timeout: 20000 });
        const said = await page.evaluate(() => window.__said);
        assert.deepEqual(said, ['Playing: First', 'Playing: Gone', 'Skipped: Gone', 'Playing: After'],
          JSON.stringify(await page.evaluate(() => window.__errors)));
        const reached = await page.evaluate((name) => window.__reached[name], drops.dropFile(engine));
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
