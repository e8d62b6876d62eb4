// A player that cannot work stays inert: the element keeps the markup as
// published, the controls do nothing, and nothing is thrown.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoTracks } from './lib/qshost.mjs';
import { quiet } from './lib/player.mjs';

let sites;
before(async () => {
  sites = await publishSites({
    main: { tracks: [demoTracks()] },
    empty: { tracks: [[]] }
  });
});
after(() => sites?.close());

// Each runs in the page before its scripts; `alter` changes the published
// element just before the player is created, then the element is recorded.
function prepare(alter) {
  return new Function(`
    (${alter})();
    document.addEventListener('DOMContentLoaded', function () {
      var root = document.querySelector('[id^=jukelet]');
      window.__published = root.outerHTML;
    });`);
}

const CASES = [
  ['a root without an audio element', 'main', () => {
    document.addEventListener('DOMContentLoaded', () => document.querySelector('#jukelet0 audio').remove());
  }],
  ['a playlist without items', 'empty', () => {}],
  ['a browser that cannot play audio/mpeg', 'main', () => {
    HTMLMediaElement.prototype.canPlayType = () => '';
  }],
  ['a selector that matches nothing', 'main', () => {
    document.addEventListener('DOMContentLoaded', () => { document.getElementById('jukelet0').id = 'jukeletX'; });
  }]
];

for (const engine of engines()) {
  describe(`inert players (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    for (const [name, site, alter] of CASES) {
      it(`${name} changes nothing and throws nothing`, async () => {
        const page = await openPage(browser, sites.urls[site], { before: prepare(alter.toString()) });
        const sel = (c) => `[id^=jukelet] .${c}`;
        for (const control of ['play', 'next', 'prev', 'toggle', 'range']) {
          await page.$eval(sel(control), (el) => {
            el.dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
            el.dispatchEvent(new MouseEvent('mouseup', { bubbles: true }));
            el.click();
          });
        }
        await quiet();
        const now = await page.evaluate(() => ({
          html: document.querySelector('[id^=jukelet]').outerHTML,
          published: window.__published,
          media: performance.getEntriesByType('resource').filter((e) => /\.mp3/.test(e.name)).length
        }));
        assert.equal(now.html, now.published, 'the element is as published');
        assert.equal(now.media, 0, 'no audio was requested');
        await page.finish();
      });
    }

    it('constructing a player on a selector that matches nothing, or is no selector, throws nothing', async () => {
      const page = await openPage(browser, sites.urls.main);
      const thrown = await page.evaluate(() => {
        const errors = [];
        for (const selector of ['#nothing', '', '#', '[', undefined]) {
          try {
            new jukelet(selector);
          } catch (e) {
            errors.push(`${selector}: ${e.message}`);
          }
        }
        return errors;
      });
      assert.deepEqual(thrown, []);
      await page.finish();
    });
  });
}
