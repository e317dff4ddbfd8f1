'use strict';
// Calendar logic without the engine: day names, month numbering, the converter
// over controlled month starts, the sliced runner, and the refraction.
const test = require('node:test');
const assert = require('node:assert/strict');
const { Refraction } = require('astronomy-engine');
const { stubEngine } = require('./support/load.js');
const { loadCalendarLogic } = require('./support/calendar.js');

const plain = (x) => JSON.parse(JSON.stringify(x));

test('Indonesian weekday and Javanese pasaran', () => {
  const cases = [
    { day: '2026-02-18', text: 'Rabu Legi, 18-02-2026', source: 'the calendar request: 1 Ramadan 1447 H by KHGT' },
    { day: '2022-05-02', text: 'Senin Pon, 02-05-2022', source: 'PBNU announcement of 1 Syawal 1443 H, "Senin Pon, tanggal 2 Mei 2022"' },
    { day: '1945-08-17', text: 'Jumat Legi, 17-08-1945', source: 'the Proclamation of Independence, Jumat Legi 17 Agustus 1945' },
  ];
  const { get } = loadCalendarLogic({ JPL: stubEngine() });
  for (const c of cases) assert.equal(get(`javaDate('${c.day}')`), c.text, c.source);
  // Five-day and seven-day cycles run on through every date.
  for (let i = 0; i < 35; i++) {
    const d = get(`addDays('2026-02-18', ${i})`);
    const [wd, ps] = get(`javaDay('${d}')`).split(' ');
    assert.equal(wd, get('HIJRI_WEEKDAYS')[(3 + i) % 7]);
    assert.equal(ps, get('HIJRI_PASARAN')[i % 5]);
  }
});

test('month numbering inverts hijriName and covers the kernel years', () => {
  const { get } = loadCalendarLogic({ JPL: stubEngine() });
  for (const k of [322, 331, 339, 939, 0, -5]) {
    const h = get(`hijriMonthOf(${k})`);
    assert.equal(get(`hijriLunation(${h.year}, ${h.month})`), k);
    assert.equal(get(`hijriName(${k})`), `1 ${get('months')[h.month]} ${h.year} H`);
  }
  assert.deepEqual(plain(get('hijriMonthOf(322)')), { year: 1447, month: 7 });
  const years = plain(get('hijriYears()'));
  assert.equal(years[0], 1447);
  assert.equal(years[years.length - 1], 1499);
  assert.equal(years.length, 53);
});

// A page whose lunations are given as month starts: starts {k: {khgt, mabims}},
// a missing criterion standing for a month outside the kernel.
function withStarts(starts) {
  const p = loadCalendarLogic({ JPL: stubEngine() });
  p.ctx.__starts = starts;
  p.get(`for (const [k, s] of Object.entries(__starts)) HIJRI_LUNATIONS.set(Number(k), {
    k: Number(k), conj: 0,
    khgt: s.khgt ? { date: s.khgt } : null,
    mabims: s.mabims ? { date: s.mabims } : null })`);
  return p;
}

