// @ts-check
// logic/crescent: the geometry the crescent-visibility criteria read at one
// place on one evening: the best time to look (Yallop's rule: sunset plus 4/9
// of the lag to moonset), the arc of vision ARCV (the Moon's airless altitude
// less the Sun's), the arc of light ARCL (elongation) and the crescent width
// W = SD (1 − cos ARCL), SD the Moon's topocentric semidiameter, in arc
// minutes. Geocentric and topocentric forms are both given: Yallop takes
// the geocentric ARCV, Odeh the topocentric one.

const R = Math.PI / 180;
// WGS84 equatorial radius and flattening.
export const EARTH_RADIUS_KM = 6378.137;
export const WGS84_FLATTENING = 1 / 298.257223563;
// IAU mean radius of the Moon.
export const MOON_RADIUS_KM = 1737.4;
// Moonset as the schedule's sunset: the centre at −50′ (34′ refraction, 16′ semidiameter).
const CRESCENT_SET_ALT = -50 / 60;
// A Moon that does not set within this of sunset (near polar day or night,
// where the Newton steps also wander off) has no lag to read.
const CRESCENT_LAG_MAX_MS = 12 * 3600000;
// Lags within which a setting found after sunset shows the Moon was up at sunset.
const CRESCENT_SURE_MIN_MS = 10 * 60000;
const CRESCENT_SURE_MAX_MS = 4 * 3600000;

// Geocentric (x, y, z in km, equator and equinox of date) of a body.
function geoVec(J, ms, target) {
  const c = J.coords(ms, target);
  return [c.v[0] * c.dist, c.v[1] * c.dist, c.v[2] * c.dist];
}

// The observer's place at sea level in the same frame (WGS84), and its
// zenith (the normal of the ellipsoid), the engine's altitudes' reference.
// The latitude's terms, kept for the next call (a map's row shares them).
const siteLat = { lat: NaN, cos: 0, sin: 0, rc: 0, rs: 0 };

function siteVec(J, ms, lat, lon) {
  if (lat !== siteLat.lat) {
    const phi = lat * R;
    const u = Math.atan2((1 - WGS84_FLATTENING) * Math.sin(phi), Math.cos(phi));
    siteLat.lat = lat;
    siteLat.cos = Math.cos(phi);
    siteLat.sin = Math.sin(phi);
    siteLat.rc = EARTH_RADIUS_KM * Math.cos(u);
    siteLat.rs = EARTH_RADIUS_KM * (1 - WGS84_FLATTENING) * Math.sin(u);
  }
  const { cos, sin, rc, rs } = siteLat;
  const L = J.gmst(ms) + lon * R;
  const cL = Math.cos(L);
  const sL = Math.sin(L);
  return { at: [rc * cL, rc * sL, rs], zenith: [cos * cL, cos * sL, sin] };
}

// Altitude (degrees) of direction v seen from the place whose zenith is z.
function altOf(v, z) {
  const c = (v[0] * z[0] + v[1] * z[1] + v[2] * z[2]) / Math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  return Math.asin(Math.max(-1, Math.min(1, c))) / R;
}

function sep(a, b) {
  const na = Math.sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  const nb = Math.sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
  const c = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (na * nb);
  return Math.acos(Math.max(-1, Math.min(1, c))) / R;
}

// The search from a neighbour's setting: its lag (ms) as the first guess and
// its altitude rate (degrees per ms) for every step, so each step costs one
// altitude; Instant, or NaN when it does not settle in a few steps (the
// caller then searches from sunset).
function seededMoonset(f, sunset, seed) {
  let t = sunset + seed.lag;
  for (let k = 0; k < 4; k++) {
    const d = f(t) / seed.slope;
    t -= d;
    if (!(t > sunset && t - sunset < CRESCENT_LAG_MAX_MS)) return NaN;
    if (Math.abs(d) < 1000) return t;
  }
  return NaN;
}

/**
 * Moonset after sunset at one place (sea level): the Moon's topocentric
 * centre at −50′, found by Newton steps from sunset, or, given seed { lag:
 * ms, slope: degrees per ms } from a neighbouring place's setting, from
 * sunset + lag with that slope (where those steps do not settle, from
 * sunset as without it). J: the engine; sunset: Instant (ms); lat, lon:
 * degrees. Returns an Instant, or NaN when the Moon is already below that
 * horizon at sunset or does not settle on a setting within 12 hours; with
 * out given, out.slope is the altitude rate at the setting found. Throws as
 * the engine does.
 */
