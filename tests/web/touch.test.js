// The page by touch and its panes' pixels: targets of 44 CSS pixels on
// phones, round 1 played by taps across a turn of the phone, a pinch zoom
// after which a tap and a long press still land under the finger; the
// panes' pixels those of the one canvas; the frame standing where the
// game's will before the first frame; and the desktop page as it was, its
// one window, pixels and presses.
'use strict';

const { describe, it } = require('node:test');
const fs = require('node:fs');
const path = require('node:path');
const assert = require('node:assert/strict');
const h = require('./harness');
const { readBuild } = require('./builds');

const ctx = h.session();
const scratch = h.scratch('touch-');
const {
  touch, PORTRAIT, LANDSCAPE, SIDE, ROUND1, panes, pointOf, cellPixels, cellAt, lastPress, selected, closeBox, startRound1, shot,
} = require('./panes_page');

describe('targets for a finger', () => {
  for (const [name, options] of [['a phone upright', PORTRAIT], ['a phone on its side', LANDSCAPE]]) {
    it(`are 44 x 44 CSS pixels at least on ${name}: menu captions, menu rows, box buttons, the close box`, async () => {
      const page = await h.open(ctx.browser, ctx.server.url, options);
      try {
        const small = [];
        const measure = async (selector) => {
          for (const b of await page.locator(selector).evaluateAll((els) => els.filter((e) => e.getClientRects().length).map((e) => ({ text: e.textContent, ...e.getBoundingClientRect().toJSON() })))) {
            if (b.width < 44 || b.height < 44) small.push(`${selector} ${b.text}: ${b.width} x ${b.height}`);
          }
        };
        await measure('#menubar > .bar-item > .caption');
        await measure('#close');
        const tap = async (text) => {
          const b = await page.locator('#menubar .caption').filter({ hasText: new RegExp(`^${text}$`) }).first().boundingBox();
          await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
        };
        await tap('GAME');
        await measure('#menubar .open > .menu > .menu-item > .line');
        await tap('スタート');
        await measure('#menubar .open > .menu > .menu-item > .line');
        await tap('７面');  // not open yet: a box says so
        await page.waitForSelector('#box[open]');
        await measure('#box button');
        await closeBox(page);
        assert.deepEqual(small, []);
        assert.deepEqual(page.problems, []);
      } finally {
        await page.context().close();
      }
    });
  }
});

describe('round 1 by taps', () => {
  it('is played upright, then on its side after a turn with a piece selected, to its clear box', async () => {
    const page = await h.open(ctx.browser, ctx.server.url, PORTRAIT);
    try {
      const tapCell = async (c, r) => {
        const [[x0, x1], [y0, y1]] = cellPixels(c, r);
        await page.touchscreen.tap(...pointOf(await panes(page), (x0 + x1 + 1) / 2, (y0 + y1 + 1) / 2));
      };
      const tapCaption = async (text) => {
        const b = await page.locator('#menubar .caption').filter({ hasText: new RegExp(`^${text}$`) }).first().boundingBox();
        await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
      };
      await tapCaption('GAME');
      await tapCaption('スタート');
      await tapCaption('１面');
      await h.idle(page);
      assert.deepEqual(await h.checkedRounds(page), [1]);
      const moves = h.solve(1);
      const half = Math.floor(moves.length / 2);
      for (const [i, [[fc, fr], [tc, tr]]] of moves.entries()) {
        await tapCell(fc, fr);
        await h.idle(page);
        assert.ok(await selected(page, fc, fr), `move ${i + 1}: the piece is selected`);
        if (i === half) {
          await page.setViewportSize(LANDSCAPE.viewport);
          await page.waitForFunction(() => document.getElementById('frame').classList.contains('beside'));
          await h.idle(page);
          assert.ok(await selected(page, fc, fr), 'the selection survives the turn');
          assert.ok((await panes(page)).beside);
        }
        await tapCell(tc, tr);
        await page.waitForFunction(() => window.Module._komayuki_busy() === 0 || document.getElementById('box').open);
        if (i < moves.length - 1) await h.idle(page);
      }
      assert.deepEqual(await h.dialog(page), { title: '  ROUND', prompt: '*** クリア ***' });
      await closeBox(page);
      assert.deepEqual(await h.checkedRounds(page), [1, 2]);
      assert.deepEqual(page.problems, []);
    } finally {
      await page.context().close();
    }
  });
});

