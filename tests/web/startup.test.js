// The page as it opens: the window frame and the canvas at the pixels the
// geometry gives (denser screens: screens.test.js).
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

const GREEN = [0, 128, 0];  // 盤色
const WHITE = [255, 255, 255];  // 選択色, the labels' face
const BLACK = [0, 0, 0];  // 影色, their shadow

const ctx = h.session();

// The bounding box of the pixels of one colour inside a region.
function boundsOf(shown, colour, [x0, y0, x1, y1]) {
  let box = null;
  for (let y = y0; y <= y1; y++) {
    for (let x = x0; x <= x1; x++) {
      const k = (y * shown.width + x) * 4;
      if (shown.data[k] === colour[0] && shown.data[k + 1] === colour[1] && shown.data[k + 2] === colour[2]) {
        box = box
          ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)]
          : [x, y, x, y];
      }
    }
  }
  return box;
}

describe('start-up', () => {
  let page;
  before(async () => {
    page = await h.open(ctx.browser, ctx.server.url);
  });
  after(() => page?.context().close());

  it('shows the frame at 8500 x 8000 twips with the title, the icon and the menu bar', async () => {
    const frame = await page.locator('#frame').boundingBox();
    assert.equal(Math.round(frame.width), h.px(8500));
    assert.equal(Math.round(frame.height), h.px(8000));
    assert.equal(await page.title(), 'KOMAYUKI');
    assert.equal((await page.locator('#frame .titlebar > h1').textContent()).trim(), 'KOMAYUKI');
    // The title bar's and the tab's icon are the game's, inside the page.
    const file = fs.readFileSync(path.join(h.ROOT, 'assets', 'pictures', 'icon.png'));
    const inside = `data:image/png;base64,${file.toString('base64')}`;
    assert.equal(await page.locator('#frame .titlebar img').getAttribute('src'), inside);
    assert.equal(await page.locator('link[rel=icon]').getAttribute('href'), inside);
    const bar = await page.locator('#menubar > .bar-item > .caption').allTextContents();
    assert.deepEqual(bar, ['GAME', '最初から', 'その他']);
    // Centred in the page whatever top and left the game set.
    const view = page.viewportSize();
    assert.ok(Math.abs(frame.x + frame.width / 2 - view.width / 2) <= 1);
    assert.ok(Math.abs(frame.y + frame.height / 2 - view.height / 2) <= 1);
  });

  it('outlines the cells from corner to corner, both included', async () => {
    // Cell (1, 1) runs from (460, 430) to (1020, 1110) twips.
    for (const [c, r] of [
      [1, 1],
      [9, 9],
      [5, 3],
    ]) {
      const left = h.px(h.cellX(c));
      const top = h.px(h.cellY(r));
      const right = h.px(h.cellX(c + 1));
      const bottom = h.px(h.cellY(r + 1));
      for (const [x, y] of [
        [left, top],
        [right, top],
        [left, bottom],
        [right, bottom],
        [(left + right) >> 1, top],
        [left, (top + bottom) >> 1],
      ]) {
        assert.deepEqual(await h.pixel(page, x, y), GREEN, `cell (${c}, ${r}) at (${x}, ${y})`);
      }
      // Inside the outline lies the bare wooden cell.
      assert.notDeepEqual(await h.pixel(page, left + 1, top + 1), GREEN);
    }
  });

  it('prints the labels face over shadow, the shadow down and to the right', async () => {
    const shown = await h.canvasPixels(page);
    // Column label of column 1 ("9"): face at (1.1, 0.4), shadow at (1.2, 0.45).
    const faceX = h.px(h.cellX(1.1));
    const faceY = h.px(h.cellY(0.4));
    const shadowX = h.px(h.cellX(1.2));
    const shadowY = h.px(h.cellY(0.45));
    const region = [faceX - 2, 0, faceX + 30, 30];
    const face = boundsOf(shown, WHITE, region);
    const shadow = boundsOf(shown, BLACK, region);
    assert.ok(face && shadow, 'both the face and the shadow show');
    // Only glyphs are painted: the shadow's left edge peeks out beside the face.
    assert.ok(Math.abs(shadow[0] - face[0] - (shadowX - faceX)) <= 1, `${face} ${shadow}`);
    assert.ok(Math.abs(shadow[1] - face[1] - (shadowY - faceY)) <= 1, `${face} ${shadow}`);
    assert.ok(face[0] >= faceX - 1 && face[1] >= faceY - 1, 'the text starts at its point');
  });

  it('paints the figure at (6620, 1790) and the banner at (6200, 300) twips', async () => {
    // Every pixel of each picture at its natural size.
    assert.equal(await h.pictureDiff(page, 'WIN', h.px(6620), h.px(1790)), 0);
    assert.equal(await h.pictureDiff(page, 'RABERU', h.px(6200), h.px(300)), 0);
  });

  it('logs no console error', async () => {
    assert.deepEqual(page.problems, []);
    assert.equal((await h.stats(page)).fontLoaded, true);
  });
});
