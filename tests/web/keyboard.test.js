// The page without a mouse: the menu bar from F10 or Alt and as the first
// Tab stop, round 1 played by the board cursor's keys to its clear box,
// the cursor shown over the canvas and never on it, the focus back where
// it was once a box closes, and no key meant for a box reaching the board.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const ctx = h.session();

// The cursor's cell, read back from the strips the page shows.
const cursorCell = (page) => h.cursorCell(page);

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
    assert.ok(await cursorCell(page));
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
    assert.ok(await cursorCell(page));
    const withCursor = await h.canvasPixels(page);
    await h.clickPixel(page, 2, 2, 'right');
    await h.idle(page);
    assert.equal(await cursorCell(page), null);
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
    assert.ok(await cursorCell(page));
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
    await h.afterBox(page);
    await page.keyboard.press('ArrowDown');
    assert.ok(await cursorCell(page));
  });
});

// Round 1 open, by the keyboard's menu bar; answers the page.
async function roundOne(browser, url, opener = 'F10') {
  const page = await h.open(browser, url);
  await page.keyboard.press(opener);
  for (const key of ['ArrowDown', 'ArrowRight', 'Enter']) await page.keyboard.press(key);
  await h.idle(page);
  assert.deepEqual(await h.checkedRounds(page), [1]);
  return page;
}

const boxes = async (page) => (await h.stats(page)).boxes;

// The board's cells on the canvas, row by row: the pieces and the cells'
// outlines, without the figure or the texts around them.
async function board(page) {
  const { width, data } = await h.canvasPixels(page);
  const [left, top] = [h.px(h.cellX(1)), h.px(h.cellY(1))];
  const [right, bottom] = [h.px(h.cellX(10)), h.px(h.cellY(10))];
  const rows = [];
  for (let y = top; y <= bottom; y++) rows.push(data.subarray((y * width + left) * 4, (y * width + right + 1) * 4));
  return Buffer.concat(rows);
}

describe('keys meant for a box never reach the board', () => {
  // 角行 of round 1, and a cell it cannot move to.
  const bishop = [5, 2];
  const outOfReach = [5, 1];

  it('a first Enter or Space, with no cursor shown, only shows it', async () => {
    for (const key of ['Enter', ' ']) {
      const page = await roundOne(ctx.browser, ctx.server.url, 'Alt');
      const before = await h.canvasPixels(page);
      await page.keyboard.press(key);
      await h.idle(page);
      assert.ok(await cursorCell(page), key);
      assert.deepEqual(await h.canvasPixels(page), before, key);
      assert.equal(await boxes(page), 0, key);
      await page.context().close();
    }
  });

  const ways = {
    Return: (page) => page.keyboard.press('Enter'),
    Space: (page) => page.keyboard.press(' '),
    Escape: (page) => page.keyboard.press('Escape'),
    'a double Return 30 ms apart': async (page) => {
      await page.keyboard.press('Enter');
      await page.waitForTimeout(30);
      await page.keyboard.press('Enter');
    },
    'a Return held for 1.5 s': async (page) => {
      await page.keyboard.down('Enter');
      await page.waitForTimeout(660);
      for (let t = 660; t < 1500; t += 40) {
        await page.keyboard.down('Enter');  // the repeats
        await page.waitForTimeout(40);
      }
      await page.keyboard.up('Enter');
    },
  };
  for (const [way, close] of Object.entries(ways)) {
    it(`the refusal box closed by ${way}`, async () => {
      const page = await roundOne(ctx.browser, ctx.server.url);
      await page.keyboard.press('ArrowUp');
      await goTo(page, ...bishop);
      await page.keyboard.press('Enter');
      await h.idle(page);
      await goTo(page, ...outOfReach);
      const before = await board(page);
      await page.keyboard.press('Enter');
      assert.deepEqual(await h.dialog(page), { title: '移動', prompt: 'この駒はそこに移動できません' });
      await close(page);
      await h.idle(page);
      await h.afterBox(page);
      await h.idle(page);
      // The board and the selection as they were, and no other box.
      assert.equal(await boxes(page), 1, way);
      assert.ok((await board(page)).equals(before), way);
      assert.deepEqual(await cursorCell(page), outOfReach, way);
      await page.keyboard.press('Escape');  // a key of its own, later: the game's again
      await h.idle(page);
      assert.ok(!(await board(page)).equals(before), way);
      assert.deepEqual(page.problems, []);
      await page.context().close();
    });
  }

  it('Alt ▸ その他 closed by Enter, then Escape cancels a selection', async () => {
    const page = await roundOne(ctx.browser, ctx.server.url);
    await page.keyboard.press('Alt');
    for (const key of ['ArrowRight', 'ArrowRight', 'Enter']) await page.keyboard.press(key);
    assert.equal((await h.dialog(page)).title, 'バージョン情報');
    await page.keyboard.press('Enter');
    await h.idle(page);
    await h.afterBox(page);
    await page.keyboard.press('ArrowUp');
    await goTo(page, ...bishop);
    const unselected = await board(page);
    await page.keyboard.press('Enter');
    await h.idle(page);
    assert.ok(!(await board(page)).equals(unselected));
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Escape');
    await h.idle(page);
    assert.ok((await board(page)).equals(unselected));
    await page.context().close();
  });

  it('F10 ▸ → ▸ Return with the cursor on the figure runs 最初から and presses nothing', async () => {
    const page = await roundOne(ctx.browser, ctx.server.url);
    await page.keyboard.press('ArrowUp');
    const fresh = await board(page);
    await goTo(page, ...bishop);
    await page.keyboard.press('Enter');  // selected, so that 最初から shows
    await h.idle(page);
    for (let i = 0; i < 10; i++) await page.keyboard.press('ArrowRight');
    await page.keyboard.press('F10');
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.locator('#menubar .bar-item.lit > .caption').textContent(), '最初から');
    await page.keyboard.press('Enter');
    await h.idle(page);
    assert.equal(await boxes(page), 0);
    assert.ok((await board(page)).equals(fresh));
    await page.context().close();
  });
});
