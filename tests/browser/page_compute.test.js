'use strict';
// The calculation run: validation, daily results, the error path and the
// date buttons. Reference values are the worked Jakarta schedule of 2026-03-20.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession } = require('./support/harness');
const { calculate, fillFields, status, cardTimes, metricRows, tableRows, text } = require('./support/page');

const { PAGE } = require('../js/support/check.js');

const { DONE: OK, NO_COORDS, BAD_INPUT, RANGE } = PAGE;
// The page's own words for a day the kernel cannot compute (the engine's own
// message stays with the engine).
const OUT_OF_KERNEL = 'Tanggal di luar rentang hisab: 01-01-2026 s.d. 31-12-2075.';

const JAKARTA = { day: '2026-03-20', lat: '-6.2', lon: '106.8167', tz: '7', elev: '8', ihtiyat: '0' };
// source: the reference worked schedule (see tests/js/engine-prayer.test.js).
const JAKARTA_TIMES = ['04:48', '12:01', '15:11', '18:04', '19:13'];

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

// The device clock stands on another day than the schedules, so no card is marked.
async function freshPage(options = {}) {
  const { page } = await s.openPage({ before: (p) => p.clock.setFixedTime(new Date('2026-04-01T06:00:00Z')), ...options });
  return page;
}

test('Jakarta, 2026-03-20, typed in by hand', async () => {
  const page = await freshPage();
  assert.deepEqual(await calculate(page, JAKARTA), { text: OK, cls: 'ok' });
  assert.deepEqual(await cardTimes(page), JAKARTA_TIMES);
  assert.equal(await text(page, 'location'), 'Koordinat manual');
  assert.equal(await text(page, 'dateInfo'), 'Jumat, 20-03-2026 • -6.20000°, 106.81670° • UTC+7 · WIB • elevasi 8 m');
  // dec -0.1607, eot -7.5187, transit 12.0042 h (720.25 min, to the nearest minute), syuruq 05:57.
  assert.deepEqual(await metricRows(page, 'metrics'), [
    ['Deklinasi Matahari', '-0.161°'],
    ['Perata waktu', '-7.52 menit'],
    ['Transit / Zawal', '12:00'],
    ['Syuruq / Terbit', '05:57'],
  ]);

  const astro = await metricRows(page, 'astro');
  assert.deepEqual(astro.map((r) => r[0]), ['Subuh • h', 'Isya • h', 'Magrib / Syuruq • h', 'Asar • h', 'Metode Asar',
    'Ihtiyat', 'Magrib (lokal)', 'Matahari toposentris', 'Bulan geosentris', 'Bulan toposentris', 'Elongasi geosentris']);
  assert.deepEqual(astro.slice(0, 7).map((r) => r[1]),
    ['−18.0000°', '−18.0000°', '-0.9163°', '42.1238°', 'Jumhur 1×', '0 menit', '20-03-2026 18:04 WIB']);
  const num = (v) => {
    assert.match(v, /^[+-]?\d+\.\d{3}°$/);
    return Number(v.slice(0, -1));
  };
  const [sun, geo, topo, elong] = astro.slice(7).map((r) => num(r[1]));
  assert.match(astro[7][1], /^[+-]/, 'signed');
  assert.match(astro[10][1], /^\d/, 'elongation unsigned');
  // Magrib is the sunset (Sun at -0.9163°) rounded up by under a minute.
  assert.ok(sun <= -0.9163 && sun > -1.2, 'Sun just below the sunset altitude: ' + sun);
  // The Moon a day and a half old: some 17° from the Sun, lowered by its parallax.
  assert.ok(elong > 14 && elong < 21, 'elongation ' + elong);
  assert.ok(geo - topo > 0.8 && geo - topo < 1.0, 'parallax ' + (geo - topo));
  // The same instant and place appear as K1 in the lunar table.
  const k1 = (await tableRows(page, 'lunarRows'))[1];
  assert.deepEqual(k1.slice(1, 7), ['K1', '20-03-2026', '18:04', astro[8][1].slice(0, -1), astro[9][1].slice(0, -1), astro[10][1].slice(0, -1)]);
  await page.context().close();
});

