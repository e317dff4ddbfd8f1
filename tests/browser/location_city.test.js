'use strict';
// The city list on the served page: the first list, searching, the selection
// kept or dropped while typing, choosing a city, the placeholder entry, and
// an unreadable table.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startSession } = require('./support/harness');
const { calculate, noGeolocation, placeDevice, status, text } = require('./support/page');

const { pageModule } = require('../js/support/load.js');

const ROWS = pageModule('logic/location.js').parseCityTable(
  fs.readFileSync(path.join(__dirname, '../../web/page/cities.json'), 'utf8'));
const SEMARANG = 'Indonesia — Kota Semarang (Jawa Tengah)';
const JAKARTA = 'Indonesia — Kota Administrasi Jakarta Pusat (DKI Jakarta)';
// A device fix near a row of the table is named after it.
const NEAR_JAKARTA = /^Lokasi perangkat • ±35 m • \d+(\.\d)? km dari Indonesia — Kota Administrasi Jakarta Pusat \(DKI Jakarta\)$/;
const ALL = 'Pilih lokasi — atau gunakan input manual';
const MATCH = 'Pilih lokasi yang sesuai…';
const { PAGE } = require('../js/support/check.js');

const DONE = { text: PAGE.DONE, cls: 'ok' };
const DAY = '2026-10-12';

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });


async function openPage() {
  const opened = await s.openPage({ before: noGeolocation });
  await opened.page.fill('#day', DAY);
  return opened;
}

// A page that holds a device fix of Jakarta, ±35 m, taken through the GPS button.
async function openWithFix() {
  const opened = await s.openPage();
  await opened.page.fill('#day', DAY);
  await placeDevice(opened.page, { latitude: -6.2, longitude: 106.8166667, accuracy: 35 });
  return opened;
}

async function options(page) {
  return page.$$eval('#city option', (os) => os.map((o) => [o.value, o.textContent]));
}

async function selected(page) {
  return page.$eval('#city', (el) => el.value);
}

async function fields(page) {
  return page.evaluate(() => ['lat', 'lon', 'tz', 'elev'].map((id) => document.getElementById(id).value));
}

const indexOf = (label) => ROWS.findIndex((r) => r.label === label);
const rowOption = (label) => [String(indexOf(label)), label];

