'use strict';
// Start-up of the served page: first values, first status, no calculation,
// and the kernel that cannot be loaded or is not the one shipped.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession, pauseClockAt } = require('./support/harness');
const { calculate, cardTimes, marks, text } = require('./support/page');

const START_STATUS = 'Lokasi belum dipastikan. Izinkan lokasi perangkat atau masukkan koordinat sendiri.';
const { NO_COORDS } = require('../js/support/check.js').PAGE;

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

function fixedAt(iso) {
  return (page) => page.clock.setFixedTime(new Date(iso));
}

// Device zone, instant, expected date, zone field, clock label and face.
const DEVICES = [
  ['Asia/Jakarta', '2026-03-20T05:00:00Z', '2026-03-20', '7', 'UTC+7 · WIB • ', '12:00:00'],
  ['Asia/Kathmandu', '2026-03-20T05:00:00Z', '2026-03-20', '5.75', 'UTC+5.75 • ', '10:45:00'],
  // 01:00 EST on the day clocks go forward: noon of that date is already EDT
  // (the field), while the clock follows the device's zone as it is now.
  ['America/New_York', '2026-03-08T06:00:00Z', '2026-03-08', '-4', 'UTC-5 · EST • ', '01:00:00'],
  // Late evening west of UTC: the device's date, not the UTC date.
  ['America/Sao_Paulo', '2026-03-21T01:30:00Z', '2026-03-20', '-3', 'UTC-3 • ', '22:30:00'],
];

for (const [timezoneId, at, day, tz, zoneLabel, face] of DEVICES) {
  test(`start-up state on a device in ${timezoneId}`, async () => {
    const { page, errors } = await s.openPage({ timezoneId, before: fixedAt(at) });
    const fields = await page.evaluate(() => Object.fromEntries(
      ['day', 'tz', 'lat', 'lon', 'elev', 'ihtiyat', 'asr', 'citySearch'].map((id) => [id, document.getElementById(id).value])));
    assert.deepEqual(fields, { day, tz, lat: '', lon: '', elev: '0', ihtiyat: '0', asr: '1', citySearch: '' });
    assert.equal(await text(page, 'clock-zone'), zoneLabel);
    assert.equal(await text(page, 'clock-face'), face);
    assert.deepEqual(await page.$eval('#status', (el) => [el.textContent, el.className]), [START_STATUS, '']);
    // Nothing is computed at start-up.
    assert.deepEqual(await cardTimes(page), ['--:--', '--:--', '--:--', '--:--', '--:--']);
    assert.deepEqual(await marks(page), { current: null, next: null });
    assert.equal(await text(page, 'hijri'), 'Pilih tanggal dan tekan Hitung Jadwal.');
    assert.equal(await page.evaluate(() => window.__DE440_B64), null, 'kernel text dropped');
    assert.deepEqual(errors, []);
    await page.context().close();
  });
}

test('the device location is asked for 450 ms after the first pass', async () => {
  const t0 = new Date('2026-03-20T05:00:00Z');
  const { page } = await s.openPage({
    before: async (p) => {
      await pauseClockAt(p, t0);
      // A geolocation that only counts the requests and never answers.
      await p.addInitScript(() => {
        window.__geoCalls = 0;
        Object.defineProperty(navigator, 'geolocation', {
          configurable: true,
          value: { getCurrentPosition() { window.__geoCalls++; }, watchPosition() {}, clearWatch() {} },
        });
      });
    },
  });
  const calls = () => page.evaluate(() => window.__geoCalls);
  assert.equal(await calls(), 0);
  await page.clock.runFor(449);
  assert.equal(await calls(), 0);
  await page.clock.runFor(1);
  assert.equal(await calls(), 1);
  await page.clock.runFor(5000);
  assert.equal(await calls(), 1, 'asked once');
  assert.equal(await text(page, 'status'), START_STATUS);
  assert.equal(await page.$eval('#lat', (el) => el.value), '');
  await page.context().close();
});

test('calculating without coordinates fails and changes nothing else', async () => {
  const { page } = await s.openPage();
  assert.deepEqual(await calculate(page), { text: NO_COORDS, cls: 'error' });
  assert.deepEqual(await cardTimes(page), ['--:--', '--:--', '--:--', '--:--', '--:--']);
  assert.equal(await text(page, 'location'), 'Hasil Jadwal Salat');
  assert.equal(await text(page, 'dateInfo'), '');
  assert.equal(await text(page, 'hijri'), 'Pilih tanggal dan tekan Hitung Jadwal.');
  assert.equal(await page.$$eval('#metrics .metric, #astro .metric, #conjRows tr, #lunarRows tr', (r) => r.length), 0);
  assert.deepEqual(await marks(page), { current: null, next: null });
  await page.context().close();
});

// The served data script as shipped, read once, to damage it for one page at a time
// (Playwright answers the page's request for that one script; the launcher serves the rest).
const DATA_SCRIPT = require('node:fs').readFileSync(require('node:path').join(__dirname, '../../web/data/de440s-data.js'), 'latin1');
const KERNEL_FAILED = 'Data ephemeris DE440s rusak atau tidak lengkap, jadi tidak ada yang dapat dihitung. ' +
  'Pasang ulang Vendrakoli, lalu buka halaman ini lagi.';

// One bit of the kernel flipped inside the base64 text, so the script still
// parses and decodes: only the hash can tell.
function flipOneBit(text) {
  const at = Math.floor(text.length * 0.6);
  const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
  const flipped = alphabet[alphabet.indexOf(text[at]) ^ 1];
  return text.slice(0, at) + flipped + text.slice(at + 1);
}

const DAMAGED = [
  ['cut short', DATA_SCRIPT.slice(0, Math.floor(DATA_SCRIPT.length / 2))],
  ['emptied', ''],
  ['one bit flipped', flipOneBit(DATA_SCRIPT)],
  ['not base64', "window.__DE440_B64='not base64 at all!';"],
];

for (const [what, body] of DAMAGED) {
  test(`a kernel ${what} says so in the status line and nothing else runs`, async () => {
    const { page } = await s.openPage({
      ready: false,
      before: (p) => p.route('**/de440s-data.js', (route) => route.fulfill({
        contentType: 'text/javascript; charset=utf-8',
        body,
      })),
    });
    await page.waitForLoadState('load');
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    await page.waitForTimeout(700); // past the clock's first second and the 450 ms location delay
    assert.deepEqual(await page.$eval('#status', (el) => [el.textContent, el.className]), [KERNEL_FAILED, 'error']);
    assert.equal(await page.$$eval('#city option', (o) => o.length), 0);
    assert.equal(await text(page, 'clock-face'), '--:--:--');
    assert.equal(await text(page, 'clock-zone'), '');
    assert.equal(await page.$eval('#tz', (el) => el.value), '');
    assert.equal(await page.evaluate(() => document.documentElement.getAttribute('data-theme')), null);
    // Nothing is wired: pressing the button does nothing.
    await page.fill('#lat', '-6.2');
    await page.fill('#lon', '106.8');
    await page.click('#calc');
    assert.equal(await text(page, 'status'), KERNEL_FAILED);
    assert.deepEqual(await cardTimes(page), ['--:--', '--:--', '--:--', '--:--', '--:--']);
    await page.context().close();
  });
}
