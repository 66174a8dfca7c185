// The web page's budget: the bytes it transfers by kind, the time from
// navigation to its first drawn frame (median of five) and the frames shown
// during round-start transitions against the refreshes the game made.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const h = require('../tests/web/harness');

const BUDGET = 1024 * 1024;

function kind(url) {
  const p = decodeURIComponent(new URL(url).pathname);
  if (p.startsWith('/sounds/')) return 'sounds';
  if (p.endsWith('.wasm')) return 'wasm';
  if (p.endsWith('.js')) return 'js';
  if (p.endsWith('.woff2')) return 'font';
  if (p.endsWith('.png') || p.endsWith('.bmp')) return 'pictures';
  if (p.endsWith('.css')) return 'css';
  return 'html';
}

// The picture files the wasm carries inside it.
function embeddedPictureBytes() {
  const dir = path.join(h.ROOT, 'assets', 'pictures');
  return fs
    .readdirSync(dir)
    .filter((f) => f.endsWith('.bmp') || f === 'icon.png' || f === 'icon.ico')
    .reduce((n, f) => n + fs.statSync(path.join(dir, f)).size, 0);
}

async function transfer(browser, url) {
  const zlib = require('node:zlib');
  const context = await h.context(browser);
  const page = await context.newPage();
  const bytes = {};
  const packed = { gzip: 0, brotli: 0, requests: 0 };
  const pending = [];
  const before = h.requestsBeforeFirstFrame(page);
  page.on('response', (r) => {
    pending.push(
      r.body().then(
        (b) => {
          const k = kind(r.url());
          bytes[k] = (bytes[k] || 0) + b.length;
          packed.requests++;
          packed.gzip += zlib.gzipSync(b, { level: 9 }).length;
          packed.brotli += zlib.brotliCompressSync(b).length;
        },
        () => {},
      ),
    );
  });
  await page.goto(url);
  await page.waitForFunction(() => window.komayukiStats && window.komayukiStats.firstFrameMs !== null);
  // What was asked for before the first frame, from the browser's requests.
  const first = await before();
  await page.waitForLoadState('networkidle');
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await Promise.all(pending);
  await context.close();
  const firstBodies = first.map((r) => r.body);
  const sum = (list, f) => list.reduce((n, b) => n + f(b), 0);
  const firstFrame = {
    requests: first.length,
    paths: first.map((r) => r.path).join(' '),
    bytes: sum(firstBodies, (b) => b.length),
    sent: sum(first, (r) => r.sent),
    gzip: sum(firstBodies, (b) => zlib.gzipSync(b, { level: 9 }).length),
    brotli: sum(firstBodies, (b) => zlib.brotliCompressSync(b).length),
  };
  return { bytes, packed, firstFrame };
}

async function firstFrame(browser, url, options = {}) {
  const context = await h.context(browser, options);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.komayukiStats && window.komayukiStats.firstFrameMs !== null);
  const ms = await page.evaluate(() => window.komayukiStats.firstFrameMs);
  await context.close();
  return ms;
}

// Refreshes and frames of one menu command that starts a round.
async function transition(page, run) {
  const before = await h.stats(page);
  const t0 = Date.now();
  await run();
  await h.idle(page);
  const after = await h.stats(page);
  return {
    refreshes: after.refreshes - before.refreshes,
    frames: after.framesShown - before.framesShown,
    ms: Date.now() - t0,
  };
}

(async () => {
  const server = await h.startServer();
  const browser = await h.launch();
  try {
    const { bytes, packed, firstFrame: needed } = await transfer(browser, server.url);
    const total = Object.values(bytes).reduce((a, b) => a + b, 0);
    console.log('Web page transfer (bytes):');
    for (const k of ['html', 'css', 'js', 'wasm', 'font', 'pictures', 'sounds']) {
      console.log(`  ${k.padEnd(8)} ${String(bytes[k] || 0).padStart(8)}`);
    }
    console.log(`  ${'total'.padEnd(8)} ${String(total).padStart(8)}  (budget ${BUDGET}: ${total < BUDGET ? 'within' : 'OVER'})`);
    console.log(`  in all: ${packed.requests} requests, ${total} bytes, gzip ${packed.gzip}, Brotli ${packed.brotli}`);
    console.log(`  before the first frame: ${needed.requests} requests (${needed.paths}), ${needed.bytes} bytes, ${needed.sent} sent, gzip ${needed.gzip}, Brotli ${needed.brotli}`);
    console.log(`  the picture files the game draws: ${embeddedPictureBytes()} bytes as BMP`);

    for (const [name, options] of [['desktop', {}], ['phone', h.PHONE]]) {
      const times = [];
      for (let i = 0; i < 5; i++) times.push(await firstFrame(browser, server.url, options));
      times.sort((a, b) => a - b);
      console.log(`Navigation to first drawn frame, ${name}: median ${times[2].toFixed(1)} ms of five (${times.map((t) => t.toFixed(1)).join(', ')})`);
    }

    const page = await h.open(browser, server.url);
    const cases = [
      ['round 1, first start (opening)', () => h.startRound(page, 1)],
      ['round 1 restarted (closing and opening)', () => h.menu(page, '最初から')],
    ];
    for (const [name, run] of cases) {
      const t = await transition(page, run);
      const verdict = t.frames >= t.refreshes && t.frames <= t.refreshes + 1 ? 'each refresh its own frame' : 'FRAMES MERGED OR MISSING';
      console.log(`Transition, ${name}: ${t.refreshes} refreshes, ${t.frames} frames shown, ${t.ms} ms: ${verdict}`);
    }
    await page.context().close();
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((err) => {
  console.error(err);
  process.exit(1);
});
