// The page's sounds are MP3s made from the desktop programs' WAVs: each,
// decoded by Chromium's decodeAudioData, matches its WAV's samples once
// the encoder's delay is aligned, within a stated tolerance, and lasts as
// long to within one MP3 frame.
'use strict';

const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');
const { readBuild } = require('./builds');

const ctx = h.session();
const BUILD = readBuild(h.PAGE_DIR);

// What the MP3 may lose: its samples correlate with the WAV's at least
// this well, their difference's RMS is at most this share of the WAV's
// (-16.5 dB: the encoder's level, about 0.95, and the band above its
// low-pass, which the short knock has most of), and its length differs by
// at most one frame (1,152 samples).
const TOLERANCE = { correlation: 0.99, rmsError: 0.15, lengthSamples: 1152 };
const MAX_LAG = 3000;  // samples of encoder and decoder delay looked through

// Decodes both at the WAV's rate, aligns the MP3 by the lag of the best
// correlation, and answers the figures to hold against TOLERANCE.
function compare(page, wav, mp3) {
  return page.evaluate(async ([wav, mp3, maxLag]) => {
    const bytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0)).buffer;
    const rate = new DataView(bytes(wav)).getUint32(24, true);
    const decoder = new OfflineAudioContext(1, 1, rate);
    const [a, b] = await Promise.all([wav, mp3].map((x) => decoder.decodeAudioData(bytes(x))));
    const x = a.getChannelData(0);
    const y = b.getChannelData(0);
    const at = (lag) => {
      let xy = 0, xx = 0, yy = 0, dd = 0;
      for (let i = 0; i < x.length; i++) {
        const v = y[i + lag] || 0;
        xy += x[i] * v;
        xx += x[i] * x[i];
        yy += v * v;
        dd += (x[i] - v) * (x[i] - v);
      }
      return { correlation: xy / Math.sqrt(xx * yy || 1), rmsError: Math.sqrt(dd / (xx || 1)), lag };
    };
    let best = at(0);
    for (let lag = -maxLag; lag <= maxLag; lag++) {
      const c = at(lag);
      if (c.correlation > best.correlation) best = c;
    }
    return { ...best, wavSamples: x.length, mp3Samples: y.length, rate };
  }, [wav.toString('base64'), mp3.toString('base64'), MAX_LAG]);
}

describe('the sounds as MP3', () => {
  it('lists every WAV of the desktop programs', () => {
    const wavs = fs.readdirSync(path.join(h.ROOT, 'assets', 'sounds')).filter((f) => f.endsWith('.wav')).map((f) => f.slice(0, -4));
    assert.deepEqual(Object.keys(BUILD.sounds).sort(), wavs.sort());
  });

  for (const [name, file] of Object.entries(BUILD.sounds)) {
    it(`${name} decodes to its WAV's samples within the tolerance`, async () => {
      const page = await (await h.context(ctx.browser)).newPage();
      try {
        await page.goto(ctx.server.url, { waitUntil: 'commit' });
        const wav = fs.readFileSync(path.join(h.ROOT, 'assets', 'sounds', `${name}.wav`));
        const mp3 = fs.readFileSync(path.join(h.PAGE_DIR, file));
        const got = await compare(page, wav, mp3);
        assert.ok(got.correlation >= TOLERANCE.correlation, JSON.stringify(got));
        assert.ok(got.rmsError <= TOLERANCE.rmsError, JSON.stringify(got));
        assert.ok(Math.abs(got.mp3Samples - got.wavSamples) <= TOLERANCE.lengthSamples, JSON.stringify(got));
      } finally {
        await page.context().close();
      }
    });
  }
});
