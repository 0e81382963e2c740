// Browser tests of the web build: Debian's chromium driven by playwright-core, in a phone-sized
// touch context (390 x 844 CSS pixels at a device pixel ratio of 2).
//   node web/tests/run.js SITE_DIR
// Serves SITE_DIR on 127.0.0.1 with web/serve.js, behind a loopback link of our own that can
// run at a phone's 4 Mbit/s (web/tests/servers.js), and plays the page the way a player would:
// taps and touch drags. The first and the repeat visit run once more behind Debian's nginx with
// web/nginx/polypuzzle.conf (skipped, and said so, where nginx is not installed). The figures
// printed are the first visit's at 4 Mbit/s, the repeat visit's offline and the tap to the board.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const {chromium} = require('playwright-core');
const {startNode, startNginx, startLink} = require('./servers');

const site = path.resolve(process.argv[2] || 'build/web/site');
const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, hasTouch: true, isMobile: true};
const PHONE_LINK = 4e6;  // bits a second
let server, link, base, browser;

test.before(async () => {
  server = await startNode(site);
  link = await startLink(server.base, Infinity);
  base = link.base;
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
  });
});

test.after(async () => {
  if (browser) await browser.close();
  if (link) link.stop();
  if (server) server.stop();
});

// A page of the game with its log lines collected.
async function open(context, query = '', address = base) {
  const page = await context.newPage();
  // Whether the preference store (its file and write-ahead log in the data folder) holds the
  // progress record of the first picture with a piece placed (status 1). A record of a few hundred
  // pieces runs over the store's pages, whose headers cut into its text: each piece's status is
  // looked for on its own, between the start of the record's pieces and their end.
  await page.addInitScript((first) => {
    // The pixels of a screenshot (a PNG in base64) inside a box of CSS pixels: RGBA rows of w x h
    // device pixels, k of them to a CSS pixel.
    globalThis.polyShotPixels = async (png, box) => {
      const img = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const k = img.width / innerWidth;
      const x0 = Math.max(0, Math.round(box.x * k)), y0 = Math.max(0, Math.round(box.y * k));
      const w = Math.min(img.width - x0, Math.round(box.w * k)), h = Math.min(img.height - y0, Math.round(box.h * k));
      return {d: g.getImageData(x0, y0, w, h).data, w, h, k};
    };
    globalThis.polySaved = () => {
      let text = '';
      for (const f of ['/data/prefs.db', '/data/prefs.db-wal'])
        try { text += new TextDecoder('latin1').decode(Module.FS.readFile(f)); } catch (e) {}
      const start = '"fileName":"' + first + '"';
      for (let i = text.indexOf(start); i >= 0; i = text.indexOf(start, i + 1)) {
        const polys = text.indexOf('"polys":{', i);
        if (polys < 0) break;
        const end = text.indexOf('}', polys);
        const record = text.substring(polys, end < 0 ? text.length : end + 1);
        if (/"\d+":1[,}]/.test(record)) return true;
      }
      return false;
    };
  }, FIRST_PICTURE);
  page.logs = [];
  page.on('console', (m) => page.logs.push(m.text()));
  page.on('pageerror', (e) => page.logs.push('pageerror: ' + e.message));
  await page.goto(address + query);
  return page;
}

// Limits are generous: a loaded machine may run the page at a few frames a second.
async function waitForLog(page, pattern, timeout = 120000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const line = page.logs.find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() > deadline) throw new Error('no log line ' + pattern + '; last lines:\n' + page.logs.slice(-15).join('\n'));
    await page.waitForTimeout(50);
  }
}

async function waitFrames(page, n) {
  const start = await page.evaluate(() => Module.polyFrames || 0);
  await page.waitForFunction((s) => (Module.polyFrames || 0) >= s, start + n, {timeout: 120000});
}

// Pixels of the page as the player sees them, counted inside a box of CSS pixels: how many are
// within `tolerance` of `rgb` (or, without `rgb`, how many differ from the page's background).
async function countPixels(page, box, rgb, tolerance = 24) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async ({png, box, rgb, tolerance}) => {
    const {d} = await polyShotPixels(png, box);
    const ref = rgb || [0xf4, 0xef, 0xe6];
    let n = 0;
    for (let i = 0; i < d.length; i += 4) {
      const near = Math.abs(d[i] - ref[0]) <= tolerance && Math.abs(d[i + 1] - ref[1]) <= tolerance &&
                   Math.abs(d[i + 2] - ref[2]) <= tolerance;
      if (rgb ? near : !near) ++n;
    }
    return n;
  }, {png, box, rgb, tolerance});
}

