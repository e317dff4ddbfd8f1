// @ts-check
// logic/khgt: the KHGT global decision (PKG 1, PKG 2, istikmal) and its explanation.

import { crossing, engineFailure, positions, scanSunset, solar } from './engine.js';
import { dateText, dateTimeText, digits, signed } from './format.js';
import { hijriName } from './lunar.js';
import { HOUR_MS, MINUTE_MS, addDays, isoUTC, tUTC } from './time.js';

// Sample points on the American mainland, [lat, lon]; the order decides which
// witness is reported.
export const KHGT_AMERICA = (function () {
  const pts = [];
  // Run 1: a 3-degree lattice (lat -52 + 3i, lon -70 + 3j); [a, b] covers a..b every 3.
  const lattice = [
    [-52, [-70, -70]], [-49, [-73, -70]], [-46, [-73, -70]], [-43, [-70, -67]],
    [-40, [-73, -64]], [-37, [-73, -58]], [-34, [-70, -55]], [-31, [-70, -52]],
    [-28, [-70, -49]], [-25, [-70, -49]], [-22, [-70, -43]], [-19, [-70, -40]],
    [-16, [-73, -40]], [-13, [-76, -40]], [-10, [-76, -37]], [-7, [-79, -37]],
    [-4, [-79, -40]], [-1, [-79, -52]], [2, [-76, -52]], [5, [-76, -55]],
    [8, [-76, -61]], [11, [-85, -85], [-73, -70]], [14, [-91, -85]], [17, [-100, -91]],
    [20, [-103, -97], [-88, -88]], [23, [-106, -100]], [26, [-112, -100]],
    [29, [-112, -97], [-82, -82]], [32, [-115, -82]], [35, [-118, -79]],
    [38, [-121, -79]], [41, [-124, -76]], [44, [-124, -70]], [47, [-121, -67]],
    [50, [-124, -67]], [53, [-127, -85], [-76, -58]],
    [56, [-160, -160], [-130, -88], [-76, -64]],
    [59, [-160, -154], [-136, -97], [-76, -70], [-64, -64]],
    [62, [-163, -94], [-76, -73]], [65, [-166, -88]],
    [68, [-163, -118], [-106, -106], [-97, -91], [-85, -85]],
    [71, [-157, -157], [-94, -94]],
  ];
  for (const [lat, ...runs] of /** @type {Array<[number, ...number[][]]>} */ (lattice)) {
    for (const [a, b] of runs) for (let lon = a; lon <= b; lon += 3) pts.push([lat, lon]);
  }
  // Run 2: whole degrees off the lattice, odd latitudes, even longitudes; [a, b, skipped].
  const odd = [
    [57, [-158], [-132]], [59, [-158], [-156], [-138], [-134], [-132]],
    [61, [-164, -132, [-150]]], [63, [-164, -132, []]],
    [65, [-164, -132, [-160, -154, -148, -142, -136]]], [67, [-160, -132, []]],
    [69, [-162, -132, [-136]]], [71, [-156]],
  ];
  for (const [lat, ...runs] of /** @type {Array<[number, ...Array<[number, number?, number[]?]>]>} */ (odd)) {
    for (const [a, b = a, skip = []] of runs) {
      for (let lon = a; lon <= b; lon += 2) if (!skip.includes(lon)) pts.push([lat, lon]);
    }
  }
  // Runs 3 and 4: single places, then the four added after the table.
  pts.push(
    [60.7922, -161.7558], [61.2181, -149.9003], [58.6833, -156.6667], [64.5011, -165.4064],
    [64.8378, -147.7164], [71.2906, -156.7886], [59.6425, -151.5483], [70.2553, -148.3372],
    [32.5, -117.02], [16.853, -99.823], [-12.0464, -77.0428], [-20.22, -70.135],
    [-33.45, -70.66], [-0.1807, -78.47],
    [55.195, -162.72], [55.0617, -162.3103], [55.914, -159.164], [56.295, -158.4]);
  return pts;
})();

// Conjunction Instant (decimal text) -> decision record; never cleared.
export const KHGT_CACHE = new Map();

const KHGT_ALT = 5;
const KHGT_ELONG = 8;

