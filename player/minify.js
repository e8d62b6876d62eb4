'use strict';
// Builds the player resource: node minify.js SOURCE OUTPUT
//
// The module writes the resource byte for byte into every published site, so its
// form is fixed here and checked before the file is written: a one-line comment,
// then the minified script; LF line ends, no LF after the last line, ASCII only.
// Its size is held to a budget as well, raw and gzipped (zlib at level 9): every
// visitor of every published page downloads it.

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const HEADER = '/* Jukelet player */';
const MAX_BYTES = 10240;
const MAX_GZIPPED_BYTES = 4096;

function fail(message) {
  process.stderr.write('jukelet.min.js: ' + message + '\n');
  process.exit(1);
}

function load(name) {
  try {
    return require(name);
  } catch (e) {
    fail(`the npm package ${name} is not installed. Run "npm ci" in ${__dirname}` +
         ' (scripts/install-deps.sh does it).');
  }
}

// Returns what is wrong with the text, or null.
function formatFault(text) {
  const lines = text.split('\n');
  if (lines.length < 2) return 'the comment line and the script must both be there';
  const first = lines[0];
  const oneLine = first.startsWith('//') ||
    (first.startsWith('/*') && first.indexOf('*/', 2) === first.length - 2);
  if (!oneLine) return 'the first line is not a one-line comment';
  if (text.indexOf('\r') >= 0) return 'it holds a CR; lines must end with LF alone';
  if (text.endsWith('\n')) return 'it ends with a line feed';
  for (let i = 0; i < text.length; i++) {
    if (text.charCodeAt(i) > 0x7f) {
      return 'it holds a character outside ASCII at offset ' + i;
    }
  }
  return null;
}

// Returns how the text exceeds the size budget, or null.
function sizeFault(text) {
  const raw = Buffer.byteLength(text, 'ascii');
  const gzipped = zlib.gzipSync(Buffer.from(text, 'ascii'), { level: 9 }).length;
  if (raw > MAX_BYTES) return `it is ${raw} bytes, over the budget of ${MAX_BYTES}`;
  if (gzipped > MAX_GZIPPED_BYTES) {
    return `it is ${gzipped} bytes gzipped, over the budget of ${MAX_GZIPPED_BYTES}`;
  }
  return null;
}

async function main() {
  const [source, output] = process.argv.slice(2);
  if (!source || !output) fail('usage: node minify.js SOURCE OUTPUT');

  const terser = load('terser');
  const code = fs.readFileSync(source, 'utf8');

  // The source stays plain ES5, so that it runs untranspiled everywhere.
  try {
    load('acorn').parse(code, { ecmaVersion: 5, sourceType: 'script' });
  } catch (e) {
    fail(`${source} is not plain ES5: ${e.message}`);
  }
  const result = await terser.minify(code, {
    ecma: 5,
    compress: { passes: 2 },
    // The player's own fields begin with "_" and are renamed; the others are
    // the player object's published form and keep their names.
    mangle: { properties: { regex: /^_/ } },
    format: { ascii_only: true, comments: false }
  });
  const text = HEADER + '\n' + result.code.replace(/\n+$/, '');

  const fault = formatFault(text) || sizeFault(text);
  if (fault) fail(fault);

  fs.mkdirSync(path.dirname(output), { recursive: true });
  // Written beside and renamed, so that a failed build never leaves half a file.
  fs.writeFileSync(output + '.tmp', text, { encoding: 'ascii' });
  fs.renameSync(output + '.tmp', output);
}

main().catch((e) => fail(e && e.message ? e.message : String(e)));
