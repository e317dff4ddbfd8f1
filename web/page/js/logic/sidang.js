// @ts-check
// logic/sidang: the evening judged by a rule whose authority meets on the
// 29th of the running month (the government's sidang isbat, NU's and
// Persis's hisab and rukyah): the evening of the 29th by the rule's own
// calendar. Met at one of its places: the next day is the 1st; not met, or the
// conjunction after every place's sunset that evening: istikmal, the month
// is completed to 30 days. Where the month before lies outside the kernel
// (the first month decided), the first Indonesian evening after the
// conjunction stands in for the 29th.

import { scanSunset } from './engine.js';
import { HOUR_MS, addDays, isoUTC } from './time.js';

// Indonesia's evening is dated in WIB (UTC+7), as the sidang isbat dates it.
export const WIB = 7;

/**
 * One place's Moon at its sunset as a rule reads it: name, lat, lon (degrees),
 * utc (the sunset, Instant), alt (the rule's height, degrees), elong (its
 * elongation, degrees), met (the rule's code for what was met there, or '').
 * @typedef {{name: string, lat: number, lon: number, utc: number, alt: number, elong: number, met: string}} SidangPlace
 */

/**
 * A decision of the 29th's evening.
 * @typedef {object} SidangDecision
 * @property {string} date      the first day of the month, YYYY-MM-DD
 * @property {string} evening   the evening judged, YYYY-MM-DD (WIB)
 * @property {'day29'|'first'} judged  the 29th of the running month, or the first evening after the conjunction
 * @property {string} rule      what decided: the met code of the place that met it, or 'ISTIKMAL'
 * @property {?SidangPlace} hit   the first place, west to east, that met it
 * @property {?SidangPlace} best  the highest Moon that evening (null: the conjunction came after every sunset)
 * @property {boolean} conjAfter  the conjunction came after every place's sunset that evening
 */

/**
 * The places of one evening: day (YYYY-MM-DD), the conjunction (Instant) and
 * look (J, sight) -> {alt, elong, met} at each place whose sunset comes after
 * the conjunction. places: [name, lat, lon] rows, west to east.
 * @returns {SidangPlace[]}
 */
export function sidangEvening(J, conjMs, day, look, places) {
  const out = [];
  for (const [name, lat, lon] of places) {
    const utc = scanSunset(day, lat, lon);
    if (utc === null || utc <= conjMs) continue;
    out.push({ name, lat, lon, utc, ...look(J, { utc, lat, lon, conj: conjMs }) });
  }
  return out;
}

/**
 * The decision for a conjunction (Instant) given prev, the rule's own start
 * of the running month (YYYY-MM-DD) or null where it is not known, and
 * evening (day) -> SidangPlace[] (sidangEvening with the rule's look); tz:
 * the zone (hours) that dates the evening after the conjunction.
 * Throws as the engine does.
 * @param {number} conjMs
 * @param {?string} prev
 * @param {(day: string) => SidangPlace[]} evening
 * @param {number} [tz]
 * @returns {SidangDecision}
 */
export function sidangDecide(conjMs, prev, evening, tz = WIB) {
  /** @type {'day29'|'first'} */
  let judged = 'day29';
  let day = prev ? addDays(prev, 28) : isoUTC(conjMs + tz * HOUR_MS);
  let seen = evening(day);
  if (!prev) {
    judged = 'first';
    if (seen.length === 0) {
      day = addDays(day, 1);
      seen = evening(day);
    }
  }
  let hit = null;
  let best = null;
  for (const p of seen) {
    if (!hit && p.met) hit = p;
    if (!best || p.alt > best.alt) best = p;
  }
  return { date: addDays(day, hit ? 1 : 2), evening: day, judged, rule: hit ? hit.met : 'ISTIKMAL', hit, best,
    conjAfter: seen.length === 0 };
}
