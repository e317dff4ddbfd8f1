'use strict';
// KHGT decision without the engine: sample lists, New Zealand offset, and the
// rules, windows, cache and texts against controlled sunsets and dawns.
const test = require('node:test');
const assert = require('node:assert/strict');
const { bindPage, engineError, inWords, pageModule, stubEngine } = require('./support/load.js');

const {
  KHGT_AMERICA, KHGT_CACHE, KHGT_STEP_POINTS, khgtDescription, khgtFajrGisborne, khgtGlobal, khgtGrid,
  khgtNzOffset, khgtNzRule, khgtScan, khgtSteps,
} = pageModule('logic/khgt.js');
// The explanation as the page writes it.
const described = (...args) => inWords(khgtDescription(...args)).join('\n');
const { fmt2 } = pageModule('logic/time.js');

const HOUR = 3600000;

// The page bound to an engine whose sunsets, horizon records and Gisborne dawn
// come from tables: sunsets {'lat,lon': Instant}, moon {'lat,lon': [geo, elong]},
// dawn: Instant or an Error. The KHGT cache starts empty, so no decision of
// another case is served. Returns the engine and the crossing calls it saw.
function controlledPage({ sunsets = {}, moon = {}, dawn = engineError('Tidak ada rise Matahari di lokasi/tanggal ini') } = {}) {
  const seen = { crossing: [] };
  const J = stubEngine();
  J.scanSunset = (day, lat, lon) => { const s = sunsets[lat + ',' + lon]; return s === undefined ? null : s; };
  J.positions = (ms, lat, lon) => {
    const [geo, elong] = moon[lat + ',' + lon] || [0, 0];
    return { geo, topo: geo - 1, sunalt: -0.8, elong };
  };
  J.crossing = (...args) => { seen.crossing.push(args); if (dawn instanceof Error) throw dawn; return dawn; };
  bindPage(J);
  KHGT_CACHE.clear();
  return { J, seen };
}

// Runs fn with the global Intl replaced (khgtNzOffset asks it for the zone).
function withIntl(fake, fn) {
  const real = globalThis.Intl;
  globalThis.Intl = fake;
  try {
    return fn();
  } finally {
    globalThis.Intl = real;
  }
}

const plain = (x) => JSON.parse(JSON.stringify(x));

// The American sample list as the description tables it, parsed independently.
const LATTICE = `
-52 | -70 | 1
-49 | -73 to -70 | 2
-46 | -73 to -70 | 2
-43 | -70 to -67 | 2
-40 | -73 to -64 | 4
-37 | -73 to -58 | 6
-34 | -70 to -55 | 6
-31 | -70 to -52 | 7
-28 | -70 to -49 | 8
-25 | -70 to -49 | 8
-22 | -70 to -43 | 10
-19 | -70 to -40 | 11
-16 | -73 to -40 | 12
-13 | -76 to -40 | 13
-10 | -76 to -37 | 14
-7 | -79 to -37 | 15
-4 | -79 to -40 | 14
-1 | -79 to -52 | 10
2 | -76 to -52 | 9
5 | -76 to -55 | 8
8 | -76 to -61 | 6
11 | -85; -73 to -70 | 3
14 | -91 to -85 | 3
17 | -100 to -91 | 4
20 | -103 to -97; -88 | 4
23 | -106 to -100 | 3
26 | -112 to -100 | 5
29 | -112 to -97; -82 | 7
32 | -115 to -82 | 12
35 | -118 to -79 | 14
38 | -121 to -79 | 15
41 | -124 to -76 | 17
44 | -124 to -70 | 19
47 | -121 to -67 | 19
50 | -124 to -67 | 20
53 | -127 to -85; -76 to -58 | 22
56 | -160; -130 to -88; -76 to -64 | 21
59 | -160 to -154; -136 to -97; -76 to -70; -64 | 21
62 | -163 to -94; -76 to -73 | 26
65 | -166 to -88 | 27
68 | -163 to -118; -106; -97 to -91; -85 | 21
71 | -157; -94 | 2`;
const OFF_LATTICE = `
57 | -158, -132 | 2
59 | -158, -156, -138, -134, -132 | 5
61 | -164 to -132 every 2, without -150 | 16
63 | -164 to -132 every 2 | 17
65 | -164 to -132 every 2, without -160, -154, -148, -142, -136 | 12
67 | -160 to -132 every 2 | 15
69 | -162 to -132 every 2, without -136 | 15
71 | -156 | 1`;
const SINGLES = [[60.7922, -161.7558], [61.2181, -149.9003], [58.6833, -156.6667], [64.5011, -165.4064],
  [64.8378, -147.7164], [71.2906, -156.7886], [59.6425, -151.5483], [70.2553, -148.3372],
  [32.5, -117.02], [16.853, -99.823], [-12.0464, -77.0428], [-20.22, -70.135],
  [-33.45, -70.66], [-0.1807, -78.47]];
