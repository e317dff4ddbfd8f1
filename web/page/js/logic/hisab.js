// @ts-check
// logic/hisab: the figures of a "Data Hisab Hilal" report for one place and
// one evening, the way rukyat teams publish them.
//
// Conventions:
// - sunset: the schedule's Magrib horizon (the Sun's centre at −50′, lowered
//   by the dip of the observer's elevation), from the engine's dayEvents;
// - moonset: the Moon's upper limb on that same horizon: its centre at the
//   Sun's horizon raised by the Sun's mean semidiameter (16′) and lowered by
//   the Moon's topocentric semidiameter (refraction 34′ as for the Sun);
// - altitudes of centres: geocentric, topocentric (WGS84 observer, airless)
//   and apparent (topocentric + Sæmundsson refraction, as Neo-MABIMS takes it);
// - elongation: geocentric (the engine's) and topocentric (from the two
//   topocentric directions);
// - semidiameter: asin(1737.4 km / topocentric distance);
// - crescent width W = SD (1 − cos ELONG_topo), arc minutes (Yallop 1997);
// - illuminated fraction: (1 + cos i) / 2 with i the phase angle, geocentric
//   (the Earth's centre) and topocentric (the observer's place, as the
//   agency prints it);
// - azimuths from north through east, of the topocentric directions;
// - best time: sunset + 4/9 of the lag (Yallop 1997).

import { engine } from './engine.js';
import { HIJRI_JUDGED } from './criteria.js';
import { EARTH_RADIUS_KM, MOON_RADIUS_KM, WGS84_FLATTENING, crescentFigures } from './crescent.js';
import { mabimsEvening, mabimsRefraction, mabimsMet } from './mabims.js';
import { HOUR_MS, MINUTE_MS } from './time.js';

const R = Math.PI / 180;
export { EARTH_RADIUS_KM, MOON_RADIUS_KM };
// The Sun's mean semidiameter in the −50′ horizon, degrees.
const SUN_SD = 16 / 60;
// Moonset is looked for within this far of sunset, each side.
const MOONSET_SPAN_MS = 14 * HOUR_MS;
const MOONSET_STEP_MS = 10 * MINUTE_MS;

/** Best time to look: sunset + 4/9 of the lag. sunset, moonset: Instants (ms). Returns an Instant. */
export function bestTime(sunset, moonset) {
  return sunset + (moonset - sunset) * 4 / 9;
}

/** Crescent width, arc minutes: sd the topocentric semidiameter, arc minutes; elong the topocentric elongation, degrees. */
export function crescentWidth(sd, elong) {
  return sd * (1 - Math.cos(elong * R));
}

/** Illuminated fraction (0..1) from the geocentric elongation (degrees) and distances of the Sun and Moon (km). */
export function illuminatedFraction(elong, sunKm, moonKm) {
  const e = elong * R;
  const i = Math.atan2(sunKm * Math.sin(e), moonKm - sunKm * Math.cos(e));
  return (1 + Math.cos(i)) / 2;
}

/**
 * Direction of the Moon's bright limb: the direction to the Sun at the
 * Moon's centre, on the sphere. The position angle from a pole p (unit
 * vector) through the direction q (unit vector, a quarter turn on from p
 * about the Moon, e.g. east of north, or increasing azimuth from the zenith)
 * of the great circle from the Moon (unit vector m) to the Sun (unit
 * vector s). Returns degrees 0..360.
 */
export function limbAngle(m, s, pole) {
  // The local frame at the Moon: "up" towards the pole, "right" = up × m.
  const d = m[0] * pole[0] + m[1] * pole[1] + m[2] * pole[2];
  const up = [pole[0] - d * m[0], pole[1] - d * m[1], pole[2] - d * m[2]];
  const right = [up[1] * m[2] - up[2] * m[1], up[2] * m[0] - up[0] * m[2], up[0] * m[1] - up[1] * m[0]];
  const a = s[0] * right[0] + s[1] * right[1] + s[2] * right[2];
  const b = s[0] * up[0] + s[1] * up[1] + s[2] * up[2];
  return ((Math.atan2(a, b) / R) % 360 + 360) % 360;
}

/**
 * Topocentric direction of a body for a WGS84 observer. J: engine; ms:
 * Instant; target: 10 or 301; lat, lon: degrees; elev: metres. Returns
 * { alt, az: degrees (az from north through east), dist: km, v: unit vector
 * of date, geoDist: km }. Throws as the engine does.
 */
