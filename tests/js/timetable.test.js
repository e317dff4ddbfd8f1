'use strict';
// The monthly timetable and the imsakiyah: rows equal the daily schedule, the
// Imsak and Dhuha rules, the KHGT Hijri dates, and the CSV and .ics files.
const test = require('node:test');
const assert = require('node:assert/strict');
const ICAL = require('ical.js');
const { execFileSync } = require('node:child_process');
const path = require('node:path');
const { bindPage, pageModule } = require('./support/load.js');

const { csvText, icsCalendar } = pageModule('logic/export.js');
const { hijriEnsure, hijriNeedsForHijri } = pageModule('logic/hijri.js');
const { methodOptions } = pageModule('logic/methods.js');
const { daySchedule } = pageModule('logic/schedule.js');
const { addDays, hm } = pageModule('logic/time.js');
const { ttCsvTable, ttDrain, ttHijriDates, ttHijriMonthDays, ttHijriSteps, ttMonthDays, ttPrayerEvents, ttRow } =
  pageModule('logic/timetable.js');
const { say } = pageModule('text/text.js');
// The table and the events in words, as the page writes them into its files.
const said = (table) => table.map((line) => line.map(say));
const saidEvents = (events) => events.map((e) => (e.description ?
  { ...e, summary: say(e.summary), description: say(e.description) } : { ...e, summary: say(e.summary) }));

const JPL = bindPage();
const row = (day, place, opts) => ({ ...ttRow(day, place, opts) });
const minutes = (text) => Number(text.slice(0, 2)) * 60 + Number(text.slice(3, 5));
const JAKARTA = { lat: -6.2, lon: 106.8167, tz: 7, elev: 8, iht: 0, asr: 1 };
const PLACES = [
  ['Jakarta', JAKARTA],
  ['Makkah, ihtiyat 2', { lat: 21.4225, lon: 39.8262, tz: 3, elev: 277, iht: 2, asr: 1 }],
  ['Bandung, Hanafi, ihtiyat 2.5', { lat: -6.9175, lon: 107.6191, tz: 7, elev: 768, iht: 2.5, asr: 2 }],
];

test('a row equals the daily calculation for that day, under any preset', () => {
  const presets = [null, { id: 'kemenag' }, { id: 'ummalqura' }];
  for (const [name, p] of PLACES) {
    for (const day of ['2026-02-18', '2026-07-01', '2026-12-31']) {
      for (const choice of presets) {
        const opts = methodOptions(choice);
        const daily = daySchedule(day, p, { ...opts, iht: p.iht, asr: p.asr });
        const r = row(day, p, opts);
        for (const k of ['subuh', 'syuruq', 'zuhur', 'asar', 'magrib', 'isya']) {
          assert.equal(r[k], daily[k], `${name} ${day} ${choice && choice.id} ${k}`);
        }
      }
    }
  }
});

test('Imsak is Subuh minus 10 minutes; Dhuha is the Sun at 4.5° with the ihtiyat, rounded up', () => {
  const base = (day, tz) => Date.parse(day + 'T00:00:00Z') - tz * 3600000;
  for (const [name, p] of PLACES) {
    for (const day of ['2026-03-20', '2026-06-21']) {
      const r = row(day, p, null);
      assert.equal(minutes(r.subuh) - minutes(r.imsak), 10, `${name} ${day}`);
      // The Dhuha minute less the ihtiyat: the Sun is below 4.5° a minute
      // before it and at or above 4.5° at it (rounded up, guard of the engine).
      const at = base(day, p.tz) + (minutes(r.dhuha) - p.iht) * 60000;
      assert.ok(JPL.alt(at, 10, p.lat, p.lon, p.elev) >= 4.5 - 1e-6, `${name} ${day} ${r.dhuha}`);
      assert.ok(JPL.alt(at - 60000, 10, p.lat, p.lon, p.elev) < 4.5, `${name} ${day} ${r.dhuha}`);
      assert.ok(minutes(r.syuruq) < minutes(r.dhuha) && minutes(r.dhuha) < minutes(r.zuhur));
    }
  }
  // Imsak before midnight when Subuh is just after it.
  assert.equal(hm(5 - 10), '23:55');
});

