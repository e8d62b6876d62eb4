// Pictures of a published player for the manual and the README: opens a site published by
// qshost in headless Chromium and saves the first element playing, with its playlist hidden and
// shown, as PNG files.
//   node docs/tools/player-shots.mjs SITE_DIR OUT_DIR
// Uses the browser rig of tests/browser (its npm packages must be installed).
import fs from 'node:fs';
import path from 'node:path';
import { launch, openPage, closeBrowser } from '../../tests/browser/lib/browsers.mjs';
import { startServer } from '../../tests/browser/lib/server.mjs';
import { waitLoaded, waitPlaying } from '../../tests/browser/lib/player.mjs';

const [site, out] = process.argv.slice(2);
if (!site || !out || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node docs/tools/player-shots.mjs SITE_DIR OUT_DIR (SITE_DIR holding index.html)');
  process.exit(2);
}

const server = await startServer(path.resolve(site));
const browser = await launch('chromium');
try {
  const page = await openPage(browser, `${server.origin}/index.html`, { viewport: { width: 340, height: 340 } });
  await waitLoaded(page);
  const element = await page.$('#jukelet0');
  // Playing, held at 1.25 s so that every run takes the same picture: a playback rate of 0 stops
  // the clock without pausing, so the pause button shows and the player's seek timer shows the time.
  await page.click('#jukelet0 .play');
  await waitPlaying(page);
  await page.evaluate(() => new Promise((resolve) => {
    const audio = document.querySelector('#jukelet0 audio');
    audio.playbackRate = 0;
    audio.addEventListener('seeked', resolve, { once: true });
    audio.currentTime = 1.25;
  }));
  // The pointer away from the controls, so nothing shows its hover colour.
  await page.mouse.move(330, 330);
  // The seek timer shows the position within half a second.
  await new Promise((resolve) => setTimeout(resolve, 600));
  await element.screenshot({ path: path.join(out, 'player.png') });
  await page.click('#jukelet0 .toggle');
  await page.mouse.move(330, 330);
  // The playlist slides up in 0.2 s.
  await new Promise((resolve) => setTimeout(resolve, 600));
  await element.screenshot({ path: path.join(out, 'player-playlist.png') });
  await page.finish();
} finally {
  await closeBrowser(browser);
  await server.close();
}