describe('a pinch zoom', () => {
  it('zooms to 2x with two fingers; then a tap selects the piece under it and a long press cancels', async () => {
    const page = await h.open(ctx.browser, ctx.server.url, PORTRAIT);
    const cdp = await page.context().newCDPSession(page);
    try {
      await startRound1(page);
      const [[x0, x1], [y0, y1]] = cellPixels(5, 3);
      const [x, y] = pointOf(await panes(page), (x0 + x1 + 1) / 2, (y0 + y1 + 1) / 2);
      // Two fingers either side of the cell, spread a pixel a frame until
      // the page is zoomed to about 2 (the browser's steps are coarse).
      const fingers = (d) => [{ x: x - d, y, id: 0 }, { x: x + d, y, id: 1 }];
      const scale = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(visualViewport.scale)))));
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(30) });
      for (let d = 31; d < 180 && (await scale()) < 1.9; d++) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(d) });
      }
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      const zoom = await scale();
      assert.ok(zoom >= 1.9 && zoom <= 2.6, `zoomed to ${zoom}`);
      await h.idle(page);
      assert.equal(await selected(page, 5, 3), false, 'two fingers press nothing');
      // The cell's centre on the zoomed screen.
      // A finger's point from the zoomed view's corner, in the page's CSS
      // pixels (as the browser's input takes it); on the screen it is that
      // times the zoom.
      const [fx, fy] = await page.evaluate(([x, y]) => [x - visualViewport.offsetLeft, y - visualViewport.offsetTop], [x, y]);
      assert.ok([fx * zoom, fy * zoom].every((v) => v > 0 && v < 390), `the cell off the zoomed screen: ${fx}, ${fy}`);
      const finger = (type) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: fx, y: fy }] });
      await finger('touchStart');
      await finger('touchEnd');
      await h.idle(page);
      assert.deepEqual(cellAt(...(await lastPress(page))), [5, 3]);
      assert.ok(await selected(page, 5, 3), 'the tap selects');
      await finger('touchStart');
      await new Promise((resolve) => setTimeout(resolve, 700));
      await finger('touchEnd');
      await h.idle(page);
      assert.ok(!(await selected(page, 5, 3)), 'the long press cancels');
      assert.equal(await page.evaluate(() => visualViewport.scale), zoom, 'still zoomed');
      assert.deepEqual(page.problems, []);
    } finally {
      await page.context().close();
    }
  });
});

