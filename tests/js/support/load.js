'use strict';
// Loads the shipped engine and the page's modules for Node tests.
const fs = require('node:fs');
const path = require('node:path');

const ROOT = path.resolve(__dirname, '../../..');
const ENGINE = path.join(ROOT, 'web/engine/de440s-engine.js');
const DATA = path.join(ROOT, 'web/data/de440s-data.js');

let b64 = null;
// The base64 kernel text of the shipped data script (line 2 between the quotes).
function kernelBase64() {
  if (b64 === null) {
    const text = fs.readFileSync(DATA, 'latin1');
    const m = /^window\.__DE440_B64='([A-Za-z0-9+/=]*)';$/m.exec(text);
    if (!m) throw new Error('data script has no kernel text');
    b64 = m[1];
  }
  return b64;
}

// A fresh engine instance through its module export (own kernel state and cache).
function freshEngine({ load = true } = {}) {
  delete require.cache[require.resolve(ENGINE)];
  const JPL = require(ENGINE);
  if (load) JPL.loadBase64(kernelBase64());
  return JPL;
}

// One of the page's ES modules by its path under web/page/js (e.g.
// 'logic/khgt.js'), loaded as the page's bundle holds it: one instance per
// process, shared by every file that imports it.
function pageModule(rel) {
  return require(path.join(ROOT, 'web/page/js', rel));
}

// Binds the page's astronomy functions to an engine (a fresh one with the
// shipped kernel by default), as the page's entry does once the kernel is in.
function bindPage(JPL = freshEngine()) {
  pageModule('logic/engine.js').bindEngine(JPL);
  return JPL;
}

// A failure as the engine throws it: its own message under the engine's error name.
function engineError(message) {
  const e = new Error(message);
  e.name = 'JPLError';
  return e;
}

// An engine that fails on every call, for logic that needs no astronomy.
function stubEngine() {
  const J = {};
  for (const n of ['solar', 'positions', 'prayer', 'scanSunset', 'crossing', 'conj', 'dayEvents']) {
    J[n] = () => { throw engineError('stub engine: ' + n); };
  }
  return J;
}

// A value of the page's logic in words: every message {key, args} in it said
// through the page's catalogue, as the page writes it.
function inWords(x) {
  const { say } = pageModule('text/text.js');
  if (Array.isArray(x)) return x.map(inWords);
  if (x instanceof Map) return new Map([...x].map(([k, v]) => [k, inWords(v)]));
  if (x === null || typeof x !== 'object') return x;
  if (typeof x.key === 'string' && Object.keys(x).every((k) => k === 'key' || k === 'args')) return say(x);
  return Object.fromEntries(Object.entries(x).map(([k, v]) => [k, inWords(v)]));
}

module.exports = { ROOT, inWords, stubEngine, engineError, kernelBase64, freshEngine, pageModule, bindPage };
