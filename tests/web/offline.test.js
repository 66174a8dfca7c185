// The page as an installable app: its manifest and icons, and the service
// worker that keeps every file for offline play and takes up a new build
// on the next visit.
'use strict';

const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness');
const { copy, kept, newBuild, settled, until } = require('./builds');

const ctx = h.session();

describe('installable', () => {
  it('has a manifest Chromium reads without errors, with icons of the sizes it names', async () => {
    const page = await h.open(ctx.browser, ctx.server.url);
    try {
      const answer = await page.request.get(new URL('manifest.webmanifest', ctx.server.url).href);
      assert.equal(answer.headers()['content-type'], 'application/manifest+json');
      const manifest = await answer.json();
      assert.equal(manifest.name, 'KOMAYUKI');
      assert.equal(manifest.short_name, 'KOMAYUKI');
      assert.equal(manifest.display, 'standalone');
      assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
      assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
      const cdp = await page.context().newCDPSession(page);
      const read = await cdp.send('Page.getAppManifest');
      assert.deepEqual(read.errors, []);
      assert.deepEqual(manifest.icons.map((i) => i.sizes), ['192x192', '512x512']);
      for (const icon of manifest.icons) {
        const size = await page.evaluate(async (src) => {
          const img = new Image();
          img.src = src;
          await img.decode();
          return `${img.naturalWidth}x${img.naturalHeight}`;
        }, icon.src);
        assert.equal(size, icon.sizes);
      }
      // Scaled by whole blocks: the big icon's corner block is the small one's corner pixel.
      const corner = await page.evaluate(async () => {
        const colour = async (src, x, y) => {
          const img = new Image();
          img.src = src;
          await img.decode();
          const c = new OffscreenCanvas(img.naturalWidth, img.naturalHeight).getContext('2d');
          c.drawImage(img, 0, 0);
          return [...c.getImageData(x, y, 1, 1).data].join();
        };
        return [await colour('icon.png', 16, 16), await colour('icon-512.png', 16 * 16 + 15, 16 * 16 + 15)];
      });
      assert.equal(corner[0], corner[1]);
    } finally {
      await page.context().close();
    }
  });
});

describe('offline', () => {
  it('plays round 1 offline after one visit', async () => {
    const page = await h.open(ctx.browser, ctx.server.url);
    try {
      assert.equal((await kept(page)).length, 1);
      await page.context().setOffline(true);
      await page.reload();
      await page.waitForFunction(() => window.komayukiStats && window.komayukiStats.firstFrameMs !== null);
      await h.idle(page);
      await h.startRound(page, 1);
      await h.idle(page);
      assert.deepEqual(await h.checkedRounds(page), [1]);
      assert.equal((await h.stats(page)).fontLoaded, true);
    } finally {
      await page.context().close();
    }
  });

  // As an old worker does while a new one takes over.
  it('serves from the network once its cache is gone, without making it anew', async () => {
    const page = await h.open(ctx.browser, ctx.server.url);
    try {
      const [name] = await kept(page);
      const answer = await page.evaluate(async (gone) => {
        await caches.delete(gone);
        const r = await fetch(window.komayukiBuild.font);
        return { ok: r.ok, caches: await caches.keys() };
      }, name);
      assert.deepEqual(answer, { ok: true, caches: [] });
    } finally {
      await page.context().close();
    }
  });

  it('takes up a new build on the next visit and drops the old one', async () => {
    const dir = fs.mkdtempSync(path.join(process.env.KOMAYUKI_SCRATCH || os.tmpdir(), 'offline-'));
    fs.cpSync(h.PAGE_DIR, dir, { recursive: true });
    const server = await h.startServer(dir);
    try {
      const page = await h.open(ctx.browser, server.url);
      const [first] = await kept(page);
      // A new build, copied whole: another title and, with it, another version.
      const next = newBuild(dir, '2');
      for (const group of [next.hashed, next.page, next.worker]) copy(dir, group);
      // The first visit after it finds the new worker, the second runs its build.
      await page.reload();
      await settled(page);
      await page.reload();
      assert.equal(await page.title(), 'KOMAYUKI 2');
      // No page runs the old build any more: its cache is gone.
      await until(page, async (old) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] !== old;
      }, first);
      await page.context().close();
    } finally {
      await server.stop();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
});
