// The built player resource has the form the module writes out byte for byte:
// a one-line comment first, LF line ends, no LF at the end, ASCII only.
// JUKELET_MIN_JS names the file; by default it is the one built beside the
// qshost under test (BUILD/host/qshost -> BUILD/player/jukelet.min.js).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { QSHOST } from './lib/qshost.mjs';

const FILE = process.env.JUKELET_MIN_JS || path.join(path.dirname(path.dirname(QSHOST)), 'player/jukelet.min.js');

test('jukelet.min.js: comment line, LF, no final LF, ASCII, a script that defines jukelet', () => {
  assert.ok(fs.existsSync(FILE), `${FILE} is missing: build the jukelet_min_js target or set JUKELET_MIN_JS`);
  const bytes = fs.readFileSync(FILE);
  assert.ok(bytes.length > 0);
  const outside = bytes.findIndex((b) => b > 0x7f);
  assert.equal(outside, -1, `non-ASCII byte at ${outside}`);
  assert.equal(bytes.indexOf(0x0d), -1, 'no CR');
  assert.notEqual(bytes[bytes.length - 1], 0x0a, 'no LF after the last line');

  const text = bytes.toString('ascii');
  const [first, ...rest] = text.split('\n');
  assert.ok(rest.length >= 1, 'the script follows the comment line');
  assert.ok(/^\/\/.*$/.test(first) || (/^\/\*.*\*\/$/.test(first) && first.indexOf('*/') === first.length - 2),
    `first line is one comment: ${first}`);

  // The rest is a script that, run in a page, defines the constructor.
  const window = {};
  vm.runInNewContext(text, { window, document: {} });
  assert.equal(typeof window.jukelet, 'function');
  for (const op of ['init', 'loadTracklist', 'loadTrack', 'playTrack', 'doPlay', 'doPause', 'updateSeek',
    'updateDuration', 'seekMouseDown', 'seekMouseUp', 'doPrev', 'doNext', 'audioEnded', 'listClicked',
    'togglePlaylist', 'formatTime']) {
    assert.equal(typeof window.jukelet.prototype[op], 'function', op);
  }
});
