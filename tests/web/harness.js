// Shared by the page tests and the page benchmark: serves the built page on
// 127.0.0.1 (a free port), opens it in Debian's Chromium and drives it
// through real mouse clicks.
'use strict';

const { spawn } = require('node:child_process');
const path = require('node:path');
const readline = require('node:readline');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '..', '..');
const PAGE_DIR = process.env.KOMAYUKI_WEB_DIR || path.join(ROOT, 'build', 'web');
const CHROMIUM = process.env.KOMAYUKI_CHROMIUM || '/usr/bin/chromium';

// The geometry of the board, in twips, and the pixels it lands on.
const TWIPS_PER_PX = 15;
function px(twips) {
  // Halves away from zero, as the game's own rounding does.
  const v = twips / TWIPS_PER_PX;
  return Math.sign(v) * Math.round(Math.abs(v));
}
const cellX = (c) => -100 + 560 * c;
const cellY = (r) => -250 + 680 * r;
// The pixel at the centre of a cell.
const cellCentre = (c, r) => [px(cellX(c) + 280), px(cellY(r) + 340)];

// The round and menu captions.
const ROUND_CAPTIONS = ['', '１面', '２面', '３面', '４面', '５面', '６面', '７面'];

async function startServer(dir = PAGE_DIR, port = 0) {
  const child = spawn('python3', [path.join(ROOT, 'tools', 'serve-web.py'), '--quiet', '--port', String(port), dir], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const lines = readline.createInterface({ input: child.stdout });
  const url = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the server printed no address')), 10000);
    child.once('exit', (code) => reject(new Error(`the server ended (${code})`)));
    lines.once('line', (line) => {
      clearTimeout(timer);
      resolve(line.trim());
    });
  });
  return {
    url,
    stop() {
      child.kill();
      return new Promise((resolve) => (child.exitCode !== null || child.signalCode !== null ? resolve() : child.once('exit', resolve)));
    },
  };
}

async function launch() {
  return chromium.launch({ executablePath: CHROMIUM, headless: true });
}

// One server and one browser for a test file: started before its first test,
// stopped after its last. Read s.server and s.browser inside the tests.
function session() {
  const { before, after } = require('node:test');
  const s = { server: null, browser: null };
  before(async () => {
    s.server = await startServer();
    s.browser = await launch();
  });
  after(async () => {
    await s.browser?.close();
    s.server?.stop();
  });
  return s;
}

// A browser context whose pages carry the test counters (stats.js).
async function context(browser, options = {}) {
  const c = await browser.newContext(options);
  await c.addInitScript({ path: path.join(__dirname, 'stats.js') });
  return c;
}

// Opens the page and waits for the first drawn frame. The page's console
// errors and uncaught exceptions are collected in page.problems.
// Other options go to the browser context (isMobile, hasTouch).
async function open(
  browser,
  url,
  { setup, deviceScaleFactor = 1, viewport = { width: 800, height: 640 }, ...options } = {},
) {
  const page = await (await context(browser, { viewport, deviceScaleFactor, ...options })).newPage();
  page.problems = [];
  page.on('pageerror', (err) => page.problems.push(`exception: ${err.message}`));
  page.on('console', (msg) => {
    if (msg.type() === 'error') page.problems.push(`console: ${msg.text()}`);
  });
  if (setup) await setup(page);
  await page.goto(url);
  await page.waitForFunction(() => window.komayukiStats && window.komayukiStats.firstFrameMs !== null);
  await idle(page);
  return page;
}

// Waits until no handler runs or waits and every frame has been painted.
async function idle(page) {
  await page.waitForFunction(() => {
    const m = window.Module;
    return m && m._komayuki_busy && m._komayuki_busy() === 0 && !document.getElementById('box').open;
  });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// Watches the page's requests from before its navigation; the function it
// answers, called once the first frame is drawn, lists those that started
// before that frame: its path, its body's bytes and the bytes that came
// over the wire (compressed where the server compressed it).
function requestsBeforeFirstFrame(page) {
  const all = [];
  page.on('request', (r) => {
    if (!r.url().startsWith('data:')) all.push(r);
  });
  return async () => {
    const at = await page.evaluate(() => performance.timeOrigin + window.komayukiStats.firstFrameMs);
    const before = [];
    for (const r of all) {
      const response = await r.response();
      if (response) await response.finished();
      if (r.timing().startTime > at) continue;
      const body = response ? await response.body().catch(() => Buffer.alloc(0)) : Buffer.alloc(0);
      before.push({ path: decodeURIComponent(new URL(r.url()).pathname), bytes: body.length, sent: (await r.sizes()).responseBodySize, body });
    }
    return before;
  };
}

// A phone of 390 x 844 CSS pixels at 3 device pixels each, touch only.
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The frame's rectangle in CSS pixels and the viewport's size.
function frameGeometry(page) {
  return page.evaluate(() => {
    const b = document.getElementById('frame').getBoundingClientRect();
    const view = document.documentElement;
    return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: view.clientWidth,
      height: view.clientHeight, scrollWidth: view.scrollWidth, scrollHeight: view.scrollHeight };
  });
}

