// Page benchmarks of the player, reported and never asserted:
//   - size of jukelet.min.js, raw and gzipped;
//   - start-up with 1,000 tracks (--tracks N) in each engine: from
//     DOMContentLoaded to the end of the player's start-up (listeners attached,
//     track 0 loaded), on to the first frame after it, and on to the first
//     track's data (loadeddata); the first frame also for the same page with a
//     player script that does nothing ("no player");
//   - in Chromium, from its trace: when the first frame after DOMContentLoaded
//     is painted (from the start of the page's parse), how long after
//     DOMContentLoaded that is, and how much of the main thread's time went
//     into it (the player's start-up and the style, layout and paint it
//     causes), each against the page without the player. The parse before
//     DOMContentLoaded is the same work on both pages but swings by a tenth
//     from load to load, as the engine paints the growing page in between:
//     the player's addition is therefore also given on the no-player page's
//     median, as that page's first frame plus the difference after
//     DOMContentLoaded;
//   - the cost of Next, Previous and a playlist click, with the layout they
//     cause, at 10 tracks and at the size given (median of 50 each).
// Run: node bench/page/page-bench.mjs [--runs N] [--tracks N] [--baseline REV]   (after npm ci in tests/browser)
//   --baseline REV: the player script of git revision REV (minified here) runs
//   side by side with the built one, on the same page, runs alternating, and
//   the ratio of the start-up medians is reported.
// Uses the test rig: JUKELET_QSHOST, JUKELET_MODULE, JUKELET_MIN_JS, JUKELET_BROWSERS.
// Firefox wants an audio sink for loadeddata; run under tests/browser/run.sh's
// PulseAudio (PULSE_SERVER) or read that column with care.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { engines, launch, closeBrowser } from '../../tests/browser/lib/browsers.mjs';
import { Project, QSHOST, REPO, demoFile, tempDir, FOLDERS, qshost } from '../../tests/browser/lib/qshost.mjs';
import { startServer } from '../../tests/browser/lib/server.mjs';

const tracksArg = process.argv.indexOf('--tracks');
const TRACKS = tracksArg > 0 ? Number(process.argv[tracksArg + 1]) : 1000;
const runsArg = process.argv.indexOf('--runs');
const RUNS = runsArg > 0 ? Number(process.argv[runsArg + 1]) : 7;
const baselineArg = process.argv.indexOf('--baseline');
const BASELINE = baselineArg > 0 ? process.argv[baselineArg + 1] : null;

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

function sizeReport(file, label = 'jukelet.min.js') {
  const bytes = fs.readFileSync(file);
  const gz = zlib.gzipSync(bytes, { level: 9 });
  console.log(`${label}: ${bytes.length} bytes, ${gz.length} bytes gzipped (${file})`);
}

// The player script of git revision rev, minified by this checkout's minifier.
function buildBaseline(rev, dir) {
  const source = path.join(dir, 'jukelet.js');
  const out = path.join(dir, 'jukelet.min.js');
  fs.writeFileSync(source, execFileSync('git', ['-C', REPO, 'show', `${rev}:player/jukelet.js`]));
  execFileSync(process.execPath, [path.join(REPO, 'player/minify.js'), source, out],
    { cwd: path.join(REPO, 'player'), stdio: ['ignore', 'inherit', 'inherit'] });
  return out;
}

// Every jukelet.min.js under dir.
function publishedScripts(dir) {
  return fs.readdirSync(dir, { recursive: true }).filter((f) => path.basename(f) === 'jukelet.min.js')
    .map((f) => path.join(dir, f));
}

// One start-up: from DOMContentLoaded to the end of start-up, and to loadeddata.
async function startUp(browser, url, engine) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(timeStartUp);
  await page.goto(url, { waitUntil: 'load' });
  // A page without the player never loads its audio.
  const none = url.includes('/none/');
  await page.waitForFunction((none) => window.__bench.frame !== undefined && (none || window.__bench.loaded !== undefined),
    { timeout: 20000 }, none);
  const t = await page.evaluate(() => ({
    ...window.__bench,
    items: document.querySelectorAll('#jukelet0 li[data-index]').length
  }));
  await page.close();
  if (t.items !== TRACKS && !none) throw new Error(`${engine}: ${t.items} tracks read, not ${TRACKS}`);
  return { ready: t.ready - t.start, loaded: t.loaded - t.start, frame: t.frame };
}