test('high latitudes: replaced times are named, missing ones stay empty', () => {
  // 48.6° N, 10° E on 2026-06-21: no −18° twilight all night.
  const place = { lat: 48.6, lon: 10, tz: 2, elev: 0, iht: 0, asr: 1 };
  const none = row('2026-06-21', place, { rule: 'none' });
  assert.deepEqual([none.imsak, none.subuh, none.isya], ['—', '—', '—']);
  assert.equal(none.weekday, 'Minggu');
  const seventh = row('2026-06-21', place, { rule: 'seventh' });
  assert.equal(minutes(seventh.subuh) - minutes(seventh.imsak), 10);
  assert.deepEqual([...seventh.replaced], ['imsak', 'subuh', 'isya']);
  assert.ok(seventh.notes.length > 0);
  assert.deepEqual([...row('2026-03-20', JAKARTA, null).replaced], []);
  assert.throws(() => ttRow('2026-06-21', null, null), { name: 'TypeError' });
});

test('Hijri dates by KHGT and the imsakiyah of Ramadan 1447', () => {
  // source: Muhammadiyah's KHGT calendar for 1447 H (official): 1 Ramadan =
  // 18-02-2026, 1 Syawal = 20-03-2026, 1 Zulhijah = 18-05-2026.
  ttDrain(hijriEnsure(hijriNeedsForHijri(1447, 8)));
  const days = ttHijriMonthDays(1447, 8);
  assert.equal(days[0], '2026-02-18');
  assert.equal(days[days.length - 1], '2026-03-19');
  assert.equal(days.length, 30);
  const asked = ['2026-02-17', '2026-02-18', '2026-03-19', '2026-03-20', '2026-05-18'];
  ttDrain(ttHijriSteps(asked));
  const hijri = ttHijriDates(asked);
  assert.deepEqual([...hijri.values()], ['29 Syakban 1447', '1 Ramadan 1447', '30 Ramadan 1447', '1 Syawal 1447',
    '1 Zulhijah 1447']);
  const feb = ttMonthDays('2026-02-14');
  assert.equal(feb.length, 28);
  assert.equal(feb[0], '2026-02-01');
  assert.equal(ttMonthDays('2028-02-03').length, 29);
  // Months the kernel cannot decide are not guessed.
  ttDrain(hijriEnsure(hijriNeedsForHijri(1447, 5)));
  assert.equal(ttHijriMonthDays(1447, 5), null);
  ttDrain(ttHijriSteps(['2026-01-02']));
  assert.equal(ttHijriDates(['2026-01-02']).get('2026-01-02'), '—');
});

test('CSV and .ics exports read back', () => {
  const days = ['2026-02-18', '2026-02-19'];
  const rows = days.map((d) => ttRow(d, JAKARTA, null));
  rows.push(ttRow('2026-06-21', { lat: 48.6, lon: 10, tz: 2, elev: 0, iht: 0, asr: 1 }, { rule: 'none' }));
  ttDrain(ttHijriSteps(days));
  const hijri = ttHijriDates(days);
  const csv = csvText(said(ttCsvTable(rows, hijri)));
  const lines = csv.trimEnd().split('\r\n').map((l) => l.split(','));
  assert.deepEqual(lines[0], ['Tanggal', 'Hari', 'Hijriah (KHGT)', 'Imsak', 'Subuh', 'Terbit', 'Dhuha', 'Zuhur',
    'Asar', 'Magrib', 'Isya', 'Zona', 'Catatan']);
  assert.deepEqual(lines[1].slice(0, 3), ['2026-02-18', 'Rabu', '1 Ramadan 1447']);
  assert.equal(lines[1][4], rows[0].subuh);
  assert.deepEqual(lines[3].slice(3, 5), ['—', '—']);
  // Each day's zone: Jakarta's typed +7 reads WIB; the place at 48.6° N, +2, has no name.
  assert.deepEqual(lines.slice(1).map((l) => l[lines[0].indexOf('Zona')]), ['UTC+7 · WIB', 'UTC+7 · WIB', 'UTC+2']);

  const events = saidEvents(ttPrayerEvents(rows, { lat: -6.2, lon: 106.8167, tz: 7 }, 'Jakarta, Indonesia'));
  // Imsak and five prayers a day; the third day has no Subuh (so no Imsak) and no Isya.
  assert.equal(events.length, 15);
  const text = icsCalendar({ name: 'Jadwal Salat', events, stamp: Date.UTC(2026, 1, 1) });
  const comp = new ICAL.Component(ICAL.parse(text));
  assert.deepEqual(comp.getAllSubcomponents('vtimezone').map((z) => [z.getFirstPropertyValue('tzid'),
    z.getFirstSubcomponent('standard').getFirstPropertyValue('tzname')]), [['UTC+0700', 'WIB'], ['UTC+0200', 'UTC+0200']]);
  for (const z of comp.getAllSubcomponents('vtimezone')) ICAL.TimezoneService.register(z);
  const vevents = comp.getAllSubcomponents('vevent').map((v) => new ICAL.Event(v));
  assert.equal(vevents.length, 15);
  assert.equal(new Set(vevents.map((e) => e.uid)).size, 15);
  assert.deepEqual([vevents[0].summary, vevents[0].startDate.toString().slice(11, 16)], ['Imsak', rows[0].imsak]);
  const first = vevents[1];
  assert.equal(first.summary, 'Subuh');
  assert.equal(first.location, 'Jakarta, Indonesia');
  // The local wall time in the file is the row's time; the instant is at UTC+7.
  assert.equal(first.startDate.toString().slice(11, 16), rows[0].subuh);
  assert.equal(first.startDate.toUnixTime() * 1000,
    Date.parse('2026-02-18T' + rows[0].subuh + ':00Z') - 7 * 3600000);
  assert.equal(first.endDate.subtractDate(first.startDate).toSeconds(), 15 * 60);
});

