'use strict';
// The Hijri calendar with the real engine and the shipped kernel: announced
// month starts, KHGT starts against the KHGT decision, Neo-MABIMS against an
// independent computation with astronomy-engine, and the whole coverage
// (lengths, chaining, converter round trip, edges) over the committed snapshot
// of every month start (fixtures/hijri/months.json), spot-checked here against
// the code, the announcements and astronomy-engine.
const test = require('node:test');
const assert = require('node:assert/strict');
const Astronomy = require('astronomy-engine');
const { bindPage, freshEngine, inWords, pageModule } = require('./support/load.js');
const { columns: COLUMNS, months: MONTHS } = require('./fixtures/hijri/months.json');

const { HIJRI_CALENDAR } = pageModule('logic/criteria.js');
const {
  HIJRI_LUNATIONS, gregorianToHijri, hijriEnsure, hijriLunation, hijriMajorDays, hijriStart,
  hijriToGregorian, hijriYearTable, hijriYears, javaDate,
} = pageModule('logic/hijri.js');
const { KHGT_CACHE, khgtGlobal } = pageModule('logic/khgt.js');
const { hijriName, newMoon } = pageModule('logic/lunar.js');
const { MABIMS_PLACES } = pageModule('logic/mabims.js');
const { addDays } = pageModule('logic/time.js');

bindPage();
const plain = (x) => JSON.parse(JSON.stringify(inWords(x)));

function ensure(ks) {
  const g = hijriEnsure(ks);
  while (!g.next().done);
}
const yearOf = (y) => { ensure(Array.from({ length: 13 }, (_, i) => hijriLunation(y, 0) + i)); return plain(hijriYearTable(y)); };

// Month index: 0 Muharam .. 8 Ramadan, 9 Syawal, 11 Zulhijah.
const ANNOUNCED = [
  { year: 1447, month: 8, khgt: '2026-02-18', mabims: '2026-02-19',
    source: 'KHGT: Muhammadiyah\'s published KHGT 1447 H; Neo-MABIMS: sidang isbat 17-02-2026, "1 Ramadhan 1447 Hijriah jatuh pada hari Kamis, 19 Februari 2026" (news.okezone.com/read/2026/02/17/337/3202109)' },
  { year: 1447, month: 9, khgt: '2026-03-20', mabims: '2026-03-21',
    source: 'KHGT: Muhammadiyah (1 Syawal 1447 H, 20 Maret 2026); Neo-MABIMS: sidang isbat 19-03-2026, Idulfitri Sabtu 21 Maret 2026 (monitor.co.id 2026/03/19, ntvnews.id 0193785)' },
  { year: 1447, month: 11, khgt: '2026-05-18', mabims: '2026-05-18',
    source: 'KHGT: Muhammadiyah\'s published KHGT 1447 H; Neo-MABIMS: SKB 3 Menteri 1497/2025 (hari libur 2026), Iduladha 10 Zulhijah 1447 H = Rabu 27 Mei 2026' },
  { year: 1448, month: 0, mabims: '2026-06-16',
    source: 'SKB 3 Menteri 1497/2025: Tahun Baru Islam 1 Muharam 1448 H = Selasa 16 Juni 2026' },
  { year: 1448, month: 2, mabims: '2026-08-14',
    source: 'SKB 3 Menteri 1497/2025: Maulid Nabi 12 Rabiulawal 1448 H = Selasa 25 Agustus 2026' },
];

test('announced month starts: KHGT 1447 H and the government\'s from 2026', () => {
  const y1447 = yearOf(1447);
  const y1448 = yearOf(1448);
  for (const a of ANNOUNCED) {
    const row = (a.year === 1447 ? y1447 : y1448).months[a.month];
    if (a.khgt) assert.equal(row.khgt.date, a.khgt, a.source);
    assert.equal(row.mabims.date, a.mabims, a.source);
  }
  // 10 Zulhijah and 12 Rabiulawal as the holidays give them.
  assert.equal(hijriToGregorian(1447, 11, 10, 'mabims'), '2026-05-27');
  assert.equal(hijriToGregorian(1448, 2, 12, 'mabims'), '2026-08-25');
  const major = plain(hijriMajorDays(1447));
  // 1 and 10 Muharam, 12 Rabiulawal and 27 Rajab 1447 fell before the kernel.
  assert.deepEqual(major.map((m) => [m.khgt, m.mabims]), [
    [null, null], [null, null], [null, null], [null, null], ['2026-02-03', '2026-02-03'],
    ['2026-02-18', '2026-02-19'], ['2026-03-06', '2026-03-07'], ['2026-03-20', '2026-03-21'],
    ['2026-05-26', '2026-05-26'], ['2026-05-27', '2026-05-27'],
  ]);
  assert.equal(javaDate('2026-02-18'), 'Rabu Legi, 18-02-2026');
});

