// The page from a plain static host, Python's own http.server: no
// precompressed files, no headers of ours. It starts, and round 1 starts.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const readline = require('node:readline');
const h = require('./harness');

// python3 -m http.server on a free port; it names the port on its first line.
async function plainServer(dir) {
  const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1'], {
    cwd: dir,
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const lines = readline.createInterface({ input: child.stdout });
  const port = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('http.server printed no port')), 10000);
    lines.on('line', (line) => {
      const m = line.match(/port (\d+)/);
      if (!m) return;
      clearTimeout(timer);
      resolve(m[1]);
    });
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => child.kill() };
}

describe('the page from python3 -m http.server', () => {
  let server;
  let browser;
  before(async () => {
    server = await plainServer(process.env.KOMAYUKI_WEB_DIR);
    browser = await h.launch();
  });
  after(async () => {
    await browser?.close();
    server?.stop();
  });

  it('draws its first frame and starts round 1, with no error on the way', async () => {
    const page = await h.open(browser, server.url);
    await h.startRound(page, 1);
    await h.idle(page);
    assert.deepEqual(await h.checkedRounds(page), [1]);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
});
