'use strict';
// Loads the shipped engine and the page's DOM-free logic for Node tests.
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const ROOT = path.resolve(__dirname, '../../..');
const ENGINE = path.join(ROOT, 'web/engine/de440s-engine.js');
const DATA = path.join(ROOT, 'web/data/de440s-data.js');
const PARTS = path.join(ROOT, 'web/page/parts.cmake');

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

// The main-script parts in the page's own assembly order: those under js/logic/,
// plus (ui: true) those under js/ui/ except js/ui/startup.js, the one part
// that runs the page at load time.
function pageParts({ ui = false } = {}) {
  const text = fs.readFileSync(PARTS, 'utf8');
  const block = /set\(PAGE_SCRIPTS([\s\S]*?)\)/.exec(text)[1];
  return block.split('\n').map((l) => l.replace(/#.*/, '').trim())
    .filter((f) => f.startsWith('js/logic/') || (ui && f.startsWith('js/ui/') && f !== 'js/ui/startup.js'))
    .map((f) => path.join(ROOT, 'web/page', f));
}

function logicFiles() {
  return pageParts();
}

// Runs the page logic in one script realm, as the page's single inline script
// would, with the engine bound as the page binds it after loading the kernel
// (bind: false leaves the page as it is before the kernel loads; ui: true adds
// the DOM wiring parts, which need a document only when called).
// get('expr') evaluates an expression in that realm (top-level const/let too).
function loadPageLogic({ JPL = freshEngine(), globals = {}, bind = true, ui = false } = {}) {
  const ctx = vm.createContext({ JPL, console, ...globals });
  const code = pageParts({ ui }).map((f) => fs.readFileSync(f, 'utf8')).join('\n');
  vm.runInContext(code, ctx, { filename: 'page-logic.js' });
  if (bind && typeof vm.runInContext('typeof bindEngine', ctx) === 'string' &&
      vm.runInContext('typeof bindEngine', ctx) === 'function') {
    vm.runInContext('bindEngine(JPL)', ctx);
  }
  return { ctx, JPL, get: (expr) => vm.runInContext(expr, ctx) };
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

module.exports = { ROOT, stubEngine, engineError, kernelBase64, freshEngine, loadPageLogic, pageParts, logicFiles };