// Waits until more than `least` pixels of the box differ from the page's background (pictures
// come in a few at a time, frames after the screen that shows them); returns the last count.
async function waitForDrawn(page, box, least, timeout = 60000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const n = await countPixels(page, box);
    if (n > least || Date.now() > deadline) return n;
    await waitFrames(page, 2);
  }
}

// The commonest colour inside a box of CSS pixels that is neither the page's background nor the
// tray's white: the colour of the piece drawn there.
async function pieceColour(page, box) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async ({png, box}) => {
    const {d} = await polyShotPixels(png, box);
    const near = (i, ref) => Math.abs(d[i] - ref[0]) <= 24 && Math.abs(d[i + 1] - ref[1]) <= 24 && Math.abs(d[i + 2] - ref[2]) <= 24;
    const counts = new Map();
    for (let i = 0; i < d.length; i += 4) {
      if (near(i, [255, 255, 255]) || near(i, [0xf4, 0xef, 0xe6])) continue;
      const key = [d[i] & 0xf0, d[i + 1] & 0xf0, d[i + 2] & 0xf0].join();
      const e = counts.get(key) || {n: 0, rgb: [d[i], d[i + 1], d[i + 2]]};
      e.n++;
      counts.set(key, e);
    }
    let best = null;
    for (const e of counts.values()) if (!best || e.n > best.n) best = e;
    return best ? best.rgb : [255, 255, 255];
  }, {png, box});
}

// A finger on the touch screen: down, moves in small steps a frame apart, up.
async function drag(page, points, {holdAtEnd} = {}) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: p ? [{x: p[0], y: p[1], id: 1}] : []});
  await touch('touchStart', points[0]);
  await waitFrames(page, 3);
  for (let i = 1; i < points.length; ++i) {
    const [ax, ay] = points[i - 1], [bx, by] = points[i];
    const steps = Math.max(1, Math.ceil(Math.hypot(bx - ax, by - ay) / 12));
    for (let s = 1; s <= steps; ++s) {
      await touch('touchMove', [ax + ((bx - ax) * s) / steps, ay + ((by - ay) * s) / steps]);
      await waitFrames(page, 1);
    }
  }
  if (holdAtEnd) await holdAtEnd(touch);
  await waitFrames(page, 3);
  await touch('touchEnd');
  await waitFrames(page, 3);
  await cdp.detach();
}

// The page's frames from now on, as the browser's animation frames time them (the game draws one
// frame in each); framesRecorded stops and sums them up.
async function recordFrames(page) {
  await page.evaluate(() => {
    const times = (globalThis.polyFrameTimes = []);
    const tick = (t) => {
      if (globalThis.polyFrameTimes !== times) return;
      times.push(t);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
}

async function framesRecorded(page) {
  const times = await page.evaluate(() => {
    const t = globalThis.polyFrameTimes;
    globalThis.polyFrameTimes = null;
    return t;
  });
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))];
  return {count: gaps.length, median: at(0.5), p95: at(0.95), worst: gaps[gaps.length - 1]};
}

// The game's match area of the lifted piece, as logged in frame-buffer pixels (y up), in CSS pixels.
function matchBox(line, page) {
  const m = /x1=([-\d.]+) y1=([-\d.]+) x2=([-\d.]+) y2=([-\d.]+)/.exec(line);
  const [x1, y1, x2, y2] = m.slice(1).map(Number);
  const k = 2;  // device pixel ratio of the context
  const H = PHONE.viewport.height;
  return {x: x1 / k, y: H - y2 / k, w: (x2 - x1) / k, h: (y2 - y1) / k};
}

// The library's first picture, the one under FIRST_THUMBNAIL.
const FIRST_PICTURE = 'd_leone_01_architetto_fran';
// Positions on the phone-sized page, in CSS pixels.
const FIRST_THUMBNAIL = [108, 380];  // under the strip of banners and the row of theme chips
const GUIDE_CLOSE = [340, 226];
const FIRST_TRAY_PIECE = [54, 775];
const MY_WORKS_TAB = [146, 805];
const NEW_FROM_PHOTO = [108, 156];
// The coral circle of My Works' first card, and where it shows in the preview of a photo of the
// screen taken there.
const NEW_FROM_PHOTO_CIRCLE = {x: 93, y: 117, w: 30, h: 30};
const PREVIEW_CIRCLE = {x: 152, y: 224, w: 24, h: 24};

let played;  // the context of the first visit, kept for the reload and offline tests

const mib = (n) => (n / 1048576).toFixed(2) + ' MiB';
const THUMBNAIL_BOX = {x: FIRST_THUMBNAIL[0] - 50, y: FIRST_THUMBNAIL[1] - 50, w: 100, h: 100};

