// The offline copy that repairs itself: each entry of the worker's cache
// (the page, the runtime's script, the .wasm, the font) damaged, cut or
// deleted is fetched anew on the next online load, which plays, and offline
// play works again afterwards. Offline with nothing to repair from, the
// page says so and what to try, and its retry repairs once online.
'use strict';

const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const { kept, readBuild, until } = require('./builds');

const ctx = h.session();
const BUILD = readBuild(h.PAGE_DIR);

// A server of the test's own, which goes away with the network: the
// browser's offline mode alone leaves the worker's fetches online.
async function own(test) {
  let server = await h.startServer();
  const port = Number(new URL(server.url).port);
  const net = {
    url: server.url,
    async off(page) {
      await page.context().setOffline(true);
      await server.stop();
    },
    async on(page) {
      server = await h.startServer(h.PAGE_DIR, port);
      await page.context().setOffline(false);
    },
  };
  try {
    await test(net);
  } finally {
    await server.stop();
  }
}
const started = (page) => page.waitForFunction(() => window.komayukiStats.firstFrameMs !== null);

// Changes the cache's entry for url: 'damaged' (other bytes), 'cut' (its
// first half) or 'deleted'.
function spoil(page, url, how) {
  return page.evaluate(async ([url, how]) => {
    const [name] = (await caches.keys()).filter((n) => n.startsWith('komayuki-'));
    const cache = await caches.open(name);
    const entry = await cache.match(url);
    if (!entry) throw new Error(`${url} is not kept`);
    const bytes = new Uint8Array(await entry.arrayBuffer());
    if (how === 'deleted') await cache.delete(url);
    else await cache.put(url, new Response(how === 'cut' ? bytes.slice(0, bytes.length >> 1) : new TextEncoder().encode('garbage'), { headers: entry.headers }));
  }, [url, how]);
}

// The SHA-256 of the cache's entry for url, or null.
function keptHash(page, url) {
  return page.evaluate(async (url) => {
    const entry = await caches.match(url);
    if (!entry) return null;
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await entry.arrayBuffer()));
    return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
  }, url);
}

const ENTRIES = [['the page', './'], ['the script', BUILD.script], ['the .wasm', BUILD.wasm], ['the font', BUILD.font]];

describe('a spoilt cache entry', () => {
  for (const [what, file] of ENTRIES) {
    for (const how of ['damaged', 'cut', 'deleted']) {
      it(`${what} ${how}: the next online load plays and puts it back, and offline play works again`, () => own(async (net) => {
        const page = await h.open(ctx.browser, net.url);
        try {
          await kept(page);
          const url = new URL(file, net.url).href;
          await spoil(page, url, how);
          await page.reload();
          await started(page);
          assert.ok(!(await page.locator('#failed').isVisible()));
          await until(page, async ([url, hash]) => {
            const entry = await caches.match(url);
            if (!entry) return false;
            const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await entry.arrayBuffer()));
            return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('') === hash;
          }, [url, BUILD.files[file]]);
          await net.off(page);
          await page.reload();
          await started(page);
          await h.idle(page);
          await h.startRound(page, 1);
          assert.deepEqual(await h.checkedRounds(page), [1]);
          assert.equal((await h.stats(page)).fontLoaded, true);
        } finally {
          await page.context().close();
        }
      }));
    }
  }
});

describe('offline with nothing to repair from', () => {
  it('says so and what to try, and its retry plays once online', () => own(async (net) => {
    const page = await h.open(ctx.browser, net.url);
    try {
      await kept(page);
      const url = new URL(BUILD.wasm, net.url).href;
      await spoil(page, url, 'deleted');
      // Nor does the browser's own cache hold it.
      await (await page.context().newCDPSession(page)).send('Network.clearBrowserCache');
      await net.off(page);
      await page.reload();
      await page.locator('#failed').waitFor({ state: 'visible' });
      const [ja, en] = await Promise.all(['#failed-ja', '#failed-en'].map((s) => page.locator(s).textContent()));
      assert.ok(ja.includes('オフライン') && ja.includes(BUILD.wasm) && ja.includes('通信できる'), ja);
      assert.ok(en.includes('offline') && en.includes(BUILD.wasm) && en.includes('Connect'), en);
      await net.on(page);
      await page.locator('#retry').click();
      await started(page);
      assert.equal(await keptHash(page, url), BUILD.files[BUILD.wasm]);
    } finally {
      await page.context().close();
    }
  }));
});
