'use strict';
// The device location on the served page: the browser's Geolocation API
// (granted, with and without a trusted altitude, refused, absent), the app
// shell's bridge NativeGeo (a fix, "denied", a failure, forty "waiting"s,
// polling on after a refused fix), and the limits a fix must keep.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession, pauseClockAt } = require('./support/harness');
const { calculate, noGeolocation, status, text } = require('./support/page');

const ASKING = 'Meminta izin, mencari koordinat lokasi perangkat…';
const REFUSED = 'Akurasi lokasi kurang baik atau GPS tidak segar. Pastikan lokasi perangkat aktif, lalu coba lagi.';
const DENIED = 'Izin lokasi ditolak. Aktifkan izin lokasi di Pengaturan Android atau isi koordinat manual.';
const NO_FIX = 'GPS belum memperoleh posisi terkini. Coba ulangi atau isi koordinat manual.';
const NO_GEO = 'Geolokasi tidak tersedia di perangkat ini. Isi koordinat manual.';
const START_STATUS = 'Lokasi belum dipastikan. Izinkan lokasi perangkat atau masukkan koordinat sendiri.';
const { PAGE } = require('../js/support/check.js');

const DONE = { text: PAGE.DONE, cls: 'ok' };
const NO_ALT = 'Elevasi 0 m sementara; ubah sesuai data terpercaya.';
const { pageModule } = require('../js/support/load.js');
const ROWS = pageModule('logic/location.js').parseCityTable(
  require('node:fs').readFileSync(require('node:path').join(__dirname, '../../web/page/cities.json'), 'utf8'));
const rowOf = (label) => ROWS.find((r) => r.label === label);
// The label of a fix named after a row: "Lokasi perangkat • ±20 m • 2.1 km dari …".
const namedFix = (acc, label) => new RegExp(`^Lokasi perangkat • ±${acc} m • \\d+(\\.\\d)? km dari ${label.replace(/[()]/g, '\\$&')}$`);
const JAKARTA_PUSAT = 'Indonesia — Kota Administrasi Jakarta Pusat (DKI Jakarta)';

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

async function fields(page) {
  return page.evaluate(() => ['lat', 'lon', 'tz', 'elev'].map((id) => document.getElementById(id).value));
}

function gpsInfo(page) {
  return text(page, 'gpsInfo');
}

// Records every use of the browser's Geolocation API, so a test can tell
// whether the bridge was preferred.
function countGeolocation(page) {
  return page.addInitScript(() => {
    window.__geoCalls = 0;
    const geo = navigator.geolocation;
    if (!geo) return;
    const real = geo.getCurrentPosition.bind(geo);
    geo.getCurrentPosition = (ok, fail, options) => {
      window.__geoCalls++;
      window.__geoOptions = options;
      return real(ok, fail, options);
    };
  });
}

// --- browser Geolocation ---------------------------------------------------------

// The page starts without permission (its first request is refused), then
// the test grants it, places the device and presses the GPS button.
async function fixThroughButton({ timezoneId = 'Asia/Jakarta', day = '2026-10-12', coords }) {
  const opened = await s.openPage({ timezoneId, before: countGeolocation });
  const { page, context } = opened;
  await page.waitForFunction(() => /^Izin\/lokasi tidak tersedia: /.test(document.getElementById('gpsInfo').textContent));
  await context.grantPermissions(['geolocation']);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setGeolocationOverride', coords);
  await page.fill('#day', day);
  await page.click('#gpsButton');
  await page.waitForFunction(() => /^Lokasi perangkat: |^Akurasi/.test(document.getElementById('gpsInfo').textContent));
  return opened;
}

test('a granted browser fix with a trusted altitude fills the fields and calculates', async () => {
  const { page } = await fixThroughButton({
    coords: { latitude: -9.123456789, longitude: 108, accuracy: 100, altitude: 12.34, altitudeAccuracy: 100 },
  });
  // South of Java, farther than 50 km from every row of the table: no name.
  assert.equal(await gpsInfo(page),
    'Lokasi perangkat: -9.123457°, 108.000000°, akurasi ±100 m. Elevasi GPS. Periksa zona waktu.');
  assert.deepEqual(await fields(page), ['-9.1234568', '108.0000000', '7', '12.3']);
  assert.deepEqual(await page.evaluate(() => [window.__geoCalls, window.__geoOptions]),
    [2, { enableHighAccuracy: true, maximumAge: 0, timeout: 30000 }]);
  assert.equal(await page.$eval('#city', (el) => el.value), 'manual');
  assert.deepEqual(await status(page), DONE);
  assert.equal(await text(page, 'location'), 'Lokasi perangkat • ±100 m');
  // An edit of the fields leaves the fix in place but no longer matches it.
  assert.deepEqual(await calculate(page, { lat: '-9.1244568' }), DONE);
  assert.equal(await text(page, 'location'), 'Koordinat manual');
  // The fix is still held: its own coordinates typed back name the device again.
  assert.deepEqual(await calculate(page, { lat: '-9.1234568' }), DONE);
  assert.equal(await text(page, 'location'), 'Lokasi perangkat • ±100 m');
  await page.context().close();
});

