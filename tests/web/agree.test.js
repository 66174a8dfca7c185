// The page and the desktop backend agree pixel for pixel: the page's
// canvas against the Qt canvas of the same state (drawn offscreen by
// komayuki-canvas), everywhere outside the text areas, whose glyphs come
// from two different font renderers.
'use strict';

const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

const ROUND1 = 3;  // the menu item id of "１面"

const ctx = h.session();
const scratch = h.scratch('agree-');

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

// What the page is brought to, and the menu items the desktop canvas gets.
const cases = [
  ['after start-up', 'start', [], async () => {}],
  ['after the start of round 1', 'round1', [ROUND1], (page) => h.startRound(page, 1)],
];

describe('the page against the desktop canvas', { skip: !process.env.KOMAYUKI_CANVAS && 'komayuki-canvas is not built' }, () => {
  for (const [name, file, items, bring] of cases) {
    it(`agrees ${name}`, async () => {
      const check = h.desktopCanvas(scratch.dir, file, items);
      const page = await h.open(ctx.browser, ctx.server.url);
      try {
        await bring(page);
        await h.idle(page);
        const web = path.join(scratch.dir, `${file}-web.png`);
        await dumpPage(page, web);
        const { status, report } = check(web);
        assert.equal(status, 0, report);
        assert.match(report, /, 0 differ/);
      } finally {
        await page.context().close();
      }
    });
  }
});
