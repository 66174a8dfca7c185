// The page around KOMAYUKI's WebAssembly: the window frame, the canvas,
// the message box and the sounds (the menu bar is menubar.js). The core in
// the wasm makes the decisions; the page object below is its backend
// (library.js hands each backend call to it) and only draws, shows and
// listens.
'use strict';

(function () {
  const FONT_FAMILY = 'KomayukiMincho';  // the page's own cut of IPA P Mincho
  const FONT_FILE = 'komayuki-mincho.woff2';
  const FONT_WAIT_MS = 5000;  // a font that neither loads nor fails: start without it

  const placeEl = document.getElementById('place');
  const frameEl = document.getElementById('frame');
  const clientEl = document.getElementById('client');
  const canvas = document.getElementById('canvas');
  const box = document.getElementById('box');
  const boxTitle = document.getElementById('box-title');
  const boxPrompt = document.getElementById('box-prompt');
  const boxOk = document.getElementById('box-ok');
  const endedEl = document.getElementById('ended');

  let ctx = null;
  let wasm = null;  // the Module once the runtime is up
  let ended = false;
  let factor = 1;  // device pixels per canvas pixel, as the core shows the canvas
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

  // The frame at its device size, zoomed so that each canvas pixel covers
  // `factor` device pixels, with the canvas's corner on a device pixel.
  function layout() {
    const [, , width, height] = page.windowRect;
    frameEl.style.zoom = String(factor / ratio());
    frameEl.style.width = `${width / factor}px`;
    frameEl.style.height = `${height / factor}px`;
    snap();
  }

  // The CSS pixels from one whole device pixel to the next that is a whole
  // CSS pixel too (4 at a ratio of 1.25); 0 when none is near.
  function step(r) {
    for (let s = 1; s <= 16; s++) if (Math.abs(s * r - Math.round(s * r)) < 1e-4) return s;
    return 0;
  }

  // The frame is centred in the page; the place around it moves it by a
  // little so that the canvas's corner lies on a device pixel. Chromium
  // paints a canvas at its position rounded to whole CSS pixels (at least
  // where it emulates the ratio), so the corner goes where both are whole.
  function snap() {
    const r = ratio();
    const s = step(r);
    placeEl.style.left = '0px';
    placeEl.style.top = '0px';
    const at = canvas.getBoundingClientRect();
    const by = (v) => (s ? Math.round(v / s) * s : Math.round(v * r) / r) - v;
    placeEl.style.left = `${by(at.left)}px`;
    placeEl.style.top = `${by(at.top)}px`;
  }

  // The client area's size in device pixels, as the browser lays it out.
  new ResizeObserver((entries) => {
    const size = entries[entries.length - 1].devicePixelContentBoxSize[0];
    if (wasm && !ended) wasm._komayuki_client(size.inlineSize, size.blockSize);
  }).observe(clientEl, { box: 'device-pixel-content-box' });

  function screenChanged() {
    if (wasm && !ended) wasm._komayuki_screen_changed();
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

    workArea() {
      const r = ratio();
      return [Math.floor(window.innerWidth * r), Math.floor(window.innerHeight * r)];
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

    showFactor(f, whole) {
      factor = f;
      canvas.classList.toggle('smooth', !whole);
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
    },

    text(x, y, text, pixels, bold, r, g, b) {
      ctx.font = `${bold ? 'bold ' : ''}${pixels}px ${fontStack}`;
      ctx.fillStyle = rgb(r, g, b);
      ctx.fillText(text, x, y);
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
  function closeBox() {
    if (!boxWake) return;
    const wake = boxWake;
    boxWake = null;
    box.close();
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

  const menu = komayukiMenubar(
    document.getElementById('menubar'),
    (item) => {
      if (wasm && !ended && !box.open) wasm._komayuki_menu(item);
    },
    () => box.open,
  );
  // The board cursor: the core moves it and presses with it; the page
  // only shows it, over the canvas and never on it.
  const CURSOR_KEYS = {
    ArrowLeft: 1, ArrowRight: 2, ArrowUp: 3, ArrowDown: 4,
    Enter: 5, ' ': 5, Escape: 6, Backspace: 6,
  };
  const cursorEl = document.createElement('div');
  cursorEl.id = 'cursor';
  cursorEl.hidden = true;
  clientEl.appendChild(cursorEl);
  function showCursor() {
    if (!wasm || ended || !wasm._komayuki_cursor(0)) {
      cursorEl.hidden = true;
      return;
    }
    const [left, top, right, bottom, colour, width] = [1, 2, 3, 4, 5, 6].map((p) => wasm._komayuki_cursor(p));
    Object.assign(cursorEl.style, {
      left: `${left}px`, top: `${top}px`,
      width: `${right - left + 1}px`, height: `${bottom - top + 1}px`,
      borderWidth: `${width}px`, borderColor: `#${colour.toString(16).padStart(6, '0')}`,
    });
    cursorEl.hidden = false;
  }
  window.addEventListener('keydown', (e) => {
    if (box.open || ended) return;
    if (menu.key(e)) {
      e.preventDefault();
      return;
    }
    const key = CURSOR_KEYS[e.key];
    // Keys on a button or the menu bar are theirs.
    if (!key || !wasm || e.altKey || e.ctrlKey || e.metaKey || e.target.closest?.('button, [role=menubar]')) return;
    e.preventDefault();
    wasm._komayuki_key(key);
    showCursor();
  });

  // A press in device pixels from the canvas's corner, which lies on a
  // device pixel (snap). Pointer events carry the fractions of a CSS pixel
  // that mouse events drop.
  const BUTTONS = { 0: 1, 1: 4, 2: 2 };  // DOM button -> left 1, middle 4, right 2
  canvas.addEventListener('pointerdown', (e) => {
    const button = BUTTONS[e.button];
    if (!wasm || ended || !button) return;
    e.preventDefault();
    const r = ratio();
    const at = canvas.getBoundingClientRect();
    const shift = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
    wasm._komayuki_press(button, shift, (e.clientX - at.left) * r, (e.clientY - at.top) * r);
    showCursor();
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // ---- Sounds -----------------------------------------------------------

  // The WAV files are fetched at once and decoded when the first press
  // allows an audio context; until then every sound stays silent.
  const sound = {
    ctx: null,
    bytes: new Map(),
    buffers: new Map(),
    refused: false,

    load() {
      fetch('sounds/sounds.json')
        .then((r) => (r.ok ? r.json() : []))
        .then((names) => {
          for (const name of names) {
            fetch(`sounds/${encodeURIComponent(name)}.wav`)
              .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(r.status))))
              .then((bytes) => {
                this.bytes.set(name, bytes);
                this.decode(name);
              })
              .catch(() => console.warn(`KOMAYUKI: sound "${name}" did not load; it stays silent`));
          }
        })
        .catch(() => console.warn('KOMAYUKI: the sound list did not load; sounds stay silent'));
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
        return;
      }
      for (const name of this.bytes.keys()) this.decode(name);
    },

    decode(name) {
      if (!this.ctx || this.buffers.has(name)) return;
      const bytes = this.bytes.get(name);
      if (!bytes) return;
      this.buffers.set(name, null);  // decoding
      let decoding;
      try {
        decoding = this.ctx.decodeAudioData(bytes.slice(0));
      } catch (err) {
        decoding = Promise.reject(err);
      }
      decoding.then(
        (buffer) => this.buffers.set(name, buffer),
        () => console.warn(`KOMAYUKI: sound "${name}" could not be decoded; it stays silent`),
      );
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
  sound.load();
  window.addEventListener('pointerdown', () => sound.start(), { capture: true, once: true });
  window.addEventListener('keydown', () => sound.start(), { capture: true, once: true });

  // ---- Start ------------------------------------------------------------

  let fontSettled = false;
  let runtimeReady = false;
  let started = false;
  function startWhenReady() {
    if (!fontSettled || !runtimeReady || started) return;
    started = true;
    wasm._komayuki_start();
  }

  const face = new FontFace(FONT_FAMILY, `url(${FONT_FILE}) format("woff2")`);
  document.fonts.add(face);
  const settle = (loaded) => {
    if (fontSettled) return;
    fontSettled = true;
    if (!loaded) console.warn('KOMAYUKI: the web font did not load; a fallback face stands in');
    startWhenReady();
  };
  face.load().then(
    () => settle(true),
    () => settle(false),
  );
  setTimeout(() => settle(false), FONT_WAIT_MS);

  document.getElementById('again').addEventListener('click', () => location.reload());
  // The close box ends the program as 終わり does; the game runs nothing of
  // its own on closing.
  document.getElementById('close').addEventListener('click', () => {
    if (wasm && !ended) wasm._komayuki_close();
  });

  window.Module = {
    page,
    onRuntimeInitialized() {
      wasm = window.Module;
      runtimeReady = true;
      startWhenReady();
    },
    onAbort(what) {
      console.error(`KOMAYUKI stopped: ${what}`);
    },
  };
})();
