// @ts-check
// logic/lunar: lunation index, the conjunctions of a civil month, Hijri month names.

import { conj, engineFailure } from './engine.js';
import { DAY_MS, HOUR_MS } from './time.js';

// Mean synodic month, days.
export const MEAN_LUNATION = 29.530588861;

// The Hijri month names, Muharam first, as the platform's Indonesian locale
// data write them (its Umm al-Qura calendar only names them here): one date a
// week over a year meets every month.
function hijriMonthNames() {
  const name = new Intl.DateTimeFormat('id-u-ca-islamic-umalqura', { month: 'long', timeZone: 'UTC' });
  const number = new Intl.DateTimeFormat('en-u-ca-islamic-umalqura-nu-latn', { month: 'numeric', timeZone: 'UTC' });
  const out = new Array(12);
  for (let d = 0; d < 371; d += 7) {
    const ms = Date.UTC(2026, 0, 1 + d);
    out[Number(number.format(ms)) - 1] = name.format(ms);
  }
  return out;
}
export const months = hijriMonthNames();

// ΔT in seconds for the seed alone; the engine's time scales have their own.
export function seedDeltaT(k) {
  const year = 2000 + k / 12.3685;
  const t = year - 2000;
  if (year >= 2005 && year <= 2050) return 62.92 + 0.32217 * t + 0.005589 * t * t;
  return 74;
}

// Closed-form new moon of lunation k (k = 0: 2000-01-06) as an Instant.
// Meeus, Astronomical Algorithms, chapter 49: mean phase and the 25 periodic
// terms of the new moon; the planetary arguments A1 to A14 are left out.
export function newMoonSeed(k) {
  const T = k / 1236.85;
  const T2 = T * T, T3 = T2 * T, T4 = T3 * T;
  const jde0 = 2451550.09766 + 29.530588861 * k + 0.00015437 * T2 - 0.000000150 * T3 + 0.00000000073 * T4;
  const r = Math.PI / 180;
  const E = 1 - 0.002516 * T - 0.0000074 * T2;
  const M = (2.5534 + 29.1053567 * k - 0.0000014 * T2 - 0.00000011 * T3) * r;
  const Mp = (201.5643 + 385.81693528 * k + 0.0107582 * T2 + 0.00001238 * T3 - 0.000000058 * T4) * r;
  const F = (160.7108 + 390.67050284 * k - 0.0016118 * T2 - 0.00000227 * T3 + 0.000000011 * T4) * r;
  const Om = (124.7746 - 1.56375588 * k + 0.0020672 * T2 + 0.00000215 * T3) * r;
  const s = Math.sin;
  const corr =
    -0.40720 * s(Mp) +
    0.17241 * E * s(M) +
    0.01608 * s(2 * Mp) +
    0.01039 * s(2 * F) +
    0.00739 * E * s(Mp - M) +
    -0.00514 * E * s(Mp + M) +
    0.00208 * E * E * s(2 * M) +
    -0.00111 * s(Mp - 2 * F) +
    -0.00057 * s(Mp + 2 * F) +
    0.00056 * E * s(2 * Mp + M) +
    -0.00042 * s(3 * Mp) +
    0.00042 * E * s(M + 2 * F) +
    0.00038 * E * s(M - 2 * F) +
    -0.00024 * E * s(2 * Mp - M) +
    -0.00017 * s(Om) +
    -0.00007 * s(Mp + 2 * M) +
    0.00004 * s(2 * Mp - 2 * F) +
    0.00004 * s(3 * M) +
    0.00003 * s(Mp + M - 2 * F) +
    0.00003 * s(2 * Mp + 2 * F) +
    -0.00003 * s(Mp + M + 2 * F) +
    0.00003 * s(Mp - M + 2 * F) +
    -0.00002 * s(Mp - M - 2 * F) +
    -0.00002 * s(3 * Mp + M) +
    0.00002 * s(4 * Mp);
  const jde = jde0 + corr;
  return (jde - 2440587.5) * DAY_MS - seedDeltaT(k) * 1000;
}

// Conjunctions found, by lunation, for the engine binding that found them
// (every calculation asks for the month's seven again).
const NEW_MOONS = new Map();
let newMoonsOf = null;

// Refined conjunction of lunation k; failures of the engine pass through.
export function newMoon(k) {
  if (newMoonsOf !== conj) {
    NEW_MOONS.clear();
    newMoonsOf = conj;
  }
  let t = NEW_MOONS.get(k);
  if (t === undefined) {
    t = conj(newMoonSeed(k));
    NEW_MOONS.set(k, t);
  }
  return t;
}

// The conjunctions whose local time falls in the civil month of day, at zone tz.
export function monthEvents(day, tz) {
  const y = Number(day.slice(0, 4));
  const m = Number(day.slice(5, 7));
  const start = Date.UTC(y, m - 1, 1);
  const end = Date.UTC(y, m, 1);
  const ref = Date.UTC(2000, 0, 6, 18, 14);
  const k0 = Math.round((start - ref) / DAY_MS / MEAN_LUNATION);
  const out = [];
  for (let n = k0 - 3; n <= k0 + 3; n++) {
    let when;
    try {
      when = newMoon(n);
    } catch (e) {
      if (!engineFailure(e)) throw e;
      continue; // outside the kernel or no bracketed conjunction: no extrapolation
    }
    const local = when + tz * HOUR_MS;
    if (start <= local && local < end) out.push({ k: n, when, local });
  }
  out.sort((a, b) => a.when - b.when);
  return out;
}

// The last lunation whose seed is at or before 2026-10-12 00:00 UTC, the day
// that opened 1 Jumadilawal 1448 H. Seed only, so it is fixed before the kernel loads.
export const anchorK = (function () {
  const d = Date.UTC(2026, 9, 12);
  let k = Math.round((d - Date.UTC(2000, 0, 6)) / DAY_MS / MEAN_LUNATION);
  while (newMoonSeed(k) > d) k--;
  while (newMoonSeed(k + 1) <= d) k++;
  return k;
})();

/** Hijri { year, month } (month 0 = Muharam) opened by lunation k. */
export function hijriMonthOf(k) {
  const i = 1448 * 12 + 4 + (k - anchorK);
  return { year: Math.floor(i / 12), month: ((i % 12) + 12) % 12 };
}

/** "1 Ramadan 1447 H": the month opened by lunation k. */
export function hijriName(k) {
  const h = hijriMonthOf(k);
  return '1 ' + months[h.month] + ' ' + h.year + ' H';
}
