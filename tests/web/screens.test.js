// The page on screens of every density: at each device pixel ratio the
// core's factor shows the whole scene, the canvas fills the client area
// from a corner on a device pixel, a whole factor shows each canvas pixel
// as an exact block, and a press on any device pixel of a cell selects
// that cell. One page load a case, with round 1 started.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

const WHITE = [255, 255, 255];
const MAGENTA = [255, 0, 255];  // the client area's own colour here: no canvas pixel has it
const ROUND1 = 3;  // the menu item id of "１面"
const HD = { width: 1920, height: 1080 };

// Device pixel ratio, viewport, and the factor the core shows the canvas
// at: the ratio itself where the window fits. Where it would fit only
// smaller the page shows panes instead (panes.test.js).
const CASES = [
  { ratio: 1, viewport: HD, factor: 1 },
  { ratio: 1.25, viewport: HD, factor: 1.25 },
  { ratio: 1.5, viewport: HD, factor: 1.5 },
  { ratio: 1.75, viewport: HD, factor: 1.75 },
  { ratio: 2, viewport: HD, factor: 2 },
  { ratio: 3, viewport: HD, factor: 3 },
];

// The cells holding a piece at the start of round 1.
const PIECES = [
  [4, 2], [5, 2], [6, 2],
  [4, 3], [5, 3], [6, 3],
  [4, 4], [5, 4], [6, 4],
];

const ctx = h.session();
const scratch = h.scratch('screens-');

// The canvas pixels [first, last] whose twips lie in [from, to): canvas
// pixel p covers twips [15p, 15p + 15) and the game floors twips.
const pixelsOf = (from, to) => [Math.ceil(from / 15), Math.ceil(to / 15) - 1];
// The device pixels [first, last] of canvas pixels [first, last]: device
// pixel d is canvas pixel floor(d / f).
const devicesOf = ([p0, p1], f) => [Math.ceil(p0 * f), Math.ceil((p1 + 1) * f) - 1];

// The device pixels to press on a cell, from the canvas's corner: its
// centre and the pixels just inside each of its four edges.
function pressesOn(c, r, f) {
  const [x0, x1] = devicesOf(pixelsOf(h.cellX(c), h.cellX(c + 1)), f);
  const [y0, y1] = devicesOf(pixelsOf(h.cellY(r), h.cellY(r + 1)), f);
  const [mx, my] = [(x0 + x1) >> 1, (y0 + y1) >> 1];
  return [['centre', mx, my], ['left edge', x0, my], ['right edge', x1, my],
    ['top edge', mx, y0], ['bottom edge', mx, y1]];
}

// The cells whose outline is white all round: corners and edge middles.
function whiteCells(page) {
  return page.evaluate(({ cells, white }) => {
    const g = document.getElementById('canvas').getContext('2d');
    const isWhite = ([x, y]) => g.getImageData(x, y, 1, 1).data.slice(0, 3).join() === white.join();
    return cells.filter(([, , l, t, r, b]) => {
      const [mx, my] = [(l + r) >> 1, (t + b) >> 1];
      return [[l, t], [r, t], [l, b], [r, b], [mx, t], [mx, b], [l, my], [r, my]].every(isWhite);
    }).map(([c, r]) => [c, r]);
  }, {
    white: WHITE,
    cells: Array.from({ length: 81 }, (_, i) => {
      const [c, r] = [1 + (i % 9), 1 + Math.floor(i / 9)];
      return [c, r, h.px(h.cellX(c)), h.px(h.cellY(r)), h.px(h.cellX(c + 1)), h.px(h.cellY(r + 1))];
    }),
  });
}

// The rectangles (CSS pixels) of the canvas and the client area, the
// canvas's own size and the viewport.
function geometry(page) {
  return page.evaluate(() => {
    const rect = (id) => {
      const b = document.getElementById(id).getBoundingClientRect();
      return { left: b.left, top: b.top, right: b.right, bottom: b.bottom };
    };
    const c = document.getElementById('canvas');
    return { canvas: rect('canvas'), client: rect('client'), width: c.width, height: c.height,
      view: [innerWidth, innerHeight] };
  });
}

// The scene's far corner in canvas pixels: the board's last row and
// column, the figure and the banner.
function sceneEnd() {
  const win = h.picture('WIN');
  const banner = h.picture('RABERU');
  return [
    Math.max(h.px(h.cellX(10)), h.px(6620) + win.width - 1, h.px(6200) + banner.width - 1),
    Math.max(h.px(h.cellY(10)), h.px(1790) + win.height - 1, h.px(300) + banner.height - 1),
  ];
}