const ADDED = [[55.195, -162.72], [55.0617, -162.3103], [55.914, -159.164], [56.295, -158.4]];

function parseRows(text, step) {
  return text.trim().split('\n').map((line) => {
    const [lat, runs, count] = line.split('|').map((s) => s.trim());
    const lons = [];
    for (const part of runs.split(';').map((s) => s.trim())) {
      const m = /^(-?\d+) to (-?\d+)(?: every 2)?(?:, without (.*))?$/.exec(part);
      if (m) {
        const skip = m[3] ? m[3].split(',').map(Number) : [];
        for (let x = Number(m[1]); x <= Number(m[2]); x += step) if (!skip.includes(x)) lons.push(x);
      } else {
        lons.push(...part.split(',').map(Number));
      }
    }
    return { lat: Number(lat), lons, count: Number(count) };
  });
}

test('KHGT_AMERICA: the four runs as tabled, in order, 554 distinct points', () => {
  const got = plain(KHGT_AMERICA);
  const run1 = parseRows(LATTICE, 3), run2 = parseRows(OFF_LATTICE, 2);
  for (const r of [...run1, ...run2]) assert.equal(r.lons.length, r.count, 'table row ' + r.lat);
  const want = [
    ...run1.flatMap((r) => r.lons.map((lon) => [r.lat, lon])),
    ...run2.flatMap((r) => r.lons.map((lon) => [r.lat, lon])),
    ...SINGLES, ...ADDED,
  ];
  assert.deepEqual(got, want);
  assert.equal(got.length, 554);
  assert.equal(new Set(got.map(String)).size, 554);
  // Run boundaries: entries 1, 453, 454, 536, 537, 550, 551, 554 (1-based).
  const at = (n) => got[n - 1];
  assert.deepEqual([at(1), at(453), at(454), at(536), at(537), at(550), at(551), at(554)],
    [[-52, -70], [71, -94], [57, -158], [71, -156], [60.7922, -161.7558], [-0.1807, -78.47],
      [55.195, -162.72], [56.295, -158.4]]);
  // A few whole rows, written out by hand.
  const row = (lat, from, to) => got.slice(from - 1, to).filter((p) => p[0] === lat).map((p) => p[1]);
  assert.deepEqual(got.filter((p, i) => i < 453 && p[0] === 11).map((p) => p[1]), [-85, -73, -70]);
  assert.deepEqual(got.filter((p, i) => i < 453 && p[0] === 71).map((p) => p[1]), [-157, -94]);
  assert.deepEqual(got.filter((p, i) => i < 453 && p[0] === 20).map((p) => p[1]), [-103, -100, -97, -88]);
  assert.deepEqual(row(61, 454, 536), [-164, -162, -160, -158, -156, -154, -152, -148, -146, -144, -142, -140, -138, -136, -134, -132]);
  assert.deepEqual(row(65, 454, 536), [-164, -162, -158, -156, -152, -150, -146, -144, -140, -138, -134, -132]);
});

test('world grid: latitudes -80..80 outer, longitudes -180..175 inner, every 5 degrees', () => {
  const g = plain(khgtGrid());
  assert.equal(g.length, 2376);
  assert.deepEqual([g[0], g[1], g[71], g[72], g[2375]], [[-80, -180], [-80, -175], [-80, 175], [-75, -180], [80, 175]]);
  assert.equal(new Set(g.map(String)).size, 2376);
});

