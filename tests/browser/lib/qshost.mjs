// Publishes the test sites with the real stand-in host, so that every page
// under test carries the markup, style sheet and player script of the module.
// The binary: $JUKELET_QSHOST, else build/host/qshost of this checkout; it
// loads the module $JUKELET_MODULE when set, else the one it finds itself.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const REPO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const QSHOST = process.env.JUKELET_QSHOST || path.join(REPO, 'build/host/qshost');
const MODULE = process.env.JUKELET_MODULE ? ['--module', process.env.JUKELET_MODULE] : [];

export function demoFile(name) {
  return path.join(REPO, 'res/demo', name);
}

export function qshost(...args) {
  if (!fs.existsSync(QSHOST)) {
    throw new Error(`qshost not found at ${QSHOST}: build it, or set JUKELET_QSHOST to its path`);
  }
  try {
    return execFileSync(QSHOST, [...MODULE, ...args.map(String)], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (e) {
    throw new Error(`qshost ${args.join(' ')} failed (${e.status}): ${e.stderr || e.message}`);
  }
}

export function tempDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// One project with N elements. Tracks: [file, title, image?]; settings: {member: value}.
// Every element starts with the host's default playlist, which is remote: the
// tests always replace it, as nothing off this machine may be reached.
export class Project {
  constructor(dir, elements = 1) {
    this.file = path.join(dir, 'site.qsp');
    this.elements = elements;
    qshost('new', this.file, '--elements', elements);
  }

  tracks(index, list) {
    qshost('tracks', this.file, index, 'clear');
    for (const [file, title, image] of list) {
      const args = ['tracks', this.file, index, 'add', file, title];
      if (image !== undefined) args.push(image);
      qshost(...args);
    }
    return this;
  }

  set(index, settings) {
    for (const [member, value] of Object.entries(settings)) qshost('set', this.file, index, member, value);
    return this;
  }

  // Publishes into outDir; returns the path of index.html.
  publish(outDir, { root, shared, folders = {}, breakpoints = {} } = {}) {
    const args = ['publish', this.file, outDir];
    if (root) args.push('--root', root);
    if (shared) args.push('--shared', shared);
    for (const [ext, sub] of Object.entries(folders)) args.push('--folder', `${ext}=${sub}`);
    for (const [n, media] of Object.entries(breakpoints)) args.push('--breakpoint', `${n}=${media}`);
    qshost(...args);
    const page = path.join(outDir, 'index.html');
    if (!fs.existsSync(page)) throw new Error(`qshost publish wrote no ${page}`);
    return page;
  }
}

// The three demo tracks with their covers, as [file, title, image].
export function demoTracks(titles = ['Demo one', 'Demo two', 'Demo three']) {
  return [1, 2, 3].map((n, i) => [demoFile(`track${n}.mp3`), titles[i], demoFile(`cover${n}.jpg`)]);
}

export const FOLDERS = { mp3: 'media', jpg: 'images', js: 'js' };
