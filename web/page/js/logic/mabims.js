// @ts-check
// logic/mabims: the Neo-MABIMS month start as the Indonesian government
// (Kementerian Agama) applies it in its hisab for the sidang isbat.
//
// Criterion (MABIMS 2016 muzakarah, Rekomendasi Jakarta 2017; applied by
// Indonesia since 1443 H / 2022): at sunset, the Moon at least 3° high and at
// least 6.4° from the Sun, at any place in Indonesia ("markaz di mana pun di
// wilayah NKRI"); otherwise the running month is completed to 30 days.
//
// How the figures are taken, chosen so that they reproduce the Kemenag hisab
// team's published ranges (sidang isbat 1 Syawal 1447 H, 19-03-2026: height
// 0.91°..3.13°, elongation 4.54°..6.10°; 1 Ramadan 1447 H, 17-02-2026:
// elongation 0.94°..1.89°):
// - height: topocentric altitude of the Moon's centre (observer at sea level),
//   plus standard refraction (Sæmundsson's formula) — Merauke 0.486° → 0.91°,
//   Sabang 2.901° → 3.13° on 19-03-2026;
// - elongation: geocentric, Sun's centre to Moon's centre (the "haqiqy"
//   elongation of Kemenag's hilal information) — Sabang 6.104°, Jayapura 4.547°;
// - sunset: the Sun's upper limb on the sea horizon (centre at −50′), the same
//   search as the KHGT decision;
// - places: MABIMS_PLACES, Indonesia's provincial capitals and its outer
//   points from Sabang to Merauke and Miangas to Rote, west to east;
// - evening: as the sidang isbat meets, the evening of the 29th of the
//   running month by the government's own calendar (mabimsSidang, through
//   logic/sidang); a place counts only when its sunset comes after the
//   conjunction, and a conjunction after every place's sunset that evening
//   is istikmal. Met: the month starts the next day; not met: the day after
//   (istikmal). mabimsDecide judges the first Indonesian evening after the
//   conjunction instead (the conjunction's date in WIB, or the next date
//   when the conjunction comes after every sunset of that date): the hisab
//   report's evening, and the 29th's stand-in where the running month is not
//   known. In 1447-1499 H both give the same date for every month.
// The government's announcement follows the sidang isbat, which may also
// accept a sighting report; this is its hisab, not the announcement.

import { engine, scanSunset } from './engine.js';
import { WIB, sidangDecide, sidangEvening } from './sidang.js';
import { HOUR_MS, addDays, isoUTC } from './time.js';

export { WIB };
const MABIMS_ALT = 3;
const MABIMS_ELONG = 6.4;

// [name, latitude, longitude] in degrees, west to east; coordinates of the
// town centres to about 0.01°.
export const MABIMS_PLACES = [
  ['Sabang', 5.8933, 95.3214], ['Lhoknga', 5.4664, 95.2424], ['Banda Aceh', 5.5483, 95.3238],
  ['Meulaboh', 4.1363, 96.1285], ['Sinabang', 2.4800, 96.3800], ['Gunungsitoli', 1.2885, 97.6143],
  ['Medan', 3.5952, 98.6722], ['Padang', -0.9471, 100.4172], ['Pekanbaru', 0.5071, 101.4478],
  ['Bengkulu', -3.8004, 102.2655], ['Jambi', -1.6101, 103.6131], ['Tanjung Pinang', 0.9186, 104.4554],
  ['Palembang', -2.9761, 104.7754], ['Bandar Lampung', -5.3971, 105.2668], ['Serang', -6.1201, 106.1503],
  ['Pangkal Pinang', -2.1316, 106.1169], ['Jakarta', -6.2088, 106.8456], ['Bandung', -6.9175, 107.6191],
  ['Pontianak', -0.0263, 109.3425], ['Yogyakarta', -7.7956, 110.3695], ['Semarang', -6.9667, 110.4167],
  ['Surabaya', -7.2575, 112.7521], ['Palangka Raya', -2.2161, 113.9135], ['Banjarmasin', -3.3186, 114.5944],
  ['Denpasar', -8.6705, 115.2126], ['Mataram', -8.5833, 116.1167], ['Samarinda', -0.5022, 117.1536],
  ['Tanjung Selor', 2.8375, 117.3653], ['Nunukan', 4.1364, 117.6669], ['Mamuju', -2.6748, 118.8885],
  ['Makassar', -5.1477, 119.4327], ['Palu', -0.8917, 119.8707], ['Kendari', -3.9985, 122.5130],
  ['Rote', -10.7306, 123.0631], ['Gorontalo', 0.5435, 123.0568], ['Kupang', -10.1772, 123.6070],
  ['Manado', 1.4748, 124.8421], ['Miangas', 5.5569, 126.5806], ['Ternate', 0.7833, 127.3667],
  ['Ambon', -3.6954, 128.1814], ['Sorong', -0.8762, 131.2558], ['Manokwari', -0.8615, 134.0620],
  ['Nabire', -3.3667, 135.4833], ['Wamena', -4.0962, 138.9459], ['Merauke', -8.4932, 140.4018],
  ['Jayapura', -2.5337, 140.7181],
];

// Conjunction Instant (decimal text) -> decision record; never cleared.
const MABIMS_CACHE = new Map();

/**
 * Standard refraction (Sæmundsson 1986) for a true altitude h, degrees ->
 * degrees to add. Below −1° the value at −1° is used: such a Moon fails the
 * criterion whatever the refraction.
 */
export function mabimsRefraction(h) {
  const x = Math.max(h, -1);
  return 1.02 / Math.tan((x + 10.3 / (x + 5.11)) * Math.PI / 180) / 60;
}

