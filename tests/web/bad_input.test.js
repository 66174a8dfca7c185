// What goes wrong around the game: sounds or the font that do not load,
// audio the browser refuses, presses where nothing listens, presses far
// faster than a player makes them. The page throws nothing and goes on.
'use strict';

const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const WHITE = [255, 255, 255];

const ctx = h.session();

// A silent WAV of `seconds`: 8 kHz, 8 bits, one channel.
function silence(seconds) {
  const n = 8000 * seconds;
  const b = Buffer.alloc(44 + n, 128);
  b.write('RIFF', 0);
  b.writeUInt32LE(36 + n, 4);
  b.write('WAVEfmt ', 8);
  b.writeUInt32LE(16, 16);
  b.writeUInt16LE(1, 20);
  b.writeUInt16LE(1, 22);
  b.writeUInt32LE(8000, 24);
  b.writeUInt32LE(8000, 28);
  b.writeUInt16LE(1, 32);
  b.writeUInt16LE(8, 34);
  b.write('data', 36);
  b.writeUInt32LE(n, 40);
  return b;
}

// Errors of the page itself; the browser's own note of a failed request
// is what these cases provoke on purpose.
const ownProblems = (page) => page.problems.filter((p) => !/Failed to load resource/.test(p));

// Round 1 started, two about boxes (each asks for a sound), a legal move
// (asks for one too): the game must go on whatever the sounds do.
async function playALittle(page) {
  await h.startRound(page, 1);
  await h.idle(page);
  for (let i = 0; i < 2; i++) {
    await h.menu(page, 'その他');
    await h.closeDialog(page);
    await h.idle(page);
    await page.waitForTimeout(150);
  }
  const [[from, to]] = h.solve(1);
  await h.clickCell(page, ...from);
  await h.idle(page);
  await h.clickCell(page, ...to);
  await h.idle(page);
  assert.deepEqual(await h.checkedRounds(page), [1]);
  return (await h.stats(page)).sounds;
}

const soundCases = [
  {
    name: 'a sound file that is missing stays silent',
    setup: (page) => page.route('**/sounds/*.mp3', (route) =>
      decodeURIComponent(route.request().url()).includes('その他')
        ? route.fulfill({ status: 404, body: '' })
        : route.continue()),
    check: (sounds) => assert.ok(sounds.filter((s) => s.name === 'その他').every((s) => !s.played)),
  },
  {
    name: 'a sound file that is no WAV stays silent',
    setup: (page) => page.route('**/sounds/*.mp3', (route) =>
      decodeURIComponent(route.request().url()).includes('その他')
        ? route.fulfill({ status: 200, contentType: 'audio/wav', body: 'RIFF not really a wave' })
        : route.continue()),
    check: (sounds) => assert.ok(sounds.filter((s) => s.name === 'その他').every((s) => !s.played)),
  },
  {
    name: 'audio refused by the browser leaves every sound silent',
    setup: (page) => page.addInitScript(() => {
      window.AudioContext = function () {
        throw new DOMException('audio is not allowed here', 'NotAllowedError');
      };
    }),
    check: (sounds) => {
      assert.ok(sounds.length >= 2);
      assert.ok(sounds.every((s) => !s.played));
    },
  },
  {
    name: 'the sounds play once the first click has allowed audio',
    setup: async () => {},
    check: (sounds) => assert.ok(sounds.some((s) => s.name === 'その他' && s.played), JSON.stringify(sounds)),
  },
];

