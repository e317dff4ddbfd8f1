// @ts-check
// logic/corrections: the user's own minutes per time on top of the method's
// ("Koreksi menit"), as a mosque's board is matched, and the rounding they
// choose where the method's authority rounds to the nearest minute. The page
// keeps them like the theme; the schedule takes them through methodOptions.

// The times that take a correction, in the day's order; a field's id is
// 'adj' and the time's id capitalised (adjImsak, adjSubuh, …).
export const CORRECTION_IDS = ['imsak', 'subuh', 'syuruq', 'dhuha', 'zuhur', 'asar', 'magrib', 'isya'];
// Whole minutes either way: beyond half an hour a correction is no longer
// one of a board's rounding or margin but a different method.
export const CORRECTION_MAX = 30;
export const ROUNDINGS = ['up', 'nearest'];

/** @param {string} id a time's id @returns {string} its field's element id */
export function correctionField(id) {
  return 'adj' + id[0].toUpperCase() + id.slice(1);
}

/**
 * A field's text as typed: empty is 0; a whole number of minutes, with "+",
 * "-" or "−", within ±CORRECTION_MAX; anything else null.
 * @param {string} text
 * @returns {?number}
 */
export function correctionParse(text) {
  const s = String(text).trim().replace('−', '-');
  if (s === '') return 0;
  if (!/^[+-]?\d{1,3}$/.test(s)) return null;
  const n = Number(s);
  return Math.abs(n) <= CORRECTION_MAX ? n + 0 : null;
}

/**
 * The kept text of the corrections and the rounding: {adjust: {id: minutes}
 * (zero left out), rounding: 'up' | 'nearest'}.
 * @param {{adjust: Object<string, number>, rounding: string}} c
 */
export function correctionsText(c) {
  const adjust = {};
  for (const k of CORRECTION_IDS) if (c.adjust[k]) adjust[k] = c.adjust[k];
  return JSON.stringify({ adjust, rounding: c.rounding });
}

/**
 * A kept text back: anything unreadable, or any minute out of range, is left
 * out (no correction, rounding up).
 * @param {?string} text
 * @returns {{adjust: Object<string, number>, rounding: string}}
 */
export function correctionsParse(text) {
  let v = null;
  try {
    v = JSON.parse(String(text));
  } catch (e) {
    v = null;
  }
  const out = { adjust: {}, rounding: 'up' };
  if (!v || typeof v !== 'object' || Array.isArray(v)) return out;
  if (ROUNDINGS.includes(v.rounding)) out.rounding = v.rounding;
  const a = v.adjust && typeof v.adjust === 'object' ? v.adjust : {};
  for (const k of CORRECTION_IDS) {
    const n = a[k];
    if (Number.isInteger(n) && n !== 0 && Math.abs(n) <= CORRECTION_MAX) out.adjust[k] = n;
  }
  return out;
}
