'use strict';
// Calendar logic without the engine: day names, month numbering, the converter
// over controlled month starts, the sliced runner, and the refraction.
const test = require('node:test');
const assert = require('node:assert/strict');
const { Refraction } = require('astronomy-engine');
const { bindPage, inWords, pageModule, stubEngine } = require('./support/load.js');

const {
  HIJRI_LUNATIONS, HIJRI_PASARAN, gregorianToHijri, hijriCsvRows, hijriEnsure, hijriIcsEvents,
  hijriLunation, hijriRun, hijriStart, hijriToGregorian, hijriYearTable, hijriYears, javaDate, javaDay,
} = pageModule('logic/hijri.js');
const { HIJRI_CALENDAR } = pageModule('logic/criteria.js');
const { icsCalendar } = pageModule('logic/export.js');
const { WEEKDAYS } = pageModule('logic/format.js');
const { KHGT_CACHE } = pageModule('logic/khgt.js');
const { MEAN_LUNATION, hijriMonthOf, hijriName, months, newMoonSeed } = pageModule('logic/lunar.js');
const { mabimsRefraction } = pageModule('logic/mabims.js');
const { addDays } = pageModule('logic/time.js');
const { say } = pageModule('text/text.js');

// Nothing here needs the astronomy, except where a case binds its own engine.
bindPage(stubEngine());
const plain = (x) => JSON.parse(JSON.stringify(inWords(x)));

test('Indonesian weekday and Javanese pasaran', () => {
  const cases = [
    { day: '2026-02-18', text: 'Rabu Legi, 18-02-2026', source: 'the calendar request: 1 Ramadan 1447 H by KHGT' },
    { day: '2022-05-02', text: 'Senin Pon, 02-05-2022', source: 'PBNU announcement of 1 Syawal 1443 H, "Senin Pon, tanggal 2 Mei 2022"' },
    { day: '1945-08-17', text: 'Jumat Legi, 17-08-1945', source: 'the Proclamation of Independence, Jumat Legi 17 Agustus 1945' },
  ];
  for (const c of cases) assert.equal(javaDate(c.day), c.text, c.source);
  // Five-day and seven-day cycles run on through every date.
  for (let i = 0; i < 35; i++) {
    const d = addDays('2026-02-18', i);
    const [wd, ps] = javaDay(d).split(' ');
    assert.equal(wd, WEEKDAYS[(3 + i) % 7]);
    assert.equal(ps, HIJRI_PASARAN[i % 5]);
  }
});

test('month numbering inverts hijriName and covers the kernel years', () => {
  for (const k of [322, 331, 339, 939, 0, -5]) {
    const h = hijriMonthOf(k);
    assert.equal(hijriLunation(h.year, h.month), k);
    assert.equal(hijriName(k), `1 ${months[h.month]} ${h.year} H`);
  }
  assert.deepEqual(plain(hijriMonthOf(322)), { year: 1447, month: 7 });
  const years = plain(hijriYears());
  assert.equal(years[0], 1447);
  assert.equal(years[years.length - 1], 1499);
  assert.equal(years.length, 53);
});

// The calendar's lunations given as month starts, in place of any decided
// before: starts {k: {khgt, mabims}}, a missing criterion standing for a month
// outside the kernel.
function withStarts(starts) {
  HIJRI_LUNATIONS.clear();
  for (const [k, s] of Object.entries(starts)) {
    HIJRI_LUNATIONS.set(Number(k), {
      k: Number(k), conj: 0,
      khgt: s.khgt ? { date: s.khgt } : null,
      mabims: s.mabims ? { date: s.mabims } : null });
  }
}

