// The page without a mouse: the menu bar from F10 and as the first Tab
// stop, round 1 played by the board cursor's keys to its clear box, the
// cursor shown over the canvas and never on it, the focus back where it
// was once a box closes.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const ctx = h.session();

// The cursor's cell, read back from the outline the page shows.
async function cursorCell(page) {
  return page.evaluate(() => {
    const m = window.Module;
    if (!m._komayuki_cursor(0)) return null;
    return [Math.round((m._komayuki_cursor(1) * 15 + 100) / 560), Math.round((m._komayuki_cursor(2) * 15 + 250) / 680)];
  });
}

async function goTo(page, c, r) {
  for (let step = 0; step < 40; step++) {
    const [x, y] = await cursorCell(page);
    if (x === c && y === r) return;
    await page.keyboard.press(x < c ? 'ArrowRight' : x > c ? 'ArrowLeft' : y < r ? 'ArrowDown' : 'ArrowUp');
  }
  assert.deepEqual(await cursorCell(page), [c, r]);
}

describe('the page by keys alone', () => {
  let page;
  const moves = h.solve(1);
  before(async () => {
    page = await h.open(ctx.browser, ctx.server.url);
  });
  after(() => page?.context().close());

  it('starts round 1 from the menu bar by F10, arrows and Enter', async () => {
    await page.keyboard.press('F10');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    await h.idle(page);
    assert.deepEqual(await h.checkedRounds(page), [1]);
  });

  it('plays round 1 by the cursor to its clear box, one selection cancelled', async () => {
    await page.keyboard.press('ArrowUp');  // shows the cursor
    assert.ok(await page.locator('#cursor').isVisible());
    const canvasBefore = await h.canvasPixels(page);
    for (const [i, [[fc, fr], [tc, tr]]] of moves.entries()) {
      await goTo(page, fc, fr);
      await page.keyboard.press('Enter');
      await h.idle(page);
      if (i === 0) {
        await page.keyboard.press('Escape');
        await h.idle(page);
        await page.keyboard.press(' ');
        await h.idle(page);
      }
      await goTo(page, tc, tr);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => window.Module._komayuki_busy() === 0 || document.getElementById('box').open);
      if (i < moves.length - 1) {
        await h.idle(page);
        // The piece stands on its new cell.
        assert.equal(await h.pictureDiff(page, moves[i].piece, h.px(h.cellX(tc)), h.px(h.cellY(tr)), [2, 2, 30, 30]), 0);
      }
    }
    assert.deepEqual(await h.dialog(page), { title: '  ROUND', prompt: '*** クリア ***' });
    await page.keyboard.press('Enter');
    await h.idle(page);
    assert.deepEqual(await h.checkedRounds(page), [1, 2]);
    assert.notDeepEqual(await h.canvasPixels(page), canvasBefore);
  });

  it('hides the cursor on the next mouse press; the canvas never holds it', async () => {
    await page.keyboard.press('ArrowLeft');
    assert.ok(await page.locator('#cursor').isVisible());
    const withCursor = await h.canvasPixels(page);
    await h.clickPixel(page, 2, 2, 'right');
    await h.idle(page);
    assert.ok(!(await page.locator('#cursor').isVisible()));
    assert.deepEqual(await h.canvasPixels(page), withCursor);
  });
});

describe('the page by Tab', () => {
  let page;
  before(async () => {
    page = await h.open(ctx.browser, ctx.server.url);
  });
  after(() => page?.context().close());
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);

  it('stops first on the menu bar, lit, then on the close box, and back', async () => {
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'menubar');
    assert.equal(await page.locator('#menubar .bar-item.lit > .caption').textContent(), 'GAME');
    // Focus shows.
    assert.notEqual(await page.locator('#menubar').evaluate((e) => getComputedStyle(e).outlineStyle), 'none');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'close');
    assert.equal(await page.locator('#menubar .lit').count(), 0);
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(), 'menubar');
  });

  it('starts round 1 from there by arrows and Enter; the arrows then move the board cursor', async () => {
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    await h.idle(page);
    assert.deepEqual(await h.checkedRounds(page), [1]);
    await page.keyboard.press('ArrowUp');
    assert.ok(await page.locator('#cursor').isVisible());
  });

  it('gives the focus back to the board, where the menu left it, when a box closes', async () => {
    await page.locator('#menubar').focus();
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#box[open]');
    assert.equal(await focused(), 'box-ok');
    await page.keyboard.press('Enter');
    await h.idle(page);
    assert.equal(await focused(), 'client');
    await page.keyboard.press('ArrowDown');
    assert.ok(await page.locator('#cursor').isVisible());
  });
});
