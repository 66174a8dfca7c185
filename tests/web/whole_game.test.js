// The whole game in the page: all seven rounds cleared by clicks.
'use strict';

const { it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const ctx = h.session();

it('clears all seven rounds and ends with the congratulation', async () => {
  const page = await h.open(ctx.browser, ctx.server.url);
  try {
    await h.startRound(page, 1);
    await h.idle(page);
    for (let round = 1; round <= 7; round++) {
      assert.deepEqual(await h.checkedRounds(page), [1, 2, 3, 4, 5, 6, 7].slice(0, round));
      await h.play(page, h.solve(round));
      assert.deepEqual(await h.dialog(page), { title: '  ROUND', prompt: '*** クリア ***' }, `round ${round}`);
      await h.closeDialog(page);
      if (round < 7) await h.idle(page);
    }
    assert.deepEqual(await h.dialog(page), { title: 'おしまい', prompt: 'GOOD！ 全問クリアです！' });
    await h.closeDialog(page);
    await h.idle(page);
    // The game is over: a press on the board is refused again.
    await h.clickCell(page, 5, 5);
    assert.equal((await h.dialog(page)).title, '開始');
    await h.closeDialog(page);
    assert.deepEqual(page.problems, []);
  } finally {
    await page.context().close();
  }
});