test('times past midnight keep their next date in the CSV and the .ics', () => {
  // Cases from an independent check of the exports: Isya after local midnight,
  // with the rule only where twilight does not end ("hanya bila tidak terjadi").
  const cases = [
    ['Amsterdam, July 2026, default method', '2026-07-01', { lat: 52.374, lon: 4.8897, tz: 2, elev: 0, iht: 2, asr: 1 }, { limit: false }],
    ['London, June 2026, ISNA', '2026-06-01', { lat: 51.5072, lon: -0.1276, tz: 1, elev: 0, iht: 2, asr: 1 },
      { ...methodOptions({ id: 'isna' }), limit: false }],
  ];
  for (const [name, first, place, opts] of cases) {
    const days = ttMonthDays(first);
    const rows = days.map((d) => ttRow(d, place, opts));
    const late = rows.filter((r) => r.minutes.isya >= 1440);
    assert.ok(late.length > 0, `${name}: some Isya past midnight`);
    const text = icsCalendar({ events: saidEvents(ttPrayerEvents(rows, place, name)), stamp: Date.UTC(2026, 0, 1) });
    const comp = new ICAL.Component(ICAL.parse(text));
    for (const z of comp.getAllSubcomponents('vtimezone')) ICAL.TimezoneService.register(z);
    const byDay = new Map();
    for (const v of comp.getAllSubcomponents('vevent')) {
      const e = new ICAL.Event(v);
      const day = e.uid.slice(6, 16);
      if (!byDay.has(day)) byDay.set(day, {});
      byDay.get(day)[e.summary] = e.startDate;
    }
    for (const r of rows) {
      const ev = byDay.get(r.day);
      assert.ok(ev.Isya.toUnixTime() > ev.Magrib.toUnixTime(), `${name} ${r.day}: Isya after Magrib`);
      // The wall time in the file is the shown one, on the date it falls on.
      const isyaDate = r.minutes.isya >= 1440 ? addDays(r.day, 1) : r.day;
      assert.equal(ev.Isya.toString().slice(0, 16), isyaDate + 'T' + r.isya, `${name} ${r.day}`);
    }
    const csv = csvText(said(ttCsvTable(rows, new Map()))).trimEnd().split('\r\n').map((l) => l.split(','));
    for (const r of late) {
      const line = csv.find((l) => l[0] === r.day);
      assert.equal(line[10], addDays(r.day, 1) + ' ' + r.isya, `${name} ${r.day} CSV`);
    }
  }
});

