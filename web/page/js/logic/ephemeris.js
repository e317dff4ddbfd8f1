// @ts-check
// logic/ephemeris: the hourly tables of the Sun and the Moon that hisab is
// taught and done from (the layout of the yearly Ephemeris Hisab Rukyat book),
// read off the JPL kernel through the engine.
//
// Models:
// - positions: the engine's apparent geocentric places of date (DE440s,
//   one-pass light time, first-order annual aberration, IAU 1976 precession,
//   the four leading IAU 1980 nutation terms);
// - ecliptic coordinates: the apparent equatorial vector turned by the true
//   obliquity (IAU 1980 mean obliquity plus nutation in obliquity);
// - the Sun's semidiameter: 959.63″ at 1 AU (the Astronomical Almanac's
//   radius); the Moon's: asin(1737.4 km / distance), as the hilal report;
// - horizontal parallax: asin(6378.137 km / distance), equatorial;
// - equation of time: the engine's (Meeus eq. 28.3, apparent minus mean);
// - angle of the bright limb: position angle of the direction to the Sun from
//   the celestial north through east (Meeus eq. 48.5 on the sphere);
// - fraction illuminated: (1 + cos i) / 2, i the geocentric phase angle.

import { engine } from './engine.js';
import { EARTH_RADIUS_KM, MOON_RADIUS_KM } from './crescent.js';
import { illuminatedFraction, limbAngle } from './hisab.js';
import { HOUR_MS, isoUTC, tUTC } from './time.js';

const R = Math.PI / 180;
export const AU_KM = 149597870.7;
// The Sun's semidiameter at 1 AU, arc seconds.
export const SUN_SD_1AU = 959.63;
export const EPHEMERIS_HOURS = 24;

/**
 * @typedef {{lon:number, lat:number, ra:number, dec:number, dist:number, sd:number,
 *   obliquity:number, eot:number, lonRate:number}} SunRow
 * @typedef {{lon:number, lat:number, ra:number, dec:number, hp:number, sd:number,
 *   brightLimb:number, illumination:number, dist:number, lonRate:number, latRate:number}} MoonRow
 * @typedef {{hour:number, ms:number, sun:SunRow, moon:MoonRow}} EphemerisRow
 */

// Apparent ecliptic longitude and latitude (degrees) of an apparent unit
// vector of date, for the true obliquity eps (radians).
function eclipticOf(v, eps) {
  const y = v[1] * Math.cos(eps) + v[2] * Math.sin(eps);
  const z = -v[1] * Math.sin(eps) + v[2] * Math.cos(eps);
  return { lon: ((Math.atan2(y, v[0]) / R) % 360 + 360) % 360, lat: Math.asin(Math.max(-1, Math.min(1, z))) / R };
}

const ra360 = (c) => ((c.ra / R) % 360 + 360) % 360;

// One instant's figures, without the hourly motions.
function ephemerisAt(J, ms) {
  const n = J.nut(J.jdtt(ms));
  const eps = n.eps + n.de;
  const s = J.coords(ms, 10);
  const m = J.coords(ms, 301);
  const se = eclipticOf(s.v, eps);
  const me = eclipticOf(m.v, eps);
  const dot = s.v[0] * m.v[0] + s.v[1] * m.v[1] + s.v[2] * m.v[2];
  const elong = Math.acos(Math.max(-1, Math.min(1, dot))) / R;
  const au = s.dist / AU_KM;
  return {
    sun: {
      lon: se.lon, lat: se.lat, ra: ra360(s), dec: s.dec / R, dist: au,
      sd: SUN_SD_1AU / au / 3600, obliquity: eps / R, eot: J.solar(ms).eot,
    },
    moon: {
      lon: me.lon, lat: me.lat, ra: ra360(m), dec: m.dec / R,
      hp: Math.asin(EARTH_RADIUS_KM / m.dist) / R, sd: Math.asin(MOON_RADIUS_KM / m.dist) / R,
      brightLimb: limbAngle(m.v, s.v, [0, 0, 1]),
      illumination: illuminatedFraction(elong, s.dist, m.dist), dist: m.dist,
    },
  };
}

// Change of an angle over an hour, degrees, across 360 → 0.
const rate = (a, b) => ((b - a + 540) % 360) - 180;

/**
 * The hourly table of one date. day: 'YYYY-MM-DD'; tz: hours east of UTC
 * whose clock hours 0…23 the rows are (default 0, the book's UT).
 * Returns 24 EphemerisRow, each { hour (0…23 on that clock), ms (Instant),
 * sun: { lon, lat (apparent ecliptic), ra, dec (apparent, RA in degrees),
 * dist: AU (the Sun's light-time distance, within 1e-7 AU of the true one),
 * sd, obliquity (true): degrees; eot: minutes of time; lonRate: degrees per
 * hour }, moon: { lon, lat, ra, dec, hp, sd, brightLimb (position angle from
 * the north through east): degrees; illumination: fraction 0…1; dist: km;
 * lonRate, latRate: degrees per hour } }, all geocentric. The motion is to
 * the next hour (the 24th row's to the next day's 0h). Throws as the engine
 * does for a date outside the kernel; TypeError for a day that is not a date.
 */
export function ephemerisHours(day, tz = 0) {
  const J = engine();
  // The date field gives real dates; anything else is a caller's fault.
  if (!/^\d{4}-\d{2}-\d{2}$/.test(String(day)) || isoUTC(tUTC(day)) !== day) throw new TypeError('ephemerisHours: bad day ' + day);
  const start = tUTC(day) - tz * HOUR_MS;
  const at = [];
  for (let h = 0; h <= EPHEMERIS_HOURS; h++) at.push(ephemerisAt(J, start + h * HOUR_MS));
  const rows = [];
  for (let h = 0; h < EPHEMERIS_HOURS; h++) {
    const a = at[h], b = at[h + 1];
    rows.push({
      hour: h, ms: start + h * HOUR_MS,
      sun: { ...a.sun, lonRate: rate(a.sun.lon, b.sun.lon) },
      moon: { ...a.moon, lonRate: rate(a.moon.lon, b.moon.lon), latRate: b.moon.lat - a.moon.lat },
    });
  }
  return rows;
}
