// @ts-check
// logic/format: the page's number, zone and date texts. Every date the page
// shows reads DD-MM-YYYY (with the weekday where it helps), every date and time
// DD-MM-YYYY HH:MM with its zone; files for other programs keep ISO dates.

import { localFormat, zoneOffsetAt } from './time.js';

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

// Indonesia's zones by their own names, whatever the browser's locale data say.
const ID_ZONE_NAMES = { 'Asia/Jakarta': 'WIB', 'Asia/Pontianak': 'WIB', 'Asia/Makassar': 'WITA', 'Asia/Jayapura': 'WIT' };
const ID_OFFSET_NAMES = { 7: 'WIB', 8: 'WITA', 9: 'WIT' };
// Locales whose time-zone data hold short names (BST, CEST, EDT, AEST, NZST, IST),
// asked in turn; a name of the form GMT+1 is no name.
const ZONE_NAME_LOCALES = ['id', 'en-US', 'en-GB', 'en-AU', 'en-NZ', 'en-IN', 'en-CA'];
const ZONE_NAME_FORMATS = new Map();
const ZONE_SHORT_NAMES = new Map();
const ZONE_NAME = /^[A-Z]{2,5}$/;

// The formatter of a zone in the i-th locale, made on first use (making one
// costs far more than using it); null when the platform refuses the zone.
function zoneNameFormat(zone, i) {
  const key = zone + '|' + i;
  let f = ZONE_NAME_FORMATS.get(key);
  if (f === undefined) {
    try {
      f = new Intl.DateTimeFormat(ZONE_NAME_LOCALES[i], { timeZone: zone, timeZoneName: 'short' });
    } catch (e) {
      f = null;
    }
    ZONE_NAME_FORMATS.set(key, f);
  }
  return f;
}

// Short name of a zone at an Instant ms: WIB, WITA or WIT for Indonesia's
// zones and, without a zone name, for the offsets +7, +8 and +9 (hours tz);
// else the browser's short name of the IANA zone (BST, CEST, EDT) where it
// has one; '' when none.
export function zoneShortName(tz, zone, ms) {
  if (zone && ID_ZONE_NAMES[zone]) return ID_ZONE_NAMES[zone];
  if (!zone) return ID_OFFSET_NAMES[tz] || '';
  // A zone's name follows its offset (CET and CEST): asked once per pair.
  const key = zone + '|' + tz;
  let name = ZONE_SHORT_NAMES.get(key);
  if (name === undefined) {
    name = '';
    for (let i = 0; i < ZONE_NAME_LOCALES.length; i++) {
      const f = zoneNameFormat(zone, i);
      if (f === null) break;
      const part = f.formatToParts(new Date(ms)).find((p) => p.type === 'timeZoneName');
      if (part && ZONE_NAME.test(part.value) && part.value !== 'UTC') { name = part.value; break; }
    }
    ZONE_SHORT_NAMES.set(key, name);
  }
  return name;
}

// The zone as the page shows it: the offset in force (hours tz) and, where
// there is one, the zone's short name at Instant ms: "UTC+7 · WIB",
// "UTC+1 · BST", "UTC-3". zone: IANA name or null for a typed offset.
export function zoneLabel(tz, zone = null, ms = Date.now()) {
  const name = zoneShortName(tz, zone, ms);
  return zoneText(tz) + (name ? ' · ' + name : '');
}

// The zone's name after a local time: WIB, WITA, WIT for +7, +8, +9 (and for
// Indonesia's zones), the zone's short name where it has one (BST at Instant
// ms for Europe/London), else the offset: UTC+5.5.
export function zoneShort(tz, zone = null, ms = Date.now()) {
  return zoneShortName(tz, zone, ms) || zoneText(tz);
}

// The page's calendar names, from the platform's Indonesian locale data.
const DATE_LOCALE = 'id';
const WEEKDAY_FORMAT = new Intl.DateTimeFormat(DATE_LOCALE, { weekday: 'long', timeZone: 'UTC' });
const MONTH_FORMAT = new Intl.DateTimeFormat(DATE_LOCALE, { month: 'long', timeZone: 'UTC' });
// Sunday first: 4 January 2026 was a Sunday.
export const WEEKDAYS = Array.from({ length: 7 }, (_, i) => WEEKDAY_FORMAT.format(Date.UTC(2026, 0, 4 + i)));
// January first.
export const MONTHS = Array.from({ length: 12 }, (_, i) => MONTH_FORMAT.format(Date.UTC(2026, i, 1)));

// YYYY-MM-DD -> DD-MM-YYYY.
export function dateText(day) {
  return day.slice(8, 10) + '-' + day.slice(5, 7) + '-' + day.slice(0, 4);
}

// Weekday of a YYYY-MM-DD date: "Rabu".
export function weekdayName(day) {
  return WEEKDAYS[new Date(day + 'T00:00:00Z').getUTCDay()];
}

// "Rabu, 09-12-2026"; short: "Rab, 09-12-2026" (for narrow columns).
export function weekdayDateText(day, short = false) {
  const w = weekdayName(day);
  return (short ? w.slice(0, 3) : w) + ', ' + dateText(day);
}

// Local date and time of an Instant ms at zone tz (hours), cut (not rounded):
// "09-12-2026 07:51", with seconds "09-12-2026 07:51:44"; zone: the zone's
// name to follow it ("WIB", "UTC"), or '' for none.
export function dateTimeText(ms, tz, zone = '', seconds = false) {
  const t = localFormat(ms, tz);
  const text = dateText(t.slice(0, 10)) + ' ' + t.slice(11, seconds ? 19 : 16);
  return zone ? text + ' ' + zone : text;
}

// The clock time alone, as dateTimeText gives it: "07:51 WIB".
export function clockText(ms, tz, zone = '', seconds = false) {
  const t = localFormat(ms, tz).slice(11, seconds ? 19 : 16);
  return zone ? t + ' ' + zone : t;
}

// Local date and time of an Instant ms at a place, with the zone's short name:
// at its IANA zone's offset in force at that instant (summer time included)
// when it has a zone name, else at its typed offset tz (hours).
export function placeDateTimeText(ms, tz, zone = null, seconds = false) {
  const at = zone ? zoneOffsetAt(zone, ms) : tz;
  return dateTimeText(ms, at, zoneShort(at, zone, ms), seconds);
}

// The clock time alone, as placeDateTimeText gives it: "18:05:12 CEST".
export function placeClockText(ms, tz, zone = null, seconds = false) {
  const at = zone ? zoneOffsetAt(zone, ms) : tz;
  return clockText(ms, at, zoneShort(at, zone, ms), seconds);
}
