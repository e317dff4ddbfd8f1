'use strict';
// The report's figures against npm astronomy-engine (an independent model:
// VSOP87 and its own lunar series) at a table of places and evenings.
const test = require('node:test');
const assert = require('node:assert');
const A = require('astronomy-engine');
const { pageModule, bindPage } = require('./support/load.js');

bindPage();
const H = pageModule('logic/hisab.js');
const { newMoon } = pageModule('logic/lunar.js');
const { say } = pageModule('text/text.js');

const MONTH_MS = 29.530588861 * 86400000;
// The lunation nearest an Instant.
function conjNear(ms) {
  const k = Math.round((ms - Date.UTC(2000, 0, 6, 18, 14)) / MONTH_MS);
  return newMoon(k);
}

// source: astronomy-engine 2.1.19 evaluated in the test; places rounded to 0.0001°.
const CASES = [
  { place: 'Jakarta', lat: -6.2088, lon: 106.8456, tz: 7, day: '2026-02-17' },
  { place: 'Jakarta', lat: -6.2088, lon: 106.8456, tz: 7, day: '2026-03-19' },
  { place: 'Jakarta', lat: -6.2088, lon: 106.8456, tz: 7, day: '2026-03-20' },
  { place: 'Sabang', lat: 5.8933, lon: 95.3214, tz: 7, day: '2026-03-19' },
  { place: 'Merauke', lat: -8.4932, lon: 140.4018, tz: 9, day: '2026-03-19' },
  { place: 'Makkah', lat: 21.4225, lon: 39.8262, tz: 3, day: '2026-05-17' },
  { place: 'London', lat: 51.5074, lon: -0.1278, tz: 0, day: '2026-06-15' },
  { place: 'Cape Town', lat: -33.9249, lon: 18.4241, tz: 2, day: '2026-08-13' },
];

const worst = { time: 0, deg: 0, illum: 0 };
for (const c of CASES) {
  test(`${c.place} ${c.day}: figures agree with astronomy-engine`, () => {
    const conj = conjNear(Date.parse(c.day + 'T12:00:00Z'));
    const r = H.hisabEvening(conj, c.day, { lat: c.lat, lon: c.lon, tz: c.tz, elev: 0 });
    const obs = new A.Observer(c.lat, c.lon, 0);
    const t = A.MakeTime(new Date(r.sunset));
    const pos = (body) => {
      const eq = A.Equator(body, t, obs, true, true);
      return A.Horizon(t, obs, eq.ra, eq.dec, null);
    };
    const moon = pos(A.Body.Moon);
    const sun = pos(A.Body.Sun);
    const dd = (a, b) => Math.abs(((a - b + 540) % 360) - 180);
    const checks = [
      ['Moon topocentric altitude', r.topo, moon.altitude],
      ['Sun altitude', r.sunAlt, sun.altitude],
      ['Moon azimuth', r.moonAz, moon.azimuth],
      ['Sun azimuth', r.sunAz, sun.azimuth],
      ['geocentric elongation', r.elongGeo, A.AngleFromSun(A.Body.Moon, t)],
    ];
    for (const [name, ours, theirs] of checks) {
      const d = dd(ours, theirs);
      worst.deg = Math.max(worst.deg, d);
      assert.ok(d < 0.01, `${name}: ${ours} vs ${theirs}`);
    }
    // The bright limb: the position angle of the Sun seen from the Moon's
    // centre (Meeus, Astronomical Algorithms, 48.5), from astronomy-engine's
    // topocentric places of date, against the celestial north and the zenith.
    const pa = (a0, d0, a, d) => (Math.atan2(Math.cos(d0) * Math.sin(a0 - a),
      Math.sin(d0) * Math.cos(d) - Math.cos(d0) * Math.sin(d) * Math.cos(a0 - a)) * 180 / Math.PI + 360) % 360;
    const R = Math.PI / 180;
    const em = A.Equator(A.Body.Moon, t, obs, true, true);
    const es = A.Equator(A.Body.Sun, t, obs, true, true);
    const limb = [
      ['bright limb from north', r.limbPA, pa(es.ra * 15 * R, es.dec * R, em.ra * 15 * R, em.dec * R)],
      // The zenith for the pole, azimuth (north through east) for right ascension.
      ['bright limb from the zenith', r.limbZenith, pa(sun.azimuth * R, sun.altitude * R, moon.azimuth * R, moon.altitude * R)],
    ];
    for (const [name, ours, theirs] of limb) {
      const d = dd(ours, theirs);
      worst.deg = Math.max(worst.deg, d);
      assert.ok(d < 0.02, `${name}: ${ours} vs ${theirs}`);
    }
    const illum = A.Illumination(A.Body.Moon, t).phase_fraction * 100;
    worst.illum = Math.max(worst.illum, Math.abs(r.illum - illum));
    assert.ok(Math.abs(r.illum - illum) < 0.01, `illumination ${r.illum} vs ${illum}`);
    const set = A.SearchRiseSet(A.Body.Moon, obs, -1, new Date(r.sunset - 14 * 3600000), 1.2);
    assert.ok(set, 'astronomy-engine finds a moonset');
    // The nearest of astronomy-engine's settings to our sunset.
    let best = set.date.getTime();
    let s = set;
    while (s && s.date.getTime() < r.sunset + 14 * 3600000) {
      if (Math.abs(s.date.getTime() - r.sunset) < Math.abs(best - r.sunset)) best = s.date.getTime();
      s = A.SearchRiseSet(A.Body.Moon, obs, -1, s.AddDays(0.01), 1.2);
    }
    const dt = Math.abs(r.moonset - best) / 1000;
    worst.time = Math.max(worst.time, dt);
    assert.ok(dt < 1, `moonset ${new Date(r.moonset).toISOString()} vs ${new Date(best).toISOString()}`);
    assert.ok(Math.abs(r.lag - (r.moonset - r.sunset) / 60000) < 1e-9);
  });
}

