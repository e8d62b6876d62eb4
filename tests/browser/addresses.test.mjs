// Addresses of every kind reach their files: local files whose names hold
// characters with a meaning in a URL or in the markup, covers whose address
// holds quotes; and a page nobody plays downloads no more audio than the
// duration needs.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoFile, tempDir } from './lib/qshost.mjs';
import { state, waitLoaded, showList, item, QUIET_MS } from './lib/player.mjs';
import { longTrack } from './lib/media.mjs';

const NAMES = ['a#b.mp3', '50%.mp3', 'what?.mp3', 'say "hi".mp3', 'two words.mp3', 'Rock&Roll;.mp3', '&amp.mp3'];
const COVER = "O'Brien (live).jpg";

let sites;
let work;
before(async () => {
  work = tempDir('jukelet-names-');
  const tracks = NAMES.map((name, i) => {
    const file = path.join(work, name);
    fs.copyFileSync(demoFile(`track${1 + (i % 3)}.mp3`), file);
    return [file, `Name ${i + 1}`, demoFile('cover2.jpg')];
  });
  fs.copyFileSync(demoFile('cover1.jpg'), path.join(work, COVER));
  tracks[0][2] = path.join(work, COVER);
  longTrack(path.join(work, 'slow-long.mp3'));
  sites = await publishSites({
    names: { tracks: [tracks] },
    long: { tracks: [[[path.join(work, 'slow-long.mp3'), 'An hour'], [demoFile('track2.mp3'), 'Short']]] }
  });
  // A cover whose address holds a double quote; the markup never writes one
  // for a local file, so the test sets it in the page.
  fs.copyFileSync(demoFile('cover3.jpg'), path.join(sites.root, 'names/images/q"uote.jpg'));
});
after(async () => {
  await sites?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

const served = (from, name) => sites.server.log.slice(from)
  .filter((e) => decodeURIComponent(e.path).endsWith('/' + name));

// Waits until the server has answered a request for the file with 200.
async function fetched(from, name) {
  for (let i = 0; i < 100 && !served(from, name).some((e) => e.status === 200); i++) {
    await new Promise((r) => setTimeout(r, 50));
  }
  return served(from, name).some((e) => e.status === 200);
}

for (const engine of engines()) {
  describe(`addresses and downloads (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    it('local files named with #, %, ?, ", a blank, & or &amp play', async () => {
      const page = await openPage(browser, sites.urls.names);
      await waitLoaded(page);
      await showList(page);
      for (let i = 0; i < NAMES.length; i++) {
        await page.click(item(i));
        await page.waitForFunction((name) => {
          const audio = document.querySelector('#jukelet0 audio');
          return !audio.paused && audio.currentTime > 0 && decodeURIComponent(audio.currentSrc).endsWith('/' + name);
        }, { polling: 20, timeout: 10000 }, NAMES[i]);
      }
      await page.finish();
    });

    it("a cover whose address holds an apostrophe or a double quote shows", async () => {
      const from = sites.server.log.length;
      const page = await openPage(browser, sites.urls.names);
      await waitLoaded(page);
      const cover = () => page.evaluate(() => getComputedStyle(document.getElementById('jukelet0')).backgroundImage);
      assert.ok(decodeURIComponent(await cover()).includes(`/images/${COVER}`), await cover());
      assert.ok(await fetched(from, COVER), 'the cover was fetched');

      const quoted = await openPage(browser, sites.urls.names, {
        before: () => document.addEventListener('DOMContentLoaded', () => {
          document.querySelector('#jukelet0 .playlist a').setAttribute('data-image', 'images/q"uote.jpg');
        })
      });
      await waitLoaded(quoted);
      const shown = await quoted.evaluate(() => getComputedStyle(document.getElementById('jukelet0')).backgroundImage);
      assert.ok(decodeURIComponent(shown).includes('/images/q"uote.jpg') || shown.includes('q\\"uote.jpg'), shown);
      assert.ok(await fetched(from, 'q"uote.jpg'), 'the quoted cover was fetched');
      await quoted.finish();
      await page.finish();
    });

    // The server sends slow-* files at 128 KB/s: what the browser reads
    // unasked grows with the time the page stays open.
    it('before any play, a one-hour first track costs little more than its duration', async () => {
      const from = sites.server.log.length;
      const opened = Date.now();
      const page = await openPage(browser, sites.urls.long);
      await page.waitForFunction(() => document.querySelector('#jukelet0 .duration-time').textContent !== '0:00:00',
        { polling: 20, timeout: 10000 });
      const s = await state(page);
      assert.ok(s.duration > 3000, `the browser reckons ${s.duration} s`);
      assert.match(s.durationText, /^(59:\d\d|1:00:\d\d)$/);
      assert.equal(s.paused, true);
      // Time for any download that would go on by itself, well past the time the metadata took.
      await new Promise((r) => setTimeout(r, 3 * QUIET_MS));
      const bytes = served(from, 'slow-long.mp3').reduce((sum, e) => sum + e.bytes, 0);
      const linkCould = (128 * 1024 * (Date.now() - opened)) / 1000;
      assert.ok(bytes < linkCould / 2, `${bytes} bytes served before play (the link could carry ${linkCould})`);
      await page.finish(/slow-long\.mp3/);
    });
  });
}
