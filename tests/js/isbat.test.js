'use strict';
// The government's calendar beside KHGT: a sidang isbat's move of a month
// start, seen alike by the converter, the year table, the major days, the
// timetable and both exports; moves that would break a month's 29 or 30 days
// are refused, a tampered table is not applied, and undoing always works.
// Month starts are set by hand: the hisab's 1447 H starts (both criteria) as
// the shipped kernel decides them (fixtures/hijri/months.json, checked against
// the announcements in hijri-engine.test.js).
const test = require('node:test');
const assert = require('node:assert/strict');
const { bindPage, inWords, pageModule, stubEngine } = require('./support/load.js');
const MONTHS = require('./fixtures/hijri/months.json').months;

const {
  HIJRI_LUNATIONS, gregorianToHijri, hijriCsvRows, hijriIcsEvents, hijriIsbatLoad, hijriIsbatList, hijriIsbatNeeds,
  hijriIsbatSaved, hijriIsbatSet, hijriIsbatShift, hijriIsbatTable, hijriMajorDays, hijriStart, hijriToGregorian,
  hijriYearTable,
} = pageModule('logic/hijri.js');
const { ttCsvTable, ttHijriDates, ttHijriMonthDays } = pageModule('logic/timetable.js');
const { say } = pageModule('text/text.js');

bindPage(stubEngine());
const plain = (x) => JSON.parse(JSON.stringify(inWords(x)));

// Lunations 321 .. 334 as the snapshot gives them (Syakban 1447 .. Muharam 1448 and a little more).
function hisab() {
  HIJRI_LUNATIONS.clear();
  for (const [k, khgt, mabims] of MONTHS.filter(([k]) => k >= 321 && k <= 334)) {
    HIJRI_LUNATIONS.set(k, {
      k, conj: 0,
      khgt: khgt && { date: khgt, rule: 'PKG 1', hit: null },
      mabims: mabims && { date: mabims, rule: 'ISTIKMAL', hit: null, best: null },
    });
  }
  hijriIsbatLoad(new Map());
}

// Syawal 1447 (lunation 324): hisab 21-03-2026 for the government, 20-03 for KHGT.
const SYAWAL = 324;
const ZULKAIDAH = 325;

test('the hisab\'s Ramadan 1447: the government one day after KHGT', () => {
  hisab();
  // source: sidang isbat 17-02-2026 (1 Ramadan = Kamis 19-02-2026) and Muhammadiyah's KHGT (Rabu 18-02-2026)
  assert.equal(hijriToGregorian(1447, 8, 1, 'mabims'), '2026-02-19');
  assert.equal(hijriToGregorian(1447, 8, 1, 'khgt'), '2026-02-18');
  assert.equal(ttHijriMonthDays(1447, 8, 'mabims')[0], '2026-02-19');
  assert.equal(ttHijriMonthDays(1447, 8)[0], '2026-02-18', 'KHGT unless told');
});

test('a move shifts the start for every consumer, keeps the neighbours 29 or 30 days, and undoes', () => {
  hisab();
  assert.deepEqual(hijriIsbatSet(SYAWAL, -1), []);
  assert.equal(hijriStart(SYAWAL, 'mabims'), '2026-03-20');
  assert.equal(hijriStart(SYAWAL, 'khgt'), '2026-03-20', 'KHGT is never moved');
  assert.equal(hijriIsbatShift(SYAWAL), -1);
  // Ramadan loses its 30th day, Syawal gains one.
  assert.deepEqual(plain(gregorianToHijri('2026-03-20', 'mabims')), { year: 1447, month: 9, day: 1 });
  assert.throws(() => hijriToGregorian(1447, 8, 30, 'mabims'), (e) => /Ramadan 1447 H hanya 29 hari/.test(say(e.words)));
  assert.equal(hijriToGregorian(1447, 9, 30, 'mabims'), '2026-04-18');
  const t = plain(hijriYearTable(1447));
  assert.deepEqual([t.months[8].mabims.length, t.months[9].mabims.length], [29, 30]);
  assert.deepEqual([t.months[9].mabims.isbat, t.months[8].mabims.isbat, t.months[9].khgt.isbat], [-1, 0, 0]);
  const fitri = inWords(hijriMajorDays(1447)).find((d) => d.label.startsWith('1 Syawal'));
  assert.deepEqual([fitri.mabims, fitri.isbat], ['2026-03-20', -1]);
  assert.deepEqual(hijriIsbatSaved(), { 324: -1 });
  // Undo: the hisab's start again.
  hijriIsbatSet(SYAWAL, 0);
  assert.equal(hijriStart(SYAWAL, 'mabims'), '2026-03-21');
  assert.deepEqual(hijriIsbatList(), []);
});

