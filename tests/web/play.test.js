// Round 1 played through real clicks in the page: the menus, the boxes, the
// cancel, the check marks, the about box and the end.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const GREEN = [0, 128, 0];
const WHITE = [255, 255, 255];

const ctx = h.session();

// The colour of a cell outline's top-left corner.
const corner = (page, c, r) => h.pixel(page, h.px(h.cellX(c)), h.px(h.cellY(r)));

describe('round 1 by clicks', () => {
  let page;
  const moves = h.solve(1);
  before(async () => {
    page = await h.open(ctx.browser, ctx.server.url);
  });
  after(() => page?.context().close());

  it('refuses a press on the board before a game, with a box', async () => {
    await h.clickCell(page, 5, 5);
    assert.deepEqual(await h.dialog(page), {
      title: '開始',
      prompt: '『GAME』→『ｽﾀｰﾄ』してください',
    });
    await page.keyboard.press(' ');
    await h.idle(page);
  });

  it('starts round 1 from GAME → スタート → １面 and marks it', async () => {
    const before = await h.canvasPixels(page);
    await h.startRound(page, 1);
    await h.idle(page);
    assert.deepEqual(await h.checkedRounds(page), [1]);
    const after = await h.canvasPixels(page);
    assert.notDeepEqual(after.data, before.data);
    // The first piece of the solution stands on its cell, outlined in green.
    const [[c, r]] = moves[0];
    assert.deepEqual(await corner(page, c, r), GREEN);
    assert.ok((await h.stats(page)).refreshes > 0);
  });

  it('outlines a selected piece in white and a right click cancels it', async () => {
    const [[c, r]] = moves[0];
    await h.clickCell(page, c, r);
    await h.idle(page);
    assert.deepEqual(await corner(page, c + 1, r + 1), WHITE);
    await h.clickCell(page, c, r, 'right');
    await h.idle(page);
    assert.notDeepEqual(await corner(page, c + 1, r + 1), WHITE);
  });

  it('refuses a move the piece cannot make and keeps the selection', async () => {
    const [[c, r]] = moves[0];
    await h.clickCell(page, c, r);
    await h.idle(page);
    await h.clickCell(page, c, r);
    assert.deepEqual(await h.dialog(page), { title: '移動', prompt: '駒を移動させてください' });
    await page.keyboard.press('Enter');
    await h.idle(page);
    assert.deepEqual(await corner(page, c + 1, r + 1), WHITE);
    await h.clickCell(page, c, r, 'right');
    await h.idle(page);
  });

  it('plays round 1 to its clear and starts round 2', async () => {
    await h.play(page, moves);
    assert.deepEqual(await h.dialog(page), { title: '  ROUND', prompt: '*** クリア ***' });
    const cleared = await h.canvasPixels(page);
    await h.closeDialog(page);
    await h.idle(page);
    assert.notDeepEqual((await h.canvasPixels(page)).data, cleared.data);
    // Both marks stay: none is ever removed.
    assert.deepEqual(await h.checkedRounds(page), [1, 2]);
  });

  it('restarts with 最初から and keeps the marks', async () => {
    await h.menu(page, '最初から');
    await h.idle(page);
    assert.deepEqual(await h.checkedRounds(page), [1, 2]);
    await h.startRound(page, 1);
    await h.idle(page);
    assert.deepEqual(await h.checkedRounds(page), [1, 2]);
  });

  it('shows the about box and leaves the canvas as it was', async () => {
    const before = await h.canvasPixels(page);
    await h.menu(page, 'その他');
    const box = await h.dialog(page);
    assert.equal(box.title, 'バージョン情報');
    assert.equal(box.prompt, 'KOMAYUKI  Ver 1.0\n\n王将を赤い枠の終点桝まで運んでください。');
    // The rest of the page takes no input meanwhile.
    await h.clickCell(page, 5, 5);
    await page.keyboard.press('Escape');
    await h.idle(page);
    assert.deepEqual((await h.canvasPixels(page)).data, before.data);
    assert.equal((await h.stats(page)).boxes, 4);
  });

  it('ends with 終わり and starts afresh from the button', async () => {
    await h.menu(page, 'GAME', '終わり');
    await page.waitForSelector('#ended:not([hidden])');
    assert.equal(await page.locator('#frame').isVisible(), false);
    assert.match(await page.locator('#ended').textContent(), /KOMAYUKI/);
    await page.locator('#again').click();
    await page.waitForFunction(() => window.komayukiStats && window.komayukiStats.firstFrameMs !== null);
    await h.idle(page);
    assert.equal(await page.locator('#frame').isVisible(), true);
    assert.deepEqual(await h.checkedRounds(page), []);
    assert.deepEqual(await corner(page, 5, 5), GREEN);
    assert.deepEqual(page.problems, []);
  });
});

