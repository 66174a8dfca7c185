// The page as panes on phones and narrow windows: the board pane and the
// side pane where the display rule puts them, cells of a finger's size,
// every cell answering a tap anywhere inside it, gaps taking none, the
// figure answering.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const ctx = h.session();
const {
  touch, PORTRAIT, LANDSCAPE, HOT_SPOT, panes, pointOf, cellAt, tapsOn, lastPress, boxOpen, selected, closeBox, startRound1,
} = require('./panes_page');

// The screens, each with its key: KOMAYUKI_SCREEN picks one (make test
// runs each on its own, side by side).
const VIEWPORTS = [
  ['upright', 'a phone upright', PORTRAIT, { split: true, beside: false, cell: 38 }],
  ['side', 'a phone on its side', LANDSCAPE, { split: true, beside: true, cell: 30 }],
  ['small', 'a small phone', touch(360, 780, 2), { split: true, beside: false, cell: 35 }],
  ['tablet', 'a tablet', touch(768, 1024, 2), { split: false, cell: 37 }],
];

for (const [key, name, options, want] of VIEWPORTS) {
  if (process.env.KOMAYUKI_SCREEN && process.env.KOMAYUKI_SCREEN !== key) continue;
  describe(`on ${name}`, () => {
    let page;
    before(async () => {
      page = await h.open(ctx.browser, ctx.server.url, options);
      await startRound1(page);
    });
    after(() => page?.context().close());

    it(`shows ${want.split ? 'the board and the side as panes' : 'the whole scene'}, cells ${want.cell} CSS pixels wide at least`, async () => {
      const p = await panes(page);
      assert.equal(p.split, want.split, JSON.stringify(p));
      assert.equal(p.side.shown, want.split);
      const cell = (560 / 15) * p.board.scale;
      assert.ok(cell >= want.cell, `cells ${cell} CSS pixels wide`);
      if (want.split) {
        assert.equal(p.beside, want.beside);
        // Side by side or one below the other, apart, inside the client area.
        if (want.beside) assert.ok(p.sideClip.left > p.boardClip.right, JSON.stringify(p));
        else assert.ok(p.sideClip.top > p.boardClip.bottom, JSON.stringify(p));
        for (const b of [p.boardClip, p.sideClip]) {
          assert.ok(b.left >= p.client.left && b.top >= p.client.top && b.right <= p.client.right + 0.01 && b.bottom <= p.client.bottom + 0.01, JSON.stringify(p));
        }
      } else {
        // The scene's far corner, the banner's, inside the client area.
        assert.ok(p.board.x + 528 * p.board.scale <= p.client.right && p.board.y + 437 * p.board.scale <= p.client.bottom, JSON.stringify(p));
      }
      assert.deepEqual(page.problems, []);
    });

    it('lands a tap at every cell\'s centre and 2 CSS pixels inside each edge on that cell, selecting a piece there', async () => {
      const p = await panes(page);
      for (let c = 1; c <= 9; c++) {
        for (let r = 1; r <= 9; r++) {
          const piece = c >= 4 && c <= 6 && r >= 2 && r <= 4;  // round 1's pieces
          for (const [where, x, y] of tapsOn(p, c, r)) {
            const what = `cell (${c}, ${r}), ${where}`;
            await page.touchscreen.tap(x, y);
            if (piece) {
              await page.waitForFunction(([x, y]) => {
                const d = document.getElementById('canvas').getContext('2d').getImageData(x, y, 1, 1).data;
                return d[0] === 255 && d[1] === 255 && d[2] === 255;
              }, [h.px(h.cellX(c)), h.px(h.cellY(r))]);
            } else {
              // An empty cell: the game asks for a piece first.
              await page.waitForSelector('#box[open]');
              assert.equal(await page.locator('#box-prompt').textContent(), '開始の駒を指定してください', what);
            }
            const [px, py] = await lastPress(page);
            assert.deepEqual(cellAt(px, py), [c, r], `${what}: canvas pixel (${px}, ${py})`);
            if (!piece) {
              await closeBox(page);
              continue;
            }
            await h.idle(page);
            await page.mouse.click(x, y, { button: 'right' });
            await h.idle(page);
            assert.ok(!(await selected(page, c, r)), `${what}: the right button cancels`);
          }
        }
      }
      assert.equal(await boxOpen(page), false);
      assert.deepEqual(page.problems, []);
    });

    it('takes no press in a gap and answers a tap on the figure', async () => {
      const p = await panes(page);
      const shown = await h.canvasPixels(page);
      const gaps = want.split
        ? [want.beside ? [(p.boardClip.right + p.sideClip.left) / 2, p.sideClip.top + 20] : [p.sideClip.left + 20, (p.boardClip.bottom + p.sideClip.top) / 2],
          [p.sideClip.left - 3, p.sideClip.bottom - 3], [p.sideClip.right - 3, p.sideClip.bottom + 3]]
        : [];
      for (const [x, y] of gaps) {
        await page.touchscreen.tap(x, y);
        await h.idle(page);
        assert.deepEqual(await lastPress(page), [-1, -1], `a tap at ${x}, ${y}`);
        assert.ok(!(await boxOpen(page)));
      }
      assert.ok((await h.canvasPixels(page)).data.equals(shown.data));
      await page.touchscreen.tap(...pointOf(p, HOT_SPOT[0] + 0.5, HOT_SPOT[1] + 0.5));
      assert.equal((await h.dialog(page)).title, 'やめてください！');
      await closeBox(page);
      assert.deepEqual(page.problems, []);
    });
  });
}
