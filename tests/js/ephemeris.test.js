'use strict';
// The hourly Sun and Moon tables against astronomy-engine.
const test = require('node:test');
const assert = require('node:assert/strict');
const A = require('astronomy-engine');
const { bindPage, pageModule } = require('./support/load.js');

bindPage();
const { ephemerisHours } = pageModule('logic/ephemeris.js');

// Difference of two angles, arc seconds, across 360 → 0.
const arcsec = (a, b) => Math.abs((((a - b) % 360) + 540) % 360 - 180) * 3600;

// source: astronomy-engine 2.1.19 (VSOP87 Earth, IAU 2000B nutation). Its Moon
// (GeoMoon) is Montenbruck & Pfleger's truncated lunar theory, about 1″-3″,
// and geometric: no light time (about 0.7″ of the Moon's motion). Measured on
// 2026-03-20 the Moon differs by up to 2.0″ in longitude and 0.1″ in latitude:
// about 0.6″ of it is our four nutation terms (the Sun shows it too), the rest
// is that lunar theory and its missing light time. The tolerances leave room
// for those, not for a wrong frame (nutation alone is 17″, aberration 20″).
function oracle(ms) {
  const t = A.MakeTime(new Date(ms));
  const sun = A.SunPosition(t);
  const sunEq = A.EquatorFromVector(A.RotateVector(A.Rotation_EQJ_EQD(t), A.GeoVector(A.Body.Sun, t, true)));
  const moonVec = A.GeoMoon(t);
  const moonEcl = A.SphereFromVector(A.RotateVector(A.Rotation_EQJ_ECT(t), moonVec));
  const moonEq = A.EquatorFromVector(A.RotateVector(A.Rotation_EQJ_EQD(t), moonVec));
  // Apparent minus mean solar time at Greenwich: apparent sidereal time less
  // the Sun's apparent right ascension, from noon, less UT.
  const ut = (ms % 86400000) / 3600000;
  const eot = ((((A.SiderealTime(t) - sunEq.ra + 12 - ut) % 24) + 36) % 24 - 12) * 60;
  return { sun, sunEq, moonEcl, moonEq, eot, illum: A.Illumination(A.Body.Moon, t).phase_fraction };
}

test('2026-03-20: 24 hourly rows of the Sun and the Moon agree with astronomy-engine', () => {
  const rows = ephemerisHours('2026-03-20');
  assert.equal(rows.length, 24);
  rows.forEach((r, h) => {
    assert.equal(r.hour, h);
    assert.equal(r.ms, Date.UTC(2026, 2, 20, h));
    const o = oracle(r.ms);
    const at = `${h}h`;
    assert.ok(arcsec(r.sun.lon, o.sun.elon) <= 3, `${at} Sun longitude ${r.sun.lon}`);
    assert.ok(arcsec(r.sun.dec, o.sunEq.dec) <= 3, `${at} Sun declination ${r.sun.dec}`);
    assert.ok(arcsec(r.sun.ra, o.sunEq.ra * 15) <= 3, `${at} Sun RA ${r.sun.ra}`);
    assert.ok(Math.abs(r.sun.lat) * 3600 <= 1, `${at} Sun latitude ${r.sun.lat}`);
    // astronomy-engine's truncated VSOP87 Earth sits 5.3e-6 AU (790 km) from the
    // kernel's here; the 7th decimal is the kernel's own (the engine's suites).
    assert.ok(Math.abs(r.sun.dist - o.sunEq.dist) <= 1e-5, `${at} Sun distance ${r.sun.dist}`);
    assert.ok(arcsec(r.moon.lon, o.moonEcl.lon) <= 30, `${at} Moon longitude ${r.moon.lon}`);
    assert.ok(arcsec(r.moon.lat, o.moonEcl.lat) <= 30, `${at} Moon latitude ${r.moon.lat}`);
    assert.ok(arcsec(r.moon.ra, o.moonEq.ra * 15) <= 30, `${at} Moon RA ${r.moon.ra}`);
    assert.ok(arcsec(r.moon.dec, o.moonEq.dec) <= 30, `${at} Moon declination ${r.moon.dec}`);
    assert.ok(Math.abs(r.moon.illumination - o.illum) <= 0.001, `${at} illumination ${r.moon.illumination}`);
    assert.ok(Math.abs(r.sun.eot - o.eot) * 60 <= 1, `${at} equation of time ${r.sun.eot} vs ${o.eot}`);
  });
});

