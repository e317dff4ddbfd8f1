// @ts-check
// logic/nu: Nahdlatul Ulama's month start, as its Lembaga Falakiyah (LF
// PBNU) decides it.
//
// Criteria: imkan rukyah NU (SK LF PBNU 001/SK/LF-PBNU/III/2022, 31-03-2022,
// from 1 Ramadan 1443 H): the hilal's apparent height ("tinggi mar'i") at
// least 3° and its geocentric ("haqiqy") elongation at least 6.4°; a sighting
// report where the hilal stands below it is refused. Qath'iy rukyah
// (Rakernas LF PBNU, Bandung, December 2022): a geocentric elongation of at
// least 9.9° means the hilal is certainly visible, so the month is not
// completed to 30 days even when no sighting is reported.
//
// Conventions: the height as Kemenag takes it (the Moon's topocentric centre
// at sea level plus standard refraction, mabimsHeight); the elongation
// geocentric, centre to centre; at the sunset of each of Indonesia's
// reference places (MABIMS_PLACES, Sabang and Lhoknga to Merauke and
// Jayapura: NU's rukyah points cover the country and its reports name the
// extremes, Lhoknga and Jayapura), the PBNU office in Jakarta being NU's
// markaz for its figures; judged on the evening of the 29th of NU's own
// running month (logic/sidang), when NU's observers go out.
// The hisab's outcome: 'QATHI' (qath'iy rukyah: the next day is the 1st
// whatever the reports), 'IRNU' (within imkan rukyah: the 1st on a sighting
// report, which the almanac assumes), or istikmal.

import { engine } from './engine.js';
import { MABIMS_PLACES, mabimsCellMet, mabimsHeight } from './mabims.js';
import { sidangDecide, sidangEvening } from './sidang.js';

const NU_ALT = 3;
const NU_ELONG = 6.4;
const NU_QATHI = 9.9;

/** What NU's criteria say of a height and a geocentric elongation (degrees): 'QATHI', 'IRNU' or ''. */
export function nuLevel(alt, elong) {
  if (elong >= NU_QATHI) return 'QATHI';
  return alt >= NU_ALT && elong >= NU_ELONG ? 'IRNU' : '';
}

/** NU's test at a map cell's Sight: qath'iy rukyah, or imkan rukyah (the Neo-MABIMS thresholds, the same figures). */
export function nuCellMet(J, s) {
  return s.elong >= NU_QATHI || mabimsCellMet(J, s);
}

function nuLook(J, s) {
  const alt = mabimsHeight(J, s.utc, s.lat, s.lon);
  const elong = J.elong(s.utc);
  return { alt, elong, met: nuLevel(alt, elong) };
}

const NU_CACHE = new Map();

/**
 * NU's decision for the conjunction conjMs (Instant) in the running month
 * that began on prev (YYYY-MM-DD, or null): a SidangDecision whose rule is
 * 'QATHI', 'IRNU' or 'ISTIKMAL'. Engine failures pass through.
 * @param {number} conjMs @param {?string} prev
 * @returns {import('./sidang.js').SidangDecision}
 */
export function nuDecide(conjMs, prev) {
  const key = conjMs + ' ' + prev;
  let rec = NU_CACHE.get(key);
  if (rec) return rec;
  const J = engine();
  rec = sidangDecide(conjMs, prev, (day) => sidangEvening(J, conjMs, day, nuLook, MABIMS_PLACES));
  NU_CACHE.set(key, rec);
  return rec;
}