/**
 * The KHGT test at one place's sunset: geocentric altitude geo and
 * geocentric elongation elong, degrees -> true when both thresholds are met.
 */
export function khgtMet(geo, elong) {
  return geo >= KHGT_ALT && elong >= KHGT_ELONG;
}

// Latitudes -80..80 (outer) by longitudes -180..175 (inner), every 5 degrees.
export function khgtGrid() {
  const pts = [];
  for (let lat = -80; lat <= 80; lat += 5) {
    for (let lon = -180; lon <= 175; lon += 5) pts.push([lat, lon]);
  }
  return pts;
}

// New Zealand's standard-time rule (NZST +12 from the first Sunday of April,
// NZDT +13 from the last Sunday of September); the change-over date takes the new offset.
export function khgtNzRule(day) {
  const y = Number(day.slice(0, 4));
  const m = Number(day.slice(5, 7));
  const d = Number(day.slice(8, 10));
  if (m === 4) {
    const w1 = new Date(Date.UTC(y, 3, 1)).getUTCDay();
    return d < 1 + ((7 - w1) % 7) ? 13 : 12;
  }
  if (m === 9) {
    const last = new Date(Date.UTC(y, 9, 0));
    return d < last.getUTCDate() - last.getUTCDay() ? 12 : 13;
  }
  return m <= 3 || m >= 10 ? 13 : 12;
}

// Offset of New Zealand time from UTC, hours, at the date's 00:00 UTC.
export function khgtNzOffset(day) {
  try {
    const f = new Intl.DateTimeFormat('en-US', { timeZone: 'Pacific/Auckland', timeZoneName: 'longOffset' });
    const part = f.formatToParts(new Date(tUTC(day))).find((p) => p.type === 'timeZoneName');
    const m = part && /^GMT([+-])(\d{1,2}):?(\d{2})?$/.exec(part.value);
    if (m) return (m[1] === '-' ? -1 : 1) * (Number(m[2]) + Number(m[3] || 0) / 60);
  } catch (e) {
    // An unknown zone or option is a RangeError: no usable time-zone
    // database, so the fixed rule below.
    if (!(e instanceof RangeError)) throw e;
  }
  return khgtNzRule(day);
}

// Dawn (Sun rising through -18 degrees) at Gisborne on the New Zealand day
// after the conjunction's UTC date, or null.
export function khgtFajrGisborne(conj) {
  const day = addDays(isoUTC(conj), 1);
  const tz = khgtNzOffset(day);
  try {
    return crossing(day, -38.6623, 178.0176, tz, -18, 'rise', 10, 0);
  } catch (e) {
    if (!engineFailure(e)) throw e;
    return null;
  }
}

function khgtSunset(day, lat, lon) {
  return scanSunset(day, lat, lon);
}

// Sample points per step of a decision run in slices (a few milliseconds each).
export const KHGT_STEP_POINTS = 64;

// Passing over points that cannot witness. Up to this latitude the closed-form
// sunset that scanSunset starts its Newton steps from lies within 2.1 minutes
// of the sunset it finds (every grid and American point, lunations 322-420);
// a point whose estimate falls this far outside the window, or before the
// Moon is 8 degrees from the Sun, is not searched. Higher points always are.
const KHGT_SKIP_LAT = 60;
const KHGT_SKIP_MARGIN_MS = 30 * MINUTE_MS;
// The geocentric elongation is at its least within half an hour of the
// conjunction (it never exceeds 6 degrees then) and grows from there on for
// days, at least 10 degrees a day: it passes 8 degrees once, between one hour
// and 36 hours after the conjunction.
const KHGT_ELONG_FROM_MS = HOUR_MS;
const KHGT_ELONG_TO_MS = 36 * HOUR_MS;

// The instant the geocentric elongation reaches 8 degrees after conj, to
// within a second (bisection), or null when it cannot be told (the engine
// failed, or the elongation does not rise through 8 degrees in the bracket).
function khgtElongFrom(conj) {
  const el = (t) => positions(t, 0, 0, 0).elong;
  let a = conj + KHGT_ELONG_FROM_MS;
  let b = conj + KHGT_ELONG_TO_MS;
  try {
    if (el(a) >= KHGT_ELONG || el(b) < KHGT_ELONG) return null;
    while (b - a > 1000) {
      const m = (a + b) / 2;
      if (el(m) >= KHGT_ELONG) b = m; else a = m;
    }
  } catch (e) {
    if (!engineFailure(e)) throw e;
    return null;
  }
  return a;
}

