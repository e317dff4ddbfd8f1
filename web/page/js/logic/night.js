// @ts-check
// logic/night: the middle of the night and the start of its last third
// ("Tengah malam", "Sepertiga malam terakhir"), for Isya's preferred end and
// tahajud. The night runs from Magrib to the next Subuh, as the fuqaha of
// the Shafi'i and Hanbali schools count it (and adhan's Sunnah times);
// others count it to the next sunrise, the other convention offered.

export const NIGHT_ENDS = ['subuh', 'syuruq'];
export const NIGHT_DEFAULT = 'subuh';

/**
 * The night's middle and the start of its last third, in whole minutes from
 * the local midnight that begins the day of today (past 1440: the next date),
 * each rounded up as the schedule's times are.
 * @param {Object<string, ?number>} today the day's minute counts (its Magrib)
 * @param {Object<string, ?number>} next the next day's (its Subuh or Syuruq)
 * @param {string} end a NIGHT_ENDS value: the night ends at the next Subuh or sunrise
 * @returns {?{tengah: number, sepertiga: number}} null where either end is missing
 */
export function nightTimes(today, next, end) {
  const a = today ? today.magrib : null;
  const k = NIGHT_ENDS.includes(end) ? end : NIGHT_DEFAULT;
  const b = next ? next[k] : null;
  if (typeof a !== 'number' || typeof b !== 'number') return null;
  const length = b + 1440 - a;
  if (!(length > 0)) return null;
  return { tengah: a + Math.ceil(length / 2), sepertiga: a + Math.ceil((2 * length) / 3) };
}