test('options change the astronomical details', async () => {
  const page = await freshPage();
  assert.equal((await calculate(page, { ...JAKARTA, asr: '2', ihtiyat: '2.5' })).cls, 'ok');
  const astro = Object.fromEntries(await metricRows(page, 'astro'));
  assert.equal(astro['Metode Asar'], 'Hanafi 2×');
  assert.equal(astro.Ihtiyat, '2.5 menit');
  // Hanafi: the shadow is twice as long, the Sun lower than 42.1238° at Asar.
  assert.ok(Number(astro['Asar • h'].slice(0, -1)) < 42.1238);
  await page.context().close();
});

// Fields on top of Jakarta, expected status message, the fields marked.
const INVALID = [
  [{ lat: '' }, NO_COORDS, ['lat']],
  [{ lon: '' }, NO_COORDS, ['lon']],
  [{ lat: '', day: '' }, NO_COORDS, ['day', 'lat']],
  [{ day: '' }, BAD_INPUT, ['day']],
  [{ day: '', lat: '91' }, BAD_INPUT, ['day', 'lat']],
  [{ lat: 'abc' }, BAD_INPUT, ['lat']],
  [{ lat: "6°55' BT" }, BAD_INPUT, ['lat']],
  [{ lat: "-6°55' LS", lon: '106,8,1', tz: 'WIB' }, BAD_INPUT, ['lat', 'lon', 'tz']],
  [{ lat: '91' }, RANGE, ['lat']],
  [{ lat: "90°30' LS" }, RANGE, ['lat']],
  [{ lat: '-90.5' }, RANGE, ['lat']],
  [{ lon: '180.5' }, RANGE, ['lon']],
  [{ lon: '-181' }, RANGE, ['lon']],
  [{ tz: '14.5' }, RANGE, ['tz']],
  [{ tz: '-12.5' }, RANGE, ['tz']],
  [{ ihtiyat: '10.5' }, RANGE, ['ihtiyat']],
  [{ ihtiyat: '-0.5' }, RANGE, ['ihtiyat']],
  [{ elev: '100000000' }, RANGE, ['elev']],
  [{ elev: '-100000000' }, RANGE, ['elev']],
  [{ elev: '9000.5' }, RANGE, ['elev']],
  [{ elev: '-501', lat: '95' }, RANGE, ['lat', 'elev']],
  [{ day: '2025-12-31' }, OUT_OF_KERNEL, ['day']],
  [{ day: '2076-06-01' }, OUT_OF_KERNEL, ['day']],
];

// The fields marked invalid, each with the line under it that names what it takes.
const marked = (page) => page.$$eval('#pengaturan [aria-invalid="true"]', (els) => els.map((el) => {
  const note = document.getElementById(el.getAttribute('aria-describedby').split(' ').pop());
  return [el.id, note.textContent];
}));
const TAKES = {
  day: /^Tanggal Masehi/,
  lat: /^Lintang −90…90: desimal .* LU\/LS \(6°55′ LS\)\.$/,
  lon: /^Bujur −180…180: desimal .* BT\/BB/,
  tz: /^UTC ± jam −12…14/,
  elev: /^Elevasi −500…9000 m/,
  ihtiyat: /^Ihtiyat 0…10 menit/,
};

// What a run writes. The hilal map and the Hijri calendar work on in the
// background (an edited field stops the map by design), so they are left out.
const runPanels = (page) =>
  page.$$eval('.right > .panel:not(#hilalMapSection):not(#hijriCalendar)', (els) => els.map((el) => el.innerHTML));

