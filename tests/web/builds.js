// The page's builds for the delivery tests: what a built folder names
// (window.komayukiBuild, the worker's list), a second build made from it
// as a deploy would bring, and waits on the service worker.
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const sha = (kind, bytes) => crypto.createHash(kind).update(bytes).digest();
const hex = (bytes) => sha('sha256', bytes).toString('hex');

// What index.html names and the worker lists, from a built folder.
function readBuild(dir) {
  const html = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
  const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const build = JSON.parse(html.match(/window\.komayukiBuild=(\{.*?\});\n/)[1]);
  const files = JSON.parse(worker.match(/const FILES = (\{.*?\});/)[1]);
  return { ...build, files, html, worker };
}

// A new build from the one in dir, as the next deploy brings: another
// runtime script and .wasm (a comment, a custom section), the same font
// and sounds, a page titled "KOMAYUKI <tag>". Answers its version and its
// files in three groups, each name with its bytes: the hashed files, the
// page, the worker (each with its compressed copies).
function newBuild(dir, tag) {
  const old = readBuild(dir);
  const script = Buffer.concat([fs.readFileSync(path.join(dir, old.script)), Buffer.from(`\n/*${tag}*/`)]);
  const name = Buffer.from(tag);
  const section = Buffer.concat([Buffer.from([0, name.length + 1, name.length]), name]);
  const wasm = Buffer.concat([fs.readFileSync(path.join(dir, old.wasm)), section]);
  const scriptName = `komayuki.${hex(script).slice(0, 12)}.js`;
  const wasmName = `komayuki.${hex(wasm).slice(0, 12)}.wasm`;
  const version = hex(Buffer.from(old.version + tag)).slice(0, 16);
  const oldIntegrity = old.html.match(/integrity="([^"]+)"/)[1];
  const html = Buffer.from(
    old.html
      .replaceAll(old.script, scriptName)
      .replaceAll(old.wasm, wasmName)
      .replaceAll(old.sha256[old.wasm], hex(wasm))
      .replaceAll(oldIntegrity, `sha384-${sha('sha384', script).toString('base64')}`)
      .replaceAll(old.version, version)
      .replace('<title>KOMAYUKI</title>', `<title>KOMAYUKI ${tag}</title>`),
  );
  const files = { ...old.files };
  delete files[old.script];
  delete files[old.wasm];
  Object.assign(files, { './': hex(html), [scriptName]: hex(script), [wasmName]: hex(wasm) });
  const worker = Buffer.from(
    old.worker
      .replace(/const VERSION = "[0-9a-f]+"/, `const VERSION = "${version}"`)
      .replace(/const FILES = \{.*?\};/, `const FILES = ${JSON.stringify(files)};`),
  );
  const withCopies = (entries) =>
    entries.flatMap(([file, bytes]) => [
      [file, bytes],
      [`${file}.gz`, zlib.gzipSync(bytes, { level: 9 })],
      [`${file}.br`, zlib.brotliCompressSync(bytes)],
    ]);
  return {
    version,
    hashed: withCopies([[scriptName, script], [wasmName, wasm]]),
    page: withCopies([['index.html', html]]),
    worker: withCopies([['sw.js', worker]]),
  };
}

function copy(dir, group) {
  for (const [file, bytes] of group) fs.writeFileSync(path.join(dir, file), bytes);
}

// Evaluates fn in the page until it answers true.
async function until(page, fn, arg, ms = 20000) {
  for (const end = Date.now() + ms; !(await page.evaluate(fn, arg)); ) {
    if (Date.now() > end) throw new Error(`not within ${ms} ms: ${fn}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Asks for the worker anew and waits until no new one installs or waits:
// on two busy cores a new worker, which checks every file of its build
// before it installs, once had not settled after 20 s.
async function settled(page) {
  await page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    if (r) await r.update().catch(() => {});
  });
  await until(page, async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!r && !r.installing && !r.waiting && !!r.active && r.active.state === 'activated';
  }, undefined, 60000);
}

// Waits until the worker controls the page and has kept every file of its build.
async function kept(page) {
  await until(page, async () => {
    const ready = await navigator.serviceWorker.ready;
    return ready.active.state === 'activated' && navigator.serviceWorker.controller !== null;
  });
  return page.evaluate(() => caches.keys());
}

// The build a page runs: the version its page carries, and the script
// and .wasm it fetched, each as one of which build.
async function ran(page) {
  return page.evaluate(() => {
    const fetched = performance.getEntriesByType('resource').map((e) => decodeURIComponent(new URL(e.name).pathname.slice(1)));
    const b = window.komayukiBuild;
    return { version: document.documentElement.dataset.build, title: document.title, own: fetched.includes(b.script) && fetched.includes(b.wasm) };
  });
}

module.exports = { copy, kept, newBuild, ran, readBuild, settled, until };
