// Previous, next, the end of a track and the playlist click, with the wrap
// rules at both ends, while playing and while paused.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoTracks } from './lib/qshost.mjs';
import { state, fileName, waitLoaded, waitPlaying, showList, item, stateWhen } from './lib/player.mjs';

const FILES = ['track1.mp3', 'track2.mp3', 'track3.mp3'];
const TITLES = ['Demo one', 'Demo two', 'Demo three'];

let sites;
before(async () => {
  sites = await publishSites({ main: { tracks: [demoTracks(TITLES)] } });
});
after(() => sites?.close());

// Track n is current: title, active item, source and cover all agree.
function assertCurrent(s, n) {
  assert.equal(s.title, TITLES[n]);
  assert.deepEqual(s.active, [n]);
  assert.equal(fileName(s.src), FILES[n]);
  assert.match(s.background, new RegExp(`cover${n + 1}\\.jpg`));
}

async function assertPlaying(page, n) {
  await waitPlaying(page, 'jukelet0', FILES[n]);
  const s = await state(page);
  assertCurrent(s, n);
  assert.equal(s.pauseShown, true, 'pause button shown');
  assert.equal(s.playShown, false, 'play button hidden');
}

async function assertPaused(page, n) {
  await waitLoaded(page, 'jukelet0', FILES[n]);
  const s = await state(page);
  assertCurrent(s, n);
  assert.equal(s.paused, true);
  assert.equal(s.playShown, true, 'play button shown');
  assert.equal(s.pauseShown, false, 'pause button hidden');
  return s;
}

// Opens the page with track n current, playing or paused.
async function startOn(browser, n, playing) {
  const page = await openPage(browser, sites.urls.main);
  await waitLoaded(page);
  await showList(page);
  if (n > 0 || playing) {
    await page.click(item(n));
    await assertPlaying(page, n);
    if (!playing) {
      await page.click('#jukelet0 .pause');
      await assertPaused(page, n);
    }
  }
  return page;
}

// [button, from, playing, to, playing afterwards]
const MOVES = [
  ['next', 0, false, 1, false],
  ['next', 1, true, 2, true],
  ['next', 2, false, 0, false], // wraps, paused
  ['next', 2, true, 0, false], // wraps and stops
  ['prev', 1, false, 0, false],
  ['prev', 2, true, 1, true],
  ['prev', 0, false, 0, false], // never wraps: rewinds the first track
  ['prev', 0, true, 0, false] // stops and rewinds the first track
];

for (const engine of engines()) {
  describe(`previous, next, end of track, playlist click (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    for (const [button, from, playing, to, playingAfter] of MOVES) {
      it(`${button} on track ${from + 1} while ${playing ? 'playing' : 'paused'} goes to track ${to + 1}, ` +
         `${playingAfter ? 'playing' : 'paused'}`, async () => {
        const page = await startOn(browser, from, playing);
        // Away from the start, so that a track loaded anew shows it starts over.
        if (playing) {
          await page.waitForFunction(() => document.querySelector('#jukelet0 audio').currentTime > 0.3,
            { polling: 20, timeout: 5000 });
        } else {
          await page.evaluate(() => { document.querySelector('#jukelet0 audio').currentTime = 1; });
        }
        await page.click(`#jukelet0 .${button}`);
        if (playingAfter) {
          await assertPlaying(page, to);
        } else {
          const s = await assertPaused(page, to);
          assert.equal(s.currentTime, 0, 'the track starts from its beginning');
        }
        await page.finish();
      });
    }

    it('the end of a track plays the next one; the end of the last stops on the first', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      await page.click('#jukelet0 .play');
      for (const n of [0, 1, 2]) {
        await assertPlaying(page, n);
        // Close to the end rather than waiting for all of it.
        await page.evaluate(() => {
          const audio = document.querySelector('#jukelet0 audio');
          audio.currentTime = audio.duration - 0.15;
        });
        if (n < 2) await waitPlaying(page, 'jukelet0', FILES[n + 1]);
      }
      const s = await assertPaused(page, 0);
      assert.equal(s.currentTime, 0);
      await page.finish();
    });

    it('a playlist click plays that track, also from paused; Next then plays the one after', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      await showList(page);
      await page.click(item(1));
      await assertPlaying(page, 1);
      // The click did not follow the link: still the same page.
      assert.match(page.url(), /\/index\.html$/);
      await page.click('#jukelet0 .next');
      await assertPlaying(page, 2);
      await page.click('#jukelet0 .pause');
      await assertPaused(page, 2);
      await page.click(item(0));
      await assertPlaying(page, 0);
      await page.finish();
    });

    it('a click on the empty part of the playlist changes nothing', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      await showList(page);
      await page.click(item(1));
      await assertPlaying(page, 1);
      const box = await (await page.$('#jukelet0 .playlist ol')).boundingBox();
      await page.mouse.click(box.x + box.width / 2, box.y + box.height - 5);
      const before = await state(page);
      // A busy machine may hold the audio back for a moment: wait for progress, within the track.
      const s = await stateWhen(page, (t) => t.currentTime > before.currentTime && t.range > before.range,
        'playback and the seek display run on');
      assertCurrent(s, 1);
      assert.equal(s.paused, false);
      assert.ok(s.currentTime > before.currentTime, 'playback runs on');
      assert.ok(s.range > before.range, 'the seek display runs on');
      await page.finish();
    });
  });
}
