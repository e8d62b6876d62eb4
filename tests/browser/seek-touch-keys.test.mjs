// Seeking without a mouse: a touch drag on the seek control and arrow keys on
// the focused control must move the audio the way a mouse press and release
// do, in the paused and in the playing state.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoTracks } from './lib/qshost.mjs';
import { state, waitLoaded, waitPlaying, quiet, stateWhen } from './lib/player.mjs';

const RANGE = '#jukelet0 .range';

let sites;
before(async () => {
  sites = await publishSites({ seek: { tracks: [demoTracks()] } });
});
after(() => sites?.close());

// Plays at a tenth of the speed, so that where the audio runs on its own and
// where the control sends it lie far apart.
async function playSlowly(page) {
  await page.evaluate(() => {
    const audio = document.querySelector('#jukelet0 audio');
    audio.defaultPlaybackRate = 0.1;
    audio.playbackRate = 0.1;
  });
  await page.click('#jukelet0 .play');
  await waitPlaying(page);
}

async function seekBox(page) {
  const box = await (await page.$(RANGE)).boundingBox();
  return { y: box.y + box.height / 2, at: (share) => box.x + box.width * share };
}

// The seek rule: current time = control value x duration / 100.
async function assertSeekedToControl(page, { playing }) {
  const s = await stateWhen(page, (t) => !t.seekActive && t.range > 5 &&
    (playing ? !t.paused : Math.abs(t.currentTime - (t.range * t.duration) / 100) < 0.05), 'the seek is done');
  assert.ok(s.range > 5, `the control moved (value ${s.range})`);
  const target = (s.range * s.duration) / 100;
  if (playing) {
    // Audio runs on from the new position (and the timer keeps the control there).
    assert.ok(s.currentTime >= target - 0.1 && s.currentTime < target + 0.5,
      `audio at ${s.currentTime}, control points at ${target}`);
    assert.equal(s.paused, false);
    assert.equal(s.pauseShown, true);
  } else {
    assert.ok(Math.abs(s.currentTime - target) < 0.05, `audio at ${s.currentTime}, control points at ${target}`);
    assert.equal(s.paused, true);
  }
  assert.equal(s.seekActive, false, 'the seek row is no longer marked active');
}

for (const engine of engines()) {
  describe(`seeking by touch and keys (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    for (const playing of [false, true]) {
      const mode = playing ? 'playing' : 'paused';

      it(`a touch drag on the control seeks (${mode})`, async () => {
        const page = await openPage(browser, sites.urls.seek);
        await waitLoaded(page);
        if (playing) await playSlowly(page);
        const { y, at } = await seekBox(page);
        await page.touchscreen.touchStart(at(0.1), y);
        await page.touchscreen.touchMove(at(0.3), y);
        await page.touchscreen.touchMove(at(0.5), y);
        await page.touchscreen.touchEnd();
        await assertSeekedToControl(page, { playing });
        // A while later the timer has not pulled the control back to where the audio was.
        await quiet();
        const later = await state(page);
        assert.ok(later.range > 30, `control still near the middle (value ${later.range})`);
        await page.finish();
      });

      it(`arrow keys on the focused control seek (${mode})`, async () => {
        const page = await openPage(browser, sites.urls.seek);
        await waitLoaded(page);
        if (playing) await playSlowly(page);
        await page.focus(RANGE);
        // An arrow moves 5 s, but at most a twentieth of the track: on these
        // short tracks 6 presses make 30 %.
        for (let i = 0; i < 6; i++) await page.keyboard.press('ArrowRight');
        await assertSeekedToControl(page, { playing });
        await quiet();
        const later = await state(page);
        assert.ok(later.range > 25, `control still near 30 % (value ${later.range})`);
        await page.finish();
      });
    }
  });
}
