// @ts-check
// logic/seasonal: the Moonsighting Committee's seasonal Subuh and Isya. The
// twilight's length in minutes is read off four values a year, each linear in
// the latitude, joined by straight lines through the seasons: at the winter
// solstice (day 0), 91 days on, 137, 183 (the summer solstice), 229, 275, and
// back to the winter value at the year's end.
// source: Khalid Shaukat, "Fajr and Isha", Moonsighting Committee Worldwide
// (moonsighting.com, the method behind its timetables): Fajr a = 75 + 28.65 φ/55,
// b = 75 + 19.44 φ/55, c = 75 + 32.74 φ/55, d = 75 + 48.10 φ/55; Isha (shafaq
// general) a = 75 + 25.60 φ/55, b = 75 + 2.05 φ/55, c = 75 − 9.21 φ/55,
// d = 75 + 6.14 φ/55; shafaq ahmer 62 + 17.40, 62 − 7.16, 62 + 5.12, 62 + 19.44;
// shafaq abyad 75 + 25.60, 75 + 7.16, 75 + 36.84, 75 + 81.84 (each × φ/55);
// φ the latitude's absolute value in degrees; in the southern hemisphere the
// seasons start from 21 June.

import { DAY_MS } from './time.js';

/** The committee's four values, minutes, at latitude 0 and per 55° of it. */
const SEASONAL = {
  subuh: { base: [75, 75, 75, 75], per55: [28.65, 19.44, 32.74, 48.10] },
  general: { base: [75, 75, 75, 75], per55: [25.60, 2.05, -9.21, 6.14] },
  ahmer: { base: [62, 62, 62, 62], per55: [17.40, -7.16, 5.12, 19.44] },
  abyad: { base: [75, 75, 75, 75], per55: [25.60, 7.16, 36.84, 81.84] },
};
export const SEASONAL_SHAFAQ = ['general', 'ahmer', 'abyad'];

// Days since the winter solstice of the place's hemisphere (21 December in
// the north, 21 June in the south) for a date 'YYYY-MM-DD'.
function seasonDay(day, lat) {
  const y = Number(day.slice(0, 4));
  const t = Date.parse(day + 'T00:00:00Z');
  const start = (yy) => Date.UTC(yy, lat >= 0 ? 11 : 5, 21);
  const s = t >= start(y) ? start(y) : start(y - 1);
  return Math.round((t - s) / DAY_MS);
}

/**
 * The twilight's length by the seasonal rule, in minutes.
 * @param {'subuh'|string} kind 'subuh' (before sunrise) or the shafaq of Isya
 *   ('general', 'ahmer', 'abyad': after sunset)
 * @param {number} lat latitude, degrees
 * @param {string} day local date 'YYYY-MM-DD'
 * @returns {number} minutes; throws for an unknown kind
 */
export function seasonalMinutes(kind, lat, day) {
  const table = SEASONAL[kind];
  if (!table) throw new Error('unknown shafaq ' + kind);
  const phi = Math.abs(lat);
  const [a, b, c, d] = table.base.map((v, i) => v + table.per55[i] * phi / 55);
  const n = seasonDay(day, lat);
  if (n < 91) return a + (b - a) / 91 * n;
  if (n < 137) return b + (c - b) / 46 * (n - 91);
  if (n < 183) return c + (d - c) / 46 * (n - 137);
  if (n < 229) return d + (c - d) / 46 * (n - 183);
  if (n < 275) return c + (b - c) / 46 * (n - 229);
  return b + (a - b) / 91 * (n - 275);
}