test('converter over given month starts: lengths, edges and refusals', () => {
  // Lunations 322..325 (Syakban 1447 .. Zulkaidah 1447), 321 outside.
  const p = withStarts({
    321: {},
    322: { khgt: '2026-01-20', mabims: '2026-01-20' },
    323: { khgt: '2026-02-18', mabims: '2026-02-19' },
    324: { khgt: '2026-03-20', mabims: '2026-03-21' },
    325: { khgt: '2026-04-18', mabims: '2026-04-19' },
    326: { khgt: '2026-05-18' },
  });
  const g2h = (d, c) => plain(p.get(`gregorianToHijri('${d}', '${c}')`));
  const h2g = (y, m, d, c) => p.get(`hijriToGregorian(${y}, ${m}, ${d}, '${c}')`);
  const cases = [
    ['2026-02-18', 'khgt', { year: 1447, month: 8, day: 1 }],
    ['2026-02-18', 'mabims', { year: 1447, month: 7, day: 30 }],
    ['2026-03-19', 'khgt', { year: 1447, month: 8, day: 30 }],
    ['2026-03-20', 'mabims', { year: 1447, month: 8, day: 30 }],
    ['2026-01-20', 'khgt', { year: 1447, month: 7, day: 1 }],
    ['2026-01-19', 'khgt', null],
    ['2026-01-05', 'mabims', null],
    ['2026-05-17', 'mabims', { year: 1447, month: 10, day: 29 }],
    ['2026-05-18', 'mabims', null],
  ];
  for (const [d, c, h] of cases) {
    assert.deepEqual(g2h(d, c), h, d + ' ' + c);
    if (h) assert.equal(h2g(h.year, h.month, h.day, c), d, 'back ' + d + ' ' + c);
  }
  // Syakban 1447 has 29 days by KHGT and 30 by Neo-MABIMS.
  assert.throws(() => h2g(1447, 7, 30, 'khgt'), /Syakban 1447 H hanya 29 hari/);
  assert.equal(h2g(1447, 7, 30, 'mabims'), '2026-02-18');
  for (const d of [0, 31, 1.5]) assert.throws(() => h2g(1447, 8, d, 'khgt'), /1–30/);
  assert.equal(h2g(1447, 6, 1, 'khgt'), null);
  // A month whose successor is unknown: days 1..29 are sure, day 30 is not.
  assert.equal(h2g(1447, 10, 29, 'mabims'), '2026-05-17');
  assert.equal(h2g(1447, 10, 30, 'mabims'), null);
  const table = plain(p.get('hijriYearTable(1447)'));
  assert.deepEqual(table.months.map((m) => m.khgt && m.khgt.length), [null, null, null, null, null, null, null, 29, 30, 29, 30, null]);
  assert.deepEqual(table.months.map((m) => m.differ), [false, false, false, false, false, false, false, false, true, true, true, false]);
});

test('hijriRun slices by the budget, finishes, reports failures and can be cancelled', () => {
  const { get } = loadCalendarLogic({ JPL: stubEngine() });
  const run = get('hijriRun');
  let clock = 0;
  const queue = [];
  const drain = () => { while (queue.length) queue.shift()(); };
  function* steps(n, fail) {
    for (let i = 0; i < n; i++) { clock += 10; if (fail && i === fail) throw new Error('boom'); yield i; }
    return 'done ' + n;
  }
  const slices = [];
  let result = null;
  const opts = (extra) => ({ budget: 40, now: () => clock, schedule: (f) => queue.push(() => { slices.push(clock); f(); }), ...extra });
  run(steps(10), opts({ done: (r) => { result = r; } }));
  assert.equal(result, null, 'nothing runs before the first scheduled slice');
  drain();
  assert.equal(result, 'done 10');
  // 10 steps of 10 ms in slices of 40 ms: 3 slices, none longer than the budget plus a step.
  assert.equal(slices.length, 3);
  let err = null;
  run(steps(10, 5), opts({ done: () => assert.fail('no result after a failure'), fail: (e) => { err = e; } }));
  drain();
  assert.equal(err.message, 'boom');
  let late = false;
  const h = run(steps(10), opts({ done: () => { late = true; } }));
  queue.shift()();
  h.cancel();
  drain();
  assert.equal(late, false);
});

test('refraction is Saemundsson\'s, clamped at 1 degree below the horizon', () => {
  // source: astronomy-engine Refraction('jplhor'), the formula as JPL Horizons applies it
  const { get } = loadCalendarLogic({ JPL: stubEngine() });
  for (const h of [-3, -1, -0.5, 0, 0.486, 2.901, 3, 10, 45]) {
    assert.ok(Math.abs(get(`mabimsRefraction(${h})`) - Refraction('jplhor', h)) < 1e-12, String(h));
  }
});

