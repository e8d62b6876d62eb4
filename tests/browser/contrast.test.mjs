// Contrast measured from screenshots, over a dark, a light and no cover: in the
// normal look the focus ring, the title and the times stand out; in a forced-
// colours mode (light and dark system theme) every control, the seek bar, the
// texts, the ring and the playlist stand on plates of system colours.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { PNG } from 'pngjs';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoFile, tempDir, FOLDERS } from './lib/qshost.mjs';
import { waitLoaded, showList } from './lib/player.mjs';
import { flatCover } from './lib/media.mjs';

const COVERS = { dark: [0x20, 0x20, 0x20], light: [0xf0, 0xf0, 0xf0], none: null };
const CONTROLS = ['.toggle', '.prev', '.play', '.next', '.seek'];
const TEXTS = ['.title', '.current-time', '.duration-time'];

let sites;
let work;
before(async () => {
  work = tempDir('jukelet-covers-');
  const list = {};
  for (const [name, colour] of Object.entries(COVERS)) {
    const cover = colour ? path.join(work, `${name}.png`) : '';
    if (colour) flatCover(cover, colour);
    const tracks = [[demoFile('track1.mp3'), 'Cover ' + name, cover], [demoFile('track2.mp3'), 'Second', cover]];
    list[name] = { tracks: [tracks], publish: { folders: { ...FOLDERS, png: 'images' } } };
  }
  sites = await publishSites(list);
});
after(async () => {
  await sites?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

function luminance(r, g, b) {
  const lin = (c) => { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
const ratio = (a, b) => (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);

function lumaOf(png) {
  const l = new Float64Array(png.width * png.height);
  for (let i = 0; i < l.length; i++) l[i] = luminance(png.data[4 * i], png.data[4 * i + 1], png.data[4 * i + 2]);
  return l;
}

// The contrast of what is drawn against what it is drawn on: the background is
// the commonest shade of the box; the ink, the pixels furthest from it; each
// ink pixel counts with its strongest contrast to a pixel within 2 px. The
// median over the ink pixels.
function inkContrast(png) {
  const { width: w, height: h } = png;
  const l = lumaOf(png);
  const bins = new Array(101).fill(0);
  for (const v of l) bins[Math.round(v * 100)]++;
  const plate = bins.indexOf(Math.max(...bins)) / 100;
  let far = 0;
  for (const v of l) far = Math.max(far, Math.abs(v - plate));
  const found = [];
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      if (Math.abs(l[y * w + x] - plate) < 0.8 * far) continue;
      let best = 1;
      for (let dy = -2; dy <= 2; dy++) {
        for (let dx = -2; dx <= 2; dx++) {
          const yy = y + dy, xx = x + dx;
          if (yy >= 0 && yy < h && xx >= 0 && xx < w) best = Math.max(best, ratio(l[y * w + x], l[yy * w + xx]));
        }
      }
      found.push(best);
    }
  }
  found.sort((a, b) => a - b);
  return found.length ? found[Math.floor(found.length / 2)] : 1;
}

async function shot(page, box) {
  return PNG.sync.read(Buffer.from(await page.screenshot({ type: 'png', clip: box })));
}

async function boxOf(page, selector, grow = 0) {
  const b = await (await page.$(selector)).boundingBox();
  return { x: Math.max(0, b.x - grow), y: Math.max(0, b.y - grow), width: b.width + 2 * grow, height: b.height + 2 * grow };
}

// The focus ring of the play control by the keyboard: how many pixels change by
// 3:1 or more when it gets focus, against the area of a 2 px line around the
// control.
async function ring(page) {
  const control = await boxOf(page, '#jukelet0 .play');
  const box = await boxOf(page, '#jukelet0 .play', 8);
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  const before = lumaOf(await shot(page, box));
  await page.evaluate(() => document.querySelector('#jukelet0 .toggle').focus());
  for (let i = 0; i < 2; i++) await page.keyboard.press('Tab');
  await page.waitForFunction(() => document.activeElement === document.querySelector('#jukelet0 .play'),
    { polling: 20, timeout: 5000 });
  const focused = lumaOf(await shot(page, box));
  let strong = 0;
  for (let i = 0; i < before.length; i++) if (ratio(before[i], focused[i]) >= 3) strong++;
  // A round control (the plates in forced colours) has the perimeter of its circle.
  const round = await page.evaluate(() => getComputedStyle(document.querySelector('#jukelet0 .play')).borderRadius === '50%');
  const needed = round ? Math.PI * (2 * control.width + 4) : 2 * 2 * (control.width + control.height) + 16;
  return { strong, needed: Math.round(needed) };
}

// Chromium: forced colours and the theme through its protocol; Firefox: through
// its preferences, which never use the page's colours and give the system's.
// Text, background, highlight and highlighted text of two high-contrast themes.
const THEMES = {
  light: ['#000000', '#FFFFFF', '#37006E', '#FFFFFF'],
  dark: ['#FFFFFF', '#000000', '#1AEBFF', '#000000']
};
function firefoxForced(theme) {
  const [fg, bg, hl, hlText] = THEMES[theme];
  return {
    'ui.highlight': hl,
    'ui.highlighttext': hlText,
    'browser.display.document_color_use': 2,
    'browser.display.use_system_colors': false,
    'browser.display.foreground_color': fg,
    'browser.display.background_color': bg,
    'ui.systemUsesDarkTheme': theme === 'dark' ? 1 : 0
  };
}

async function open(browser, engine, cover, theme) {
  const page = await openPage(browser, sites.urls[cover]);
  if (engine === 'chromium' && theme) {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setEmulatedMedia', {
      features: [{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: theme }]
    });
  }
  await waitLoaded(page);
  // No pointer over the player.
  await page.mouse.move(790, 590);
  return page;
}

