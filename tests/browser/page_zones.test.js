'use strict';
// Zones by name on the served page: a city chosen from the list takes its
// zone's offset of the date (summer time), in the daily view, in each day of
// the month table, the CSV and the .ics; and the high-latitude rule as a limit
// keeps the month table free of jumps.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const ICAL = require('ical.js');
const { startSession } = require('./support/harness');
const { calculate, noGeolocation, cardTimes, tableRows, text } = require('./support/page');
const { adhanTimes } = require('../js/support/adhan.js');

const ROWS = require('../js/support/load.js').pageModule('logic/location.js').parseCityTable(fs.readFileSync(path.join(__dirname, '../../web/page/cities.json'), 'utf8'));
const indexOf = (label) => ROWS.findIndex((r) => r.label === label);
const BERLIN = 'Jerman — Berlin';
// The table's columns: date, Hijri, Imsak, Subuh, Syuruq, Dhuha, Zuhur, Asar, Magrib, Isya.
const COL = { subuh: 3, syuruq: 4, zuhur: 6, asar: 7, magrib: 8, isya: 9 };
const minutes = (t) => Number(t.slice(0, 2)) * 60 + Number(t.slice(3, 5));

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

async function openPage() {
  const { page, errors } = await s.openPage({
    before: noGeolocation,
  });
  return { page, errors };
}