test('a year exports as one calendar per criterion and one table', () => {
  const ICAL = require('ical.js');
  // Lunations of 1447 H: Syakban .. Zulhijah, and Muharam 1448 for the lengths.
  const p = withStarts({
    321: {},
    322: { khgt: '2026-01-20', mabims: '2026-01-20' }, 323: { khgt: '2026-02-18', mabims: '2026-02-19' },
    324: { khgt: '2026-03-20', mabims: '2026-03-21' }, 325: { khgt: '2026-04-18', mabims: '2026-04-19' },
    326: { khgt: '2026-05-18', mabims: '2026-05-18' }, 327: { khgt: '2026-06-16', mabims: '2026-06-16' },
  });
  p.get(`for (const r of HIJRI_LUNATIONS.values()) {
    if (r.khgt) r.khgt = { date: r.khgt.date, rule: 'PKG 1', hit: { lat: -25, lon: -85 } };
    if (r.mabims) r.mabims = { date: r.mabims.date, rule: 'ISTIKMAL', hit: null, best: null };
  }`);
  const table = p.get('hijriYearTable(1447)');
  for (const [crit, ramadan, fitri] of [['khgt', '2026-02-18', '2026-03-20'], ['mabims', '2026-02-19', '2026-03-21']]) {
    p.ctx.__t = table;
    const text = p.get(`icsCalendar({ name: 'x', stamp: 0, events: hijriIcsEvents(__t, '${crit}') })`);
    const cal = new ICAL.Component(ICAL.parse(text));
    const evs = cal.getAllSubcomponents('vevent').map((c) => new ICAL.Event(c));
    const byDate = Object.fromEntries(evs.map((e) => [e.startDate.toString(), e.summary]));
    // Five month starts (Syakban .. Zulhijah) and 9 and 10 Zulhijah; 1 Ramadan and 1 Syawal carry the day's name.
    assert.equal(evs.length, 7, crit);
    assert.match(byDate[ramadan], /^1 Ramadan 1447 H/);
    assert.match(byDate[fitri], /^1 Syawal \(Idulfitri\) 1447 H/);
    assert.match(byDate['2026-05-27'], /^10 Zulhijah \(Iduladha\) 1447 H/);
    assert.equal(new Set(evs.map((e) => e.uid)).size, evs.length, 'unique UIDs');
    assert.ok(evs.every((e) => e.uid.startsWith(crit + '-1447-')));
  }
  const rows = plain(p.get('hijriCsvRows(hijriYearTable(1447))'));
  assert.equal(rows.length, 13);
  assert.deepEqual(rows[1].slice(0, 3), ['Muharam', 1447, 'di luar ephemeris']);
  assert.deepEqual(rows[9].slice(2, 5), ['2026-02-18', 'Rabu Legi', 30]);
  assert.equal(rows[9][10], 'ya');
  assert.equal(rows[8][10], '');
});

test('jobs needing the same lunation decide it once, even when one is cancelled', () => {
  const p = loadCalendarLogic({ JPL: stubEngine() });
  p.get(`var __calls = [];
    newMoon = (k) => { __calls.push(k); return Date.UTC(2026, 1, 17, 12) + (k - 323) * 2551443000; };
    khgtSteps = function* (c) { yield; return { date: isoUTC(c + 86400000), rule: 'PKG 1', hit: null }; };
    mabimsDecide = (c) => ({ date: isoUTC(c + 2 * 86400000), rule: 'ISTIKMAL', hit: null, best: null });`);
  const run = p.get('hijriRun');
  const queue = [];
  const opts = (extra) => ({ budget: 0, now: () => 0, schedule: (f) => queue.push(f), ...extra });
  const results = [];
  const a = run(p.get('hijriEnsure([323, 324])'), opts({ done: () => results.push('a') }));
  run(p.get('hijriEnsure([324, 323])'), opts({ done: () => results.push('b') }));
  queue.shift()();
  queue.shift()();
  a.cancel();
  while (queue.length) queue.shift()();
  assert.deepEqual(results, ['b']);
  assert.deepEqual(plain(p.get('__calls')).sort(), [323, 324]);
  assert.equal(p.get("hijriStart(324, 'mabims')"), '2026-03-21');
});
