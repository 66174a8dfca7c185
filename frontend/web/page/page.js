// The page around KOMAYUKI's WebAssembly: the window frame, the canvas,
// the menu bar, the message box and the sounds. The game's decisions live
// in the wasm; this file only draws, shows and listens.
'use strict';

(function () {
  const FONT_FAMILY = 'KomayukiMincho';
  const FONT_STACK = `${FONT_FAMILY}, "IPAPMincho", "IPA P明朝", "IPAMincho", serif`;
  const FONT_FILE = 'komayuki-mincho.woff2';
  const FONT_WAIT_MS = 5000;  // a font that neither loads nor fails: start without it

  const placeEl = document.getElementById('place');
  const frameEl = document.getElementById('frame');
  const clientEl = document.getElementById('client');
  const canvas = document.getElementById('canvas');
  const menubar = document.getElementById('menubar');
  const box = document.getElementById('box');
  const boxTitle = document.getElementById('box-title');
  const boxPrompt = document.getElementById('box-prompt');
  const boxOk = document.getElementById('box-ok');
  const endedEl = document.getElementById('ended');

  // Read by the tests and the benchmark: how many refreshes the game made,
  // how many painted frames showed new drawing, when the first one did.
  const stats = {
    started: false,
    ended: false,
    refreshes: 0,
    framesShown: 0,
    firstFrameMs: null,
    boxes: 0,
    sounds: [],  // {name, played: true | false}
    queued: 0,   // presses and menu clicks that came while a handler ran
    fontLoaded: null,
  };
  window.komayukiStats = stats;

  let ctx = null;
  let fillStyle = 'rgb(192,192,192)';
  let wasm = null;  // the Module once the runtime is up
  const pictures = [];
  let ended = false;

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

  // Runs fn as a task of its own, after the browser has painted.
  const channel = new MessageChannel();
  const tasks = [];
  channel.port1.onmessage = () => tasks.shift()();
  function afterPaint(fn) {
    tasks.push(fn);
    channel.port2.postMessage(0);
  }

  // ---- The canvas -------------------------------------------------------

  function rgb(r, g, b) {
    return `rgb(${r},${g},${b})`;
  }

  function clientSize() {
    return [clientEl.clientWidth, clientEl.clientHeight];
  }

  // The canvas only grows, and what was drawn stays.
  function cover(width, height) {
    if (width <= canvas.width && height <= canvas.height) return;
    const old = ctx.getImageData(0, 0, canvas.width, canvas.height);
    canvas.width = Math.max(width, canvas.width);
    canvas.height = Math.max(height, canvas.height);
    ctx.fillStyle = fillStyle;
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.putImageData(old, 0, 0);
    touched();
  }

  const page = {
    canvasInit(width, height) {
      canvas.width = width;
      canvas.height = height;
      ctx = canvas.getContext('2d', { alpha: false });
      ctx.imageSmoothingEnabled = false;
      ctx.textBaseline = 'top';
      ctx.fillStyle = fillStyle;
      ctx.fillRect(0, 0, width, height);
      touched();
    },

    picture(id, width, height, rgba) {
      pictures[id] = new ImageData(new Uint8ClampedArray(rgba.buffer), width, height);
    },

    fill(r, g, b) {
      fillStyle = rgb(r, g, b);
      ctx.fillStyle = fillStyle;
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      touched();
    },

    // An opaque copy, exact to the pixel.
    paint(id, x, y) {
      const picture = pictures[id];
      if (!picture) return;
      ctx.putImageData(picture, x, y);
      touched();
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
      touched();
    },

    text(x, y, text, pixels, bold, r, g, b) {
      ctx.font = `${bold ? 'bold ' : ''}${pixels}px ${FONT_STACK}`;
      ctx.textBaseline = 'top';
      ctx.fillStyle = rgb(r, g, b);
      ctx.fillText(text, x, y);
      touched();
    },

    // The outer size of the window frame in CSS pixels. Its place is the
    // page's: the frame stays centred.
    frame(width, height) {
      frameEl.style.width = `${width}px`;
      frameEl.style.height = `${height}px`;
      const [w, h] = clientSize();
      if (ctx) cover(w, h);
      snap();
    },

    menuItem(item, caption, parent, order, hasSubmenu) {
      menu.add(item, caption, parent, order, hasSubmenu);
    },

    check(item) {
      menu.check(item);
    },

    end() {
      ended = true;
      stats.ended = true;
      menu.closeAll();
      placeEl.style.display = 'none';
      endedEl.hidden = false;
      document.getElementById('again').focus();
    },

    sound(name) {
      sound.play(name);
    },

    // Wakes the handler once the next frame, with everything drawn so
    // far, has been painted.
    refresh(wakeUp) {
      stats.refreshes++;
      touched();
      requestAnimationFrame(() => afterPaint(wakeUp));
    },

    messageBox(prompt, title, wakeUp) {
      menu.closeAll();
      boxTitle.textContent = title;
      boxPrompt.textContent = prompt;
      stats.boxes++;
      boxWake = wakeUp;
      box.showModal();
      boxOk.focus();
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

  // ---- The menu bar -----------------------------------------------------

  // Active while a menu is open or the bar is lit from the keyboard. path:
  // the open menus, outermost first; lit: the highlighted item.
  const menu = {
    items: new Map(),  // id -> {id, parent, order, hasSubmenu, children, el, mark}
    top: [],           // the bar's items in order
    active: false,
    path: [],
    lit: null,

    add(id, caption, parent, order, hasSubmenu) {
      const owner = parent === 0 ? null : this.items.get(parent);
      if (parent !== 0 && (!owner || !owner.list)) return;
      const entry = { id, parent, order, hasSubmenu, children: [] };
      const el = document.createElement('div');
      el.setAttribute('role', 'menuitem');
      el.dataset.item = String(id);
      const captionEl = document.createElement('span');
      captionEl.className = 'caption';
      captionEl.textContent = caption;
      if (parent === 0) {
        el.className = 'bar-item';
        el.appendChild(captionEl);
      } else {
        el.className = 'menu-item';
        const line = document.createElement('div');
        line.className = 'line';
        entry.mark = document.createElement('span');
        entry.mark.className = 'mark';
        const arrow = document.createElement('span');
        arrow.className = 'arrow';
        if (hasSubmenu) arrow.textContent = '▶';
        line.append(entry.mark, captionEl, arrow);
        el.appendChild(line);
      }
      if (hasSubmenu) {
        el.setAttribute('aria-haspopup', 'menu');
        entry.list = document.createElement('div');
        entry.list.className = 'menu';
        entry.list.setAttribute('role', 'menu');
        el.appendChild(entry.list);
      }
      entry.el = el;
      const siblings = owner ? owner.children : this.top;
      const next = siblings.find((s) => s.order > order);
      (owner ? owner.list : menubar).insertBefore(el, next ? next.el : null);
      siblings.push(entry);
      siblings.sort((x, y) => x.order - y.order);
      this.items.set(id, entry);

      el.addEventListener('mousedown', (e) => {
        e.stopPropagation();
        e.preventDefault();
        if (e.button === 0 && !box.open) this.pressed(entry);
      });
      el.addEventListener('mouseup', (e) => {
        e.stopPropagation();
        if (e.button === 0 && parent !== 0 && !hasSubmenu && this.active) this.run(entry);
      });
      el.addEventListener('mouseover', (e) => {
        e.stopPropagation();
        this.hovered(entry);
      });
    },

    check(id) {
      const entry = this.items.get(id);
      if (!entry || !entry.mark) return;
      entry.mark.textContent = '✓';
      entry.el.setAttribute('aria-checked', 'true');
      entry.el.classList.add('checked');
    },

    show() {
      for (const entry of this.items.values()) {
        const open = this.path.includes(entry);
        entry.el.classList.toggle('open', open);
        entry.el.classList.toggle('lit', entry === this.lit || (entry.parent === 0 && open));
      }
    },

    closeAll() {
      this.active = false;
      this.path = [];
      this.lit = null;
      this.show();
    },

    // The open menus that hold entry, and entry's own when it has one.
    pathTo(entry) {
      const path = entry.hasSubmenu ? [entry] : [];
      for (let p = this.items.get(entry.parent); p; p = this.items.get(p.parent)) path.unshift(p);
      return path;
    },

    pressed(entry) {
      if (entry.parent === 0) {
        if (!entry.hasSubmenu) {
          this.run(entry);
        } else if (this.path[0] === entry) {
          this.closeAll();
        } else {
          this.active = true;
          this.path = [entry];
          this.lit = null;
          this.show();
        }
      } else if (entry.hasSubmenu) {
        this.path = this.pathTo(entry);
        this.lit = entry;
        this.show();
      }
    },

    hovered(entry) {
      if (!this.active) return;
      if (entry.parent === 0 && this.path[0] === entry) return;
      this.path = entry.parent === 0 && !entry.hasSubmenu ? [] : this.pathTo(entry);
      this.lit = entry.parent === 0 && entry.hasSubmenu ? null : entry;
      this.show();
    },

    run(entry) {
      this.closeAll();
      deliverMenu(entry.id);
    },

    // Opens entry's menu from the keyboard, its first item lit.
    descend(entry) {
      this.path = this.pathTo(entry);
      this.lit = entry.children[0] || null;
    },

    along(step) {
      const current = this.path[0] || this.lit;
      const at = this.top.indexOf(current);
      const next = this.top[(at + step + this.top.length) % this.top.length];
      if (next.hasSubmenu) {
        this.descend(next);
      } else {
        this.path = [];
        this.lit = next;
      }
    },

    // Answers true when the key was the menu's.
    key(e) {
      if (e.key === 'F10' && !this.active) {
        this.active = true;
        this.path = [];
        this.lit = this.top[0] || null;
        this.show();
        return true;
      }
      if (!this.active) return false;
      const last = this.path[this.path.length - 1];
      const lit = this.lit;
      switch (e.key) {
        case 'Escape':
          if (this.path.length > 1) {
            this.lit = this.path.pop();
          } else {
            this.closeAll();
          }
          break;
        case 'ArrowDown':
        case 'ArrowUp': {
          if (!last) {
            if (lit && lit.hasSubmenu) this.descend(lit);
            break;
          }
          const list = last.children;
          if (list.length === 0) break;
          const step = e.key === 'ArrowDown' ? 1 : -1;
          const at = list.indexOf(lit);
          const from = at < 0 ? (step > 0 ? -1 : 0) : at;
          this.lit = list[(from + step + list.length) % list.length];
          break;
        }
        case 'ArrowRight':
          if (lit && lit.hasSubmenu && last && lit.parent === last.id) {
            this.descend(lit);
          } else {
            this.along(1);
          }
          break;
        case 'ArrowLeft':
          if (this.path.length > 1) {
            this.lit = this.path.pop();
          } else {
            this.along(-1);
          }
          break;
        case 'Enter':
        case ' ':
          if (!lit) {
            if (last) this.lit = last.children[0] || null;
          } else if (lit.hasSubmenu) {
            this.descend(lit);
          } else {
            this.run(lit);
            return true;
          }
          break;
        default:
          return false;
      }
      this.show();
      return true;
    },
  };

  // A press anywhere but the menu bar closes an open menu and goes no
  // further, as on the desktop.
  window.addEventListener(
    'mousedown',
    (e) => {
      if (!menu.active || menubar.contains(e.target)) return;
      menu.closeAll();
      e.stopPropagation();
      e.preventDefault();
    },
    true,
  );
  window.addEventListener('keydown', (e) => {
    if (box.open || ended) return;
    if (menu.key(e)) e.preventDefault();
  });

  // ---- Input to the game ------------------------------------------------

  function deliverMenu(id) {
    if (box.open) return;
    if (!wasm || ended) return;
    if (wasm._komayuki_busy()) stats.queued++;
    wasm._komayuki_menu(id);
  }

  const BUTTONS = { 0: 1, 1: 4, 2: 2 };  // DOM button -> left 1, middle 4, right 2
  canvas.addEventListener('mousedown', (e) => {
    const button = BUTTONS[e.button];
    if (!wasm || ended || !button) return;
    e.preventDefault();
    const r = canvas.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return;
    const x = Math.floor(((e.clientX - r.left) * canvas.width) / r.width);
    const y = Math.floor(((e.clientY - r.top) * canvas.height) / r.height);
    const shift = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
    if (wasm._komayuki_busy()) stats.queued++;
    wasm._komayuki_mouse(button, shift, x, y);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // ---- Sounds -----------------------------------------------------------

  // The WAV files are fetched at once and decoded when the first click
  // allows an audio context; until then every sound is dropped.
  const sound = {
    ctx: null,
    bytes: new Map(),
    buffers: new Map(),
    playing: false,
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

    play(name) {
      const buffer = this.buffers.get(name);
      const ready = this.ctx && this.ctx.state === 'running' && buffer && !this.playing;
      stats.sounds.push({ name, played: Boolean(ready) });
      if (!ready) return;
      try {
        const source = this.ctx.createBufferSource();
        source.buffer = buffer;
        source.connect(this.ctx.destination);
        source.onended = () => {
          this.playing = false;
        };
        this.playing = true;
        source.start();
      } catch (err) {
        this.playing = false;
      }
    },
  };
  sound.load();
  window.addEventListener('mousedown', () => sound.start(), { capture: true, once: true });
  window.addEventListener('keydown', () => sound.start(), { capture: true, once: true });

  // ---- Start ------------------------------------------------------------

  // Each canvas pixel covers a whole number of device pixels.
  function scaleFrame() {
    if (!wasm) return;
    const ratio = window.devicePixelRatio || 1;
    const factor = wasm._komayuki_scale(ratio);
    frameEl.style.zoom = String(factor / ratio);
    snap();
  }

  // Puts the canvas's corner on a device pixel, so that each canvas pixel
  // covers whole device pixels.
  function snap() {
    const ratio = window.devicePixelRatio || 1;
    placeEl.style.left = '0px';
    placeEl.style.top = '0px';
    const r = canvas.getBoundingClientRect();
    const dx = r.left * ratio - Math.floor(r.left * ratio);
    const dy = r.top * ratio - Math.floor(r.top * ratio);
    placeEl.style.left = `${-dx / ratio}px`;
    placeEl.style.top = `${-dy / ratio}px`;
  }
  window.addEventListener('resize', snap);

  let fontSettled = false;
  let runtimeReady = false;
  function startWhenReady() {
    if (!fontSettled || !runtimeReady || stats.started) return;
    stats.started = true;
    scaleFrame();
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', scaleFrame);
    wasm._komayuki_start();
  }

  const face = new FontFace(FONT_FAMILY, `url(${FONT_FILE}) format("woff2")`);
  document.fonts.add(face);
  const settle = (loaded) => {
    if (fontSettled) return;
    fontSettled = true;
    stats.fontLoaded = loaded;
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
