// Text from outside the author's hands, brought in with qshost's import commands (tags, playlists,
// file names, playlist addresses), shows in each engine exactly as it came and never runs: the page
// records every alert, and the playlist may hold nothing but its own elements and attributes. A file
// whose name holds a backslash imports, publishes and plays. Tags are written with mutagen (Debian's
// python3-mutagen) onto copies of the demo tracks, the FLAC made from one with ffmpeg.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { engines, launch, openPage, closeBrowser } from './lib/browsers.mjs';
import { Project, qshost, tempDir, demoFile, FOLDERS } from './lib/qshost.mjs';
import { startServer } from './lib/server.mjs';
import { waitLoaded, waitPlaying, showList, item } from './lib/player.mjs';

// Replaces every tag of an MP3 or FLAC file by the given title and artist (either may be empty).
function retag(file, title, artist) {
  execFileSync('/usr/bin/python3', ['-c', `
import sys
from mutagen import File
f = File(sys.argv[1])
if f.tags is None:
    f.add_tags()
f.delete()
f = File(sys.argv[1])
if f.tags is None:
    f.add_tags()
if sys.argv[1].endswith(".mp3"):
    from mutagen.id3 import TIT2, TPE1
    if sys.argv[2]: f.tags.add(TIT2(encoding=3, text=sys.argv[2]))
    if sys.argv[3]: f.tags.add(TPE1(encoding=3, text=sys.argv[3]))
else:
    if sys.argv[2]: f["title"] = sys.argv[2]
    if sys.argv[3]: f["artist"] = sys.argv[3]
f.save()
`, file, title, artist]);
}

const script = (n) => `<img src=x onerror=alert(${n})>`;

let root, work, server, url;
// One row per route: what it brings in and the title a visitor must see.
const rows = [];

before(async () => {
  root = tempDir('jukelet-outside-');
  work = path.join(root, 'work');
  fs.mkdirSync(work);
  // Started first: the playlist addresses point at files of this server.
  server = await startServer(root);
  const project = new Project(root);
  qshost('tracks', project.file, 0, 'clear');
  let n = 0;
  const mp3 = (name) => {
    const dir = path.join(work, `r${++n}`);
    fs.mkdirSync(dir);
    const file = path.join(dir, name);
    fs.copyFileSync(demoFile(`track${1 + (n % 3)}.mp3`), file);
    return file;
  };
  const add = (route, text, ...command) => {
    qshost('tracks', project.file, 0, ...command);
    rows.push({ route, text });
  };
  const tagged = (route, title, artist, shown) => {
    const file = mp3(`t${n + 1}.mp3`);
    retag(file, title, artist);
    add(route, shown, 'add-files', file);
  };
  const playlist = (name, text) => {
    const file = path.join(work, `r${++n}`, name);
    fs.mkdirSync(path.dirname(file));
    fs.writeFileSync(file, text);
    return file;
  };
  // A file of the server whose name the address decodes to, so that the entry plays.
  const served = (relative) => {
    fs.mkdirSync(path.join(root, 'extra'), { recursive: true });
    fs.copyFileSync(demoFile('track2.mp3'), path.join(root, 'extra', relative));
    return `${server.origin}/extra/`;
  };

  tagged('an MP3 title tag', script(1), '', script(1));
  // An artist without a title: the file name (t2) and the artist.
  tagged('an MP3 artist tag', '', script(2), `t2 - ${script(2)}`);
  {
    const file = path.join(work, `r${++n}.flac`);
    execFileSync('ffmpeg', ['-y', '-nostdin', '-hide_banner', '-loglevel', 'error', '-i', demoFile('track1.mp3'), file]);
    retag(file, script(3), '');
    add('a FLAC title tag', script(3), 'add-files', file);
  }
  {
    const target = mp3(`m${n}.mp3`);
    add('an M3U #EXTINF title', script(4), 'import',
      playlist('list.m3u', `#EXTM3U\n#EXTINF:1,${script(4)}\n${target}\n`));
  }
  {
    const target = mp3(`p${n}.mp3`);
    add('a PLS TitleN', script(5), 'import',
      playlist('list.pls', `[playlist]\nFile1=${target}\nTitle1=${script(5)}\nNumberOfEntries=1\n`));
  }
  {
    const file = mp3(`${script(6)}.mp3`);
    add('a file name, add-folder', script(6), 'add-folder', path.dirname(file));
  }
  {
    const file = mp3(`${script(7)}.mp3`);
    add('a file name, import', script(7), 'import', playlist('names.m3u', `${file}\n`));
  }
  {
    // The quote would end the href and start an attribute of its own.
    const name = 'x" onmouseover="alert(8)" y=".mp3';
    const base = served(name);
    add('a playlist address holding "', name.slice(0, -4), 'import', playlist('quote.m3u', `${base}${name}\n`));
  }
  {
    const base = served(`${script(9)}.mp3`);
    add('an address decoded into a title', script(9), 'import',
      playlist('decoded.m3u', `${base}${encodeURIComponent(script(9))}.mp3\n`));
  }
  // Ordinary music that markup would spoil.
  tagged('an MP3 title tag', 'Live <Remastered>', '', 'Live <Remastered>');
  {
    const file = mp3('<Untitled>.mp3');
    add('a file name, add-folder', '<Untitled>', 'add-folder', path.dirname(file));
  }
  {
    const target = mp3(`e${n}.mp3`);
    add('an M3U #EXTINF title', 'R&B &amp; Soul', 'import',
      playlist('soul.m3u', `#EXTINF:1,R&B &amp; Soul\n${target}\n`));
  }
  {
    const target = mp3(`l${n}.mp3`);
    add('a PLS TitleN', 'x</li><li>y', 'import', playlist('li.pls', `[playlist]\nFile1=${target}\nTitle1=x</li><li>y\n`));
  }
  // A backslash is part of the name: the copy is published under the part after it.
  {
    const file = mp3('AC\\DC - Back in Black.mp3');
    add('a file name holding a backslash, add-files', 'AC\\DC - Back in Black', 'add-files', file);
  }
  project.publish(path.join(root, 'site'), { folders: { ...FOLDERS, flac: 'media' } });
  url = `${server.origin}/site/index.html`;
});
after(async () => {
  await server?.close();
  if (root) fs.rmSync(root, { recursive: true, force: true });
});