test('the first and last years: months outside the kernel stay undecided', () => {
  const first = yearOf(1447);
  // Muharam .. Rajab 1447 began in 2025; Syakban (lunation 322) is the first decided.
  assert.deepEqual(first.months.map((m) => m.khgt === null), [true, true, true, true, true, true, true, false, false, false, false, false]);
  assert.deepEqual(first.months.map((m) => m.mabims === null), [true, true, true, true, true, true, true, false, false, false, false, false]);
  const last = yearOf(1499);
  assert.equal(last.months[0].k, 939);
  assert.ok(last.months[0].khgt && last.months[0].mabims);
  assert.equal(last.months[0].khgt.length, null, 'the next conjunction lies beyond the kernel');
  assert.ok(last.months.slice(1).every((m) => m.khgt === null && m.mabims === null));
  assert.equal(gregorianToHijri('2026-01-10', 'khgt'), null);
});

test('KHGT starts are the KHGT decision of the same conjunction', () => {
  const years = [1447, 1448, 1470, 1499].map((y) => [y, yearOf(y)]);
  // A second engine instance decides the conjunctions afresh: the KHGT cache
  // that the calendar filled is emptied first, so no decision is served from it.
  bindPage(freshEngine());
  KHGT_CACHE.clear();
  for (const [y, table] of years) {
    for (const row of table.months) {
      if (!row.khgt) continue;
      const when = newMoon(row.k);
      assert.equal(when, row.conj);
      assert.equal(row.khgt.date, khgtGlobal(when).date, `${row.name} ${y}`);
    }
  }
});

// Neo-MABIMS decided with astronomy-engine: its own conjunction, sunsets, topocentric
// apparent altitude ('normal' refraction) and geocentric elongation. Returns the date,
// or undefined when some place lies within 0.02° of a threshold (either answer is fair).
function oracleMabims(k) {
  const conj = Astronomy.SearchMoonPhase(0, new Date(newMoon(k) - 2 * 86400000), 4).date.getTime();
  const places = MABIMS_PLACES;
  const wibDate = (ms) => new Date(ms + 7 * 3600000).toISOString().slice(0, 10);
  const evening = (day) => {
    const out = [];
    for (const [, lat, lon] of places) {
      const obs = new Astronomy.Observer(lat, lon, 0);
      const s = Astronomy.SearchRiseSet(Astronomy.Body.Sun, obs, -1, new Date(day + 'T00:00:00Z'), 1);
      if (!s || s.date.getTime() <= conj) continue;
      const eq = Astronomy.Equator(Astronomy.Body.Moon, s, obs, true, true);
      const alt = Astronomy.Horizon(s, obs, eq.ra, eq.dec, 'normal').altitude;
      out.push([alt, Astronomy.AngleFromSun(Astronomy.Body.Moon, s)]);
    }
    return out;
  };
  let day = wibDate(conj);
  let seen = evening(day);
  if (seen.length === 0) { day = new Date(Date.parse(day) + 86400000).toISOString().slice(0, 10); seen = evening(day); }
  if (seen.some(([a, e]) => Math.abs(a - 3) < 0.02 && e >= 6.38 || Math.abs(e - 6.4) < 0.02 && a >= 2.98)) return undefined;
  const met = seen.some(([a, e]) => a >= 3 && e >= 6.4);
  return new Date(Date.parse(day) + (met ? 1 : 2) * 86400000).toISOString().slice(0, 10);
}