async function chooseCity(page, day, label) {
  await page.fill('#day', day);
  await page.fill('#citySearch', label.split(' — ')[1].replace(/ \(.*$/, ''));
  await page.selectOption('#city', String(indexOf(label)));
  await page.waitForFunction((l) => document.getElementById('location').textContent === l, label);
}

// Waits for the month table of the given title to be complete.
async function tableDone(page, title) {
  await page.waitForFunction((t) => document.getElementById('ttTitle').textContent === t &&
    !document.getElementById('ttPrint').disabled, title, { timeout: 30000, polling: 50 });
  return tableRows(page, 'ttRows');
}

async function grab(page, id) {
  const [d] = await Promise.all([page.waitForEvent('download'), page.click('#' + id)]);
  return fs.readFileSync(await d.path(), 'utf8');
}

// adhan's rule for the latitude (HighLatitudeRule.recommended): the seventh of
// the night beyond 48°, where ours limits too; the middle of the night nearer
// the equator, which never reaches a real time there.
const adhanRule = (lat) => (lat > 48 ? 'seventh' : 'middle');

// Our minute is the instant rounded up: it lies in [exact, exact + 1), with a
// quarter minute of model difference either side. An offset an hour wrong is 60.
function assertNearAdhan(ours, instant, day, tz, what) {
  const local = (instant - Date.parse(day + 'T00:00:00Z')) / 60000 + tz * 60;
  const d = ours - local;
  assert.ok(d > -0.25 && d < 1.25, `${what}: ours ${ours} min, adhan ${local.toFixed(2)} min at UTC${tz >= 0 ? '+' : ''}${tz}`);
}

test('London, New York and Sydney from the list: summer and winter offsets, times as npm adhan', async () => {
  // source: the published civil time of each place on those dates (BST from
  // 29-03-2026, EDT from 08-03-2026, AEDT from 04-10-2026); times: npm adhan.
  const cases = [
    ['Inggris Raya — London', '2026-06-21', 1, 'UTC+1 · BST'],
    ['Inggris Raya — London', '2026-12-21', 0, 'UTC+0 · GMT'],
    ['Amerika Serikat — New York City', '2026-06-21', -4, 'UTC-4 · EDT'],
    ['Amerika Serikat — New York City', '2026-12-21', -5, 'UTC-5 · EST'],
    ['Australia — Sydney', '2026-06-21', 10, 'UTC+10 · AEST'],
    ['Australia — Sydney', '2026-12-21', 11, 'UTC+11 · AEDT'],
  ];
  const { page, errors } = await openPage();
  for (const [label, day, tz, zone] of cases) {
    await chooseCity(page, day, label);
    const row = ROWS[indexOf(label)];
    assert.equal(await page.$eval('#tz', (el) => el.value), String(tz), `${label} ${day} field`);
    assert.equal(await text(page, 'tzLabel'), `${zone} (${row.zone})`, `${label} ${day}`);
    assert.ok((await text(page, 'dateInfo')).includes(` • ${zone} • `), `${label} ${day}: ${await text(page, 'dateInfo')}`);
    const cards = await cardTimes(page);
    const ref = adhanTimes(day, row.lat, row.lon, adhanRule(row.lat));
    ['subuh', 'zuhur', 'asar', 'magrib', 'isya'].forEach((k, i) => {
      assertNearAdhan(minutes(cards[i]), ref[k], day, tz, `${label} ${day} ${k}`);
    });
  }
  // A typed offset stays as typed: another date does not move it.
  await page.fill('#tz', '0');
  await calculate(page, { day: '2026-06-21' });
  assert.equal(await page.$eval('#tz', (el) => el.value), '0');
  assert.equal(await text(page, 'tzLabel'), 'UTC+0');
  assert.equal(await text(page, 'location'), 'Koordinat manual');
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('Berlin, March 2026: the table, the CSV and the .ics change offset on 29 March', async () => {
  const { page } = await openPage();
  await chooseCity(page, '2026-03-15', BERLIN);
  const rows = await tableDone(page, 'Jadwal Salat Maret 2026');
  assert.equal(rows.length, 31);
  const row = ROWS[indexOf(BERLIN)];
  // source: EU summer time from 01:00 UTC on the last Sunday of March.
  const tzOf = (d) => (d < 29 ? 1 : 2);
  const day = (d) => '2026-03-' + String(d).padStart(2, '0');
  rows.forEach((r, i) => {
    const ref = adhanTimes(day(i + 1), row.lat, row.lon, adhanRule(row.lat));
    // (Asar left out: adhan takes the shadow rule's declination at 0h UT, a
    // minute apart near the equinox; see tests/js/methods.test.js.)
    for (const k of ['syuruq', 'zuhur', 'magrib']) assertNearAdhan(minutes(r[COL[k]]), ref[k], day(i + 1), tzOf(i + 1), `${day(i + 1)} ${k}`);
  });
  const changed = await page.$$eval('#ttRows tr.tt-zone', (trs) => trs.map((tr) => tr.cells[0].textContent));
  assert.equal(changed.length, 1);
  assert.match(changed[0], /^Min, 29-03/);
  assert.match(await text(page, 'ttPlace'), / • UTC\+1 · CET; mulai 29-03-2026 UTC\+2 · CEST • /);

  const csv = (await grab(page, 'ttCsv')).replace(/^\ufeff/, '').trimEnd().split('\r\n').map((l) => l.split(','));
  const zoneCol = csv[0].indexOf('Zona');
  const zuhurCol = csv[0].indexOf('Zuhur');
  assert.ok(zoneCol > 0 && zuhurCol > 0);
  csv.slice(1).forEach((line, i) => {
    assert.equal(line[zoneCol], tzOf(i + 1) === 1 ? 'UTC+1 · CET' : 'UTC+2 · CEST', line[0]);
    assert.equal(line[zuhurCol], rows[i][COL.zuhur], line[0]);
  });

  const comp = new ICAL.Component(ICAL.parse(await grab(page, 'ttIcs')));
  assert.deepEqual(comp.getAllSubcomponents('vtimezone').map((z) => [z.getFirstPropertyValue('tzid'),
    z.getFirstSubcomponent('standard').getFirstPropertyValue('tzname')]), [['UTC+0100', 'CET'], ['UTC+0200', 'CEST']]);
  for (const z of comp.getAllSubcomponents('vtimezone')) ICAL.TimezoneService.register(z);
  const zuhur = comp.getAllSubcomponents('vevent').map((v) => new ICAL.Event(v)).filter((e) => e.summary === 'Zuhur');
  assert.equal(zuhur.length, 31);
  zuhur.forEach((e, i) => {
    const d = day(i + 1);
    assert.equal(e.startDate.toString().slice(0, 16), d + 'T' + rows[i][COL.zuhur], d);
    assert.equal(e.startDate.utcOffset(), tzOf(i + 1) * 3600, d);
    assert.equal(e.startDate.toUnixTime() * 1000, Date.parse(d + 'T' + rows[i][COL.zuhur] + ':00Z') - tzOf(i + 1) * 3600000, d);
  });
  await page.context().close();
});

test('Berlin, July 2026: every Isya of the .ics after its Magrib, at the table\'s times', async () => {
  const { page } = await openPage();
  await chooseCity(page, '2026-07-10', BERLIN);
  const rows = await tableDone(page, 'Jadwal Salat Juli 2026');
  const comp = new ICAL.Component(ICAL.parse(await grab(page, 'ttIcs')));
  for (const z of comp.getAllSubcomponents('vtimezone')) ICAL.TimezoneService.register(z);
  const byDay = new Map();
  for (const v of comp.getAllSubcomponents('vevent')) {
    const e = new ICAL.Event(v);
    const d = e.uid.slice(6, 16);
    if (!byDay.has(d)) byDay.set(d, {});
    byDay.get(d)[e.summary] = e.startDate;
  }
  assert.equal(byDay.size, 31);
  rows.forEach((r, i) => {
    const d = '2026-07-' + String(i + 1).padStart(2, '0');
    const ev = byDay.get(d);
    assert.ok(ev.Isya.toUnixTime() > ev.Magrib.toUnixTime(), `${d}: Isya ${ev.Isya} after Magrib ${ev.Magrib}`);
    assert.equal(ev.Isya.utcOffset(), 7200, d);
    assert.equal(ev.Isya.toString().slice(11, 16), r[COL.isya].replace('*', ''), d);
  });
  await page.context().close();
});

test('52° N through 2026: the table as shown moves Subuh and Isya by 15 minutes a day at most', async () => {
  const { page } = await openPage();
  const place = { lat: '52', lon: '5', tz: '1', elev: '0', ihtiyat: '0' };
  const all = [];
  for (let m = 1; m <= 12; m++) {
    const day = `2026-${String(m).padStart(2, '0')}-15`;
    assert.equal((await calculate(page, { ...place, day })).cls, 'ok', day);
    const title = await text(page, 'ttTitle');
    all.push(...(await tableDone(page, title)).map((r) => [r[0], r[COL.subuh], r[COL.isya]]));
  }
  assert.equal(all.length, 365);
  const jumps = [];
  for (let i = 1; i < all.length; i++) {
    for (const c of [1, 2]) {
      const a = minutes(all[i - 1][c]);
      const b = minutes(all[i][c]);
      if (Math.abs(b - a) > 15) jumps.push(`${all[i - 1][0]} ${all[i - 1][c]} → ${all[i][0]} ${all[i][c]}`);
    }
  }
  assert.deepEqual(jumps, []);
  // The other choice keeps the real times: twilight's return is a jump of hours.
  await page.selectOption('#highLatMode', 'kosong');
  assert.equal(await page.$eval('#highLatMode', (el) => el.selectedOptions[0].textContent), 'hanya bila tidak terjadi');
  assert.equal((await calculate(page, { ...place, day: '2026-07-15' })).cls, 'ok');
  const july = (await tableDone(page, 'Jadwal Salat Juli 2026')).map((r) => minutes(r[COL.isya]));
  assert.ok(july.some((m, i) => i > 0 && Math.abs(m - july[i - 1]) > 60), july.join(' '));
  await page.context().close();
});

test('Berlin, a date after summer time ends: the month\'s conjunction at the offset in force then', async () => {
  // source: the conjunction of October 2026 at 15:49:58.5 UTC (the engine's
  // published worked example); Berlin keeps CEST (UTC+2) until 25 October.
  const { page } = await openPage();
  await chooseCity(page, '2026-10-30', BERLIN);
  assert.equal(await page.$eval('#tz', (el) => el.value), '1');
  const rows = await tableRows(page, 'conjRows');
  assert.deepEqual(rows, [['10-10-2026 17:49:58 CEST', '10-10-2026 15:49:58']]);
  assert.match(await text(page, 'conjSummary'), / • UTC\+1 · CET$/);
  await page.context().close();
});
