// Several elements on one page: each player drives only its own element, one
// is heard at a time, and each is a group of its own, named.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoFile } from './lib/qshost.mjs';
import { state, fileName, waitLoaded, waitPlaying, showList, item } from './lib/player.mjs';

const track = (n, title) => [demoFile(`track${n}.mp3`), title, demoFile(`cover${n}.jpg`)];

// In the page before its scripts: keeps every action handler the player hands
// to the session.
function captureSession() {
  window.__actions = {};
  navigator.mediaSession.setActionHandler = function (name, handler) { window.__actions[name] = handler; };
}

let sites;
before(async () => {
  sites = await publishSites({
    two: { tracks: [[track(1, 'A one'), track(2, 'A two')], [track(3, 'B one'), track(1, 'B two'), track(2, 'B three')]] },
    three: { tracks: [[track(1, 'A one'), track(2, 'A two')], [track(2, 'B one'), track(3, 'B two')], [track(3, 'C one')]] }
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
      assert.equal(fileName(a.src), 'track1.mp3', 'the other player keeps its track');
      assert.equal(a.title, 'A one');
      await page.finish();
    });

    it('starting one player pauses every other; the session names the one heard', async () => {
      const page = await openPage(browser, sites.urls.three, { before: captureSession });
      const ids = ['jukelet0', 'jukelet1', 'jukelet2'];
      for (const id of ids) await waitLoaded(page, id);
      // Slowly, so that no playlist ends during the test.
      await page.evaluate(() => document.querySelectorAll('audio').forEach((a) => { a.defaultPlaybackRate = 0.25; }));
      const heard = async () => {
        const all = await Promise.all(ids.map((id) => state(page, id)));
        return all.map((s, i) => (s.paused ? null : ids[i])).filter(Boolean);
      };
      const title = () => page.evaluate(() => navigator.mediaSession.metadata.title);
      // [how the player starts, player, title the session shows]
      const steps = [
        ['button', 'jukelet0', 'A one'],
        ['button', 'jukelet2', 'C one'],
        // As the browser's own controls or a media key would.
        ['outside', 'jukelet1', 'B one'],
        ['button', 'jukelet0', 'A one']
      ];
      for (const [how, id, shown] of steps) {
        // The third player may stand outside the window: pressed from the page.
        if (how === 'button') await page.$eval(`#${id} .play`, (el) => el.click());
        else await page.evaluate((id) => document.querySelector(`#${id} audio`).play(), id);
        await waitPlaying(page, id).catch(async (e) => {
          throw new Error(`${how} ${id}: ${e.message} ${JSON.stringify(await heard())} ${JSON.stringify(await page.evaluate(() => Array.from(document.querySelectorAll('audio'), (a) => [a.paused, a.currentTime, a.readyState, a.error && a.error.code])))}`);
        });
        await page.waitForFunction((id) => Array.from(document.querySelectorAll('audio'))
          .every((a) => a.paused === (a.parentNode.closest('[data-jukelet]').id !== id)), { polling: 20, timeout: 5000 }, id);
        assert.deepEqual(await heard(), [id]);
        for (const other of ids.filter((o) => o !== id)) {
          const s = await state(page, other);
          assert.deepEqual([s.playShown, s.pauseShown], [true, false], `${other}'s icons follow its pause`);
        }
        assert.equal(await title(), shown, `after ${how} ${id}`);
      }
      // The session's pause acts on the player that is heard.
      await page.evaluate(() => window.__actions.pause({ action: 'pause' }));
      await page.waitForFunction(() => document.querySelector('#jukelet0 audio').paused, { polling: 20, timeout: 5000 });
      assert.deepEqual(await heard(), []);
      await page.finish();
    });

    it('each player is a group named by its number and its track', async () => {
      const page = await openPage(browser, sites.urls.three);
      for (const id of ['jukelet0', 'jukelet1', 'jukelet2']) await waitLoaded(page, id);
      const names = () => page.evaluate(() => ['jukelet0', 'jukelet1', 'jukelet2'].map((id) => document.getElementById(id))
        .map((el) => [el.getAttribute('role'), el.getAttribute('aria-label')]));
      assert.deepEqual(await names(), [
        ['group', 'Audio player 1: A one'],
        ['group', 'Audio player 2: B one'],
        ['group', 'Audio player 3: C one']
      ]);
      await page.click('#jukelet1 .next');
      assert.equal((await names())[1][1], 'Audio player 2: B two');
      await page.finish();
    });
  });
}
