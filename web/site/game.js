// The page around the game: its command line from the address, its log on the console, the
// loading bar, saves in IndexedDB, sound and motion sensors unlocked by the first touch, and the
// service worker that lets it start offline.
'use strict';
(function () {
  // Art is rasterised for the canvas's pixels; past twice the CSS pixels a phone's screen shows
  // no more detail, and every extra pixel costs drawing time and memory.
  const kMaxPixelRatio = 2;
  const ratio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
                Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  if (ratio && ratio.get && ratio.configurable !== false) {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true, get() { return Math.min(kMaxPixelRatio, ratio.get.call(window) || 1); } });
  }

  // ?seed=N&scene=N&autoplay=1|lose|skip, always with time-stamped log lines.
  function commandLine() {
    const q = new URLSearchParams(location.search), args = ['--log-time'];
    const num = k => { const v = q.get(k); return v !== null && /^\d{1,9}$/.test(v) ? v : null; };
    if (num('seed') !== null) args.push('--seed', num('seed'));
    if (num('scene') !== null) args.push('--scene', num('scene'));
    const auto = { '1': '--autoplay', 'lose': '--autoplay=lose', 'skip': '--autoplay=skip' }[q.get('autoplay')];
    if (auto) args.push(auto);
    return args;
  }

  const loading = document.getElementById('loading'), fill = document.getElementById('fill'),
        status = document.getElementById('status'), canvas = document.getElementById('canvas');
  function progress(share, text) {
    fill.style.width = Math.round(100 * Math.max(0, Math.min(1, share))) + '%';
    if (text !== undefined) status.textContent = text;
  }

  // Web Audio starts suspended until the player touches the page; OpenAL's contexts are made by
  // the game, so they are collected as they are made and resumed at every touch until they run.
  const contexts = [];
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Base = window[name];
    if (!Base) continue;
    window[name] = class extends Base { constructor(...a) { super(...a); contexts.push(this); } };
  }
  let askedMotion = false;
  function onGesture() {
    for (const c of contexts) if (c.state === 'suspended') c.resume().catch(() => {});
    // iOS shows motion events only once the player allows them, asked from a tap.
    if (!askedMotion && window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function') {
      askedMotion = true;
      DeviceMotionEvent.requestPermission().catch(() => {});
    }
  }
  for (const ev of ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'])
    window.addEventListener(ev, onGesture, { capture: true, passive: true });
  // No page zoom, scrolling or text selection under the fingers.
  for (const ev of ['gesturestart', 'dblclick', 'selectstart'])
    document.addEventListener(ev, e => e.preventDefault(), { passive: false });
  document.addEventListener('touchmove', e => e.preventDefault(), { passive: false });

  const kSaves = '/libsdl';
  window.Module = {
    canvas,
    arguments: commandLine(),
    print: text => console.log(text),
    printErr: text => console.error(text),
    setStatus: text => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) progress(0.1 + 0.85 * Number(m[1]) / Number(m[2]), 'Loading');
    },
    preRun: [() => {
      // Saves and options live in SDL's data folder; the folder is IndexedDB's, read back before
      // the game starts.
      FS.mkdir(kSaves);
      FS.mount(IDBFS, {}, kSaves);
      addRunDependency('saves');
      FS.syncfs(true, err => {
        if (err) console.error('saves: the browser storage could not be read: ' + err);
        removeRunDependency('saves');
      });
    }],
    onRuntimeInitialized: () => { progress(1, ''); },
    // A store of the save folder, asked for by the game after each save; one at a time.
    ddStoreState: 0,
    ddStore: () => {
      Module.ddStoreState = 1;
      FS.syncfs(false, err => { Module.ddStoreState = err ? 3 : 2; });
    },
    ddEnded: code => {
      loading.classList.remove('done');
      progress(1, code ? 'The game could not start. Reload the page to try again.'
                       : 'The game is closed. Reload the page to play again.');
    },
  };
  // The loading cover goes once the game draws its first frame.
  (function watchFirstFrame() {
    if (window.Module.calledRun && canvas.width > 1) {
      requestAnimationFrame(() => loading.classList.add('done'));
      canvas.focus();
      return;
    }
    requestAnimationFrame(watchFirstFrame);
  })();
  progress(0.05, 'Loading');

  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol))
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
})();