test('converter over given month starts: lengths, edges and refusals', () => {
  // Lunations 322..325 (Syakban 1447 .. Zulkaidah 1447), 321 outside.
  withStarts({
    321: {},
    322: { khgt: '2026-01-20', mabims: '2026-01-20' },
    323: { khgt: '2026-02-18', mabims: '2026-02-19' },
    324: { khgt: '2026-03-20', mabims: '2026-03-21' },
    325: { khgt: '2026-04-18', mabims: '2026-04-19' },
    326: { khgt: '2026-05-18' },
  });
  const g2h = (d, c) => plain(gregorianToHijri(d, c));
  const h2g = hijriToGregorian;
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
  assert.throws(() => h2g(1447, 7, 30, 'khgt'), (e) => e instanceof RangeError && /Syakban 1447 H hanya 29 hari/.test(say(e.words)));
  assert.equal(h2g(1447, 7, 30, 'mabims'), '2026-02-18');
  for (const d of [0, 31, 1.5]) assert.throws(() => h2g(1447, 8, d, 'khgt'), (e) => e instanceof RangeError && /1–30/.test(say(e.words)));
  assert.equal(h2g(1447, 6, 1, 'khgt'), null);
  // A month whose successor is unknown: days 1..29 are sure, day 30 is not.
  assert.equal(h2g(1447, 10, 29, 'mabims'), '2026-05-17');
  assert.equal(h2g(1447, 10, 30, 'mabims'), null);
  const table = plain(hijriYearTable(1447));
  assert.deepEqual(table.months.map((m) => m.khgt && m.khgt.length), [null, null, null, null, null, null, null, 29, 30, 29, 30, null]);
  assert.deepEqual(table.months.map((m) => m.differ), [false, false, false, false, false, false, false, false, true, true, true, false]);
});

test('hijriRun slices by the budget, finishes, reports failures and can be cancelled', () => {
  const run = hijriRun;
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
  for (const h of [-3, -1, -0.5, 0, 0.486, 2.901, 3, 10, 45]) {
    assert.ok(Math.abs(mabimsRefraction(h) - Refraction('jplhor', h)) < 1e-12, String(h));
  }
});

test('a year exports as one calendar per criterion and one table', () => {
  const ICAL = require('ical.js');
  // Lunations of 1447 H: Syakban .. Zulhijah, and Muharam 1448 for the lengths.
  withStarts({
    321: {},
    322: { khgt: '2026-01-20', mabims: '2026-01-20' }, 323: { khgt: '2026-02-18', mabims: '2026-02-19' },
    324: { khgt: '2026-03-20', mabims: '2026-03-21' }, 325: { khgt: '2026-04-18', mabims: '2026-04-19' },
    326: { khgt: '2026-05-18', mabims: '2026-05-18' }, 327: { khgt: '2026-06-16', mabims: '2026-06-16' },
  });
  for (const r of HIJRI_LUNATIONS.values()) {
    if (r.khgt) r.khgt = { date: r.khgt.date, rule: 'PKG 1', hit: { lat: -25, lon: -85 } };
    if (r.mabims) r.mabims = { date: r.mabims.date, rule: 'ISTIKMAL', hit: null, best: null };
  }
  const table = hijriYearTable(1447);
  for (const [crit, ramadan, fitri] of [['khgt', '2026-02-18', '2026-03-20'], ['mabims', '2026-02-19', '2026-03-21']]) {
    const text = icsCalendar({ name: 'x', stamp: 0, events: inWords(hijriIcsEvents(table, crit)) });
    const cal = new ICAL.Component(ICAL.parse(text));
    const evs = cal.getAllSubcomponents('vevent').map((c) => new ICAL.Event(c));
    const byDate = Object.fromEntries(evs.map((e) => [e.startDate.toString(), e.summary]));
    // Five month starts (Syakban .. Zulhijah), 15 Syakban, 17 Ramadan, 9 and 10 Zulhijah; 1 Ramadan and 1 Syawal carry the day's name.
    assert.equal(evs.length, 9, crit);
    assert.match(byDate[ramadan], /^1 Ramadan 1447 H/);
    assert.match(byDate[fitri], /^1 Syawal \(Idulfitri\) 1447 H/);
    assert.match(byDate['2026-05-27'], /^10 Zulhijah \(Iduladha\) 1447 H/);
    assert.equal(new Set(evs.map((e) => e.uid)).size, evs.length, 'unique UIDs');
    assert.ok(evs.every((e) => e.uid.startsWith(crit + '-1447-')));
  }
  const rows = plain(hijriCsvRows(hijriYearTable(1447)));
  // Twelve months, an empty row, then the ten major days under their own head.
  assert.equal(rows.length, 25);
  assert.deepEqual(rows[13], []);
  // One column per calendar rule, in the registry's order.
  assert.deepEqual(rows[14].slice(0, 2 + HIJRI_CALENDAR.length), ['Hari besar', 'Tahun', ...HIJRI_CALENDAR.map((c) => c.name)]);
  const col = (name) => rows[14].indexOf(name);
  assert.deepEqual([rows[20][0], rows[20][1], rows[20][col('KHGT')], rows[20][col('Neo-MABIMS')]], ['1 Ramadan', 1447, '2026-02-18', '2026-02-19']);
  assert.deepEqual(rows[1].slice(0, 3), ['Muharam', 1447, 'di luar ephemeris']);
  assert.deepEqual(rows[9].slice(2, 5), ['2026-02-18', 'Rabu Legi', 30]);
  // 'Beda' after four columns per criterion.
  const differ = 2 + 4 * HIJRI_CALENDAR.length;
  assert.equal(rows[0][differ], 'Beda');
  assert.equal(rows[9][differ], 'ya');
  assert.equal(rows[8][differ], '');
});

