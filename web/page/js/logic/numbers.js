// @ts-check
// logic/numbers: numbers typed into the settings fields. Indonesian writes the
// decimal separator as a comma, so "," and "." both mark the decimals; anything
// else is refused rather than read as some other number.

// An optional sign (ASCII or the typographic minus), digits with at most one
// decimal separator, nothing else: no exponent, no thousands grouping, no blanks.
const DECIMAL_TEXT = /^([+\-\u2212]?)(\d+(?:[.,]\d*)?|[.,]\d+)$/;

// The number a field's text stands for; an empty field (blanks only) is 0, a text
// that is not a plain decimal number is NaN.
export function parseDecimal(text) {
  const s = String(text).trim();
  if (s === '') return 0;
  const m = DECIMAL_TEXT.exec(s);
  if (!m) return NaN;
  const n = Number(m[2].replace(',', '.'));
  return m[1] === '' || m[1] === '+' ? n : -n;
}
