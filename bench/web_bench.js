// The web page's budget: the bytes it transfers by kind, the time from
// navigation to its first drawn frame (median of five) and the frames shown
// during round-start transitions against the refreshes the game made.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const h = require('../tests/web/harness');

const BUDGET = 1024 * 1024;

// The peer page's bytes before its first frame, from the issue's
// measurement: this page's 54,019 gzipped and 48,266 Brotli bytes (as this
// bench counts them) were 1.05x and 1.10x the peer's.
const PEER_FIRST_FRAME = { gzip: Math.round(54019 / 1.05), brotli: Math.round(48266 / 1.1) };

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

// The server's own account of a visit, from its log: each answer's path
// and the bytes it sent, at three moments: the first frame, the first
// press (the page settled: its worker in place, the sounds fetched when
// idle) and after a little play.
async function stages(browser) {
  const { spawn } = require('node:child_process');
  const readline = require('node:readline');
  const os = require('node:os');
  const log = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'komayuki-bench-')), 'answers.log');
  const child = spawn('python3', [path.join(h.ROOT, 'tools', 'serve-web.py'), '--quiet', '--log', log, h.PAGE_DIR],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve) => readline.createInterface({ input: child.stdout }).once('line', (l) => resolve(l.trim())));
  const answers = () => fs.readFileSync(log, 'utf8').split('\n').filter(Boolean).map((l) => {
    const [, target, status, bytes] = l.split(' ');
    return { path: decodeURIComponent(target), status: Number(status), bytes: Number(bytes) };
  });
  const figures = (list) => {
    const paths = list.map((a) => a.path);
    const twice = [...new Set(paths.filter((p, i) => paths.indexOf(p) !== i))];
    return { requests: list.length, sent: list.reduce((n, a) => n + a.bytes, 0), twice };
  };
  const context = await h.context(browser);
  const page = await context.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.komayukiStats && window.komayukiStats.firstFrameMs !== null);
    const memory = await page.evaluate(() => window.Module.HEAPU8.buffer.byteLength);
    // Settled: the worker controls the page and every sound is decoded.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.waitForFunction(() => performance.getEntriesByType('resource').filter((e) => e.name.includes('/sounds/')).length >= Object.keys(window.komayukiBuild.sounds).length);
    await page.waitForLoadState('networkidle');
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const press = figures(answers());
    await h.startRound(page, 1);
    await h.idle(page);
    await h.menu(page, 'その他');
    await h.closeDialog(page);
    await h.idle(page);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const all = figures(answers());
    return { press, all, memory, list: answers() };
  } finally {
    await context.close();
    child.kill();
  }
}

async function transfer(browser, url) {
  const zlib = require('node:zlib');
  const context = await h.context(browser);
  const page = await context.newPage();
  const before = h.requestsBeforeFirstFrame(page);
  await page.goto(url);
  await page.waitForFunction(() => window.komayukiStats && window.komayukiStats.firstFrameMs !== null);
  // What was asked for before the first frame, from the browser's requests.
  const first = await before();
  await context.close();
  const firstBodies = first.map((r) => r.body);
  const sum = (list, f) => list.reduce((n, b) => n + f(b), 0);
  const bytes = {};
  for (const r of first) bytes[kind(`http://x${r.path}`)] = (bytes[kind(`http://x${r.path}`)] || 0) + r.bytes;
  return {
    bytes,
    firstFrame: {
      requests: first.length,
      paths: first.map((r) => r.path).join(' '),
      bytes: sum(firstBodies, (b) => b.length),
      sent: sum(first, (r) => r.sent),
      gzip: sum(firstBodies, (b) => zlib.gzipSync(b, { level: 9 }).length),
      brotli: sum(firstBodies, (b) => zlib.brotliCompressSync(b).length),
    },
  };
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
    const { bytes, firstFrame: needed } = await transfer(browser, server.url);
    const total = Object.values(bytes).reduce((a, b) => a + b, 0);
    console.log('Web page, the first frame\'s bytes by kind (decoded):');
    for (const k of ['html', 'css', 'js', 'wasm', 'font', 'pictures', 'sounds']) {
      console.log(`  ${k.padEnd(8)} ${String(bytes[k] || 0).padStart(8)}`);
    }
    console.log(`  ${'total'.padEnd(8)} ${String(total).padStart(8)}  (budget ${BUDGET}: ${total < BUDGET ? 'within' : 'OVER'})`);
    console.log(`  before the first frame: ${needed.requests} requests (${needed.paths}), ${needed.bytes} bytes, ${needed.sent} sent, gzip ${needed.gzip}, Brotli ${needed.brotli}`);
    const ratio = (k) => `${(needed[k] / PEER_FIRST_FRAME[k]).toFixed(3)}x (${needed[k] <= PEER_FIRST_FRAME[k] ? 'within' : 'OVER'} 1.0x)`;
    console.log(`  against the peer page (${PEER_FIRST_FRAME.gzip} gzip, ${PEER_FIRST_FRAME.brotli} Brotli, from the issue's measurement): gzip ${ratio('gzip')}, Brotli ${ratio('brotli')}`);
    const at = await stages(browser);
    const line = (name, f, limit) => console.log(`  ${name}: ${f.requests} requests, ${f.sent} bytes sent${limit ? ` (${limit(f) ? 'within' : 'OVER'})` : ''}${f.twice.length ? `; fetched twice: ${f.twice.join(' ')}` : ''}`);
    console.log('Web page, as the server answered it:');
    line('before the first press', at.press, (f) => f.requests <= 12 && f.sent <= 200 * 1024);
    line('in all, after a little play', at.all);
    console.log(`  wasm memory: ${at.memory} bytes (${at.memory <= 2 * 1024 * 1024 ? 'within' : 'OVER'} 2 MB)`);
    for (const a of at.list) console.log(`    ${a.status} ${String(a.bytes).padStart(7)} ${a.path}`);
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
