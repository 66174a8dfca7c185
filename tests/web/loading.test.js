// The page while it loads and when it cannot: the loading state in the
// frame until the first frame, a plain message and a button to try again
// when the runtime's script or the .wasm does not come or does not compile,
// or the browser lacks WebAssembly; never an unhandled rejection. A font
// that never answers holds neither the load event nor the game.
'use strict';

const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

const ctx = h.session();

// Opens the page with a route set up first, without waiting for a frame.
async function visit(setup) {
  const page = await (await h.context(ctx.browser)).newPage();
  page.exceptions = [];
  page.on('pageerror', (err) => page.exceptions.push(err.message));
  await setup(page);
  // A late script holds the load event: only the navigation's answer is awaited.
  await page.goto(ctx.server.url, { waitUntil: 'commit' });
  return page;
}
const started = (page) => page.waitForFunction(() => window.komayukiStats.firstFrameMs !== null);
const later = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const FAILURES = [
  ['the .wasm answering 404', (p) => p.route('**/komayuki.*.wasm', (r) => r.fulfill({ status: 404, body: 'no' })), 'komayuki.wasm', '読み込めませんでした'],
  ['the script answering 404', (p) => p.route('**/komayuki.*.js', (r) => r.fulfill({ status: 404, body: 'no' })), 'komayuki.js', '読み込めませんでした'],
  ['a .wasm that does not compile',
    (p) => p.route('**/komayuki.*.wasm', (r) => r.fulfill({ status: 200, contentType: 'application/wasm', body: 'not wasm at all' })),
    'komayuki.wasm', '開始できませんでした'],
  ['a browser without WebAssembly', (p) => p.addInitScript(() => delete window.WebAssembly), 'WebAssembly', '動かせません'],
];

// What the first frame needs: the page, the runtime's script, the .wasm
// and the font, as `make serve-web` sends them.
const FIRST_FRAME = { requests: 4, bytes: 134 * 1024, sent: 64 * 1024 };

describe('the first frame', () => {
  for (const [name, options] of [['a desktop', {}], ['a phone', h.PHONE]]) {
    it(`comes on ${name} after at most ${FIRST_FRAME.requests} requests, ${FIRST_FRAME.bytes / 1024} KB, ${FIRST_FRAME.sent / 1024} KB sent`, async () => {
      const page = await (await h.context(ctx.browser, options)).newPage();
      try {
        const before = h.requestsBeforeFirstFrame(page);
        await page.goto(ctx.server.url);
        await started(page);
        const needed = await before();
        const paths = needed.map((r) => r.path);
        assert.ok(needed.length <= FIRST_FRAME.requests, paths.join(' '));
        assert.equal(new Set(paths).size, paths.length, `fetched twice: ${paths.join(' ')}`);
        const sum = (key) => needed.reduce((n, r) => n + r[key], 0);
        assert.ok(sum('bytes') <= FIRST_FRAME.bytes, `${sum('bytes')} bytes`);
        assert.ok(sum('sent') <= FIRST_FRAME.sent, `${sum('sent')} bytes sent`);
        // The browser took the compressed copies: fewer bytes came than the bodies hold.
        assert.ok(sum('sent') < sum('bytes'), `${sum('sent')} of ${sum('bytes')} bytes sent`);
      } finally {
        await page.context().close();
      }
    });
  }
});

describe('a failed load', () => {
  for (const [name, setup, file, japanese] of FAILURES) {
    it(`shows why on ${name}, and a button that tries again`, async () => {
      const page = await visit(setup);
      try {
        await page.locator('#failed').waitFor({ state: 'visible' });
        const ja = await page.locator('#failed-ja').textContent();
        assert.ok(ja.includes(japanese) && ja.includes(file), ja);
        assert.match(await page.locator('#failed-en').textContent(), /KOMAYUKI/);
        assert.ok(!(await page.locator('#loading').isVisible()));
        assert.equal(await page.evaluate(() => document.activeElement.id), 'retry');
        await later(300);
        assert.deepEqual(page.exceptions, []);
        // Once the fault is gone, the button brings the game.
        await page.unrouteAll();
        if (name.includes('without')) return;
        await page.locator('#retry').click();
        await started(page);
        assert.ok(!(await page.locator('#failed').isVisible()));
      } finally {
        await page.context().close();
      }
    });
  }
});

const SLOW = [
  ['the .wasm', '**/komayuki.*.wasm', /komayuki\.wasm/],
  ['the script', '**/komayuki.*.js', /komayuki\.js/],
];

describe('a slow load', () => {
  for (const [name, pattern, what] of SLOW) {
    it(`shows what is loading while ${name} comes 2 s late, then starts`, async () => {
      const page = await visit((p) =>
        p.route(pattern, async (r) => {
          const response = await r.fetch();
          await later(2000);
          await r.fulfill({ response });
        }),
      );
      try {
        await later(1000);
        assert.ok(await page.locator('#loading').isVisible());
        assert.match(await page.locator('#loading-what').textContent(), what);
        await started(page);
        assert.ok(!(await page.locator('#loading').isVisible()));
        assert.deepEqual(page.exceptions, []);
      } finally {
        await page.context().close();
      }
    });
  }

  it('counts the bytes of the .wasm as they come', async () => {
    const file = path.join(h.PAGE_DIR, 'komayuki.wasm');
    const page = await visit((p) => p.route('**/komayuki.*.wasm', async (r) => {
      await later(500);
      await r.fulfill({ body: fs.readFileSync(file), contentType: 'application/wasm' });
    }));
    try {
      await started(page);
      // The last count before the start: every byte of the .wasm.
      const size = fs.statSync(file).size;
      assert.equal(await page.locator('#loading-bytes').textContent(), `${(size / 1024).toFixed(1)} / ${(size / 1024).toFixed(1)} KB`);
    } finally {
      await page.context().close();
    }
  });

  it('fires the load event and starts with a stand-in face when the font never answers', async () => {
    const page = await (await h.context(ctx.browser)).newPage();
    try {
      await page.route('**/komayuki-mincho.woff2', () => {});
      await page.goto(ctx.server.url, { waitUntil: 'load', timeout: 10000 });
      await started(page);
    } finally {
      await page.context().close();
    }
  });
});
