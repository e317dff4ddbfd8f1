'use strict';
// Qibla direction and distance, and the rashdul kiblat days.
const test = require('node:test');
const assert = require('node:assert/strict');
const adhan = require('adhan');
const { freshEngine, pageModule } = require('./support/load.js');

const { qiblaBearing: bearing, qiblaDistance: distance, rashdulClock, rashdulNext } = pageModule('logic/qibla.js');
const { localFormat } = pageModule('logic/time.js');

const JPL = freshEngine();

test('bearing and distance against published values and adhan', () => {
  // source: bearings and distances published for the places (Jakarta: M. Muchtar,
  // "Posisi arah kiblat … di wilayah Jabodetabek", REGION III/1, 2011: azimuth
  // 295.08°…295.20° across Jabodetabek; Jakarta–Makkah about 7,920 km; London
  // 119.0°, New York 58.5°, Tokyo 293.0° as printed by qibla finders); the
  // bearing must also equal npm adhan's Qibla() to 0.01°.
  const rows = [
    ['Jakarta (Monas)', -6.1754, 106.8272, 295.15, 0.1, 7920, 15],
    ['London', 51.5074, -0.1278, 119.0, 0.1, 4794, 10],
    ['New York', 40.7128, -74.006, 58.5, 0.1, 10306, 20],
    ['Tokyo', 35.6762, 139.6503, 293.0, 0.1, 9472, 20],
    ['Madinah', 24.4686, 39.6142, 176.3, 0.1, 339, 3],
    ['Cape Town', -33.9249, 18.4241, 23.0, 0.5, 6540, 60],
  ];
  for (const [name, lat, lon, b, bt, km, kt] of rows) {
    const ours = bearing(lat, lon);
    assert.ok(Math.abs(ours - b) <= bt, `${name} bearing ${ours}`);
    assert.ok(Math.abs(ours - adhan.Qibla(new adhan.Coordinates(lat, lon))) < 0.01, `${name} vs adhan`);
    assert.ok(Math.abs(distance(lat, lon) - km) <= kt, `${name} distance ${distance(lat, lon)}`);
  }
  // At the Kaaba there is no direction, and the distance is zero.
  assert.equal(bearing(21.4225, 39.8262), null);
  assert.ok(distance(21.4225, 39.8262) < 1e-9);
});

test('rashdul kiblat: the Sun over the Kaaba around 27-28 May and 15-16 July', () => {
  // source: Kemenag RI announcements as reported by Tempo, 28 Mei 2015 ("pukul
  // 16.18 WIB" on 28 May, "16 Juli 2015 pukul 16.27 WIB"); the time of day drifts
  // by a minute at most from year to year, the date by one day.
  const got = rashdulNext(JPL, Date.UTC(2026, 0, 2), 4);
  assert.equal(got.length, 4);
  const wib = got.map((p) => localFormat(p.when, 7));
  const want = [['05-27', '05-28', '16:1'], ['07-15', '07-16', '16:2'], ['05-27', '05-28', '16:1'], ['07-15', '07-16', '16:2']];
  wib.forEach((w, i) => {
    const [d1, d2, hh] = want[i];
    assert.ok(w.slice(5, 10) === d1 || w.slice(5, 10) === d2, w);
    assert.ok(w.slice(11, 15) === hh, w);
    assert.ok(got[i].alt > 89.8, `${w}: altitude ${got[i].alt}`);
  });
  assert.deepEqual([...wib.map((w) => w.slice(0, 4))], ['2026', '2026', '2027', '2027']);
  // Minutes of the May passage, WIB: 16:17 to 16:19.
  const may = Number(wib[0].slice(14, 16));
  assert.ok(may >= 17 && may <= 19, wib[0]);
  // After the July passage of 2026 the next two are in 2027.
  const later = rashdulNext(JPL, got[1].when + 1, 2);
  assert.equal(later[0].when, got[2].when);
});