test('moves that would give a month 28 or 31 days are refused in the page\'s words', () => {
  hisab();
  const cases = [
    // Ramadan 1447 has 30 days by the hisab: a later Syawal would make it 31.
    { k: SYAWAL, shift: 1, msg: /Ramadan 1447 H akan menjadi 31 hari/ },
    // Syakban has 30 and Ramadan 30: earlier gives Ramadan 31, later Syakban 31.
    { k: 323, shift: -1, msg: /Ramadan 1447 H akan menjadi 31 hari/ },
    { k: 323, shift: 1, msg: /Syakban 1447 H akan menjadi 31 hari/ },
    // Zulhijah 1447 has 29 days by the hisab: it cannot start a day later.
    { k: 326, shift: 1, msg: /Zulhijah 1447 H akan menjadi 28 hari/ },
  ];
  for (const c of cases) {
    assert.throws(() => hijriIsbatSet(c.k, c.shift), (e) => e instanceof RangeError && c.msg.test(say(e.words)), JSON.stringify(c).slice(0, 40));
    assert.deepEqual(hijriIsbatSaved(), {}, 'a refused move changes nothing');
  }
  // A start outside the kernel.
  assert.throws(() => hijriIsbatSet(321, 1), (e) => e instanceof RangeError && /di luar jangkauan ephemeris/.test(say(e.words)));
  // Moving a whole run together is fine where one alone is not: Syawal and
  // Zulkaidah both a day earlier keep Syawal 29 days, Zulkaidah 30.
  hijriIsbatSet(SYAWAL, -1);
  hijriIsbatSet(ZULKAIDAH, -1);
  assert.deepEqual(hijriIsbatNeeds(ZULKAIDAH, -1), [323, 324, 325, 326]);
  assert.deepEqual([hijriStart(SYAWAL, 'mabims'), hijriStart(ZULKAIDAH, 'mabims')], ['2026-03-20', '2026-04-18']);
  // Undoing Syawal would leave Syawal 28 days: Zulkaidah's move goes with it.
  assert.deepEqual(hijriIsbatSet(SYAWAL, 0), [ZULKAIDAH]);
  assert.deepEqual(hijriIsbatSaved(), {});
  assert.equal(hijriStart(ZULKAIDAH, 'mabims'), '2026-04-19');
});

test('a stored table is checked: junk refused whole, an impossible move not applied', () => {
  hisab();
  for (const junk of [null, [], { 324: 2 }, { 324: '1' }, { x: 1 }, { 320: 1 }, { 940: -1 }]) {
    assert.equal(hijriIsbatTable(junk), null, JSON.stringify(junk));
  }
  assert.deepEqual(hijriIsbatTable({ 324: -1, 336: 1 }), new Map([[324, -1], [336, 1]]));
  // A later Syawal is impossible (Ramadan 31): stored anyway, it does not apply.
  hijriIsbatLoad(hijriIsbatTable({ 324: 1 }));
  assert.equal(hijriIsbatShift(SYAWAL), 0);
  assert.equal(hijriStart(SYAWAL, 'mabims'), '2026-03-21');
  // Not decided yet: unknown rather than wrong.
  HIJRI_LUNATIONS.delete(325);
  hijriIsbatLoad(hijriIsbatTable({ 324: -1 }));
  assert.equal(hijriStart(SYAWAL, 'mabims'), null);
});

