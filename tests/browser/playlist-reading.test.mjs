// How the playlist items become tracks: decoded and trimmed titles, items
// that are passed over, the artist line and a track without a cover.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { publishSites } from './lib/site.mjs';
import { demoFile } from './lib/qshost.mjs';
import { state, fileName, waitLoaded, waitPlaying, showList, item, quiet } from './lib/player.mjs';

const mp3 = (n) => demoFile(`track${n}.mp3`);
const jpg = (n) => demoFile(`cover${n}.jpg`);

// [title as published, title shown]
const TITLES = [
  ['  Song%20One  ', 'Song One'],
  ['100%', '100%'], // not an escape: shown as written
  [' 50%  off%20 ', '50%  off%20'], // not an escape either: only trimmed
  ['%C2%A0Caf%C3%A9%09au%20lait%C2%A0', 'Caf\u00e9\tau lait'], // no-break spaces trimmed too
  ['Rock &amp; <b>Roll</b>', 'Rock & Roll'],
  ['No cover', 'No cover']
];

let sites;
before(async () => {
  sites = await publishSites({
    titles: { tracks: [TITLES.map(([t], i) => (i === 5 ? [mp3(1), t] : [mp3(1 + (i % 3)), t, jpg(1 + (i % 3))]))] },
    skip: { tracks: [[1, 2, 3, 1].map((n, i) => [mp3(n), `Track ${i}`, jpg(n)])] }
  });
});
after(() => sites?.close());

// Before the player starts: item 1 already carries data-index "0", item 2 loses
// its link, and the element gets an artist line, with data-artist on item 0.
function alterSkipSite() {
  document.addEventListener('DOMContentLoaded', () => {
    const items = document.querySelectorAll('#jukelet0 .playlist ol > li');
    items[1].setAttribute('data-index', '0');
    items[2].textContent = items[2].textContent;
    items[0].firstElementChild.setAttribute('data-artist', ' The%20Band ');
    const artist = document.createElement('p');
    artist.className = 'artist';
    document.querySelector('#jukelet0 .player').appendChild(artist);
  });
}

for (const engine of engines()) {
  describe(`reading the playlist (${engine})`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(() => browser && closeBrowser(browser));

    it('titles are percent-decoded and trimmed; undecodable ones are shown as written and still play', async () => {
      const page = await openPage(browser, sites.urls.titles);
      await waitLoaded(page);
      const numbers = await page.evaluate(() =>
        Array.from(document.querySelectorAll('#jukelet0 .playlist li'), (li) => li.getAttribute('data-index')));
      assert.deepEqual(numbers, ['0', '1', '2', '3', '4', '5']);
      assert.equal((await state(page)).title, TITLES[0][1]);
      await showList(page);
      for (let i = 0; i < TITLES.length; i++) {
        await page.click(item(i));
        await waitPlaying(page);
        const s = await state(page);
        assert.equal(s.title, TITLES[i][1]);
        assert.deepEqual(s.active, [i]);
      }
      await page.finish();
    });

    it('a click on markup inside a title plays that track and does not follow the link', async () => {
      const page = await openPage(browser, sites.urls.titles);
      await waitLoaded(page);
      await showList(page);
      await page.click(`${item(4)} b`);
      await waitPlaying(page);
      const s = await state(page);
      assert.equal(s.title, 'Rock & Roll');
      assert.match(page.url(), /\/index\.html$/);
      await page.finish();
    });

    it('a track without a cover sets an empty background address', async () => {
      const page = await openPage(browser, sites.urls.titles);
      await waitLoaded(page);
      await showList(page);
      await page.click(item(5));
      await waitPlaying(page);
      const s = await state(page);
      assert.equal(s.title, 'No cover');
      assert.match(s.background, /^url\((""|'')\)$/);
      await page.finish();
    });

    it('items that carry data-index or have no link are passed over; the others still play', async () => {
      const page = await openPage(browser, sites.urls.skip, { before: alterSkipSite });
      await waitLoaded(page);
      const numbers = await page.evaluate(() =>
        Array.from(document.querySelectorAll('#jukelet0 .playlist li'), (li) => li.getAttribute('data-index')));
      // Tracks: item 0 and item 3, numbered 0 and 1.
      assert.deepEqual(numbers, ['0', '0', null, '1']);
      let s = await state(page);
      assert.equal(s.title, 'Track 0');
      assert.deepEqual(s.active, [0]);
      assert.equal(await page.$eval('#jukelet0 .artist', (el) => el.textContent), 'The Band');

      // Next goes straight to item 3, whose link has no artist; the one after wraps.
      await page.click('#jukelet0 .next');
      s = await state(page);
      assert.equal(s.title, 'Track 3');
      assert.deepEqual(s.active, [3]);
      assert.equal(fileName(s.src), 'track1.mp3');
      assert.equal(await page.$eval('#jukelet0 .artist', (el) => el.textContent), '&nbsp;');
      await page.click('#jukelet0 .next');
      assert.equal((await state(page)).title, 'Track 0');

      // The numbered item is no track: a click on it plays nothing and stays on the page.
      await showList(page);
      await page.click(item(1));
      await quiet();
      s = await state(page);
      assert.equal(s.paused, true);
      assert.equal(s.title, 'Track 0');
      assert.match(page.url(), /\/index\.html$/);
      // The item without a link neither.
      await page.click(`#jukelet0 .playlist ol > li:nth-child(3)`);
      await quiet();
      assert.equal((await state(page)).paused, true);
      // A track item after them plays its own track.
      await page.click(item(3));
      await waitPlaying(page);
      s = await state(page);
      assert.equal(s.title, 'Track 3');
      assert.deepEqual(s.active, [3]);
      await page.finish();
    });
  });
}