test('the first list: the placeholder and the first 180 rows, nothing chosen', async () => {
  const { page, errors } = await openPage();
  const list = await options(page);
  assert.equal(list.length, 181);
  assert.deepEqual(list[0], ['manual', ALL]);
  assert.deepEqual(list.slice(1), ROWS.slice(0, 180).map((r, i) => [String(i), r.label]));
  assert.equal(list[1][1], 'Indonesia — Kabupaten Aceh Selatan (Aceh)');
  assert.equal(await selected(page), 'manual');
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('searching rebuilds the list under the matching placeholder', async () => {
  const { page } = await openPage();
  const diy = ROWS.filter((r) => r.label.endsWith('(DI Yogyakarta)') && !r.label.includes('— Kota Yogyakarta'))
    .map((r) => rowOption(r.label));
  const cases = [
    // The city first, then the kabupaten of its province.
    ['Yogyakarta', [['manual', MATCH], rowOption('Indonesia — Kota Yogyakarta (DI Yogyakarta)'), ...diy]],
    ['YOGYAKARTA', [['manual', MATCH], rowOption('Indonesia — Kota Yogyakarta (DI Yogyakarta)'), ...diy]],
    ['semarang', [['manual', MATCH], rowOption(SEMARANG), rowOption('Indonesia — Kabupaten Semarang (Jawa Tengah)')]],
    ['  Makkah  ', [['manual', MATCH], rowOption('Arab Saudi — Makkah')]],
    ['qqqzzz', [['manual', MATCH]]],
    ['   ', [['manual', ALL], ...ROWS.slice(0, 180).map((r, i) => [String(i), r.label])]],
  ];
  for (const [term, want] of cases) {
    await page.fill('#citySearch', term);
    assert.deepEqual(await options(page), want, JSON.stringify(term));
    assert.equal(await selected(page), 'manual', JSON.stringify(term));
  }
  // Typing never calculates.
  assert.equal(await text(page, 'status'),
    'Lokasi belum dipastikan. Izinkan lokasi perangkat atau masukkan koordinat sendiri.');
  assert.deepEqual(await fields(page), ['', '', '7', '0']);
  await page.context().close();
});

test('choosing "Indonesia — Kota Semarang (Jawa Tengah)" fills the fields and calculates', async () => {
  const { page } = await openPage();
  await page.fill('#citySearch', 'semarang');
  const row = ROWS[indexOf(SEMARANG)];
  await page.selectOption('#city', String(indexOf(SEMARANG)));
  assert.deepEqual(await fields(page), [String(row.lat), String(row.lon), '7', String(row.elev)]);
  assert.deepEqual(await status(page), DONE);
  assert.equal(await text(page, 'location'), SEMARANG);
  assert.equal(await text(page, 'dateInfo'),
    `Senin, 12-10-2026 • ${row.lat.toFixed(5)}°, ${row.lon.toFixed(5)}° • UTC+7 · WIB • elevasi ${row.elev} m`);
  assert.equal(await text(page, 'tzLabel'), 'UTC+7 · WIB (Asia/Jakarta)');
  assert.notEqual(await text(page, 'timeMagrib'), '--:--');
  await page.context().close();
});

test('a city west of Greenwich reaches the fields with its zone\'s offset', async () => {
  const { page } = await openPage();
  await page.fill('#citySearch', 'caracas');
  await page.selectOption('#city', String(indexOf('Venezuela — Caracas')));
  const row = ROWS[indexOf('Venezuela — Caracas')];
  assert.equal(row.zone, 'America/Caracas');
  assert.deepEqual(await fields(page), [String(row.lat), String(row.lon), '-4', '0']);
  assert.equal(await text(page, 'location'), 'Venezuela — Caracas');
  await page.context().close();
});

test('typing keeps the chosen city while it matches, then drops it and keeps the fields', async () => {
  const { page } = await openPage();
  const semarang = String(indexOf(SEMARANG));
  const row = ROWS[indexOf(SEMARANG)];
  await page.fill('#citySearch', 'semarang');
  await page.selectOption('#city', semarang);
  assert.deepEqual(await status(page), DONE);
  // A marker in the status line shows whether anything calculates again.
  await page.evaluate(() => { document.getElementById('status').textContent = 'marker'; });

  for (const term of ['sema', 'KOTA SEMARANG', 'tengah']) {
    await page.fill('#citySearch', term);
    assert.equal(await selected(page), semarang, term);
  }
  await page.fill('#citySearch', 'jakarta');
  assert.equal(await selected(page), 'manual');
  assert.deepEqual(await fields(page), [String(row.lat), String(row.lon), '7', String(row.elev)]);
  assert.equal(await text(page, 'status'), 'marker');
  // The fields alone now carry no city: the next calculation says so.
  assert.deepEqual(await calculate(page), DONE);
  assert.equal(await text(page, 'location'), 'Koordinat manual');
  await page.context().close();
});

test('choosing the placeholder drops the device fix and changes no field', async () => {
  const { page } = await openWithFix();
  assert.match(await text(page, 'location'), NEAR_JAKARTA);
  const before = await fields(page);
  // The list already shows the placeholder; choosing it again is a change.
  assert.equal(await selected(page), 'manual');
  await page.dispatchEvent('#city', 'change');
  assert.deepEqual(await fields(page), before);
  // The fields still hold the fix: only a dropped fix names them as typed.
  assert.deepEqual(await calculate(page), DONE);
  assert.equal(await text(page, 'location'), 'Koordinat manual');
  await page.context().close();
});

test('choosing a city drops a device fix held before', async () => {
  const { page } = await openWithFix();
  await page.fill('#citySearch', 'jakarta');
  await page.selectOption('#city', String(indexOf(JAKARTA)));
  const row = ROWS[indexOf(JAKARTA)];
  assert.deepEqual(await fields(page), [String(row.lat), String(row.lon), '7', String(row.elev)]);
  // A fix still held would keep the city's name off the label.
  assert.equal(await text(page, 'location'), JAKARTA);
  // Back on the fix's own coordinates, the place is typed, not the device's.
  assert.deepEqual(await calculate(page, { lat: '-6.2000000', lon: '106.8166667' }), DONE);
  assert.equal(await text(page, 'location'), 'Koordinat manual');
  await page.context().close();
});

test('an unreadable city table leaves only the placeholder, silently', async () => {
  const { page, errors } = await s.openPage({
    before: async (p) => {
      await noGeolocation(p);
      await p.route((url) => url.pathname === '/', async (route) => {
        const res = await route.fetch();
        const body = (await res.text()).replace(
          /(<script type="application\/json" id="cityData">)[\s\S]*?(<\/script>)/, '$1[{"label": broken$2');
        await route.fulfill({ response: res, body });
      });
    },
  });
  assert.deepEqual(await options(page), [['manual', ALL]]);
  await page.fill('#citySearch', 'semarang');
  assert.deepEqual(await options(page), [['manual', MATCH]]);
  // No term finds a city: the table holds none.
  for (const term of ['a', 'jakarta', 'yogyakarta']) {
    await page.fill('#citySearch', term);
    assert.deepEqual(await options(page), [['manual', MATCH]], term);
  }
  assert.deepEqual(errors, []);
  assert.equal(await text(page, 'status'),
    'Lokasi belum dipastikan. Izinkan lokasi perangkat atau masukkan koordinat sendiri.');
  await page.context().close();
});