test('jobs needing the same lunation decide it once, even when one is cancelled', () => {
  // An engine whose conjunction of lunation k falls k - 323 mean months after
  // 2026-02-17 12:00 UTC (each search recorded), and whose every evening has
  // a sunset at 23:00 UTC with the Moon on the horizon: no witness for KHGT
  // and an istikmal for Neo-MABIMS, in many small steps.
  const calls = [];
  const J = stubEngine();
  J.conj = (seed) => {
    const k = Math.round((seed - newMoonSeed(323)) / 86400000 / MEAN_LUNATION) + 323;
    assert.equal(newMoonSeed(k), seed, 'the search starts from a lunation\'s seed');
    calls.push(k);
    return Date.UTC(2026, 1, 17, 12) + (k - 323) * 2551443000;
  };
  J.scanSunset = (day) => Date.parse(day) + 23 * 3600000;
  J.positions = () => ({ geo: 0, topo: 0, sunalt: -0.8, elong: 0 });
  J.alt = () => 0;
  J.elong = () => 0;
  // The Moon in the Sun's direction for the topocentric elongation (Persis).
  J.coords = () => ({ v: [1, 0, 0], dist: 1 });
  J.gmst = () => 0;
  J.crossing = (day) => Date.parse(day);
  bindPage(J);
  HIJRI_LUNATIONS.clear();
  KHGT_CACHE.clear();
  const run = hijriRun;
  const queue = [];
  const opts = (extra) => ({ budget: 0, now: () => 0, schedule: (f) => queue.push(f), ...extra });
  const results = [];
  const a = run(hijriEnsure([323, 324]), opts({ done: () => results.push('a') }));
  run(hijriEnsure([324, 323]), opts({ done: () => results.push('b') }));
  queue.shift()();
  queue.shift()();
  a.cancel();
  while (queue.length) queue.shift()();
  assert.deepEqual(results, ['b']);
  // The rules judged on their own 29th decide the month before first: 322, the kernel's first, once too.
  assert.deepEqual(calls.sort(), [322, 323, 324]);
  // No evening meets Neo-MABIMS: the sidang's 29th is always an istikmal, so
  // from 1 Syakban (21-01-2026, two days after its conjunction's WIB date)
  // every month has 30 days.
  assert.deepEqual([323, 324].map((k) => hijriStart(k, 'mabims')), ['2026-02-20', '2026-03-22']);
});
