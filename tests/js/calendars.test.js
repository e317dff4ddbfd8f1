'use strict';
// The calendars Indonesians and their neighbours follow, each decided as its
// authority decides: the government's, NU's and Persis's on the 29th of their
// own running month, wujudul hilal on the conjunction's evening, Umm al-Qura
// by its official table with its rule beside it.
const test = require('node:test');
const assert = require('node:assert/strict');
const Astronomy = require('astronomy-engine');
const { bindPage, inWords, pageModule } = require('./support/load.js');
const { columns: COLUMNS, months: MONTHS } = require('./fixtures/hijri/months.json');

const { criterion } = pageModule('logic/criteria.js');
const { HIJRI_LUNATIONS, hijriEnsure, hijriLunation, hijriStart } = pageModule('logic/hijri.js');
const { hijriName, newMoon } = pageModule('logic/lunar.js');
const { mabimsDecide } = pageModule('logic/mabims.js');
const { ummalquraOf, ummalquraStart } = pageModule('logic/ummalqura.js');
const { addDays } = pageModule('logic/time.js');

bindPage();
const ensure = (ks) => { const g = hijriEnsure(ks); while (!g.next().done); };
const days = (a, b) => Math.round((Date.parse(b) - Date.parse(a)) / 86400000);
const NEW = ['nu', 'persis', 'mabims238', 'wujud', 'ummalqura'];

test('every new calendar gives a start for every month of 1448-1450 H, each month 29 or 30 days', () => {
  const k0 = hijriLunation(1448, 0);
  const ks = Array.from({ length: 37 }, (_, i) => k0 + i);
  ensure(ks);
  for (const id of NEW) {
    for (const k of ks.slice(0, 36)) {
      const a = hijriStart(k, id);
      const b = hijriStart(k + 1, id);
      assert.ok(a && b, `${id} ${hijriName(k)}`);
      assert.ok([29, 30].includes(days(a, b)), `${id} ${hijriName(k)}: ${days(a, b)} days`);
    }
  }
});

// Published 1447 H starts; month index 0 Muharam .. 8 Ramadan, 9 Syawal, 11 Zulhijah.
const ANNOUNCED = [
  { id: 'nu', year: 1447, month: 7, date: '2026-01-20',
    source: 'LF PBNU, Pengumuman 116/PB.08/A.II.11.13/13/01/2026: 1 Syakban 1447 H = Selasa Pahing 20-01-2026 atas dasar rukyah (sumeks.disway.id 774749)' },
  { id: 'nu', year: 1447, month: 8, date: '2026-02-19',
    source: 'Ikhbar PBNU 17-02-2026: Syakban istikmal, 1 Ramadan 1447 H = Kamis Pahing 19-02-2026; LF PBNU 125/PB.08/A.I.02.99/13/02/2026: 29 Syakban = 17-02-2026' },
  { id: 'persis', year: 1447, month: 8, date: '2026-02-19', source: 'PP Persis SE 2317/JJ-C.3/PP/2026 (persis.or.id, 20-01-2026)' },
  { id: 'persis', year: 1447, month: 9, date: '2026-03-21', source: 'PP Persis SE 2317/JJ-C.3/PP/2026: 1 Syawal 1447 H = Sabtu 21-03-2026' },
  { id: 'persis', year: 1447, month: 11, date: '2026-05-18', source: 'PP Persis SE 2317/JJ-C.3/PP/2026: 1 Zulhijah 1447 H = Senin 18-05-2026' },
];

test('NU and Persis for 1447 H as they announced them, and NU judges its own 29th', () => {
  ensure([322, 323, 324, 325, 326, 327]);
  for (const a of ANNOUNCED) assert.equal(hijriStart(hijriLunation(a.year, a.month), a.id), a.date, a.source);
  // "29 Sya'ban 1447 H ... Selasa Kliwon, 17 Februari 2026": the evening NU judged, before the conjunction.
  const ramadan = HIJRI_LUNATIONS.get(323).nu;
  assert.deepEqual([ramadan.evening, ramadan.judged, ramadan.rule, ramadan.conjAfter], ['2026-02-17', 'day29', 'ISTIKMAL', true]);
});

test('the government on the 29th: Ramadan 1448 H, conjunction after sunset on 29 Syakban, is an istikmal', () => {
  const k = hijriLunation(1448, 8);
  ensure([k]);
  const dec = HIJRI_LUNATIONS.get(k).mabims;
  // 1 Syakban 1448 = 09-01-2027, so its 29th is 06-02-2027; the conjunction
  // comes at 15:56 UTC (22:56 WIB), after every Indonesian sunset.
  assert.equal(hijriStart(k - 1, 'mabims'), '2027-01-09');
  assert.ok(Math.abs(newMoon(k) - Date.UTC(2027, 1, 6, 15, 56)) < 60000);
  assert.deepEqual([dec.evening, dec.judged, dec.rule, dec.conjAfter, dec.date], ['2027-02-06', 'day29', 'ISTIKMAL', true, '2027-02-08']);
  assert.equal(inWords(criterion('mabims').brief(dec)), 'ISTIKMAL • ijtimak setelah Magrib tgl 29 (06-02-2027)');
  // The first-evening procedure judges 07-02 instead, and meets the criterion there: the same date.
  const first = mabimsDecide(newMoon(k));
  assert.deepEqual([first.evening, first.rule, first.date], ['2027-02-07', 'MABIMS', '2027-02-08']);
});

