// @ts-check
// logic/wujud: wujudul hilal, Muhammadiyah's hisab hakiki before KHGT (its
// calendars until 1446 H) and still the basis of many printed calendars.
//
// Criterion (Pedoman Hisab Muhammadiyah, Majelis Tarjih dan Tajdid): the new
// month begins at the sunset where (1) the conjunction has happened, (2)
// before that sunset ("ijtimak qablal ghurub") and (3) the Moon sets after
// the Sun ("moonset after sunset"), whatever its height.
// As its users in Indonesia apply it (wilayatul hukmi): met at any of
// Indonesia's reference places (MABIMS_PLACES) on the evening of the
// conjunction's date in WIB; a calendar computed ahead, so the evening is the
// conjunction's, not a running month's 29th. Sunset: the Sun's upper limb on
// the sea horizon (centre at −50′); moonset: the Moon's topocentric centre at
// −50′ (crescentMoonset). Not met: the month starts the day after next.

import { crescentMoonset } from './crescent.js';
import { engine } from './engine.js';
import { MABIMS_PLACES } from './mabims.js';
import { sidangDecide, sidangEvening } from './sidang.js';

/** Wujudul hilal at one place's sunset (Sight s): the conjunction before it and the Moon setting after it. */
// Parallax lowers the Moon by 0.89° or more: a geocentric altitude of 0° or less
// leaves its topocentric centre under −50′, so it set first.
export function wujudCellMet(J, s) {
  if (!(s.conj < s.utc) || !(s.geo > 0)) return false;
  const set = crescentMoonset(J, s.utc, s.lat, s.lon);
  return set === set;
}

function wujudLook(J, s) {
  const set = crescentMoonset(J, s.utc, s.lat, s.lon);
  return { alt: J.alt(s.utc, 301, s.lat, s.lon, 0, false), elong: J.elong(s.utc), met: set === set ? 'WUJUD' : '', moonset: set };
}

const WUJUD_CACHE = new Map();

/**
 * Wujudul hilal's decision for the conjunction conjMs (Instant): a
 * SidangDecision judged 'first' (the conjunction's evening, or the next one
 * when the conjunction comes after every sunset of that date), whose places
 * carry the Moon's topocentric altitude (airless centre) and the geocentric
 * elongation. Engine failures pass through.
 * @param {number} conjMs
 * @returns {import('./sidang.js').SidangDecision}
 */
export function wujudDecide(conjMs) {
  const key = String(conjMs);
  let rec = WUJUD_CACHE.get(key);
  if (rec) return rec;
  const J = engine();
  rec = sidangDecide(conjMs, null, (day) => sidangEvening(J, conjMs, day, wujudLook, MABIMS_PLACES));
  WUJUD_CACHE.set(key, rec);
  return rec;
}
