// Presses made while a handler waits for a frame are handled after it, in
// order, and never inside it.
'use strict';

const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const WHITE = [255, 255, 255];

const ctx = h.session();

// Clicks the cells one after the other while round 1 opens; answers how
// many of them arrived while the round start still ran.
async function clickDuringRoundStart(page, cells) {
  // Where to click, found before the round starts, so that the presses
  // follow the menu click as closely as a player's would.
  const points = [];
  for (const [c, r] of cells) points.push(await h.pagePoint(page, ...h.cellCentre(c, r)));
  await h.startRound(page, 1);
  for (const [x, y] of points) await page.mouse.click(x, y);
  const queued = (await h.stats(page)).queued;
  await h.idle(page);
  return queued;
}

describe('input during a round start', () => {
  const [first] = h.solve(1);
  const [from, to] = first;

  it('shows the selection after the transition', async () => {
    const page = await h.open(ctx.browser, ctx.server.url);
    try {
      assert.equal(await clickDuringRoundStart(page, [from]), 1);
      // The press found the laid-out board: the piece is selected.
      assert.deepEqual(await h.pixel(page, h.px(h.cellX(from[0] + 1)), h.px(h.cellY(from[1] + 1))), WHITE);
      assert.equal((await h.stats(page)).boxes, 0);
      assert.deepEqual(page.problems, []);
    } finally {
      await page.context().close();
    }
  });

  it('handles two quick presses in the order they came', async () => {
    // Both presses must land while the round start runs; on a loaded
    // machine the second may come after it, and then the round starts anew.
    let page;
    let queued = 0;
    for (let attempt = 0; attempt < 5 && queued !== 2; attempt++) {
      await page?.context().close();
      page = await h.open(ctx.browser, ctx.server.url);
      queued = await clickDuringRoundStart(page, [from, to]);
    }
    try {
      assert.equal(queued, 2, 'in five tries the two presses never both came during the round start');
      // Selected, then moved: the piece left its cell. In the other order
      // the empty target would have been refused with a box.
      assert.equal((await h.stats(page)).boxes, 0);
      // The source shows the bare wooden cell, the target the piece; the
      // inner part of each cell, clear of the outlines.
      const at = ([c, r]) => [h.px(h.cellX(c)), h.px(h.cellY(r))];
      const inner = [1, 1, 30, 40];
      assert.equal(await h.pictureDiff(page, 'KARA_MASU_0', ...at(from), inner), 0);
      assert.equal(await h.pictureDiff(page, first.piece, ...at(to), inner), 0);
      assert.deepEqual(page.problems, []);
    } finally {
      await page.context().close();
    }
  });

  it('shows every refresh of a round start as a frame of its own', async () => {
    const page = await h.open(ctx.browser, ctx.server.url);
    try {
      const before = await h.stats(page);
      await h.startRound(page, 1);
      await h.idle(page);
      const after = await h.stats(page);
      const refreshes = after.refreshes - before.refreshes;
      assert.ok(refreshes > 5, `${refreshes} refreshes`);
      // Each refresh is a frame of its own; one more may show what the
      // handler drew after its last refresh, and one the menu closing.
      const frames = after.framesShown - before.framesShown;
      assert.ok(
        frames >= refreshes && frames <= refreshes + 2,
        `${after.framesShown - before.framesShown} frames for ${refreshes} refreshes`,
      );
    } finally {
      await page.context().close();
    }
  });
});
