// @ts-check
// logic/coordinates: latitude and longitude as people type them: a decimal
// number (comma or point, optional sign), or degrees, minutes and seconds with
// the hemisphere as Indonesian maps write it (LU/LS, BT/BB) or in English
// letters (N/S, E/W). A text that could mean two places is refused.

import { parseDecimal } from './numbers.js';

export const LAT_LIMIT = 90;
export const LON_LIMIT = 180;

// Hemisphere letters per axis and their sign.
const HEMISPHERES = {
  lat: { LU: 1, N: 1, LS: -1, S: -1 },
  lon: { BT: 1, E: 1, BB: -1, W: -1 },
};

// Typographic marks as keyboards and copied texts give them, to the plain ones.
/** @type {Array<[RegExp, string]>} */
const MARKS = [[/[º˚]/g, '°'], [/[′’‘´`]/g, "'"], [/[″“”]/g, '"'], [/''/g, '"']];

// What a copied text carries unseen (direction marks, zero-width spaces, the
// byte-order mark, a soft hyphen), dropped; no-break spaces read as spaces.
const INVISIBLE = /[\u00AD\u200B-\u200F\u202A-\u202E\u2060-\u2064\u2066-\u2069\uFEFF]/g;
const WIDE_SPACE = /[\u00A0\u202F\u3000]/g;
// Full-width digits, signs, marks and letters (U+FF01..U+FF5E), as East Asian
// keyboards and documents give them, to their ASCII forms.
const FULL_WIDTH = /[\uFF01-\uFF5E]/g;

/** A pasted coordinate text as it would have been typed. @param {string} text */
export function cleanPasted(text) {
  return String(text).replace(INVISIBLE, '').replace(WIDE_SPACE, ' ')
    .replace(FULL_WIDTH, (c) => String.fromCharCode(c.charCodeAt(0) - 0xFEE0));
}

const NUMBER = '(\\d+(?:[.,]\\d+)?)';
// Degrees with their mark, then optionally minutes, then optionally seconds,
// each with its own mark.
const DMS_TEXT = new RegExp('^([+\\-\\u2212]?)\\s*' + NUMBER + '\\s*°(?:\\s*' + NUMBER + "\\s*'(?:\\s*" + NUMBER +
  '\\s*")?)?$');

const num = (t) => Number(t.replace(',', '.'));

// Degrees from a text without hemisphere letters; NaN when it is neither a
// decimal number nor a well-formed degrees-minutes-seconds text.
function unsignedOrSigned(text) {
  if (!/[°'"]/.test(text)) return text === '' ? NaN : parseDecimal(text);
  const m = DMS_TEXT.exec(text);
  if (!m) return NaN;
  const [, sign, d, min, sec] = m;
  // A fraction is allowed on the last part only: 6.5°30' says two things.
  if (min !== undefined && /[.,]/.test(d)) return NaN;
  if (sec !== undefined && /[.,]/.test(min)) return NaN;
  const minutes = min === undefined ? 0 : num(min);
  const seconds = sec === undefined ? 0 : num(sec);
  if (minutes >= 60 || seconds >= 60) return NaN;
  const deg = num(d) + minutes / 60 + seconds / 3600;
  return sign === '' || sign === '+' ? deg : -deg;
}

/**
 * A coordinate typed into a field, in degrees (south and west negative).
 * text: what the field holds; axis: 'lat' or 'lon'.
 * Returns NaN for a text that is not a coordinate of that axis: unknown or
 * misplaced letters, a sign together with a hemisphere, minutes or seconds of
 * 60 or more, a fraction before the last part. The range is not checked here.
 */
export function parseCoordinate(text, axis) {
  const letters = HEMISPHERES[axis];
  let s = cleanPasted(text).trim().toUpperCase();
  for (const [from, to] of MARKS) s = s.replace(from, to);
  const before = /^([A-Z]+)\.?\s*/.exec(s);
  const after = /\s*([A-Z]+)\.?$/.exec(s);
  if (!before && !after) return unsignedOrSigned(s);
  if (before && after) return NaN;
  const word = (before || after)[1];
  if (!Object.prototype.hasOwnProperty.call(letters, word)) return NaN;
  const rest = before ? s.slice(before[0].length) : s.slice(0, after.index);
  if (/^[+\-\u2212]/.test(rest) || /[A-Z]/.test(rest)) return NaN;
  const deg = unsignedOrSigned(rest);
  return letters[word] * deg;
}

// Whether a coordinate in degrees lies on the globe for its axis.
export function coordinateOk(deg, axis) {
  const limit = axis === 'lat' ? LAT_LIMIT : LON_LIMIT;
  return Number.isFinite(deg) && deg >= -limit && deg <= limit;
}
