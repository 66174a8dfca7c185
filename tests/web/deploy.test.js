// Deploys while the page is open: a new build copied into the served
// folder in any order, the worker before its files, half a build. Every
// load, by an open tab (its worker) or a new visitor (none), runs one
// build whole or says why it cannot; none mixes builds or hangs; the new
// build runs by the second navigation once the deploy is complete; the
// old build's cache stays while a tab runs it and goes after.
'use strict';

const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness');
const { copy, kept, newBuild, ran, readBuild, settled, until } = require('./builds');

const ctx = h.session();

// A served copy of the built page, with the next build ready to copy in.
async function folder(test) {
  const dir = fs.mkdtempSync(path.join(process.env.KOMAYUKI_SCRATCH || os.tmpdir(), 'deploy-'));
  fs.cpSync(h.PAGE_DIR, dir, { recursive: true });
  const server = await h.startServer(dir);
  try {
    await test({ dir, url: server.url, old: readBuild(dir), next: newBuild(dir, '2') });
  } finally {
    await server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Loads the page (a reload, or a first visit) and answers which build
// ran, or 'failed' when it said why it could not start.
async function load(page, go) {
  await go();
  const state = await page.waitForFunction(() => {
    if (!document.getElementById('failed').hidden) return 'failed';
    return window.komayukiStats && window.komayukiStats.firstFrameMs !== null && 'started';
  }, null, { timeout: 15000 });
  if ((await state.jsonValue()) === 'failed') return 'failed';
  const run = await ran(page);
  assert.ok(run.own, `a load of build ${run.version} ran files of another`);
  return run.version;
}

async function visitor(url) {
  const page = await (await h.context(ctx.browser)).newPage();
  try {
    return await load(page, () => page.goto(url, { waitUntil: 'commit' }));
  } finally {
    await page.context().close();
  }
}

const removeOld = ({ dir, old }) => {
  for (const file of [old.script, old.wasm]) {
    for (const suffix of ['', '.gz', '.br']) fs.rmSync(path.join(dir, file + suffix), { force: true });
  }
};

// Each deploy: its steps, in order, each copying part of the new build.
const DEPLOYS = [
  ['the files, then the page, then the worker, then the old files removed',
    [(d) => copy(d.dir, d.next.hashed), (d) => copy(d.dir, d.next.page), (d) => copy(d.dir, d.next.worker), removeOld]],
  ['the page, then the worker, then the files',
    [(d) => copy(d.dir, d.next.page), (d) => copy(d.dir, d.next.worker), (d) => copy(d.dir, d.next.hashed)]],
  ['the worker first, the files and the page later',
    [(d) => copy(d.dir, d.next.worker), (d) => copy(d.dir, d.next.hashed), (d) => copy(d.dir, d.next.page)]],
  ['half a build (the worker, the page, the script but no .wasm), then the rest',
    [(d) => copy(d.dir, [...d.next.worker, ...d.next.page, ...d.next.hashed.filter(([f]) => f.endsWith('.js') || f.includes('.js.'))]),
      (d) => copy(d.dir, d.next.hashed)]],
];

describe('a deploy while a tab is open', () => {
  for (const [name, steps] of DEPLOYS) {
    it(`copied as ${name}`, () => folder(async (d) => {
      const tab = await h.open(ctx.browser, d.url);
      try {
        await kept(tab);
        const v1 = d.old.version;
        for (const [i, step] of steps.entries()) {
          step(d);
          const complete = i === steps.length - 1;
          // The open tab runs one build whole; the old one until the deploy is complete.
          const reloaded = await load(tab, () => tab.reload({ waitUntil: 'commit' }));
          if (!complete) assert.equal(reloaded, v1, `after step ${i + 1}`);
          else assert.ok([v1, d.next.version].includes(reloaded), reloaded);
          // A new visitor runs one build whole, or says why it cannot.
          const visited = await visitor(d.url);
          assert.ok([v1, d.next.version, 'failed'].includes(visited), visited);
          if (complete) assert.equal(visited, d.next.version);
        }
        // The second navigation once the new worker has come.
        await settled(tab);
        assert.equal(await load(tab, () => tab.reload({ waitUntil: 'commit' })), d.next.version);
        assert.equal(await tab.title(), 'KOMAYUKI 2');
      } finally {
        await tab.context().close();
      }
    }));
  }
});

describe('the old build', () => {
  it('keeps its cache while a tab runs it, and loses it once none does', () => folder(async (d) => {
    const context = await h.context(ctx.browser);
    const cacheOf = (version) => `komayuki-${version}`;
    try {
      const old = await context.newPage();
      await load(old, () => old.goto(d.url));
      await kept(old);
      for (const group of [d.next.hashed, d.next.page, d.next.worker]) copy(d.dir, group);
      removeOld(d);
      const fresh = await context.newPage();
      await load(fresh, () => fresh.goto(d.url));
      await settled(fresh);
      assert.equal(await load(fresh, () => fresh.reload({ waitUntil: 'commit' })), d.next.version);
      const names = await fresh.evaluate(() => caches.keys());
      assert.deepEqual(names.sort(), [cacheOf(d.old.version), cacheOf(d.next.version)].sort());
      // The old tab still gets its build's files, which the server no longer has.
      assert.equal(await old.evaluate(async (file) => (await fetch(file)).status, d.old.wasm), 200);
      await old.close();
      await fresh.reload();
      await until(fresh, (keep) => caches.keys().then((n) => n.length === 1 && n[0] === keep), cacheOf(d.next.version));
    } finally {
      await context.close();
    }
  }));
});