test('New Zealand offset: the change-over dates, by the time-zone database and by the fixed rule', () => {
  const cases = [['2026-04-04', 13], ['2026-04-05', 12], ['2026-09-26', 12], ['2026-09-27', 13],
    ['2026-07-01', 12], ['2026-01-01', 13], ['2026-12-31', 13], ['2026-03-31', 13], ['2026-10-01', 13]];
  for (const [day, want] of cases) {
    assert.equal(khgtNzOffset(day), want, 'database ' + day);
    assert.equal(khgtNzRule(day), want, 'rule ' + day);
  }
});

test('New Zealand offset: the fixed rule agrees with the time-zone database on every April and September day, 2026-2076', () => {
  const bad = [];
  for (let y = 2026; y <= 2076; y++) for (const m of ['04', '09']) for (let d = 1; d <= 30; d++) {
    const day = y + '-' + m + '-' + fmt2(d);
    if (khgtNzOffset(day) !== khgtNzRule(day)) bad.push(day);
  }
  assert.equal(bad.join(' '), '');
});

test('New Zealand offset: a failing or odd time-zone answer falls back to the fixed rule', () => {
  const names = [
    ['GMT+13:00', '2026-07-01', 13], // the database's answer wins when it has the form
    ['GMT+5:45', '2026-07-01', 5.75],
    ['GMT-0330', '2026-07-01', -3.5],
    ['GMT+12', '2026-01-01', 12],
    ['NZST', '2026-07-01', 12], // another form: the rule
    ['GMT', '2026-01-01', 13],
    ['GMT+13:00 extra', '2026-07-01', 12],
  ];
  for (const [name, day, want] of names) {
    const fake = { DateTimeFormat: function () {
      return { formatToParts: () => [{ type: 'literal', value: '1/1/2026, ' }, { type: 'timeZoneName', value: name }] };
    } };
    assert.equal(withIntl(fake, () => khgtNzOffset(day)), want, name);
  }
  const refusing = { DateTimeFormat: function () { throw new RangeError('Invalid time zone specified'); } };
  assert.equal(withIntl(refusing, () => khgtNzOffset('2026-04-05')), 12);
  assert.equal(withIntl(refusing, () => khgtNzOffset('2026-04-04')), 13);
  // Only a refused zone or option falls back; a fault in the code surfaces.
  const broken = { DateTimeFormat: function () { return {}; } };
  assert.throws(() => withIntl(broken, () => khgtNzOffset('2026-04-05')), /formatToParts is not a function/);
});

test('Gisborne dawn: the NZ day after the UTC date, its offset, -18 degrees rising; a failing search gives null', () => {
  const cases = [
    [Date.UTC(2026, 2, 19, 10), ['2026-03-20', -38.6623, 178.0176, 13, -18, 'rise', 10, 0]],
    [Date.UTC(2026, 3, 4, 23, 59), ['2026-04-05', -38.6623, 178.0176, 12, -18, 'rise', 10, 0]],
    [Date.UTC(2026, 8, 26, 0, 0), ['2026-09-27', -38.6623, 178.0176, 13, -18, 'rise', 10, 0]],
  ];
  for (const [c, args] of cases) {
    const p = controlledPage({ dawn: 12345 });
    assert.equal(khgtFajrGisborne(c), 12345);
    assert.deepEqual(plain(p.seen.crossing), [args]);
  }
  for (const err of ['Tidak ada rise Matahari di lokasi/tanggal ini', 'Tanggal di luar ephemeris 2026-2076']) {
    controlledPage({ dawn: engineError(err) });
    assert.equal(khgtFajrGisborne(Date.UTC(2026, 2, 19, 10)), null);
  }
  // A fault in the code is no missing dawn: it surfaces, and nothing is decided.
  for (const err of [new TypeError("Cannot read properties of undefined (reading 'v')"), new Error('no name')]) {
    controlledPage({ dawn: err });
    assert.throws(() => khgtFajrGisborne(Date.UTC(2026, 2, 19, 10)), err);
    assert.throws(() => khgtGlobal(C), err);
    assert.equal(KHGT_CACHE.size, 0);
  }
});

// Conjunction 2026-03-19 10:00 UTC: PKG 1 window [03-19 00:00, 03-20 00:00),
// PKG 2 window [03-20 00:00, 03-20 12:00) UTC.
const C = Date.UTC(2026, 2, 19, 10);
const MID = Date.UTC(2026, 2, 20);
const GOOD = [6, 9];

