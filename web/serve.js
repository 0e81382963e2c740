// Serves the page of the browser build on 127.0.0.1:
//   node web/serve.js SITE_DIR [PORT]     (PORT 0 or none: any free port)
// Prints the address once it listens. Only files under SITE_DIR are served.
//
// As a static server of the site should (web/nginx/polypuzzle.conf does the same): a file with
// a compressed form beside it (name.br, name.gz, written by web/make-site.js) goes out in that
// form to a browser that takes it; every reply carries validators (ETag, Last-Modified) and a
// browser that holds the file gets 304; the program, whose names carry its content, may be kept
// for a year, everything else is checked again each time (no-cache).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const root = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 0);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.jpg': 'image/jpeg', '.jpeg': 'image/jpeg',
  '.mp3': 'audio/mpeg', '.wav': 'audio/wav', '.ttf': 'font/ttf', '.csv': 'text/csv; charset=utf-8',
  '.md': 'text/markdown; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
};
const IMMUTABLE = /^\/polypuzzle\.[0-9a-f]{8,}\.(js|wasm)$/;
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

function stat(file) {
  try {
    const st = fs.statSync(file);
    return st.isFile() ? st : null;
  } catch (e) {
    return null;
  }
}

// Whether the request's Accept-Encoding takes `coding` (a q of 0 refuses it).
function accepts(header, coding) {
  return String(header || '').split(',').some((part) => {
    const [name, ...params] = part.trim().split(';');
    if (name.trim().toLowerCase() !== coding) return false;
    const q = params.map((p) => /^\s*q=([\d.]+)/.exec(p)).find(Boolean);
    return !q || Number(q[1]) > 0;
  });
}

const server = http.createServer((req, res) => {
  let rel;
  try {
    rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch (e) {
    res.writeHead(400).end();
    return;
  }
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, {Allow: 'GET, HEAD'}).end();
    return;
  }
  if (rel.endsWith('/')) rel += 'index.html';
  const file = path.join(root, rel);
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  const st = stat(file);
  if (!st) {
    res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
    return;
  }
  let send = file, sendSt = st, encoding = null;
  for (const [coding, ext] of ENCODINGS) {
    const other = stat(file + ext);
    if (other && accepts(req.headers['accept-encoding'], coding)) {
      [send, sendSt, encoding] = [file + ext, other, coding];
      break;
    }
  }
  const etag = '"' + st.size.toString(16) + '-' + Math.floor(st.mtimeMs).toString(16) + (encoding ? '-' + encoding : '') + '"';
  const headers = {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': IMMUTABLE.test(rel) ? 'public, max-age=31536000, immutable' : 'no-cache',
    'ETag': etag,
    'Last-Modified': st.mtime.toUTCString(),
    'Vary': 'Accept-Encoding',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  const match = req.headers['if-none-match'];
  const since = Date.parse(req.headers['if-modified-since'] || '');
  const fresh = match !== undefined ? match.split(',').some((t) => t.trim().replace(/^W\//, '') === etag)
                                    : !Number.isNaN(since) && Math.floor(st.mtimeMs / 1000) <= Math.floor(since / 1000);
  if (fresh) {
    res.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = sendSt.size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') res.end();
  else fs.createReadStream(send).pipe(res);
});
server.listen(port, '127.0.0.1', () => {
  console.log('http://127.0.0.1:' + server.address().port + '/');
});