test('true obliquity, parallax, semidiameters, bright limb and motions', () => {
  const rows = ephemerisHours('2026-03-20');
  const r = rows[12];
  const t = A.MakeTime(new Date(r.ms));
  // source: astronomy-engine's true obliquity (e_tilt: IAU 2006 mean plus IAU 2000B nutation).
  assert.ok(Math.abs(r.sun.obliquity - A.e_tilt(t).tobl) * 3600 <= 1, `obliquity ${r.sun.obliquity}`);
  // source: the Astronomical Almanac's definitions: HP = asin(a / r), the Sun's
  // SD 959.63″ at 1 AU, the Moon's k = 0.2725 of the parallax; distances from astronomy-engine.
  const moonKm = A.GeoMoon(t).Length() * A.KM_PER_AU;
  assert.ok(Math.abs(r.moon.hp - Math.asin(6378.137 / moonKm) * 180 / Math.PI) * 3600 <= 1, `HP ${r.moon.hp}`);
  assert.ok(Math.abs(r.moon.sd / r.moon.hp - 0.2725) < 0.0005, `SD/HP ${r.moon.sd / r.moon.hp}`);
  assert.ok(Math.abs(r.sun.sd * 3600 - 959.63 / r.sun.dist) < 0.01);
  // The bright limb faces the Sun: its position angle from astronomy-engine's
  // places (Meeus eq. 48.5) within a tenth of a degree.
  const s = A.Equator(A.Body.Sun, t, new A.Observer(0, 0, 0), true, true);
  const m = A.EquatorFromVector(A.RotateVector(A.Rotation_EQJ_EQD(t), A.GeoMoon(t)));
  const d = (s.ra - m.ra) * 15 * Math.PI / 180;
  const sd = s.dec * Math.PI / 180, md = m.dec * Math.PI / 180;
  const chi = Math.atan2(Math.cos(sd) * Math.sin(d), Math.sin(sd) * Math.cos(md) - Math.cos(sd) * Math.sin(md) * Math.cos(d));
  const want = ((chi * 180 / Math.PI) + 360) % 360;
  assert.ok(arcsec(r.moon.brightLimb, want) <= 360, `bright limb ${r.moon.brightLimb} vs ${want}`);
  // Hourly motion: this hour to the next; the last row's to the next day's 0h.
  assert.ok(Math.abs(r.moon.lonRate - (rows[13].moon.lon - r.moon.lon)) < 1e-9);
  const next = ephemerisHours('2026-03-21')[0];
  assert.ok(Math.abs(rows[23].sun.lonRate - (next.sun.lon - rows[23].sun.lon)) < 1e-9);
  assert.ok(r.moon.lonRate > 0.4 && r.moon.lonRate < 0.7, `Moon ${r.moon.lonRate}°/h`);
});

test('the zone\'s clock hours, and the days it refuses', () => {
  const wib = ephemerisHours('2026-03-20', 7);
  assert.equal(wib[0].ms, Date.UTC(2026, 2, 19, 17));
  assert.equal(wib[23].ms, Date.UTC(2026, 2, 20, 16));
  for (const bad of ['2026-02-30', '20-03-2026', '']) assert.throws(() => ephemerisHours(bad), TypeError, bad);
  // Outside the kernel the engine's own range failure comes through.
  assert.throws(() => ephemerisHours('1990-01-01'), (e) => e.name === 'JPLError' && e.kind === 'range');
});