test('the 29th-evening and the first-evening procedures give the same government date in every month of 1447-1499 H', () => {
  const gov = COLUMNS.indexOf('mabims');
  const differ = [];
  for (const row of MONTHS) {
    const k = row[0];
    if (k < 322 || k > 939) continue;
    if (mabimsDecide(newMoon(k)).date !== row[gov]) differ.push(hijriName(k));
  }
  assert.deepEqual(differ, []);
});

test('Umm al-Qura is the official table (Intl); its rule agrees through 1450 H, and after that the table is a day later where they differ', () => {
  const uq = COLUMNS.indexOf('ummalqura');
  const k1451 = hijriLunation(1451, 0);
  ensure([322, 323, k1451, k1451 + 40]);
  for (const row of MONTHS) {
    const k = row[0];
    if (k < 322 || k > 939) continue;
    const date = row[uq];
    const h = ummalquraOf(date);
    const want = hijriName(k).split(' ');
    assert.equal(h.day, 1, date);
    assert.equal(`${h.month} ${h.year}`, `${pageModule('logic/lunar.js').months.indexOf(want[1])} ${want[2]}`, date);
  }
  // 1 Ramadan 1447 H = 18-02-2026 in the official calendar.
  assert.equal(ummalquraStart(1447, 8, '2026-02-17'), '2026-02-18');
  for (let k = 322; k <= 939; k++) {
    ensure([k]);
    const d = HIJRI_LUNATIONS.get(k).ummalqura;
    assert.equal(d.date, d.table);
    if (k < k1451) assert.equal(d.computed, d.table, hijriName(k));
    else assert.ok(d.computed === d.table || addDays(d.computed, 1) === d.table, hijriName(k));
  }
});

// Wujudul hilal at one place with astronomy-engine: the conjunction before
// sunset and the Moon (upper limb, refraction) setting after the Sun.
test('wujudul hilal: the conjunction\'s evening at Indonesia\'s places, as astronomy-engine sees the Moon set', () => {
  const places = pageModule('logic/mabims.js').MABIMS_PLACES;
  let compared = 0;
  for (let k = 322; k < 340; k++) {
    ensure([k]);
    const dec = HIJRI_LUNATIONS.get(k).wujud;
    const conj = newMoon(k);
    const met = [];
    let edge = false;
    for (const [, lat, lon] of places) {
      const obs = new Astronomy.Observer(lat, lon, 0);
      const sun = Astronomy.SearchRiseSet(Astronomy.Body.Sun, obs, -1, new Date(dec.evening + 'T00:00:00Z'), 1);
      if (!sun || sun.date.getTime() <= conj) continue;
      const moon = Astronomy.SearchRiseSet(Astronomy.Body.Moon, obs, -1, new Date(sun.date.getTime() - 6 * 3600000), 1);
      const lag = moon.date.getTime() - sun.date.getTime();
      if (Math.abs(lag) < 120000) edge = true;
      met.push(lag > 0);
    }
    if (edge) continue;
    compared++;
    assert.equal(dec.rule === 'WUJUD', met.some((x) => x), hijriName(k));
  }
  assert.ok(compared > 12);
});

// Persis's figures with astronomy-engine: the airless topocentric altitudes of
// the Moon's and the Sun's centres and the angle between their topocentric
// directions, at each reference place's sunset of the evening judged.
test('Persis: the evening\'s verdict agrees with astronomy-engine\'s height difference and topocentric elongation', () => {
  const { MABIMS_PLACES } = pageModule('logic/mabims.js');
  const { persisFigures } = pageModule('logic/persis.js');
  const J = bindPage();
  let compared = 0;
  for (let k = 323; k < 345; k++) {
    ensure([k]);
    const dec = HIJRI_LUNATIONS.get(k).persis;
    const conj = newMoon(k);
    let met = false;
    let edge = false;
    for (const [, lat, lon] of MABIMS_PLACES) {
      const obs = new Astronomy.Observer(lat, lon, 0);
      const set = Astronomy.SearchRiseSet(Astronomy.Body.Sun, obs, -1, new Date(dec.evening + 'T00:00:00Z'), 1);
      if (!set || set.date.getTime() <= conj) continue;
      const t = set.date.getTime();
      const moon = Astronomy.Equator(Astronomy.Body.Moon, set, obs, true, true);
      const sun = Astronomy.Equator(Astronomy.Body.Sun, set, obs, true, true);
      const arcv = Astronomy.Horizon(set, obs, moon.ra, moon.dec, '').altitude - Astronomy.Horizon(set, obs, sun.ra, sun.dec, '').altitude;
      const elong = Astronomy.AngleBetween(moon.vec, sun.vec);
      // Our own figures at our own sunset agree within 0.05°.
      const f = persisFigures(J, t, lat, lon);
      assert.ok(Math.abs(f.arcv - arcv) < 0.05 && Math.abs(f.elong - elong) < 0.05, `${hijriName(k)} ${lat} ${lon} ${f.arcv} ${arcv} ${f.elong} ${elong}`);
      if (Math.abs(arcv - 4) < 0.05 || Math.abs(elong - 6.4) < 0.05) edge = true;
      if (arcv >= 4 && elong >= 6.4) met = true;
    }
    if (edge) continue;
    compared++;
    assert.equal(dec.rule === 'PERSIS', met, hijriName(k));
  }
  assert.ok(compared > 15);
});
