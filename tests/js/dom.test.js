'use strict';
// The page's element lookup and its builders of metric lists and table rows,
// on a fake document set as the browser global only while a case runs.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule } = require('./support/load.js');

const { $, newRow, outMetrics } = pageModule('ui/dom.js');

// Just enough of a document for $, outMetrics and newRow.
function fakeDocument() {
  const byId = new Map();
  function el(tag) {
    return {
      tagName: tag.toUpperCase(), className: '', children: [], _text: '',
      get textContent() { return this.children.length ? this.children.map((c) => c.textContent).join('') : this._text; },
      set textContent(v) { this.children = []; this._text = v; },
      appendChild(c) { this.children.push(c); return c; },
      append(...cs) { this.children.push(...cs); },
      replaceChildren(...cs) { this.children = cs; this._text = ''; },
    };
  }
  return {
    createElement: el,
    getElementById: (id) => byId.get(id) || null,
    add(id, tag) { const e = el(tag); byId.set(id, e); return e; },
  };
}

// Runs f with doc as the global document, then takes it away again.
function withDocument(doc, f) {
  globalThis.document = doc;
  try {
    f();
  } finally {
    delete globalThis.document;
  }
}

test('the UI loads without a document and touches it only when called', () => {
  assert.equal(typeof document, 'undefined');
  assert.throws(() => $('status'), /document/);
});

test('outMetrics replaces the content with one metric block per pair, as plain text', () => {
  const doc = fakeDocument();
  const box = doc.add('metrics', 'div');
  box.appendChild({ textContent: 'old' });
  withDocument(doc, () => outMetrics([['Deklinasi Matahari', '+1.000°'], ['<i>x</i>', 5]], 'metrics'));
  assert.equal(box.children.length, 2);
  const [a, b] = box.children;
  assert.equal(a.className, 'metric');
  assert.deepEqual(a.children.map((c) => [c.tagName, c.textContent]), [['SPAN', 'Deklinasi Matahari'], ['B', '+1.000°']]);
  assert.deepEqual(b.children.map((c) => c.textContent), ['<i>x</i>', '5']);
});

test('newRow appends one row with one cell per value, to a body given as element or id', () => {
  const doc = fakeDocument();
  const body = doc.add('conjRows', 'tbody');
  withDocument(doc, () => {
    newRow($('conjRows'), ['2026-10-10 22:49:58', '2026-10-10 15:49:58']);
    newRow('conjRows', [1, 'K0', '—']);
  });
  assert.deepEqual(body.children.map((r) => [r.tagName, r.children.map((c) => [c.tagName, c.textContent])]), [
    ['TR', [['TD', '2026-10-10 22:49:58'], ['TD', '2026-10-10 15:49:58']]],
    ['TR', [['TD', '1'], ['TD', 'K0'], ['TD', '—']]],
  ]);
});
