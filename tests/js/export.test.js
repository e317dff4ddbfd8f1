'use strict';
// Calendar and table export: the iCalendar text read back by ical.js (an
// independent RFC 5545 parser), and the CSV text against RFC 4180's rules.
const test = require('node:test');
const assert = require('node:assert/strict');
const ICAL = require('ical.js');
const { pageModule } = require('./support/load.js');

const { icsCalendar: ics, icsEscape, csvText: csv, csvCommaLocale } = pageModule('logic/export.js');
const STAMP = Date.UTC(2026, 11, 15, 9, 30, 5);

function parse(text) {
  const comp = new ICAL.Component(ICAL.parse(text));
  for (const z of comp.getAllSubcomponents('vtimezone')) ICAL.TimezoneService.register(z);
  return comp;
}

const TRICKY = 'Ramadan, 1447; "awal" \\ puasa\nbaris kedua';
const LONG = 'Keputusan KHGT: Dasar PKG 2 — sampel 56.000°, -160.000°; Magrib 2026-02-18 03:49 UTC; ' +
  'tinggi hilal geosentris +5.521° dan elongasi 8.061° — 🌙 hilal terpenuhi bersama pada Magrib yang sama.';

test('all-day events read back as DATE values with their texts intact', () => {
  const text = ics({
    name: 'Kalender Hijriah 1447 H • KHGT',
    stamp: STAMP,
    events: [
      { uid: 'khgt-1447-09@vendrakoli', summary: TRICKY, description: LONG, date: '2026-02-18' },
      { uid: 'khgt-1447-10@vendrakoli', summary: '1 Syawal 1447 H', date: '2026-03-20', endDate: '2026-03-22' },
    ],
  });
  const cal = parse(text);
  assert.equal(cal.getFirstPropertyValue('version'), '2.0');
  assert.equal(cal.getFirstPropertyValue('x-wr-calname'), 'Kalender Hijriah 1447 H • KHGT');
  const evs = cal.getAllSubcomponents('vevent').map((c) => new ICAL.Event(c));
  assert.equal(evs.length, 2);
  assert.equal(evs[0].summary, TRICKY);
  assert.equal(evs[0].description, LONG);
  assert.equal(evs[0].uid, 'khgt-1447-09@vendrakoli');
  assert.ok(evs[0].startDate.isDate);
  assert.equal(evs[0].startDate.toString(), '2026-02-18');
  assert.equal(evs[0].endDate.toString(), '2026-02-19');
  assert.equal(evs[1].endDate.toString(), '2026-03-22');
  const stamp = evs[0].component.getFirstPropertyValue('dtstamp');
  assert.equal(stamp.toUnixTime() * 1000, STAMP);
});

test('lines end in CRLF and are folded at 75 octets without splitting a character', () => {
  const text = ics({ stamp: STAMP, events: [{ uid: 'u@x', summary: LONG + LONG, description: LONG, date: '2026-02-18' }] });
  assert.ok(text.endsWith('\r\n'));
  assert.equal(text.split('\r\n').join('').includes('\n'), false, 'a bare LF');
  assert.equal(text.split('\r\n').join('').includes('\r'), false, 'a bare CR');
  const lines = text.split('\r\n').slice(0, -1);
  for (const l of lines) assert.ok(Buffer.byteLength(l, 'utf8') <= 75, l);
  assert.ok(lines.some((l) => l.startsWith(' ')), 'nothing was folded');
  // Unfolding (drop CRLF + one blank) gives back the whole line, UTF-8 intact.
  const unfolded = text.replace(/\r\n /g, '');
  assert.ok(unfolded.includes('SUMMARY:' + icsEscape(LONG + LONG) + '\r\n'));
});

test('timed events at a fixed offset and in UTC read back as the same instants', () => {
  const subuh = Date.UTC(2026, 1, 18, 22, 31);
  const cases = [
    { tz: 7, start: subuh, end: subuh + 10 * 60000, dt: '20260219T053100' },
    { tz: 5.75, start: subuh, end: subuh + 60000, dt: '20260219T041600' },
    { tz: -3.5, start: subuh, end: subuh, dt: '20260218T190100' },
    { tz: undefined, start: subuh + 59999, end: subuh + 60000, dt: '20260218T223159Z' },
  ];
  const text = ics({
    stamp: STAMP,
    events: cases.map((c, i) => ({ uid: 'subuh-' + i + '@x', summary: 'Subuh', start: c.start, end: c.end, tz: c.tz })),
  });
  const cal = parse(text);
  assert.equal(cal.getAllSubcomponents('vtimezone').length, 3);
  const evs = cal.getAllSubcomponents('vevent').map((c) => new ICAL.Event(c));
  cases.forEach((c, i) => {
    assert.ok(text.includes(c.dt), c.dt);
    assert.ok(!evs[i].startDate.isDate);
    // Seconds are written cut, as everywhere on the page.
    assert.equal(evs[i].startDate.toUnixTime() * 1000, Math.floor(c.start / 1000) * 1000, 'start ' + i);
    assert.equal(evs[i].endDate.toUnixTime() * 1000, Math.floor(c.end / 1000) * 1000, 'end ' + i);
  });
});

