// The seek control with the mouse, the time texts and the time format.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoTracks } from './lib/qshost.mjs';
import { state, waitLoaded, waitPlaying, showList, hideList, item, quiet, stateWhen } from './lib/player.mjs';

// [seconds, text]: the format's own examples and its edge cases.
const TIMES = [
  [0, '0:00'], [NaN, '0:00'], [Infinity, '0:00'], [-Infinity, '0:00'],
  [9, '0:09'], [59, '0:59'], [60, '1:00'], [61.9, '1:01'], [338, '5:38'],
  [3599, '59:59'], [3600, '1:00:00'], [3661, '1:01:01'], [4145, '1:09:05'], [36000, '10:00:00'],
  [0.0000005, '0:00'] // a whole-number part of 0, however the number is written
];

let sites;
before(async () => {
  sites = await publishSites({ main: { tracks: [demoTracks()] } });
});
after(() => sites?.close());

async function thumbDrag(page, toShare) {
  const box = await (await page.$('#jukelet0 .range')).boundingBox();
  const y = box.y + box.height / 2;
  await page.mouse.move(box.x + 2, y);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width * (toShare / 2), y, { steps: 3 });
  await page.mouse.move(box.x + box.width * toShare, y, { steps: 3 });
  return async () => page.mouse.up();
}

for (const engine of engines()) {
  describe(`seek control and times (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    it('formats times as the player shows them', async () => {
      const page = await openPage(browser, sites.urls.main);
      const got = await page.evaluate((times) =>
        times.map(([t]) => jukelet.prototype.formatTime(t)), TIMES.map(([t, x]) => [t, x]));
      assert.deepEqual(got, TIMES.map(([, text]) => text));
      await page.finish();
    });

    for (const playing of [false, true]) {
      it(`a mouse press holds the audio and the release seeks (${playing ? 'playing' : 'paused'})`, async () => {
        const page = await openPage(browser, sites.urls.main);
        // The third track, 3.6 s: shows as 0:03.
        await showList(page);
        await page.click(item(2));
        await waitPlaying(page, 'jukelet0', 'track3.mp3');
        if (!playing) await page.click('#jukelet0 .pause');
        await hideList(page);
        await waitLoaded(page);

        const release = await thumbDrag(page, 0.6);
        let s = await state(page);
        assert.equal(s.seekActive, true, 'the seek row is marked while pressed');
        assert.equal(s.paused, true, 'the audio waits while the thumb is held');
        assert.equal(s.pauseShown, playing, 'the buttons stay as they were');
        const held = s.range;
        await quiet();
        s = await state(page);
        assert.equal(s.range, held, 'no timer moves the thumb while it is held');

        await release();
        s = await state(page);
        assert.equal(s.seekActive, false);
        assert.ok(held > 50 && held < 70, `thumb near 60 % (${held})`);
        const target = (held * s.duration) / 100;
        assert.ok(s.currentTime >= target - 0.01 && s.currentTime < target + 0.3,
          `audio at ${s.currentTime}, thumb at ${target}`);
        assert.equal(s.durationText, '0:03');
        if (playing) {
          await waitPlaying(page);
          s = await state(page);
          assert.equal(s.pauseShown, true);
          // The timer runs again: the thumb follows the audio.
          const later = await stateWhen(page, (t) => t.range > held, `the thumb moves on from ${held}`);
          assert.ok(later.range > held, `thumb moved on from ${held} to ${later.range}`);
        } else {
          assert.equal(s.paused, true);
          assert.equal(s.playShown, true);
          // The display was refreshed once: 60 % of 3.6 s is 2.1 s.
          assert.equal(s.currentText, '0:02');
        }
        await page.finish();
      });
    }

    it('a release on a stream (no end to its time) seeks nowhere and throws nothing', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      await page.evaluate(() => {
        const audio = document.querySelector('#jukelet0 audio');
        Object.defineProperty(audio, 'duration', { get: () => Infinity });
      });
      const release = await thumbDrag(page, 0.5);
      await release();
      const s = await state(page);
      assert.equal(s.seekActive, false);
      assert.equal(s.currentTime, 0);
      await page.finish();
    });
  });
}