// The test that passes over points of khgtScanSteps: (lat, lon) -> true when
// the point's sunset of day certainly misses [lo, end), lo being the later of
// start and the 8-degree elongation; or null (search every point) when the
// Sun's place for the estimate cannot be had.
function khgtSkipper(conj, day, start, end) {
  let sd;
  try {
    sd = solar(tUTC(day) + 12 * HOUR_MS);
  } catch (e) {
    if (!engineFailure(e)) throw e;
    return null;
  }
  const t8 = khgtElongFrom(conj);
  const lo = Math.max(start, t8 === null ? start : t8) - KHGT_SKIP_MARGIN_MS;
  const hi = end + KHGT_SKIP_MARGIN_MS;
  const R = Math.PI / 180;
  const sinH = Math.sin((-50 / 60) * R);
  const sinD = Math.sin(sd.dec * R);
  const cosD = Math.cos(sd.dec * R);
  const noon = tUTC(day) + (12 - sd.eot / 60) * HOUR_MS;
  return (lat, lon) => {
    if (Math.abs(lat) > KHGT_SKIP_LAT) return false;
    const c = (sinH - Math.sin(lat * R) * sinD) / (Math.cos(lat * R) * cosD);
    if (c < -1 || c > 1) return false;
    const s = noon + (Math.acos(c) / R / 15 - lon / 15) * HOUR_MS;
    return s < lo || s >= hi;
  };
}

// First point, in list order, whose sunset of the UTC date day lies after the
// conjunction and in [start, end) with the Moon at least 5 degrees high
// (geocentric) and 8 degrees from the Sun. Steps: yields every KHGT_STEP_POINTS
// points; returns the witness or null. skip: true to pass over the points
// that cannot witness (khgtSkipper) without their sunset search.
function* khgtScanSteps(conj, day, places, start, end, skip = true) {
  const passOver = skip ? khgtSkipper(conj, day, start, end) : null;
  for (let i = 0; i < places.length; i++) {
    if (i > 0 && i % KHGT_STEP_POINTS === 0) yield;
    const [lat, lon] = places[i];
    if (passOver !== null && passOver(lat, lon)) continue;
    const s = khgtSunset(day, lat, lon);
    if (s === null || s <= conj || s < start || s >= end) continue;
    const p = positions(s, lat, lon, 0);
    if (khgtMet(p.geo, p.elong)) return { utc: s, lat, lon, geo: p.geo, elong: p.elong };
  }
  return null;
}

// Runs a step generator to its end and returns its result.
function khgtDrain(gen) {
  let r = gen.next();
  while (!r.done) r = gen.next();
  return r.value;
}

// skip: false searches every point (the tests compare both ways).
export function khgtScan(conj, day, places, start, end, skip = true) {
  return khgtDrain(khgtScanSteps(conj, day, places, start, end, skip));
}

export function khgtGlobal(conj) {
  return KHGT_CACHE.get(String(conj)) || khgtDrain(khgtSteps(conj));
}

/**
 * The KHGT decision for one conjunction.
 * @typedef {object} KhgtDecision
 * @property {string} date  the first day of the month, YYYY-MM-DD
 * @property {'PKG 1'|'PKG 2'|'ISTIKMAL / LUSA'} rule
 * @property {?{utc: number, lat: number, lon: number, geo: number, elong: number}} hit  the witness:
 *   its sunset (Instant), place and geocentric figures (degrees), or null
 * @property {?number} dawn  fajr at Gisborne (Instant), null under PKG 1
 * @property {?boolean} dawnOk  whether the conjunction came before it, null under PKG 1
 */