test('crescent width and best time follow their formulas', () => {
  // W = SD (1 − cos ARCL); Yallop's example scale: SD 15′, ARCL 10° -> 0.2279′.
  const rows = [
    [15, 10, 15 * (1 - Math.cos(10 * Math.PI / 180))],
    [16.5, 0, 0],
    [15.5, 90, 15.5],
    [15, 180, 30],
  ];
  for (const [sd, el, w] of rows) assert.ok(Math.abs(H.crescentWidth(sd, el) - w) < 1e-12, `${sd} ${el}`);
  const s = Date.UTC(2026, 2, 19, 11, 0);
  assert.strictEqual(H.bestTime(s, s + 45 * 60000), s + 20 * 60000);
  assert.strictEqual(H.bestTime(s, s - 9 * 60000), s - 4 * 60000);
});

test('report lists a verdict for each registry entry and the government range', () => {
  const { HIJRI_JUDGED } = pageModule('logic/criteria.js');
  const conj = conjNear(Date.parse('2026-03-19T12:00:00Z'));
  const r = H.hisabEvening(conj, '2026-03-19', { lat: -6.2088, lon: 106.8456, tz: 7, elev: 0 });
  assert.deepStrictEqual(r.verdicts.map((v) => v.id), HIJRI_JUDGED.map((c) => c.id));
  const g = H.hisabGovernment(conj, '2026-03-19');
  // Kemenag's published ranges for the sidang isbat of 19-03-2026: height 0.91°..3.13°, elongation 4.54°..6.10°.
  assert.ok(Math.abs(g.alt[0] - 0.91) < 0.02 && Math.abs(g.alt[1] - 3.13) < 0.02, String(g.alt));
  assert.ok(Math.abs(g.elong[0] - 4.54) < 0.02 && Math.abs(g.elong[1] - 6.10) < 0.02, String(g.elong));
  assert.deepStrictEqual(g.met, []);
  // The report names Indonesia's zones through the page's one zone table.
  const { zoneShort } = pageModule('logic/format.js');
  assert.strictEqual(zoneShort(8), 'WITA');
  assert.strictEqual(zoneShort(3), 'UTC+3');
});

