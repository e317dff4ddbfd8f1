// @ts-check
// logic/eclipse: the solar and lunar eclipses of the kernel's years, and what
// one place sees of each.
//
// Models. Positions are the engine's apparent geocentric places of date
// (light time, aberration, precession, nutation); TT is UTC + ΔT as the engine
// has it (Espenak & Meeus polynomials), so every Instant here is UTC taken as
// UT. The Earth is the WGS84 ellipsoid. The Moon's radius is k Earth
// equatorial radii, as in NASA's canon: k1 = 0.272488 for the penumbral
// contacts of a solar eclipse (C1, C4) and for lunar eclipses, k2 = 0.272281
// for the umbral ones (C2, C3), the radius to the limb's valleys; the Sun's
// radius is 696 000 km (959.63″ at 1 au). The Earth's shadow is the cone of
// the geometric shadow, enlarged for the atmosphere by Chauvenet's rule (one
// part in 50, the convention of the national agency and of NASA's canon),
// with the Earth's radius at mid-latitudes: ρ = 1.02 (0.998340 π_M + π_S ∓ s_S)
// for the umbra (−) and the penumbra (+). It reproduces the agency's contacts
// of 3 March 2026 to a few seconds; Danjon's (the Earth's radius 1/85
// larger) leaves its P1 and P4 a minute and a half off them.

import { engine, engineFailure } from './engine.js';
import { newMoon, newMoonSeed, MEAN_LUNATION } from './lunar.js';
import { EARTH_RADIUS_KM, WGS84_FLATTENING } from './crescent.js';
import { DAY_MS, HOUR_MS, MINUTE_MS } from './time.js';

const R = Math.PI / 180;
// The Moon's radius in Earth equatorial radii (see above).
export const MOON_K_PENUMBRAL = 0.272488;
export const MOON_K_UMBRAL = 0.272281;
export const SUN_RADIUS_KM = 696000;
// Chauvenet's enlargement of the shadow, and the Earth's radius at
// mid-latitudes in equatorial radii.
export const SHADOW_ENLARGEMENT = 1.02;
const EARTH_MEAN_LATITUDE_RADIUS = 0.998340;
// Reference new moon for the lunation count (lunar.js's k = 0).
const LUNATION_EPOCH = Date.UTC(2000, 0, 6, 18, 14);
// A body is up when its topocentric centre is above −34′ − its semidiameter
// (the upper limb on the horizon, with the standard refraction).
const REFRACTION_DEG = 34 / 60;
// Searches: half-widths and steps around the peak, and the bisection's end.
const LUNAR_SEARCH_MS = 36 * HOUR_MS;
const LUNAR_STEP_MS = 2 * HOUR_MS;
const SOLAR_SEARCH_MS = 6 * HOUR_MS;
const SOLAR_STEP_MS = 20 * MINUTE_MS;
const PHASE_SPAN_MS = 5 * HOUR_MS;
const LOCAL_STEP_MS = 5 * MINUTE_MS;
const PRECISION_MS = 200;

/**
 * @typedef {{P1?:number, U1?:number, U2?:number, max:number, U3?:number, U4?:number, P4?:number}} LunarContacts
 * @typedef {{C1?:number, C2?:number, max?:number, C3?:number, C4?:number}} SolarContacts
 * @typedef {{kind:'lunar', type:'total'|'partial'|'penumbral', peak:number, umbral:number, penumbral:number,
 *   gamma:number, durations:{penumbral:number, partial:?number, total:?number}, contacts:LunarContacts,
 *   shadow:{umbra:number, penumbra:number, moon:number, path:number[][]}}} LunarEclipse
 * @typedef {{kind:'solar', type:'total'|'annular'|'hybrid'|'partial', peak:number, gamma:number,
 *   magnitude:number, central:boolean, duration:?number, point:{lat:number, lon:number}}} SolarEclipse
 * @typedef {LunarEclipse|SolarEclipse} Eclipse
 */