// The decision of khgtGlobal as steps of at most KHGT_STEP_POINTS sample points,
// for callers that spread it over several tasks. The record goes into
// KHGT_CACHE, unless a record for the conjunction arrived meanwhile, which is
// then returned unchanged.
/** @param {number} conj the conjunction (Instant) @returns {Generator<void, KhgtDecision, void>} */
export function* khgtSteps(conj) {
  const key = String(conj);
  const cached = KHGT_CACHE.get(key);
  if (cached) return cached;
  const day = isoUTC(conj);
  const next = addDays(day, 1);
  const next2 = addDays(day, 2);
  const midnight = tUTC(next);
  let rec;
  let hit = yield* khgtScanSteps(conj, day, khgtGrid(), tUTC(day), midnight);
  if (hit) {
    rec = { date: next, rule: 'PKG 1', hit, dawn: null, dawnOk: null };
  } else {
    yield;
    const dawn = khgtFajrGisborne(conj);
    const dawnOk = dawn !== null && conj < dawn;
    hit = dawnOk ? yield* khgtScanSteps(conj, day, KHGT_AMERICA, midnight, midnight + 12 * HOUR_MS) : null;
    rec = hit
      ? { date: next, rule: 'PKG 2', hit, dawn, dawnOk }
      : { date: next2, rule: 'ISTIKMAL / LUSA', hit: null, dawn, dawnOk };
  }
  const meanwhile = KHGT_CACHE.get(key);
  if (meanwhile) return meanwhile;
  KHGT_CACHE.set(key, rec);
  return rec;
}

// UTC date and time of an Instant, cut to the minute: "19-03-2026 23:51".
export function khgtMinute(ms) {
  return dateTimeText(ms, 0);
}

// The decision of ev explained, one message per line: the month's start, the
// main condition, the basis (args.rule and the witness's figures as texts, or
// none), Gisborne's dawn where it was asked, localNote (one more line about
// the user's own place, khgtLocalNote's, or null) and the caveat.
export function khgtDescription(ev, localNote = null) {
  const r = khgtGlobal(ev.when);
  const h = r.hit;
  const witness = h && { lat: digits(h.lat), lon: digits(h.lon), utc: khgtMinute(h.utc), geo: signed(h.geo), elong: digits(h.elong) };
  /** @type {Array<import('./engine.js').Message>} */
  const lines = [
    { key: 'khgt.start', args: { month: hijriName(ev.k), date: dateText(r.date) } },
    { key: 'khgt.main' },
    { key: 'khgt.basis', args: { rule: r.rule, witness } },
  ];
  if (r.dawn !== null) lines.push({ key: 'khgt.dawn', args: { dawn: khgtMinute(r.dawn), ok: r.dawnOk } });
  if (localNote) lines.push(localNote);
  lines.push({ key: 'khgt.caveat' });
  return lines;
}

// Whether a place lies among the PKG 2 sample points (within one lattice step).
function khgtNearAmerica(lat, lon) {
  return KHGT_AMERICA.some(([a, b]) => Math.abs(a - lat) <= 3 && Math.abs(b - lon) <= 3);
}

// Why the user's own K0 Moon, clear of both thresholds, witnesses nothing:
// its Magrib falls after 00:00 UTC, where PKG 1 has closed and PKG 2 looks
// only at the American mainland (until 12:00 UTC, and only when the
// conjunction came before dawn at Gisborne). k0: {utc, lat, lon, geo, elong}
// at the K0 Magrib, or null. Null when the decision has a witness or the
// place's Magrib lies inside a window (the sample points decide there).
export function khgtLocalNote(ev, k0) {
  if (!k0 || !khgtMet(k0.geo, k0.elong) || !(k0.utc > ev.when)) return null;
  const r = khgtGlobal(ev.when);
  if (r.hit) return null;
  const next = addDays(isoUTC(ev.when), 1);
  const midnight = tUTC(next);
  if (k0.utc < midnight) return null;
  const america = khgtNearAmerica(k0.lat, k0.lon);
  if (r.dawnOk && america && k0.utc < midnight + 12 * HOUR_MS) return null;
  // Why, a message: no PKG 2 (conjunction after Gisborne's dawn), past PKG 2's window, or outside America.
  const why = !r.dawnOk ? 'noPkg2' : america ? 'late' : 'notAmerica';
  return { key: 'khgt.local', args: { utc: khgtMinute(k0.utc), next: dateText(next), why } };
}
