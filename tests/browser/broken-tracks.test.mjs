// Tracks that cannot play (missing, not audio) never strand the playlist, and
// a seek released while a track loads is dropped cleanly. What the live region
// announces is recorded along the way.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoFile } from './lib/qshost.mjs';
import { state, waitLoaded, waitPlaying, quiet, stateWhen, recordAnnouncements } from './lib/player.mjs';

const track = (n, title) => [demoFile(`track${n}.mp3`), title, demoFile(`cover${n}.jpg`)];
// Published links whose files are not there: the server answers 404.
const missing = (name, title) => [`/nonexistent/${name}.mp3`, title, demoFile('cover2.jpg')];

let sites;
before(async () => {
  sites = await publishSites({
    gap: { tracks: [[track(1, 'Good one'), missing('gone', 'Gone'), track(3, 'Good three')]] },
    broken: { tracks: [[missing('lost-a', 'Lost A'), missing('lost-b', 'Lost B'),
      [demoFile('cover1.jpg'), 'A picture', demoFile('cover1.jpg')]]] },
    main: { tracks: [[track(1, 'One'), track(2, 'Two')]] },
    front: { tracks: [[missing('lost-first', 'Lost first'), track(2, 'Good two')]] }
  });
});
after(() => sites?.close());

const said = (page) => page.evaluate(() => window.__said);
// The server's answers for these files, from entry `from` of its log on.
const requestsFor = (names, from) =>
  sites.server.log.slice(from).filter((e) => names.some((n) => e.path.endsWith('/' + n)));

for (const engine of engines()) {
  describe(`broken tracks and seeks while loading (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    it('the end of track 1 plays track 3 when track 2 is missing, with both announcements', async () => {
      const page = await openPage(browser, sites.urls.gap, { before: recordAnnouncements });
      await waitLoaded(page);
      await page.click('#jukelet0 .play');
      await waitPlaying(page, 'jukelet0', 'track1.mp3');
      await page.evaluate(() => {
        const audio = document.querySelector('#jukelet0 audio');
        audio.currentTime = audio.duration - 0.15;
      });
      await waitPlaying(page, 'jukelet0', 'track3.mp3');
      const s = await state(page);
      assert.equal(s.title, 'Good three');
      assert.deepEqual(s.active, [2]);
      assert.equal(s.pauseShown, true);
      await page.waitForFunction(() => window.__said.length >= 3, { polling: 20, timeout: 5000 });
      assert.deepEqual(await said(page), ['Playing: Good one', 'Skipped: Gone', 'Playing: Good three']);
      await page.finish(/gone\.mp3/);
    });

    // Previous skips a broken track backwards, as the end of a track skips it forwards:
    // moving on would bounce back to the track the visitor left.
    it('Previous while playing passes a missing track by to the one before it', async () => {
      const page = await openPage(browser, sites.urls.gap, { before: recordAnnouncements });
      await waitLoaded(page);
      await page.click('#jukelet0 .next');
      await page.click('#jukelet0 .next');
      await page.click('#jukelet0 .play');
      await waitPlaying(page, 'jukelet0', 'track3.mp3');
      await page.click('#jukelet0 .prev');
      await waitPlaying(page, 'jukelet0', 'track1.mp3');
      const s = await state(page);
      assert.deepEqual([s.title, s.active, s.pauseShown], ['Good one', [0], true]);
      // Next while paused says where it went.
      await page.waitForFunction(() => window.__said.length >= 5, { polling: 20, timeout: 5000 });
      assert.deepEqual(await said(page),
        ['Track 2: Gone', 'Track 3: Good three', 'Playing: Good three', 'Skipped: Gone', 'Playing: Good one']);

      // Before a missing first track there is nothing: it stays there, paused, as Previous on
      // the first track does.
      const from = sites.server.log.length;
      const front = await openPage(browser, sites.urls.front);
      await front.click('#jukelet0 .next');
      await front.click('#jukelet0 .play');
      await waitPlaying(front, 'jukelet0', 'track2.mp3');
      await front.click('#jukelet0 .prev');
      await front.waitForFunction(() => document.querySelector('#jukelet0 audio').error !== null,
        { polling: 20, timeout: 5000 });
      await quiet();
      const f = await state(front);
      assert.deepEqual([f.title, f.active, f.paused, f.playShown], ['Lost first', [0], true, true]);
      assert.deepEqual([f.currentText, f.durationText], ['0:00', '0:00']);
      assert.ok(requestsFor(['track2.mp3'], from).length <= 2, 'track 2 was not started again');
      await front.finish(/lost-first\.mp3/);
      await page.finish(/gone\.mp3/);
    });

    it('a playlist of broken tracks is tried once and stops, paused, on the first track', async () => {
      const from = sites.server.log.length;
      const page = await openPage(browser, sites.urls.broken, { before: recordAnnouncements });
      const names = ['lost-a.mp3', 'lost-b.mp3', 'cover1.jpg'];
      // Paused, the first track's failure only resets the display.
      await page.waitForFunction(() => document.querySelector('#jukelet0 audio').error !== null,
        { polling: 20, timeout: 5000 });
      let s = await state(page);
      assert.deepEqual([s.title, s.currentText, s.durationText, s.playShown], ['Lost A', '0:00', '0:00', true]);

      await page.click('#jukelet0 .play');
      await page.waitForFunction(() => window.__said.length >= 3, { polling: 20, timeout: 10000 });
      await stateWhen(page, (t) => t.paused && t.playShown, 'stopped');
      const count = requestsFor(names, from).length;
      await quiet();
      assert.equal(requestsFor(names, from).length, count, 'no more requests once stopped');
      // Each track at most a few times: the retry of the press, the list once, the first track reloaded.
      assert.ok(count <= 4 * names.length, `${count} requests: ${JSON.stringify(requestsFor(names, from))}`);
      for (const n of names) assert.ok(requestsFor([n], from).length >= 1, `${n} was tried`);
      s = await state(page);
      assert.deepEqual([s.title, s.active, s.paused, s.playShown, s.pauseShown], ['Lost A', [0], true, true, false]);
      assert.deepEqual([s.currentText, s.durationText, s.range], ['0:00', '0:00', 0]);
      assert.deepEqual(await said(page), ['Skipped: Lost A', 'Skipped: Lost B', 'Skipped: A picture']);
      await page.finish(/lost-[ab]\.mp3/);
    });

    it('a seek released while the next track loads is dropped; the player plays on', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      await page.click('#jukelet0 .play');
      await waitPlaying(page, 'jukelet0', 'track1.mp3');
      // Press, the next track comes, release: all before its duration is known.
      const atRelease = await page.evaluate(() => {
        const range = document.querySelector('#jukelet0 .range');
        const audio = document.querySelector('#jukelet0 audio');
        range.dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
        range.value = 60;
        document.querySelector('#jukelet0 .next').click();
        const duration = audio.duration;
        range.dispatchEvent(new MouseEvent('mouseup', { bubbles: true }));
        return { duration: String(duration), active: range.parentNode.classList.contains('active') };
      });
      assert.deepEqual(atRelease, { duration: 'NaN', active: false });
      await waitPlaying(page, 'jukelet0', 'track2.mp3');
      const s = await state(page);
      assert.equal(s.title, 'Two');
      assert.equal(s.pauseShown, true);
      assert.equal(s.seekActive, false);
      assert.ok(s.currentTime < 1, `the seek was dropped: at ${s.currentTime}`);
      await page.finish();
    });
  });
}
