'use strict';
// The page's layers as modules: the logic is pure (no DOM, nothing from the
// UI), every part but the entry loads without a document, and the display
// state has one owner that starts empty.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { ROOT, pageModule } = require('./support/load.js');

const JS = path.join(ROOT, 'web/page/js');
const files = (dir) => fs.readdirSync(path.join(JS, dir)).filter((f) => f.endsWith('.js')).map((f) => `${dir}/${f}`);
const LOGIC = files('logic');
// ui/main.js is the entry: it runs the page as it loads.
const UI = files('ui').filter((f) => f !== 'ui/main.js');

// The code of a module without its comments.
function code(rel) {
  return fs.readFileSync(path.join(JS, rel), 'utf8').replace(/\/\*[\s\S]*?\*\//g, '').replace(/\/\/.*$/gm, '');
}

// The module paths a file imports or re-exports from, static or dynamic.
function imports(rel) {
  const text = code(rel);
  const found = [];
  for (const re of [/^\s*(?:import|export)\b[^'";]*?\bfrom\s*['"]([^'"]+)['"]/gm, /^\s*import\s*['"]([^'"]+)['"]/gm,
    /\bimport\s*\(\s*['"]([^'"]+)['"]/g]) {
    for (const m of text.matchAll(re)) found.push(m[1]);
  }
  return found;
}

test('every part but the entry loads without a document and defines none', () => {
  assert.ok(UI.includes('ui/dom.js'));
  for (const rel of [...LOGIC, ...UI]) {
    pageModule(rel);
    assert.equal(typeof globalThis.document, 'undefined', rel);
    assert.equal(typeof globalThis.window, 'undefined', rel);
  }
});

test('no logic module imports from the UI', () => {
  const ui = path.join(JS, 'ui') + path.sep;
  const seen = [];
  for (const rel of LOGIC) {
    for (const from of imports(rel)) {
      const target = path.resolve(path.dirname(path.join(JS, rel)), from);
      seen.push(from);
      assert.ok(!target.startsWith(ui), `${rel} imports ${from}`);
    }
  }
  // The reading of import statements does read them.
  assert.ok(seen.includes('./time.js'), seen.join(' '));
  assert.deepEqual(imports('ui/state.js'), []);
  assert.ok(imports('ui/main.js').length > 0);
});

test('no logic module touches the DOM globals', () => {
  for (const rel of LOGIC) {
    const text = code(rel);
    for (const n of ['document', 'window']) {
      assert.ok(!new RegExp('(^|[^\\w$.])' + n + '(?![\\w$])').test(text), `${rel} names ${n}`);
    }
  }
  // `$`, the UI's element lookup, alone also ends regular expressions: only a call of it counts.
  for (const rel of LOGIC) assert.ok(!/(^|[^\w$.])\$\(/.test(code(rel)), `${rel} calls $`);
});

test('the display state starts empty', () => {
  const { cityRows, deviceFix, shownSchedule, shownSyuruq } = pageModule('ui/state.js');
  assert.deepEqual([cityRows(), deviceFix(), shownSchedule(), shownSyuruq()], [[], null, null, null]);
});
