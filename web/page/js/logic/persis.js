// @ts-check
// logic/persis: Persatuan Islam's month start, as its Dewan Hisab dan Rukyat
// computes it for the Almanak Persis and the PP Persis circulars (e.g. SE
// 2317/JJ-C.3/PP/2026: 1 Ramadan 1447 H = 19-02-2026, 1 Syawal 21-03-2026,
// 1 Zulhijah 18-05-2026, "saat maghrib di wilayah Indonesia").
//
// Criterion (imkan rukyah, kriteria astronomis Persis): at sunset the Moon
// at least 4° higher than the Sun and at least 6.4° from it.
// Conventions: the height difference between the airless topocentric centres
// of the Moon and the Sun (the arc of vision, as Odeh's criterion that the
// 6.4° comes from takes it), the elongation topocentric, centre to centre,
// both at sea level; at the sunset of each of Indonesia's reference places
// (MABIMS_PLACES); judged on the evening of the 29th of Persis's own running
// month (logic/sidang).

import { topoElong } from './crescent.js';
import { engine } from './engine.js';
import { MABIMS_PLACES } from './mabims.js';
import { sidangDecide, sidangEvening } from './sidang.js';

const PERSIS_ARCV = 4;
const PERSIS_ELONG = 6.4;
// Parallax lowers the Moon by 0.89° or more near the horizon and the Sun's
// centre stands 0.83° down at sunset, so a geocentric altitude under 4°
// always leaves the difference under 4°.
const PERSIS_GEO_MIN = 4;

/** Persis's figures at one place's sunset: arcv (Moon − Sun, airless topocentric) and topocentric elongation, degrees. */
export function persisFigures(J, utc, lat, lon) {
  const arcv = J.alt(utc, 301, lat, lon, 0, false) - J.alt(utc, 10, lat, lon, 0, false);
  return { arcv, elong: topoElong(J, utc, lat, lon) };
}

/** The Persis test: height difference and topocentric elongation, degrees. */
export function persisMet(arcv, elong) {
  return arcv >= PERSIS_ARCV && elong >= PERSIS_ELONG;
}

/** The Persis test at a map cell's Sight. */
export function persisCellMet(J, s) {
  if (!(s.geo >= PERSIS_GEO_MIN)) return false;
  const f = persisFigures(J, s.utc, s.lat, s.lon);
  return persisMet(f.arcv, f.elong);
}

function persisLook(J, s) {
  const f = persisFigures(J, s.utc, s.lat, s.lon);
  return { alt: f.arcv, elong: f.elong, met: persisMet(f.arcv, f.elong) ? 'PERSIS' : '' };
}

const PERSIS_CACHE = new Map();

/**
 * Persis's decision for the conjunction conjMs (Instant) in the running month
 * that began on prev (YYYY-MM-DD, or null): a SidangDecision whose places
 * carry alt = the height difference and elong = the topocentric elongation.
 * @param {number} conjMs @param {?string} prev
 * @returns {import('./sidang.js').SidangDecision}
 */
export function persisDecide(conjMs, prev) {
  const key = conjMs + ' ' + prev;
  let rec = PERSIS_CACHE.get(key);
  if (rec) return rec;
  const J = engine();
  rec = sidangDecide(conjMs, prev, (day) => sidangEvening(J, conjMs, day, persisLook, MABIMS_PLACES));
  PERSIS_CACHE.set(key, rec);
  return rec;
}