test('decision rules and window edges, with controlled sunsets', () => {
  const cases = [
    { name: 'grid sunset after the conjunction: PKG 1',
      sunsets: { '-25,-85': C + 1 }, moon: { '-25,-85': GOOD }, dawn: C + HOUR,
      want: { date: '2026-03-20', rule: 'PKG 1', hit: { utc: C + 1, lat: -25, lon: -85, geo: 6, elong: 9 }, dawn: null, dawnOk: null } },
    { name: 'grid sunset exactly at the conjunction does not qualify',
      sunsets: { '-25,-85': C }, moon: { '-25,-85': GOOD }, dawn: C + HOUR,
      want: { date: '2026-03-21', rule: 'ISTIKMAL / LUSA', hit: null, dawn: C + HOUR, dawnOk: true } },
    { name: 'thresholds are inclusive',
      sunsets: { '0,0': MID - 1 }, moon: { '0,0': [5, 8] }, dawn: C + HOUR,
      want: { date: '2026-03-20', rule: 'PKG 1', hit: { utc: MID - 1, lat: 0, lon: 0, geo: 5, elong: 8 }, dawn: null, dawnOk: null } },
    { name: 'just below either threshold fails',
      sunsets: { '0,0': C + 1, '5,0': C + 1 }, moon: { '0,0': [4.999999, 9], '5,0': [6, 7.999999] }, dawn: null,
      want: { date: '2026-03-21', rule: 'ISTIKMAL / LUSA', hit: null, dawn: null, dawnOk: false } },
    { name: 'the first qualifying point in grid order is the witness',
      sunsets: { '-25,-85': C + 3, '-25,-90': C + 2, '0,-180': C + 1 },
      moon: { '-25,-85': GOOD, '-25,-90': [7, 10], '0,-180': GOOD }, dawn: C + HOUR,
      want: { date: '2026-03-20', rule: 'PKG 1', hit: { utc: C + 2, lat: -25, lon: -90, geo: 7, elong: 10 }, dawn: null, dawnOk: null } },
    { name: 'an American sunset exactly at 00:00 UTC next day: PKG 2, not PKG 1',
      sunsets: { '-52,-70': MID, '-40,-70': MID }, moon: { '-52,-70': GOOD, '-40,-70': GOOD }, dawn: C + HOUR,
      want: { date: '2026-03-20', rule: 'PKG 2', hit: { utc: MID, lat: -52, lon: -70, geo: 6, elong: 9 }, dawn: C + HOUR, dawnOk: true } },
    { name: 'an American sunset exactly at midnight + 12 h belongs to neither window',
      sunsets: { '-52,-70': MID + 12 * HOUR }, moon: { '-52,-70': GOOD }, dawn: C + HOUR,
      want: { date: '2026-03-21', rule: 'ISTIKMAL / LUSA', hit: null, dawn: C + HOUR, dawnOk: true } },
    { name: 'an American sunset before midnight that is no grid point is in neither window',
      sunsets: { '-52,-70': MID - 1 }, moon: { '-52,-70': GOOD }, dawn: C + HOUR,
      want: { date: '2026-03-21', rule: 'ISTIKMAL / LUSA', hit: null, dawn: C + HOUR, dawnOk: true } },
    { name: 'the first American point in list order is the witness',
      sunsets: { '56,-160': MID + HOUR, '-52,-70': MID + 2 * HOUR, '55.195,-162.72': MID + 3 }, moon: { '56,-160': GOOD, '-52,-70': GOOD, '55.195,-162.72': GOOD },
      dawn: C + HOUR,
      want: { date: '2026-03-20', rule: 'PKG 2', hit: { utc: MID + 2 * HOUR, lat: -52, lon: -70, geo: 6, elong: 9 }, dawn: C + HOUR, dawnOk: true } },
    { name: 'dawn exactly at the conjunction: PKG 2 not tried',
      sunsets: { '-52,-70': MID }, moon: { '-52,-70': GOOD }, dawn: C,
      want: { date: '2026-03-21', rule: 'ISTIKMAL / LUSA', hit: null, dawn: C, dawnOk: false } },
    { name: 'dawn before the conjunction: PKG 2 not tried',
      sunsets: { '-52,-70': MID }, moon: { '-52,-70': GOOD }, dawn: C - HOUR,
      want: { date: '2026-03-21', rule: 'ISTIKMAL / LUSA', hit: null, dawn: C - HOUR, dawnOk: false } },
    { name: 'a failing dawn search: dawn null, PKG 2 not tried',
      sunsets: { '-52,-70': MID }, moon: { '-52,-70': GOOD },
      want: { date: '2026-03-21', rule: 'ISTIKMAL / LUSA', hit: null, dawn: null, dawnOk: false } },
  ];
  for (const c of cases) {
    controlledPage({ sunsets: c.sunsets, moon: c.moon, ...('dawn' in c ? { dawn: c.dawn === null ? engineError('x') : c.dawn } : {}) });
    const rec = plain(khgtGlobal(C));
    assert.deepEqual(rec, c.want, c.name);
    assert.deepEqual(Object.keys(rec), ['date', 'rule', 'hit', 'dawn', 'dawnOk'], c.name);
    if (rec.hit) assert.deepEqual(Object.keys(rec.hit), ['utc', 'lat', 'lon', 'geo', 'elong'], c.name);
  }
});

