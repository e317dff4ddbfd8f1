'use strict';
// Page helpers and shared page state.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { loadPageLogic, stubEngine, engineError, freshEngine, pageParts } = require('./support/load.js');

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

const { get } = loadPageLogic({ JPL: stubEngine() });

test('pure helpers: the edge cases as one table', () => {
  const cases = [
    ["idDate('2026-10-02')", '2-10-2026'],
    ["idDate('2026-12-31')", '31-12-2026'],
    ['hm(0)', '00:00'],
    ['hm(1439)', '23:59'],
    ['hm(1440)', '00:00'],
    ['hm(-1)', '23:59'],
    ['hm(-61)', '22:59'],
    ['hm(1084)', '18:04'],
    ['signed(0)', '+0.000'],
    ['signed(-0.0004)', '-0.000'],
    ['signed(5.1374)', '+5.137'],
    ['signed(-12.5)', '-12.500'],
    ['digits(12.5849)', '12.585'],
    ['digits(-3)', '-3.000'],
    ["localFormat(Date.UTC(2026, 9, 10, 15, 49, 58, 500), 7)", '2026-10-10 22:49:58'],
    ["localFormat(Date.UTC(2026, 9, 10, 15, 49, 58, 500), -3.5)", '2026-10-10 12:19:58'],
    ["localFormat(Date.UTC(2026, 9, 10, 15, 49, 59) - 0.25, 0)", '2026-10-10 15:49:58'],
    ["addDays('2026-12-31', 1)", '2027-01-01'],
    ["addDays('2028-03-01', -1)", '2028-02-29'],
    ["addDays('2026-10-10', 2)", '2026-10-12'],
    ['isoUTC(Date.UTC(2026, 0, 1) - 1)', '2025-12-31'],
    ["tUTC('2026-10-12') === Date.UTC(2026, 9, 12)", true],
    ['fmt2(5)', '05'],
    ['fmt2(12)', '12'],
    ['numText(7)', '7'],
    ['numText(5.0)', '5'],
    ['numText(5.5)', '5.5'],
    ['numText(-3)', '-3'],
    ['numText(0.5)', '0.5'],
    ['numText(768)', '768'],
    ['numText(Number("5.0"))', '5'],
    ['zoneText(7)', 'UTC+7'],
    ['zoneText(0)', 'UTC+0'],
    ['zoneText(-3.5)', 'UTC-3.5'],
    ['zoneText(5.75)', 'UTC+5.75'],
    ["failureText(new Error('Tanggal di luar ephemeris 2026-2076'))", 'Tanggal di luar ephemeris 2026-2076'],
    ["failureText(new Error(''))", 'Error'],
    ["failureText('teks')", 'teks'],
    ['failureText(undefined)', 'undefined'],
    ["localInstant('2026-03-20', 18 * 60 + 4, 7) === Date.UTC(2026, 2, 20, 11, 4)", true],
    ["localInstant('2026-03-20', 24 * 60 + 10, -3.5) === Date.UTC(2026, 2, 21, 3, 40)", true],
    ['[MINUTE_MS, HOUR_MS, DAY_MS].join()', '60000,3600000,86400000'],
  ];
  for (const [expr, want] of cases) assert.equal(get(expr), want, expr);
});

test('isoUTC fails for a value that is not a number', () => {
  for (const expr of ['isoUTC(NaN)', "isoUTC('2026-01-01')", 'isoUTC(undefined)']) {
    assert.throws(() => get(expr), undefined, expr);
  }
});

test('shared page state starts empty', () => {
  assert.deepEqual(get('JSON.stringify([CITY_DATA, deviceFix, displayedPrayerDay, displayedPrayerTz])'),
    '[[],null,null,null]');
});

test('the logic loads without a document and touches it only when called', () => {
  assert.equal(get('typeof document'), 'undefined');
  const ui = loadPageLogic({ JPL: stubEngine(), ui: true });
  assert.equal(ui.get('typeof document'), 'undefined');
  assert.throws(() => ui.get("$('status')"), /document/);
});

