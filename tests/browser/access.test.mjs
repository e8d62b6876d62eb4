// The player for a visitor without a mouse: what assistive technology is told
// (checked by axe-core), and a walk with the keyboard alone.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoTracks, demoFile } from './lib/qshost.mjs';
import { state, fileName, waitLoaded, waitPlaying, showList, hideList } from './lib/player.mjs';

const AXE = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let sites;
before(async () => {
  // Enough tracks that the list scrolls within itself.
  const many = [];
  for (let i = 0; i < 30; i++) {
    const n = 1 + (i % 3);
    many.push([demoFile(`track${n}.mp3`), `Track ${i + 1}`, demoFile(`cover${n}.jpg`)]);
  }
  sites = await publishSites({ main: { tracks: [demoTracks()] }, many: { tracks: [many] } });
});
after(() => sites?.close());

// The serious and critical findings of axe-core on the whole page.
async function axeFindings(page) {
  await page.evaluate(AXE);
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.map((n) => n.target.join(' ')) }));
  });
  return found.filter((v) => v.impact === 'serious' || v.impact === 'critical');
}

// What has the focus: its control, its name as a screen reader gets it, and
// whether a person sees it and its focus ring. Also the root's scroll position.
async function focused(page) {
  return page.evaluate(() => {
    const root = document.getElementById('jukelet0');
    const el = document.activeElement;
    const inside = root.contains(el) && el !== root;
    const box = el.getBoundingClientRect();
    const area = root.getBoundingClientRect();
    const style = getComputedStyle(el);
    return {
      inside,
      control: inside ? (el.className || el.tagName.toLowerCase()) : null,
      tag: el.tagName.toLowerCase(),
      role: el.getAttribute('role'),
      name: el.getAttribute('aria-label') || (el.tagName === 'A' ? el.textContent.trim() : ''),
      visible: box.width > 0 && box.height > 0 && style.visibility === 'visible' &&
        box.bottom > area.top && box.top < area.bottom && box.right > area.left && box.left < area.right,
      ring: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2,
      inList: !!el.closest('.playlist'),
      rootScroll: root.scrollTop + root.scrollLeft
    };
  });
}

// Puts the focus on a button of the page's own ahead of the player, where a
// visitor's Tab walk would come from; another one after the player keeps the
// walk inside the page.
async function focusPageStart(page) {
  await page.evaluate(() => {
    if (!document.getElementById('page-start')) {
      for (const [id, at] of [['page-start', document.body.firstChild], ['page-end', null]]) {
        const button = document.createElement('button');
        button.id = id;
        button.textContent = id;
        document.body.insertBefore(button, at);
      }
    }
    document.getElementById('page-start').focus();
  });
}

// Tabs from the page's start through the player; returns its Tab stops.
async function tabStops(page, max = 20) {
  await focusPageStart(page);
  const stops = [];
  for (let i = 0; i < max; i++) {
    await page.keyboard.press('Tab');
    const f = await focused(page);
    if (!f.inside) {
      if (stops.length) break;
      continue;
    }
    stops.push(f);
  }
  return stops;
}

async function tabTo(page, control) {
  await focusPageStart(page);
  for (let i = 0; i < 20; i++) {
    await page.keyboard.press('Tab');
    if ((await focused(page)).control === control) return;
  }
  throw new Error(`Tab never reached ${control}`);
}

const CONTROLS = [
  ['toggle', 'Playlist'], ['prev', 'Previous track'], ['play', 'Play'], ['next', 'Next track'], ['range', 'Seek']
];

