// The page and the desktop backend agree pixel for pixel: the page's
// canvas against the Qt canvas of the same state (drawn offscreen by
// komayuki-canvas), everywhere outside the text areas, whose glyphs come
// from two different font renderers.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness');

const TOOL = process.env.KOMAYUKI_CANVAS;
const ROUND1 = 3;  // the menu item id of "１面"

const ctx = h.session();
let scratch;
before(() => {
  scratch = fs.mkdtempSync(path.join(process.env.KOMAYUKI_SCRATCH || os.tmpdir(), 'agree-'));
});
after(() => {
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

// The client area of the page's canvas as a PNG file.
async function dumpPage(page, file) {
  const url = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const client = document.getElementById('client');
    const out = document.createElement('canvas');
    out.width = Math.min(c.width, client.clientWidth);
    out.height = Math.min(c.height, client.clientHeight);
    out.getContext('2d').drawImage(c, 0, 0);
    return out.toDataURL('image/png');
  });
  fs.writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
}

function compare(name, items) {
  const qt = path.join(scratch, `${name}-qt.png`);
  const mask = path.join(scratch, `${name}-mask.png`);
  execFileSync(TOOL, ['dump', qt, mask, ...items.map(String)], {
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const web = path.join(scratch, `${name}-web.png`);
  return (page) =>
    dumpPage(page, web).then(() => {
      const run = spawnSync(TOOL, ['compare', qt, mask, web, path.join(scratch, `${name}-diff.png`)], {
        encoding: 'utf8',
      });
      return { status: run.status, report: `${run.stdout}${run.stderr}` };
    });
}

describe('the page against the desktop canvas', { skip: !TOOL && 'komayuki-canvas is not built' }, () => {
  it('agrees after start-up', async () => {
    const check = compare('start', []);
    const page = await h.open(ctx.browser, ctx.server.url);
    try {
      const { status, report } = await check(page);
      assert.equal(status, 0, report);
      assert.match(report, /, 0 differ/);
    } finally {
      await page.context().close();
    }
  });

  it('agrees after the start of round 1', async () => {
    const check = compare('round1', [ROUND1]);
    const page = await h.open(ctx.browser, ctx.server.url);
    try {
      await h.startRound(page, 1);
      await h.idle(page);
      const { status, report } = await check(page);
      assert.equal(status, 0, report);
      assert.match(report, /, 0 differ/);
    } finally {
      await page.context().close();
    }
  });
});