// Chromium's own account of one load, from its trace: `painted`, when the
// first frame after DOMContentLoaded has gone through its paint stage (the
// end of its first pre-paint or paint event), from the start of the page's
// parse; `after`, the time from DOMContentLoaded
// to then; `work`, the main thread's busy time in it.
async function tracedFrame(browser, url) {
  const page = await browser.newPage();
  await page.tracing.start({ categories: ['devtools.timeline'] });
  await page.goto(url, { waitUntil: 'load' });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 100))));
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8')).traceEvents;
  await page.close();
  // The page's main thread is the one that dispatched its DOMContentLoaded.
  const dcl = trace.find((e) => e.name === 'EventDispatch' && e.args?.data?.type === 'DOMContentLoaded');
  const main = trace.filter((e) => e.ph === 'X' && dcl && e.pid === dcl.pid && e.tid === dcl.tid).sort((a, b) => a.ts - b.ts);
  const parse = main.find((e) => e.name === 'ParseHTML');
  const paint = main.find((e) => dcl && e.ts > dcl.ts && (e.name === 'Paint' || e.name === 'PrePaint'));
  if (!parse || !paint) throw new Error('chromium: no parse, DOMContentLoaded or frame after it in the trace');
  const end = paint.ts + paint.dur;
  // Busy time: the union of the top-level events from DOMContentLoaded to the frame.
  let work = 0;
  let reach = dcl.ts;
  for (const e of main) {
    const to = Math.min(e.ts + e.dur, end);
    if (e.ts >= end) break;
    if (to > reach) {
      work += to - Math.max(e.ts, reach);
      reach = to;
    }
  }
  return { painted: (end - parse.ts) / 1000, after: (end - dcl.ts) / 1000, work: work / 1000 };
}

// Next, Previous and a click on an item, each with the style and layout it
// causes: median milliseconds of 50 in the page.
async function stepCosts(browser, url) {
  const page = await browser.newPage();
  await page.goto(url, { waitUntil: 'load' });
  const costs = await page.evaluate(() => {
    const root = document.getElementById('jukelet0');
    const items = root.querySelectorAll('.playlist ol > li > a');
    const med = (f) => {
      const t = [];
      for (let i = 0; i < 50; i++) {
        const t0 = performance.now();
        f(i);
        root.getBoundingClientRect();
        getComputedStyle(root.querySelector('.title')).color;
        t.push(performance.now() - t0);
      }
      t.sort((a, b) => a - b);
      return t[25];
    };
    const audio = root.querySelector('audio');
    audio.play = () => Promise.resolve();
    return {
      next: med(() => root.querySelector('.next').click()),
      prev: med(() => root.querySelector('.prev').click()),
      item: med((i) => items[(i * 7) % items.length].click())
    };
  });
  await page.close();
  return costs;
}

// In the page before its scripts: the first DOMContentLoaded listener of the
// document marks the start; a window listener runs after all of the
// document's, the page's start-up among them, and marks the end.
function timeStartUp() {
  window.__bench = {};
  document.addEventListener('DOMContentLoaded', () => { window.__bench.start = performance.now(); });
  window.addEventListener('DOMContentLoaded', () => {
    window.__bench.ready = performance.now();
    requestAnimationFrame(() => { window.__bench.frame = performance.now(); });
    const audio = document.querySelector('#jukelet0 audio');
    const loaded = () => { window.__bench.loaded = performance.now(); };
    if (audio.readyState >= 2) loaded();
    else audio.addEventListener('loadeddata', loaded);
  });
}