test('khgtScan: the sunset of the given date for every point, skipped when missing or outside the window', () => {
  controlledPage({ sunsets: { '1,1': 100, '2,2': 200, '3,3': 300, '4,4': 400 }, moon: { '1,1': GOOD, '2,2': GOOD, '3,3': GOOD, '4,4': GOOD } });
  const scan = (conj, start, end) => plain(khgtScan(conj, '2026-03-19', [[0, 0], [1, 1], [2, 2], [3, 3], [4, 4]], start, end));
  assert.equal(scan(100, 0, 1000).lat, 2);   // at the conjunction: out
  assert.equal(scan(0, 101, 1000).lat, 2);   // before start: out
  assert.equal(scan(0, 100, 1000).lat, 1);   // at start: in
  assert.equal(scan(0, 0, 100), null);      // at end: out
  assert.equal(scan(0, 0, 101).lat, 1);
  assert.equal(scan(50, 150, 1000).lat, 2); // a missing sunset (point 0) is skipped
  assert.equal(scan(400, 0, 1000), null);
});

test('a decided conjunction is served from the cache; a failed one is not cached', () => {
  const { J } = controlledPage({ sunsets: { '-25,-85': C + 1 }, moon: { '-25,-85': GOOD } });
  const first = khgtGlobal(C);
  const again = stubEngine();
  again.scanSunset = again.positions = again.crossing = function () { throw new Error('engine asked again'); };
  bindPage(again);
  assert.equal(khgtGlobal(C), first);
  assert.equal(KHGT_CACHE.get(String(C)), first);
  // The key is the decimal text of the Instant, fractions included.
  assert.throws(() => khgtGlobal(C + 0.5), { message: 'engine asked again' });
  assert.equal(KHGT_CACHE.has(String(C + 0.5)), false);
  bindPage(J);
  assert.equal(plain(khgtGlobal(C + 0.5)).rule, 'PKG 1');
  assert.equal(KHGT_CACHE.has(String(C + 0.5)), true);
});

test('a decision in steps: bounded steps, the same record, and a record cached meanwhile is kept', () => {
  // No witness anywhere: the whole grid and the American list are scanned.
  const { J } = controlledPage({ dawn: C + HOUR });
  let calls = 0;
  const sunset = J.scanSunset;
  J.scanSunset = (d, a, b) => { calls++; return sunset(d, a, b); };
  bindPage(J);
  const g = khgtSteps(C);
  let steps = 0;
  let last = calls;
  let r = g.next();
  while (!r.done) {
    steps++;
    assert.ok(calls - last <= KHGT_STEP_POINTS, 'a step scans at most KHGT_STEP_POINTS points');
    last = calls;
    r = g.next();
  }
  assert.equal(calls, 2376 + 554);
  assert.ok(steps >= Math.floor((2376 + 554) / KHGT_STEP_POINTS) - 1);
  assert.equal(r.value, khgtGlobal(C), 'the stepped record is the cached decision');
  // A decision finished elsewhere while the steps ran stays the cached one.
  const g2 = khgtSteps(C + 1);
  g2.next();
  const other = khgtGlobal(C + 1);
  let r2 = g2.next();
  while (!r2.done) r2 = g2.next();
  assert.equal(r2.value, other);
  assert.equal(KHGT_CACHE.get(String(C + 1)), other);
});