test('each call is one calendar', () => {
  const text = ics({ stamp: STAMP, events: [] });
  assert.equal(text.match(/BEGIN:VCALENDAR/g).length, 1);
  assert.equal(parse(text).getAllSubcomponents('vevent').length, 0);
});

test('malformed events are refused', () => {
  const bad = [
    { summary: 'x', date: '2026-02-18' },
    { uid: 'u', date: '2026-02-18' },
    { uid: 'u', summary: 'x', date: '2026-02-30' },
    { uid: 'u', summary: 'x', date: '18-02-2026' },
    { uid: 'u', summary: 'x', date: '2026-02-18', endDate: '2026-02-18' },
    { uid: 'u', summary: 'x', start: 10, end: 5 },
    { uid: 'u', summary: 'x', start: NaN, end: 5 },
    { uid: 'u', summary: 'x', start: 0, end: 5, tz: Infinity },
  ];
  for (const ev of bad) assert.throws(() => ics({ stamp: STAMP, events: [ev] }), (e) => e.name === 'TypeError', JSON.stringify(ev));
});

test('CSV quotes only the cells that need it and doubles quotes (RFC 4180)', () => {
  const cases = [
    { rows: [['a', 'b'], [1, 2.5]], text: 'a,b\r\n1,2.5\r\n' },
    { rows: [['Rabu Legi, 18-02-2026']], text: '"Rabu Legi, 18-02-2026"\r\n' },
    { rows: [['kata "hilal"', 'x']], text: '"kata ""hilal""",x\r\n' },
    { rows: [['dua\nbaris', 'cr\rx']], text: '"dua\nbaris","cr\rx"\r\n' },
    { rows: [['', 'di luar ephemeris', '—']], text: ',di luar ephemeris,—\r\n' },
  ];
  for (const c of cases) assert.equal(csv(c.rows), c.text);
});

test('CSV text that a spreadsheet would run as a formula is neutralised; numbers stay data', () => {
  const cases = [
    // cell, written as
    ['=1+1', "'=1+1"],
    ['+62 21 555', "'+62 21 555"],
    ['-2+3', "'-2+3"],
    ['\u22125', "'\u22125"],
    ['@SUM(A1:A2)', "'@SUM(A1:A2)"],
    ['\tx', "'\tx"],
    ['\r=1', "\"'\r=1\""],
    ['=HYPERLINK("http://x","a,b")', '"\'=HYPERLINK(""http://x"",""a,b"")"'],
    // Texts that start otherwise, and numbers, are written as they are.
    ['Jakarta = kota', 'Jakarta = kota'],
    ['—', '—'],
    ['2026-08-01 00:39', '2026-08-01 00:39'],
    [-5, '-5'],
    [-0.25, '-0.25'],
    [30, '30'],
  ];
  for (const [cell, want] of cases) assert.equal(csv([[cell]]), want + '\r\n', JSON.stringify(cell));
});

// [rows for csvText, what a decimal-comma spreadsheet gets]
const COMMA_LOCALE = [
  [[['Tanggal', 'Subuh'], ['01-03-2026', '04:38']], 'Tanggal;Subuh\r\n01-03-2026;04:38\r\n'],
  // Decimals take a decimal comma, as numbers or as the page's texts of them (a
  // decimal point everywhere); a text guarded against formulas or holding more stays.
  [[[-6.2, 106.8167, 8, 0.5]], '-6,2;106,8167;8;0,5\r\n'],
  [[['-6.2', '1.234', 'v1.3.8', '2.5 km']], "'-6.2;1,234;v1.3.8;2.5 km\r\n"],
  // A cell with a comma no longer needs its quotes; one with a semicolon, a quote or a line break does.
  [[['Indonesia — Jakarta, DKI', 'a;b', 'say "hi"', 'two\nlines']], 'Indonesia — Jakarta, DKI;"a;b";"say ""hi""";"two\nlines"\r\n'],
  [[['', 'x', '']], ';x;\r\n'],
  [[['=1+1', '@SUM(A1)']], "'=1+1;'@SUM(A1)\r\n"],
];

test('CSV for spreadsheets with a decimal comma: semicolons, decimal commas, the same cells', () => {
  for (const [rows, want] of COMMA_LOCALE) assert.equal(csvCommaLocale(csv(rows)), want, JSON.stringify(rows));
});
