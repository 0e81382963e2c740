// The servers the browser tests run the site behind, and a slow link in front of them:
//   startNode(site)          web/serve.js, as `scripts/run.sh --web` runs it
//   startNginx(site)         Debian's nginx with web/nginx/polypuzzle.conf, on a free loopback port,
//                            from a folder of its own (no system service)
//   startLink(upstream, bps) a TCP relay on loopback that carries the replies at `bps` bits a
//                            second (setRate changes it), shared by every connection as a phone's link would be, and
//                            counts what crosses it: bytes by time, and the requests by path.
'use strict';
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const {spawn} = require('child_process');

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const {port} = s.address();
      s.close(() => resolve(port));
    });
  });
}

async function startNode(site) {
  const proc = spawn(process.execPath, [path.join(__dirname, '..', 'serve.js'), site, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  const base = await new Promise((resolve, reject) => {
    proc.stdout.once('data', (d) => resolve(String(d).trim()));
    proc.once('exit', (code) => reject(new Error('serve.js exited with ' + code)));
  });
  return {base, stop: () => proc.kill()};
}

// Resolves once something accepts connections on the port.
async function listening(port, proc, timeout = 10000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    if (proc.exitCode !== null) throw new Error('nginx exited with ' + proc.exitCode);
    const ok = await new Promise((resolve) => {
      const c = net.connect(port, '127.0.0.1', () => {
        c.end();
        resolve(true);
      });
      c.once('error', () => resolve(false));
    });
    if (ok) return;
    if (Date.now() > deadline) throw new Error('nginx does not listen on ' + port);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function startNginx(site, binary = process.env.NGINX || '/usr/sbin/nginx') {
  if (!fs.existsSync(binary)) return null;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'polypuzzle-nginx-'));
  const port = await freePort();
  const siteConf = path.resolve(__dirname, '..', 'nginx', 'polypuzzle.conf');
  // A whole nginx of its own: its pid, logs and temporary files in `dir`, in the foreground.
  const user = process.getuid && process.getuid() === 0 ? 'user root;\n' : '';
  // Debian's brotli module, which polypuzzle.conf uses (the stock nginx.conf loads it from
  // modules-enabled; here the prefix is `dir`, so by its full path).
  const brotli = '/usr/lib/nginx/modules/ngx_http_brotli_static_module.so';
  fs.writeFileSync(path.join(dir, 'nginx.conf'), `load_module ${brotli};
${user}worker_processes 1;
pid ${dir}/nginx.pid;
error_log ${dir}/error.log warn;
events { worker_connections 256; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log off;
  client_body_temp_path ${dir}/body;
  proxy_temp_path ${dir}/proxy;
  fastcgi_temp_path ${dir}/fastcgi;
  uwsgi_temp_path ${dir}/uwsgi;
  scgi_temp_path ${dir}/scgi;
  server {
    listen 127.0.0.1:${port};
    root ${path.resolve(site)};
    include ${siteConf};
  }
}
`);
  const proc = spawn(binary, ['-p', dir, '-c', path.join(dir, 'nginx.conf'), '-g', 'daemon off;'], {stdio: ['ignore', 'inherit', 'inherit']});
  await listening(port, proc);
  return {
    base: `http://127.0.0.1:${port}/`,
    stop: () => {
      proc.kill();
      fs.rmSync(dir, {recursive: true, force: true});
    },
  };
}

// The slow link. Replies go out in turns of a few KiB per connection every 5 ms, so that the
// connections share the rate; a connection with much waiting stops reading its server.
async function startLink(upstreamBase, bitsPerSecond) {
  const upstream = new URL(upstreamBase);
  let bytesPerMs = bitsPerSecond / 8 / 1000;
  const conns = new Set();
  const link = {
    bytes: 0,          // reply bytes carried so far
    log: [],           // [time (ms since the epoch), bytes so far] after each turn that carried some
    requests: [],      // [time, method, path] of every request seen
    setRate(bps) {     // Infinity: as fast as loopback goes
      bytesPerMs = bps / 8 / 1000;
      credit = 0;
    },
    bytesBy(time) {    // reply bytes carried by that time
      let n = 0;
      for (const [t, b] of this.log) {
        if (t > time) break;
        n = b;
      }
      return n;
    },
    reset() {
      this.bytes = 0;
      this.log = [];
      this.requests = [];
    },
  };
  let credit = 0, last = Date.now();
  const timer = setInterval(() => {
    const now = Date.now();
    credit = bytesPerMs === Infinity ? Infinity : Math.min(credit + (now - last) * bytesPerMs, bytesPerMs * 50);
    last = now;
    let moved = 0;
    for (let busy = true; busy && credit >= 1;) {
      busy = false;
      for (const c of conns) {
        if (!c.queue.length || credit < 1) continue;
        busy = true;
        const turn = Math.min(Math.floor(credit), 4096);
        let chunk = c.queue[0];
        if (chunk.length > turn) {
          c.queue[0] = chunk.subarray(turn);
          chunk = chunk.subarray(0, turn);
        } else {
          c.queue.shift();
        }
        c.waiting -= chunk.length;
        credit -= chunk.length;
        moved += chunk.length;
        c.client.write(chunk);
        if (c.waiting < 65536 && c.server.isPaused()) c.server.resume();
      }
    }
    for (const c of conns) if (c.ended && !c.queue.length && !c.client.writableEnded) c.client.end();
    if (moved) {
      link.bytes += moved;
      link.log.push([now, link.bytes]);
    }
  }, 5);
  const relay = net.createServer((client) => {
    const server = net.connect(Number(upstream.port), upstream.hostname);
    const c = {client, server, queue: [], waiting: 0, ended: false};
    conns.add(c);
    let head = '';
    client.on('data', (d) => {
      // Request lines, for the counts by path (plain HTTP/1.1 on loopback).
      head += d.toString('latin1');
      for (let m; (m = /^(GET|HEAD|POST) (\S+) HTTP\/1\.[01]\r\n/m.exec(head));) {
        link.requests.push([Date.now(), m[1], decodeURIComponent(m[2].split('?')[0])]);
        head = head.slice(m.index + m[0].length);
      }
      if (head.length > 65536) head = head.slice(-4096);
      server.write(d);
    });
    server.on('data', (d) => {
      c.queue.push(d);
      c.waiting += d.length;
      if (c.waiting > 262144) server.pause();
    });
    server.on('end', () => { c.ended = true; });
    const close = () => {
      conns.delete(c);
      client.destroy();
      server.destroy();
    };
    client.on('close', close);
    client.on('error', close);
    server.on('error', close);
    server.on('close', () => { if (!c.queue.length) close(); else c.ended = true; });
  });
  await new Promise((resolve) => relay.listen(0, '127.0.0.1', resolve));
  link.base = `http://127.0.0.1:${relay.address().port}/`;
  link.stop = () => {
    clearInterval(timer);
    for (const c of conns) {
      c.client.destroy();
      c.server.destroy();
    }
    relay.close();
  };
  return link;
}

module.exports = {startNode, startNginx, startLink};