// A first visit over a phone's link (`net`, a link of servers.js, at 4 Mbit/s meanwhile): the
// game's first frame, the library with its first thumbnail, and what crossed the link by then.
// The program crosses once, compressed: the service worker, which comes once the game is idle,
// takes it from the browser's cache. Returns the visit's context.
async function firstVisit(net, label) {
  net.reset();
  net.setRate(PHONE_LINK);
  const context = await browser.newContext(PHONE);
  try {
    const page = await open(context, '', net.base);
    assert.match(await waitForLog(page, /mosalo: allpics count=/), /count=[1-9]/);
    // The first thumbnail is drawn: mostly not the page's background.
    const least = 100 * 100 * 4 * 0.8;
    const thumb = await waitForDrawn(page, THUMBNAIL_BOX, least);
    assert.ok(thumb > least, 'thumbnail pixels: ' + thumb);
    const [origin, firstFrame, thumbFrame, startBytes] =
        await page.evaluate(() => [performance.timeOrigin, Module.polyFirstFrameAt, performance.now(), Module.polyStartBytes]);
    // The music comes once the first screen has its pictures.
    await page.waitForFunction(() => Module.polySettledAt !== undefined, null, {timeout: 60000, polling: 100});
    const musicAt = await page.evaluate(() => Module.polySettledAt);
    assert.ok(musicAt > firstFrame, `the music was fetched at ${musicAt} ms, before the first frame at ${firstFrame} ms`);
    // And the game starts it once it is in (a phone keeps it silent until the first touch).
    await page.waitForFunction(() => Object.values(Module.polyAudio.channels).some((c) => c.src && c.src.loop && !c.stopped),
                               null, {timeout: 60000, polling: 200});
    const wireFirst = net.bytesBy(origin + firstFrame), wireThumb = net.bytesBy(origin + thumbFrame);
    net.setRate(Infinity);
    const [encoded, decoded] = await page.evaluate(() => {
      const e = performance.getEntriesByType('resource').find((r) => /\.wasm$/.test(r.name));
      return [e.encodedBodySize, e.decodedBodySize];
    });
    assert.ok(encoded > 0 && encoded < decoded * 0.6, `the program came uncompressed: ${encoded} of ${decoded} bytes`);
    await page.waitForFunction(() => Module.polyWorkerAt !== undefined, null, {timeout: 90000, polling: 200});
    const workerAt = await page.evaluate(() => Module.polyWorkerAt);
    // The worker's install is over once it runs the page's fetches.
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, {timeout: 30000});
    const program = net.requests.filter((r) => /polypuzzle\.[0-9a-f]+\.(js|wasm)$/.test(r[2])).map((r) => r[2]);
    assert.equal(program.length, 2, 'the program was fetched more than once: ' + program.join(', '));
    // Not before the library had its first thumbnail's picture.
    const seen = (pattern) => net.requests.find((r) => pattern.test(r[2]));
    const workerSeen = seen(/\/sw\.js$/), thumbSeen = seen(/\/Textures\/gray\/[^/]+\.png$/);
    assert.ok(workerSeen && thumbSeen && workerSeen[0] > thumbSeen[0],
              'the service worker came before the library was up: ' +
                  JSON.stringify(net.requests.filter((r) => /sw\.js$|\/Textures\//.test(r[2])).slice(0, 20)));
    console.log(`# ${label}: first visit at ${PHONE_LINK / 1e6} Mbit/s: first frame after ${Math.round(firstFrame)} ms ` +
                `(target 3000), the library with its first thumbnail by ${Math.round(thumbFrame)} ms (target 5000); ` +
                `${mib(wireFirst)} crossed the link before the first frame (target 2.50 MiB), ${mib(wireThumb)} by the ` +
                `thumbnail; the game read ${mib(startBytes)} of files before it started; the music's fetch began at ` +
                `${Math.round(musicAt)} ms; the service worker came at ` +
                `${Math.round(workerAt)} ms, once the game was idle`);
    await page.close();
    return context;
  } catch (e) {
    net.setRate(Infinity);
    await context.close();
    throw e;
  }
}

test('a first visit over a phone link shows the library at once and fetches the program once', async () => {
  played = await firstVisit(link, 'web/serve.js');
});

test('a tap opens a picture and a touch drag puts a piece in its place, where it takes its colour', async () => {
  const page = await open(played);
  await waitForLog(page, /mosalo: allpics count=/);
  await waitSettled(page);
  // A phone's browser keeps the game's sound still until the player first touches the page (the
  // headless one lets it play at once, so it is held here as a phone would hold it).
  await page.evaluate(() => Module.polyAudio.ctx.suspend());
  assert.equal(await page.evaluate(() => Module.polyAudio.ctx.state), 'suspended');
  const tapAt = await page.evaluate(() => performance.now());
  await page.touchscreen.tap(...FIRST_THUMBNAIL);
  await page.waitForFunction(() => Module.polyAudio.ctx.state === 'running', null, {timeout: 10000});
  await waitForLog(page, new RegExp('picture_enter:' + FIRST_PICTURE));
  // The game screen has played its opening and the board takes pieces.
  const boardAt = await page.evaluate(() => performance.now());
  console.log(`# the board up ${Math.round(boardAt - tapAt)} ms after the tap on its thumbnail (target 2000)`);
  await waitFrames(page, 60);
  // The very first game opens the guide; it closes with its cross.
  await page.touchscreen.tap(...GUIDE_CLOSE);
  await waitFrames(page, 40);
  const colour = await pieceColour(page, {x: FIRST_TRAY_PIECE[0] - 25, y: FIRST_TRAY_PIECE[1] - 25, w: 50, h: 50});
  let box;
  page.logs.length = 0;
  await recordFrames(page);
  await drag(page, [FIRST_TRAY_PIECE, [FIRST_TRAY_PIECE[0], FIRST_TRAY_PIECE[1] - 160]], {
    holdAtEnd: async (touch) => {
      box = matchBox(await waitForLog(page, /mosalo: match area/), page);
      // The lifted piece floats 170 px of the 720 x 1280 frame above the finger, and is dropped
      // where it is drawn: the finger goes that far below the middle of the match area.
      const lift = await page.evaluate(() => 170 * Math.min(Module.canvas.width / 720, Module.canvas.height / 1280) / devicePixelRatio);
      const target = [box.x + box.w / 2, box.y + box.h / 2 + lift];
      const before = await countPixels(page, box, colour);
      page.before = before;
      // On to the middle of the match area, and let go there.
      const from = [FIRST_TRAY_PIECE[0], FIRST_TRAY_PIECE[1] - 160];
      for (let s = 1; s <= 20; ++s) {
        await touch('touchMove', [from[0] + ((target[0] - from[0]) * s) / 20, from[1] + ((target[1] - from[1]) * s) / 20]);
        await waitFrames(page, 1);
      }
    },
  });
  const frames = await framesRecorded(page);
  console.log(`# a touch drag of a piece onto its place: ${frames.count} frames, ${frames.median.toFixed(1)} ms ` +
              `each at the median, ${frames.p95.toFixed(1)} ms at the 95th percentile, ${frames.worst.toFixed(1)} ms at worst`);
  await waitFrames(page, 30);
  const after = await countPixels(page, box, colour);
  assert.ok(after > 20 && after > page.before, `pixels of the piece's colour ${colour} in its place: ${page.before} before, ${after} after`);
  // The placed piece is saved: the record of the picture in the data folder says so.
  await page.waitForFunction(() => {
    try {
      return polySaved();
    } catch (e) {
      return false;
    }
  }, null, {timeout: 60000});
  await page.close();
});

// Until the first screen has its pictures and its music is in and playing, a tap may be lost
// (see openFirstPicture): waits for the music (at most 20 s, a run with the music off goes on).
async function waitSettled(page) {
  await page.waitForFunction(() => Object.values(Module.polyAudio.channels).some((c) => c.src && c.src.loop && !c.stopped),
                             null, {timeout: 20000, polling: 100}).catch(() => {});
  await waitFrames(page, 10);
}

// A page of the game with its first picture opened by a tap, the game's opening zoom done.
async function openFirstPicture(context) {
  const page = await open(context);
  await waitForLog(page, /mosalo: allpics count=/);
  await waitSettled(page);
  // On a repeat visit a tap that comes within a moment of the library's first frames opens nothing
  // (not understood yet: the list may still be settling); a tap that opened nothing is made again,
  // up to three times, and the run says so.
  const entered = new RegExp('picture_enter:' + FIRST_PICTURE);
  for (let attempt = 1; ; ++attempt) {
    await page.touchscreen.tap(...FIRST_THUMBNAIL);
    try {
      await waitForLog(page, entered, 8000);
      break;
    } catch (e) {
      if (attempt === 3) throw e;
      console.log(`# the tap on the first thumbnail opened nothing within 8 s (try ${attempt}); tapping again`);
    }
  }
  await waitFrames(page, 90);
  return page;
}

// The camera's zoom, as the game logs it when a piece is lifted from the tray: lifts the first
// tray piece, reads the zoom, and puts the piece back.
async function zoomAtLift(page) {
  page.logs.length = 0;
  const up = [FIRST_TRAY_PIECE[0], FIRST_TRAY_PIECE[1] - 160];
  let zoom;
  await drag(page, [FIRST_TRAY_PIECE, up], {
    holdAtEnd: async (touch) => {
      zoom = Number(/camera scale = ([\d.]+)/.exec(await waitForLog(page, /mosalo: camera scale = /))[1]);
      for (let s = 1; s <= 10; ++s) {
        await touch('touchMove', [up[0], up[1] + 16 * s]);
        await waitFrames(page, 1);
      }
    },
  });
  return zoom;
}

test('two fingers spread on the board zoom it in', async () => {
  const page = await openFirstPicture(played);
  const before = await zoomAtLift(page);
  await waitFrames(page, 20);
  const cdp = await page.context().newCDPSession(page);
  const fingers = (d) => [{id: 1, x: 195 - d, y: 330}, {id: 2, x: 195 + d, y: 330}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: fingers(30)});
  await waitFrames(page, 3);
  for (let d = 34; d <= 150; d += 4) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: fingers(d)});
    await waitFrames(page, 1);
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
  await waitForLog(page, new RegExp('item_zoom:' + FIRST_PICTURE));
  await waitFrames(page, 20);
  const after = await zoomAtLift(page);
  assert.ok(after > before * 1.2, `zoom ${before} before the pinch, ${after} after`);
  await page.close();
});