// Kemenag's hisab for the sidang isbat of 1 Syawal 1447 H (19-03-2026): the
// highest Moon at Sabang (3.13°), no place meeting Neo-MABIMS; on 17-02-2026
// the conjunction (12:01 UTC) follows every reference place's sunset, so
// that evening has no place at all, and on 18-02-2026 every place meets it.
test('every criterion\'s verdict at the reference places', () => {
  const { HIJRI_JUDGED } = pageModule('logic/criteria.js');
  const cases = [
    { at: '2026-03-19', day: '2026-03-19', places: 46, mabims: 0, best: 'Sabang' },
    { at: '2026-02-17', day: '2026-02-17', places: 0, mabims: 0, best: null },
    { at: '2026-02-17', day: '2026-02-18', places: 46, mabims: 46, best: 'Sabang' },
  ];
  for (const c of cases) {
    const conj = conjNear(Date.parse(c.at + 'T12:00:00Z'));
    const r = H.hisabReferenceVerdicts(conj, c.day);
    const gov = H.hisabGovernment(conj, c.day);
    assert.strictEqual(r.places.length, c.places, c.day);
    assert.deepStrictEqual(r.criteria.map((k) => k.id), HIJRI_JUDGED.map((k) => k.id));
    const by = Object.fromEntries(r.criteria.map((k) => [k.id, k]));
    assert.strictEqual(by.mabims.met.length, c.mabims, c.day);
    assert.deepStrictEqual(by.mabims.met, gov.met, c.day);
    // Every place meeting KHGT (geocentric 5° and 8°) meets Neo-MABIMS too.
    for (const name of by.khgt.met) assert.ok(by.mabims.met.includes(name), name);
    for (const id of ['odeh', 'yallop']) {
      assert.strictEqual(by[id].kind, 'graded');
      assert.strictEqual(by[id].best === null ? null : by[id].best.name, c.best, c.day + ' ' + id);
    }
    for (const p of r.places) {
      const v = p.verdicts.find((x) => x.id === 'yallop');
      assert.ok(!/^q = \S+ • (\w): \1:/.test(say(v.text)), say(v.text));
    }
  }
});

test.after(() => console.log('# worst vs astronomy-engine:', JSON.stringify(worst)));

test('illumination at the observer: the agency\'s topocentric figure, beside the geocentric one', () => {
  // source: BMKG's hilal information for 18-02-2026 (Jayapura: illumination
  // 0.74 % at sunset), and astronomy-engine's topocentric Sun and Moon for the
  // phase angle at the same instant. The geocentric figure is about 0.87 %.
  const conj = conjNear(Date.UTC(2026, 1, 17, 12));
  const e = H.hisabEvening(conj, '2026-02-18', { lat: -2.5337, lon: 140.7181, tz: 9, elev: 0 });
  assert.ok(Math.abs(e.illumTopo - 0.74) <= 0.01, `topocentric ${e.illumTopo}`);
  assert.ok(e.illum - e.illumTopo > 0.1, `geocentric ${e.illum}`);
  const t = A.MakeTime(new Date(e.sunset));
  const obs = new A.Observer(-2.5337, 140.7181, 0);
  const s = A.Equator(A.Body.Sun, t, obs, true, true);
  const m = A.Equator(A.Body.Moon, t, obs, true, true);
  const el = A.AngleBetween(s.vec, m.vec) * Math.PI / 180;
  const i = Math.atan2(s.dist * Math.sin(el), m.dist - s.dist * Math.cos(el));
  assert.ok(Math.abs(e.illumTopo - 50 * (1 + Math.cos(i))) < 0.005, `${e.illumTopo} vs ${50 * (1 + Math.cos(i))}`);
});