/**
 * The Moon's height as Neo-MABIMS takes it at one place: topocentric altitude
 * of its centre (sea level) plus standard refraction. J: the engine; utc:
 * Instant (ms); lat, lon: degrees. Returns degrees; throws as the engine does.
 */
export function mabimsHeight(J, utc, lat, lon) {
  const topo = J.alt(utc, 301, lat, lon, 0, false);
  return topo + mabimsRefraction(topo);
}

/** The Neo-MABIMS test at one place: height (mabimsHeight) and geocentric elongation, degrees. */
export function mabimsMet(height, elong) {
  return height >= MABIMS_ALT && elong >= MABIMS_ELONG;
}

// Parallax lowers the Moon by 0.89°..1.03° near the horizon and refraction
// lifts it by at most 0.3° there, so a geocentric altitude below 3° always
// fails and one at 4.5° or more always passes: only the band between needs
// the topocentric altitude.
const MABIMS_GEO_SURE = 4.5;

/**
 * The Neo-MABIMS test for a map cell at its sunset: c { utc, lat, lon, geo,
 * elong } with geo the geocentric altitude and elong the geocentric
 * elongation (degrees). The same test as mabimsDecide's per place; the
 * topocentric altitude is computed only where geo cannot settle it.
 */
export function mabimsCellMet(J, c) {
  if (!(c.elong >= MABIMS_ELONG) || !(c.geo >= MABIMS_ALT)) return false;
  if (c.geo >= MABIMS_GEO_SURE) return true;
  return mabimsMet(mabimsHeight(J, c.utc, c.lat, c.lon), c.elong);
}

/**
 * A reference place's Moon at its sunset, as Neo-MABIMS reads it.
 * @typedef {{name: string, lat: number, lon: number, utc: number, alt: number, elong: number}} MabimsPlace
 */

/**
 * The Neo-MABIMS decision for one conjunction (mabimsDecide says what each field is).
 * @typedef {{date: string, evening: string, rule: 'MABIMS'|'ISTIKMAL', hit: ?MabimsPlace, best: ?MabimsPlace}} MabimsDecision
 */

/**
 * Neo-MABIMS decision for a conjunction Instant (ms) -> record
 * { date: first day of the month (YYYY-MM-DD), evening: the date of the
 *   evening tested, rule: 'MABIMS' | 'ISTIKMAL',
 *   hit: the first place, west to east, that meets both thresholds, or null,
 *   best: the place with the highest Moon that evening (or null when no sunset
 *   follows the conjunction), each { name, lat, lon, utc, alt, elong } }.
 * Engine failures (a date outside the kernel) pass through; nothing is cached then.
 */
/** @param {number} conjMs @returns {MabimsDecision} */
export function mabimsDecide(conjMs) {
  const key = String(conjMs);
  const cached = MABIMS_CACHE.get(key);
  if (cached) return cached;
  let evening = isoUTC(conjMs + WIB * HOUR_MS);
  let seen = mabimsEvening(conjMs, evening);
  if (seen.length === 0) {
    evening = addDays(evening, 1);
    seen = mabimsEvening(conjMs, evening);
  }
  let hit = null;
  let best = null;
  for (const p of seen) {
    if (!hit && mabimsMet(p.alt, p.elong)) hit = p;
    if (!best || p.alt > best.alt) best = p;
  }
  /** @type {MabimsDecision} */
  const rec = { date: addDays(evening, hit ? 1 : 2), evening, rule: hit ? 'MABIMS' : 'ISTIKMAL', hit, best };
  MABIMS_CACHE.set(key, rec);
  return rec;
}

// The Moon at each place's sunset of that date, for the places whose sunset
// comes after the conjunction.
export function mabimsEvening(conjMs, day) {
  const out = [];
  const J = engine();
  for (const [name, lat, lon] of MABIMS_PLACES) {
    const s = scanSunset(day, lat, lon);
    if (s === null || s <= conjMs) continue;
    out.push({ name, lat, lon, utc: s, alt: mabimsHeight(J, s, lat, lon), elong: J.elong(s) });
  }
  return out;
}

// Conjunction Instant and the running month's start -> the sidang's decision; never cleared.
const MABIMS_SIDANG_CACHE = new Map();

/**
 * The government's decision as the sidang isbat takes it: the evening of
 * the 29th of the running month that began on prev (YYYY-MM-DD; null where
 * it is not known: the first evening after the conjunction), for the
 * conjunction conjMs (Instant). Returns a SidangDecision (logic/sidang) whose
 * places carry mabimsHeight and the geocentric elongation, met 'MABIMS'.
 * Engine failures pass through; nothing is cached then.
 * @param {number} conjMs @param {?string} prev
 * @returns {import('./sidang.js').SidangDecision}
 */
export function mabimsSidang(conjMs, prev) {
  const key = conjMs + ' ' + prev;
  const cached = MABIMS_SIDANG_CACHE.get(key);
  if (cached) return cached;
  const J = engine();
  const rec = sidangDecide(conjMs, prev, (day) => sidangEvening(J, conjMs, day, mabimsLook, MABIMS_PLACES));
  MABIMS_SIDANG_CACHE.set(key, rec);
  return rec;
}

// The Neo-MABIMS figures of one place's sunset (logic/sidang's look).
function mabimsLook(J, s) {
  const alt = mabimsHeight(J, s.utc, s.lat, s.lon);
  const elong = J.elong(s.utc);
  return { alt, elong, met: mabimsMet(alt, elong) ? 'MABIMS' : '' };
}
