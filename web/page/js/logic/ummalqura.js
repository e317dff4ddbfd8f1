// @ts-check
// logic/ummalqura: Saudi Arabia's Umm al-Qura calendar: its month starts as
// a calendar rule of the registry, and the month of a civil date for Umm
// al-Qura's Isya in Ramadan.
//
// The official calendar is a table: the Gregorian date of every month's 1st
// as the Kingdom publishes it, which the Unicode CLDR/ICU calendar
// 'islamic-umalqura' carries (the browser's and Node's Intl, 1300–1600 H), so
// the table is read from Intl and nothing is fetched. Beside it the table's
// published rule (since 1423 H, the King Abdulaziz City for Science and
// Technology's computation): on the 29th of the month, if the geocentric
// conjunction comes before sunset at Makkah and the Moon sets after the Sun
// there, the next day is the 1st; otherwise the month has 30 days. The rule
// is judged on the 29th of the table's own month; where the table's start
// differs from the rule's, the decision says so (in 1447-1450 H they agree
// every month; from 1451 H, where the table is no longer the published
// calendar but a computation of its own, a third of its months begin a day
// after the rule's).
// Sunset: the Sun's upper limb on the sea horizon; moonset: the Moon's
// topocentric centre at −50′ (crescentMoonset); Makkah at the Kaaba.

import { crescentMoonset } from './crescent.js';
import { engine } from './engine.js';
import { hijriMonthOf } from './lunar.js';
import { sidangDecide, sidangEvening } from './sidang.js';
import { DAY_MS, addDays, isoUTC, tUTC } from './time.js';

export const UMMALQURA_MAKKAH = Object.freeze([['Makkah', 21.4225, 39.8262]]);
// Makkah's zone (UTC+3) dates the evening after the conjunction.
const UMMALQURA_TZ = 3;

let uqFormat;
// Intl's Umm al-Qura calendar, or null where the runtime has none.
function uqFormatter() {
  if (uqFormat === undefined) {
    try {
      const f = new Intl.DateTimeFormat('en-u-ca-islamic-umalqura-nu-latn', { timeZone: 'UTC', year: 'numeric', month: 'numeric', day: 'numeric' });
      uqFormat = f.resolvedOptions().calendar === 'islamic-umalqura' ? f : null;
    } catch (e) {
      if (!(e instanceof RangeError)) throw e;
      uqFormat = null;
    }
  }
  return uqFormat;
}

/** The official table's Hijri date of a Gregorian date (YYYY-MM-DD): { year, month (0..11), day }, or null without the table. */
export function ummalquraOf(day) {
  const f = uqFormatter();
  if (!f) return null;
  const parts = f.formatToParts(new Date(tUTC(day) + DAY_MS / 2));
  const get = (type) => Number(parts.find((p) => p.type === type).value.replace(/\D/g, ''));
  return { year: get('year'), month: get('month') - 1, day: get('day') };
}

/**
 * The official table's 1st of month (0..11) of a Hijri year (YYYY-MM-DD),
 * searched near near (YYYY-MM-DD, within five days), or null without the table.
 */
export function ummalquraStart(year, month, near) {
  for (let d = -3; d <= 5; d++) {
    const day = addDays(near, d);
    const h = ummalquraOf(day);
    if (!h) return null;
    if (h.year === year && h.month === month && h.day === 1) return day;
  }
  return null;
}

function uqLook(J, s) {
  const set = crescentMoonset(J, s.utc, s.lat, s.lon);
  return { alt: J.alt(s.utc, 301, s.lat, s.lon, 0, false), elong: J.elong(s.utc), met: set === set ? 'RULE' : '', moonset: set };
}

/**
 * The Umm al-Qura decision.
 * @typedef {import('./sidang.js').SidangDecision & {table: ?string, computed: string}} UmmalquraDecision
 */

/**
 * The Umm al-Qura decision of lunation k (its conjunction conjMs, Instant),
 * the month before having begun on prev (YYYY-MM-DD, the table's, or null):
 * the rule at Makkah on the 29th (a SidangDecision), with table the official
 * start (null where the runtime has no table), computed the rule's start, and
 * date the table's where there is one. Engine failures pass through.
 * @returns {UmmalquraDecision}
 */
export function ummalquraDecide(conjMs, prev, k) {
  const J = engine();
  const rule = sidangDecide(conjMs, prev, (day) => sidangEvening(J, conjMs, day, uqLook, UMMALQURA_MAKKAH), UMMALQURA_TZ);
  const h = hijriMonthOf(k);
  const table = ummalquraStart(h.year, h.month, isoUTC(conjMs));
  return { ...rule, date: table || rule.date, rule: table ? 'TABLE' : rule.rule, table, computed: rule.date };
}

// For the Isya of Umm al-Qura's method in Ramadan.
const UMM_AL_QURA = new Intl.DateTimeFormat('en-u-ca-islamic-umalqura', { month: 'numeric', timeZone: 'UTC' });
export const RAMADAN = 9;

/**
 * The Umm al-Qura month (1–12) of a civil date, its daytime (the Hijri day
 * begins at the sunset before).
 * @param {string} day 'YYYY-MM-DD'
 * @returns {number}
 */
export function ummAlQuraMonth(day) {
  return Number(UMM_AL_QURA.format(new Date(day + 'T12:00:00Z')));
}
