// @ts-check
// logic/qibla: the Qibla direction and distance, "rashdul kiblat", the two
// days a year on which the Sun passes (almost) through the zenith of the Kaaba,
// and each day's "bayang kiblat", when the Sun stands in the Qibla's azimuth
// or its opposite and a vertical pole's shadow lies along the Qibla line.

import { FAILURE, failureKind } from './engine.js';
import { topocentric } from './hisab.js';
import { placeDistance } from './places.js';
import { DAY_MS, MINUTE_MS, addDays, fmt2, isoUTC, localFormat, tUTC } from './time.js';

const KAABA_LAT = 21.4225;
const KAABA_LON = 39.8262;
const KAABA_ELEV = 277;
const KAABA_TZ = 3;
// Days searched around each passage: the Sun's declination meets the Kaaba's
// latitude around 27-28 May and 15-16 July.
const RASHDUL_WINDOWS = [[5, 18, 6, 8], [7, 4, 7, 26]];
const QIBLA_DEG = Math.PI / 180;
// The Sun's azimuth is sampled this often over the local day, then bisected
// to the second; near the zenith it turns fast, so the step stays short.
const SHADOW_STEP_MS = 5 * MINUTE_MS;

// Initial great-circle bearing from (lat, lon) to the Kaaba, degrees from true
// north clockwise in [0, 360); null at the Kaaba itself or its antipode.
export function qiblaBearing(lat, lon) {
  const p1 = lat * QIBLA_DEG;
  const p2 = KAABA_LAT * QIBLA_DEG;
  const dl = (KAABA_LON - lon) * QIBLA_DEG;
  const y = Math.sin(dl) * Math.cos(p2);
  const x = Math.cos(p1) * Math.sin(p2) - Math.sin(p1) * Math.cos(p2) * Math.cos(dl);
  if (Math.abs(x) < 1e-12 && Math.abs(y) < 1e-12) return null;
  const b = Math.atan2(y, x) / QIBLA_DEG;
  return (b + 360) % 360;
}

// Great-circle distance to the Kaaba, km: on a sphere, as the Qibla is given.
export function qiblaDistance(lat, lon) {
  return placeDistance(lat, lon, KAABA_LAT, KAABA_LON);
}

// The passage of one window: the Makkah date whose solar transit stands
// highest, and that transit instant. J: the engine; year: number.
function rashdulInWindow(J, year, win) {
  let best = null;
  let day = year + '-' + fmt2(win[0]) + '-' + fmt2(win[1]);
  const last = year + '-' + fmt2(win[2]) + '-' + fmt2(win[3]);
  while (day <= last) {
    const t = J.transit(day, KAABA_LAT, KAABA_LON, KAABA_TZ);
    const h = J.alt(t, 10, KAABA_LAT, KAABA_LON, KAABA_ELEV);
    if (best === null || h > best.alt) best = { when: t, alt: h };
    day = addDays(day, 1);
  }
  return best;
}

// The next `count` passages at or after the instant `from`, each {when, alt}:
// when the Instant of the Sun's transit at the Kaaba (its altitude alt there,
// within a fraction of a degree of 90). Passages outside the kernel are skipped.
export function rashdulNext(J, from, count) {
  const out = [];
  let year = Number(isoUTC(from).slice(0, 4));
  for (let guard = 0; out.length < count && guard < 3; guard++, year++) {
    for (const win of RASHDUL_WINDOWS) {
      let p = null;
      try {
        p = rashdulInWindow(J, year, win);
      } catch (e) {
        if (failureKind(e) !== FAILURE.RANGE) throw e;
      }
      if (p && p.when >= from && out.length < count) out.push(p);
    }
  }
  return out;
}

// Local date and clock text "YYYY-MM-DD HH:MM" of a passage at tz (hours),
// to the nearest minute: it is an instant to observe, not a time to wait for,
// so it is neither rounded up nor cut.
export function rashdulClock(when, tz) {
  return localFormat(Math.round(when / MINUTE_MS) * MINUTE_MS, tz).slice(0, 16);
}

/**
 * @typedef {{when:number, alt:number, az:number, sun:('qibla'|'opposite')}} QiblaShadow
 */

/**
 * The day's "bayang kiblat": the instants when the Sun's topocentric azimuth
 * equals the Qibla bearing (sun 'qibla': the shadow points away from the
 * Kaaba) or its opposite (sun 'opposite': the shadow points to it), while its
 * centre is above the horizon (no refraction). J: the engine; day:
 * 'YYYY-MM-DD' local date at tz (hours); lat, lon: degrees; elev: metres.
 * Returns [QiblaShadow] in time order, when an Instant to the second, alt and
 * az in degrees; [] on a day it does not happen (or at the Kaaba). Throws as
 * the engine does.
 */
export function qiblaShadows(J, day, lat, lon, tz, elev) {
  const q = qiblaBearing(lat, lon);
  if (q === null) return [];
  const start = tUTC(day) - tz * 3600000;
  const azAt = (ms) => topocentric(J, ms, 10, lat, lon, elev);
  // The azimuth's offset from a target, wrapped to (-180, 180].
  const off = (az, target) => ((az - target + 540) % 360) - 180;
  const samples = [];
  for (let t = start; t <= start + DAY_MS; t += SHADOW_STEP_MS) samples.push({ t, az: azAt(t).az });
  const out = [];
  for (const [target, sun] of [[q, 'qibla'], [(q + 180) % 360, 'opposite']]) {
    for (let i = 1; i < samples.length; i++) {
      const f0 = off(samples[i - 1].az, target);
      const f1 = off(samples[i].az, target);
      // A change of sign through 0, not the wrap at ±180.
      if ((f0 <= 0) === (f1 <= 0) || Math.abs(f1 - f0) >= 180) continue;
      let a = samples[i - 1].t, b = samples[i].t;
      while (b - a > 1000) {
        const m = Math.round((a + b) / 2);
        if ((off(azAt(m).az, target) <= 0) === (f0 <= 0)) a = m; else b = m;
      }
      const p = azAt(b);
      if (p.alt > 0) out.push({ when: b, alt: p.alt, az: p.az, sun });
    }
  }
  return out.sort((x, y) => x.when - y.when);
}