test('a finger held still on a tray piece lifts it; a quick tap does not', async () => {
  const page = await openFirstPicture(played);
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: p ? [{x: p[0], y: p[1], id: 1}] : []});
  page.logs.length = 0;
  await touch('touchStart', FIRST_TRAY_PIECE);
  await touch('touchEnd');
  await waitFrames(page, 60);
  assert.ok(!page.logs.some((l) => /mosalo: match area/.test(l)), 'a tap lifted the piece');
  // Held without moving, the piece lifts off the tray after a moment.
  await touch('touchStart', FIRST_TRAY_PIECE);
  await waitForLog(page, /mosalo: match area/, 60000);
  await touch('touchEnd');
  await waitFrames(page, 30);
  await cdp.detach();
  await page.close();
});

// A touch the browser takes away in the middle of a drag (a system gesture, say) ends the drag;
// the game does not try to cancel the touchcancel itself, which the browser warns about.
test('a touch cancelled in the middle of a drag ends it without a warning from the browser', async () => {
  const page = await openFirstPicture(played);
  const cdp = await page.context().newCDPSession(page);
  const warnings = [];
  cdp.on('Log.entryAdded', ({entry}) => warnings.push(entry.text));
  await cdp.send('Log.enable');
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: p ? [{x: p[0], y: p[1], id: 1}] : []});
  page.logs.length = 0;
  await touch('touchStart', FIRST_TRAY_PIECE);
  for (let s = 1; s <= 12; ++s) {
    await touch('touchMove', [FIRST_TRAY_PIECE[0], FIRST_TRAY_PIECE[1] - 14 * s]);
    await waitFrames(page, 1);
  }
  await waitForLog(page, /mosalo: match area/, 60000);
  await touch('touchCancel');
  await waitFrames(page, 20);
  // The same finger's next drag works as ever.
  page.logs.length = 0;
  await drag(page, [FIRST_TRAY_PIECE, [FIRST_TRAY_PIECE[0], FIRST_TRAY_PIECE[1] - 160]]);
  await waitForLog(page, /mosalo: match area/, 60000);
  await cdp.detach();
  assert.deepEqual(warnings.filter((t) => /cancel/i.test(t)), []);
  await page.close();
});