test('Neo-MABIMS decisions agree with astronomy-engine (2026-2031)', () => {
  let compared = 0;
  for (let k = 322; k < 322 + 75; k++) {
    ensure([k]);
    const want = oracleMabims(k);
    if (want === undefined) continue;
    compared++;
    assert.equal(hijriStart(k, 'mabims'), want, hijriName(k));
  }
  assert.ok(compared > 60, 'most lunations are clear of the thresholds');
});

// The snapshot's rows by lunation: { k: { [rule id]: start } }.
const SNAPSHOT = new Map(MONTHS.map((row) => [row[0], Object.fromEntries(COLUMNS.slice(1).map((id, n) => [id, row[n + 1]]))]));

test('the month-start snapshot is the code\'s decision and agrees with independent sources', () => {
  // Lunations spread over the range, both edges and one beyond, decided afresh.
  const spots = [321, 322, 450, 600, 750, 880, 939, 940];
  bindPage(freshEngine());
  ensure(spots);
  for (const k of spots) {
    assert.deepEqual([hijriStart(k, 'khgt'), hijriStart(k, 'mabims')], [SNAPSHOT.get(k).khgt, SNAPSHOT.get(k).mabims], hijriName(k));
  }
  assert.deepEqual([MONTHS[0][0], MONTHS[MONTHS.length - 1][0]], [321, 940]);
  // The announced starts.
  for (const a of ANNOUNCED) {
    const row = SNAPSHOT.get(hijriLunation(a.year, a.month));
    if (a.khgt) assert.equal(row.khgt, a.khgt, a.source);
    assert.equal(row.mabims, a.mabims, a.source);
  }
  // Neo-MABIMS by astronomy-engine, lunations 2036-2075 (those clear of the thresholds).
  let compared = 0;
  for (const k of [446, 519, 612, 700, 777, 851, 939]) {
    const want = oracleMabims(k);
    if (want === undefined) continue;
    compared++;
    assert.equal(SNAPSHOT.get(k).mabims, want, hijriName(k));
  }
  assert.ok(compared > 3, 'most lunations are clear of the thresholds');
});

test('the whole coverage: 29 or 30 days, years chain, and the converter inverts itself every day', () => {
  // The calendar's lunations become the snapshot's month starts (the case
  // above ties the snapshot to the code); nothing is decided here.
  HIJRI_LUNATIONS.clear();
  assert.deepEqual(COLUMNS.slice(1).sort(), HIJRI_CALENDAR.map((c) => c.id).sort(), 'the snapshot holds every rule');
  for (const [k, starts] of SNAPSHOT) {
    const rec = { k, conj: null };
    for (const { id } of HIJRI_CALENDAR) rec[id] = starts[id] && { date: starts[id] };
    HIJRI_LUNATIONS.set(k, rec);
  }
  const years = plain(hijriYears());
  for (const { id: c } of HIJRI_CALENDAR) {
    let prevEnd = null;
    for (const y of years) {
      const t = plain(hijriYearTable(y));
      for (const m of t.months) {
        if (!m[c]) continue;
        if (prevEnd !== null) assert.equal(m[c].date, prevEnd, `${c} ${m.name} ${y} starts where the month before ends`);
        if (m[c].length === null) { prevEnd = null; continue; }
        assert.ok(m[c].length === 29 || m[c].length === 30, `${c} ${m.name} ${y}: ${m[c].length} days`);
        prevEnd = addDays(m[c].date, m[c].length);
      }
    }
  }
  // Every day of 2026-2075, both directions, both criteria.
  const bad = [];
  const first = Object.fromEntries(HIJRI_CALENDAR.map(({ id }) => [id, hijriStart(322, id)]));
  for (let d = '2026-01-01'; d <= '2075-12-31'; d = addDays(d, 1)) {
    for (const { id: c } of HIJRI_CALENDAR) {
      const h = gregorianToHijri(d, c);
      if (h === null) {
        // Only before the first decided start, or past the last month's sure 29 days.
        if (!(d < first[c] || d >= addDays(hijriStart(939, c), 29))) bad.push([d, c, 'none']);
        continue;
      }
      if (hijriToGregorian(h.year, h.month, h.day, c) !== d) bad.push([d, c, h]);
    }
  }
  assert.deepEqual(bad, []);
});
