// What the pane suites share: the phones they run on, where the canvas and
// its side pane stand on the page, a canvas position's page point through
// them, the taps on a cell, the last press's canvas pixel.
'use strict';

const h = require('./harness');

const touch = (width, height, deviceScaleFactor) => ({ viewport: { width, height }, deviceScaleFactor, isMobile: true, hasTouch: true });
const PORTRAIT = h.PHONE;
const LANDSCAPE = touch(844, 390, 3);
// The side pane's canvas rectangle: its canvas starts there.
const SIDE = { left: 406, top: 12, width: 150, height: 224 };
// The figure's hot spot, in canvas pixels: (6850, 2145) to (7350, 3000) twips.
const HOT_SPOT = [473, 171];
const ROUND1 = 3;  // the menu item id of "１面"

// Where the canvas and the side pane's copy of it stand on the page.
async function panes(page) {
  return page.evaluate(() => {
    const at = (id) => {
      const el = document.getElementById(id);
      const b = el.getBoundingClientRect();
      return { x: b.x, y: b.y, right: b.right, bottom: b.bottom, scale: b.width / el.width, shown: !el.closest('[hidden]') };
    };
    const clip = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    return { board: at('canvas'), side: at('side-canvas'), boardClip: clip('surface'), sideClip: clip('side'),
      client: clip('client'), split: document.getElementById('frame').classList.contains('panes'),
      beside: document.getElementById('frame').classList.contains('beside') };
  });
}

// The page point of a canvas position (in canvas pixels, fractions kept)
// through the pane that shows it.
function pointOf(p, x, y) {
  const inSide = p.side.shown && x >= SIDE.left && x < SIDE.left + SIDE.width && y >= SIDE.top && y < SIDE.top + SIDE.height;
  if (inSide) return [p.side.x + (x - SIDE.left) * p.side.scale, p.side.y + (y - SIDE.top) * p.side.scale];
  return [p.board.x + x * p.board.scale, p.board.y + y * p.board.scale];
}

// A cell's canvas pixels [first, last] each way: twips [from, to) of the cell.
const pixelsOf = (from, to) => [Math.ceil(from / 15), Math.ceil(to / 15) - 1];
const cellPixels = (c, r) => [pixelsOf(h.cellX(c), h.cellX(c + 1)), pixelsOf(h.cellY(r), h.cellY(r + 1))];
// The cell under a canvas pixel.
const cellAt = (x, y) => [Math.floor((x * 15 + 100) / 560), Math.floor((y * 15 + 250) / 680)];

// A tap's page points on a cell: its centre and 2 CSS pixels inside each edge.
function tapsOn(p, c, r) {
  const [[x0, x1], [y0, y1]] = cellPixels(c, r);
  const [left, top] = pointOf(p, x0, y0);
  const [right, bottom] = pointOf(p, x1 + 1, y1 + 1);
  const [mx, my] = [(left + right) / 2, (top + bottom) / 2];
  return [['centre', mx, my], ['left edge', left + 2, my], ['right edge', right - 2, my],
    ['top edge', mx, top + 2], ['bottom edge', mx, bottom - 2]];
}

const lastPress = (page) => page.evaluate(() => [0, 1].map((i) => window.Module._komayuki_last_press(i)));
const boxOpen = (page) => page.evaluate(() => document.getElementById('box').open);
// A selected cell is outlined in white.
const selected = async (page, c, r) => (await h.pixel(page, h.px(h.cellX(c)), h.px(h.cellY(r)))).join() === '255,255,255';

// Closes the open box from its keyboard and waits for the game to go on.
async function closeBox(page) {
  await page.waitForSelector('#box[open]');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.Module._komayuki_busy() === 0 && !document.getElementById('box').open);
}

async function startRound1(page) {
  await page.evaluate((item) => window.Module._komayuki_menu(item), ROUND1);
  await h.idle(page);
}

// The device pixels of the page's screenshot in a rectangle of CSS pixels.
async function shot(page, b) {
  return h.decodePng(await page.screenshot({ clip: { x: b.left, y: b.top, width: b.right - b.left, height: b.bottom - b.top }, scale: 'device' }));
}

module.exports = { touch, PORTRAIT, LANDSCAPE, SIDE, HOT_SPOT, ROUND1, panes, pointOf, cellPixels, cellAt, tapsOn, lastPress, boxOpen, selected, closeBox, startRound1, shot };