// Where nothing is drawn on the board's page but the dimming of a dialog over it, and the
// middle of the plain quit dialog's panel and its Exit (CSS pixels).
const GAME_EMPTY = {x: 120, y: 150, w: 150, h: 60};
const QUIT_PANEL = {x: 50, y: 345, w: 40, h: 70};
const QUIT_EXIT = [195, 549];

// The phone's back button is the back key: over a dialog it closes the dialog, in a game it leaves
// the game as the game's own back button does, and in the library it asks before the game quits.
// Back never leaves the page on its own; Exit does.
test('the back button closes the dialog on top, leaves the game, and in the library asks before quitting', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context);
  await waitForLog(page, /mosalo: allpics count=/);
  await waitSettled(page);
  const address = page.url();
  const back = async () => {
    await page.evaluate(() => history.back());
    await waitFrames(page, 20);
    assert.equal(page.url(), address, 'back left the page');
  };
  const dimmed = async () => (await countPixels(page, GAME_EMPTY)) > GAME_EMPTY.w * GAME_EMPTY.h * 4 * 0.9;
  const asking = async () => (await countPixels(page, QUIT_PANEL, [255, 255, 255], 6)) > QUIT_PANEL.w * QUIT_PANEL.h * 4 * 0.9;
  // Waits (dialogs open and close with an animation) until `check` answers `want`.
  const becomes = async (check, want, message) => {
    for (let i = 0; i < 30 && (await check()) !== want; ++i) await waitFrames(page, 10);
    assert.equal(await check(), want, message);
  };

  await page.touchscreen.tap(...FIRST_THUMBNAIL);
  await waitForLog(page, new RegExp('picture_enter:' + FIRST_PICTURE));
  await becomes(dimmed, true, 'the guide is not open over the first game');
  page.logs.length = 0;
  await back();
  await becomes(dimmed, false, 'back did not close the guide');
  assert.ok(!page.logs.some((l) => /ShowSmartInterstitial/.test(l)), 'the back that closed the guide left the game too');
  await back();
  await waitForLog(page, /ShowSmartInterstitial/);
  await waitFrames(page, 60);
  assert.ok(!(await asking()), 'the library asks before anyone pressed back');
  // The library takes the key once it is the screen on top again, when its opening is over.
  for (let i = 0; i < 5 && !(await asking()); ++i) {
    await back();
    await waitFrames(page, 30);
  }
  await becomes(asking, true, 'back in the library does not ask before quitting');
  await back();
  await becomes(asking, false, 'back over the question does not close it');
  await back();
  await becomes(asking, true, 'the second back in the library does not ask');
  await page.touchscreen.tap(...QUIT_EXIT);
  await page.waitForURL('about:blank', {timeout: 30000});
  await context.close();
});

