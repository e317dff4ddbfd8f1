'use strict';
// Kabupaten/kota on the served page as a person uses them: a name typed and
// chosen, the ministry's method in one click, the search's cases (Enter on the
// only match, the line when nothing is found), the place kept for the next
// visit ("Lokasi tersimpan") and a device fix named after its kab/kota, both
// after a reload.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startSession, pauseClockAt } = require('./support/harness');
const { cardTimes, tableRows, text } = require('./support/page');
const { pageModule } = require('../js/support/load.js');

const ROWS = pageModule('logic/location.js').parseCityTable(
  fs.readFileSync(path.join(__dirname, '../../web/page/cities.json'), 'utf8'));
const BANDUNG = 'Indonesia — Kota Bandung (Jawa Barat)';
const OFFER = 'Jadwal resmi Kemenag RI untuk tempat ini';

// source: Kemenag RI's published 2026 timetable of Kota Bandung (32.73): the
// collection's June days (fixtures/kemenag-kabko-2026) and 21 June, copied by
// hand from the same publication (fixtures/methods/kemenag/32.73-dates.json).
const COLLECTED = fs.readFileSync(path.join(__dirname, '../js/fixtures/kemenag-kabko-2026/kabko-2026.jsonl'), 'utf8')
  .trim().split('\n').map((l) => JSON.parse(l)).find((o) => o.kode === '32.73');
const MORE = JSON.parse(fs.readFileSync(path.join(__dirname, '../js/fixtures/methods/kemenag/32.73-dates.json'), 'utf8'));
const JUNE = Object.fromEntries([...Object.entries(COLLECTED.jadwal), ...Object.entries(MORE.jadwal)]
  .filter(([day]) => day.startsWith('2026-06')));

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

const at = (iso) => (p) => pauseClockAt(p, new Date(iso));

async function options(page) {
  return page.$$eval('#city option', (os) => os.slice(1).map((o) => o.textContent));
}

async function fields(page) {
  return page.evaluate(() => ['lat', 'lon', 'tz', 'elev'].map((id) => document.getElementById(id).value));
}

// The start-up's device request refused, after its 450 ms (run out on a paused clock).
async function startedWithoutDevice(page, paused = true) {
  if (paused) await page.clock.runFor(500);
  await page.waitForFunction(() => /^Izin\/lokasi tidak tersedia: /.test(document.getElementById('gpsInfo').textContent));
}

// The start-up's device request answered with a fix (the page's own clock:
// a fix is stamped with the real time).
async function startedWithDevice(page) {
  await page.waitForFunction(() => /^Lokasi perangkat: /.test(document.getElementById('gpsInfo').textContent));
}