// In the page before its scripts: every alert, confirm or prompt is recorded instead of shown, and the
// playlist as published (before the player adds its own attributes) is looked through for any element
// or attribute the markup does not write, and any event handler anywhere in the page.
function recordPage() {
  window.__ran = [];
  for (const name of ['alert', 'confirm', 'prompt']) {
    window[name] = (message) => { window.__ran.push(`${name}(${message})`); };
  }
  document.addEventListener('DOMContentLoaded', () => {
    const list = document.querySelector('#jukelet0 .playlist');
    const extra = [];
    for (const el of list.querySelectorAll('*')) {
      const allowed = { OL: [], LI: [], A: ['href', 'data-image'] }[el.tagName];
      if (!allowed) extra.push(`<${el.tagName.toLowerCase()}>`);
      else for (const a of el.getAttributeNames()) if (!allowed.includes(a)) extra.push(`${el.tagName} ${a}`);
    }
    for (const el of document.querySelectorAll('*')) {
      for (const a of el.getAttributeNames()) if (a.startsWith('on')) extra.push(`${el.tagName} ${a}`);
    }
    window.__published = { extra, texts: Array.from(list.querySelectorAll('ol > li > a'), (a) => a.textContent) };
  });
}

describe('outside text stays text', () => {
  it('publishes the file whose name holds a backslash under the name its link asks for', () => {
    assert.ok(fs.existsSync(path.join(root, 'site/media/DC - Back in Black.mp3')));
  });

  for (const engine of engines()) {
    it(`in ${engine}, no route runs script and every title shows as it came`, async () => {
      const browser = await launch(engine);
      try {
        const page = await openPage(browser, url, { before: recordPage });
        await waitLoaded(page);
        const seen = await page.evaluate(() => window.__published);
        assert.deepEqual(seen.extra, [], 'elements or attributes the markup does not have');
        assert.deepEqual(seen.texts, rows.map((r) => r.text));

        // Each title as the player shows it when its track is chosen. The list is longer than the
        // player and scrolls: each link is clicked in the page, wherever it has scrolled to.
        await showList(page);
        for (let i = 0; i < rows.length; i++) {
          await page.$eval(item(i), (a) => a.click());
          await page.waitForFunction((text) => document.querySelector('#jukelet0 .title').textContent === text,
            { polling: 20, timeout: 10000 }, rows[i].text).catch(async () => {
            const shown = await page.evaluate(() => document.querySelector('#jukelet0 .title').textContent);
            assert.fail(`${rows[i].route}: the title shows ${JSON.stringify(shown)}, not ${JSON.stringify(rows[i].text)}`);
          });
          // Playing before the next click, so that no load is cut short.
          await page.waitForFunction((sel) => {
            const audio = document.querySelector('#jukelet0 audio');
            return !audio.paused && audio.currentTime > 0 && audio.currentSrc === document.querySelector(sel).href;
          }, { polling: 20, timeout: 10000 }, item(i));
        }
        await waitPlaying(page, 'jukelet0', 'DC%20-%20Back%20in%20Black.mp3');
        assert.deepEqual(await page.evaluate(() => window.__ran), [], 'script ran');
        await page.finish();
      } finally {
        await closeBrowser(browser);
      }
    });
  }
});
