// A small static file server on 127.0.0.1 for the published test sites.
// It answers Range requests with 206: without them a browser cannot seek in
// an audio file and the position snaps back to 0.
// A file named stall-* is answered with headers and then nothing, as a
// stream that stalls; one named slow-* comes at 128 KB/s, as over a real
// network, where what a browser leaves unread shows. A file named drop-*
// comes at a quarter of that speed and loses its connection once, when the
// test calls cut(name) (its next chunk is not sent): one named drop-back-* is
// served in full afterwards (the network came back), one named drop-gone-*
// never again (every later connection is cut at once).
import http from 'node:http';
import { Transform } from 'node:stream';
import fs from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.mp3': 'audio/mpeg',
  '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg',
  '.png': 'image/png',
  '.txt': 'text/plain'
};

// Parses a single "bytes=a-b" range against a file of the given size;
// returns [start, end] (inclusive), null for no usable range, or 'bad'.
export function parseRange(header, size) {
  const m = /^bytes=(\d*)-(\d*)$/.exec(header.trim());
  if (!m || (m[1] === '' && m[2] === '')) return 'bad';
  let start, end;
  if (m[1] === '') {
    start = Math.max(0, size - Number(m[2]));
    end = size - 1;
  } else {
    start = Number(m[1]);
    end = m[2] === '' ? size - 1 : Math.min(Number(m[2]), size - 1);
  }
  if (start > end || start >= size) return 'bad';
  return [start, end];
}

const SLOW_CHUNK = 8192;
const SLOW_INTERVAL_MS = 62;
// drop-* at 32 KB/s: the loss comes after playing has started.
const DROP_INTERVAL_MS = 250;

// The file's bytes, throttled for slow-* and drop-* files; a drop-* answer
// ends as soon as `cutNow()` says so.
function readFile(file, range, cutNow) {
  const stream = fs.createReadStream(file, { ...range, highWaterMark: SLOW_CHUNK });
  const name = path.basename(file);
  if (!name.startsWith('slow-') && !name.startsWith('drop-')) return stream;
  const slow = new Transform({
    transform(chunk, encoding, done) {
      setTimeout(() => {
        if (cutNow && cutNow()) {
          this.emit('cut');
          return;
        }
        done(null, chunk);
      }, name.startsWith('drop-') ? DROP_INTERVAL_MS : SLOW_INTERVAL_MS);
    }
  });
  slow.on('close', () => stream.destroy());
  return stream.pipe(slow);
}

export async function startServer(root) {
  const log = [];
  // The drop-* files whose connection was cut, and those to cut now.
  const cut = new Set();
  const toCut = new Set();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.join(root, decodeURIComponent(url.pathname));
    // bytes: how much of the file's content went out on this answer.
    const entry = { method: req.method, path: url.pathname, range: req.headers.range || null, status: 0, bytes: 0 };
    log.push(entry);
    const finish = (status, headers, body) => {
      entry.status = status;
      res.writeHead(status, headers);
      if (body && req.method !== 'HEAD' && body.pipe) {
        body.on('data', (chunk) => { entry.bytes += chunk.length; });
        // The connection goes once what came before has gone out.
        body.on('cut', () => {
          entry.cut = true;
          cut.add(file);
          toCut.delete(path.basename(file));
          setTimeout(() => res.destroy(), 50);
        });
        body.pipe(res);
      } else if (body && req.method !== 'HEAD') res.end(body);
      else res.end();
    };
    if (!file.startsWith(root + path.sep)) return finish(403, {}, 'outside the site');
    // A file named stall-*: the answer starts and then never sends a byte,
    // as a stream that stalls.
    if (path.basename(url.pathname).startsWith('stall-')) {
      entry.status = 200;
      res.writeHead(200, { 'Content-Type': 'audio/mpeg', 'Cache-Control': 'no-store' });
      return undefined;
    }
    // Browsers ask for it on their own; published sites have none.
    if (url.pathname === '/favicon.ico') return finish(204, {});
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) return finish(404, { 'Content-Type': 'text/plain' }, 'not found');
      const headers = {
        'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
        'Accept-Ranges': 'bytes',
        'Cache-Control': 'no-store'
      };
      const range = req.headers.range ? parseRange(req.headers.range, st.size) : null;
      if (range === 'bad') {
        return finish(416, { ...headers, 'Content-Range': `bytes */${st.size}` });
      }
      const name = path.basename(file);
      if (name.startsWith('drop-gone-') && cut.has(file)) {
        entry.status = -1;
        return req.socket.destroy();
      }
      const cutNow = name.startsWith('drop-') && !cut.has(file) ? () => toCut.has(name) : null;
      if (range) {
        const [start, end] = range;
        return finish(206, {
          ...headers,
          'Content-Range': `bytes ${start}-${end}/${st.size}`,
          'Content-Length': end - start + 1
        }, readFile(file, { start, end }, cutNow));
      }
      finish(200, { ...headers, 'Content-Length': st.size }, readFile(file, {}, cutNow));
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    origin: `http://127.0.0.1:${port}`,
    log,
    cut: (name) => toCut.add(name),
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    })
  };
}