test('an altitude accuracy of 101 m leaves the elevation at 0', async () => {
  const { page } = await fixThroughButton({
    coords: { latitude: -9.25, longitude: 112.75, accuracy: 100.4, altitude: 12.34, altitudeAccuracy: 101 },
  });
  assert.equal(await gpsInfo(page),
    `Lokasi perangkat: -9.250000°, 112.750000°, akurasi ±100 m. ${NO_ALT} Periksa zona waktu.`);
  assert.deepEqual(await fields(page), ['-9.2500000', '112.7500000', '7', '0']);
  await page.context().close();
});

test('a fix near a kab/kota is named after it, with the row\'s height and zone and the distance', async () => {
  const cases = [
    // device zone, fix, the row it is named after, tz on the date
    ['Asia/Jakarta', { latitude: -6.9, longitude: 107.62, accuracy: 20 }, 'Indonesia — Kota Bandung (Jawa Barat)', '7'],
    ['Asia/Jakarta', { latitude: -8.66, longitude: 115.22, accuracy: 20 }, 'Indonesia — Kota Denpasar (Bali)', '8'],
    // The place's zone, not the device's: New York in January from a device set to Kathmandu.
    ['Asia/Kathmandu', { latitude: 40.7128, longitude: -74.006, accuracy: 20 }, 'Amerika Serikat — New York City', '-5'],
  ];
  for (const [timezoneId, coords, label, tz] of cases) {
    const { page } = await fixThroughButton({ timezoneId, day: '2026-01-15', coords });
    const row = rowOf(label);
    const f = await fields(page);
    assert.deepEqual(f.slice(2), [tz, String(row.elev)], label);
    assert.match(await gpsInfo(page), new RegExp(`akurasi ±20 m\\. Terdekat: ${label.replace(/[()]/g, '\\$&')}, ` +
      `\\d+(\\.\\d)? km; elevasi ${row.elev} m dan zona \\S+ dari tabel lokasi\\.$`), label);
    assert.match(await text(page, 'location'), namedFix(20, label), label);
    await page.context().close();
  }
});

test('the zone is the device\'s own offset at noon of the date in the field', async () => {
  // In the Atlantic, no row within 50 km: the device's own zone.
  const coords = { latitude: 35, longitude: -45, accuracy: 30 };
  const cases = [
    ['America/New_York', '2026-01-15', '-5'],
    ['America/New_York', '2026-07-15', '-4'],
    // Clocks go forward at 02:00 that day: noon is already daylight time.
    ['America/New_York', '2026-03-08', '-4'],
    ['Asia/Kathmandu', '2026-10-12', '5.75'],
  ];
  for (const [timezoneId, day, tz] of cases) {
    const { page } = await fixThroughButton({ timezoneId, day, coords });
    assert.equal((await fields(page))[2], tz, `${timezoneId} ${day}`);
    await page.context().close();
  }
});

// The browser's other failures, as a GeolocationPositionError gives them (code,
// English message): each shown in Indonesian.
test('every browser location failure is told in Indonesian', async () => {
  const cases = [
    [2, 'Position unavailable', 'posisi perangkat tidak dapat ditentukan (periksa GPS atau layanan lokasi perangkat)'],
    [3, 'Timeout expired', 'posisi tidak diperoleh dalam 30 detik'],
    [99, 'Something else', 'browser tidak dapat memberi lokasi'],
  ];
  for (const [code, message, want] of cases) {
    const { page } = await s.openPage({
      before: (p) => p.addInitScript(([c, m]) => {
        navigator.geolocation.getCurrentPosition = (ok, fail) => setTimeout(() => fail({ code: c, message: m }), 0);
      }, [code, message]),
    });
    await page.waitForFunction(() => /^Izin\/lokasi tidak tersedia: /.test(document.getElementById('gpsInfo').textContent));
    assert.equal(await gpsInfo(page), 'Izin/lokasi tidak tersedia: ' + want + '. Masukkan koordinat manual.', String(code));
    await page.context().close();
  }
});

