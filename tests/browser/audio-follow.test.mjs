// The player shows what its audio element does, whoever made it play or
// pause (media keys, the browser's or the system's controls), and lends those
// controls its title, cover and actions through the Media Session.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoTracks, demoFile } from './lib/qshost.mjs';
import { state, fileName, waitLoaded, waitPlaying, quiet, stateWhen } from './lib/player.mjs';

const TITLES = ['Demo one', 'Demo two', 'Demo three'];

let sites;
before(async () => {
  const track = (n, title) => [demoFile(`track${n}.mp3`), title, demoFile(`cover${n}.jpg`)];
  sites = await publishSites({
    main: { tracks: [demoTracks(TITLES)] },
    two: { tracks: [[track(1, 'A one'), track(2, 'A two')], [track(3, 'B one'), track(1, 'B two')]] }
  });
});
after(() => sites?.close());

// In the page before its scripts: keeps every action handler the player hands
// to the session, and every position it reports there.
function captureSession() {
  window.__actions = {};
  window.__positions = [];
  const session = navigator.mediaSession;
  session.setActionHandler = function (name, handler) { window.__actions[name] = handler; };
  session.setPositionState = function (p) { window.__positions.push(p); };
}

const act = (page, name, details = {}) =>
  page.evaluate((name, details) => window.__actions[name]({ action: name, ...details }), name, details);

async function waitPaused(page) {
  await page.waitForFunction(() => document.querySelector('#jukelet0 audio').paused, { polling: 20, timeout: 5000 });
}

