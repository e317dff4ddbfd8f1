'use strict';
// The kernel text decodes to the same bytes with the browser's
// Uint8Array.fromBase64 and with the atob loop the engine falls back to.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession } = require('./support/harness');

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

test('the kernel decodes to the same bytes with Uint8Array.fromBase64 and with the atob loop', async () => {
  // The test builds a copy of the engine with new Function, which the page's
  // own policy rightly refuses; the page itself evaluates no strings.
  const { page } = await s.openPage({ bypassCSP: true });
  const r = await page.evaluate(async () => {
    const text = await (await fetch('de440s-data.js')).text();
    const digest = /SHA-256: ([0-9a-f]{64})/.exec(text)[1];
    const b64 = /'([A-Za-z0-9+/=]*)'/.exec(text)[1];
    // The engine's private decoder, reached through a copy of the served engine.
    const src = await (await fetch('de440s-engine.js')).text();
    const anchor = '\n  const JPL = {';
    let decode = null;
    new Function('module', '__probe', src.replace(anchor, '\n  __probe(base64Bytes);' + anchor))(
      { exports: {} }, (f) => { decode = f; });
    const hex = async (bytes) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)),
      (b) => b.toString(16).padStart(2, '0')).join('');
    const native = typeof Uint8Array.fromBase64 === 'function';
    const fast = await hex(decode(b64));
    const saved = Uint8Array.fromBase64;
    delete Uint8Array.fromBase64;
    let loop;
    try { loop = await hex(decode(b64)); } finally { if (saved) Uint8Array.fromBase64 = saved; }
    return { native, digest, fast, loop };
  });
  // This Chromium has the native decoder, so both paths really ran; the
  // digest is the one the data script states for its kernel.
  assert.equal(r.native, true);
  assert.equal(r.fast, r.digest);
  assert.equal(r.loop, r.digest);
  await page.context().close();
});