test('refused input: message in the error style, earlier results kept', async () => {
  const page = await freshPage();
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  // The month table is built after the run, in slices: compare once it stands.
  await page.waitForSelector('#ttPrint:not([disabled])', { timeout: 30000 });
  // The result panels keep their content (a failed run only dims them).
  const panels = () => runPanels(page);
  const before = await panels();
  for (const [change, message, fields] of INVALID) {
    await fillFields(page, JAKARTA);
    assert.deepEqual(await calculate(page, change), { text: message, cls: 'error' }, JSON.stringify(change));
    assert.deepEqual(await panels(), before, 'results unchanged after ' + JSON.stringify(change));
    const got = await marked(page);
    assert.deepEqual(got.map(([id]) => id), fields, 'marked after ' + JSON.stringify(change));
    for (const [id, note] of got) assert.match(note, TAKES[id], id);
  }
  // A good run clears every mark and its line.
  await fillFields(page, JAKARTA);
  assert.equal((await calculate(page)).cls, 'ok');
  assert.deepEqual(await marked(page), []);
  assert.equal(await page.locator('.field-error').count(), 0);
  await page.context().close();
});

// Accepted edges: fields, then the expected date line.
const ACCEPTED = [
  // Empty zone, elevation and ihtiyat count as 0.
  [{ day: '2026-03-20', lat: '51.5', lon: '0', tz: '', elev: '', ihtiyat: '' }, 'Jumat, 20-03-2026 • 51.50000°, 0.00000° • UTC+0 • elevasi 0 m'],
  [{ day: '2026-03-20', lat: '28.6139', lon: '77.209', tz: '5.5', elev: '216', ihtiyat: '10' }, 'Jumat, 20-03-2026 • 28.61390°, 77.20900° • UTC+5.5 • elevasi 216 m'],
  [{ day: '2026-03-20', lat: '-23.55', lon: '-46.63', tz: '-3', elev: '760', ihtiyat: '0' }, 'Jumat, 20-03-2026 • -23.55000°, -46.63000° • UTC-3 • elevasi 760 m'],
  // Degrees and minutes with the hemisphere, as maps print them.
  [{ day: '2026-03-20', lat: "6°10' LS", lon: "106°49'30\" BT", tz: '7', elev: '8', ihtiyat: '0' }, 'Jumat, 20-03-2026 • -6.16667°, 106.82500° • UTC+7 · WIB • elevasi 8 m'],
  [{ day: '2026-03-20', lat: "40°42′46″ LU", lon: '74°0′22″ BB', tz: '-5', elev: '0', ihtiyat: '0' }, 'Jumat, 20-03-2026 • 40.71278°, -74.00611° • UTC-5 • elevasi 0 m'],
  // The largest zone, at Kiritimati.
  [{ day: '2026-03-20', lat: '1.8709', lon: '-157.3962', tz: '14', elev: '0', ihtiyat: '0' }, 'Jumat, 20-03-2026 • 1.87090°, -157.39620° • UTC+14 • elevasi 0 m'],
];

test('edges that pass validation', async () => {
  const page = await freshPage();
  for (const [fields, dateLine] of ACCEPTED) {
    assert.deepEqual(await calculate(page, fields), { text: OK, cls: 'ok' }, JSON.stringify(fields));
    assert.equal(await text(page, 'dateInfo'), dateLine);
    assert.match(await text(page, 'conjSummary'), new RegExp(' • ' + dateLine.split(' • ')[2].replace('+', '\\+') + '$'));
  }
  const astro = Object.fromEntries(await metricRows(page, 'astro'));
  assert.equal(astro.Ihtiyat, '0 menit');
  await page.context().close();
});