export function topocentric(J, ms, target, lat, lon, elev) {
  const c = J.coords(ms, target);
  const phi = lat * R;
  const L = J.gmst(ms) + lon * R;
  const u = Math.atan2((1 - WGS84_FLATTENING) * Math.sin(phi), Math.cos(phi));
  const rc = EARTH_RADIUS_KM * Math.cos(u) + (elev / 1000) * Math.cos(phi);
  const rs = EARTH_RADIUS_KM * (1 - WGS84_FLATTENING) * Math.sin(u) + (elev / 1000) * Math.sin(phi);
  const x = c.v[0] * c.dist - rc * Math.cos(L);
  const y = c.v[1] * c.dist - rc * Math.sin(L);
  const z = c.v[2] * c.dist - rs;
  const dist = Math.hypot(x, y, z);
  const ra = Math.atan2(y, x);
  const dec = Math.asin(z / dist);
  const H = L - ra;
  const alt = Math.asin(Math.sin(phi) * Math.sin(dec) + Math.cos(phi) * Math.cos(dec) * Math.cos(H));
  const az = Math.atan2(-Math.cos(dec) * Math.sin(H),
    Math.sin(dec) * Math.cos(phi) - Math.cos(dec) * Math.sin(phi) * Math.cos(H));
  return { alt: alt / R, az: ((az / R) % 360 + 360) % 360, dist, v: [x / dist, y / dist, z / dist], geoDist: c.dist };
}

// The Moon's upper limb above the horizon (degrees); h0 the Sun's centre horizon.
function moonLimb(J, ms, lat, lon, elev, h0) {
  const m = topocentric(J, ms, 301, lat, lon, elev);
  return m.alt - (h0 + SUN_SD - Math.asin(MOON_RADIUS_KM / m.dist) / R);
}

/**
 * The moonset nearest to an Instant: the upper limb going down through the
 * horizon h0 + 16′ (h0 the Sun's centre horizon, degrees). J: engine; near:
 * Instant; lat, lon: degrees; elev: metres. Returns an Instant (ms, to 1 ms)
 * or null when the Moon does not set within 14 h either side.
 */
function moonsetNear(J, near, lat, lon, elev, h0) {
  let best = null;
  let t0 = near - MOONSET_SPAN_MS;
  let f0 = moonLimb(J, t0, lat, lon, elev, h0);
  for (let t1 = t0 + MOONSET_STEP_MS; t1 <= near + MOONSET_SPAN_MS; t1 += MOONSET_STEP_MS) {
    const f1 = moonLimb(J, t1, lat, lon, elev, h0);
    if (f0 > 0 && f1 <= 0) {
      let a = t0, b = t1;
      while (b - a > 1) {
        const m = Math.floor((a + b) / 2);
        if (moonLimb(J, m, lat, lon, elev, h0) > 0) a = m; else b = m;
      }
      if (best === null || Math.abs(b - near) < Math.abs(best - near)) best = b;
    }
    t0 = t1;
    f0 = f1;
  }
  return best;
}

/**
 * The report's figures for one place on one local evening.
 * conjMs: the conjunction (Instant); day: 'YYYY-MM-DD' local date; place: its
 * lat, lon (degrees), tz (the offset that day, hours) and elev (metres). Returns null where the Sun does not set
 * that day, else { day, sunset, moonset (Instant or null), lag (minutes or
 * null), best (Instant or null), geo, topo, apparent: the Moon's altitudes,
 * sunDepression, elongGeo, elongTopo, sunAz, moonAz, daz (Sun − Moon),
 * sunAlt: degrees; north: the Moon north of the Sun; limbPA: position angle
 * of the bright limb from the celestial north through east, limbZenith: the
 * same from the zenith through increasing azimuth (degrees, topocentric);
 * age: hours; illum, illumTopo: per cent, geocentric and topocentric;
 * sd, width: arc minutes; distance, topoDistance: km; verdicts:
 * [{ id, name, met, text, value }] over HIJRI_JUDGED (value for the
 * visibility criteria only) }. Throws as the engine does.
 */
/** @param {number} conjMs @param {string} day @param {import('./location.js').Place} place */
export function hisabEvening(conjMs, day, place) {
  const { lat, lon, tz, elev } = place;
  const J = engine();
  const ev = J.dayEvents(day, lat, lon, tz, elev, 1);
  const sunset = ev.sunset;
  if (sunset === null) return null;
  const moonset = moonsetNear(J, sunset, lat, lon, elev, ev.magAlt);
  const sun = topocentric(J, sunset, 10, lat, lon, elev);
  const moon = topocentric(J, sunset, 301, lat, lon, elev);
  const geo = J.alt(sunset, 301, lat, lon, 0, true);
  const elongGeo = J.elong(sunset);
  const dot = sun.v[0] * moon.v[0] + sun.v[1] * moon.v[1] + sun.v[2] * moon.v[2];
  const elongTopo = Math.acos(Math.max(-1, Math.min(1, dot))) / R;
  const sd = Math.asin(MOON_RADIUS_KM / moon.dist) / R * 60;
  const daz = sun.az - moon.az;
  const c = { utc: sunset, lat, lon, geo, elong: elongGeo, conj: conjMs };
  // Directions in the horizon frame (north, east, zenith).
  const horiz = (b) => [Math.cos(b.alt * R) * Math.cos(b.az * R), Math.cos(b.alt * R) * Math.sin(b.az * R), Math.sin(b.alt * R)];
  return {
    day, sunset, moonset,
    lag: moonset === null ? null : (moonset - sunset) / MINUTE_MS,
    best: moonset === null ? null : bestTime(sunset, moonset),
    geo, topo: moon.alt, apparent: moon.alt + mabimsRefraction(moon.alt),
    sunAlt: sun.alt, sunDepression: -sun.alt,
    elongGeo, elongTopo,
    age: (sunset - conjMs) / HOUR_MS,
    illum: 100 * illuminatedFraction(elongGeo, sun.geoDist, moon.geoDist),
    illumTopo: 100 * illuminatedFraction(elongTopo, sun.dist, moon.dist),
    sd, width: crescentWidth(sd, elongTopo),
    sunAz: sun.az, moonAz: moon.az, daz, north: daz < 0,
    limbPA: limbAngle(moon.v, sun.v, [0, 0, 1]),
    limbZenith: limbAngle(horiz(moon), horiz(sun), [0, 0, 1]),
    distance: moon.geoDist, topoDistance: moon.dist,
    verdicts: hisabVerdicts(J, c),
  };
}