test('"bandung" typed, Kota Bandung chosen, the ministry\'s method in one click: June 2026 as the ministry publishes it', async () => {
  const { page, errors } = await s.openPage({ before: at('2026-06-15T09:00:00+07:00') });
  await startedWithoutDevice(page);
  await page.locator('#citySearch').pressSequentially('bandung');
  const list = await options(page);
  assert.equal(list[0], BANDUNG);
  await page.selectOption('#city', { label: BANDUNG });
  // Nothing typed: the row's point, fitted height and zone.
  const row = ROWS.find((r) => r.label === BANDUNG);
  assert.deepEqual(await fields(page), [String(row.lat), String(row.lon), '7', String(row.elev)]);
  assert.equal(await text(page, 'location'), BANDUNG);
  // The default method stays; the ministry's is offered beside the times.
  assert.equal(await page.$eval('#metode', (el) => el.value), 'bawaan');
  assert.equal(await page.isVisible('#kemenagOffer'), true);
  assert.equal(await text(page, 'kemenagOfferButton'), OFFER);
  await page.click('#kemenagOfferButton');
  assert.equal(await page.$eval('#metode', (el) => el.value), 'kemenag');
  assert.equal(await page.isVisible('#kemenagOffer'), false);
  const published = JUNE['2026-06-15'];
  assert.deepEqual(await cardTimes(page), [1, 4, 5, 6, 7].map((i) => published[i]));
  await page.clock.runFor(50);
  await page.waitForFunction(() => !document.getElementById('ttPrint').disabled, null, { timeout: 20000, polling: 50 });
  const rows = await tableRows(page, 'ttRows');
  assert.equal(rows.length, 30);
  const checked = Object.keys(JUNE).sort();
  assert.ok(checked.length >= 3, checked.join(', '));
  for (const day of checked) {
    const r = rows[Number(day.slice(8, 10)) - 1];
    assert.deepEqual(r.slice(2, 10), JUNE[day], day);
  }
  // Chosen once, the offer does not come back.
  await page.reload();
  await startedWithoutDevice(page);
  assert.equal(await page.$eval('#metode', (el) => el.value), 'kemenag');
  assert.equal(await page.isVisible('#kemenagOffer'), false);
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('search as people type: Enter picks the only match; a line says when nothing is found and what to try', async () => {
  const { page } = await s.openPage({ before: at('2026-06-15T09:00:00+07:00') });
  await startedWithoutDevice(page);
  const note = () => page.$eval('#citySearchNote', (el) => (el.hidden ? '' : el.textContent));
  // term, the line under the search, the label Enter gives (null: Enter chooses nothing)
  const cases = [
    ['Kota Surabaya', 'Satu lokasi cocok: tekan Enter untuk memilihnya.', 'Indonesia — Kota Surabaya (Jawa Timur)'],
    ['surabya', 'Tidak ada yang persis cocok dengan “surabya”; daftar memuat nama dengan ejaan yang mirip. ' +
      'Satu lokasi cocok: tekan Enter untuk memilihnya.', 'Indonesia — Kota Surabaya (Jawa Timur)'],
    ['Kab. Sleman', 'Satu lokasi cocok: tekan Enter untuk memilihnya.', 'Indonesia — Kabupaten Sleman (DI Yogyakarta)'],
    ['Mekah', 'Satu lokasi cocok: tekan Enter untuk memilihnya.', 'Arab Saudi — Makkah'],
    ['bandung', '', null],
    ['zzqx', 'Tidak ada lokasi yang cocok dengan “zzqx”. Coba nama kabupaten/kota tanpa awalan (Sleman, Bandung), ' +
      'nama ibu kotanya (Pelabuhan Ratu), nama kota dunia (Tokyo, Kuala Lumpur) atau periksa ejaannya; lintang dan ' +
      'bujur juga dapat diisi sendiri.', null],
  ];
  for (const [term, line, label] of cases) {
    await page.fill('#citySearch', '');
    await page.fill('#citySearch', term);
    assert.equal(await note(), line, term);
    const before = await text(page, 'location');
    await page.press('#citySearch', 'Enter');
    assert.equal(await text(page, 'location'), label || before, term);
  }
  // Jogja and Pelabuhan Ratu by the names people use.
  await page.fill('#citySearch', 'jogja');
  assert.equal((await options(page))[0], 'Indonesia — Kota Yogyakarta (DI Yogyakarta)');
  await page.fill('#citySearch', 'Pelabuhan Ratu');
  assert.equal((await options(page))[0], 'Indonesia — Kabupaten Sukabumi (Jawa Barat)');
  await page.context().close();
});

test('the place chosen is kept: after a reload without a device position it is used, labelled "Lokasi tersimpan"', async () => {
  // Paused at the real time, so that the start-up's request waits for the
  // test: the reload is looked at before its 450 ms, however busy the machine.
  const { page, context } = await s.openPage({ before: (p) => pauseClockAt(p, Date.now()) });
  await startedWithoutDevice(page);
  await page.fill('#citySearch', 'Kota Bandung');
  await page.press('#citySearch', 'Enter');
  assert.equal(await text(page, 'location'), BANDUNG);
  const times = await cardTimes(page);
  // Reminders turned on, allowed: at start-up they have no schedule yet, and say so.
  await context.grantPermissions(['notifications']);
  await page.check('#reminderToggle');
  await page.reload();
  assert.deepEqual(await fields(page), ['', '', '7', '0']);
  assert.match(await text(page, 'reminderInfo'), /^Pengingat aktif, tetapi belum ada jadwal yang diikuti/);
  await startedWithoutDevice(page);
  assert.equal(await text(page, 'location'), `Lokasi tersimpan • ${BANDUNG}`);
  const row = ROWS.find((r) => r.label === BANDUNG);
  assert.deepEqual(await fields(page), [String(row.lat), String(row.lon), '7', String(row.elev)]);
  assert.deepEqual(await cardTimes(page), times);
  assert.equal(await text(page, 'reminderInfo'), 'Pengingat aktif untuk jadwal hari ini selama halaman ini terbuka.');
  // A device position that does come is the place, as before (a fix is
  // stamped with the real time: the clock goes on from it).
  await page.clock.setSystemTime(Date.now());
  await page.clock.resume();
  await context.grantPermissions(['geolocation']);
  await context.setGeolocation({ latitude: -30, longitude: 80, accuracy: 20 });
  await page.reload();
  await startedWithDevice(page);
  assert.equal(await text(page, 'location'), 'Lokasi perangkat • ±20 m');
  await page.context().close();
});

test('a device fix is named after its kab/kota, with its height and zone, and kept so after a reload', async () => {
  const { page, context } = await s.openPage({
    before: async (p, c) => {
      await c.grantPermissions(['geolocation']);
      await c.setGeolocation({ latitude: -6.93, longitude: 107.62, accuracy: 20 });
    },
  });
  await startedWithDevice(page);
  const row = ROWS.find((r) => r.label === BANDUNG);
  const named = await text(page, 'location');
  assert.match(named, /^Lokasi perangkat • ±20 m • 1(\.\d)? km dari Indonesia — Kota Bandung \(Jawa Barat\)$/);
  assert.deepEqual((await fields(page)).slice(2), ['7', String(row.elev)]);
  assert.match(await text(page, 'gpsInfo'), /Terdekat: Indonesia — Kota Bandung \(Jawa Barat\), 1(\.\d)? km; elevasi \d+ m dan zona WIB/);
  // The ministry's method is offered for the kab/kota the fix lies in.
  assert.equal(await page.isVisible('#kemenagOffer'), true);
  // The next visit finds the device again, named the same.
  await page.reload();
  await startedWithDevice(page);
  assert.equal(await text(page, 'location'), named);
  // Without it, the kept place says where it was.
  await context.clearPermissions();
  await page.reload();
  await startedWithoutDevice(page, false);
  assert.match(await text(page, 'location'), /^Lokasi tersimpan • 1(\.\d)? km dari Indonesia — Kota Bandung \(Jawa Barat\)$/);
  assert.deepEqual((await fields(page)).slice(0, 2), ['-6.93', '107.62']);
  await page.context().close();
});