test('previous, next and today buttons', async () => {
  const page = await freshPage({ before: (p) => p.clock.setFixedTime(new Date('2026-03-20T20:00:00Z')) });
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  const hijri = await text(page, 'hijri');

  await page.click('#next');
  assert.equal(await page.$eval('#day', (el) => el.value), '2026-03-21');
  assert.match(await text(page, 'dateInfo'), /^Sabtu, 21-03-2026 • /);
  assert.equal((await status(page)).cls, 'ok');
  assert.equal(await text(page, 'hijri'), hijri, 'same month, same explanations');

  await page.click('#prev');
  await page.click('#prev');
  assert.equal(await page.$eval('#day', (el) => el.value), '2026-03-19');
  assert.match(await text(page, 'dateInfo'), /^Kamis, 19-03-2026 • /);

  // "Today" is the date at the zone in the field: 20:00 UTC is already the
  // 21st at +7 but still the 20th at -5.
  await page.click('#today');
  assert.equal(await page.$eval('#day', (el) => el.value), '2026-03-21');
  assert.match(await text(page, 'dateInfo'), /^Sabtu, 21-03-2026 • /);
  await fillFields(page, { lat: '40.7', lon: '-74', tz: '-5' });
  await page.click('#today');
  assert.equal(await page.$eval('#day', (el) => el.value), '2026-03-20');
  assert.equal(await text(page, 'dateInfo'), 'Jumat, 20-03-2026 • 40.70000°, -74.00000° • UTC-5 • elevasi 8 m');
  await page.context().close();
});

test('with an empty date field the arrows change nothing and start no run', async () => {
  const { page, errors } = await s.openPage();
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  await page.waitForSelector('#ttPrint:not([disabled])', { timeout: 30000 });
  await fillFields(page, { day: '', lat: '91' });
  const before = await runPanels(page);
  await page.click('#prev');
  await page.click('#next');
  assert.equal(await page.$eval('#day', (el) => el.value), '');
  assert.deepEqual(await status(page), { text: OK, cls: 'ok' });
  assert.deepEqual(await runPanels(page), before);
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('Enter in a place field starts nothing; in the date field it runs', async () => {
  const page = await freshPage();
  await fillFields(page, JAKARTA);
  await page.press('#lat', 'Enter');
  assert.equal((await status(page)).cls, '');
  assert.deepEqual(await cardTimes(page), ['--:--', '--:--', '--:--', '--:--', '--:--']);
  await page.press('#day', 'Enter');
  assert.equal((await status(page)).cls, 'ok');
  assert.deepEqual(await cardTimes(page), JAKARTA_TIMES);
  await page.context().close();
});

test('a chosen city labels the schedule only while the fields still hold it', async () => {
  const page = await freshPage();
  await fillFields(page, { day: '2026-03-20' });
  await page.fill('#citySearch', 'jakarta');
  await page.selectOption('#city', { label: 'Indonesia — Kota Administrasi Jakarta Pusat (DKI Jakarta)' });
  assert.equal((await status(page)).cls, 'ok');
  assert.equal(await text(page, 'location'), 'Indonesia — Kota Administrasi Jakarta Pusat (DKI Jakarta)');
  // The city's row: its point, height and zone, the same times as those values typed.
  const rowTimes = await cardTimes(page);
  const typed = await freshPage();
  const [lat, lon, tz, elev] = await page.evaluate(() => ['lat', 'lon', 'tz', 'elev'].map((id) => document.getElementById(id).value));
  await fillFields(typed, { day: '2026-03-20', lat, lon, tz, elev });
  await calculate(typed);
  assert.deepEqual(await cardTimes(typed), rowTimes);
  await typed.context().close();
  // Each field compared: one changed value and the label falls back, and the
  // list with it; choosing the city again brings its values and its label.
  for (const [id, changed] of [['elev', '9'], ['tz', '7.5'], ['lat', '-6.2001']]) {
    await calculate(page, { [id]: changed });
    assert.equal(await text(page, 'location'), 'Koordinat manual', id);
    assert.equal(await page.$eval('#city', (el) => el.value), 'manual', id);
    await page.selectOption('#city', { label: 'Indonesia — Kota Administrasi Jakarta Pusat (DKI Jakarta)' });
    assert.equal(await text(page, 'location'), 'Indonesia — Kota Administrasi Jakarta Pusat (DKI Jakarta)', id + ' chosen again');
    assert.deepEqual(await cardTimes(page), rowTimes, id);
  }
  await page.context().close();
});
