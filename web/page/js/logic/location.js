// @ts-check
// logic/location: the city table and its search, and the rules a device fix
// must pass, whether it comes from the browser's Geolocation API or from the
// NativeGeo object a host embedding the page may inject (none ships with this
// program; ui/location asks it only where it is there).

import { readCityTable } from './cities.js';
import { placeDistance } from './places.js';
import { citySearch } from './search.js';
import { zoneKnown, zoneOffset } from './time.js';

/**
 * A place the page computes for: lat, lon in degrees (north and east
 * positive), elev in metres, tz the zone offset in hours on the day at hand,
 * zone its IANA zone name (null or absent: an offset typed as it is).
 * @typedef {{lat: number, lon: number, elev: number, tz: number, zone?: ?string}} Place
 */

/**
 * A row of the city table (web/page/cities.json, read by logic/cities): a
 * Place with its label, tz its zone's standard offset (used where the
 * platform lacks the zone), and what the search and the naming read.
 * @typedef {import('./cities.js').CityRow} CityRow
 */

// A city row is the place in the fields while every value is this close.
const CITY_MATCH = 1e-6;

const MAX_GPS_ACC = 500;
const MAX_GPS_AGE = 120000;
const MAX_GPS_AHEAD = 30000;
const MAX_GPS_ALT_ACC = 100;
// The elevation field's bounds, metres: the shore of the Dead Sea to above the
// highest summit; beyond them a typed number is a slip, not a place.
export const ELEV_MIN = -500;
export const ELEV_MAX = 9000;
// The zone field's bounds, hours east of UTC: the zones in use on Earth.
export const TZ_MIN = -12;
export const TZ_MAX = 14;

// Whether an elevation in metres lies within ELEV_MIN…ELEV_MAX.
export function elevationOk(m) {
  return m >= ELEV_MIN && m <= ELEV_MAX;
}

// The table's text -> its rows (logic/cities); anything else reads as no table.
export function parseCityTable(text) {
  return readCityTable(text);
}

export function cityKey(s) {
  return s.trim().toLocaleLowerCase('id');
}

// Indices of the rows the term finds, at most 180 (logic/search): the places
// it names first, then those whose names begin with it, then the rest; with
// an empty term the first 180 rows in table order.
export function cityMatches(rows, term) {
  return citySearch(rows, term).matches;
}

// The zone offset in hours a city row gives on local date day: its zone's
// offset that day where the platform knows the zone, else the row's fixed tz.
export function cityOffset(row, day) {
  return row.zone && zoneKnown(row.zone) && /^\d{4}-\d{2}-\d{2}$/.test(day) ? zoneOffset(row.zone, day) : row.tz;
}

// Whether the fields hold the row's place (its offset on day, see cityOffset).
/** @param {CityRow} row @param {Place} place @param {string} day */
export function cityRowMatches(row, place, day) {
  return Math.abs(row.lat - place.lat) < CITY_MATCH && Math.abs(row.lon - place.lon) < CITY_MATCH &&
    Math.abs(cityOffset(row, day) - place.tz) < CITY_MATCH && Math.abs(row.elev - place.elev) < CITY_MATCH;
}

// Keys with which a closed list moves its choice, one change event per step:
// arrows, Home/End, Page Up/Down and type-ahead letters.
export function cityStepKey(key, modified) {
  if (modified) return false;
  return /^(Arrow(Up|Down|Left|Right)|Home|End|Page(Up|Down))$/.test(key) || (key.length === 1 && key !== ' ');
}

export function gpsFixUsable(lat, lon, accuracy, timestamp, now) {
  if (![lat, lon, accuracy, timestamp].every(Number.isFinite)) return false;
  if (Math.abs(lat) > 90 || Math.abs(lon) > 180) return false;
  if (accuracy <= 0 || accuracy > MAX_GPS_ACC) return false;
  return now - timestamp <= MAX_GPS_AGE && timestamp <= now + MAX_GPS_AHEAD;
}

export function gpsAltitudeTrusted(alt, altAccuracy) {
  return Number.isFinite(alt) && Number.isFinite(altAccuracy) && altAccuracy <= MAX_GPS_ALT_ACC;
}

// The device's own offset in hours at 12:00 local time of the date, so that a
// daylight-saving change on that very date counts. A date that cannot be read
// falls back to today.
export function deviceOffsetAtNoon(day) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day);
  const d = new Date();
  if (m) d.setFullYear(Number(m[1]), Number(m[2]) - 1, Number(m[3]));
  d.setHours(12, 0, 0, 0);
  return -d.getTimezoneOffset() / 60;
}

// A NativeGeo answer "lat|lon|accuracy|timestamp" -> four numbers. An empty part is
// no number (Number('') would make it 0, a place in the Gulf of Guinea).
export function bridgeFix(answer) {
  return answer.split('|').slice(0, 4).map((p) => (p.trim() === '' ? NaN : Number(p)));
}

// A device fix is named after the nearest row of the city table within this
// many km (a kab/kota's point lies in its seat; farther off the name would mislead).
export const NEAR_PLACE_KM = 50;

/**
 * The row of rows (CityRow, degrees) nearest to lat, lon (degrees) within
 * NEAR_PLACE_KM: {index, row, km}, or null when none is that near.
 */
export function nearestCity(rows, lat, lon) {
  let best = null;
  for (let i = 0; i < rows.length; i++) {
    const km = placeDistance(lat, lon, rows[i].lat, rows[i].lon);
    if (km <= NEAR_PLACE_KM && (best === null || km < best.km)) best = { index: i, row: rows[i], km };
  }
  return best;
}

/**
 * @typedef {{lat:number, lon:number, tz:number, elev:number, zone:?string, label:string, kode:string}} SavedPlace
 * The place kept between visits: degrees, hours (the offset when no zone
 * name is known), metres, the IANA zone or null, the label it was shown
 * with ('' for typed coordinates) and the kab/kota code ('' for none).
 */

/** A stored value -> a SavedPlace, or null when it is not one (out of range, missing or mistyped fields). */
export function savedPlace(v) {
  if (!v || typeof v !== 'object') return null;
  const { lat, lon, tz, elev } = v;
  if (![lat, lon, tz, elev].every((x) => typeof x === 'number' && Number.isFinite(x))) return null;
  if (Math.abs(lat) > 90 || Math.abs(lon) > 180 || tz < -12 || tz > 14 || !elevationOk(elev)) return null;
  const zone = typeof v.zone === 'string' && v.zone !== '' ? v.zone : null;
  const label = typeof v.label === 'string' ? v.label : '';
  const kode = typeof v.kode === 'string' ? v.kode : '';
  return { lat, lon, tz, elev, zone, label, kode };
}
