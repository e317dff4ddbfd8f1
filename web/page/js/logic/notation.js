// @ts-check
// logic/notation: the practitioners' sexagesimal forms of angles, hours and
// durations (2° 37′ 30″, 1h 23m 45s, 0 j 10 m 18 d). Each is rounded once, to
// its last unit, and carried (59.6″ becomes the next minute); the sign follows
// the value, as in format.js's signed, and a minus is the plain "-".

import { fmt2 } from './time.js';

/** The two ways the report writes its figures: sexagesimal or decimal. */
export const NOTATIONS = Object.freeze(['dms', 'decimal']);
export const NOTATION_DEFAULT = 'dms';

// A non-negative value split into whole units, sixtieths and 3600ths (the last
// rounded to `places` decimals), carried upwards.
function sexagesimal(x, places) {
  const k = 10 ** places;
  const total = Math.round(x * 3600 * k);
  const a = Math.floor(total / (3600 * k));
  const b = Math.floor((total - a * 3600 * k) / (60 * k));
  const c = (total - a * 3600 * k - b * 60 * k) / k;
  return [a, b, c];
}

function secondsText(c, places) {
  const s = c.toFixed(places);
  return c < 10 ? '0' + s : s;
}

function signOf(x, sign) {
  return x < 0 ? '-' : sign ? '+' : '';
}

/**
 * An angle as degrees, arc minutes and arc seconds: "2° 07′ 30″".
 * deg: degrees; sign: a "+" before positive values; places: decimals of the
 * seconds (default 0). Returns text.
 */
export function dmsText(deg, { sign = false, places = 0 } = {}) {
  const [a, b, c] = sexagesimal(Math.abs(deg), places);
  return signOf(deg, sign) + a + '° ' + fmt2(b) + '′ ' + secondsText(c, places) + '″';
}

/**
 * A time angle or clock reading in hours, minutes and seconds: "1h 23m 45s"
 * (right ascension). hours: hours; places: decimals of the seconds. Returns text.
 */
export function hmsText(hours, { sign = false, places = 0 } = {}) {
  const [a, b, c] = sexagesimal(Math.abs(hours), places);
  return signOf(hours, sign) + a + 'h ' + fmt2(b) + 'm ' + secondsText(c, places) + 's';
}

/**
 * A duration as jam, menit and detik: "0 j 10 m 18 d". hours: hours (signed);
 * sign: a "+" before positive values. Returns text.
 */
export function durationText(hours, { sign = false } = {}) {
  const [a, b, c] = sexagesimal(Math.abs(hours), 0);
  return signOf(hours, sign) + a + ' j ' + fmt2(b) + ' m ' + fmt2(c) + ' d';
}

/**
 * A short duration as menit and detik, for the equation of time: "-7 m 31 d".
 * minutes: minutes (signed). Returns text.
 */
export function minutesText(minutes, { sign = false } = {}) {
  const t = Math.round(Math.abs(minutes) * 60);
  return signOf(minutes, sign) + Math.floor(t / 60) + ' m ' + fmt2(t % 60) + ' d';
}

/**
 * An angle in the chosen notation: dmsText, or "2.625°" (three decimals, as
 * the page's other figures). deg: degrees; notation: one of NOTATIONS.
 */
export function angleText(deg, notation, { sign = false } = {}) {
  if (notation === 'decimal') return (deg >= 0 && sign ? '+' : '') + deg.toFixed(3) + '°';
  return dmsText(deg, { sign });
}