export function crescentMoonset(J, sunset, lat, lon, seed, out) {
  const f = (t) => J.alt(t, 301, lat, lon, 0, false) - CRESCENT_SET_ALT;
  let found = NaN;
  if (seed && seed.slope < 0 && seed.lag > 0) {
    found = seededMoonset(f, sunset, seed);
    // A Moon setting 10 minutes to 4 hours after the Sun, away from the
    // polar circles, has been going down since sunset: it was above the
    // horizon then (it cannot have risen in between).
    if (found - sunset >= CRESCENT_SURE_MIN_MS && found - sunset <= CRESCENT_SURE_MAX_MS && Math.abs(lat) <= 60) {
      if (out) out.slope = seed.slope;
      return found;
    }
  }
  const f0 = f(sunset);
  if (!(f0 > 0)) return NaN;
  if (found === found) {
    if (out) out.slope = seed.slope;
    return found;
  }
  let t = sunset;
  let v = f0;
  for (let k = 0; k < 8; k++) {
    const slope = (f(t + 60000) - v) / 60000;
    if (!(slope < 0)) return NaN;
    const d = v / slope;
    t -= d;
    if (!(t > sunset && t - sunset < CRESCENT_LAG_MAX_MS)) return NaN;
    if (Math.abs(d) < 1000) {
      if (out) out.slope = slope;
      return t;
    }
    v = f(t);
  }
  return NaN;
}

/**
 * The topocentric elongation (degrees) of the Moon from the Sun at one place
 * (sea level, centres, no refraction). J: the engine; ms: Instant; lat, lon:
 * degrees. Throws as the engine does.
 */
export function topoElong(J, ms, lat, lon) {
  const { at } = siteVec(J, ms, lat, lon);
  const sun = geoVec(J, ms, 10);
  const moon = geoVec(J, ms, 301);
  return sep([sun[0] - at[0], sun[1] - at[1], sun[2] - at[2]], [moon[0] - at[0], moon[1] - at[1], moon[2] - at[2]]);
}

/**
 * crescentFigures' record (its doc says what each figure is).
 * @typedef {{sunset: number, moonset: number, lag: number, best: number, arcvGeo: number, arcvTopo: number,
 *   arclGeo: number, arclTopo: number, sd: number, wTopo: number, wYallop: number, setSlope: number}} CrescentFigures
 */

/**
 * The figures of one evening at one place. J: the engine; sunset: Instant
 * (ms) of the Sun's setting; lat, lon: degrees. Returns { sunset, moonset,
 * lag (minutes), best (Instant: sunset + 4/9 lag), then at best: arcvGeo,
 * arcvTopo, arclGeo, arclTopo (degrees), sd (topocentric semidiameter,
 * arc minutes), wTopo (SD·(1 − cos ARCL topocentric)), wYallop (SD·(1 − cos
 * ARCL geocentric), Yallop's W′), all in arc minutes, and setSlope, the
 * Moon's altitude rate at its setting (degrees per ms) }, or null when the
 * Moon sets at or before the Sun. seed: a neighbouring place's { lag (ms),
 * slope } to start the moonset search from (crescentMoonset). The
 * altitudes are the engine's (its alt), worked out from the same vectors.
 * Throws as the engine does.
 */
export function crescentFigures(J, sunset, lat, lon, seed) {
  const set = { slope: NaN };
  const moonset = crescentMoonset(J, sunset, lat, lon, seed, set);
  if (!(moonset === moonset)) return null;
  const lagMs = moonset - sunset;
  const best = sunset + lagMs * 4 / 9;
  const sun = geoVec(J, best, 10);
  const moon = geoVec(J, best, 301);
  const { at: site, zenith } = siteVec(J, best, lat, lon);
  const sunT = [sun[0] - site[0], sun[1] - site[1], sun[2] - site[2]];
  const moonT = [moon[0] - site[0], moon[1] - site[1], moon[2] - site[2]];
  const arclGeo = sep(sun, moon);
  const arclTopo = sep(sunT, moonT);
  const sd = Math.asin(MOON_RADIUS_KM / Math.sqrt(moonT[0] * moonT[0] + moonT[1] * moonT[1] + moonT[2] * moonT[2])) / R * 60;
  return {
    sunset, moonset, lag: lagMs / 60000, best,
    arcvGeo: altOf(moon, zenith) - altOf(sun, zenith),
    arcvTopo: altOf(moonT, zenith) - altOf(sunT, zenith),
    arclGeo, arclTopo, sd,
    wTopo: sd * (1 - Math.cos(arclTopo * R)),
    wYallop: sd * (1 - Math.cos(arclGeo * R)),
    setSlope: set.slope,
  };
}
