// A breakpoint for phones, made as the manual tells: a larger font size and playlist paddings
// under a narrow-screen condition. The buttons are two characters square and each playlist entry
// one line and a third plus its paddings, so the sizes follow from the font size alone.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { Project, qshost, tempDir, demoTracks, FOLDERS } from './lib/qshost.mjs';
import { startServer } from './lib/server.mjs';
import { waitLoaded, showList } from './lib/player.mjs';

// Worked out from the font-size table and the paddings:
//   10 points -> 13 px: buttons 2em = 26 px, entry 1.3em + 4 + 4 = 24.9 px
//   14 points -> 19 px: buttons 2em = 38 px, entry 1.3em + 10 + 10 = 44.7 px
const VIEWS = [
  { name: 'a wide screen', viewport: { width: 800, height: 700 }, button: 26, entry: 24.9 },
  { name: 'a phone', viewport: { width: 400, height: 700 }, button: 38, entry: 44.7 }
];

describe('a phone breakpoint', () => {
  let root, server, url;
  before(async () => {
    root = tempDir('jukelet-phone-');
    const project = new Project(root).tracks(0, demoTracks());
    qshost('set', project.file, 0, 'm_nFontSize', 10); // files the base sizes
    qshost('breakpoint', project.file, 0, 480);
    project.set(0, { m_nFontSize: 14, m_nPlaylistPaddingTop: 10, m_nPlaylistPaddingBottom: 10 });
    qshost('breakpoint', project.file, 0, -1); // the base sizes again for the page's own sheet
    project.publish(path.join(root, 'site'), { folders: FOLDERS, breakpoints: { 480: '(max-width: 480px)' } });
    server = await startServer(root);
    url = `${server.origin}/site/index.html`;
  });
  after(async () => {
    await server?.close();
    if (root) fs.rmSync(root, { recursive: true, force: true });
  });

  for (const engine of engines()) {
    for (const view of VIEWS) {
      it(`sizes the controls for ${view.name} (${engine})`, async () => {
        const browser = await launch(engine);
        try {
          const page = await openPage(browser, url, { viewport: view.viewport });
          await waitLoaded(page);
          await showList(page);
          const sizes = await page.evaluate(() => {
            const root = document.getElementById('jukelet0');
            const box = (el) => el.getBoundingClientRect();
            return {
              buttons: ['.toggle', '.prev', '.play-pause', '.next'].map((s) => {
                const b = box(root.querySelector(s));
                return [b.width, b.height];
              }),
              entries: [...root.querySelectorAll('.playlist a')].map((a) => box(a).height)
            };
          });
          for (const [width, height] of sizes.buttons) {
            assert.ok(Math.abs(width - view.button) < 0.5 && Math.abs(height - view.button) < 0.5,
              `a button of ${width} x ${height}, expected ${view.button} x ${view.button}`);
          }
          assert.equal(sizes.entries.length, 3);
          for (const height of sizes.entries) {
            assert.ok(Math.abs(height - view.entry) < 1, `an entry ${height} high, expected about ${view.entry}`);
          }
          await page.finish();
        } finally {
          await closeBrowser(browser);
        }
      });
    }
  }
});