async function canvasBox(page) {
  return page.locator('#canvas').boundingBox();
}

// A real mouse press and release at a canvas pixel.
async function clickPixel(page, x, y, button = 'left') {
  const [px, py] = await pagePoint(page, x, y);
  await page.mouse.click(px, py, { button });
}

// Where on the page the centre of a canvas pixel is.
async function pagePoint(page, x, y) {
  const b = await canvasBox(page);
  const scaleX = b.width / (await page.evaluate(() => document.getElementById('canvas').width));
  const scaleY = b.height / (await page.evaluate(() => document.getElementById('canvas').height));
  return [b.x + (x + 0.5) * scaleX, b.y + (y + 0.5) * scaleY];
}

async function clickCell(page, c, r, button = 'left') {
  const [x, y] = cellCentre(c, r);
  await clickPixel(page, x, y, button);
}

// Opens the menus along the captions and clicks the last one.
async function menu(page, ...captions) {
  for (let i = 0; i < captions.length; i++) {
    const scope = i === 0 ? '#menubar > .bar-item' : '#menubar .open .menu-item';
    const item = page.locator(`${scope} > .caption, ${scope} > .line > .caption`).filter({
      hasText: new RegExp(`^${captions[i]}$`),
    });
    await item.first().click();
  }
}

async function startRound(page, n) {
  await menu(page, 'GAME', 'スタート', ROUND_CAPTIONS[n]);
}

// The open message box: its title and prompt.
async function dialog(page) {
  await page.waitForSelector('#box[open]');
  return page.evaluate(() => ({
    title: document.getElementById('box-title').textContent,
    prompt: document.getElementById('box-prompt').textContent,
  }));
}

// Closes the box; the handler may open the next one at once.
async function closeDialog(page) {
  const shown = (await stats(page)).boxes;
  await page.locator('#box-ok').click();
  await page.waitForFunction(
    (n) => !document.getElementById('box').open || window.komayukiStats.boxes > n,
    shown,
  );
}

// The canvas pixel at (x, y) as [r, g, b].
async function pixel(page, x, y) {
  return page.evaluate(
    ([x, y]) => {
      const c = document.getElementById('canvas');
      const d = c.getContext('2d').getImageData(x, y, 1, 1).data;
      return [d[0], d[1], d[2]];
    },
    [x, y],
  );
}

// The whole canvas as width, height and RGBA bytes.
async function canvasPixels(page) {
  const { width, height, data } = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode(...d.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, data: btoa(s) };
  });
  return { width, height, data: Buffer.from(data, 'base64') };
}

// A 24-bit BMP of the picture set as {width, height, at(x, y) -> [r, g, b]}.
function readBmp(file) {
  const b = require('node:fs').readFileSync(file);
  const offset = b.readUInt32LE(10);
  const width = b.readInt32LE(18);
  const rawHeight = b.readInt32LE(22);
  const height = Math.abs(rawHeight);
  const stride = Math.ceil((width * 3) / 4) * 4;
  return {
    width,
    height,
    at(x, y) {
      const row = rawHeight > 0 ? height - 1 - y : y;
      const i = offset + row * stride + x * 3;
      return [b[i + 2], b[i + 1], b[i]];
    },
  };
}

