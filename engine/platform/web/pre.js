// Runs in the page before the program starts (linked with --pre-js).
//
//  * The command line comes from the address: ?autoplay=NAME, ?platform=KIND, ?frames=N;
//    a touch screen takes the phone's branches unless ?platform says otherwise, and autoplay runs
//    like the desktop's (no ads in its way) unless ?platform asks for a phone.
//  * /data, the player's data folder, lives in IndexedDB: read in before main, written back by
//    Module.polySyncStorage (the backend calls it when the preference store writes out and on pause).
//  * /assets holds every shipped file by name and size, but a file's bytes are fetched only when
//    the game first reads it (assets/index.json lists them), so nothing is loaded up front.
//    Once the service worker (web/sw.js) runs the page, every asset comes from its cache instead.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var query = new URLSearchParams(globalThis.location ? location.search : '');
  var args = ['--data-dir', '/data'];
  var touch = globalThis.navigator && (navigator.maxTouchPoints > 0 || 'ontouchstart' in globalThis);
  args.push('--platform', query.get('platform') || (touch && !query.get('autoplay') ? 'android' : 'other'));
  if (query.get('autoplay')) args.push('--autoplay', query.get('autoplay'));
  if (query.get('frames')) args.push('--frames', query.get('frames'));
  Module.arguments = (Module.arguments || []).concat(args);

  var assetBase = Module.polyAssetBase || 'assets/';

  function assetUrl(path) {
    return assetBase + path.split('/').map(encodeURIComponent).join('/');
  }

  // Bytes of one asset, read at once: the game reads its files synchronously.
  function readAsset(path) {
    var xhr = new XMLHttpRequest();
    xhr.open('GET', assetUrl(path), false);
    xhr.overrideMimeType('text/plain; charset=x-user-defined');
    xhr.send(null);
    if (xhr.status !== 200) throw new FS.ErrnoError(29 /* EIO */);
    var text = xhr.responseText;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    Module.polyAssetBytes = (Module.polyAssetBytes || 0) + bytes.length;
    return bytes;
  }

  function lazyFile(path, size) {
    var slash = path.lastIndexOf('/');
    var dir = '/assets' + (slash >= 0 ? '/' + path.substring(0, slash) : '');
    FS.mkdirTree(dir);
    var node = FS.createFile(dir, path.substring(slash + 1), null, true, false);
    node.usedBytes = size;
    var settle = function (value) {
      Object.defineProperty(node, 'contents', {value: value, writable: true, configurable: true, enumerable: true});
    };
    Object.defineProperty(node, 'contents', {
      configurable: true,
      enumerable: true,
      get: function () {
        var bytes = readAsset(path);
        settle(bytes);
        node.usedBytes = bytes.length;
        return bytes;
      },
      set: settle,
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
      // Under the service worker the assets come from its cache, offline too; the page's
      // reads at once cannot go through the worker, so they are fetched before the start.
      var worker = globalThis.navigator && navigator.serviceWorker && navigator.serviceWorker.controller;
      if (!worker) {
        list.forEach(function (entry) { lazyFile(entry[0], entry[1]); });
        removeRunDependency('poly-assets');
        return;
      }
      return Promise.all(list.map(function (entry) {
        return fetch(assetUrl(entry[0])).then(function (r) { return r.ok ? r.arrayBuffer() : null; })
          .catch(function () { return null; })
          .then(function (buffer) {
            if (!buffer) return lazyFile(entry[0], entry[1]);
            var slash = entry[0].lastIndexOf('/');
            var dir = '/assets' + (slash >= 0 ? '/' + entry[0].substring(0, slash) : '');
            FS.mkdirTree(dir);
            FS.createDataFile(dir, entry[0].substring(slash + 1), new Uint8Array(buffer), true, false, true);
          });
      })).then(function () { removeRunDependency('poly-assets'); });
    }).catch(function (err) {
      console.error('polypuzzle: cannot read the asset list: ' + err);
    });
  }]);

  // A hidden page may be closed without another word: what is written so far goes to storage.
  if (globalThis.addEventListener) globalThis.addEventListener('pagehide', function () { Module.polySyncStorage(); });
})();
