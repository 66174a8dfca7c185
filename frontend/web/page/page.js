// The page around KOMAYUKI's WebAssembly: the window frame, the canvas,
// the message box, the sounds, loading the program and saying when that
// failed (the menu bar is menubar.js). The core in the wasm makes the
// decisions; the page object below is its backend (library.js hands each
// backend call to it) and only draws, shows and listens.
'use strict';

(function () {
  const FONT_FAMILY = 'KomayukiMincho';  // the page's own cut of IPA P Mincho
  const FONT_FILE = 'komayuki-mincho.woff2';
  const FONT_WAIT_MS = 5000;  // a font that neither loads nor fails: start without it
  const LONG_PRESS_MS = 500;  // a finger held this long, still, is the right button
  const STILL_PX = 10;        // CSS pixels a finger may drift and still be still

  const placeEl = document.getElementById('place');
  const frameEl = document.getElementById('frame');
  const clientEl = document.getElementById('client');
  const stage = document.getElementById('stage');
  const surface = document.getElementById('surface');
  const canvas = document.getElementById('canvas');
  const sideEl = document.getElementById('side');
  const sideCanvas = document.getElementById('side-canvas');
  const loadingEl = document.getElementById('loading');
  const box = document.getElementById('box');
  const boxTitle = document.getElementById('box-title');
  const boxPrompt = document.getElementById('box-prompt');
  const boxOk = document.getElementById('box-ok');
  const endedEl = document.getElementById('ended');

  let ctx = null;
  let wasm = null;  // the Module once the runtime is up
  let ended = false;  // the frame is gone; the core itself takes no input any more
  let factor = 1;  // device pixels per canvas pixel, as the core shows the canvas
  let crisp = 1;   // 1: each canvas pixel an exact block of device pixels
  // The canvas as panes, as the core lays them out (none: the one window):
  // canvas rectangles, each at its device place and factor.
  let panes = [];
  let barsBeside = 0;
  let fontStack = 'serif';
  const pictures = [];

  const ratio = () => window.devicePixelRatio || 1;
  const rgb = (r, g, b) => `rgb(${r},${g},${b})`;

  // Runs fn as a task of its own, after the browser has painted.
  const channel = new MessageChannel();
  const tasks = [];
  channel.port1.onmessage = () => tasks.shift()();
  function afterPaint(fn) {
    tasks.push(fn);
    channel.port2.postMessage(0);
  }

  // ---- The window -------------------------------------------------------

  // The frame at its device size, its bars at their own CSS size as a
  // desktop's are at the screen's ratio. The one window: the canvas zoomed
  // so that each canvas pixel covers `factor` device pixels, its corner on
  // the client area's. Panes: each a clipped view of the canvas at its own
  // place and factor, the board pane the canvas itself, the side pane a
  // copy of its rectangle.
  function layout() {
    const [, , width, height] = page.windowRect;
    const r = ratio();
    frameEl.classList.toggle('panes', panes.length > 0);
    frameEl.classList.toggle('beside', panes.length > 0 && barsBeside !== 0);
    frameEl.style.width = `${width / r}px`;
    frameEl.style.height = `${height / r}px`;
    const [board, side] = panes.length ? panes : [{ left: 0, top: 0, x: 0, y: 0, factor, crisp }];
    showPane(surface, board);
    canvas.style.margin = `${-board.top}px 0 0 ${-board.left}px`;
    sideEl.hidden = !side;
    if (side) {
      sideCanvas.width = side.width;
      sideCanvas.height = side.height;
      showPane(sideEl, side);
      sideCanvas.classList.toggle('smooth', !side.crisp);
      copySide();
    }
    canvas.classList.toggle('smooth', !board.crisp);
    snap();
    showCursor();
  }

  // A pane zoomed to its factor: its place and size are given in its own
  // zoomed pixels, the canvas's.
  function showPane(el, pane) {
    const f = pane.factor;
    el.style.zoom = String(f / ratio());
    el.style.left = `${pane.x / f}px`;
    el.style.top = `${pane.y / f}px`;
    el.style.width = pane.width ? `${pane.width}px` : '';
    el.style.height = pane.height ? `${pane.height}px` : '';
    el.classList.toggle('clipped', !!pane.width);
  }

  // The side pane shows the canvas's pixels in its rectangle, copied before
  // each paint that follows drawing.
  let sideDirty = false;
  function copySide() {
    sideDirty = false;
    const side = panes[1];
    if (!side || !ctx) return;
    const c = sideCanvas.getContext('2d', { alpha: false });
    c.imageSmoothingEnabled = false;
    c.drawImage(canvas, side.left, side.top, side.width, side.height, 0, 0, side.width, side.height);
  }
  function drawn() {
    if (sideDirty || panes.length < 2) return;
    sideDirty = true;
    requestAnimationFrame(copySide);
  }

  // The stage in the client area holds the canvas, the panes and the
  // cursor; its corner is the one the core's device pixels count from. It
  // lies where a CSS pixel and a device pixel are both whole: Chromium
  // paints a canvas at its position rounded to whole CSS pixels (at least
  // where it emulates the ratio). The one window moves by a little in the
  // page, its place, so that the canvas fills the client area from its
  // corner; panes, in a frame that fills the viewport, move the stage.
  function snap() {
    const r = ratio();
    const s = rule('step', r) / r;
    const moved = frameEl.classList.contains('panes') ? stage : placeEl;
    for (const el of [placeEl, stage]) {
      el.style.left = '0px';
      el.style.top = '0px';
    }
    const at = stage.getBoundingClientRect();
    const by = (v) => Math.round(v / s) * s - v;
    moved.style.left = `${by(at.left)}px`;
    moved.style.top = `${by(at.top)}px`;
  }

  // The display rule's own small module (frontend/web/layout.cpp), for the
  // frame before the program has loaded; in hexadecimal, which compresses
  // better than Base64.
  const rule = (() => {
    const bytes = Uint8Array.from('@LAYOUT_RULE@'.match(/../g), (h) => parseInt(h, 16));
    let exports = null;
    try {
      exports = new WebAssembly.Instance(new WebAssembly.Module(bytes), {}).exports;
    } catch (err) {
      return () => 0;
    }
    return (what, ...args) => exports[what](...args);
  })();

  // Until the core runs, the frame its first layout will give, from the
  // same rule on the same screen.
  function firstLayout() {
    if (wasm) return;
    const [w, h] = page.workArea();
    const [above, beside] = page.bars();
    const [count, besides, width, height] = [0, 1, 2, 3].map((p) => rule('layout', ratio(), w, h, above, beside, p));
    if (!width) return;
    page.windowRect = [0, 0, width, height];
    frameEl.classList.toggle('panes', count > 0);
    frameEl.classList.toggle('beside', count > 0 && besides !== 0);
    frameEl.style.width = `${width / ratio()}px`;
    frameEl.style.height = `${height / ratio()}px`;
    snap();
  }

  // The client area's size in device pixels, as the browser lays it out.
  new ResizeObserver((entries) => {
    const size = entries[entries.length - 1].devicePixelContentBoxSize[0];
    if (wasm) wasm._komayuki_client(size.inlineSize, size.blockSize);
  }).observe(clientEl, { box: 'device-pixel-content-box' });

  function screenChanged() {
    if (wasm) wasm._komayuki_screen_changed();
    else firstLayout();
  }
  window.addEventListener('resize', screenChanged);
  // A change of the ratio alone (another screen) fires no resize.
  function watchRatio() {
    matchMedia(`(resolution: ${ratio()}dppx)`).addEventListener(
      'change',
      () => {
        watchRatio();
        screenChanged();
      },
      { once: true },
    );
  }
  watchRatio();

  // ---- The backend ------------------------------------------------------

  const page = {
    // What the game set last, in device pixels: a page has no screen
    // position to give, so the frame stays centred whatever left and top say.
    windowRect: [0, 0, 0, 0],

    deviceRatio: ratio,

    // The viewport in device pixels, the frame's bars inside the window.
    workArea() {
      const r = ratio();
      const view = document.documentElement;
      return [Math.floor(view.clientWidth * r), Math.floor(view.clientHeight * r)];
    },

    windowMove(left, top) {
      page.windowRect[0] = left;
      page.windowRect[1] = top;
    },

    windowResize(width, height) {
      page.windowRect[2] = width;
      page.windowRect[3] = height;
      layout();
    },

    show(f, isCrisp) {
      factor = f;
      crisp = isCrisp;
    },

    // The bars' height above the client area and width beside it, in
    // device pixels, as the style sheet sizes them on this screen.
    bars() {
      const style = getComputedStyle(document.documentElement);
      const css = (name) => parseFloat(style.getPropertyValue(name)) || 0;
      const r = ratio();
      return [Math.round((css('--bar') + css('--menubar')) * r), Math.round(css('--beside') * r)];
    },

    showPanes(list, beside) {
      panes = list;
      barsBeside = beside;
    },

    // The keyboard's cursor: rectangles of device pixels, four numbers each.
    cursor(rects, r, g, b) {
      cursorRects = rects;
      cursorColour = rgb(r, g, b);
      showCursor();
    },

    openMenuBar() {
      menu.light();
      menubarEl.focus();
    },

    fontFaces(names) {
      fontStack = [...names, FONT_FAMILY].map((n) => JSON.stringify(n)).join(', ') + ', serif';
    },

    // The canvas only grows: what was drawn stays, the new part takes the colour.
    canvasSize(width, height, r, g, b) {
      const old = ctx && ctx.getImageData(0, 0, canvas.width, canvas.height);
      canvas.width = width;
      canvas.height = height;
      ctx = canvas.getContext('2d', { alpha: false });
      ctx.imageSmoothingEnabled = false;
      ctx.textBaseline = 'top';
      ctx.fillStyle = rgb(r, g, b);
      ctx.fillRect(0, 0, width, height);
      if (old) ctx.putImageData(old, 0, 0);
    },

    fill(r, g, b) {
      ctx.fillStyle = rgb(r, g, b);
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      drawn();
    },

    picture(id, width, height, rows) {
      const rgba = new Uint8ClampedArray(width * height * 4);
      for (let i = 0, j = 0; i < rows.length; i += 3, j += 4) {
        rgba[j] = rows[i];
        rgba[j + 1] = rows[i + 1];
        rgba[j + 2] = rows[i + 2];
        rgba[j + 3] = 255;
      }
      pictures[id] = new ImageData(rgba, width, height);
    },

    // An opaque copy, exact to the pixel.
    paint(id, x, y) {
      if (pictures[id]) ctx.putImageData(pictures[id], x, y);
      drawn();
    },

    // Four one-pixel edges covering both corners.
    box(left, top, right, bottom, r, g, b) {
      const w = right - left + 1;
      const h = bottom - top + 1;
      ctx.fillStyle = rgb(r, g, b);
      ctx.fillRect(left, top, w, 1);
      ctx.fillRect(left, bottom, w, 1);
      ctx.fillRect(left, top, 1, h);
      ctx.fillRect(right, top, 1, h);
      drawn();
    },

    text(x, y, text, pixels, bold, r, g, b) {
      ctx.font = `${bold ? 'bold ' : ''}${pixels}px ${fontStack}`;
      ctx.fillStyle = rgb(r, g, b);
      ctx.fillText(text, x, y);
      drawn();
    },

    // Wakes the handler once the next frame, with everything drawn so
    // far, has been painted.
    waitFrame(wake) {
      requestAnimationFrame(() => afterPaint(wake));
    },

    menuItem(item, caption, parent, hasSubmenu) {
      menu.add(item, caption, parent, hasSubmenu);
    },

    check(item) {
      menu.check(item);
    },

    messageBox(prompt, title, wake) {
      menu.closeAll();
      boxTitle.textContent = title;
      boxPrompt.textContent = prompt;
      boxWake = wake;
      boxReturn = document.activeElement;
      box.showModal();
      boxOk.focus();
    },

    soundStart(name) {
      return sound.play(name);
    },

    end() {
      ended = true;
      menu.closeAll();
      placeEl.style.display = 'none';
      endedEl.hidden = false;
      document.getElementById('again').focus();
    },
  };

  // ---- The message box --------------------------------------------------

  let boxWake = null;
  let boxReturn = null;  // what had the focus when the box opened
  function closeBox() {
    if (!boxWake) return;
    const wake = boxWake;
    boxWake = null;
    box.close();
    if (boxReturn && boxReturn.isConnected && boxReturn !== document.body) boxReturn.focus();
    boxReturn = null;
    afterPaint(wake);
  }
  boxOk.addEventListener('click', closeBox);
  box.addEventListener('cancel', (e) => {
    e.preventDefault();
    closeBox();
  });
  box.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' || e.key === ' ' || e.key === 'Escape') {
      e.preventDefault();
      closeBox();
    }
  });
  // A dialog closed any other way still lets the handler go on.
  box.addEventListener('close', closeBox);

  // ---- Input to the game ------------------------------------------------

  const menubarEl = document.getElementById('menubar');
  const menu = komayukiMenubar(
    menubarEl,
    (item) => {
      if (wasm && !box.open) wasm._komayuki_menu(item);
    },
    () => box.open,
    () => clientEl.focus(),
  );
  // The board cursor: the core moves it and presses with it; the page
  // shows the device pixels it was told, from the stage's corner, over the
  // canvas and its panes and never on them.
  let cursorRects = [];
  let cursorColour = '';
  const cursorEl = document.createElement('div');
  cursorEl.id = 'cursor';
  stage.appendChild(cursorEl);
  function showCursor() {
    const r = ratio();
    const strips = [];
    for (let i = 0; i + 3 < cursorRects.length; i += 4) {
      const [left, top, right, bottom] = cursorRects.slice(i, i + 4);
      const strip = document.createElement('div');
      Object.assign(strip.style, {
        left: `${left / r}px`, top: `${top / r}px`,
        width: `${(right - left) / r}px`, height: `${(bottom - top) / r}px`,
        background: cursorColour,
      });
      strips.push(strip);
    }
    cursorEl.replaceChildren(...strips);
  }
  // Keys go to the core by their names; what it leaves is the browser's.
  // Keys on a button, or on the menu bar while it is lit, are theirs.
  function keyToCore(e, down) {
    if (!wasm || ended || e.target.closest?.('button, dialog')) return;
    if (down && menu.active && menu.key(e)) {
      e.preventDefault();
      return;
    }
    if (menu.active) return;
    const name = new TextEncoder().encode(e.key.slice(0, 16));
    const at = wasm._komayuki_key_name();
    wasm.HEAPU8.set(name, at);
    wasm.HEAPU8[at + name.length] = 0;
    const taken = down
      ? wasm._komayuki_key(e.shiftKey, e.ctrlKey, e.altKey, e.metaKey, e.repeat, e.timeStamp)
      : wasm._komayuki_key_up();
    // A key whose handler waits (for a box or a frame) answers before the
    // core could: it was the core's.
    if (taken || wasm._komayuki_busy()) e.preventDefault();
  }
  window.addEventListener('keydown', (e) => keyToCore(e, true));
  window.addEventListener('keyup', (e) => keyToCore(e, false));

  // A press in device pixels from the stage's corner, which lies on a
  // device pixel (snap); the core maps it through the pane it lands in.
  // Pointer events carry the fractions of a CSS pixel that mouse events
  // drop; under a pinch zoom they and the stage's rectangle are both in the
  // page's own CSS pixels.
  function press(button, e, [x, y]) {
    wasm._komayuki_press(button, e.shiftKey, e.ctrlKey, e.altKey, x, y);
  }
  function devicePoint(e) {
    const r = ratio();
    const at = stage.getBoundingClientRect();
    return [(e.clientX - at.left) * r, (e.clientY - at.top) * r];
  }
  // A finger: lifted soon, it is the left button where it landed; held
  // still for LONG_PRESS_MS, the right button there. One that moves off,
  // or that a second finger joins (a pinch: the browser zooms), presses
  // nothing. A mouse and a pen press at once, as they always have.
  let touch = null;  // {id, x, y, at, timer} while a finger is down
  const fingers = new Set();  // the touch pointers down on the client area
  function dropTouch() {
    if (touch) clearTimeout(touch.timer);
    touch = null;
  }
  const onGame = (e) => wasm && !e.target.closest('#loading, #failed');
  clientEl.addEventListener('pointerdown', (e) => {
    if (!onGame(e)) return;
    e.preventDefault();
    if (e.pointerType === 'touch') {
      fingers.add(e.pointerId);
      if (fingers.size > 1) {
        dropTouch();
        return;
      }
      const at = devicePoint(e);
      touch = { id: e.pointerId, x: e.clientX, y: e.clientY, at };
      touch.timer = setTimeout(() => {
        dropTouch();
        press(2, {}, at);
      }, LONG_PRESS_MS);
      return;
    }
    press(e.button, e, devicePoint(e));
  });
  clientEl.addEventListener('pointermove', (e) => {
    if (touch && e.pointerId === touch.id && Math.hypot(e.clientX - touch.x, e.clientY - touch.y) > STILL_PX) dropTouch();
  });
  clientEl.addEventListener('pointerup', (e) => {
    fingers.delete(e.pointerId);
    if (!touch || e.pointerId !== touch.id) return;
    const { at } = touch;
    dropTouch();
    press(0, {}, at);
  });
  // A finger's lift is its press: no click follows it onto what the press
  // opened (a box's OK where the finger was).
  clientEl.addEventListener('touchend', (e) => {
    if (e.cancelable && e.touches.length === 0) e.preventDefault();
  }, { passive: false });
  clientEl.addEventListener('pointercancel', (e) => {
    fingers.delete(e.pointerId);
    if (touch && e.pointerId === touch.id) dropTouch();
  });
  frameEl.addEventListener('contextmenu', (e) => e.preventDefault());

  // ---- Sounds -----------------------------------------------------------

  // The build's own files, as assemble.py named them by their content.
  const BUILD = window.komayukiBuild;

  // The MP3s are fetched once, at the first press or once the page has
  // settled after its first frame, and decoded at once, offline; they play
  // once a press or a key has allowed an audio context. Until then every
  // sound stays silent.
  const sound = {
    ctx: null,
    buffers: new Map(),
    refused: false,
    asked: false,

    load() {
      if (this.asked) return;
      this.asked = true;
      let decoder;
      try {
        decoder = new OfflineAudioContext(1, 1, 44100);
      } catch (err) {
        console.warn('KOMAYUKI: the browser decodes no audio; sounds stay silent');
        return;
      }
      for (const [name, file] of Object.entries(BUILD.sounds)) {
        // Named by its content: whatever copy the browser holds is the right one.
        fetch(file, { cache: 'force-cache' })
          .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(r.status))))
          .then((bytes) => decoder.decodeAudioData(bytes))
          .then((buffer) => this.buffers.set(name, buffer))
          .catch(() => console.warn(`KOMAYUKI: sound "${name}" did not load; it stays silent`));
      }
    },

    start() {
      if (this.ctx || this.refused) return;
      try {
        this.ctx = new AudioContext();
        const resumed = this.ctx.resume();
        if (resumed && resumed.catch) resumed.catch(() => {});
      } catch (err) {
        this.refused = true;
        this.ctx = null;
        console.warn('KOMAYUKI: the browser refused audio; sounds stay silent');
      }
    },

    // Answers how long the sound plays in milliseconds, 0 when it does not.
    play(name) {
      const buffer = this.buffers.get(name);
      if (!this.ctx || this.ctx.state !== 'running' || !buffer) return 0;
      try {
        const source = this.ctx.createBufferSource();
        source.buffer = buffer;
        source.connect(this.ctx.destination);
        source.start();
      } catch (err) {
        return 0;
      }
      return Math.max(1, Math.ceil(buffer.duration * 1000));
    },
  };
  // The events that let a page start audio: a mouse's press, a finger's
  // lift, a key. Any press fetches the sounds.
  const allowAudio = (e) => {
    sound.load();
    if (e.type !== 'pointerdown' || e.pointerType === 'mouse') sound.start();
  };
  for (const type of ['pointerdown', 'pointerup', 'keydown']) window.addEventListener(type, allowAudio, true);

  // ---- Loading ----------------------------------------------------------

  const RUNTIME_WAIT_MS = 10000;  // the runtime's script ran, the .wasm came, and no start

  // A Japanese text's phrases ("|" between them) each kept on one line.
  function phrased(el, text) {
    el.replaceChildren(...text.split('|').map((part) => {
      const span = document.createElement('span');
      span.className = 'phrase';
      span.textContent = part;
      return span;
    }));
  }

  // What is loading, and how far, until the first frame: the first file
  // still awaited, the .wasm's bytes as they come.
  const loadingWhat = document.getElementById('loading-what');
  const loadingEn = document.getElementById('loading-en');
  const loadingBytes = document.getElementById('loading-bytes');
  const awaited = new Map([[BUILD.wasm, []], [BUILD.script, []]]);
  function loading(file, done, total) {
    if (done === null) awaited.delete(file);
    else awaited.set(file, [done, total]);
    const [what, [got, all] = []] = awaited.entries().next().value || [];
    if (!what) return;
    phrased(loadingWhat, `読み込み中…|${what}`);
    loadingEn.textContent = `Loading ${what}…`;
    loadingBytes.textContent =
      got === undefined ? '' : all ? `${kb(got)} / ${kb(all)} KB` : `${kb(got)} KB`;
  }
  const kb = (n) => (n / 1024).toFixed(1);

  // Loading or starting went wrong: the message in place of the canvas,
  // Japanese first, and a button that repairs and loads the page again.
  const FAILURES = {
    load: ['KOMAYUKI を|読み込めませんでした|（{file}）。|通信を|確かめて、|もう一度|お試しください。',
      'KOMAYUKI could not be loaded ({file}). Check the connection and try again.'],
    damaged: ['{file} が|壊れて|届きました。|もう一度|読み込むと、|取り直します。',
      '{file} arrived damaged. Try again to fetch it anew.'],
    offline: ['オフラインのため、|{file} を|読み込めません。|この版は|まだ|保存されていません。|' +
      '通信できる|ところで|もう一度|お試しください。',
    'You are offline, and {file} is not saved for offline play yet. Connect to the network and try again.'],
    start: ['KOMAYUKI の|プログラムを|開始できませんでした|（{file}）。|もう一度|お試しください。',
      'The KOMAYUKI program could not be started ({file}). Try again.'],
    wasm: ['このブラウザでは|KOMAYUKI を|動かせません|（WebAssembly に|対応していません）。',
      'This browser cannot run KOMAYUKI: it lacks WebAssembly.'],
  };
  let failedAlready = false;
  let failedFile = null;
  let runtimeTimer = 0;
  function fail(kind, file, detail) {
    if (failedAlready || started) return;
    failedAlready = true;
    failedFile = file;
    clearTimeout(runtimeTimer);
    if (detail) console.warn(`KOMAYUKI: ${file}: ${detail}`);
    const offline = navigator.onLine === false && (kind === 'load' || kind === 'damaged');
    const [ja, en] = FAILURES[offline ? 'offline' : kind].map((t) => t.replaceAll('{file}', file));
    phrased(document.getElementById('failed-ja'), ja);
    document.getElementById('failed-en').textContent = en;
    loadingEl.hidden = true;
    document.getElementById('failed').hidden = false;
    document.getElementById('retry').focus();
  }

  // The retry drops the failed file from every offline copy, so that the
  // worker fetches it anew past every cache, and loads the page again.
  async function retry() {
    try {
      const url = new URL(failedFile, location.href).href;
      for (const name of await caches.keys()) {
        if (name.startsWith('komayuki-')) await (await caches.open(name)).delete(url);
      }
    } catch (err) {
      // no offline copy to repair
    }
    location.reload();
  }
  document.getElementById('retry').addEventListener('click', retry);

  async function matches(bytes, hash) {
    // Outside a secure context there is no digest; the compile still checks the form.
    if (!(window.crypto && crypto.subtle)) return true;
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('') === hash;
  }

  // The .wasm, fetched (preloaded by index.html) while the runtime's
  // script still loads, its bytes counted as they come, checked against
  // the build's hash and compiled.
  const as = (kind) => (err) => Promise.reject(err.kind ? err : Object.assign(err, { kind }));
  function compileWasm() {
    const file = BUILD.wasm;
    loading(file, 0);
    return fetch(file)
      .then(async (r) => {
        if (!r.ok) throw Object.assign(new Error(`HTTP ${r.status}`), { kind: 'load' });
        // A compressed answer's length counts other bytes than the body's.
        const total = r.headers.get('Content-Encoding') ? 0 : Number(r.headers.get('Content-Length')) || 0;
        const chunks = [];
        let done = 0;
        try {
          for (const reader = r.body.getReader(); ;) {
            const { done: end, value } = await reader.read();
            if (end) break;
            chunks.push(value);
            done += value.length;
            loading(file, done, total);
          }
        } catch (err) {
          throw Object.assign(err, { kind: 'damaged' });  // cut off while it came
        }
        loading(file, null);
        const bytes = await new Blob(chunks).arrayBuffer();
        if (!(await matches(bytes, BUILD.sha256[file]))) {
          throw Object.assign(new Error(`${bytes.byteLength} bytes that are not this build's`), { kind: 'damaged' });
        }
        return WebAssembly.compile(bytes).catch(as('start'));
      })
      .catch(as('load'));
  }
  const failed = (err) => fail(err.kind || 'start', BUILD.wasm, err.message);
  let compiled = null;

  // The runtime asks for the instance once its script has run.
  function instantiateWasm(imports, receive) {
    compiled
      .then((module) =>
        WebAssembly.instantiate(module, imports).then(
          (instance) => receive(instance, module),
          (err) => Promise.reject(Object.assign(err, { kind: 'start' })),
        ),
      )
      .catch(failed);
    return {};
  }

  // ---- Start ------------------------------------------------------------

  // After the first frame: the offline copy of this build, and the sounds
  // once the page is idle. The worker hears which build this page runs,
  // so that it keeps that build's files while the page is open.
  function keepOffline() {
    const idle = () => (window.requestIdleCallback || setTimeout)(() => sound.load(), { timeout: 2000 });
    const workers = navigator.serviceWorker;
    if (!workers) {
      idle();
      return;
    }
    const tell = () => workers.controller && workers.controller.postMessage({ komayukiBuild: BUILD.version });
    workers.addEventListener('controllerchange', tell);
    tell();
    workers.register('sw.js').catch((err) => console.warn(`KOMAYUKI: no offline copy: ${err.message}`));
    workers.ready.then(idle);
  }

  let fontSettled = false;
  let runtimeReady = false;
  let started = false;
  function startWhenReady() {
    if (!fontSettled || !runtimeReady || started || failedAlready) return;
    started = true;
    clearTimeout(runtimeTimer);
    loadingEl.hidden = true;
    wasm._komayuki_start();
    requestAnimationFrame(() => afterPaint(keepOffline));
  }

  // The font's bytes come by fetch, which the load event does not wait
  // for, and are given up after FONT_WAIT_MS.
  const settle = (loaded) => {
    if (fontSettled) return;
    fontSettled = true;
    if (!loaded) console.warn('KOMAYUKI: the web font did not load; a fallback face stands in');
    startWhenReady();
  };
  const fontWait = new AbortController();
  setTimeout(() => {
    fontWait.abort();
    settle(false);
  }, FONT_WAIT_MS);
  fetch(BUILD.font, { signal: fontWait.signal })
    .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(r.status))))
    .then(async (bytes) => {
      if (!(await matches(bytes, BUILD.sha256[BUILD.font]))) throw new Error('not the build\'s font');
      const face = new FontFace(FONT_FAMILY, bytes);
      document.fonts.add(face);
      return face.load();
    })
    .then(
      () => settle(true),
      () => settle(false),
    );

  document.getElementById('again').addEventListener('click', () => location.reload());
  // The close box ends the program as 終わり does; the game runs nothing of
  // its own on closing.
  document.getElementById('close').addEventListener('click', () => {
    if (wasm) wasm._komayuki_close();
  });

  firstLayout();
  if (typeof WebAssembly !== 'object') {
    fail('wasm', 'WebAssembly');
    return;
  }
  compiled = compileWasm();
  compiled.catch(failed);
  window.Module = {
    page,
    instantiateWasm,
    // The pictures inside the .wasm come as one zlib stream (of stored
    // blocks: the server's compression of the .wasm takes them); the
    // program unpacks them itself when it starts.
    onRuntimeInitialized() {
      wasm = window.Module;
      runtimeReady = true;
      startWhenReady();
    },
    onAbort(what) {
      fail('start', BUILD.wasm, String(what));
    },
  };
  // The runtime's script, checked by its integrity: one that does not come
  // or comes cut fails to load; one that throws, or runs and never starts
  // the runtime within RUNTIME_WAIT_MS of the .wasm's arrival, fails to start.
  const runtime = document.createElement('script');
  runtime.src = BUILD.script;
  runtime.integrity = document.querySelector('link[rel=preload][as=script]').integrity;
  runtime.async = true;
  window.addEventListener('error', (e) => {
    if (e.filename === runtime.src) fail('start', BUILD.script, e.message);
  });
  runtime.onload = () => {
    loading(BUILD.script, null);
    compiled.then(() => {
      if (!runtimeReady) runtimeTimer = setTimeout(() => runtimeReady || fail('start', BUILD.script, 'the runtime never started'), RUNTIME_WAIT_MS);
    }, () => {});
  };
  runtime.onerror = () => fail('load', BUILD.script);
  document.body.appendChild(runtime);
})();
