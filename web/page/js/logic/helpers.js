// logic/helpers: small date and text helpers, the shared page state, and the
// page's astronomy functions, which point at the engine once its kernel is in.

const MINUTE_MS = 60000;
const HOUR_MS = 3600000;
const DAY_MS = 86400000;

// Shared page state, kept for the life of the page; the UI parts assign it.
/* eslint-disable prefer-const */
let CITY_DATA = [];
let deviceFix = null;
let displayedPrayerDay = null;
let displayedPrayerTz = null;
/* eslint-enable prefer-const */

function fmt2(n) {
  return String(n).padStart(2, '0');
}

// UTC calendar date of an Instant.
function isoUTC(ms) {
  if (typeof ms !== 'number') throw new TypeError('isoUTC: not a number: ' + ms);
  return new Date(ms).toISOString().slice(0, 10);
}

// Instant of a YYYY-MM-DD date at 00:00 UTC.
function tUTC(s) {
  return Date.parse(s + 'T00:00:00Z');
}

function addDays(s, n) {
  return isoUTC(tUTC(s) + n * DAY_MS);
}

// Clock text of a whole count of minutes since midnight, wrapped into one day.
function hm(m) {
  const h = ((Math.floor(m / 60) % 24) + 24) % 24;
  const mm = ((m % 60) + 60) % 60;
  return fmt2(h) + ':' + fmt2(mm);
}

// Local wall-clock time of an Instant, cut (not rounded) to the second.
function localFormat(ms, tz) {
  const sec = Math.floor((ms + tz * HOUR_MS) / 1000);
  return new Date(sec * 1000).toISOString().slice(0, 19).replace('T', ' ');
}

// YYYY-MM-DD -> D-MM-YYYY.
function idDate(s) {
  return parseInt(s.slice(8, 10), 10) + '-' + s.slice(5, 7) + '-' + s.slice(0, 4);
}

function digits(n) {
  return n.toFixed(3);
}

// The sign follows the value, not its rounded text: -0.0004 stays "-0.000".
function signed(n) {
  return (n >= 0 ? '+' : '') + digits(n);
}

// Plain number text: JavaScript's own shortest round-trip form (7, 5.5, -3).
function numText(n) {
  return String(n);
}

// Zone text of an offset in hours: UTC+7, UTC-3.5, UTC+0.
function zoneText(tz) {
  return 'UTC' + (tz >= 0 ? '+' : '') + numText(tz);
}

// What a failure says to the user: its message, else the thrown value itself.
function failureText(e) {
  return e && e.message ? String(e.message) : String(e);
}

// Instant of a local clock time given as minutes after midnight of day at
// zone tz (the engine's magMinutes for Magrib; past 1440 runs into the next day).
function localInstant(day, minutes, tz) {
  return tUTC(day) + minutes * MINUTE_MS - tz * HOUR_MS;
}

// The engine names its own failures (outside the kernel, no crossing, no
// conjunction); anything else thrown is a fault in the code and must surface.
const ENGINE_ERROR_NAME = 'JPLError';

function engineFailure(e) {
  return Boolean(e) && e.name === ENGINE_ERROR_NAME;
}

// The page's astronomy functions. Until bindEngine runs they fail as the
// engine does before its kernel is loaded.
function engineUnbound() {
  const e = new Error('Kernel DE440s belum dimuat');
  e.name = ENGINE_ERROR_NAME;
  throw e;
}
let solar = engineUnbound;
let positions = engineUnbound;
let prayer = engineUnbound;
let scanSunset = engineUnbound;
let crossing = engineUnbound;
let conj = engineUnbound;
let dayEvents = engineUnbound;

function bindEngine(J) {
  solar = J.solar.bind(J);
  positions = J.positions.bind(J);
  prayer = J.prayer.bind(J);
  scanSunset = J.scanSunset.bind(J);
  crossing = J.crossing.bind(J);
  conj = J.conj.bind(J);
  dayEvents = J.dayEvents.bind(J);
}