// A PNG as {width, height, data: RGBA bytes}: 8-bit RGB or RGBA, not
// interlaced, as Chromium's screenshots are.
function decodePng(png) {
  const chunks = [];
  let width = 0, height = 0, channels = 0;
  for (let p = 8; p < png.length; p += 12 + png.readUInt32BE(p)) {
    const type = png.toString('latin1', p + 4, p + 8);
    const body = png.subarray(p + 8, p + 8 + png.readUInt32BE(p));
    if (type === 'IHDR') {
      [width, height, channels] = [body.readUInt32BE(0), body.readUInt32BE(4), { 2: 3, 6: 4 }[body[9]]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('an unexpected kind of PNG');
    }
    if (type === 'IDAT') chunks.push(body);
  }
  const raw = require('node:zlib').inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const data = Buffer.alloc(width * height * 4);
  let line = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const above = line;
    const filter = raw[y * (stride + 1)];
    line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = above[i];
      const c = i >= channels ? above[i - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c)
        ? a
        : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      line[i] += [0, a, b, (a + b) >> 1, paeth][filter];
    }
    for (let x = 0; x < width; x++) {
      line.copy(data, (y * width + x) * 4, x * channels, x * channels + 3);
      data[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
  }
  return { width, height, data };
}

function picture(stem) {
  return readBmp(path.join(ROOT, 'assets', 'pictures', `${stem}.bmp`));
}

// One shortest solution of a round from the project's solver, as moves
// [[fromX, fromY], [toX, toY]].
function solve(round) {
  const solver = process.env.KOMAYUKI_SOLVE;
  if (!solver) throw new Error('KOMAYUKI_SOLVE names no solver program');
  const out = require('node:child_process').execFileSync(solver, [String(round)], {
    encoding: 'utf8',
  });
  const moves = [];
  for (const m of out.matchAll(/([A-Z]+) +\((\d), (\d)\) -> \((\d), (\d)\)/g)) {
    const move = [
      [Number(m[2]), Number(m[3])],
      [Number(m[4]), Number(m[5])],
    ];
    move.piece = `SITA_${m[1]}`;
    moves.push(move);
  }
  if (moves.length === 0) throw new Error(`no solution read for round ${round}:\n${out}`);
  return moves;
}

// Plays the moves by clicks at cell centres; the last one may open a box.
async function play(page, moves) {
  for (const [[fc, fr], [tc, tr]] of moves) {
    await clickCell(page, fc, fr);
    await idle(page);
    await clickCell(page, tc, tr);
    await page.waitForFunction(() => {
      const m = window.Module;
      return m._komayuki_busy() === 0 || document.getElementById('box').open;
    });
    if (!(await page.evaluate(() => document.getElementById('box').open))) await idle(page);
  }
}

// How many pixels of a region of the picture (all of it by default) differ
// on the canvas from the picture painted with its top-left at (x, y).
async function pictureDiff(page, stem, x, y, region) {
  const pic = picture(stem);
  const [i0, j0, i1, j1] = region || [0, 0, pic.width - 1, pic.height - 1];
  const shown = await canvasPixels(page);
  let wrong = 0;
  for (let j = j0; j <= j1; j++) {
    for (let i = i0; i <= i1; i++) {
      const k = ((y + j) * shown.width + (x + i)) * 4;
      const want = pic.at(i, j);
      if (shown.data[k] !== want[0] || shown.data[k + 1] !== want[1] || shown.data[k + 2] !== want[2]) {
        wrong++;
      }
    }
  }
  return wrong;
}

// The desktop canvas of the same state, drawn offscreen by komayuki-canvas
// (KOMAYUKI_CANVAS) after the menu items given, with the mask of its text
// areas, as files in dir. Answers check(file): how an image file compares
// with it outside the text areas, as {status, report}; status 0 when alike.
function desktopCanvas(dir, name, items) {
  const { execFileSync, spawnSync } = require('node:child_process');
  const tool = process.env.KOMAYUKI_CANVAS;
  const qt = path.join(dir, `${name}-qt.png`);
  const mask = path.join(dir, `${name}-mask.png`);
  execFileSync(tool, ['dump', qt, mask, ...items.map(String)], {
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  return (file) => {
    const run = spawnSync(tool, ['compare', qt, mask, file, path.join(dir, `${name}-diff.png`)], {
      encoding: 'utf8',
    });
    return { status: run.status, report: `${run.stdout}${run.stderr}` };
  };
}

// A scratch folder for a test file's images: made before its first test,
// removed after its last. Read s.dir inside the tests.
function scratch(prefix) {
  const { before, after } = require('node:test');
  const fs = require('node:fs');
  const s = { dir: null };
  before(() => {
    s.dir = fs.mkdtempSync(path.join(process.env.KOMAYUKI_SCRATCH || require('node:os').tmpdir(), prefix));
  });
  after(() => {
    if (s.dir) fs.rmSync(s.dir, { recursive: true, force: true });
  });
  return s;
}

// The check marks of the round items, as a list of round numbers.
async function checkedRounds(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('#menubar .menu-item.checked .caption')].map((e) =>
      '１２３４５６７'.indexOf(e.textContent[0]) + 1,
    ),
  );
}

function stats(page) {
  return page.evaluate(() => JSON.parse(JSON.stringify(window.komayukiStats)));
}

// The cell the keyboard's cursor goes round, from the top strip the page
// shows: its corner in canvas pixels, null with no cursor.
async function cursorCell(page) {
  const corner = await page.evaluate(() => {
    const strip = document.querySelector('#cursor div');
    if (!strip) return null;
    const canvas = document.getElementById('canvas');
    const at = canvas.getBoundingClientRect();
    const perPixel = at.width / canvas.width;
    const s = strip.getBoundingClientRect();
    return [(s.left - at.left) / perPixel, (s.top - at.top) / perPixel];
  });
  if (!corner) return null;
  return [Math.round((corner[0] * TWIPS_PER_PX + 100) / 560), Math.round((corner[1] * TWIPS_PER_PX + 250) / 680)];
}

// A key for the board after a box: the core takes none pressed within a
// quarter second of a box going away, as meant for the box.
const afterBox = (page) => page.waitForTimeout(300);

module.exports = {
  PAGE_DIR,
  afterBox,
  cursorCell,
  PHONE,
  frameGeometry,
  ROOT,
  ROUND_CAPTIONS,
  canvasBox,
  canvasPixels,
  checkedRounds,
  cellCentre,
  cellX,
  cellY,
  clickCell,
  clickPixel,
  closeDialog,
  context,
  decodePng,
  desktopCanvas,
  dialog,
  idle,
  launch,
  requestsBeforeFirstFrame,
  session,
  menu,
  open,
  pagePoint,
  picture,
  pictureDiff,
  pixel,
  play,
  px,
  readBmp,
  scratch,
  solve,
  startRound,
  startServer,
  stats,
};
