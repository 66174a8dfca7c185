// The page while it loads and when it cannot: the loading state in the
// frame until the first frame, in Japanese and English; a message in both
// that names the file, and a button to try again, whenever the runtime's
// script or the .wasm does not come, comes cut or damaged, throws, never
// starts or does not compile, or the browser lacks WebAssembly; never an
// unhandled rejection. A font that never answers holds neither the load
// event nor the game.
'use strict';

const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');
const { readBuild } = require('./builds');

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

const BUILD = readBuild(h.PAGE_DIR);
const bytesOf = (file) => fs.readFileSync(path.join(h.PAGE_DIR, file));
const half = (file) => bytesOf(file).subarray(0, bytesOf(file).length >> 1);
const serve = (pattern, body, contentType) => (p) => p.route(pattern, (r) => r.fulfill({ status: 200, contentType, body }));
// A runtime script other than the build's, which the page's integrity
// then names: the page as served, with that script's hash in it.
function runtimeScript(body) {
  const integrity = `sha384-${crypto.createHash('sha384').update(body).digest('base64')}`;
  return async (p) => {
    await p.route(`**/${BUILD.script}`, (r) => r.fulfill({ status: 200, contentType: 'text/javascript', body }));
    await p.route((url) => url.pathname === '/', (r) =>
      r.fulfill({ status: 200, contentType: 'text/html', body: BUILD.html.replace(/integrity="[^"]+"/, `integrity="${integrity}"`) }));
  };
}
const WASM = `**/${BUILD.wasm}`;
const SCRIPT = `**/${BUILD.script}`;

// Each: how it fails, the file the message names, words of its Japanese
// line, whether the fault can go away for the retry to show the game.
const FAILURES = [
  ['the .wasm answering 404', (p) => p.route(WASM, (r) => r.fulfill({ status: 404, body: 'no' })), BUILD.wasm, '読み込めませんでした'],
  ['the script answering 404', (p) => p.route(SCRIPT, (r) => r.fulfill({ status: 404, body: 'no' })), BUILD.script, '読み込めませんでした'],
  ['a .wasm that is not one', serve(WASM, 'not wasm at all', 'application/wasm'), BUILD.wasm, '壊れて'],
  ['a .wasm cut to half', serve(WASM, half(BUILD.wasm), 'application/wasm'), BUILD.wasm, '壊れて'],
  ['a script cut to half', serve(SCRIPT, half(BUILD.script), 'text/javascript'), BUILD.script, '読み込めませんでした'],
  ['a script that throws', runtimeScript('throw new Error("broken runtime");'), BUILD.script, '開始できませんでした'],
  ['a script that never starts the runtime', runtimeScript('/* nothing */'), BUILD.script, '開始できませんでした'],
  ['a .wasm the browser does not compile',
    (p) => p.addInitScript(() => { WebAssembly.compile = () => Promise.reject(new WebAssembly.CompileError('refused')); }),
    BUILD.wasm, '開始できませんでした', 'stays'],
  ['a browser without WebAssembly', (p) => p.addInitScript(() => delete window.WebAssembly), 'WebAssembly', '動かせません', 'stays'],
];

// What the first frame needs: the page, the runtime's script, the .wasm
// and the font, as `make serve-web` sends them. The .wasm holds its 226 KB
// of pictures stored, for the server's compression of the whole file.
const FIRST_FRAME = { requests: 4, bytes: 320 * 1024, sent: 64 * 1024 };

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
  for (const [name, setup, file, japanese, stays] of FAILURES) {
    it(`shows why on ${name}, and a button that tries again`, async () => {
      const page = await visit(setup);
      try {
        // The runtime that never starts is given up after 10 s.
        await page.locator('#failed').waitFor({ state: 'visible', timeout: 15000 });
        const ja = await page.locator('#failed-ja').textContent();
        assert.ok(ja.includes(japanese) && ja.includes(file), ja);
        const en = await page.locator('#failed-en').textContent();
        assert.ok(en.includes(file), en);
        assert.ok(!(await page.locator('#loading').isVisible()));
        assert.equal(await page.evaluate(() => document.activeElement.id), 'retry');
        await later(300);
        // No exception but the broken script's own.
        assert.deepEqual(page.exceptions.filter((m) => m !== 'broken runtime'), []);
        // Once the fault is gone, the button brings the game.
        await page.unrouteAll();
        if (stays) return;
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
  ['the .wasm', WASM, BUILD.wasm],
  ['the script', SCRIPT, BUILD.script],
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
        assert.equal(await page.locator('#loading-what').textContent(), `読み込み中…${what}`);
        assert.equal(await page.locator('#loading-en').textContent(), `Loading ${what}…`);
        await started(page);
        assert.ok(!(await page.locator('#loading').isVisible()));
        assert.deepEqual(page.exceptions, []);
      } finally {
        await page.context().close();
      }
    });
  }

  it('counts the bytes of the .wasm as they come', async () => {
    const file = path.join(h.PAGE_DIR, BUILD.wasm);
    const page = await visit((p) => p.route(WASM, async (r) => {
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