for (const engine of engines()) {
  describe(`keyboard and assistive technology (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    it('axe-core finds nothing serious, with the playlist hidden and shown', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      assert.deepEqual(await axeFindings(page), [], 'playlist hidden');
      await showList(page);
      assert.deepEqual(await axeFindings(page), [], 'playlist shown');
      await page.click('#jukelet0 .play');
      await waitPlaying(page);
      assert.deepEqual(await axeFindings(page), [], 'playing');
      await page.finish();
    });

    it('every Tab stop is a visible, named control with a focus ring; hidden links are never reached', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      let stops = await tabStops(page);
      assert.deepEqual(stops.map((s) => [s.control, s.name]), CONTROLS);
      for (const s of stops) {
        assert.ok(s.visible, `${s.control} is seen`);
        assert.ok(s.ring, `${s.control} shows that it has the focus`);
        assert.equal(s.rootScroll, 0, `focus on ${s.control} leaves the root unscrolled`);
        if (s.tag === 'div') assert.equal(s.role, 'button');
      }
      const toggle = () => page.$eval('#jukelet0 .toggle', (el) => [el.getAttribute('aria-expanded'),
        el.getAttribute('aria-controls') === document.querySelector('#jukelet0 .playlist').id]);
      assert.deepEqual(await toggle(), ['false', true]);

      // Shown, the list's links follow the controls, named by their titles.
      await showList(page);
      assert.deepEqual(await toggle(), ['true', true]);
      stops = await tabStops(page);
      assert.deepEqual(stops.map((s) => s.name), [...CONTROLS.map(([, n]) => n), 'Demo one', 'Demo two', 'Demo three']);
      for (const s of stops) {
        assert.ok(s.visible && s.ring, `${s.name} is seen with its focus ring`);
        assert.equal(s.rootScroll, 0);
      }

      // Slid away again, its links are out of the walk.
      await hideList(page);
      assert.deepEqual(await toggle(), ['false', true]);
      stops = await tabStops(page);
      assert.deepEqual(stops.map((s) => [s.control, s.name]), CONTROLS);
      await page.finish();
    });

    // Right after start-up, before anything else runs: a window listener runs
    // after the document's, the player's start-up among them.
    it('the hidden playlist cannot take the focus from the moment the player starts', async () => {
      const page = await openPage(browser, sites.urls.main, {
        before: () => window.addEventListener('DOMContentLoaded', () => {
          const link = document.querySelector('#jukelet0 .playlist a');
          link.focus();
          window.__focusedAtStart = document.activeElement === link;
        })
      });
      assert.equal(await page.evaluate(() => window.__focusedAtStart), false);
      await page.finish();
    });

    // Some engines make a list that scrolls a Tab stop of its own, which has no name and
    // does nothing: its links are the stops, and focus on one scrolls it into view.
    it('a playlist long enough to scroll adds no Tab stop of its own', async () => {
      const page = await openPage(browser, sites.urls.many);
      await waitLoaded(page);
      await showList(page);
      const stops = await tabStops(page, 11);
      assert.deepEqual(stops.map((s) => s.name),
        [...CONTROLS.map(([, n]) => n), 'Track 1', 'Track 2', 'Track 3', 'Track 4', 'Track 5', 'Track 6']);
      await page.finish();
    });

    // The tree is read through the DevTools protocol, which only Chromium speaks.
    it('the hidden playlist is out of the accessibility tree, the shown one in it',
      { skip: engine !== 'chromium' && 'no accessibility tree through WebDriver BiDi' }, async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      const names = async () => {
        const found = [];
        const walk = (node) => {
          if (!node) return;
          if (node.role === 'link') found.push(node.name);
          (node.children || []).forEach(walk);
        };
        walk(await page.accessibility.snapshot());
        return found;
      };
      assert.deepEqual(await names(), []);
      await showList(page);
      assert.deepEqual(await names(), ['Demo one', 'Demo two', 'Demo three']);
      await hideList(page);
      assert.deepEqual(await names(), []);
      await page.finish();
    });

    it('a pointer click shows no focus ring', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      await page.click('#jukelet0 .next');
      const f = await focused(page);
      assert.equal(f.ring, false);
      await page.finish();
    });

    it('Space and Enter play, pause, skip and toggle; the focus stays on the play control', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      await tabTo(page, 'play');
      await page.keyboard.press(' ');
      await waitPlaying(page);
      let f = await focused(page);
      assert.deepEqual([f.control, f.name, f.ring], ['pause', 'Pause', true]);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.querySelector('#jukelet0 audio').paused, { polling: 20, timeout: 5000 });
      f = await focused(page);
      assert.deepEqual([f.control, f.name], ['play', 'Play']);
      assert.equal((await state(page)).playShown, true);

      // Next and previous, paused: the track changes, nothing plays.
      await page.keyboard.press('Tab');
      assert.equal((await focused(page)).control, 'next');
      // Each track is let load: a new source cuts the last one's request short.
      await page.keyboard.press('Enter');
      assert.equal((await state(page)).title, 'Demo two');
      await waitLoaded(page, 'jukelet0', 'track2.mp3');
      await page.keyboard.press(' ');
      assert.equal((await state(page)).title, 'Demo three');
      await waitLoaded(page, 'jukelet0', 'track3.mp3');
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.equal((await focused(page)).control, 'prev');
      await page.keyboard.press('Enter');
      let s = await state(page);
      assert.equal(s.title, 'Demo two');
      assert.equal(s.paused, true);
      await waitLoaded(page, 'jukelet0', 'track2.mp3');

      // The toggle shows the list; Enter on a link plays its track.
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.equal((await focused(page)).control, 'toggle');
      await page.keyboard.press(' ');
      assert.equal((await state(page)).listVisible, true);
      for (let i = 0; i < 5; i++) await page.keyboard.press('Tab');
      f = await focused(page);
      assert.deepEqual([f.inList, f.name], [true, 'Demo one']);
      await page.keyboard.press('Enter');
      await waitPlaying(page, 'jukelet0', 'track1.mp3');
      assert.match(page.url(), /\/index\.html$/, 'the link was not followed');
      assert.equal((await focused(page)).rootScroll, 0);
      await page.keyboard.down('Shift');
      for (let i = 0; i < 5; i++) await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      await page.keyboard.press('Enter');
      assert.equal((await state(page)).listVisible, false);
      await page.finish();
    });

    it('the seek control reads as a time and its keys move by seconds and tenths', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      await tabTo(page, 'range');
      const read = () => page.evaluate(() => {
        const r = document.querySelector('#jukelet0 .range');
        return { text: r.getAttribute('aria-valuetext'), time: document.querySelector('#jukelet0 audio').currentTime };
      });
      // The first track lasts 2.8 s: an arrow moves a twentieth of it, a page key a tenth.
      const d = await page.$eval('#jukelet0 audio', (a) => a.duration);
      const near = async (t, what) => {
        const r = await read();
        assert.ok(Math.abs(r.time - t) < 0.02, `${what}: at ${r.time}, not ${t}`);
        return r;
      };
      assert.equal((await read()).text, '0:00 of 0:02');
      await page.keyboard.press('End');
      assert.equal((await near(d, 'End')).text, '0:02 of 0:02');
      await page.keyboard.press('Home');
      await near(0, 'Home');
      await page.keyboard.press('PageUp');
      await near(d / 10, 'PageUp');
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('ArrowUp');
      await near(d / 5, 'ArrowRight, ArrowUp');
      await page.keyboard.press('ArrowLeft');
      await near(d * 3 / 20, 'ArrowLeft');
      await page.keyboard.press('PageDown');
      await page.keyboard.press('ArrowDown');
      assert.ok((await read()).time < 0.01);
      await page.finish();
    });

    it('focus on a hidden link, by script, never scrolls the root', async () => {
      const page = await openPage(browser, sites.urls.main);
      await waitLoaded(page);
      await page.evaluate(() => {
        document.querySelector('#jukelet0 .playlist a').focus();
        document.getElementById('jukelet0').scrollTop = 300;
      });
      await page.waitForFunction(() => document.getElementById('jukelet0').scrollTop === 0,
        { polling: 20, timeout: 5000 });
      await page.finish();
    });

    it('the current track is marked, and kept in view inside the list alone', async () => {
      const page = await openPage(browser, sites.urls.many, { viewport: { width: 400, height: 300 } });
      await waitLoaded(page);
      await showList(page);
      const view = () => page.evaluate(() => {
        const root = document.getElementById('jukelet0');
        const ol = root.querySelector('.playlist ol');
        const cur = root.querySelectorAll('.playlist a[aria-current="true"]');
        const li = cur.length === 1 ? cur[0].parentNode.getBoundingClientRect() : null;
        const box = ol.getBoundingClientRect();
        return {
          current: Array.from(cur).map((a) => a.textContent),
          inView: !!li && li.top >= box.top - 0.5 && li.bottom <= box.bottom + 0.5,
          listScroll: ol.scrollTop,
          page: window.scrollX + window.scrollY,
          root: root.scrollTop
        };
      });
      let v = await view();
      assert.deepEqual(v.current, ['Track 1']);
      assert.ok(v.inView);
      for (let i = 0; i < 29; i++) await page.click('#jukelet0 .next');
      v = await view();
      assert.deepEqual(v.current, ['Track 30']);
      assert.ok(v.inView && v.listScroll > 0, `the list scrolled to the last track (${v.listScroll})`);
      assert.deepEqual([v.page, v.root], [0, 0]);
      // Next on the last one wraps to the first, which comes back into view.
      await page.click('#jukelet0 .next');
      v = await view();
      assert.deepEqual(v.current, ['Track 1']);
      assert.ok(v.inView);
      assert.deepEqual([v.page, v.root], [0, 0]);
      assert.equal(fileName((await state(page)).src), 'track1.mp3');
      await page.finish();
    });
  });
}