test('turned to landscape the canvas takes the new shape at the device pixel ratio', async () => {
  const page = await open(played);
  await waitForLog(page, /mosalo: allpics count=/);
  await waitFrames(page, 5);
  await page.setViewportSize({width: 844, height: 390});
  await waitFrames(page, 10);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(size, [844 * 2, 390 * 2]);
  // The library stands in the middle of the wide page at its full height, its banner under the
  // top bar, and the top bar's background reaches the page's left edge: no empty side strips.
  assert.ok(await waitForDrawn(page, {x: 340, y: 50, w: 160, h: 60}, 1000) > 1000, 'the banner in the middle');
  assert.ok(await waitForDrawn(page, {x: 4, y: 4, w: 100, h: 24}, 4000) > 4000, 'the top bar at the left edge');
  await page.setViewportSize(PHONE.viewport);
  await page.close();
});

// The box (CSS pixels) around the dark pixels inside a box of the page: the outlines and labels
// of the board's picture where no button lies.
async function darkBox(page, box) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async ({png, box}) => {
    const {d, w, h, k} = await polyShotPixels(png, box);
    let lo = [Infinity, Infinity], hi = [-Infinity, -Infinity];
    for (let y = 0; y < h; ++y)
      for (let x = 0; x < w; ++x) {
        const i = (y * w + x) * 4;
        if (d[i] < 90 && d[i + 1] < 90 && d[i + 2] < 90) {
          lo = [Math.min(lo[0], x), Math.min(lo[1], y)];
          hi = [Math.max(hi[0], x), Math.max(hi[1], y)];
        }
      }
    return {x: box.x + lo[0] / k, y: box.y + lo[1] / k, w: (hi[0] - lo[0] + 1) / k, h: (hi[1] - lo[1] + 1) / k};
  }, {png, box});
}

test('turned to landscape in the middle of a game the picture stays in view and uses the height', async () => {
  const page = await openFirstPicture(played);
  // The player has pushed the picture to the right.
  await drag(page, [[150, 420], [290, 420]]);
  await waitFrames(page, 10);
  const before = await darkBox(page, {x: 0, y: 100, w: 390, h: 540});
  assert.ok(before.x + before.w / 2 > 195 + 20, 'the drag moved the picture: ' + JSON.stringify(before));
  await page.setViewportSize({width: 844, height: 390});
  await waitFrames(page, 10);
  // In the wide page a good part of the picture is still in view, and it takes the page's height
  // above the tray rather than a strip of it.
  const after = await darkBox(page, {x: 0, y: 0, w: 844, h: 330});
  assert.ok(after.w > 150, 'the picture left the view: ' + JSON.stringify(after));
  assert.ok(after.h > 330 * 0.6, 'the picture takes a strip of the height: ' + JSON.stringify(after));
  await page.setViewportSize(PHONE.viewport);
  await page.close();
});

