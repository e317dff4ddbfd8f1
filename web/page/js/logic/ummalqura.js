// @ts-check
// logic/ummalqura: the month of the Umm al-Qura calendar, Saudi Arabia's
// official one, for Umm al-Qura's Isya in Ramadan. The calendar is the table
// the browser's own ICU data carries (calendar "islamic-umalqura", 1300–1600 H),
// the page reads it through Intl and fetches nothing.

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