for (const engine of engines()) {
  describe(`following the audio element, media session (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    it('a pause and a play from outside the player show at once, and the time runs on', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      await page.evaluate(() => { document.querySelector('#jukelet0 audio').playbackRate = 0.5; });
      await page.evaluate(() => document.querySelector('#jukelet0 audio').play());
      await waitPlaying(page);
      let s = await state(page);
      assert.deepEqual([s.pauseShown, s.playShown], [true, false]);
      await page.waitForFunction(() => document.querySelector('#jukelet0 .range').value > 0, { polling: 20, timeout: 5000 });

      await page.evaluate(() => document.querySelector('#jukelet0 audio').pause());
      s = await stateWhen(page, (t) => !t.pauseShown && t.playShown, 'Play shows');
      assert.deepEqual([s.pauseShown, s.playShown], [false, true]);
      // Paused from outside, the player is paused: Next loads the next track without playing it.
      await page.click('#jukelet0 .next');
      await waitLoaded(page, 'jukelet0', 'track2.mp3');
      s = await state(page);
      assert.equal(s.paused, true);
      assert.equal(s.title, 'Demo two');

      await page.evaluate(() => document.querySelector('#jukelet0 audio').play());
      await waitPlaying(page, 'jukelet0', 'track2.mp3');
      const before = await state(page);
      assert.deepEqual([before.pauseShown, before.playShown], [true, false]);
      s = await stateWhen(page, (t) => t.range > before.range, `the thumb moves on from ${before.range}`);
      assert.ok(s.range > before.range, `the thumb moves (${before.range} -> ${s.range})`);
      await page.finish();
    });

    it('the session gets the title and cover, and each of its actions works', async () => {
      const page = await openPage(browser, sites.urls.main, { before: captureSession });
      await waitLoaded(page);
      const meta = () => page.evaluate(() => {
        const m = navigator.mediaSession.metadata;
        return m && { title: m.title, artwork: Array.from(m.artwork).map((a) => a.src) };
      });
      const names = await page.evaluate(() => Object.keys(window.__actions).sort());
      assert.deepEqual(names, ['nexttrack', 'pause', 'play', 'previoustrack', 'seekbackward', 'seekforward', 'seekto']);
      let m = await meta();
      assert.equal(m.title, 'Demo one');
      assert.equal(m.artwork.length, 1);
      assert.match(m.artwork[0], /^http:\/\/127\.0\.0\.1:\d+\/main\/images\/cover1\.jpg$/);

      await page.evaluate(() => { document.querySelector('#jukelet0 audio').defaultPlaybackRate = 0.25; });
      await act(page, 'play');
      await waitPlaying(page);
      assert.equal((await state(page)).pauseShown, true);
      await act(page, 'pause');
      await waitPaused(page);
      assert.equal((await state(page)).playShown, true);

      await act(page, 'seekto', { seekTime: 1.5 });
      let s = await state(page);
      assert.ok(Math.abs(s.currentTime - 1.5) < 0.01, `seekto: ${s.currentTime}`);
      assert.equal(s.currentText, '0:01');
      await act(page, 'seekbackward', { seekOffset: 1 });
      assert.ok(Math.abs((await state(page)).currentTime - 0.5) < 0.01);
      await act(page, 'seekforward', {});
      // Without an offset the step is 10 s: this short track goes to its end.
      s = await state(page);
      assert.ok(Math.abs(s.currentTime - s.duration) < 0.01);
      await act(page, 'seekbackward', {});
      assert.equal((await state(page)).currentTime, 0);
      // Positions reported along the way, none past the end.
      const positions = await page.evaluate(() => window.__positions);
      assert.ok(positions.length > 0);
      for (const p of positions) assert.ok(p.position >= 0 && p.position <= p.duration && p.duration > 2);

      await act(page, 'nexttrack');
      s = await state(page);
      assert.equal(s.title, 'Demo two');
      assert.equal((await meta()).title, 'Demo two');
      await act(page, 'play');
      await waitPlaying(page, 'jukelet0', 'track2.mp3');
      await act(page, 'nexttrack');
      await waitPlaying(page, 'jukelet0', 'track3.mp3');
      m = await meta();
      assert.equal(m.title, 'Demo three');
      assert.match(m.artwork[0], /\/images\/cover3\.jpg$/);
      await act(page, 'previoustrack');
      await waitPlaying(page, 'jukelet0', 'track2.mp3');
      await page.finish();
    });

    it('with two players the session belongs to the one that last started', async () => {
      const page = await openPage(browser, sites.urls.two, { before: captureSession });
      await waitLoaded(page, 'jukelet0');
      await waitLoaded(page, 'jukelet1');
      const title = () => page.evaluate(() => navigator.mediaSession.metadata.title);
      // Slowly, so that neither playlist ends during the test.
      await page.evaluate(() => document.querySelectorAll('audio').forEach((a) => { a.defaultPlaybackRate = 0.25; }));
      await page.click('#jukelet1 .play');
      await waitPlaying(page, 'jukelet1');
      assert.equal(await title(), 'B one');
      await act(page, 'nexttrack');
      await waitPlaying(page, 'jukelet1', 'track1.mp3');
      assert.equal((await state(page, 'jukelet1')).title, 'B two');
      assert.equal((await state(page, 'jukelet0')).title, 'A one');

      await page.click('#jukelet0 .play');
      await waitPlaying(page, 'jukelet0');
      assert.equal(await title(), 'A one');
      await act(page, 'pause');
      await waitPaused(page);
      assert.equal((await state(page, 'jukelet0')).playShown, true);
      assert.equal((await state(page, 'jukelet1')).paused, true, 'starting A paused B');
      await page.finish();
    });

    it('a seek to the very end while paused stays paused on that track, at its end', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      const box = await (await page.$('#jukelet0 .range')).boundingBox();
      const y = box.y + box.height / 2;
      await page.mouse.move(box.x + box.width / 2, y);
      await page.mouse.down();
      await page.mouse.move(box.x + box.width + 20, y, { steps: 4 });
      await page.mouse.up();
      await stateWhen(page, (t) => t.range === 100 && Math.abs(t.currentTime - t.duration) < 0.01, 'at the end');
      // And it stays there: no move to the next track, no play.
      await quiet();
      const s = await state(page);
      assert.equal(s.title, 'Demo one');
      assert.equal(fileName(s.src), 'track1.mp3');
      assert.equal(s.paused, true);
      assert.equal(s.playShown, true);
      assert.ok(Math.abs(s.currentTime - s.duration) < 0.01, `at ${s.currentTime} of ${s.duration}`);
      assert.equal(s.range, 100);
      assert.equal(s.currentText, s.durationText);
      // Play starts the track over.
      await page.click('#jukelet0 .play');
      await waitPlaying(page, 'jukelet0', 'track1.mp3');
      assert.ok((await state(page)).currentTime < 1);
      await page.finish();
    });
  });
}