for (const engine of engines()) {
  describe(`contrast in the normal look (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    for (const cover of Object.keys(COVERS)) {
      it(`${cover} cover: ring 3:1 all round, title and times 4.5:1`, async () => {
        const page = await open(browser, engine, cover, null);
        const r = await ring(page);
        assert.ok(r.strong >= r.needed, `ring: ${r.strong} pixels at 3:1, ${r.needed} needed`);
        await page.evaluate(() => document.activeElement.blur());
        for (const sel of TEXTS) {
          const c = inkContrast(await shot(page, await boxOf(page, `#jukelet0 ${sel}`)));
          assert.ok(c >= 4.5, `${sel}: ${c.toFixed(2)}:1`);
        }
        await page.finish();
      });
    }
  });

  for (const theme of Object.keys(THEMES)) {
    describe(`contrast in forced colours, ${theme} theme (${engine})`, () => {
      let browser;
      before(async () => {
        browser = await launch(engine, engine === 'firefox' ? { firefoxPrefs: firefoxForced(theme) } : {});
      });
      after(() => browser && closeBrowser(browser));

      for (const cover of Object.keys(COVERS)) {
        it(`${cover} cover: every control, text, the ring and the playlist at 3:1 or more`, async () => {
          const page = await open(browser, engine, cover, theme);
          assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
          const measured = {};
          for (const sel of [...CONTROLS, ...TEXTS]) {
            measured[sel] = inkContrast(await shot(page, await boxOf(page, `#jukelet0 ${sel}`)));
          }
          const r = await ring(page);
          await page.evaluate(() => document.activeElement.blur());
          await showList(page);
          for (const n of [1, 2]) {
            const sel = `.playlist li:nth-child(${n}) a`;
            measured[sel] = inkContrast(await shot(page, await boxOf(page, `#jukelet0 ${sel}`)));
          }
          for (const [sel, c] of Object.entries(measured)) assert.ok(c >= 3, `${sel}: ${c.toFixed(2)}:1 (${JSON.stringify(measured)})`);
          assert.ok(r.strong >= r.needed, `ring: ${r.strong} pixels at 3:1, ${r.needed} needed`);
          if (process.env.JUKELET_SHOTS) {
            await page.screenshot({ path: path.join(process.env.JUKELET_SHOTS, `${engine}-${theme}-${cover}.png`) });
          }
          await page.finish();
        });
      }
    });
  }
}
