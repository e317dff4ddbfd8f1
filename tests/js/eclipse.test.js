'use strict';
// Eclipses against astronomy-engine (an independent ephemeris and eclipse
// search) over the kernel's years, and against the contact times the national
// agency published for 3 March 2026.
//
// Where the two differ and why: astronomy-engine's new moons run 30–46 s
// after ours, yet its eclipse peaks and local contacts agree with ours to
// about 20 s. Its Moon lies within 2″ of ours (under 4 s along its path);
// its phase search compares the longitudes of the Moon and of the Sun
// without the Sun's annual aberration (20.5″, some 40 s of the Moon's motion
// against the Sun), while its eclipse searches, like ours, take the Sun with
// it, so the offset does not reach the contacts. Its types have no
// hybrid (it reads the type at the peak), and an eclipse whose shadow axis
// misses the Earth is always partial there (NASA's canon calls 2043 April 9
// total and 2043 October 3 annular, non-central). Its lunar shadow is the
// Earth's mean radius plus 88 km of atmosphere, narrower than Chauvenet's
// 1/50, so a penumbral eclipse of magnitude under 0.02 may be ours alone, and
// its lunar contacts are not compared here.

const test = require('node:test');
const assert = require('node:assert/strict');
const Astronomy = require('astronomy-engine');
const { pageModule, bindPage } = require('./support/load.js');
const { near } = require('./support/check.js');

const { eclipses, localEclipse, obscuration, sameEclipse } = pageModule('logic/eclipse.js');

bindPage();

const START = Date.UTC(2026, 0, 1);
const END = Date.UTC(2076, 0, 1);
const ALL = eclipses(START, END);
const EARTH_EQUATORIAL_KM = 6378.1366; // astronomy-engine's
// The widest difference of the two lunar shadows, in penumbral magnitude.
const PENUMBRA_MARGIN = 0.02;

function oracleList() {
  const out = [];
  for (let e = Astronomy.SearchLunarEclipse(new Date(START)); e.peak.date.getTime() < END;
    e = Astronomy.NextLunarEclipse(e.peak)) {
    out.push({ kind: 'lunar', type: e.kind, peak: e.peak.date.getTime() });
  }
  for (let e = Astronomy.SearchGlobalSolarEclipse(new Date(START)); e.peak.date.getTime() < END;
    e = Astronomy.NextGlobalSolarEclipse(e.peak)) {
    out.push({ kind: 'solar', type: e.kind, peak: e.peak.date.getTime(), distance: e.distance, lat: e.latitude, lon: e.longitude });
  }
  return out;
}

const R = Math.PI / 180;
const greatCircleKm = (a, b) => 6371 * Math.acos(Math.min(1, Math.sin(a.lat * R) * Math.sin(b.lat * R) +
  Math.cos(a.lat * R) * Math.cos(b.lat * R) * Math.cos((a.lon - b.lon) * R)));

const nearest = (list, kind, peak) => list.find((x) => x.kind === kind && Math.abs(x.peak - peak) < 86400000);

test('eclipses 2026–2076: the same eclipses and types as astronomy-engine, peaks within a minute', () => {
  const oracle = oracleList();
  assert.ok(oracle.length > 200);
  for (const o of oracle) {
    const when = `${o.kind} ${new Date(o.peak).toISOString()}`;
    const e = nearest(ALL, o.kind, o.peak);
    assert.ok(e, `missing ${when}`);
    near(e.peak, o.peak, 60000, `${when} peak (ms)`);
    if (e.type === o.type) continue;
    if (e.type === 'hybrid') {
      assert.ok(o.type === 'total' || o.type === 'annular', `${when}: hybrid read ${o.type}`);
    } else {
      // A non-central total or annular eclipse: the axis passes just off the Earth.
      assert.equal(o.type, 'partial', `${when}: ${e.type} read ${o.type}`);
      assert.ok(!e.central && Math.abs(e.gamma) > 0.99 && Math.abs(e.gamma) < 1.03, `${when}: gamma ${e.gamma}`);
    }
  }
  for (const e of ALL) {
    if (nearest(oracle, e.kind, e.peak)) continue;
    assert.ok(e.kind === 'lunar' && e.type === 'penumbral' && e.penumbral < PENUMBRA_MARGIN,
      `ours alone: ${e.kind} ${e.type} ${new Date(e.peak).toISOString()}`);
  }
  // The axis's distance from the Earth's centre, and where it meets the Earth.
  for (const o of oracle.filter((x) => x.kind === 'solar')) {
    const e = nearest(ALL, 'solar', o.peak);
    const when = new Date(o.peak).toISOString();
    near(Math.abs(e.gamma), o.distance / EARTH_EQUATORIAL_KM, 0.002, `${when} |gamma|`);
    if (o.type !== 'partial') near(greatCircleKm(e.point, o), 0, 30, `${when} point of greatest eclipse (km)`);
  }
});