describe('sounds', () => {
  for (const c of soundCases) {
    it(c.name, async () => {
      // No service worker: the routes see every sound's request.
      const page = await h.open(ctx.browser, ctx.server.url, { setup: c.setup, serviceWorkers: 'block' });
      try {
        c.check(await playALittle(page));
        assert.deepEqual(ownProblems(page), []);
      } finally {
        await page.context().close();
      }
    });
  }

  it('answers how long a sound plays, and the next about box is silent until it is over', async () => {
    // その他 lasts five seconds here, far longer than two about boxes take.
    const page = await h.open(ctx.browser, ctx.server.url, {
      serviceWorkers: 'block',
      setup: (p) => p.route('**/sounds/*.mp3', (route) =>
        decodeURIComponent(route.request().url()).includes('その他')
          ? route.fulfill({ status: 200, contentType: 'audio/wav', body: silence(5) })
          : route.continue()),
    });
    try {
      await h.clickCell(page, 5, 5);  // the first click allows audio; a refusal box
      await h.closeDialog(page);
      await page.waitForFunction(() => window.komayukiStats.sounds.length > 0);
      await page.waitForTimeout(500);
      const lengths = await page.evaluate(() =>
        ['その他', 'no such sound'].map((name) => window.Module.page.soundStart(name)));
      assert.deepEqual(lengths, [5000, 0]);
      const t0 = Date.now();
      for (let i = 0; i < 2; i++) {
        await h.menu(page, 'その他');
        await h.closeDialog(page);
        await h.idle(page);
      }
      assert.ok(Date.now() - t0 < 4500, 'the two boxes came within the sound');
      const others = (await h.stats(page)).sounds.filter((s) => s.name === 'その他');
      // The one asked for directly, then the first box's; the second box's was dropped.
      assert.deepEqual(others.map((s) => s.played), [true, true]);
    } finally {
      await page.context().close();
    }
  });
});

describe('the font', () => {
  it('falls back to another face when the web font fails to load', async () => {
    const page = await h.open(ctx.browser, ctx.server.url, {
      setup: (p) => p.route('**/*.woff2', (route) => route.abort()),
    });
    try {
      assert.equal((await h.stats(page)).fontLoaded, false);
      // The labels still print: white face pixels above the board.
      const shown = await h.canvasPixels(page);
      let white = 0;
      for (let y = 0; y < 28; y++) {
        for (let x = 30; x < 360; x++) {
          const k = (y * shown.width + x) * 4;
          if (shown.data[k] === WHITE[0] && shown.data[k + 1] === WHITE[1] && shown.data[k + 2] === WHITE[2]) white++;
        }
      }
      assert.ok(white > 50, `${white} white pixels`);
      await playALittle(page);
      assert.deepEqual(ownProblems(page), []);
    } finally {
      await page.context().close();
    }
  });
});

describe('presses', () => {
  it('ignores presses outside the canvas', async () => {
    const page = await h.open(ctx.browser, ctx.server.url);
    try {
      const before = await h.canvasPixels(page);
      const frame = await page.locator('#frame').boundingBox();
      const spots = [
        [5, 5],  // the page around the window
        [frame.x + frame.width / 2, frame.y + 8],  // the title bar
        [frame.x + frame.width - 20, frame.y + 30],  // the empty end of the menu bar
        [frame.x + 1, frame.y + frame.height - 1],  // the frame's border
        [frame.x + frame.width + 40, frame.y + frame.height / 2],
      ];
      for (const [x, y] of spots) {
        await page.mouse.click(x, y);
        await page.mouse.click(x, y, { button: 'right' });
      }
      await h.idle(page);
      assert.deepEqual((await h.canvasPixels(page)).data, before.data);
      const stats = await h.stats(page);
      assert.equal(stats.boxes, 0);
      assert.deepEqual(ownProblems(page), []);
    } finally {
      await page.context().close();
    }
  });

  it('takes very fast repeated presses in turn and stays responsive', async () => {
    const page = await h.open(ctx.browser, ctx.server.url);
    try {
      await h.startRound(page, 1);
      const [[from, to]] = h.solve(1);
      const [fx, fy] = h.cellCentre(...from);
      const box = await h.canvasBox(page);
      // Select and cancel, sixty times without waiting, starting while the
      // round still opens.
      for (let i = 0; i < 30; i++) {
        await page.mouse.click(box.x + fx, box.y + fy);
        await page.mouse.click(box.x + fx, box.y + fy, { button: 'right' });
      }
      await h.idle(page);
      assert.equal((await h.stats(page)).boxes, 0);
      // Still playing: the move is made.
      await h.clickCell(page, ...from);
      await h.idle(page);
      await h.clickCell(page, ...to);
      await h.idle(page);
      assert.equal(await h.pictureDiff(page, 'KARA_MASU_0', h.px(h.cellX(from[0])), h.px(h.cellY(from[1])), [1, 1, 30, 40]), 0);
      await h.menu(page, 'その他');
      await h.closeDialog(page);
      await h.idle(page);
      assert.deepEqual(ownProblems(page), []);
    } finally {
      await page.context().close();
    }
  });
});