function sub(a, b) { return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]; }
function dot(a, b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
function mag(a) { return Math.sqrt(dot(a, a)); }
function mul(a, k) { return [a[0] * k, a[1] * k, a[2] * k]; }
function sepRad(a, b) {
  const c = dot(a, b) / (mag(a) * mag(b));
  return Math.acos(c < -1 ? -1 : c > 1 ? 1 : c);
}

// Geocentric vector (km, true equator and equinox of date) of a body.
function geoVec(ms, target) {
  const c = engine().coords(ms, target);
  return [c.v[0] * c.dist, c.v[1] * c.dist, c.v[2] * c.dist];
}

// The observer (km, same frame) on the WGS84 ellipsoid at height elev
// metres, with the unit vectors of its zenith, east and north.
function site(ms, lat, lon, elev) {
  const phi = lat * R;
  const u = Math.atan2((1 - WGS84_FLATTENING) * Math.sin(phi), Math.cos(phi));
  const rc = EARTH_RADIUS_KM * Math.cos(u) + (elev / 1000) * Math.cos(phi);
  const rs = EARTH_RADIUS_KM * (1 - WGS84_FLATTENING) * Math.sin(u) + (elev / 1000) * Math.sin(phi);
  const L = engine().gmst(ms) + lon * R;
  const cL = Math.cos(L), sL = Math.sin(L), cp = Math.cos(phi), sp = Math.sin(phi);
  return {
    at: [rc * cL, rc * sL, rs],
    zenith: [cp * cL, cp * sL, sp],
    east: [-sL, cL, 0],
    north: [-sp * cL, -sp * sL, cp],
  };
}

// Altitude and azimuth (degrees; azimuth from north through east) of the
// topocentric direction v.
function horizontal(v, s) {
  const n = mag(v);
  const a = dot(v, s.zenith) / n;
  let az = Math.atan2(dot(v, s.east), dot(v, s.north)) / R;
  if (az < 0) az += 360;
  return { alt: Math.asin(a < -1 ? -1 : a > 1 ? 1 : a) / R, az };
}

// Root of f in [a, b] (f(a), f(b) of opposite signs) to PRECISION_MS.
function bisect(f, a, b) {
  let fa = f(a);
  while (b - a > PRECISION_MS) {
    const m = (a + b) / 2;
    const fm = f(m);
    if ((fa <= 0) === (fm <= 0)) {
      a = m;
      fa = fm;
    } else {
      b = m;
    }
  }
  return (a + b) / 2;
}

// Minimum of a unimodal f in [a, b] by golden sections, to PRECISION_MS.
function golden(f, a, b) {
  const g = (Math.sqrt(5) - 1) / 2;
  let c = b - g * (b - a), d = a + g * (b - a);
  let fc = f(c), fd = f(d);
  while (b - a > PRECISION_MS) {
    if (fc < fd) {
      b = d; d = c; fd = fc; c = b - g * (b - a); fc = f(c);
    } else {
      a = c; c = d; fc = fd; d = a + g * (b - a); fd = f(d);
    }
  }
  return (a + b) / 2;
}

// The least value of f sampled every step in [a, b], refined: Instant.
function minimum(f, a, b, step) {
  let best = a, fb = Infinity;
  for (let t = a; t <= b; t += step) {
    const v = f(t);
    if (v < fb) { fb = v; best = t; }
  }
  return golden(f, Math.max(a, best - step), Math.min(b, best + step));
}

// The crossings of zero by f in [a, b] sampled every step: [{t, up}], up
// true where f goes from negative to positive.
function crossings(f, a, b, step) {
  const out = [];
  let ta = a, fa = f(a);
  while (ta < b) {
    const tb = Math.min(b, ta + step);
    const fb = f(tb);
    if ((fa < 0) !== (fb < 0)) out.push({ t: bisect(f, ta, tb), up: fb >= 0 });
    ta = tb;
    fa = fb;
  }
  return out;
}

// --- lunar eclipses -------------------------------------------------------

// The Moon against the Earth's shadow at ms, geocentric, all radians: the
// distance of the Moon's centre from the shadow's axis, the umbra's and
// penumbra's radii (Chauvenet), the Moon's semidiameter; xy: the Moon's offset
// from the axis, east and north, for the diagram.
function lunarGeom(ms) {
  const S = geoVec(ms, 10);
  const M = geoVec(ms, 301);
  const dS = mag(S), dM = mag(M);
  const anti = mul(S, -1 / dS);
  const piM = Math.asin(EARTH_RADIUS_KM / dM);
  const piS = Math.asin(EARTH_RADIUS_KM / dS);
  const sS = Math.asin(SUN_RADIUS_KM / dS);
  const base = EARTH_MEAN_LATITUDE_RADIUS * piM + piS;
  const m = mul(M, 1 / dM);
  // East and north at the shadow's centre.
  const e = [-anti[1], anti[0], 0];
  const en = mag(e);
  const east = mul(e, 1 / en);
  const north = [anti[1] * east[2] - anti[2] * east[1], anti[2] * east[0] - anti[0] * east[2], anti[0] * east[1] - anti[1] * east[0]];
  return {
    d: sepRad(m, anti), umbra: SHADOW_ENLARGEMENT * (base - sS), penumbra: SHADOW_ENLARGEMENT * (base + sS),
    moon: Math.asin(MOON_K_PENUMBRAL * EARTH_RADIUS_KM / dM),
    xy: [dot(m, east), dot(m, north)],
  };
}

/** @returns {LunarEclipse|null} */
function lunarAt(seed) {
  const d = (t) => lunarGeom(t).d;
  const peak = minimum(d, seed - LUNAR_SEARCH_MS, seed + LUNAR_SEARCH_MS, LUNAR_STEP_MS);
  const g = lunarGeom(peak);
  const penumbral = (g.penumbra + g.moon - g.d) / (2 * g.moon);
  if (!(penumbral > 0)) return null;
  const umbral = (g.umbra + g.moon - g.d) / (2 * g.moon);
  // Each contact: where the distance passes the limit, before and after the peak.
  const lim = {
    P: (x) => x.penumbra + x.moon, U: (x) => x.umbra + x.moon, T: (x) => x.umbra - x.moon,
  };
  const pair = (name) => {
    const f = (t) => { const x = lunarGeom(t); return x.d - lim[name](x); };
    if (!(f(peak) < 0)) return null;
    return [bisect(f, peak - PHASE_SPAN_MS, peak), bisect(f, peak, peak + PHASE_SPAN_MS)];
  };
  const P = pair('P'), U = pair('U'), T = pair('T');
  /** @type {LunarContacts} */
  const contacts = { max: peak };
  if (P) { contacts.P1 = P[0]; contacts.P4 = P[1]; }
  if (U) { contacts.U1 = U[0]; contacts.U4 = U[1]; }
  if (T) { contacts.U2 = T[0]; contacts.U3 = T[1]; }
  const path = [P[0], peak, P[1]].map((t) => lunarGeom(t).xy.map((v) => v / R));
  // Gamma: the least distance of the Moon's centre from the axis, in Earth
  // radii at the Moon, signed north positive.
  const sign = g.xy[1] < 0 ? -1 : 1;
  return {
    kind: 'lunar',
    type: T ? 'total' : U ? 'partial' : 'penumbral',
    peak, umbral, penumbral,
    gamma: sign * Math.sin(g.d) * mag(geoVec(peak, 301)) / EARTH_RADIUS_KM,
    durations: { penumbral: P[1] - P[0], partial: U ? U[1] - U[0] : null, total: T ? T[1] - T[0] : null },
    contacts,
    shadow: { umbra: g.umbra / R, penumbra: g.penumbra / R, moon: g.moon / R, path },
  };
}

// --- solar eclipses -------------------------------------------------------

// The Moon's shadow axis at ms, in the frame where the WGS84 ellipsoid is the
// sphere of the equatorial radius (the z axis stretched by 1/(1 − f)): M the
// Moon, g the unit vector from the Moon towards the Sun, r the axis's least
// distance from the Earth's centre (km), c its closest point.
function axis(ms) {
  const S = geoVec(ms, 10);
  const M = geoVec(ms, 301);
  const q = 1 / (1 - WGS84_FLATTENING);
  const Ms = [M[0], M[1], M[2] * q];
  const gs = sub([S[0], S[1], S[2] * q], Ms);
  const g = mul(gs, 1 / mag(gs));
  const along = dot(Ms, g);
  const c = sub(Ms, mul(g, along));
  return { M: Ms, g, along, c, r: mag(c) };
}

// Geodetic latitude and longitude (degrees) of a point of the stretched frame
// on the ellipsoid at ms.
function geodetic(p, ms) {
  const f = WGS84_FLATTENING;
  const z = p[2] * (1 - f);
  const lat = Math.atan2(z, (1 - f) * (1 - f) * Math.hypot(p[0], p[1])) / R;
  let lon = (Math.atan2(p[1], p[0]) - engine().gmst(ms)) / R;
  lon = ((lon % 360) + 540) % 360 - 180;
  return { lat, lon };
}

// Where the axis meets the ellipsoid first (on the Moon's side), or, when it
// misses, the point of the Earth nearest to it: { lat, lon, central }.
function axisPoint(ms) {
  const a = axis(ms);
  const Re = EARTH_RADIUS_KM;
  if (a.r < Re) {
    const s = a.along - Math.sqrt(Re * Re - a.r * a.r);
    return { ...geodetic(sub(a.M, mul(a.g, s)), ms), central: true };
  }
  return { ...geodetic(mul(a.c, Re / a.r), ms), central: false };
}

// The two discs seen from one place at ms: Sun and Moon topocentric vectors
// (km), the distance of their centres and their semidiameters (radians; the
// Moon's for both of its radii).
function discs(ms, lat, lon, elev) {
  const s = site(ms, lat, lon, elev);
  const sun = sub(geoVec(ms, 10), s.at);
  const moon = sub(geoVec(ms, 301), s.at);
  const dm = mag(moon);
  return {
    s, sun, moon, d: sepRad(sun, moon),
    sunR: Math.asin(SUN_RADIUS_KM / mag(sun)),
    moonR: Math.asin(MOON_K_PENUMBRAL * EARTH_RADIUS_KM / dm),
    moonR2: Math.asin(MOON_K_UMBRAL * EARTH_RADIUS_KM / dm),
  };
}

/**
 * The fraction of the Sun's disc covered by the Moon's. sunR, moonR: the
 * discs' radii, d: the distance of their centres (one angular unit, any).
 * Returns 0…1.
 */
export function obscuration(sunR, moonR, d) {
  if (d >= sunR + moonR) return 0;
  if (d <= Math.abs(sunR - moonR)) return moonR >= sunR ? 1 : (moonR * moonR) / (sunR * sunR);
  const a = Math.acos((d * d + sunR * sunR - moonR * moonR) / (2 * d * sunR));
  const b = Math.acos((d * d + moonR * moonR - sunR * sunR) / (2 * d * moonR));
  const area = sunR * sunR * (a - Math.sin(2 * a) / 2) + moonR * moonR * (b - Math.sin(2 * b) / 2);
  return Math.min(1, area / (Math.PI * sunR * sunR));
}

// Magnitude at one place: the fraction of the Sun's diameter covered, or
// inside the central phase the ratio of the apparent diameters.
function magnitudeOf(x) {
  if (x.d <= Math.abs(x.moonR2 - x.sunR)) return x.moonR2 / x.sunR;
  return Math.max(0, (x.sunR + x.moonR - x.d) / (2 * x.sunR));
}

// 'total' or 'annular' on the axis (or at the nearest point) at ms.
function centralType(ms) {
  const p = axisPoint(ms);
  const x = discs(ms, p.lat, p.lon, 0);
  return x.moonR2 > x.sunR ? 'total' : 'annular';
}

/** @returns {SolarEclipse|null} */
function solarAt(conj) {
  const peak = minimum((t) => axis(t).r, conj - SOLAR_SEARCH_MS, conj + SOLAR_SEARCH_MS, SOLAR_STEP_MS);
  const p = axisPoint(peak);
  const x = discs(peak, p.lat, p.lon, 0);
  if (!(x.d < x.sunR + x.moonR)) return null;
  // Gamma in the unstretched frame, as the Besselian elements have it.
  const S = geoVec(peak, 10), M = geoVec(peak, 301);
  const gv = sub(S, M);
  const g = mul(gv, 1 / mag(gv));
  const c = sub(M, mul(g, dot(M, g)));
  const gamma = (c[2] < 0 ? -1 : 1) * mag(c) / EARTH_RADIUS_KM;
  const umbral = x.d < Math.abs(x.moonR2 - x.sunR);
  /** @type {SolarEclipse['type']} */
  let type = 'partial';
  if (umbral) {
    type = x.moonR2 > x.sunR ? 'total' : 'annular';
    if (p.central && type === 'total') {
      // The ends of the central line, where the Moon is farthest: annular
      // there makes the eclipse hybrid.
      const f = (t) => axis(t).r - EARTH_RADIUS_KM;
      const t0 = bisect(f, peak - PHASE_SPAN_MS, peak) + 2000;
      const t1 = bisect(f, peak, peak + PHASE_SPAN_MS) - 2000;
      if (centralType(t0) !== type || centralType(t1) !== type) type = 'hybrid';
    }
  }
  const eclipse = {
    kind: /** @type {'solar'} */ ('solar'), type, peak, gamma,
    magnitude: magnitudeOf(x), central: p.central, duration: null,
    point: { lat: p.lat, lon: p.lon },
  };
  if (umbral) {
    const here = localEclipse(eclipse, p.lat, p.lon, 0);
    if (here.contacts.C2 !== undefined && here.contacts.C3 !== undefined) {
      eclipse.duration = here.contacts.C3 - here.contacts.C2;
    }
  }
  return eclipse;
}

/**
 * Every eclipse whose greatest eclipse lies in [startMs, endMs), in order.
 * startMs, endMs: Instants (ms). Returns a list of Eclipse records:
 * lunar: { kind: 'lunar', type: 'total' | 'partial' | 'penumbral', peak
 * (Instant of the least distance of the Moon's centre from the shadow's
 * axis), umbral, penumbral (magnitudes: the fraction of the Moon's
 * diameter inside each shadow), gamma (that least distance in Earth radii,
 * north positive), durations { penumbral, partial, total } (ms; null for a
 * phase that does not occur), contacts { P1, U1, U2, max, U3, U4, P4 }
 * (Instants, geocentric, so the same for every place; absent when the phase
 * does not occur), shadow { umbra, penumbra, moon: radii in degrees at the
 * peak; path: the Moon's offset [east, north] in degrees from the shadow's
 * centre at P1, the peak and P4 } };
 * solar: { kind: 'solar', type: 'total' | 'annular' | 'hybrid' | 'partial',
 * peak (Instant of the least distance of the shadow's axis from the
 * Earth's centre), gamma (that distance in Earth equatorial radii, north
 * positive), magnitude (at the point of greatest eclipse), central (whether
 * the axis meets the Earth), duration (ms of the central phase at the point
 * of greatest eclipse, null for a partial eclipse), point { lat, lon }
 * (degrees: where the axis meets the Earth at the peak, or the Earth's
 * point nearest to it) }.
 * Eclipses whose search reaches past the kernel are left out. Throws what
 * the engine throws for any other failure.
 */
export function eclipses(startMs, endMs) {
  const out = [];
  const lun = MEAN_LUNATION * DAY_MS;
  const k0 = Math.floor((startMs - LUNATION_EPOCH) / lun) - 1;
  const k1 = Math.ceil((endMs - LUNATION_EPOCH) / lun) + 1;
  const keep = (e) => { if (e !== null && e.peak >= startMs && e.peak < endMs) out.push(e); };
  for (let k = k0; k <= k1; k++) {
    try {
      keep(solarAt(newMoon(k)));
    } catch (e) {
      if (!engineFailure(e)) throw e;
    }
    try {
      keep(lunarAt(newMoonSeed(k) + lun / 2));
    } catch (e) {
      if (!engineFailure(e)) throw e;
    }
  }
  out.sort((a, b) => a.peak - b.peak);
  return out;
}

/**
 * Whether a and b (records of eclipses()) are one eclipse found twice. Two
 * searches for it may put its peak a second or so apart (the engine keeps
 * the places it computed by the second, so what was computed before moves
 * the last digits), while two eclipses of one kind are a lunation apart: the
 * same kind and peaks within a day.
 */
export function sameEclipse(a, b) {
  return a.kind === b.kind && Math.abs(a.peak - b.peak) < DAY_MS;
}

// The body's rise and set (Instants) within [a, b] at one place, and whether
// it is up at a.
function horizonEvents(target, a, b, lat, lon, elev) {
  const f = (t) => bodyAt(target, t, lat, lon, elev).above;
  const out = { rise: null, set: null };
  for (const c of crossings(f, a, b, LOCAL_STEP_MS)) {
    if (c.up && out.rise === null) out.rise = c.t;
    if (!c.up && out.set === null) out.set = c.t;
  }
  return out;
}

// Altitude and azimuth (degrees) of a body's centre at one place, and
// `above`, its altitude above the rise-and-set one (degrees).
function bodyAt(target, ms, lat, lon, elev) {
  const s = site(ms, lat, lon, elev);
  const v = sub(geoVec(ms, target), s.at);
  const h = horizontal(v, s);
  const radius = target === 10 ? SUN_RADIUS_KM : MOON_K_PENUMBRAL * EARTH_RADIUS_KM;
  const sd = Math.asin(radius / mag(v)) / R;
  return { alt: h.alt, az: h.az, above: h.alt + REFRACTION_DEG + sd };
}

/**
 * What one place sees of an eclipse. eclipse: a record of eclipses(); lat,
 * lon: degrees; elev: metres. Returns { contacts: Instants by name (lunar
 * P1, U1, U2, max, U3, U4, P4; solar C1, C2, max, C3, C4; absent when the
 * phase does not occur, for the Sun also when it does not occur here),
 * bodies: { [name]: { alt, az } } (degrees: the topocentric altitude of the
 * eclipsed body's centre, without refraction, and its azimuth from north
 * through east, at each contact), below: names of the contacts at which the
 * body is below the horizon (its upper limb under it, with 34′ of
 * refraction), rise, set: Instants of the body's rising and setting between
 * the first and last contacts (null when none), sunrise: for a lunar
 * eclipse the Sun's rising in that span (null when none), visible: whether
 * any of the umbral (lunar) or any (solar) phase is above the horizon, or
 * for a penumbral eclipse any of it, salat: { start, end } Instants of the
 * salat gerhana, from the first visible contact of the umbral or solar
 * phase to its end or to the body's setting (and for the Moon sunrise),
 * whichever comes first; null when none of that phase is visible or for a
 * penumbral eclipse; for the Sun also magnitude, obscuration (0…1, the
 * fraction of the Sun's disc covered) and duration (ms of the central
 * phase, null without one), all at the local maximum, and atMax { sun,
 * moon: radii in degrees, dx, dy: the Moon's centre from the Sun's, degrees
 * towards the zenith's side: dx to the right, dy up, as seen facing the Sun
 * with the zenith up } }. Throws what the engine throws.
 */
export function localEclipse(eclipse, lat, lon, elev) {
  return eclipse.kind === 'lunar' ? localLunar(eclipse, lat, lon, elev) : localSolar(eclipse, lat, lon, elev);
}

const LUNAR_ORDER = ['P1', 'U1', 'U2', 'max', 'U3', 'U4', 'P4'];
const SOLAR_ORDER = ['C1', 'C2', 'max', 'C3', 'C4'];

function localLunar(e, lat, lon, elev) {
  const contacts = { ...e.contacts };
  const bodies = {};
  const below = [];
  for (const n of LUNAR_ORDER) {
    if (contacts[n] === undefined) continue;
    const b = bodyAt(301, contacts[n], lat, lon, elev);
    bodies[n] = { alt: b.alt, az: b.az };
    if (b.above < 0) below.push(n);
  }
  const hz = horizonEvents(301, contacts.P1, contacts.P4, lat, lon, elev);
  const sun = horizonEvents(10, contacts.P1, contacts.P4, lat, lon, elev);
  // Once the Sun is up the eclipse is over for this place, as is the prayer.
  const up = (t) => (sun.rise === null || t < sun.rise) && bodyAt(301, t, lat, lon, elev).above >= 0;
  const [from, to] = e.type === 'penumbral' ? [contacts.P1, contacts.P4] : [contacts.U1, contacts.U4];
  const salat = e.type === 'penumbral' ? null : visibleSpan(up, from, to, [hz.rise, hz.set, sun.rise]);
  const visible = visibleSpan(up, from, to, [hz.rise, hz.set, sun.rise]) !== null;
  return { contacts, bodies, below, rise: hz.rise, set: hz.set, sunrise: sun.rise, visible, salat };
}

// The first stretch of [from, to] in which up holds, cut at the given
// horizon Instants: { start, end } or null.
function visibleSpan(up, from, to, cuts) {
  const marks = [from, ...cuts.filter((t) => t !== null && t > from && t < to).sort((a, b) => a - b), to];
  let start = null;
  for (let i = 0; i + 1 < marks.length; i++) {
    const ok = up((marks[i] + marks[i + 1]) / 2);
    if (ok && start === null) start = marks[i];
    if (!ok && start !== null) return { start, end: marks[i] };
  }
  return start === null ? null : { start, end: to };
}

function localSolar(e, lat, lon, elev) {
  const f1 = (t) => { const x = discs(t, lat, lon, elev); return x.d - (x.sunR + x.moonR); };
  const a = e.peak - PHASE_SPAN_MS, b = e.peak + PHASE_SPAN_MS;
  const tmax = minimum(f1, a, b, LOCAL_STEP_MS);
  const x = discs(tmax, lat, lon, elev);
  const none = {
    contacts: {}, bodies: {}, below: [], rise: null, set: null, sunrise: null, visible: false, salat: null,
    magnitude: 0, obscuration: 0, duration: null, atMax: null,
  };
  if (!(f1(tmax) < 0)) return none;
  /** @type {SolarContacts} */
  const contacts = { C1: bisect(f1, a, tmax), max: tmax, C4: bisect(f1, tmax, b) };
  const f2 = (t) => { const y = discs(t, lat, lon, elev); return y.d - Math.abs(y.sunR - y.moonR2); };
  if (f2(tmax) < 0) {
    contacts.C2 = bisect(f2, contacts.C1, tmax);
    contacts.C3 = bisect(f2, tmax, contacts.C4);
  }
  const ordered = {};
  const bodies = {};
  const below = [];
  for (const n of SOLAR_ORDER) {
    if (contacts[n] === undefined) continue;
    ordered[n] = contacts[n];
    const s = bodyAt(10, contacts[n], lat, lon, elev);
    bodies[n] = { alt: s.alt, az: s.az };
    if (s.above < 0) below.push(n);
  }
  const hz = horizonEvents(10, contacts.C1, contacts.C4, lat, lon, elev);
  const up = (t) => bodyAt(10, t, lat, lon, elev).above >= 0;
  const salat = visibleSpan(up, contacts.C1, contacts.C4, [hz.rise, hz.set]);
  // The Moon's centre from the Sun's, in the Sun's horizontal frame.
  const zen = x.s.zenith;
  const su = mul(x.sun, 1 / mag(x.sun));
  const mu = mul(x.moon, 1 / mag(x.moon));
  let upv = sub(zen, mul(su, dot(zen, su)));
  upv = mul(upv, 1 / mag(upv));
  const right = [su[1] * upv[2] - su[2] * upv[1], su[2] * upv[0] - su[0] * upv[2], su[0] * upv[1] - su[1] * upv[0]];
  return {
    contacts: ordered, bodies, below, rise: hz.rise, set: hz.set, sunrise: null,
    visible: salat !== null, salat,
    magnitude: magnitudeOf(x),
    obscuration: obscuration(x.sunR, x.moonR, x.d),
    duration: contacts.C2 !== undefined ? contacts.C3 - contacts.C2 : null,
    atMax: { sun: x.sunR / R, moon: x.moonR / R, dx: dot(mu, right) / R, dy: dot(mu, upv) / R },
  };
}