test('rashdul kiblat is shown to the nearest minute', () => {
  // source: the announced WIB figures (16.18 and 16.27); the true transits at the
  // Kaaba from npm astronomy-engine are 16:17:56 and 16:26:46 WIB.
  const Astronomy = require('astronomy-engine');
  const kaaba = new Astronomy.Observer(21.4225, 39.8262, 277);
  const got = rashdulNext(JPL, Date.UTC(2027, 0, 1), 2);
  const want = ['2027-05-28 16:18', '2027-07-16 16:27'];
  got.forEach((p, i) => {
    const oracle = Astronomy.SearchHourAngle(Astronomy.Body.Sun, kaaba, 0, new Date(p.when - 6 * 3600000)).time.date;
    assert.ok(Math.abs(oracle.getTime() - p.when) < 1000, `${want[i]}: ${oracle.toISOString()}`);
    assert.equal(rashdulClock(p.when, 7), want[i]);
  });
  const cases = [
    // instant, zone, text
    [Date.parse('2027-05-28T09:17:29.999Z'), 7, '2027-05-28 16:17'],
    [Date.parse('2027-05-28T09:17:30Z'), 7, '2027-05-28 16:18'],
    [Date.parse('2027-07-16T15:59:45Z'), 8, '2027-07-17 00:00'],
    [Date.parse('2027-07-16T09:26:46Z'), 5.5, '2027-07-16 14:57'],
  ];
  for (const [when, tz, text] of cases) assert.equal(rashdulClock(when, tz), text, text);
});

test('bayang kiblat: the Sun in the Qibla azimuth or its opposite, as astronomy-engine finds it', () => {
  // source: npm astronomy-engine's topocentric Sun azimuth (of date, airless),
  // scanned minute by minute and bisected to the second, against npm adhan's
  // Qibla bearing; only while the Sun's centre is above the horizon.
  const Astronomy = require('astronomy-engine');
  const { qiblaShadows } = pageModule('logic/qibla.js');
  const sunAz = (obs, ms) => {
    const t = Astronomy.MakeTime(new Date(ms));
    const eq = Astronomy.Equator(Astronomy.Body.Sun, t, obs, true, true);
    return Astronomy.Horizon(t, obs, eq.ra, eq.dec, null);
  };
  const oracle = (lat, lon, elev, day, tz) => {
    const obs = new Astronomy.Observer(lat, lon, elev);
    const q = adhan.Qibla(new adhan.Coordinates(lat, lon));
    const start = Date.parse(day + 'T00:00:00Z') - tz * 3600000;
    const out = [];
    for (const [target, sun] of [[q, 'qibla'], [(q + 180) % 360, 'opposite']]) {
      const off = (ms) => ((sunAz(obs, ms).azimuth - target + 540) % 360) - 180;
      for (let t = start; t < start + 86400000; t += 60000) {
        const a = off(t), b = off(t + 60000);
        if ((a <= 0) === (b <= 0) || Math.abs(a - b) >= 180) continue;
        let lo = t, hi = t + 60000;
        while (hi - lo > 1000) { const m = (lo + hi) / 2; if ((off(m) <= 0) === (a <= 0)) lo = m; else hi = m; }
        const h = sunAz(obs, hi);
        if (h.altitude > 0) out.push({ when: hi, alt: h.altitude, sun });
      }
    }
    return out.sort((x, y) => x.when - y.when);
  };
  const cases = [
    // place, lat, lon, elev, day, tz, expected WIB-or-local clock of the first (a check on the zone)
    ['Jakarta, June: the Sun in the Qibla in the afternoon', -6.1754, 106.8272, 8, '2026-06-15', 7, 'qibla'],
    ['Jakarta, December: the shadow points to the Qibla in the morning', -6.1754, 106.8272, 8, '2026-12-15', 7, 'opposite'],
    ['Jakarta, the Sun near the zenith', -6.1754, 106.8272, 8, '2026-10-11', 7, null],
    ['Bangkok, June: it does not happen', 13.7563, 100.5018, 2, '2026-06-21', 7, 'none'],
  ];
  for (const [name, lat, lon, elev, day, tz, kind] of cases) {
    const got = qiblaShadows(JPL, day, lat, lon, tz, elev);
    const want = oracle(lat, lon, elev, day, tz);
    assert.equal(got.length, want.length, `${name}: ${got.length} vs ${want.length}`);
    if (kind === 'none') assert.equal(got.length, 0, name);
    else if (kind) assert.equal(got[0].sun, kind, name);
    got.forEach((g, i) => {
      assert.equal(g.sun, want[i].sun, name);
      assert.ok(Math.abs(g.when - want[i].when) < 30000, `${name}: ${localFormat(g.when, tz)} vs ${localFormat(want[i].when, tz)}`);
      assert.equal(rashdulClock(g.when, tz), rashdulClock(want[i].when, tz), name);
      assert.ok(Math.abs(g.alt - want[i].alt) < 0.01, `${name}: altitude ${g.alt} vs ${want[i].alt}`);
    });
  }
  // At the Kaaba there is no Qibla line.
  assert.deepEqual(qiblaShadows(JPL, '2026-06-15', 21.4225, 39.8262, 3, 277), []);
});
