// The page for assistive technology: axe-core finds no violation on the
// start screen, with a menu open and with a box open, on a desktop and on
// a phone.
'use strict';

const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const ctx = h.session();
const AXE = require.resolve('axe-core/axe.min.js');

const SCREENS = [
  ['the desktop', {}],
  ['a phone', h.PHONE],
];
const STATES = [
  ['the start screen', async () => {}],
  ['an open menu', (page) => h.menu(page, 'GAME', 'スタート')],
  ['an open box', async (page) => {
    await h.menu(page, 'その他');
    await page.waitForSelector('#box[open]');
  }],
];

async function violations(page) {
  await page.addScriptTag({ path: AXE });
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

for (const [screen, options] of SCREENS) {
  describe(`axe on ${screen}`, () => {
    for (const [state, reach] of STATES) {
      it(`finds nothing on ${state}`, async () => {
        const page = await h.open(ctx.browser, ctx.server.url, options);
        try {
          await reach(page);
          assert.deepEqual(await violations(page), []);
        } finally {
          await page.context().close();
        }
      });
    }
  });
}