test('a refused browser request says so in Indonesian and changes nothing', async () => {
  const { page } = await s.openPage({ before: countGeolocation });
  await page.waitForFunction(() => /^Izin\/lokasi tidak tersedia: /.test(document.getElementById('gpsInfo').textContent));
  // The browser's own failure, asked for the same way: a refusal (code 1), its English text never shown.
  const browser = await page.evaluate(() => new Promise((resolve) =>
    navigator.geolocation.getCurrentPosition(() => resolve(null), (e) => resolve({ code: e.code, message: e.message }))));
  assert.equal(browser.code, 1);
  assert.equal(await gpsInfo(page), 'Izin/lokasi tidak tersedia: izin lokasi ditolak di browser (izinkan lokasi untuk ' +
    'halaman ini di pengaturan situs browser). Masukkan koordinat manual.');
  assert.ok(!(await gpsInfo(page)).includes(browser.message), browser.message);
  assert.deepEqual((await fields(page)).slice(0, 2), ['', '']);
  assert.equal(await text(page, 'status'), START_STATUS);
  // No fix is held: a place typed by hand is named as typed.
  assert.deepEqual(await calculate(page, { lat: '-6.2', lon: '106.8' }), DONE);
  assert.equal(await text(page, 'location'), 'Koordinat manual');
  await page.context().close();
});

test('without a location facility the page says so', async () => {
  const { page } = await s.openPage({
    before: noGeolocation,
  });
  await page.waitForFunction((t) => document.getElementById('gpsInfo').textContent === t, NO_GEO);
  assert.equal(await text(page, 'status'), START_STATUS);
  await page.context().close();
});

// --- the NativeGeo bridge, under a controlled clock --------------------------------

const T0 = new Date('2026-10-12T03:00:00Z');

// answers(n, now): the bridge's answer to its n-th call (1-based); it may
// throw. The page's clock is paused at T0 and moved by the test.
async function openWithBridge(answers) {
  const opened = await s.openPage({
    before: async (p) => {
      await pauseClockAt(p, T0);
      await countGeolocation(p);
      await p.addInitScript(`(() => {
        const answers = ${answers.toString()};
        window.__bridgeCalls = 0;
        window.NativeGeo = { getPosition() { window.__bridgeCalls++; return answers(window.__bridgeCalls, Date.now()); } };
      })()`);
    },
  });
  const { page } = opened;
  await page.clock.runFor(450);
  return opened;
}

const calls = (page) => page.evaluate(() => window.__bridgeCalls);

test('a bridge fix is taken at the first poll, without altitude', async () => {
  const { page } = await openWithBridge((n, now) => `-9.9667|110.4167|12.6|${now - 1000}`);
  assert.equal(await calls(page), 1);
  assert.equal(await gpsInfo(page),
    `Lokasi perangkat: -9.966700°, 110.416700°, akurasi ±13 m. ${NO_ALT} Periksa zona waktu.`);
  assert.deepEqual(await fields(page), ['-9.9667000', '110.4167000', '7', '0']);
  assert.deepEqual(await status(page), DONE);
  assert.equal(await text(page, 'location'), 'Lokasi perangkat • ±13 m');
  await page.clock.runFor(10000);
  assert.equal(await calls(page), 1, 'no more polls');
  assert.equal(await page.evaluate(() => window.__geoCalls), 0, 'the bridge is preferred');
  await page.context().close();
});

test('"denied" ends the request at once', async () => {
  const { page } = await openWithBridge(() => 'denied');
  assert.equal(await gpsInfo(page), DENIED);
  await page.clock.runFor(10000);
  assert.equal(await calls(page), 1);
  assert.deepEqual((await fields(page)).slice(0, 2), ['', '']);
  assert.equal(await text(page, 'status'), START_STATUS);
  await page.context().close();
});

test('a bridge that throws ends the request with its message', async () => {
  const { page } = await openWithBridge(() => { throw new Error('layanan lokasi mati'); });
  assert.equal(await gpsInfo(page), 'Jembatan GPS Android bermasalah: layanan lokasi mati');
  await page.clock.runFor(10000);
  assert.equal(await calls(page), 1);
  assert.equal(await text(page, 'status'), START_STATUS);
  await page.context().close();
});