describe('the desktop page at 1280 x 800', () => {
  for (const ratio of [1, 1.5, 2]) {
    it(`keeps its one window at ${ratio}: the frame at the screen's own size, centred, the canvas's pixels, presses`, async () => {
      const page = await h.open(ctx.browser, ctx.server.url, { viewport: { width: 1280, height: 800 }, deviceScaleFactor: ratio });
      try {
        await startRound1(page);
        const p = await panes(page);
        assert.ok(!p.split && !p.side.shown);
        const g = await h.frameGeometry(page);
        // The window of 8500 x 8000 twips at the ratio, in whole device pixels.
        const [w, h2] = [8500, 8000].map((t) => Math.round((t / 15) * ratio) / ratio);
        assert.ok(Math.abs(g.right - g.left - w) < 0.02 && Math.abs(g.bottom - g.top - h2) < 0.02, JSON.stringify(g));
        assert.ok(Math.abs(g.left - (1280 - g.right)) <= 2 && Math.abs(g.top - (800 - g.bottom)) <= 2, JSON.stringify(g));
        assert.deepEqual([p.board.x, p.board.y], [p.client.left, p.client.top]);
        assert.ok(Math.abs(p.board.scale - 1) < 1e-9);
        if (Number.isInteger(ratio)) {
          const image = await shot(page, p.client);
          const canvas = await h.canvasPixels(page);
          const at = (im, x, y) => im.data.subarray((y * im.width + x) * 4, (y * im.width + x) * 4 + 3).join();
          let wrong = 0;
          for (let y = 0; y < image.height; y++) {
            for (let x = 0; x < image.width; x++) if (at(image, x, y) !== at(canvas, Math.floor(x / ratio), Math.floor(y / ratio))) wrong++;
          }
          assert.equal(wrong, 0, `${wrong} device pixels differ`);
        }
        for (const [c, r] of [[4, 2], [6, 4], [5, 3]]) {
          await h.clickCell(page, c, r);
          await h.idle(page);
          assert.ok(await selected(page, c, r));
          await h.clickCell(page, c, r, 'right');
          await h.idle(page);
        }
        assert.deepEqual(page.problems, []);
      } finally {
        await page.context().close();
      }
    });
  }
});

describe('the panes\' pixels', () => {
  // Viewports where a pane's factor is whole: the board's at 2 on a
  // narrow window, the side's on each phone.
  const CASES = [
    ['a narrow window at 2', { viewport: { width: 370, height: 800 }, deviceScaleFactor: 2 }],
    ['a phone upright', PORTRAIT],
    ['a phone on its side', LANDSCAPE],
  ];
  for (const [name, options] of CASES) {
    it(`are the canvas's own, in exact blocks at whole factors, on ${name}`, async () => {
      const page = await h.open(ctx.browser, ctx.server.url, options);
      try {
        await startRound1(page);
        const r = options.deviceScaleFactor;
        const p = await panes(page);
        assert.ok(p.split);
        const canvas = await h.canvasPixels(page);
        const at = (image, x, y) => image.data.subarray((y * image.width + x) * 4, (y * image.width + x) * 4 + 3).join();
        // The canvas as the desktop would compare it, the panes' pixels pasted in.
        const pasted = Buffer.from(canvas.data);
        let whole = 0;
        for (const [pane, clip, left, top] of [[p.board, p.boardClip, 26, 0], [p.side, p.sideClip, SIDE.left, SIDE.top]]) {
          const f = pane.scale * r;
          if (Math.abs(f - Math.round(f)) > 1e-6) continue;
          whole++;
          const image = await shot(page, clip);
          let wrong = 0;
          for (let y = 0; y < image.height; y++) {
            for (let x = 0; x < image.width; x++) {
              const cx = left + Math.floor(x / f), cy = top + Math.floor(y / f);
              if (at(image, x, y) !== at(canvas, cx, cy)) wrong++;
              if (x % f === 0 && y % f === 0) image.data.copy(pasted, (cy * canvas.width + cx) * 4, (y * image.width + x) * 4, (y * image.width + x) * 4 + 4);
            }
          }
          assert.equal(wrong, 0, `${name}: ${wrong} of ${image.width} x ${image.height} device pixels differ at ${f}`);
        }
        assert.ok(whole > 0, `${name}: no pane at a whole factor`);
        if (!process.env.KOMAYUKI_CANVAS) return;
        // Outside the text areas the same as the desktop's canvas.
        const rgb = Buffer.alloc(canvas.width * canvas.height * 3);
        for (let i = 0; i < canvas.width * canvas.height; i++) pasted.copy(rgb, i * 3, i * 4, i * 4 + 3);
        const file = path.join(scratch.dir, `panes-${r}-${p.beside}.ppm`);
        fs.writeFileSync(file, Buffer.concat([Buffer.from(`P6\n${canvas.width} ${canvas.height}\n255\n`), rgb]));
        const { status, report } = h.desktopCanvas(scratch.dir, `panes-${r}-${p.beside}`, [ROUND1])(file);
        assert.equal(status, 0, report);
        assert.deepEqual(page.problems, []);
      } finally {
        await page.context().close();
      }
    });
  }
});