test('solar eclipses against NASA\'s canon: the hybrids, the non-central ones, two eclipses\' figures', () => {
  // source: F. Espenak, Five Millennium Canon of Solar Eclipses (NASA), as
  // listed for the 21st century: the hybrids and the non-central eclipses of
  // 2026–2076 by date of greatest eclipse.
  const solar = ALL.filter((e) => e.kind === 'solar');
  const day = (e) => new Date(e.peak).toISOString().slice(0, 10);
  assert.deepEqual(solar.filter((e) => e.type === 'hybrid').map(day), ['2031-11-14', '2049-11-25', '2050-05-20', '2067-12-06']);
  assert.deepEqual(solar.filter((e) => !e.central && e.type !== 'partial').map((e) => [day(e), e.type]),
    [['2043-04-09', 'total'], ['2043-10-03', 'annular']]);
  // source: NASA's Besselian elements pages (eclipse.gsfc.nasa.gov/SEbeselm/SEbeselm2001/
  // SE2027Aug02Tbeselm.html, SE2050May20Hbeselm.html and the search engine's
  // circumstances at greatest eclipse): greatest eclipse in UT, gamma,
  // magnitude, the point of greatest eclipse (degrees) and the central duration (s).
  const published = [
    { peak: '2027-08-02T10:06:34Z', gamma: 0.1421, magnitude: 1.0790, lat: 25.5, lon: 33.2, duration: 383 },
    { peak: '2050-05-20T20:41:15Z', gamma: -0.8687, magnitude: 1.0038, lat: -40.1, lon: -123.7, duration: 21 },
  ];
  for (const p of published) {
    const e = solar.find((x) => Math.abs(x.peak - Date.parse(p.peak)) < 86400000);
    near(e.peak, Date.parse(p.peak), 60000, `${p.peak} peak (ms)`);
    near(e.gamma, p.gamma, 0.003, `${p.peak} gamma`);
    near(e.magnitude, p.magnitude, 0.0005, `${p.peak} magnitude`);
    near(e.point.lat, p.lat, 0.2, `${p.peak} latitude`);
    near(e.point.lon, p.lon, 0.2, `${p.peak} longitude`);
    near(e.duration / 1000, p.duration, 3, `${p.peak} duration (s)`);
  }
});

// Places: degrees, metres.
const PLACES = {
  Luxor: [25.6872, 32.6396, 76],
  Makkah: [21.4225, 39.8262, 277],
  Jakarta: [-6.1754, 106.8272, 8],
  Pontianak: [-0.0263, 109.3425, 1],
  Madrid: [40.4168, -3.7038, 667],
};

test('local solar eclipses at five places: contacts within 90 s and obscuration within 0.02 of astronomy-engine', () => {
  let seen = 0;
  for (const [name, [lat, lon, elev]] of Object.entries(PLACES)) {
    const observer = new Astronomy.Observer(lat, lon, elev);
    for (let o = Astronomy.SearchLocalSolarEclipse(new Date(START), observer); o.peak.time.date.getTime() < END;
      o = Astronomy.NextLocalSolarEclipse(o.peak.time, observer)) {
      // Those the place sees: the Sun up at the oracle's maximum.
      if (!(o.peak.altitude > 0)) continue;
      seen++;
      const peak = o.peak.time.date.getTime();
      const e = ALL.find((x) => x.kind === 'solar' && Math.abs(x.peak - peak) < 6 * 3600000);
      const when = `${name} ${new Date(peak).toISOString()}`;
      assert.ok(e, `no eclipse for ${when}`);
      const here = localEclipse(e, lat, lon, elev);
      const pairs = [['C1', o.partial_begin], ['C2', o.total_begin], ['max', o.peak], ['C3', o.total_end], ['C4', o.partial_end]];
      for (const [n, ev] of pairs) {
        if (!ev) {
          assert.equal(here.contacts[n], undefined, `${when} ${n} ours alone`);
          continue;
        }
        assert.ok(here.contacts[n] !== undefined, `${when} ${n} missing`);
        near(here.contacts[n], ev.time.date.getTime(), 90000, `${when} ${n} (ms)`);
        // Its altitudes carry refraction: compared where that is under 0.1°.
        if (ev.altitude > 10) near(here.bodies[n].alt, ev.altitude, 0.15, `${when} ${n} altitude`);
      }
      near(here.obscuration, o.obscuration, 0.02, `${when} obscuration`);
      assert.ok(here.visible, `${when} visible`);
    }
  }
  assert.ok(seen >= 50);
});

