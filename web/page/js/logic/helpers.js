// logic/helpers: small date and text helpers, the shared page state, and the
// page's astronomy functions, which point at the engine once its kernel is in.

// Shared page state, kept for the life of the page.
let CITY_DATA = [];
let deviceFix = null;
let displayedPrayerDay = null;
let displayedPrayerTz = null;

function $(id) {
  return document.getElementById(id);
}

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
  return isoUTC(tUTC(s) + n * 86400000);
}

// Clock text of a whole count of minutes since midnight, wrapped into one day.
function hm(m) {
  const h = ((Math.floor(m / 60) % 24) + 24) % 24;
  const mm = ((m % 60) + 60) % 60;
  return fmt2(h) + ':' + fmt2(mm);
}

// Local wall-clock time of an Instant, cut (not rounded) to the second.
function localFormat(ms, tz) {
  const sec = Math.floor((ms + tz * 3600000) / 1000);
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

function outMetrics(items, id) {
  const box = $(id);
  box.replaceChildren();
  for (const [label, value] of items) {
    const row = document.createElement('div');
    row.className = 'metric';
    const l = document.createElement('span');
    l.textContent = String(label);
    const v = document.createElement('b');
    v.textContent = String(value);
    row.append(l, v);
    box.appendChild(row);
  }
}

// target: the table body element, or its id.
function newRow(target, values) {
  const body = typeof target === 'string' ? $(target) : target;
  const tr = document.createElement('tr');
  for (const value of values) {
    const td = document.createElement('td');
    td.textContent = String(value);
    tr.appendChild(td);
  }
  body.appendChild(tr);
}

// The page's astronomy functions. Until bindEngine runs they fail as the
// engine does before its kernel is loaded.
function engineUnbound() {
  throw new Error('Kernel DE440s belum dimuat');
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
