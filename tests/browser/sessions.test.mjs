// The qshost sessions the READMEs show, run as written: the commands are read out of the
// README files themselves (so they cannot drift from what a reader types), run one by one from a
// folder laid out as the source tree (res/demo), and the page they publish plays in each engine.
// Output lines the README shows are compared where they do not depend on the reader's folder.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { QSHOST, REPO, tempDir } from './lib/qshost.mjs';
import { startServer } from './lib/server.mjs';
import { state, fileName, waitLoaded, waitPlaying } from './lib/player.mjs';

// Commands that need a person at a display; the session is run without them.
const NEEDS_A_PERSON = /^\$Q edit\b/;

// The first fenced block after the heading: each "$ " line a command (a trailing "\" joins the
// next line), the lines after it the output the README shows for it.
export function sessionOf(markdown, heading) {
  const start = markdown.indexOf(`\n${heading}\n`);
  assert.ok(start >= 0, `the heading ${heading}`);
  const fence = markdown.indexOf('\n```\n', start);
  const end = markdown.indexOf('\n```\n', fence + 5);
  assert.ok(fence > 0 && end > fence, `a fenced block after ${heading}`);
  const lines = markdown.slice(fence + 5, end).split('\n');
  const steps = [];
  for (let i = 0; i < lines.length; i++) {
    if (!lines[i].startsWith('$ ')) {
      assert.ok(steps.length, `output before any command: ${lines[i]}`);
      steps.at(-1).output.push(lines[i]);
      continue;
    }
    let command = lines[i].slice(2);
    while (command.endsWith('\\') && i + 1 < lines.length) command = command.slice(0, -1) + lines[++i].trim();
    steps.push({ command, output: [] });
  }
  return steps;
}

// Runs the session in folder; the "Q=" line names this build's qshost (and module) instead.
// Returns the page the publish command printed.
function runSession(steps, folder) {
  const module = process.env.JUKELET_MODULE ? ` --module ${process.env.JUKELET_MODULE}` : '';
  let page = null;
  for (const { command, output } of steps) {
    if (NEEDS_A_PERSON.test(command)) continue;
    const q = /^Q=/.test(command);
    const script = q ? ':' : command;
    const run = spawnSync('bash', ['-c', `set -e; Q="${QSHOST}${module}"; ${script}`], {
      cwd: folder, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], timeout: 60000
    });
    assert.equal(run.status, 0, `${command}: exit ${run.status}: ${run.stderr}`);
    if (q) continue;
    const { stdout, stderr } = run;
    // qshost's own warnings begin with "warning: " (a Qt plugin may add notes of its own).
    assert.deepEqual(stderr.split('\n').filter((line) => line.startsWith('warning: ')), [], `${command} warns`);
    const printed = stdout.split('\n').filter((line) => line !== '');
    const shown = output.filter((line) => !line.startsWith('warning: '));
    if (/^\$Q (list|tracks \S+ \d+ list)\b/.test(command)) assert.deepEqual(printed, shown, command);
    if (/^\$Q (publish|demo)\b/.test(command)) {
      // The README shows the page under a reader's folder; here it is the same path below folder.
      assert.equal(printed.length, 1, `${command} prints the page's path`);
      assert.equal(shown.length, 1, `the README shows the page's path for ${command}`);
      const tail = shown[0].split('/').slice(-2).join('/');
      assert.equal(path.relative(folder, printed[0]), tail, command);
      if (/^\$Q publish\b/.test(command)) page = printed[0];
    }
  }
  return page;
}

const SESSIONS = [
  { file: 'host/README.md', heading: '## A short session' },
  { file: 'README.md', heading: '## Using qshost' }
];

for (const { file, heading } of SESSIONS) {
  describe(`the session in ${file}`, () => {
    let folder, server, url;
    before(async () => {
      folder = tempDir('jukelet-session-');
      // The session runs from the top of the source tree; its demo media are all it reads there.
      fs.mkdirSync(path.join(folder, 'res'));
      fs.symlinkSync(path.join(REPO, 'res/demo'), path.join(folder, 'res/demo'));
      const steps = sessionOf(fs.readFileSync(path.join(REPO, file), 'utf8'), heading);
      assert.ok(steps.some((s) => /^\$Q publish\b/.test(s.command)), 'the session publishes');
      const page = runSession(steps, folder);
      server = await startServer(folder);
      url = `${server.origin}/${path.relative(folder, page)}`;
    });
    after(async () => {
      await server?.close();
      if (folder) fs.rmSync(folder, { recursive: true, force: true });
    });

    it('publishes every file its page links', async () => {
      const page = fs.readFileSync(path.join(folder, new URL(url).pathname), 'utf8');
      const links = [...page.matchAll(/(?:href|src|data-image)="([^"#:]+)"/g)].map((m) => m[1]);
      assert.ok(links.some((l) => l.endsWith('track1.mp3')), 'the page links the track');
      for (const link of links) {
        const target = path.join(path.dirname(path.join(folder, new URL(url).pathname)), decodeURI(link));
        assert.ok(fs.existsSync(target), `${link} is there`);
      }
    });

    for (const engine of engines()) {
      it(`plays in ${engine}`, async () => {
        const browser = await launch(engine);
        try {
          const page = await openPage(browser, url);
          await waitLoaded(page);
          const s = await state(page);
          assert.equal(fileName(s.src), 'track1.mp3');
          await page.click('#jukelet0 .play');
          await waitPlaying(page);
          await page.finish();
        } finally {
          await closeBrowser(browser);
        }
      });
    }
  });
}