// The player's place survives a turn: turned to landscape and back, the picture's corner is still
// in view about where it was.
test('turned to landscape and back in the middle of a game the view keeps the player\'s place', async () => {
  const page = await openFirstPicture(played);
  const board = {x: 0, y: 100, w: 390, h: 540};
  const before = await darkBox(page, board);
  await page.setViewportSize({width: 844, height: 390});
  await waitFrames(page, 20);
  await page.setViewportSize(PHONE.viewport);
  await waitFrames(page, 20);
  const after = await darkBox(page, board);
  assert.ok(Math.abs(after.x - before.x) < 60 && Math.abs(after.y - before.y) < 60,
            `the picture's corner moved from ${JSON.stringify(before)} to ${JSON.stringify(after)}`);
  await page.close();
});

test('a reload keeps the placed piece', async () => {
  const page = await open(played);
  await waitForLog(page, /mosalo: allpics count=/);
  // Read back from the browser's storage before the game started.
  const saved = await page.evaluate(() => polySaved());
  assert.ok(saved, 'the record of the picture survives the reload');
  await page.close();
});

// On a repeat visit the service worker runs the page: the game starts with no more than the files
// it reads while starting and fetches the rest from the worker's cache as it wants them, online
// and offline, where a picture opens as soon as its thumbnail shows (its level comes with it).
test('a repeat visit starts at once from the service worker, online and offline', async () => {
  const page = await open(played);
  await waitForLog(page, /mosalo: allpics count=/);
  // The first visit registered the worker; it runs the page from the start now.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const total = await page.evaluate(async () => (await (await fetch('assets/index.json')).json()).reduce((a, e) => a + e[1], 0));
  for (const offline of [false, true]) {
    await played.setOffline(offline);
    page.logs.length = 0;
    await page.reload();
    assert.match(await waitForLog(page, /mosalo: allpics count=/), /count=[1-9]/);
    await waitFrames(page, 1);
    const [firstFrame, controlled, startBytes] =
        await page.evaluate(() => [performance.now(), !!navigator.serviceWorker.controller, Module.polyStartBytes]);
    assert.ok(controlled, 'the service worker runs the page');
    const least = 100 * 100 * 4 * 0.8;
    const thumb = await waitForDrawn(page, {x: FIRST_THUMBNAIL[0] - 50, y: FIRST_THUMBNAIL[1] - 50, w: 100, h: 100}, least);
    assert.ok(thumb > least, 'thumbnail pixels: ' + thumb);
    const thumbFrame = await page.evaluate(() => performance.now());
    const gameFrame = await page.evaluate(() => Module.polyFirstFrameAt);
    console.log(`# repeat visit ${offline ? 'offline' : 'online'}: first frame after ${Math.round(gameFrame)} ms` +
                `${offline ? ' (target 1500)' : ''}, the library's after ${Math.round(firstFrame)} ms, its first ` +
                `thumbnail drawn by ${Math.round(thumbFrame)} ms; ` +
                `${(startBytes / 1048576).toFixed(2)} of ${(total / 1048576).toFixed(1)} MiB read before the start`);
    assert.ok(startBytes < total / 4, `${startBytes} bytes of ${total} read before the game started`);
  }
  // Offline, the thumbnail just drawn opens at once: nothing else has been fetched behind the
  // library, and a read of its level over the network would fail. Its bytes are in memory
  // already: the file holds them rather than a reader that would ask the network.
  const inMemory = await page.evaluate((first) => {
    const node = Module.FS.lookupPath('/assets/Level/json/' + first + '.json').node;
    return 'value' in Object.getOwnPropertyDescriptor(node, 'contents');
  }, FIRST_PICTURE);
  assert.ok(inMemory, 'the level of the thumbnail shown is not in memory');
  await page.touchscreen.tap(...FIRST_THUMBNAIL);
  await waitForLog(page, new RegExp('picture_enter:' + FIRST_PICTURE));
  assert.ok(!page.logs.some((l) => /cannot be opened/.test(l)), page.logs.slice(-8).join('\n'));
  await played.setOffline(false);
  await page.close();
  await played.close();
});