test('2 August 2027: totality at Luxor lasts 6 min 10 s to 6 min 30 s; total at Makkah', () => {
  // source: NASA's canon gives 6 min 23 s at greatest eclipse, beside Luxor.
  const e = ALL.find((x) => x.kind === 'solar' && new Date(x.peak).toISOString().startsWith('2027-08-02'));
  assert.equal(e.type, 'total');
  const luxor = localEclipse(e, ...PLACES.Luxor);
  assert.ok(luxor.duration >= 370000 && luxor.duration <= 390000, `Luxor totality ${luxor.duration} ms`);
  assert.equal(luxor.obscuration, 1);
  const makkah = localEclipse(e, ...PLACES.Makkah);
  assert.ok(makkah.contacts.C2 < makkah.contacts.max && makkah.contacts.max < makkah.contacts.C3);
  assert.deepEqual(makkah.below, []);
  assert.ok(makkah.salat.start === makkah.contacts.C1 && makkah.salat.end === makkah.contacts.C4);
});

test('3 March 2026 at Jakarta: the agency\'s contact times within 20 s; the Moon rises eclipsed', () => {
  // source: BMKG, Gerhana Bulan Total 3 Maret 2026, waktu kontak untuk Jakarta (WIB = UTC+7).
  const published = { P1: '15:42:44', U1: '16:49:46', U2: '18:03:56', max: '18:33:39', U3: '19:03:23', U4: '20:17:33', P4: '21:24:35' };
  const e = ALL.find((x) => x.kind === 'lunar' && new Date(x.peak).toISOString().startsWith('2026-03-03'));
  assert.equal(e.type, 'total');
  const here = localEclipse(e, ...PLACES.Jakarta);
  for (const [n, hms] of Object.entries(published)) {
    const [h, m, s] = hms.split(':').map(Number);
    near(here.contacts[n], Date.UTC(2026, 2, 3, h - 7, m, s), 20000, `${n} (ms)`);
  }
  // The Moon comes up in the west of Indonesia during totality: the prayer
  // window opens at moonrise and runs to the umbra's end.
  assert.ok(here.rise > here.contacts.U2 && here.rise < here.contacts.U3, 'moonrise in totality');
  assert.ok(here.below.includes('U1') && !here.below.includes('U3'));
  assert.ok(here.salat.start >= here.rise && here.salat.start < here.contacts.U3);
  assert.equal(here.salat.end, here.contacts.U4);
});

test('obscuration: the covered fraction of two discs', () => {
  // source: the area of the lens of two circles (r1, r2 at distance d).
  const lens = (a, b, d) => a * a * Math.acos((d * d + a * a - b * b) / (2 * d * a)) + b * b * Math.acos((d * d + b * b - a * a) / (2 * d * b)) -
    0.5 * Math.sqrt((-d + a + b) * (d + a - b) * (d - a + b) * (d + a + b));
  const cases = [
    [1, 1, 0, 1], [1, 1.05, 0.03, 1], [1, 0.9, 0.05, 0.81], [1, 1, 2, 0], [1, 1, 2.5, 0],
    [1, 1, 1, lens(1, 1, 1) / Math.PI], [1, 1.03, 0.5, lens(1, 1.03, 0.5) / Math.PI], [1, 0.95, 1.7, lens(1, 0.95, 1.7) / Math.PI],
  ];
  for (const [sun, moon, d, want] of cases) near(obscuration(sun, moon, d), want, 1e-9, `${sun} ${moon} ${d}`);
});

test('one eclipse found twice is the same eclipse; the next one, of either kind, is not', () => {
  const start = Date.UTC(2026, 2, 1) - 7 * 3600000;
  const list = eclipses(start, start + 400 * 86400000);
  const [march, ...later] = list;
  // source: the page's own list before and after its kab/kota table of
  // 3 March 2026 (the engine keeps places by the second, so the second
  // search put the peak 1.005 s earlier).
  const again = { ...march, peak: march.peak - 1004.98974609375 };
  assert.ok(sameEclipse(march, again));
  assert.ok(sameEclipse(again, march));
  for (const e of later) assert.ok(!sameEclipse(march, e), `${e.kind} ${new Date(e.peak).toISOString()}`);
  assert.ok(later.some((e) => e.kind === 'lunar') && later.some((e) => e.kind === 'solar'));
});
