// The page on phones, tablets and zoomed windows: the frame wholly inside
// the viewport and centred at every size, after a rotation too; round 1
// played on a phone by taps alone, a long press cancelling a selection, the
// menus opened and chosen by tap.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const ctx = h.session();

// A window of 1280 x 720 device pixels zoomed to z: z device pixels per CSS pixel.
const zoomed = (z) => ({ viewport: { width: Math.floor(1280 / z), height: Math.floor(720 / z) }, deviceScaleFactor: z });
const SCREENS = [
  ['a phone upright', h.PHONE],
  ['a phone on its side', { ...h.PHONE, viewport: { width: 844, height: 390 } }],
  ['a tablet', { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
  ['a window at 100 %', zoomed(1)],
  ['a window at 150 %', zoomed(1.5)],
  ['a window at 200 %', zoomed(2)],
];

function assertInside(g, what) {
  const text = `${what}: ${JSON.stringify(g)}`;
  assert.ok(g.left >= 0 && g.top >= 0 && g.right <= g.width && g.bottom <= g.height, text);
  // Centred but for the step that puts the canvas's corner on a device
  // pixel (up to 2 CSS pixels at a ratio of 1.5).
  assert.ok(Math.abs(g.left - (g.width - g.right)) <= 2 && Math.abs(g.top - (g.height - g.bottom)) <= 2, `not centred, ${text}`);
  assert.ok(g.scrollWidth <= g.width && g.scrollHeight <= g.height, `scrolls, ${text}`);
}

describe('the frame inside the viewport', () => {
  for (const [name, options] of SCREENS) {
    it(`on ${name}`, async () => {
      const page = await h.open(ctx.browser, ctx.server.url, options);
      try {
        assertInside(await h.frameGeometry(page), name);
        // Turned round, the frame follows.
        const { width, height } = options.viewport;
        await page.setViewportSize({ width: height, height: width });
        await page.waitForFunction(
          () => document.getElementById('frame').getBoundingClientRect().right <= document.documentElement.clientWidth,
        );
        await h.idle(page);
        assertInside(await h.frameGeometry(page), `${name}, turned`);
        assert.deepEqual(page.problems, []);
      } finally {
        await page.context().close();
      }
    });
  }
});

describe('a phone by touch alone', () => {
  let page;
  let cdp;
  before(async () => {
    page = await h.open(ctx.browser, ctx.server.url, h.PHONE);
    cdp = await page.context().newCDPSession(page);
  });
  after(() => page?.context().close());

  const centre = async (locator) => {
    const b = await locator.boundingBox();
    return [b.x + b.width / 2, b.y + b.height / 2];
  };
  const tap = async (locator) => page.touchscreen.tap(...(await centre(locator)));
  const caption = (scope, text) =>
    page.locator(`${scope} > .caption, ${scope} > .line > .caption`).filter({ hasText: new RegExp(`^${text}$`) }).first();
  // A selected cell is outlined in white.
  const selected = async (c, r) => (await h.pixel(page, h.px(h.cellX(c)), h.px(h.cellY(r)))).join() === '255,255,255';
  const tapCell = async (c, r) => page.touchscreen.tap(...(await h.pagePoint(page, ...h.cellCentre(c, r))));
  // A finger held still on a cell for 700 ms.
  async function holdCell(c, r) {
    const [x, y] = await h.pagePoint(page, ...h.cellCentre(c, r));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await new Promise((resolve) => setTimeout(resolve, 700));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  it('gives the menu bar and the close box targets of 44 CSS pixels at least', async () => {
    for (const target of ['#menubar > .bar-item', '#close']) {
      for (const b of await page.locator(target).evaluateAll((els) => els.map((e) => e.getBoundingClientRect().toJSON()))) {
        assert.ok(b.width >= 44 && b.height >= 44, `${target}: ${JSON.stringify(b)}`);
      }
    }
  });

  it('closes an open menu by a tap outside it, the tap going no further', async () => {
    await tap(caption('#menubar > .bar-item', 'GAME'));
    assert.ok(await page.locator('#menubar .bar-item.open').isVisible());
    const shown = await h.canvasPixels(page);
    await tapCell(5, 3);
    await h.idle(page);
    assert.equal(await page.locator('#menubar .bar-item.open').count(), 0);
    assert.deepEqual(await h.canvasPixels(page), shown);
  });

  it('starts round 1 by taps on the menus and plays it to its clear box, a long press cancelling a selection', async () => {
    await tap(caption('#menubar > .bar-item', 'GAME'));
    await tap(caption('#menubar .open .menu-item', 'スタート'));
    await tap(caption('#menubar .open .menu-item', '１面'));
    await h.idle(page);
    assert.deepEqual(await h.checkedRounds(page), [1]);
    const moves = h.solve(1);
    for (const [i, [[fc, fr], [tc, tr]]] of moves.entries()) {
      if (i === 0) {
        await tapCell(fc, fr);
        await h.idle(page);
        assert.equal(await selected(fc, fr), true, 'the tap selects');
        await holdCell(fc, fr);
        await h.idle(page);
        assert.equal(await selected(fc, fr), false, 'the long press cancels');
      }
      await tapCell(fc, fr);
      await h.idle(page);
      await tapCell(tc, tr);
      await page.waitForFunction(() => window.Module._komayuki_busy() === 0 || document.getElementById('box').open);
      if (i < moves.length - 1) await h.idle(page);
    }
    assert.deepEqual(await h.dialog(page), { title: '  ROUND', prompt: '*** クリア ***' });
    await tap(page.locator('#box-ok'));
    await h.idle(page);
    assert.deepEqual(await h.checkedRounds(page), [1, 2]);
    assert.deepEqual(page.problems, []);
  });
});