describe('the frame before the first frame', () => {
  const SCREENS = [
    ['a phone upright', PORTRAIT],
    ['a phone on its side', LANDSCAPE],
    ['a tablet', touch(768, 1024, 2)],
    ['a desktop zoomed to 200 %', { viewport: { width: 640, height: 360 }, deviceScaleFactor: 2 }],
    ['a desktop zoomed to 150 %', { viewport: { width: 853, height: 480 }, deviceScaleFactor: 1.5 }],
  ];
  const frame = (page) => page.evaluate(() => document.getElementById('frame').getBoundingClientRect().toJSON());
  // The page with the .wasm held back or refused: the frame in its loading
  // or its failure state.
  async function before(options, answer) {
    const page = await (await h.context(ctx.browser, options)).newPage();
    await page.route(`**/${readBuild(h.PAGE_DIR).wasm}`, (r) => (answer ? r.abort() : undefined));
    await page.goto(ctx.server.url, { waitUntil: 'commit' });
    await page.locator(answer ? '#failed' : '#loading').waitFor({ state: 'visible' });
    const rect = await frame(page);
    await page.context().close();
    return rect;
  }
  for (const [name, options] of SCREENS) {
    it(`stands where the game's will on ${name}, loading and failed`, async () => {
      const page = await h.open(ctx.browser, ctx.server.url, options);
      const game = await frame(page);
      await page.context().close();
      assert.deepEqual(await before(options, false), game, 'loading');
      assert.deepEqual(await before(options, true), game, 'failed');
    });
  }
});

describe('the keyboard cursor on panes', () => {
  it('goes round a cell in the board pane and round the figure in the side pane, and presses there', async () => {
    const page = await h.open(ctx.browser, ctx.server.url, PORTRAIT);
    try {
      await startRound1(page);
      const outline = () => page.evaluate(() => {
        const strips = [...document.querySelectorAll('#cursor > div')].map((e) => e.getBoundingClientRect());
        return { left: Math.min(...strips.map((b) => b.left)), top: Math.min(...strips.map((b) => b.top)),
          right: Math.max(...strips.map((b) => b.right)), bottom: Math.max(...strips.map((b) => b.bottom)) };
      });
      const near = (a, b, what) => assert.ok(Math.abs(a - b) < 0.5, `${what}: ${a} against ${b}`);
      await page.keyboard.press('ArrowUp');  // shows the cursor on the king, (5, 4)
      const p = await panes(page);
      // The cell's outline: its pixels up to and with the next cell's first.
      const [left, top] = pointOf(p, h.px(h.cellX(5)), h.px(h.cellY(4)));
      const [right, bottom] = pointOf(p, h.px(h.cellX(6)) + 1, h.px(h.cellY(5)) + 1);
      let o = await outline();
      near(o.left, left, 'the cell\'s left');
      near(o.top, top, 'the cell\'s top');
      near(o.right, right, 'the cell\'s right');
      near(o.bottom, bottom, 'the cell\'s bottom');
      for (let i = 0; i < 5; i++) await page.keyboard.press('ArrowRight');
      o = await outline();
      // The figure's picture: 67 x 110 canvas pixels from (441, 119).
      near(o.left, pointOf(p, 441, 119)[0], 'the figure\'s left');
      near(o.top, pointOf(p, 441, 119)[1], 'the figure\'s top');
      near(o.bottom, pointOf(p, 441 + 67, 119 + 110)[1], 'the figure\'s bottom');
      await page.keyboard.press('Enter');
      assert.equal((await h.dialog(page)).title, 'やめてください！');
      await closeBox(page);
      assert.deepEqual(page.problems, []);
    } finally {
      await page.context().close();
    }
  });
});
