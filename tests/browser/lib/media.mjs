// Media files made for a test: long tracks out of a demo track's frames, and
// covers of one flat colour, whose contrast against the player can be measured.
import fs from 'node:fs';
import zlib from 'node:zlib';
import { demoFile } from './qshost.mjs';

// An MP3 of about `seconds`: the demo track's audio frames over and over,
// without its header frame (which gives the length of the short track). At
// 16 kbit/s the browser reckons the length from the size.
export function longTrack(file, seconds = 3600) {
  const demo = fs.readFileSync(demoFile('track1.mp3'));
  // MPEG-2 layer III frame: 72 x bitrate / sample rate bytes, plus padding.
  const bitrates = [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160];
  const rates = [22050, 24000, 16000];
  const first = Math.floor((72 * bitrates[demo[2] >> 4] * 1000) / rates[(demo[2] >> 2) & 3]) + ((demo[2] >> 1) & 1);
  const frames = demo.subarray(first);
  const copies = Math.ceil((seconds * 2000) / frames.length);
  fs.writeFileSync(file, Buffer.concat(Array(copies).fill(frames)));
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// A 64 x 64 PNG of one colour, [r, g, b].
export function flatCover(file, [r, g, b]) {
  const size = 64;
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr[8] = 8; // bit depth
  ihdr[9] = 2; // truecolour
  const row = Buffer.concat([Buffer.from([0]), Buffer.from(Array(size).fill([r, g, b]).flat())]);
  const pixels = zlib.deflateSync(Buffer.concat(Array(size).fill(row)));
  fs.writeFileSync(file, Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr), chunk('IDAT', pixels), chunk('IEND', Buffer.alloc(0))
  ]));
}
