// Page benchmarks of the player, reported and never asserted:
//   - size of jukelet.min.js, raw and gzipped;
//   - start-up with 1,000 tracks in each engine: from DOMContentLoaded to the
//     end of the player's start-up (listeners attached, track 0 loaded), and on
//     to the first track's data (loadeddata).
// Run: node bench/page/page-bench.mjs [--runs N]     (after npm ci in tests/browser)
// Uses the test rig: JUKELET_QSHOST, JUKELET_MODULE, JUKELET_MIN_JS, JUKELET_BROWSERS.
// Firefox wants an audio sink for loadeddata; run under tests/browser/run.sh's
// PulseAudio (PULSE_SERVER) or read that column with care.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { engines, launch, closeBrowser } from '../../tests/browser/lib/browsers.mjs';
import { Project, QSHOST, demoFile, tempDir, FOLDERS } from '../../tests/browser/lib/qshost.mjs';
import { startServer } from '../../tests/browser/lib/server.mjs';

const TRACKS = 1000;
const runsArg = process.argv.indexOf('--runs');
const RUNS = runsArg > 0 ? Number(process.argv[runsArg + 1]) : 7;

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

function sizeReport() {
  const file = process.env.JUKELET_MIN_JS || path.join(path.dirname(path.dirname(QSHOST)), 'player/jukelet.min.js');
  const bytes = fs.readFileSync(file);
  const gz = zlib.gzipSync(bytes, { level: 9 });
  console.log(`jukelet.min.js: ${bytes.length} bytes, ${gz.length} bytes gzipped (${file})`);
}

// In the page before its scripts: the first DOMContentLoaded listener of the
// document marks the start; a window listener runs after all of the
// document's, the page's start-up among them, and marks the end.
function timeStartUp() {
  window.__bench = {};
  document.addEventListener('DOMContentLoaded', () => { window.__bench.start = performance.now(); });
  window.addEventListener('DOMContentLoaded', () => {
    window.__bench.ready = performance.now();
    const audio = document.querySelector('#jukelet0 audio');
    const loaded = () => { window.__bench.loaded = performance.now(); };
    if (audio.readyState >= 2) loaded();
    else audio.addEventListener('loadeddata', loaded);
  });
}

async function main() {
  sizeReport();
  const root = tempDir('jukelet-bench-');
  const work = tempDir('jukelet-bench-project-');
  const server = await startServer(root);
  try {
    process.stdout.write(`publishing ${TRACKS} tracks with qshost... `);
    const t0 = Date.now();
    const project = new Project(work, 1);
    const list = [];
    for (let i = 0; i < TRACKS; i++) {
      const n = 1 + (i % 3);
      list.push([demoFile(`track${n}.mp3`), `Track ${i + 1}`, demoFile(`cover${n}.jpg`)]);
    }
    project.tracks(0, list);
    project.publish(path.join(root, 'big'), { folders: FOLDERS });
    console.log(`${((Date.now() - t0) / 1000).toFixed(1)} s`);
    const url = `${server.origin}/big/index.html`;

    for (const engine of engines()) {
      const browser = await launch(engine);
      const ready = [];
      const loaded = [];
      try {
        for (let run = 0; run < RUNS; run++) {
          const page = await browser.newPage();
          await page.evaluateOnNewDocument(timeStartUp);
          await page.goto(url, { waitUntil: 'load' });
          await page.waitForFunction(() => window.__bench.loaded !== undefined, { timeout: 20000 });
          const t = await page.evaluate(() => ({
            ...window.__bench,
            items: document.querySelectorAll('#jukelet0 li[data-index]').length
          }));
          if (t.items !== TRACKS) throw new Error(`${engine}: ${t.items} tracks read, not ${TRACKS}`);
          ready.push(t.ready - t.start);
          loaded.push(t.loaded - t.start);
          await page.close();
        }
      } finally {
        await closeBrowser(browser);
      }
      const fmt = (v) => `${v.toFixed(1)} ms`;
      console.log(`${engine}: ${TRACKS} tracks, median of ${RUNS}: start-up ${fmt(median(ready))} ` +
        `(min ${fmt(Math.min(...ready))}, max ${fmt(Math.max(...ready))}); ` +
        `to loadeddata ${fmt(median(loaded))}`);
    }
  } finally {
    await server.close();
    fs.rmSync(root, { recursive: true, force: true });
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