test('the logic names nothing that the UI parts define', () => {
  const logic = pageParts().map((f) => fs.readFileSync(f, 'utf8')).join('\n');
  const uiFiles = pageParts({ ui: true }).filter((f) => f.includes('/js/ui/'));
  assert.ok(uiFiles.length > 0);
  const names = new Set(['document', 'window']);
  for (const f of uiFiles) {
    for (const m of fs.readFileSync(f, 'utf8').matchAll(/^(?:function|const|let)\s+([A-Za-z_$][\w$]*)/gm)) names.add(m[1]);
  }
  const code = logic.replace(/\/\/.*$/gm, '');
  for (const n of names) {
    // `$` alone also ends regular expressions: only a call of it counts.
    const re = n === '$' ? /(^|[^\w$.])\$\(/ : new RegExp('(^|[^\\w$.])' + n + '(?![\\w$])');
    assert.ok(!re.test(code), n);
  }
});

test('engine failures are told apart from faults in the code', () => {
  assert.equal(get('ENGINE_ERROR_NAME'), freshEngine({ load: false }).ERROR_NAME);
  let thrown = null;
  try { freshEngine({ load: false }).coords(0, 10); } catch (e) { thrown = e; }
  const page = loadPageLogic({ JPL: stubEngine(), globals: { thrown, made: engineError('x') } });
  assert.equal(page.get('engineFailure(thrown)'), true);
  assert.equal(page.get('engineFailure(made)'), true);
  for (const expr of ["new TypeError('x')", "new Error('Tanggal di luar ephemeris 2026-2076')", 'null', 'undefined', "'JPLError'"]) {
    assert.equal(page.get(`engineFailure(${expr})`), false, expr);
  }
});

test('outMetrics replaces the content with one metric block per pair, as plain text', () => {
  const doc = fakeDocument();
  const box = doc.add('metrics', 'div');
  box.appendChild({ textContent: 'old' });
  const page = loadPageLogic({ JPL: stubEngine(), globals: { document: doc }, ui: true });
  page.get(`outMetrics([['Deklinasi Matahari', '+1.000°'], ['<i>x</i>', 5]], 'metrics')`);
  assert.equal(box.children.length, 2);
  const [a, b] = box.children;
  assert.equal(a.className, 'metric');
  assert.deepEqual(a.children.map((c) => [c.tagName, c.textContent]), [['SPAN', 'Deklinasi Matahari'], ['B', '+1.000°']]);
  assert.deepEqual(b.children.map((c) => c.textContent), ['<i>x</i>', '5']);
});

test('newRow appends one row with one cell per value, to a body given as element or id', () => {
  const doc = fakeDocument();
  const body = doc.add('conjRows', 'tbody');
  const page = loadPageLogic({ JPL: stubEngine(), globals: { document: doc }, ui: true });
  page.get(`newRow($('conjRows'), ['2026-10-10 22:49:58', '2026-10-10 15:49:58'])`);
  page.get(`newRow('conjRows', [1, 'K0', '—'])`);
  assert.deepEqual(body.children.map((r) => [r.tagName, r.children.map((c) => [c.tagName, c.textContent])]), [
    ['TR', [['TD', '2026-10-10 22:49:58'], ['TD', '2026-10-10 15:49:58']]],
    ['TR', [['TD', '1'], ['TD', 'K0'], ['TD', '—']]],
  ]);
});

test('astronomy functions fail as an unloaded engine until bound, then reach the engine with this intact', () => {
  const page = loadPageLogic({ JPL: stubEngine(), bind: false });
  for (const n of ['solar', 'positions', 'prayer', 'scanSunset', 'crossing', 'conj', 'dayEvents']) {
    assert.throws(() => page.get(n + '(0)'), { name: 'JPLError', message: 'Kernel DE440s belum dimuat' }, n);
  }
  const calls = [];
  const J = { tag: 'engine' };
  for (const n of ['solar', 'positions', 'prayer', 'scanSunset', 'crossing', 'conj', 'dayEvents']) {
    J[n] = function (...args) { calls.push([n, this.tag, args]); return n; };
  }
  page.ctx.J2 = J;
  page.get('bindEngine(J2)');
  const results = page.get(`[solar(1), positions(2, -6.2, 106.8, 8), prayer('2026-03-20', -6.2, 106.8, 7, 8, 0, 1),
    scanSunset('2026-03-20', 40, -150), crossing('2026-03-20', -38.6623, 178.0176, 13, -18, 'rise', 10, 0), conj(5),
    dayEvents('2026-03-20', 69.65, 18.96, 1, 0, 1, -20, -18)]`);
  assert.deepEqual([...results], ['solar', 'positions', 'prayer', 'scanSunset', 'crossing', 'conj', 'dayEvents']);
  assert.deepEqual(JSON.parse(JSON.stringify(calls)), [
    ['solar', 'engine', [1]],
    ['positions', 'engine', [2, -6.2, 106.8, 8]],
    ['prayer', 'engine', ['2026-03-20', -6.2, 106.8, 7, 8, 0, 1]],
    ['scanSunset', 'engine', ['2026-03-20', 40, -150]],
    ['crossing', 'engine', ['2026-03-20', -38.6623, 178.0176, 13, -18, 'rise', 10, 0]],
    ['conj', 'engine', [5]],
    ['dayEvents', 'engine', ['2026-03-20', 69.65, 18.96, 1, 0, 1, -20, -18]],
  ]);
});
