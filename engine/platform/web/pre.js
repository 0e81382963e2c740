// Runs in the page before the program starts (linked with --pre-js).
//
//  * The command line comes from the address: ?autoplay=NAME, ?platform=KIND, ?frames=N;
//    a touch screen takes the phone's branches unless ?platform says otherwise, and autoplay runs
//    like the desktop's (no ads in its way) unless ?platform asks for a phone.
//  * /data, the player's data folder, lives in IndexedDB: read in before main, written back by
//    Module.polySyncStorage (the backend calls it when the preference store writes out and on pause).
//  * /assets holds every shipped file by name and size (assets/index.json lists them, when each
//    is fetched, and which files come with which). The few files the game reads while starting
//    are fetched before main, all at once; the pictures in the background when the game's
//    picture reader first asks (Module.polyFetchAsset; it asks again on later frames until they
//    are in), and with each picture the files the list says come with it; the sound effects
//    once the game is idle; the background music once the first screen has its files; anything else is read at once when first opened. Under the service worker (web/sw.js) every fetch comes from its
//    cache, offline too; a read at once does not go through the worker, so the files that come
//    with a picture are in memory by the time the picture counts as in, and a read at once is
//    only the fallback for a file opened before that (it needs the network). Before the worker
//    runs the page, the page puts what it fetches into the worker's cache itself.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var query = new URLSearchParams(globalThis.location ? location.search : '');
  var args = ['--data-dir', '/data'];
  var touch = globalThis.navigator && (navigator.maxTouchPoints > 0 || 'ontouchstart' in globalThis);
  var platform = query.get('platform') || (touch && !query.get('autoplay') ? 'android' : 'other');
  args.push('--platform', platform);
  if (query.get('autoplay')) args.push('--autoplay', query.get('autoplay'));
  if (query.get('frames')) args.push('--frames', query.get('frames'));
  Module.arguments = (Module.arguments || []).concat(args);

  var assetBase = Module.polyAssetBase || 'assets/';

  function assetUrl(path) {
    return assetBase + path.split('/').map(encodeURIComponent).join('/');
  }

  // The first visit keeps what it fetches: before the service worker runs the page (it is
  // registered only once the game is idle, see below), each fetched file goes into the cache the
  // worker answers from, so nothing is fetched twice. Under the worker, the worker keeps them.
  var cacheName = Module.polyVersion && 'polypuzzle-' + Module.polyVersion;
  function keep(url, reply) {
    if (!cacheName || !globalThis.caches || (navigator.serviceWorker && navigator.serviceWorker.controller)) return;
    var copy = reply.clone();
    caches.open(cacheName).then(function (cache) {
      return cache.put(new URL(url, location.href).href, copy);
    }).catch(function () {});
  }

  // Asset fetches running, and when the last one started or ended (ms); the files fetched once
  // the game is idle (the third field of their entry is 3), and those fetched once the first
  // screen has what it asked for (4), which the game's readers do not start before then.
  var fetchesRunning = 0, lastFetch = Date.now(), framesAtFetch = -1, idleFiles = [], settledFiles = [];
  var settled = false;

  // Every shipped file by its path in /assets, where its bytes stand: 'lazy' (not asked for yet),
  // 'fetching', 'ready' or 'failed', and the entries of the files that come with it.
  var assets = {};
  var FETCH_TRIES = 3;

  function arrived(entry, bytes) {
    Object.defineProperty(entry.node, 'contents', {value: bytes, writable: true, configurable: true, enumerable: true});
    entry.node.usedBytes = bytes.length;
    entry.state = 'ready';
    Module.polyAssetBytes = (Module.polyAssetBytes || 0) + bytes.length;
  }

  // Bytes of one asset, read at once, for the reads that cannot wait (a file opened before its
  // fetch is in): the frame waits for them.
  function readAsset(entry) {
    var xhr = new XMLHttpRequest();
    xhr.open('GET', assetUrl(entry.path), false);
    xhr.overrideMimeType('text/plain; charset=x-user-defined');
    try {
      xhr.send(null);
    } catch (e) {
      xhr = null;  // offline: the game sees a file it cannot read
    }
    if (!xhr || xhr.status !== 200) throw new FS.ErrnoError(29 /* EIO */);
    var text = xhr.responseText;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    arrived(entry, bytes);
    return bytes;
  }

  // Starts fetching an asset in the background; a read at once meanwhile does not wait for it.
  // A failed fetch is tried again a little later, a few times, then the file counts as failed.
  function fetchAsset(entry) {
    entry.state = 'fetching';
    fetchesRunning++;
    lastFetch = Date.now();
    var url = assetUrl(entry.path);
    return fetch(url).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      keep(url, r);
      return r.arrayBuffer();
    }).then(function (buffer) {
      if (entry.state !== 'ready') arrived(entry, new Uint8Array(buffer));
    }).finally(function () {
      fetchesRunning--;
      lastFetch = Date.now();
      framesAtFetch = -1;
    }).catch(function (err) {
      if (entry.state === 'ready') return;
      if (++entry.tries >= FETCH_TRIES) {
        entry.state = 'failed';
        console.warn('polypuzzle: cannot fetch ' + entry.path + ': ' + err);
        return;
      }
      setTimeout(function () { if (entry.state === 'fetching') entry.state = 'lazy'; }, 500 * entry.tries);
    });
  }

  // The files the game's readers wait for are fetched a few at a time, the last asked for first:
  // the screen on show asks after the screens built behind it at the start, and its pictures
  // do not wait behind theirs. A queued file counts as being fetched.
  var WAITED_AT_ONCE = 4, waited = [], waitedRunning = 0, waitedDone = 0;
  function fetchWaited(entry) {
    entry.state = 'fetching';
    waited.push(entry);
    pumpWaited();
  }
  function pumpWaited() {
    while (waitedRunning < WAITED_AT_ONCE && waited.length) {
      var next = waited.pop();
      if (next.state !== 'fetching') continue;  // read at once meanwhile
      waitedRunning++;
      fetchAsset(next).then(function () {
        waitedRunning--;
        waitedDone++;
        pumpWaited();
      });
    }
  }

  // For the game's readers that wait (pictures): 1 when the bytes of `file` are in memory or it is
  // no fetched asset, 0 while it is being fetched (the first ask starts that), -1 when it cannot be.
  // The files that come with it are fetched along with it, and it counts as in only once they
  // are in too (or cannot be fetched: a read at once then tries the network again), so that what
  // the game shows of it can be opened at once. A try of theirs that failed starts again on a
  // later ask.
  Module.polyFetchAsset = function (file) {
    var entry = assets[file];
    if (!entry) return 1;
    if (entry.state === 'failed') return -1;
    if (entry.state === 'lazy' && entry.when === 4 && !settled) return 0;  // it comes by itself
    if (entry.state === 'lazy') fetchWaited(entry);
    var waiting = entry.state !== 'ready';
    entry.with.forEach(function (other) {
      if (other.state === 'lazy') fetchWaited(other);
      if (other.state === 'fetching') waiting = true;
    });
    return waiting ? 0 : 1;
  };

  function lazyFile(path, size, when) {
    var slash = path.lastIndexOf('/');
    var dir = '/assets' + (slash >= 0 ? '/' + path.substring(0, slash) : '');
    FS.mkdirTree(dir);
    var node = FS.createFile(dir, path.substring(slash + 1), null, true, false);
    node.usedBytes = size;
    var entry = {path: path, node: node, state: 'lazy', tries: 0, with: [], when: when};
    assets['/assets/' + path] = entry;
    Object.defineProperty(node, 'contents', {
      configurable: true,
      enumerable: true,
      get: function () { return readAsset(entry); },
      set: function (value) {
        Object.defineProperty(node, 'contents', {value: value, writable: true, configurable: true, enumerable: true});
      },
    });
  }

  var syncing = false, again = false;
  Module.polySyncStorage = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('polypuzzle: could not write the data folder to the browser storage: ' + err);
      if (again) { again = false; Module.polySyncStorage(); }
    });
  };

  Module.polyUnlockAudio = function (ctx) {
    var unlock = function () {
      if (ctx.state !== 'running') ctx.resume();
      ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
        globalThis.removeEventListener(type, unlock, true);
      });
    };
    ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
      globalThis.addEventListener(type, unlock, true);
    });
  };

  Module.polyFinished = function (code) {
    Module.polyExitCode = code;
    console.log('polypuzzle: finished with exit code ' + code);
    if (Module.onPolyFinished) Module.onPolyFinished(code);
  };

  Module.preRun = [].concat(Module.preRun || [], [function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('poly-data');
    FS.syncfs(true, function (err) {
      if (err) console.warn('polypuzzle: could not read the data folder from the browser storage: ' + err);
      removeRunDependency('poly-data');
    });
    addRunDependency('poly-assets');
    fetch(assetBase + 'index.json').then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.json();
    }).then(function (list) {
      FS.mkdir('/assets');
      // Only the files read while starting are fetched up front, on a first visit or a repeat
      // one (make-site.js says which file comes when, and which come with which); under the
      // service worker every fetch comes from its cache, offline too.
      list.forEach(function (e) { lazyFile(e[0], e[1], e[2]); });
      list.forEach(function (e) {
        var entry = assets['/assets/' + e[0]];
        (e[3] || []).forEach(function (other) {
          if (assets['/assets/' + other]) entry.with.push(assets['/assets/' + other]);
        });
      });
      var start = list.filter(function (e) { return !e[2]; }).map(function (e) { return assets['/assets/' + e[0]]; });
      idleFiles = list.filter(function (e) { return e[2] === 3; }).map(function (e) { return assets['/assets/' + e[0]]; });
      settledFiles = list.filter(function (e) { return e[2] === 4; }).map(function (e) { return assets['/assets/' + e[0]]; });
      return Promise.all(start.map(fetchAsset)).then(function () {
        Module.polyStartBytes = Module.polyAssetBytes || 0;
        removeRunDependency('poly-assets');
      });
    }).catch(function (err) {
      console.error('polypuzzle: cannot read the asset list: ' + err);
    });
  }]);

  // The first screen has what it asked for once the game has drawn a few frames, the pictures it
  // waited for are in and no fetch has run for a moment (or, for a screen that waits for none,
  // once nothing has been fetched for a few seconds): the files kept for that moment follow.
  var SETTLED_MS = 400, SETTLED_FRAMES = 10, UNSETTLED_MS = 3000;
  if (globalThis.setInterval) {
    var settle = setInterval(function () {
      if (fetchesRunning > 0 || waited.length || !(Module.polyFrames >= SETTLED_FRAMES)) return;
      if (Date.now() - lastFetch < (waitedDone > 0 ? SETTLED_MS : UNSETTLED_MS)) return;
      clearInterval(settle);
      settled = true;
      Module.polySettledAt = performance.now();
      settledFiles.forEach(function (entry) { if (entry.state === 'lazy') fetchAsset(entry); });
    }, 100);
  }

  // Once the game is up and has fetched nothing for a few seconds (the library is showing and has
  // what it asked for), the files kept for that moment are fetched, and the service worker
  // (web/sw.js) is registered: it installs (its shell from the HTTP cache) and fills in the other
  // assets one at a time. Until then the first visit's bytes all go to the first screen.
  var IDLE_MS = 3000, IDLE_FRAMES = 60;
  if (globalThis.navigator && navigator.serviceWorker && globalThis.setInterval) {
    var watch = setInterval(function () {
      // Idle: nothing fetched for a few seconds and many frames (a loaded phone draws few).
      if (fetchesRunning > 0 || waited.length || !(Module.polyFrames > 0)) return;
      if (framesAtFetch < 0) framesAtFetch = Module.polyFrames;
      if (Date.now() - lastFetch < IDLE_MS || Module.polyFrames - framesAtFetch < IDLE_FRAMES) return;
      clearInterval(watch);
      idleFiles.forEach(function (entry) { if (entry.state === 'lazy') fetchAsset(entry); });
      navigator.serviceWorker.register('sw.js').then(function () {
        return navigator.serviceWorker.ready;
      }).then(function (registration) {
        Module.polyWorkerAt = performance.now();
        if (registration.active) registration.active.postMessage('fill');
      }).catch(function (err) {
        console.warn('polypuzzle: no offline play: ' + err);
      });
    }, 500);
  }

  // The phone's back button, and the browser's, is the game's back key (it closes the dialog on
  // top, and in the library asks before quitting): the page keeps an entry of its own on top of
  // the history, and a return from it counts a press (Module.polyBackPresses, which the backend
  // takes each frame) and puts the entry back. So back never leaves the page, nor closes an
  // installed app, on its own; the game leaves it when the player quits (Module.polyLeave, the
  // backend's move to the back), by going back past that entry. Chromium's back button skips
  // an entry added before the player has touched the page, so until the first touch it may
  // still leave at once, as it leaves any page the player has not used. Only the phone's
  // platform has a back key.
  if (globalThis.history && globalThis.addEventListener && platform === 'android') {
    // A reload stays on the page's entry.
    var guarded = !!(history.state && history.state.polyBack), leaving = false, leaveTimer = 0;
    var guard = function () {
      if (guarded || leaving) return;
      history.pushState({polyBack: true}, '');
      guarded = true;
    };
    // Past the page's own place, to where the player came from; where nothing comes before it
    // (an installed app's start) the window closes, if the browser lets a page close it.
    var leavePage = function () {
      history.back();
      leaveTimer = setTimeout(function () {
        leaving = false;
        globalThis.close();
      }, 500);
    };
    globalThis.addEventListener('popstate', function (e) {
      if (e.state && e.state.polyBack) {  // forward again, onto the page's entry
        guarded = true;
        return;
      }
      guarded = false;
      if (leaving) {
        leavePage();
        return;
      }
      Module.polyBackPresses = (Module.polyBackPresses || 0) + 1;
      guard();
    });
    globalThis.addEventListener('pagehide', function () { clearTimeout(leaveTimer); });
    // A page still there after the player quit (or back from the browser's page cache) takes its
    // entry again at the next touch.
    globalThis.addEventListener('pointerdown', guard, {capture: true, passive: true});
    Module.polyLeave = function () {
      if (leaving) return;
      leaving = true;
      if (guarded) history.back();  // the popstate goes on from the page's own place
      else leavePage();
    };
    guard();
  }

  // A hidden page may be closed without another word: what is written so far goes to storage.
  if (globalThis.addEventListener) globalThis.addEventListener('pagehide', function () { Module.polySyncStorage(); });
})();
