// Lays out the page of the browser build:
//   node web/make-site.js <build>/app <repo>/assets <repo>/web <site> [<host build>/assets]
// copies the shell (index.html, manifest, service worker), the program (polypuzzle.js, .wasm,
// under names that carry their content) and the assets (with those the desktop build makes, the catalogue database) with their file
// list (assets/index.json: [path, size, when, files that come with it] entries, read by pre.js),
// draws the home-screen icons, stamps the shell and the service worker with a version of this
// build, writes the compressed forms of the files that compress, and prints the program's sizes,
// plain and compressed.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const crypto = require('crypto');

const [appDir, assetsDir, webDir, site, builtAssets] = process.argv.slice(2);
if (!site) {
  console.error('usage: make-site.js APP_DIR ASSETS_DIR WEB_DIR SITE_DIR');
  process.exit(2);
}

fs.rmSync(site, {recursive: true, force: true});
fs.mkdirSync(site, {recursive: true});
// The program carries its content in its names (polypuzzle.<hash>.js and .wasm): a browser keeps
// it as long as it likes and fetches it once, and a new build has new names.
const sha = (buf) => crypto.createHash('sha256').update(buf).digest('hex');
const program = {};
for (const f of ['polypuzzle.js', 'polypuzzle.wasm']) {
  const bytes = fs.readFileSync(path.join(appDir, f));
  program[f] = f.replace('.', '.' + sha(bytes).slice(0, 12) + '.');
  fs.writeFileSync(path.join(site, program[f]), bytes);
}
fs.copyFileSync(path.join(webDir, 'manifest.webmanifest'), path.join(site, 'manifest.webmanifest'));

// Assets, and their list.
const list = [];
function copyTree(from, to, rel) {
  fs.mkdirSync(to, {recursive: true});
  for (const e of fs.readdirSync(from, {withFileTypes: true}).sort((a, b) => a.name.localeCompare(b.name))) {
    const src = path.join(from, e.name);
    const dst = path.join(to, e.name);
    const r = rel ? rel + '/' + e.name : e.name;
    if (e.isDirectory()) copyTree(src, dst, r);
    else if (e.isFile()) {
      fs.copyFileSync(src, dst);
      const i = list.findIndex((x) => x[0] === r);
      if (i >= 0) list.splice(i, 1);
      list.push([r, fs.statSync(src).size]);
    }
  }
}
copyTree(assetsDir, path.join(site, 'assets'), '');
if (builtAssets) copyTree(builtAssets, path.join(site, 'assets'), '');
list.sort((a, b) => a[0].localeCompare(b[0]));
// When the page fetches each file (the third field of its entry):
//   0  before the game starts, all at once: the small files it reads while starting (settings,
//      fonts, sounds, the catalogue);
//   1  with the picture it belongs to, or when the game first opens it, which it reads at once
//      (a level, when its picture opens before the level has come in);
//   2  when the game asks for it, which it waits for: the pictures of the lists and the board
//      (Textures/gray, most of the bytes) and of the banners and level groups;
//   3  once the game is up and idle, in the background, or when it first opens one before that:
//      the sound effects, which play only once the player is at a picture;
//   4  once the first screen has the files it asked for: the background music, which the game
//      starts when it is in rather than holding its first frame for it.
// A fourth field lists the files that come with a file: a picture's level is fetched with its
// thumbnail, so that by the time the thumbnail shows, a tap on it finds the level in memory
// (offline too, as the fetch goes through the service worker).
const GRAY_PICTURE = /^Textures\/gray\/(.*)\.(png|jpe?g)$/i;
const WHEN_ASKED = /^Textures\/(gray\/.*|banner_[^/]*|group_[^/]*)\.(png|jpe?g)$/i;
const WHEN_OPENED = /^Level\/json\//;
// Sounds but the background music.
const WHEN_IDLE = /^Sound\/(?!Background)/;
const WHEN_SETTLED = /^Sound\/Background/;
const names = new Set(list.map((e) => e[0]));
for (const e of list) {
  const picture = GRAY_PICTURE.exec(e[0]);
  e.push(WHEN_ASKED.test(e[0]) ? 2 : WHEN_OPENED.test(e[0]) ? 1 : WHEN_IDLE.test(e[0]) ? 3 :
         WHEN_SETTLED.test(e[0]) ? 4 : 0);
  const level = picture && 'Level/json/' + picture[1] + '.json';
  if (level && names.has(level)) e.push([level]);
}
fs.writeFileSync(path.join(site, 'assets', 'index.json'), JSON.stringify(list));

