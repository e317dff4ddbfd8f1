// @ts-check
// logic/time: the day and minute arithmetic of the page: whole-day dates as
// YYYY-MM-DD text, Instants in milliseconds, zones as offsets in hours.

export const MINUTE_MS = 60000;
export const HOUR_MS = 3600000;
export const DAY_MS = 86400000;

// The local dates a schedule can be computed for: the kernel runs from
// 2026-01-01 to 2076-01-01 00:02 TDB, so 31-12-2075 is the last whole day
// (its first and last dates lose the times that fall outside for some zones).
export const FIRST_DAY = '2026-01-01';
export const LAST_DAY = '2075-12-31';

// Whether a YYYY-MM-DD date lies in FIRST_DAY..LAST_DAY.
export function dayInKernel(day) {
  return day >= FIRST_DAY && day <= LAST_DAY;
}

export function fmt2(n) {
  return String(n).padStart(2, '0');
}

// UTC calendar date of an Instant.
export function isoUTC(ms) {
  if (typeof ms !== 'number') throw new TypeError('isoUTC: not a number: ' + ms);
  return new Date(ms).toISOString().slice(0, 10);
}

// Instant of a YYYY-MM-DD date at 00:00 UTC.
export function tUTC(s) {
  return Date.parse(s + 'T00:00:00Z');
}

export function addDays(s, n) {
  return isoUTC(tUTC(s) + n * DAY_MS);
}

// Clock text of a whole count of minutes since midnight, wrapped into one day.
export function hm(m) {
  const h = ((Math.floor(m / 60) % 24) + 24) % 24;
  const mm = ((m % 60) + 60) % 60;
  return fmt2(h) + ':' + fmt2(mm);
}

// Local wall-clock time of an Instant, cut (not rounded) to the second.
export function localFormat(ms, tz) {
  const sec = Math.floor((ms + tz * HOUR_MS) / 1000);
  return new Date(sec * 1000).toISOString().slice(0, 19).replace('T', ' ');
}

// Instant of a local clock time given as minutes after midnight of day at
// zone tz (the engine's magMinutes for Magrib; past 1440 runs into the next day).
export function localInstant(day, minutes, tz) {
  return tUTC(day) + minutes * MINUTE_MS - tz * HOUR_MS;
}

// Offset formatters by IANA zone name: making one costs far more than using it.
const ZONE_FORMATS = new Map();
const ZONE_OFFSETS = new Map();
const ZONE_OFFSETS_MAX = 4000;

function zoneFormat(zone) {
  let f = ZONE_FORMATS.get(zone);
  if (!f) {
    f = new Intl.DateTimeFormat('en-US', { timeZone: zone, timeZoneName: 'longOffset' });
    ZONE_FORMATS.set(zone, f);
  }
  return f;
}

// Offset in hours east of UTC of an IANA zone (e.g. "Europe/Berlin") at an
// Instant, from the platform's own time-zone data. Throws RangeError for a
// zone name the platform does not know, Error for an offset it writes in a
// form other than GMT±hh:mm.
export function zoneOffsetAt(zone, ms) {
  const part = zoneFormat(zone).formatToParts(new Date(ms)).find((p) => p.type === 'timeZoneName');
  const t = part ? part.value : '';
  if (t === 'GMT' || t === 'UTC') return 0;
  // Historical local mean time carries seconds: GMT+07:07:12 (Jakarta before 1924).
  const m = /^(?:GMT|UTC)([+\-\u2212])(\d{1,2})(?::(\d\d))?(?::(\d\d))?$/.exec(t);
  if (!m) throw new Error('zoneOffsetAt: unreadable offset ' + t + ' for ' + zone);
  return (m[1] === '+' ? 1 : -1) * (Number(m[2]) + Number(m[3] || 0) / 60 + Number(m[4] || 0) / 3600);
}

// Offset in hours of an IANA zone on local date day (YYYY-MM-DD), read at
// that date's local noon, so a change of summer time in the night counts for
// the whole day. Throws as zoneOffsetAt does.
export function zoneOffset(zone, day) {
  const key = zone + '|' + day;
  let v = ZONE_OFFSETS.get(key);
  if (v === undefined) {
    const noon = tUTC(day) + 12 * HOUR_MS;
    v = zoneOffsetAt(zone, noon - zoneOffsetAt(zone, noon) * HOUR_MS);
    if (ZONE_OFFSETS.size >= ZONE_OFFSETS_MAX) ZONE_OFFSETS.clear();
    ZONE_OFFSETS.set(key, v);
  }
  return v;
}

// Whether the platform knows an IANA zone name.
export function zoneKnown(zone) {
  if (typeof zone !== 'string' || zone === '') return false;
  try {
    zoneFormat(zone);
    return true;
  } catch (e) {
    return false;
  }
}

// The offset in hours of a place {tz, zone} on local date day: its zone's
// offset that day when it has a zone name, else its fixed (typed) offset tz.
export function dayOffset(place, day) {
  return place.zone ? zoneOffset(place.zone, day) : place.tz;
}

// The IANA zone of the device, or null when the platform does not say.
export function deviceZone() {
  try {
    const z = new Intl.DateTimeFormat().resolvedOptions().timeZone;
    return zoneKnown(z) ? z : null;
  } catch (e) {
    return null;
  }
}
