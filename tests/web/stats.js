// The page's counters for the tests and the benchmark, read as
// window.komayukiStats. harness.js adds this script to every page before
// the page's own scripts run; it wraps the page object that the wasm calls
// (frontend/web/page/page.js), so that the page itself counts nothing.
'use strict';

(() => {
  const stats = {
    ended: false,
    refreshes: 0,     // frame waits the game made
    framesShown: 0,   // painted frames that showed new drawing
    firstFrameMs: null,
    boxes: 0,
    sounds: [],       // {name, played: true | false}
    queued: 0,        // presses on the canvas that came while a handler ran
    // true once the page's web font has loaded, false when the game
    // started without it, null before.
    get fontLoaded() {
      const face = [...document.fonts].find((f) => f.family === 'KomayukiMincho');
      if (face && face.status === 'loaded') return true;
      return stats.firstFrameMs === null ? null : false;
    },
  };
  window.komayukiStats = stats;

  // Every drawing call marks the canvas; the first animation frame after
  // it counts as one frame shown.
  let drawn = false;
  let watching = false;
  function touched() {
    drawn = true;
    if (watching) return;
    watching = true;
    requestAnimationFrame(() => {
      watching = false;
      if (!drawn) return;
      drawn = false;
      stats.framesShown++;
      if (stats.firstFrameMs === null) stats.firstFrameMs = performance.now();
    });
  }

  // Calls fn after each call of the page's method.
  function after(page, name, fn) {
    const own = page[name];
    page[name] = function (...args) {
      const result = own.apply(this, args);
      fn(result, ...args);
      return result;
    };
  }

  function watch(page) {
    for (const name of ['canvasSize', 'fill', 'paint', 'box', 'text']) after(page, name, touched);
    after(page, 'waitFrame', () => {
      stats.refreshes++;
      touched();
    });
    after(page, 'messageBox', () => stats.boxes++);
    after(page, 'soundStart', (ms, name) => stats.sounds.push({ name, played: ms > 0 }));
    after(page, 'end', () => {
      stats.ended = true;
    });
  }

  // The page assigns window.Module once with its page object in it.
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set(m) {
      if (m && m !== module && m.page) watch(m.page);
      module = m;
    },
  });

  window.addEventListener(
    'pointerdown',
    (e) => {
      const busy = module && module._komayuki_busy;
      if (e.target.id === 'canvas' && busy && busy()) stats.queued++;
    },
    true,
  );
})();