async function main() {
  const built = process.env.JUKELET_MIN_JS || path.join(path.dirname(path.dirname(QSHOST)), 'player/jukelet.min.js');
  sizeReport(built);
  const root = tempDir('jukelet-bench-');
  const work = tempDir('jukelet-bench-project-');
  const server = await startServer(root);
  try {
    const variants = [['built', 'big'], ['no player', 'none']];
    if (BASELINE) {
      const baseline = buildBaseline(BASELINE, work);
      sizeReport(baseline, `jukelet.min.js of ${BASELINE}`);
      variants.unshift([BASELINE, 'baseline']);
    }
    process.stdout.write(`publishing ${TRACKS} tracks with qshost... `);
    const t0 = Date.now();
    const project = new Project(work, 1);
    const list = [];
    for (let i = 0; i < TRACKS; i++) {
      const n = 1 + (i % 3);
      list.push([demoFile(`track${n}.mp3`), `Track ${i + 1}`, demoFile(`cover${n}.jpg`)]);
    }
    // One qshost run per track is slow for big lists: add-files takes many
    // at once (titles from the files' tags).
    if (TRACKS <= 1000) project.tracks(0, list);
    else {
      qshost('tracks', project.file, 0, 'clear');
      for (let i = 0; i < TRACKS; i += 2000) qshost('tracks', project.file, 0, 'add-files', ...list.slice(i, i + 2000).map((t) => t[0]), '--allow-duplicates');
    }
    for (const [, folder] of variants) project.publish(path.join(root, folder), { folders: FOLDERS });
    for (const f of publishedScripts(path.join(root, 'none'))) fs.writeFileSync(f, '/* no player */\nwindow.jukelet = function () {};');
    const small = new Project(fs.mkdtempSync(path.join(work, 'small-')), 1);
    small.tracks(0, list.slice(0, 10));
    small.publish(path.join(root, 'small'), { folders: FOLDERS });
    if (BASELINE) {
      for (const f of publishedScripts(path.join(root, 'baseline'))) fs.copyFileSync(path.join(work, 'jukelet.min.js'), f);
    }
    console.log(`${((Date.now() - t0) / 1000).toFixed(1)} s`);

    for (const engine of engines()) {
      const browser = await launch(engine);
      const times = Object.fromEntries(variants.map(([name]) => [name, { ready: [], loaded: [], frame: [], painted: [], after: [], work: [] }]));
      try {
        // Alternating, so that a machine busy for a while weighs on both alike.
        for (let run = 0; run < RUNS; run++) {
          for (const [name, folder] of variants) {
            const t = await startUp(browser, `${server.origin}/${folder}/index.html`, engine);
            times[name].ready.push(t.ready);
            times[name].loaded.push(t.loaded);
            times[name].frame.push(t.frame);
            if (engine === 'chromium') {
              const f = await tracedFrame(browser, `${server.origin}/${folder}/index.html`);
              for (const key of ['painted', 'after', 'work']) times[name][key].push(f[key]);
            }
          }
        }
        for (const [label, folder] of [['10 tracks', 'small'], [`${TRACKS} tracks`, 'big']]) {
          const c = await stepCosts(browser, `${server.origin}/${folder}/index.html`);
          console.log(`${engine}, ${label}: Next ${c.next.toFixed(2)} ms, Previous ${c.prev.toFixed(2)} ms, ` +
            `item click ${c.item.toFixed(2)} ms (median of 50, with style and layout)`);
        }
      } finally {
        await closeBrowser(browser);
      }
      const fmt = (v) => `${v.toFixed(1)} ms`;
      for (const [name] of variants) {
        const { ready, loaded, frame } = times[name];
        console.log(`${engine}, ${name}: ${TRACKS} tracks, median of ${RUNS}: start-up ${fmt(median(ready))} ` +
          `(min ${fmt(Math.min(...ready))}, max ${fmt(Math.max(...ready))}); ` +
          `first frame after navigation ${fmt(median(frame))}; to loadeddata ${fmt(median(loaded))}`);
      }
      console.log(`${engine}: first frame built / no player = ${(median(times.built.frame) / median(times['no player'].frame)).toFixed(2)}`);
      if (engine === 'chromium') {
        for (const [name] of variants) {
          const { painted, after, work } = times[name];
          console.log(`${engine}, ${name}: traced, median of ${RUNS}: first frame after DOMContentLoaded painted at ${fmt(median(painted))}, ` +
            `${fmt(median(after))} after DOMContentLoaded, of which the main thread worked ${fmt(median(work))}`);
        }
        const base = times['no player'];
        const added = median(times.built.after) - median(base.after);
        console.log(`${engine}: traced first frame built / no player = ${(median(times.built.painted) / median(base.painted)).toFixed(2)}; ` +
          `on the no-player page's parse: (${fmt(median(base.painted))} + ${fmt(added)}) / ${fmt(median(base.painted))} = ` +
          `${((median(base.painted) + added) / median(base.painted)).toFixed(2)}`);
      }
      if (BASELINE) {
        const ratio = median(times.built.ready) / median(times[BASELINE].ready);
        console.log(`${engine}: start-up built / ${BASELINE} = ${ratio.toFixed(2)}`);
      }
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
