// The page around the game: the canvas's shape, the loading bar, the
// persistent data folder, the page's configuration and the audio start.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = loading.querySelector('.fill');
  var label = loading.querySelector('.text');
  var query = new URLSearchParams(location.search);

  // A portrait screen is the phone: the canvas fills it. Anything wider gets
  // a centred portrait column as tall as the page.
  function canvasShape() {
    var w = window.innerWidth, h = window.innerHeight;
    if (w > h * 3 / 4) w = Math.round(h * 9 / 16);
    return { w: Math.max(1, w), h: Math.max(1, h) };
  }
  var shape = canvasShape();
  canvas.style.width = shape.w + 'px';
  canvas.style.height = shape.h + 'px';

  var language = query.get('lang') || (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
  var args = ['--data-dir', '/data', '--screen', shape.w + 'x' + shape.h, '--language', language];
  if (query.get('seed')) args.push('--seed', query.get('seed'));
  if (query.get('autoplay')) args.push('--autoplay');

  // Write-backs of the data folder to IndexedDB, one at a time.
  var syncing = false, again = false;
  function sync() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('whiskbot: saving to the browser failed', err);
      if (again) { again = false; sync(); }
    });
  }
  var pendingCommit = false;

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [function () {
      // Settings and logs persist across visits in IndexedDB.
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      addRunDependency('whiskbot-data');
      FS.syncfs(true, function (err) {
        if (err) console.warn('whiskbot: reading saved data failed', err);
        removeRunDependency('whiskbot-data');
      });
      // Deployment settings (API and rank addresses, keys) beside the page.
      addRunDependency('whiskbot-config');
      fetch('config.json', { cache: 'no-cache' })
        .then(function (r) { return r.ok ? r.text() : ''; })
        .catch(function () { return ''; })
        .then(function (text) {
          if (text && text.trim() && text.trim() !== '{}') {
            FS.writeFile('/config.json', text);
            args.push('--config', '/config.json');
          }
          removeRunDependency('whiskbot-config');
        });
    }],
    appSyncStorage: sync,
    appStorageCommitted: function () {
      if (pendingCommit) return;
      pendingCommit = true;
      setTimeout(function () { pendingCommit = false; sync(); }, 0);
    },
    setStatus: function (text) {
      if (!text) return;
      var m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      label.textContent = m ? 'Loading…' : text;
    },
    onRuntimeInitialized: function () { loading.style.display = 'none'; },
    onAbort: function (what) {
      loading.style.display = '';
      loading.classList.add('error');
      label.textContent = 'The game stopped: ' + what;
    },
    onAppExit: function () {
      loading.style.display = '';
      label.textContent = 'Thanks for playing! Reload to play again.';
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); }
  };

  // Browsers start audio only after a gesture: resume SDL's context on the first one.
  function resumeAudio() {
    var sdl = window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });
  window.addEventListener('pagehide', function () { if (window.FS) sync(); });
  // The test harness reads the game's state through this.
  // Where a UI object is on the page (CSS pixels), or null.
  window.whiskbotLocate = function (path) {
    var m = window.Module;
    if (!m.calledRun || !m._app_locate) return null;
    var at = m.ccall('app_locate', 'string', ['string'], [path]);
    at = JSON.parse(at);
    if (!at.found) return null;
    var r = canvas.getBoundingClientRect();
    return { x: r.left + at.x * r.width, y: r.top + at.y * r.height };
  };
  // The script's query of a UI object, or null before the game runs.
  window.whiskbotQuery = function (path) {
    var m = window.Module;
    if (!m.calledRun || !m._app_query) return null;
    return JSON.parse(m.ccall('app_query', 'string', ['string'], [path]));
  };
  // null until the game runs.
  window.whiskbotState = function () {
    var m = window.Module;
    if (!m.calledRun || !m._app_state) return null;
    return JSON.parse(m.UTF8ToString(m._app_state()));
  };
})();