/**
 * Every criterion of the registry at one place's sunset, the Sight c: a rule
 * or a threshold met or not; a visibility criterion's figure and class at the
 * best time (the first class is the best; value null when the Moon sets
 * before the Sun).
 * Returns [{ id, name, met, text, value?, cls? (class id) }] in registry order.
 */
function hisabVerdicts(J, c) {
  let figures;
  return HIJRI_JUDGED.map((k) => {
    if (k.kind !== 'graded') {
      const met = Boolean(k.cellMet(J, c));
      return { id: k.id, name: k.name, met, text: { key: met ? 'verdict.met' : 'verdict.notMet' } };
    }
    if (figures === undefined) figures = crescentFigures(J, c.utc, c.lat, c.lon);
    if (figures === null) return { id: k.id, name: k.name, met: false, value: null, text: { key: 'verdict.moonFirst' } };
    const value = k.value(figures, c);
    const n = k.classOf(value);
    const cls = k.classes[n];
    return { id: k.id, name: k.name, met: n === 0, value, cls: cls.id,
      text: { key: 'verdict.graded', args: { symbol: k.symbol, value: value.toFixed(2), crit: k.id, cls: cls.id } } };
  });
}

/**
 * The government's view of one evening: Neo-MABIMS figures at its reference
 * places. conjMs: Instant; day: 'YYYY-MM-DD' (the Indonesian evening).
 * Returns { day, places: [{ name, lat, lon, utc, alt, elong, met }],
 * alt: [min, max], elong: [min, max] (degrees; null when no place's sunset
 * follows the conjunction), met: the names that meet both thresholds }.
 */
export function hisabGovernment(conjMs, day) {
  const places = mabimsEvening(conjMs, day).map((p) => ({ ...p, met: mabimsMet(p.alt, p.elong) }));
  const range = (key) => places.length
    ? [Math.min(...places.map((p) => p[key])), Math.max(...places.map((p) => p[key]))]
    : null;
  return { day, places, alt: range('alt'), elong: range('elong'), met: places.filter((p) => p.met).map((p) => p.name) };
}

/**
 * Every registry entry's verdict at Indonesia's reference places (MABIMS_PLACES)
 * on one evening. conjMs: the conjunction (Instant); day: 'YYYY-MM-DD' (the
 * Indonesian evening; hisabGovernment's day). Places whose sunset does not
 * follow the conjunction are left out. Returns { day, places: [{ name, lat,
 * lon, utc, alt (Neo-MABIMS height), geo, elong, verdicts (hisabVerdicts) }],
 * criteria: [{ id, name, kind, met: names of the places meeting it (a
 * visibility criterion: its first class), and for a visibility criterion
 * best: { name, value, cls } of the place with the highest figure (null when
 * the Moon sets first everywhere) }] }.
 * The visibility criteria are information, never a month start. Throws as the engine does.
 */
export function hisabReferenceVerdicts(conjMs, day) {
  const J = engine();
  const places = mabimsEvening(conjMs, day).map((p) => {
    const geo = J.alt(p.utc, 301, p.lat, p.lon, 0, true);
    return { ...p, geo, verdicts: hisabVerdicts(J, { utc: p.utc, lat: p.lat, lon: p.lon, geo, elong: p.elong, conj: conjMs }) };
  });
  const criteria = HIJRI_JUDGED.map((k, n) => {
    const met = places.filter((p) => p.verdicts[n].met).map((p) => p.name);
    if (k.kind !== 'graded') return { id: k.id, name: k.name, kind: k.kind, met };
    let best = null;
    for (const p of places) {
      const v = p.verdicts[n];
      if (v.value !== null && (best === null || v.value > best.value)) best = { name: p.name, value: v.value, cls: v.cls };
    }
    return { id: k.id, name: k.name, kind: k.kind, met, best };
  });
  return { day, places, criteria };
}