test('replaced times keep their mark in the CSV note column and the .ics description', () => {
  // Amsterdam, 1 July 2026, default rule: no astronomical twilight, so Subuh and Isya stand in.
  const place = { lat: 52.374, lon: 4.8897, tz: 2, elev: 0, iht: 2, asr: 1 };
  const cases = [
    // day, times that stand in
    ['2026-07-01', ['imsak', 'subuh', 'isya']],
    ['2026-12-01', []],
  ];
  const rows = cases.map(([day]) => ttRow(day, place, null));
  const table = said(ttCsvTable(rows, new Map()));
  const events = saidEvents(ttPrayerEvents(rows, place, 'Amsterdam'));
  cases.forEach(([day, replaced], i) => {
    assert.deepEqual([...rows[i].replaced], replaced, day);
    const note = table[i + 1][table[0].indexOf('Catatan')];
    if (!replaced.length) assert.equal(note, '', day);
    else assert.match(note, /^Waktu pengganti: Imsak, Subuh, Isya\. .*sepertujuh malam/, day);
    for (const k of ['subuh', 'zuhur', 'magrib', 'isya']) {
      const ev = events.find((e) => e.uid.startsWith('salat-' + day + '-' + k + '-'));
      if (replaced.includes(k)) assert.match(ev.description, /^Waktu pengganti: (Subuh|Isya)\. .*sepertujuh malam/, `${day} ${k}`);
      else assert.equal(ev.description, undefined, `${day} ${k}`);
    }
  });
  // Read back, the description survives the file.
  const comp = new ICAL.Component(ICAL.parse(icsCalendar({ events, stamp: Date.UTC(2026, 0, 1) })));
  const isya = comp.getAllSubcomponents('vevent').map((v) => new ICAL.Event(v)).find((e) => e.uid.startsWith('salat-2026-07-01-isya'));
  assert.equal(isya.description, events.find((e) => e.uid === isya.uid).description);
});

// The timetable decides only the lunations its Hijri dates need; with every
// neighbouring lunation decided the dates must be the same. Each month starts
// from an empty record of lunations, so nothing decided for another month
// fills a gap. Gregorian months of two years, and
// the Hijri months of 1447-1448 H.
test('Hijri dates from the lunations the timetable decides equal those with every neighbour decided', () => {
  const { HIJRI_LUNATIONS, hijriNeedsFor } = pageModule('logic/hijri.js');
  const { HIJRI_CALENDAR } = pageModule('logic/criteria.js');
  const { gregorianToHijri } = pageModule('logic/hijri.js');
  const months = [];
  for (let y = 2026; y <= 2027; y++) for (let m = 1; m <= 12; m++) months.push(ttMonthDays(`${y}-${String(m).padStart(2, '0')}-15`));
  for (const [y, m] of [[1447, 8], [1447, 9], [1448, 0], [1448, 8]]) {
    ttDrain(hijriEnsure(hijriNeedsForHijri(y, m)));
    months.push(ttHijriMonthDays(y, m));
  }
  // The last day of each month of 1447-1448 H alone, and the first.
  for (let y = 1447; y <= 1448; y++) {
    for (let m = 0; m < 12; m++) {
      ttDrain(hijriEnsure(hijriNeedsForHijri(y, m)));
      const days = ttHijriMonthDays(y, m);
      if (days) months.push(days.slice(-1), days.slice(0, 1));
    }
  }
  const known = new Map(HIJRI_LUNATIONS);
  const each = (days) => days.map((d) => HIJRI_CALENDAR.map((c) => JSON.stringify(gregorianToHijri(d, c.id))).join(' | '));
  for (const days of months) {
    HIJRI_LUNATIONS.clear();
    ttDrain(ttHijriSteps(days));
    const few = [...ttHijriDates(days)];
    const fewEach = each(days);
    for (const [k, rec] of known) HIJRI_LUNATIONS.set(k, rec);
    ttDrain(hijriEnsure([...new Set(days.flatMap(hijriNeedsFor))]));
    for (const [k, rec] of HIJRI_LUNATIONS) known.set(k, rec);
    assert.deepEqual(few, [...ttHijriDates(days)], days[0]);
    assert.deepEqual(fewEach, each(days), days[0]);
  }
});