describe('the close box', () => {
  it('ends the program, in the middle of a round too', async () => {
    const page = await h.open(ctx.browser, ctx.server.url);
    try {
      await h.startRound(page, 1);
      await page.locator('#close').click();
      await page.waitForSelector('#ended:not([hidden])');
      assert.equal(await page.locator('#frame').isVisible(), false);
      // Nothing more runs: the handler that was opening the round stays silent.
      const { refreshes } = await h.stats(page);
      await page.waitForTimeout(200);
      assert.equal((await h.stats(page)).refreshes, refreshes);
      assert.deepEqual(page.problems, []);
    } finally {
      await page.context().close();
    }
  });
});

describe('the menu bar', () => {
  let page;
  before(async () => {
    page = await h.open(ctx.browser, ctx.server.url);
  });
  after(() => page?.context().close());

  const openMenus = () =>
    page.evaluate(() =>
      [...document.querySelectorAll('#menubar .open')].map(
        (e) => e.querySelector(':scope > .caption, :scope > .line > .caption').textContent,
      ),
    );

  it('opens on a click, follows the pointer and closes on a click elsewhere', async () => {
    await page.locator('#menubar > .bar-item', { hasText: 'GAME' }).click();
    assert.deepEqual(await openMenus(), ['GAME']);
    await page.locator('#menubar .menu-item', { hasText: 'スタート' }).hover();
    assert.deepEqual(await openMenus(), ['GAME', 'スタート']);
    await page.locator('#menubar > .bar-item', { hasText: 'その他' }).hover();
    assert.deepEqual(await openMenus(), []);
    await page.locator('#menubar > .bar-item', { hasText: 'GAME' }).hover();
    assert.deepEqual(await openMenus(), ['GAME']);
    // The press that closes the menu goes no further: no refusal box.
    await h.clickCell(page, 5, 5);
    assert.deepEqual(await openMenus(), []);
    await h.idle(page);
    assert.equal((await h.stats(page)).boxes, 0);
  });

  it('closes on Escape, one level at a time', async () => {
    await page.locator('#menubar > .bar-item', { hasText: 'GAME' }).click();
    await page.locator('#menubar .menu-item', { hasText: 'スタート' }).click();
    assert.deepEqual(await openMenus(), ['GAME', 'スタート']);
    await page.keyboard.press('Escape');
    assert.deepEqual(await openMenus(), ['GAME']);
    await page.keyboard.press('Escape');
    assert.deepEqual(await openMenus(), []);
  });

  it('starts a round from the keyboard: arrows and Enter', async () => {
    await page.locator('#menubar > .bar-item', { hasText: 'GAME' }).click();
    for (const key of ['ArrowDown', 'ArrowRight', 'Enter']) await page.keyboard.press(key);
    await h.idle(page);
    assert.deepEqual(await openMenus(), []);
    assert.deepEqual(await h.checkedRounds(page), [1]);
    // Right from GAME moves along the bar.
    await page.locator('#menubar > .bar-item', { hasText: 'GAME' }).click();
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.locator('#menubar > .bar-item.lit').textContent(), '最初から');
    await page.keyboard.press('Escape');
    assert.deepEqual(page.problems, []);
  });
});