// The site behind a static server people deploy: Debian's nginx with web/nginx/polypuzzle.conf
// (its own instance on a free loopback port). The same first visit, then, once the service worker
// has filled in the assets, a repeat visit offline.
test('behind nginx the first visit costs the same and a repeat visit plays offline', async () => {
  const nginx = await startNginx(site);
  assert.ok(nginx, 'no nginx at /usr/sbin/nginx (scripts/web/install-deps.sh installs it)');
  const net = await startLink(nginx.base, Infinity);
  try {
    const context = await firstVisit(net, 'nginx');
    const page = await open(context, '', net.base);
    await waitForLog(page, /mosalo: allpics count=/);
    // Once the game is idle the worker fills in every other asset, one at a time.
    const names = await page.evaluate(async () => (await (await fetch('assets/index.json')).json()).map((e) => e[0]));
    await page.waitForFunction(async (n) => {
      const cache = await caches.open('polypuzzle-' + Module.polyVersion);
      return (await cache.keys()).length >= n;
    }, names.length, {timeout: 120000, polling: 1000});
    await context.setOffline(true);
    page.logs.length = 0;
    await page.reload();
    assert.match(await waitForLog(page, /mosalo: allpics count=/), /count=[1-9]/);
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the service worker runs the page');
    const least = 100 * 100 * 4 * 0.8;
    const thumb = await waitForDrawn(page, THUMBNAIL_BOX, least);
    assert.ok(thumb > least, 'thumbnail pixels offline: ' + thumb);
    // A picture the game never asked for is there offline too.
    const last = names.filter((n) => /^Textures\/gray\//.test(n)).pop();
    assert.ok(await page.evaluate(async (url) => (await fetch(url)).ok, 'assets/' + last), last + ' is not there offline');
    await context.close();
  } finally {
    net.stop();
    nginx.stop();
  }
});

// A player's photo in the browser: chosen with the browser's file chooser from My Works' first
// card, decoded by the browser (not by the game's own JPEG reader), and shown on the difficulty
// card at its size; a damaged one is refused in the same words as on the desktop.
test('a photo chosen with the file chooser is decoded by the browser, and a damaged one is refused', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context);
  await waitForLog(page, /mosalo: allpics count=/);
  await waitSettled(page);
  await page.touchscreen.tap(...MY_WORKS_TAB);
  await waitFrames(page, 40);
  // The good photo: the browser's own JPEG of the screen, My Works with its first card.
  const photo = await page.screenshot({type: 'jpeg', quality: 90});
  const coral = await pieceColour(page, NEW_FROM_PHOTO_CIRCLE);
  // The damaged one: its frame header says it has no colour components.
  const damaged = Buffer.from(photo);
  for (let i = 2; i + 9 < damaged.length; ++i)
    if (damaged[i] === 0xff && damaged[i + 1] === 0xc0) {
      damaged[i + 9] = 0;
      break;
    }
  const choose = async (file) => {
    page.logs.length = 0;
    const [chooser] = await Promise.all([page.waitForEvent('filechooser', {timeout: 30000}),
                                         page.touchscreen.tap(...NEW_FROM_PHOTO)]);
    await chooser.setFiles(file);
  };
  const decodedBefore = await page.evaluate(() => Module.polyImagesDecoded || 0);
  await choose({name: 'holiday.jpg', mimeType: 'image/jpeg', buffer: photo});
  const line = await waitForLog(page, /photo flow: (a photo of|")/);
  assert.match(line, /a photo of 780 x 1688 pixels/);
  assert.ok(await page.evaluate((n) => Module.polyImagesDecoded > n, decodedBefore), 'the browser did not decode the photo');
  // The preview on the card shows the photo: the card's coral circle, small, not dimmed.
  await waitFrames(page, 30);
  const circle = await countPixels(page, PREVIEW_CIRCLE, coral);
  assert.ok(circle > 200, `the preview does not show the photo: ${circle} pixels of ${coral}`);
  // Back closes the card (the phone's back, the game's back key).
  await page.evaluate(() => history.back());
  await waitFrames(page, 30);
  await choose({name: 'damaged.jpg', mimeType: 'image/jpeg', buffer: damaged});
  assert.match(await waitForLog(page, /photo flow: (a photo of|")/),
               /photo flow: "This picture is damaged or incomplete and cannot be read."/);
  assert.ok(page.logs.some((l) => /the browser cannot decode the image/.test(l)), 'the damage was not found by the browser');
  assert.ok(!page.logs.some((l) => /pageerror|Aborted|RuntimeError/.test(l)), page.logs.slice(-8).join('\n'));
  await context.close();
});

test('?autoplay=NAME plays the picture to its end by pointer drags',
     {timeout: 240000}, async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context, '?autoplay=astronaut');
  await page.waitForFunction(() => Module.polyExitCode !== undefined, null, {timeout: 220000, polling: 500});
  assert.equal(await page.evaluate(() => Module.polyExitCode), 0,
               page.logs.filter((l) => !/Singleton|play day|AudioContext/.test(l)).slice(-8).join('\n'));
  assert.ok(page.logs.some((l) => /^finished$/.test(l.trim())), 'the autoplay reports the finished picture');
  await context.close();
});
