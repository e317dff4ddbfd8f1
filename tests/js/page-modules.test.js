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

// Every module of the page and the Worker, relative to web/page/js.
function allModules(dir = '') {
  return fs.readdirSync(path.join(JS, dir), { withFileTypes: true }).flatMap((d) => {
    const rel = dir ? `${dir}/${d.name}` : d.name;
    return d.isDirectory() ? allModules(rel) : rel.endsWith('.js') ? [rel] : [];
  });
}

// The page's modules a module imports, relative to web/page/js.
function edges(rel) {
  return imports(rel).filter((from) => from.startsWith('.'))
    .map((from) => path.relative(JS, path.resolve(path.dirname(path.join(JS, rel)), from)).split(path.sep).join('/'))
    .filter((to) => !to.startsWith('..'));
}

// A cycle of imports through rel, as a path "a -> b -> a", or null.
function cycleFrom(graph, start) {
  const state = new Map();
  const stack = [];
  const visit = (rel) => {
    state.set(rel, 'open');
    stack.push(rel);
    for (const to of graph.get(rel) || []) {
      if (state.get(to) === 'open') return [...stack.slice(stack.indexOf(to)), to].join(' -> ');
      if (!state.has(to)) {
        const found = visit(to);
        if (found) return found;
      }
    }
    stack.pop();
    state.set(rel, 'done');
    return null;
  };
  return visit(start);
}

test('the modules of the page and of the Worker import one another in no circle', () => {
  const all = allModules();
  const graph = new Map(all.map((rel) => [rel, edges(rel)]));
  for (const [rel, to] of graph) for (const t of to) assert.ok(graph.has(t), `${rel} imports ${t}, which is not there`);
  for (const entry of ['ui/main.js', 'worker/map.js', ...all]) {
    const cycle = cycleFrom(graph, entry);
    assert.equal(cycle, null, 'import cycle: ' + cycle);
  }
  // The reading of the graph does find a circle where there is one.
  const circle = new Map([['a.js', ['b.js']], ['b.js', ['c.js']], ['c.js', ['a.js']]]);
  assert.equal(cycleFrom(circle, 'a.js'), 'a.js -> b.js -> c.js -> a.js');
  assert.ok(graph.get('ui/main.js').includes('ui/run.js') && graph.get('worker/map.js').length > 0);
});

test('a run is asked for and heard through ui/run: only the entry imports ui/compute', () => {
  for (const rel of allModules().filter((f) => f !== 'ui/main.js')) {
    assert.ok(!edges(rel).includes('ui/compute.js'), `${rel} imports ui/compute.js: ask requestRun() of ui/run.js instead`);
  }
});

test('every module the checker can hold to its types is marked // @ts-check (lint.tsc checks them)', () => {
  // logic/land.js is generated data (tools/map/land.js), compared byte for byte with the tool's output.
  for (const rel of allModules().filter((f) => f !== 'logic/land.js')) {
    const head = fs.readFileSync(path.join(JS, rel), 'utf8').split('\n', 3).join('\n');
    assert.match(head, /^\/\/ @ts-check$/m, `${rel}: start it with // @ts-check`);
  }
});