test('the calendar file a phone keeps: Imsak and the five prayers, an alarm on each, the corrections said; two readers agree', () => {
  // Magrib corrected by +3 and the reminder's 10 minutes: every event rings
  // 10 minutes ahead, Magrib's says its correction. Read by ical.js and by
  // Debian's python3-icalendar (tests/oracle/ics_read.py).
  const adjust = { magrib: 3 };
  const opts = methodOptions({ id: 'kemenag' }, { adjust, nearest: false });
  const place = { ...JAKARTA, iht: 2 };
  const rows = ['2026-03-01', '2026-03-02'].map((d) => ttRow(d, place, opts));
  const plain = ['2026-03-01', '2026-03-02'].map((d) => ttRow(d, place, methodOptions({ id: 'kemenag' })));
  assert.deepEqual(rows.map((r) => minutes(r.magrib) - minutes(plain[rows.indexOf(r)].magrib)), [3, 3]);
  const events = saidEvents(ttPrayerEvents(rows, place, 'Jakarta', { alarm: 10, adjust }));
  const text = icsCalendar({ name: 'Jadwal Salat Maret 2026', description: 'Metode: Kemenag RI • koreksi Magrib +3 menit', events,
    stamp: Date.UTC(2026, 1, 1) });
  const py = JSON.parse(execFileSync('/usr/bin/python3', [path.join(__dirname, '../oracle/ics_read.py')], { input: text }).toString());
  const comp = new ICAL.Component(ICAL.parse(text));
  for (const z of comp.getAllSubcomponents('vtimezone')) ICAL.TimezoneService.register(z);
  const js = comp.getAllSubcomponents('vevent').map((v) => ({ ev: new ICAL.Event(v), alarms: v.getAllSubcomponents('valarm') }));
  assert.equal(py.description, 'Metode: Kemenag RI • koreksi Magrib +3 menit');
  assert.equal(comp.getFirstPropertyValue('x-wr-caldesc'), py.description);
  const expect = [];
  for (const r of rows) for (const k of ['imsak', 'subuh', 'zuhur', 'asar', 'magrib', 'isya']) expect.push([r.day, k, r[k]]);
  assert.equal(py.events.length, expect.length);
  assert.equal(js.length, expect.length);
  expect.forEach(([day, k, clock], i) => {
    const p = py.events[i];
    const { ev, alarms } = js[i];
    const name = say({ key: 'prayer.' + k });
    assert.deepEqual([p.summary, p.wall], [name, clock], `${day} ${k}`);
    assert.deepEqual([ev.summary, ev.startDate.toString().slice(11, 16)], [name, clock], `${day} ${k}`);
    assert.equal(p.start, new Date(Date.parse(day + 'T' + clock + ':00Z') - 7 * 3600000).toISOString().replace('.000', ''));
    assert.equal(ev.startDate.toUnixTime() * 1000, Date.parse(p.start));
    assert.deepEqual(p.alarms, [-600], `${day} ${k}`);
    assert.deepEqual(p.alarmActions, ['DISPLAY']);
    assert.equal(alarms.length, 1);
    assert.equal(alarms[0].getFirstPropertyValue('trigger').toSeconds(), -600);
    const said = k === 'magrib' ? 'Koreksi Magrib +3 menit dari waktu metode.' : '';
    assert.equal(p.description, said, `${day} ${k}`);
    assert.equal(ev.description || '', said);
  });
  // Without an alarm asked for, none; an alarm at the time itself is 0 before.
  const none = icsCalendar({ events: saidEvents(ttPrayerEvents(rows, place, 'Jakarta')), stamp: 0 });
  assert.doesNotMatch(none, /VALARM/);
  const atTime = icsCalendar({ events: saidEvents(ttPrayerEvents(rows, place, 'Jakarta', { alarm: 0 })), stamp: 0 });
  const py0 = JSON.parse(execFileSync('/usr/bin/python3', [path.join(__dirname, '../oracle/ics_read.py')], { input: atTime }).toString());
  assert.ok(py0.events.every((e) => e.alarms.length === 1 && e.alarms[0] === 0));
});

test('the CSV says the corrections on every row', () => {
  const adjust = { magrib: 3, imsak: -2 };
  const rows = ['2026-03-01', '2026-03-02'].map((d) => ttRow(d, JAKARTA, methodOptions({ id: 'mwl' }, { adjust, nearest: false })));
  const lines = said(ttCsvTable(rows, new Map(), 'khgt', adjust));
  const note = lines[0].indexOf('Catatan');
  assert.deepEqual(lines.slice(1).map((l) => l[note]), Array(2).fill('Koreksi Imsak −2, Magrib +3 menit dari waktu metode.'));
  assert.deepEqual(said(ttCsvTable(rows, new Map(), 'khgt')).slice(1).map((l) => l[note]), ['', '']);
});