test('an engine failure inside a sunset search leaves khgtGlobal and khgtDescription', () => {
  const { J } = controlledPage();
  J.scanSunset = function () { throw new Error('Tanggal di luar ephemeris 2026-2076'); };
  bindPage(J);
  assert.throws(() => described({ k: 324, when: C, local: C }), { message: 'Tanggal di luar ephemeris 2026-2076' });
  assert.equal(KHGT_CACHE.size, 0);
});

const COND = 'SYARAT UTAMA: Tinggi hilal geosentris ≥5° DAN elongasi geosentris ≥8° pada Magrib yang sama.';
const LAST = 'Hasil indikatif dari titik sampel; validasi dengan KHGT resmi.';
const NONE = 'Dasar ISTIKMAL / LUSA: Dalam titik sampel yang diperiksa, tidak ditemukan saksi yang sekaligus memenuhi ' +
  'TINGGI HILAL GEOSENTRIS ≥5° DAN ELONGASI GEOSENTRIS ≥8° dalam jendela PKG 1 atau PKG 2; keputusan LUSA bersifat indikatif.';

test('explanation texts, with controlled decisions', () => {
  const ev = { k: 324, when: C, local: C + 7 * HOUR };
  const cases = [
    { name: 'PKG 1: no dawn line; negative coordinates with hyphen-minus; times cut to the minute',
      sunsets: { '-25,-85': Date.UTC(2026, 2, 19, 23, 51, 59, 999) }, moon: { '-25,-85': [5.1374, 12.58449] }, dawn: C + HOUR,
      want: ['1 Syawal 1447 H = 20-03-2026', COND,
        'Dasar PKG 1: Sampel -25.000°, -85.000°; Magrib 19-03-2026 23:51 UTC; TINGGI HILAL GEOSENTRIS +5.137° (≥5°: MEMENUHI) ' +
        'DAN ELONGASI GEOSENTRIS 12.584° (≥8°: MEMENUHI). Kedua ambang terpenuhi bersama pada Magrib yang sama.', LAST] },
    { name: 'PKG 2: a dawn line answering YA',
      sunsets: { '55.0617,-162.3103': MID + 3 * HOUR + 49 * 60000 + 30000 }, moon: { '55.0617,-162.3103': [5.5209, 8.0614] },
      dawn: Date.UTC(2026, 2, 19, 16, 2, 59, 500),
      want: ['1 Syawal 1447 H = 20-03-2026', COND,
        'Dasar PKG 2: Sampel 55.062°, -162.310°; Magrib 20-03-2026 03:49 UTC; TINGGI HILAL GEOSENTRIS +5.521° (≥5°: MEMENUHI) ' +
        'DAN ELONGASI GEOSENTRIS 8.061° (≥8°: MEMENUHI). Kedua ambang terpenuhi bersama pada Magrib yang sama.',
        'Fajar Gisborne 19-03-2026 16:02 UTC; ijtimak sebelum fajar: YA.', LAST] },
    { name: 'ISTIKMAL with dawnOk true: no-witness details and YA',
      dawn: C + HOUR,
      want: ['1 Syawal 1447 H = 21-03-2026', COND, NONE, 'Fajar Gisborne 19-03-2026 11:00 UTC; ijtimak sebelum fajar: YA.', LAST] },
    { name: 'ISTIKMAL after dawn: TIDAK',
      dawn: C - 1,
      want: ['1 Syawal 1447 H = 21-03-2026', COND, NONE, 'Fajar Gisborne 19-03-2026 09:59 UTC; ijtimak sebelum fajar: TIDAK.', LAST] },
    { name: 'ISTIKMAL with a failing dawn search: no dawn line',
      want: ['1 Syawal 1447 H = 21-03-2026', COND, NONE, LAST] },
  ];
  for (const c of cases) {
    controlledPage({ sunsets: c.sunsets, moon: c.moon, ...('dawn' in c ? { dawn: c.dawn } : {}) });
    assert.equal(described(ev), c.want.join('\n'), c.name);
  }
});