for (const { ratio, viewport, factor } of CASES) {
  describe(`a ratio of ${ratio} on ${viewport.width} x ${viewport.height}`, () => {
    let page;
    before(async () => {
      page = await h.open(ctx.browser, ctx.server.url, { deviceScaleFactor: ratio, viewport });
      await page.addStyleTag({ content: `#client { background: rgb(${MAGENTA}) !important; }` });
      await h.startRound(page, 1);
      await h.idle(page);
    });
    after(() => page?.context().close());

    it(`shows the canvas at ${factor} from a device pixel, filling the client area, the whole scene inside`, async () => {
      const g = await geometry(page);
      const { canvas, client } = g;
      assert.ok(Math.abs((canvas.right - canvas.left) * ratio - g.width * factor) < 0.05, JSON.stringify(g));
      assert.ok(Math.abs((canvas.bottom - canvas.top) * ratio - g.height * factor) < 0.05, JSON.stringify(g));
      assert.deepEqual([canvas.left, canvas.top], [client.left, client.top]);
      for (const v of [canvas.left, canvas.top]) assert.ok(Number.isInteger(v * ratio), `corner at ${v} css px`);
      assert.ok(canvas.right >= client.right && canvas.bottom >= client.bottom, JSON.stringify(g));
      const [x, y] = sceneEnd();
      const right = client.left + ((x + 1) * factor) / ratio;
      const bottom = client.top + ((y + 1) * factor) / ratio;
      assert.ok(right <= client.right && right <= g.view[0], `the scene ends at x ${right}: ${JSON.stringify(g)}`);
      assert.ok(bottom <= client.bottom && bottom <= g.view[1], `the scene ends at y ${bottom}: ${JSON.stringify(g)}`);
      assert.deepEqual(page.problems, []);
    });

    it('paints every device pixel of the client area from the canvas', async () => {
      const { client } = await geometry(page);
      const clip = { x: client.left, y: client.top, width: client.right - client.left, height: client.bottom - client.top };
      const shot = h.decodePng(await page.screenshot({ clip, scale: 'device' }));
      const canvas = await h.canvasPixels(page);
      const at = (image, x, y) => [...image.data.subarray((y * image.width + x) * 4, (y * image.width + x) * 4 + 3)];
      // Not a single device pixel of the client area's own colour: no seam.
      let seam = 0;
      for (let i = 0; i < shot.data.length; i += 4) {
        if (shot.data[i] === MAGENTA[0] && shot.data[i + 1] === MAGENTA[1] && shot.data[i + 2] === MAGENTA[2]) seam++;
      }
      assert.equal(seam, 0, `${seam} device pixels of the client area's colour in ${shot.width} x ${shot.height}`);
      if (!Number.isInteger(factor)) return;
      // Whole factor: each canvas pixel an exact f x f block of its colour.
      const width = Math.floor(shot.width / factor);
      const height = Math.floor(shot.height / factor);
      const scaled = { width, height, data: Buffer.alloc(width * height * 4) };
      let wrong = 0;
      for (let y = 0; y < height * factor; y++) {
        for (let x = 0; x < width * factor; x++) {
          const want = at(canvas, Math.floor(x / factor), Math.floor(y / factor));
          if (at(shot, x, y).join() !== want.join()) wrong++;
        }
      }
      assert.equal(wrong, 0, `${wrong} device pixels differ from their canvas pixel`);
      if (!process.env.KOMAYUKI_CANVAS) return;
      // Scaled down by the factor (nearest neighbour), the shown canvas
      // agrees with the desktop's outside the text areas.
      const header = Buffer.from(`P6\n${width} ${height}\n255\n`);
      const rgb = Buffer.alloc(width * height * 3);
      for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) shot.data.copy(rgb, (y * width + x) * 3, ((y * factor) * shot.width + x * factor) * 4, ((y * factor) * shot.width + x * factor) * 4 + 3);
      }
      const file = path.join(scratch.dir, `round1-${ratio}-web.ppm`);
      fs.writeFileSync(file, Buffer.concat([header, rgb]));
      const { status, report } = h.desktopCanvas(scratch.dir, `round1-${ratio}`, [ROUND1])(file);
      assert.equal(status, 0, report);
      assert.match(report, /, 0 differ/);
    });

    it('selects the cell under a press at its centre and on the device pixels just inside its edges', async () => {
      const { canvas } = await geometry(page);
      // A point a little inside device pixel d, clear of any block's edge.
      const css = (corner, d) => corner + (d + 0.125) / ratio;
      for (const [c, r] of PIECES) {
        for (const [where, dx, dy] of pressesOn(c, r, factor)) {
          const [x, y] = [css(canvas.left, dx), css(canvas.top, dy)];
          await page.mouse.click(x, y);
          await h.idle(page);
          assert.deepEqual(await whiteCells(page), [[c, r]], `cell (${c}, ${r}), ${where}: device (${dx}, ${dy})`);
          await page.mouse.click(x, y, { button: 'right' });
          await h.idle(page);
          assert.deepEqual(await whiteCells(page), [], `cell (${c}, ${r}), ${where}: the right press cancels`);
        }
      }
      assert.equal((await h.stats(page)).boxes, 0);
      assert.deepEqual(page.problems, []);
    });
  });
}
