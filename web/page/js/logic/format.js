// logic/format: the page's number and zone texts.

export function digits(n) {
  return n.toFixed(3);
}

// The sign follows the value, not its rounded text: -0.0004 stays "-0.000".
export function signed(n) {
  return (n >= 0 ? '+' : '') + digits(n);
}

// Plain number text: JavaScript's own shortest round-trip form (7, 5.5, -3).
export function numText(n) {
  return String(n);
}

// Zone text of an offset in hours: UTC+7, UTC-3.5, UTC+0.
export function zoneText(tz) {
  return 'UTC' + (tz >= 0 ? '+' : '') + numText(tz);
}
