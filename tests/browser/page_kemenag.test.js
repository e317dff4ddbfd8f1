'use strict';
// The Kemenag method as a user runs it: "Metode" Kemenag RI, the ministry's
// coordinates and a height typed, the month timetable on the page against the
// ministry's published timetable of that month.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startSession, pauseClockAt } = require('./support/harness');
const { calculate, cardTimes, tableRows } = require('./support/page');

// source: Kemenag RI's published 2026 timetable of Kota Administrasi Jakarta
// Pusat (tests/js/fixtures/methods/kemenag/README.md), at the coordinates it lists;
// WIB. Jakarta Pusat lies on the coast: height 0 m is typed (any of 0–32 m gives the same).
const REF = JSON.parse(fs.readFileSync(path.join(__dirname, '../js/fixtures/methods/kemenag/31.71.json'), 'utf8'));
const PLACE = { day: '2026-06-15', lat: String(REF.lat), lon: String(REF.lng), tz: '7', elev: '0' };

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

test('Kemenag RI: June 2026 at Jakarta Pusat in the daily cards and the month timetable, every time as the ministry publishes it', async () => {
  const { page } = await s.openPage({ before: (p) => pauseClockAt(p, new Date('2026-06-15T09:00:00+07:00')) });
  await page.selectOption('#metode', 'kemenag');
  assert.equal((await calculate(page, PLACE)).cls, 'ok');
  // The daily cards of that day: Subuh, Zuhur, Asar, Magrib, Isya as published.
  const published = REF.jadwal[PLACE.day];
  assert.deepEqual(await cardTimes(page), [1, 4, 5, 6, 7].map((i) => published[i]));
  await page.clock.runFor(50);
  await page.waitForFunction(() => !document.getElementById('ttPrint').disabled, null, { timeout: 20000, polling: 50 });
  const rows = await tableRows(page, 'ttRows');
  const days = Object.keys(REF.jadwal).filter((d) => d.startsWith('2026-06'));
  assert.equal(rows.length, days.length);
  days.forEach((day, i) => {
    // Columns: date, Hijri, then Imsak … Isya in the published order.
    const shown = /(\d+)-(\d\d)(?:-2026)?$/.exec(rows[i][0]);
    assert.deepEqual(shown && [Number(shown[1]), shown[2]], [Number(day.slice(8, 10)), day.slice(5, 7)], rows[i][0]);
    assert.deepEqual(rows[i].slice(2, 10), REF.jadwal[day], day);
  });
  await page.context().close();
});