test('forty "waiting" answers, 1500 ms apart, end the request; the button asks again', async () => {
  const { page } = await openWithBridge(() => 'waiting');
  assert.equal(await calls(page), 1);
  assert.equal(await gpsInfo(page), ASKING);
  await page.clock.runFor(1499);
  assert.equal(await calls(page), 1);
  await page.clock.runFor(1);
  assert.equal(await calls(page), 2);
  await page.clock.runFor(37 * 1500);
  assert.equal(await calls(page), 39);
  assert.equal(await gpsInfo(page), ASKING);
  await page.clock.runFor(1500);
  assert.equal(await calls(page), 40);
  assert.equal(await gpsInfo(page), NO_FIX);
  await page.clock.runFor(30000);
  assert.equal(await calls(page), 40);
  assert.equal(await text(page, 'status'), START_STATUS);

  await page.click('#gpsButton');
  assert.equal(await calls(page), 41);
  assert.equal(await gpsInfo(page), ASKING);
  await page.context().close();
});

test('polling goes on after a refused fix and takes the next good one', async () => {
  const { page } = await openWithBridge((n, now) => {
    if (n === 1) return 'waiting';
    if (n === 2) return `-6.2|106.8|20|${now - 120001}`; // too old
    if (n === 3) return `-6.2||20|${now}`; // no longitude
    return `-6.2|106.8|20|${now}`;
  });
  await page.clock.runFor(1500);
  assert.equal(await calls(page), 2);
  assert.equal(await gpsInfo(page), REFUSED);
  assert.deepEqual((await fields(page)).slice(0, 2), ['', '']);
  await page.clock.runFor(1500);
  assert.equal(await calls(page), 3);
  assert.equal(await gpsInfo(page), REFUSED);
  await page.clock.runFor(1500);
  assert.equal(await calls(page), 4);
  assert.deepEqual((await fields(page)).slice(0, 2), ['-6.2000000', '106.8000000']);
  assert.match(await text(page, 'location'), namedFix(20, JAKARTA_PUSAT));
  await page.clock.runFor(10000);
  assert.equal(await calls(page), 4);
  await page.context().close();
});

// The bridge answers with the fix the test last set (window.__fix: lat, lon,
// accuracy in metres, and the age of its timestamp against the page's clock
// in ms, negative for the past); "denied" while none is set.
const settableFix = (n, now) => {
  if (!window.__fix) return 'denied';
  const [lat, lon, accuracy, offset] = window.__fix;
  return lat + '|' + lon + '|' + accuracy + '|' + (now + offset);
};

test('a fix outside the limits is refused and leaves everything as it was', async () => {
  const { page } = await openWithBridge(settableFix);
  // One press of the GPS button with the bridge holding the given fix.
  const ask = async (fix) => {
    await page.evaluate((f) => { window.__fix = f; }, fix);
    await page.click('#gpsButton');
  };
  const HELD = [-7.8, 110.3667, 40, 0];
  await ask(HELD);
  const held = await fields(page);
  assert.deepEqual(held.slice(0, 2), ['-7.8000000', '110.3667000']);
  const label = await text(page, 'location');
  assert.match(label, namedFix(40, 'Indonesia — Kota Yogyakarta (DI Yogyakarta)'));
  // accuracy, timestamp offset from now (ms) -> accepted
  const cases = [
    [500, 0, true], [500.1, 0, false], [0, 0, false],
    [50, -120000, true], [50, -120001, false], [50, 30000, true], [50, 30001, false],
  ];
  for (const [accuracy, offset, accepted] of cases) {
    await ask([-6.5, 107.5, accuracy, offset]);
    if (!accepted) {
      assert.equal(await gpsInfo(page), REFUSED, `${accuracy} ${offset}`);
      assert.deepEqual(await fields(page), held);
      assert.equal(await text(page, 'location'), label);
      // The fix held before is still the page's: a new run names it.
      assert.deepEqual(await calculate(page), DONE);
      assert.equal(await text(page, 'location'), label, `${accuracy} ${offset}`);
    } else {
      assert.match(await gpsInfo(page), /^Lokasi perangkat: -6\.500000°, 107\.500000°/, `${accuracy} ${offset}`);
      assert.deepEqual((await fields(page)).slice(0, 2), ['-6.5000000', '107.5000000']);
      await ask(HELD);
    }
  }
  await page.context().close();
});