test('both exports and the timetable follow the chosen calendar and name a move', () => {
  const ICAL = require('ical.js');
  const { icsCalendar } = pageModule('logic/export.js');
  hisab();
  hijriIsbatSet(SYAWAL, -1);
  const table = hijriYearTable(1447);
  const events = (crit) => {
    const cal = new ICAL.Component(ICAL.parse(icsCalendar({ name: 'x', stamp: 0, events: inWords(hijriIcsEvents(table, crit)) })));
    return Object.fromEntries(cal.getAllSubcomponents('vevent').map((c) => new ICAL.Event(c)).map((e) => [e.startDate.toString(), e]));
  };
  const gov = events('mabims');
  assert.match(gov['2026-03-20'].summary, /^1 Syawal \(Idulfitri\) 1447 H \(Neo-MABIMS\) • disesuaikan$/);
  assert.match(gov['2026-03-20'].description, /sidang isbat, 1 hari lebih awal dari hisab \(Sabtu Pahing, 21-03-2026\)/);
  assert.equal(gov['2026-03-21'], undefined);
  assert.match(gov['2026-02-19'].summary, /^1 Ramadan 1447 H \(Neo-MABIMS\)$/);
  const khgt = events('khgt');
  assert.match(khgt['2026-03-20'].summary, /^1 Syawal \(Idulfitri\) 1447 H \(KHGT\)$/);
  // CSV: the chosen calendar's columns first; the move in the last column of its month and its days.
  const rows = plain(hijriCsvRows(table, 'mabims'));
  assert.deepEqual(rows[0].slice(2, 3).concat(rows[0].slice(6, 7)), ['Neo-MABIMS mulai', 'KHGT mulai']);
  assert.equal(rows[0][rows[0].length - 1], 'Sidang isbat (Neo-MABIMS)');
  assert.deepEqual(rows[10].slice(0, 3), ['Syawal', 1447, '2026-03-20']);
  assert.match(rows[10][rows[10].length - 1], /^disesuaikan dengan keputusan sidang isbat/);
  assert.equal(rows[9][rows[9].length - 1], '');
  const fitri = rows.find((r) => /^1 Syawal/.test(r[0]));
  assert.deepEqual(fitri.slice(2, 4), ['2026-03-20', '2026-03-20']);
  assert.match(fitri[fitri.length - 1], /disesuaikan/);
  assert.deepEqual(plain(hijriCsvRows(table, 'khgt'))[0].slice(2, 3), ['KHGT mulai']);
  // The timetable's Hijri column: the chosen calendar, the moved 1st marked; the CSV head names the choice.
  const days = ['2026-03-19', '2026-03-20', '2026-03-21'];
  assert.deepEqual(inWords([...ttHijriDates(days, 'mabims').values()]), ['29 Ramadan 1447', '1 Syawal 1447 (disesuaikan)', '2 Syawal 1447']);
  assert.deepEqual([...ttHijriDates(days).values()], ['30 Ramadan 1447', '1 Syawal 1447', '2 Syawal 1447']);
  const row = { day: '2026-03-20', weekday: 'Jumat', replaced: [], notes: [], minutes: {} };
  assert.equal(say(ttCsvTable([row], ttHijriDates(days, 'mabims'), 'mabims')[0][2]), 'Hijriah (Pemerintah (Neo-MABIMS))');
  assert.equal(say(ttCsvTable([row], ttHijriDates(days))[0][2]), 'Hijriah (KHGT)');
  hijriIsbatSet(SYAWAL, 0);
});

test('the major days Indonesians keep, under both criteria', () => {
  hisab();
  const year = plain(hijriMajorDays(1447));
  const byLabel = Object.fromEntries(year.map((d) => [d.label, [d.khgt, d.mabims]]));
  // Counted from the hisab's month starts (Syakban 20-01, Ramadan 18/19-02, Zulhijah 17-05-2026).
  assert.deepEqual(byLabel, {
    '1 Muharam (Tahun Baru Islam)': [null, null],
    '10 Muharam (Asyura)': [null, null],
    '12 Rabiulawal (Maulid Nabi)': [null, null],
    "27 Rajab (Isra Mi'raj)": [null, null],
    '15 Syakban (Nisfu Syakban)': ['2026-02-03', '2026-02-03'],
    '1 Ramadan': ['2026-02-18', '2026-02-19'],
    "17 Ramadan (Nuzulul Qur'an)": ['2026-03-06', '2026-03-07'],
    '1 Syawal (Idulfitri)': ['2026-03-20', '2026-03-21'],
    '9 Zulhijah (Arafah)': ['2026-05-26', '2026-05-26'],
    '10 Zulhijah (Iduladha)': ['2026-05-27', '2026-05-27'],
  });
  // 1448 H: the published holidays (SKB 3 Menteri 1497/2025): 1 Muharam 16-06-2026, Maulid Nabi 25-08-2026.
  const y1448 = Object.fromEntries(plain(hijriMajorDays(1448)).map((d) => [d.label, d.mabims]));
  assert.equal(y1448['1 Muharam (Tahun Baru Islam)'], '2026-06-16');
  assert.equal(y1448['10 Muharam (Asyura)'], '2026-06-25');
  assert.equal(y1448['12 Rabiulawal (Maulid Nabi)'], '2026-08-25');
  // Every major day is also an event of both calendars.
  const table = hijriYearTable(1447);
  for (const crit of ['khgt', 'mabims']) {
    const summaries = inWords(hijriIcsEvents(table, crit)).map((e) => e.summary);
    for (const label of ['15 Syakban (Nisfu Syakban)', "17 Ramadan (Nuzulul Qur'an)", '9 Zulhijah (Arafah)']) {
      assert.ok(summaries.some((s) => s.startsWith(label + ' 1447 H')), crit + ' ' + label);
    }
  }
});