// Icons: a few coloured triangles, the game's look in miniature.
function crc32(buf) {
  let c, crc = 0xffffffff;
  for (let n = 0; n < buf.length; n++) {
    c = (crc ^ buf[n]) & 0xff;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crc = (crc >>> 8) ^ c;
  }
  return (crc ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const td = Buffer.concat([Buffer.from(type), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(td));
  return Buffer.concat([len, td, crc]);
}
function icon(size) {
  const tris = [
    [[0, 0], [1, 0], [0.45, 0.5], [0xf2, 0xa3, 0x3a]],
    [[1, 0], [1, 1], [0.45, 0.5], [0xe0, 0x5a, 0x47]],
    [[1, 1], [0, 1], [0.45, 0.5], [0x3f, 0x8e, 0x7a]],
    [[0, 1], [0, 0], [0.45, 0.5], [0x4a, 0x6f, 0xb5]],
    [[0.45, 0.5], [0.8, 0.3], [0.75, 0.75], [0xf7, 0xe3, 0xa1]],
  ];
  const inside = (p, a, b, c) => {
    const s = (u, v, w) => (u[0] - w[0]) * (v[1] - w[1]) - (v[0] - w[0]) * (u[1] - w[1]);
    const d1 = s(p, a, b), d2 = s(p, b, c), d3 = s(p, c, a);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
  };
  const raw = Buffer.alloc((size * 3 + 1) * size);
  for (let y = 0; y < size; y++) {
    raw[y * (size * 3 + 1)] = 0;
    for (let x = 0; x < size; x++) {
      const p = [(x + 0.5) / size, (y + 0.5) / size];
      let col = [0xf4, 0xef, 0xe6];
      for (const t of tris) if (inside(p, t[0], t[1], t[2])) col = t[3];
      raw.set(col, y * (size * 3 + 1) + 1 + x * 3);
    }
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr[8] = 8; ihdr[9] = 2; ihdr[10] = 0; ihdr[11] = 0; ihdr[12] = 0;
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
                        chunk('IDAT', zlib.deflateSync(raw, {level: 9})), chunk('IEND', Buffer.alloc(0))]);
}
fs.writeFileSync(path.join(site, 'icon-192.png'), icon(192));
fs.writeFileSync(path.join(site, 'icon-512.png'), icon(512));

// The shell and the service worker carry this build's version (the caches of the page's files
// are named by it: a new build replaces the old caches) and the program's names.
const hash = crypto.createHash('sha256');
for (const f of Object.values(program).concat(['assets/index.json'])) hash.update(fs.readFileSync(path.join(site, f)));
for (const f of ['index.html', 'sw.js']) hash.update(fs.readFileSync(path.join(webDir, f)));
const version = hash.digest('hex').slice(0, 16);
const stamp = (text) => text.replace(/@BUILD_VERSION@/g, version).replace(/@PROGRAM_JS@/g, program['polypuzzle.js'])
                            .replace(/@PROGRAM_WASM@/g, program['polypuzzle.wasm']);
for (const f of ['index.html', 'sw.js'])
  fs.writeFileSync(path.join(site, f), stamp(fs.readFileSync(path.join(webDir, f), 'utf8')));

// Beside each file that compresses well, its gzip and brotli forms (name.gz, name.br): web/serve.js
// and web/nginx/polypuzzle.conf send those to a browser that takes them, and no server compresses
// while it serves. Pictures and sounds are compressed already.
const COMPRESSIBLE = /\.(js|wasm|json|html|webmanifest|csv|txt|md|ttf|otf|db|sqlite|xml|svg|wav|bin)$/i;
function compressTree(dir) {
  for (const e of fs.readdirSync(dir, {withFileTypes: true})) {
    const f = path.join(dir, e.name);
    if (e.isDirectory()) {
      compressTree(f);
      continue;
    }
    if (!COMPRESSIBLE.test(e.name)) continue;
    const bytes = fs.readFileSync(f);
    if (bytes.length < 1024) continue;
    const gz = zlib.gzipSync(bytes, {level: 9});
    // Kept only where it saves a tenth at least.
    if (gz.length > bytes.length * 0.9) continue;
    fs.writeFileSync(f + '.gz', gz);
    fs.writeFileSync(f + '.br', zlib.brotliCompressSync(bytes, {
      params: {[zlib.constants.BROTLI_PARAM_QUALITY]: bytes.length > 262144 ? 11 : 9,
               [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}));
  }
}
compressTree(site);

const kb = (n) => (n / 1024).toFixed(0) + ' KiB';
const assetBytes = list.reduce((a, e) => a + e[1], 0);
console.log('web build ' + version + ' in ' + site);
const size = (f) => fs.statSync(path.join(site, f)).size;
for (const f of Object.values(program))
  console.log('  ' + f.padEnd(31) + kb(size(f)) + ', gzip ' + kb(size(f + '.gz')) + ', brotli ' + kb(size(f + '.br')));
const startBytes = list.filter((e) => e[2] === 0).reduce((a, e) => a + e[1], 0);
// What the start files cost on the wire, gzipped where a compressed form was written.
const wire = (rel) => {
  const f = path.join(site, 'assets', rel);
  return fs.existsSync(f + '.gz') ? fs.statSync(f + '.gz').size : fs.statSync(f).size;
};
const startWire = list.filter((e) => e[2] === 0).reduce((a, e) => a + wire(e[0]), 0);
console.log('  assets          ' + list.length + ' files, ' + (assetBytes / 1048576).toFixed(1) + ' MiB, ' +
            (startBytes / 1048576).toFixed(1) + ' MiB of them (' + (startWire / 1048576).toFixed(1) +
            ' MiB gzipped) fetched before the start, the rest when the game wants them');
