// @ts-check
// logic/hilalmap: the hilal visibility map. A grid of cells over the globe,
// each with the Sun's sunset of one UTC date (as scanSunset finds it), the
// Moon's geocentric altitude and elongation at that sunset, its class under
// the criteria of the registry (each tested as that criterion tests one
// place), and the KHGT month start that the map's cells would give.
// The cell computation takes the engine as an argument, so the same code runs
// in a Worker, in the page and in Node.

import { HIJRI_PLACED, HIJRI_TESTED, HIJRI_VISIBILITY } from './criteria.js';
import { EARTH_RADIUS_KM, WGS84_FLATTENING, crescentFigures } from './crescent.js';
import { failureText, knownFailure } from './engine.js';
import { dateText, dateTimeText, digits, numText, placeDateTimeText, signed } from './format.js';
import { khgtMet, khgtMinute } from './khgt.js';
import { LAND_RINGS } from './land.js';
import { DAY_MS } from './time.js';

// Cell classes: no sunset, the Moon below, above but short of every
// criterion, then one class per criterion of the registry, in its order.
export const HILAL_NO_SUNSET = 0;
export const HILAL_BELOW = 1;
export const HILAL_ABOVE = 2;
const HILAL_CRITERION_BASE = 3;

/** The class of cells meeting criterion id (and no criterion listed before it). */
export function hilalCriterionClass(id) {
  const n = HIJRI_PLACED.findIndex((c) => c.id === id);
  if (n < 0) throw new Error('unknown Hijri criterion ' + id);
  return HILAL_CRITERION_BASE + n;
}

/** The criterion entry of a class, or null for the three classes before them. */
export function hilalClassCriterion(cls) {
  return cls >= HILAL_CRITERION_BASE ? HIJRI_PLACED[cls - HILAL_CRITERION_BASE] : null;
}

// Map resolutions in degrees, coarse to fine: drawn in this order.
export const HILAL_STEPS = [2, 1, 0.5];

// The sunset target of scanSunset: the Sun's centre at -50', elevation 0.
const HILAL_SUNSET_ALT = -50 / 60;

// Rows whose sunset hour-angle cosine lies beyond this, near polar day or
// night, are left wholly to the engine's own search.
const HILAL_SEED_LIMIT = 0.9;

// The map's engine: the engine's own apparent places of the Sun and the
// Moon, and its sidereal time, taken at nodes 20 minutes apart and
// interpolated between them (four-point Lagrange). A map asks for hundreds of
// thousands of places within two days, each of which the engine would build
// from its Chebyshev series, light time, aberration, precession and
// nutation; between nodes these places are smooth to far below the
// engine's own one-second cache (interpolation error a few 1e-9 rad), so
// the cells' figures and classes are those of the engine itself (the tests
// compare them). Whatever else the cells ask (solar, scanSunset) is the
// engine's. One per engine, its nodes kept across blocks.
const HILAL_NODE_MS = 20 * 60000;
const HILAL_NODES_MAX = 4096;
// The mean sidereal rate, radians per millisecond.
const SIDEREAL_RATE = 2 * Math.PI * 1.00273790935 / 86400000;
const hilalFastEngines = new WeakMap();

// A place as the engine's coords gives it; right ascension and declination
// worked out only when read (the cells read the vector).
class HilalPlace {
  constructor(v, dist) {
    this.v = v;
    this.dist = dist;
  }

  get ra() {
    return Math.atan2(this.v[1], this.v[0]);
  }

  get dec() {
    return Math.asin(Math.max(-1, Math.min(1, this.v[2])));
  }
}

function hilalFastEngine(J) {
  let F = hilalFastEngines.get(J);
  if (F) return F;
  const R = Math.PI / 180;
  const TWO_PI = 2 * Math.PI;
  // Node k at (k - base) * 9: sun x, y, z (unit), dist, moon x, y, z, dist,
  // and the sidereal time less its mean rate's share since the base's node
  // (so nearly constant), on one branch; have[k - base] once computed.
  const nodes = new Float64Array(HILAL_NODES_MAX * 9);
  const have = new Uint8Array(HILAL_NODES_MAX);
  let base = NaN;
  let branch = NaN;
  const node = (k) => {
    if (!(k - base >= 0 && k - base < HILAL_NODES_MAX)) {
      base = k - HILAL_NODES_MAX / 2;
      have.fill(0);
      branch = NaN;
      wNode = NaN;
    }
    const n = k - base;
    if (have[n] === 0) {
      const t = k * HILAL_NODE_MS;
      const sun = J.coords(t, 10);
      const moon = J.coords(t, 301);
      let g = J.gmst(t) - SIDEREAL_RATE * (t - base * HILAL_NODE_MS);
      if (!(branch === branch)) branch = g;
      g += TWO_PI * Math.round((branch - g) / TWO_PI);
      nodes.set([sun.v[0], sun.v[1], sun.v[2], sun.dist, moon.v[0], moon.v[1], moon.v[2], moon.dist, g], n * 9);
      have[n] = 1;
    }
    return n * 9;
  };
  // The Lagrange weights of nodes k-1..k+2 at the last Instant asked for
  // (k = floor(ms / node)), those nodes' offsets, and the sidereal time there.
  let w0 = 0;
  let w1 = 0;
  let w2 = 0;
  let w3 = 0;
  let o0 = 0;
  let o1 = 0;
  let o2 = 0;
  let o3 = 0;
  let wFor = NaN;
  let wNode = NaN;
  let theta = 0;
  const weights = (ms) => {
    if (ms === wFor) return;
    const k = Math.floor(ms / HILAL_NODE_MS);
    const u = ms / HILAL_NODE_MS - k;
    w0 = -u * (u - 1) * (u - 2) / 6;
    w1 = (u + 1) * (u - 1) * (u - 2) / 2;
    w2 = -(u + 1) * u * (u - 2) / 2;
    w3 = (u + 1) * u * (u - 1) / 6;
    if (k !== wNode) {
      // Both ends first: a new base, if one is needed, is set before any offset is read.
      node(k - 1);
      node(k + 2);
      o0 = node(k - 1);
      o1 = node(k);
      o2 = node(k + 1);
      o3 = node(k + 2);
      wNode = k;
    }
    // The weights reproduce a linear term exactly: the mean rate added back.
    theta = SIDEREAL_RATE * (ms - base * HILAL_NODE_MS) + at(8);
    wFor = ms;
  };
  const at = (i) => w0 * nodes[o0 + i] + w1 * nodes[o1 + i] + w2 * nodes[o2 + i] + w3 * nodes[o3 + i];
  // The place of a body at ms into P: unit vector of date, then distance (km).
  const P = new Float64Array(4);
  const place = (ms, target) => {
    weights(ms);
    const o = target === 10 ? 0 : 4;
    const x = at(o);
    const y = at(o + 1);
    const z = at(o + 2);
    const n = Math.sqrt(x * x + y * y + z * z);
    P[0] = x / n;
    P[1] = y / n;
    P[2] = z / n;
    P[3] = at(o + 3);
  };
  const sidereal = (ms) => {
    weights(ms);
    return theta;
  };
  const site = { lat: NaN, e: NaN, sin: 0, cos: 0, rc: 0, rs: 0 };
  F = {
    solar: (ms) => J.solar(ms),
    scanSunset: (day, lat, lon) => J.scanSunset(day, lat, lon),
    gmst: sidereal,
    coords(ms, target) {
      place(ms, target);
      return new HilalPlace([P[0], P[1], P[2]], P[3]);
    },
    elong(ms) {
      place(ms, 10);
      const x = P[0];
      const y = P[1];
      const z = P[2];
      place(ms, 301);
      return Math.acos(Math.max(-1, Math.min(1, x * P[0] + y * P[1] + z * P[2]))) / R;
    },
    // As the engine's alt: the centre's airless altitude, geocentric or for a
    // WGS84 observer at elevation (metres).
    // The sine of the altitude is the direction's component along the
    // zenith, as the engine's hour-angle form gives it; a row's cells share
    // their latitude's terms.
    alt(ms, target, lat, lon, elevation, geo) {
      const e = geo ? 0 : (elevation || 0) / 1000;
      if (lat !== site.lat || e !== site.e) {
        const phi = lat * R;
        const u = Math.atan2((1 - WGS84_FLATTENING) * Math.sin(phi), Math.cos(phi));
        site.lat = lat;
        site.e = e;
        site.sin = Math.sin(phi);
        site.cos = Math.cos(phi);
        site.rc = EARTH_RADIUS_KM * Math.cos(u) + e * site.cos;
        site.rs = EARTH_RADIUS_KM * (1 - WGS84_FLATTENING) * Math.sin(u) + e * site.sin;
      }
      place(ms, target);
      const L = theta + lon * R;
      const cL = Math.cos(L);
      const sL = Math.sin(L);
      let x = P[0];
      let y = P[1];
      let z = P[2];
      if (!geo) {
        x -= site.rc * cL / P[3];
        y -= site.rc * sL / P[3];
        z -= site.rs / P[3];
      }
      const c = (site.cos * (x * cL + y * sL) + site.sin * z) / Math.sqrt(x * x + y * y + z * z);
      return Math.asin(Math.max(-1, Math.min(1, c))) / R;
    },
  };
  hilalFastEngines.set(J, F);
  return F;
}

// Cells of one resolution: latitudes from -latMax to latMax (rows, south to
// north) and longitudes from -180 up to 180 - res (columns).
export function hilalGrid(res, latMax) {
  const rows = Math.round(2 * latMax / res) + 1;
  const cols = Math.round(360 / res);
  return { res, latMax, rows, cols, size: rows * cols };
}

export function hilalRowLat(g, i) {
  return -g.latMax + i * g.res;
}

export function hilalColLon(g, j) {
  return -180 + j * g.res;
}

// Sunsets of the UTC date day along one row of cells (latitude lat, longitudes
// lon0 + j * step, j = 0..n-1) into out[0..n-1], NaN where the Sun does not set.
// Each cell starts from its neighbours' sunsets, extrapolated, and takes Newton
// steps with the slope found at the row's first cell (neighbours along a row
// share latitude, so the Sun's altitude rate at sunset barely changes). It
// stops, as scanSunset does, once a step is under 20 ms; any cell that does not
// settle in a few steps, and every row near polar day or night, is handed to
// scanSunset itself.
function hilalSunsetRow(J, day, lat, lon0, step, n, out) {
  const h = HILAL_SUNSET_ALT;
  const dt0 = Date.parse(day + 'T00:00:00Z');
  const sd = J.solar(dt0 + 12 * 3600000);
  const phi = lat * Math.PI / 180;
  const dec = sd.dec * Math.PI / 180;
  const c = (Math.sin(h * Math.PI / 180) - Math.sin(phi) * Math.sin(dec)) / (Math.cos(phi) * Math.cos(dec));
  if (c < -1 || c > 1) {
    out.fill(NaN, 0, n);
    return;
  }
  const engine = (j) => {
    const s = J.scanSunset(day, lat, lon0 + j * step);
    return s === null ? NaN : s;
  };
  if (Math.abs(c) > HILAL_SEED_LIMIT) {
    for (let j = 0; j < n; j++) out[j] = engine(j);
    return;
  }
  const lon = (j) => lon0 + j * step;
  let slope = NaN;
  for (let j = 0; j < n; j++) {
    const a = j > 0 ? out[j - 1] : NaN;
    const b = j > 1 ? out[j - 2] : NaN;
    if (!(slope === slope) || !(a === a)) {
      out[j] = engine(j);
      if (out[j] === out[j]) {
        slope = (J.alt(out[j] + 60000, 10, lat, lon(j)) - J.alt(out[j] - 60000, 10, lat, lon(j))) / 120000;
        if (!(Math.abs(slope) >= 1e-8)) slope = NaN;
      }
      continue;
    }
    // The Sun sets 4 minutes later for every degree west.
    let t = b === b ? 2 * a - b : a - step * 240000;
    let done = false;
    for (let k = 0; k < 4; k++) {
      const d = (J.alt(t, 10, lat, lon(j)) - h) / slope;
      t -= d;
      if (Math.abs(d) < 20) {
        done = true;
        break;
      }
    }
    out[j] = done ? t : engine(j);
  }
}

// One row of cells for the UTC date day into sunset, geo, elong, cls and met
// from offset at: sunsets, then the Moon's geocentric altitude and the
// elongation at each, as the engine's positions gives them (elevation 0), the
// cell's class and the rules and thresholds it meets. NaN throughout where the
// Sun does not set.
function hilalMapRow(J, day, g, i, conj, sunset, geo, elong, cls, met, at) {
  const n = g.cols;
  const lat = hilalRowLat(g, i);
  hilalSunsetRow(J, day, lat, -180, g.res, n, sunset.subarray(at, at + n));
  for (let j = 0; j < n; j++) {
    const s = sunset[at + j];
    if (s === s) {
      const lon = hilalColLon(g, j);
      geo[at + j] = J.alt(s, 301, lat, lon, 0, true);
      elong[at + j] = J.elong(s);
      const mask = hilalMet(J, { utc: s, lat, lon, geo: geo[at + j], elong: elong[at + j], conj });
      const rules = mask & HILAL_RULE_BITS;
      met[at + j] = mask;
      cls[at + j] = rules ? HILAL_CRITERION_BASE + 31 - Math.clz32(rules & -rules) :
        s <= conj || geo[at + j] < 0 ? HILAL_BELOW : HILAL_ABOVE;
    } else {
      geo[at + j] = NaN;
      elong[at + j] = NaN;
      cls[at + j] = HILAL_NO_SUNSET;
      met[at + j] = 0;
    }
  }
}

// The met mask's bits of the month-start rules (HIJRI_TESTED lists them first).
const HILAL_RULE_BITS = (1 << HIJRI_PLACED.length) - 1;

/**
 * Class of one cell, the Sight c (its utc NaN when the Sun does not set): no
 * sunset; the Moon under the horizon, or a sunset at or before the
 * conjunction; then the first month-start rule of the registry the cell
 * meets, as that rule tests one place (J: the engine, for criteria that need
 * more than the Sight's figures); else above but short of every rule.
 */
export function hilalClass(J, c) {
  if (!(c.utc === c.utc)) return HILAL_NO_SUNSET;
  if (c.utc <= c.conj || c.geo < 0) return HILAL_BELOW;
  for (let n = 0; n < HIJRI_PLACED.length; n++) {
    if (HIJRI_PLACED[n].cellMet(J, c)) return HILAL_CRITERION_BASE + n;
  }
  return HILAL_ABOVE;
}

/**
 * The rules and thresholds one cell c (as hilalClass takes it) meets, each on
 * its own: bit n for HIJRI_TESTED[n]; 0 where the Sun does not set, the Moon
 * is below or sunset comes at or before the conjunction. Each such layer
 * reads its own bit; the class is the lowest rule bit set.
 */
function hilalMet(J, c) {
  if (!(c.utc === c.utc) || c.utc <= c.conj || c.geo < 0) return 0;
  let mask = 0;
  for (let n = 0; n < HIJRI_TESTED.length; n++) if (HIJRI_TESTED[n].cellMet(J, c)) mask |= 1 << n;
  return mask;
}

// The earlier of two witnesses (either may be null).
export function hilalEarlier(a, b) {
  if (a === null) return b;
  if (b === null) return a;
  return b.utc < a.utc ? b : a;
}

// Rows [i0, i1) of the map of the evening of the UTC date day: the cells, and
// the earliest KHGT sunsets after the conjunction in the two windows of the
// decision, p1 anywhere before 00:00 UTC of the next day, p2 in the American
// region (mainland rings, plus the cells of the sampled points) in the 12
// hours from it. req: {day, res, latMax, i0, i1, conj}.
export function hilalMapBlock(J, req, america) {
  const g = hilalGrid(req.res, req.latMax);
  const n = (req.i1 - req.i0) * g.cols;
  const sunset = new Float64Array(n);
  const geo = new Float64Array(n);
  const elong = new Float64Array(n);
  const cls = new Uint8Array(n);
  const met = new Uint16Array(n);
  const start = Date.parse(req.day + 'T00:00:00Z');
  const midnight = start + DAY_MS;
  let p1 = null;
  let p2 = null;
  const F = hilalFastEngine(J);
  for (let i = req.i0; i < req.i1; i++) {
    const at = (i - req.i0) * g.cols;
    hilalMapRow(F, req.day, g, i, req.conj, sunset, geo, elong, cls, met, at);
    const inAmerica = hilalAmericaRow(g, i, america.rings, america.points);
    for (let j = 0; j < g.cols; j++) {
      const s = sunset[at + j];
      if (!(s > req.conj && s >= start && khgtMet(geo[at + j], elong[at + j]))) continue;
      const w = { utc: s, lat: hilalRowLat(g, i), lon: hilalColLon(g, j), geo: geo[at + j], elong: elong[at + j] };
      if (s < midnight) p1 = hilalEarlier(p1, w);
      else if (s < midnight + 12 * 3600000 && inAmerica[j] === 1) p2 = hilalEarlier(p2, w);
    }
  }
  const out = { i0: req.i0, i1: req.i1, sunset, geo, elong, cls, met, p1, p2 };
  if (req.vis) out.vis = hilalVisibilityBlock(F, g, req.i0, req.conj, sunset, geo, elong, cls);
  return out;
}

// The visibility criteria's figures (Odeh's V, Yallop's q) of a block's
// cells, one Float32Array per criterion id, NaN where the Moon is below at
// sunset, sunset comes before the conjunction, or the Moon sets first. Only
// maps that show such a layer ask for them: the moonset search costs more
// than the sunsets; the classes come from the figures on the page, so
// switching between these layers repaints without asking again.
function hilalVisibilityBlock(J, g, i0, conj, sunset, geo, elong, cls) {
  const vis = {};
  for (const c of HIJRI_VISIBILITY) vis[c.id] = new Float32Array(cls.length).fill(NaN);
  // Each cell's moonset search starts from its western neighbours' (same
  // row): their lags extrapolated (up to three cells, quadratically) and the
  // Moon's rate of setting at the nearest.
  const lags = [];
  const seed = { lag: NaN, slope: NaN };
  for (let x = 0; x < cls.length; x++) {
    if (x % g.cols === 0 || cls[x] < HILAL_ABOVE) lags.length = 0;
    if (cls[x] < HILAL_ABOVE) continue;
    const n = lags.length;
    seed.lag = n === 0 ? NaN : n === 1 ? lags[0] : n === 2 ? 2 * lags[1] - lags[0] : 3 * lags[2] - 3 * lags[1] + lags[0];
    const lat = hilalRowLat(g, i0 + Math.floor(x / g.cols));
    const lon = hilalColLon(g, x % g.cols);
    const f = crescentFigures(J, sunset[x], lat, lon, n ? seed : null);
    if (f === null) {
      lags.length = 0;
      continue;
    }
    if (lags.length === 3) lags.shift();
    lags.push(f.moonset - f.sunset);
    seed.slope = f.setSlope;
    const sight = { utc: sunset[x], lat, lon, geo: geo[x], elong: elong[x], conj };
    for (const c of HIJRI_VISIBILITY) vis[c.id][x] = c.value(f, sight);
  }
  return vis;
}

// The KHGT decision that the map's cells would give for a conjunction on the
// evening of its UTC date, beside the sampled decision rec: PKG 1 from p1, the
// earliest KHGT sunset over all cells; then, when the sampled decision found
// the conjunction before Gisborne dawn, PKG 2 from p2, the earliest in the
// American region; else istikmal. changed: the rule or the start date differs
// from the sampled decision.
export function hilalMapDecision(p1, p2, conj, rec) {
  const midnight = Date.parse(new Date(conj).toISOString().slice(0, 10) + 'T00:00:00Z') + DAY_MS;
  const next = new Date(midnight).toISOString().slice(0, 10);
  const next2 = new Date(midnight + DAY_MS).toISOString().slice(0, 10);
  let rule = 'ISTIKMAL / LUSA';
  let hit = null;
  if (p1 !== null) {
    rule = 'PKG 1';
    hit = p1;
  } else if (rec.dawnOk && p2 !== null) {
    rule = 'PKG 2';
    hit = p2;
  }
  const date = hit === null ? next2 : next;
  return { rule, date, hit, changed: rule !== rec.rule || date !== rec.date };
}

// Land outlines as rings of [lon, lat] pairs in degrees, decoded from the
// polyline text of LAND_RINGS (tenths of a degree, deltas).
export function hilalLandRings(encoded) {
  return encoded.map((text) => {
    const pts = [];
    let x = 0;
    let y = 0;
    let at = 0;
    const next = () => {
      let shift = 0;
      let v = 0;
      let b;
      do {
        b = text.charCodeAt(at++) - 63;
        v |= (b & 0x1f) << shift;
        shift += 5;
      } while (b >= 0x20);
      return v & 1 ? ~(v >> 1) : v >> 1;
    };
    while (at < text.length) {
      x += next();
      y += next();
      pts.push([x / 10, y / 10]);
    }
    return pts;
  });
}

let hilalLandCache = null;

// The land rings and the American mainland among them, decoded once.
export function hilalLand() {
  if (hilalLandCache === null) {
    const rings = hilalLandRings(LAND_RINGS);
    hilalLandCache = { rings, america: hilalAmericaRings(rings) };
  }
  return hilalLandCache;
}

// Longitudes where a ring's edges cross the parallel lat, ascending: the
// spans between the first and second, third and fourth, ... lie inside.
function hilalRingCrossings(ring, lat) {
  const xs = [];
  for (let a = 0, b = ring.length - 1; a < ring.length; b = a++) {
    const [xa, ya] = ring[a];
    const [xb, yb] = ring[b];
    if ((ya > lat) !== (yb > lat)) xs.push(xa + (lat - ya) / (yb - ya) * (xb - xa));
  }
  return xs.sort((p, q) => p - q);
}

// Whether the point lies inside the ring (even-odd rule).
export function hilalInRing(ring, lon, lat) {
  return hilalRingCrossings(ring, lat).filter((x) => x > lon).length % 2 === 1;
}

// The rings of the American mainland: those holding a point of the interior
// of North or of South America.
export function hilalAmericaRings(rings) {
  return rings.filter((r) => hilalInRing(r, -100, 45) || hilalInRing(r, -55, -10));
}

// One row of the American region that PKG 2 searches: 1 for cell centres on
// the American mainland and for the cells that hold one of the sampled points
// (some lie on coasts that the outline cuts), else 0.
// Rows already worked out, per region (its rings and points: the same for
// every evening a Worker is asked for) and grid row.
const hilalAmericaRows = new WeakMap();

function hilalAmericaRow(g, i, rings, points) {
  let byRings = hilalAmericaRows.get(rings);
  if (!byRings) hilalAmericaRows.set(rings, byRings = new WeakMap());
  let rows = byRings.get(points);
  if (!rows) byRings.set(points, rows = new Map());
  const key = g.res + ':' + g.latMax + ':' + i;
  let row = rows.get(key);
  if (!row) rows.set(key, row = hilalAmericaRowOf(g, i, rings, points));
  return row;
}

function hilalAmericaRowOf(g, i, rings, points) {
  const row = new Uint8Array(g.cols);
  const lat = hilalRowLat(g, i);
  for (const ring of rings) {
    const xs = hilalRingCrossings(ring, lat);
    for (let k = 0; k + 1 < xs.length; k += 2) {
      for (let j = Math.max(0, Math.ceil((xs[k] + 180) / g.res)); j < g.cols && hilalColLon(g, j) < xs[k + 1]; j++) {
        row[j] = 1;
      }
    }
  }
  for (const [plat, plon] of points) {
    const cell = hilalCellAt(g, plat, plon);
    if (cell !== null && cell.i === i) row[cell.j] = 1;
  }
  return row;
}

// The cell that holds a point: row and column indices, or null off the grid.
export function hilalCellAt(g, lat, lon) {
  const i = Math.round((lat + g.latMax) / g.res);
  if (!(i >= 0 && i < g.rows)) return null;
  const j = ((Math.round((lon + 180) / g.res) % g.cols) + g.cols) % g.cols;
  return { i, j, index: i * g.cols + j };
}

// A whole map in one call (tools and tests; the page goes block by block):
// the cells of every row and the two earliest witnesses.
export function hilalMapWhole(J, day, res, latMax, conj, america) {
  return hilalMapBlock(J, { day, res, latMax, conj, i0: 0, i1: hilalGrid(res, latMax).rows }, america);
}

// The body of the map's Worker: the first message brings the kernel's bytes
// and the American region; each later one asks for a block of rows and gets
// it back (its arrays transferred), or the engine's message.
export function hilalWorkerMain(scope, J) {
  let america = null;
  scope.onmessage = (e) => {
    const m = e.data;
    if (m.kernel) {
      J.init(new Uint8Array(m.kernel));
      america = { rings: m.rings, points: m.points };
      return;
    }
    let out;
    try {
      out = hilalMapBlock(J, m, america);
    } catch (err) {
      // A fault in the code is logged where it happened; the page shows its
      // internal-error text for it, and the engine's own message otherwise.
      if (!knownFailure(err)) console.error(err);
      scope.postMessage({ id: m.id, error: failureText(err) });
      return;
    }
    out.id = m.id;
    const moved = [out.sunset.buffer, out.geo.buffer, out.elong.buffer, out.cls.buffer, out.met.buffer];
    if (out.vis) for (const id of Object.keys(out.vis)) moved.push(out.vis[id].buffer);
    scope.postMessage(out, moved);
  };
}

// Texts of the section, in the page's number forms.
export function hilalResText(res) {
  return numText(res) + '°';
}

// A witness as a message: near(lat, lon) the nearest named place as text
// ('' for none), or null. The local time is the place's (tz, zone: see
// placeDateTimeText).
function hilalWitnessText(w, tz, near, zone) {
  return { key: 'map.witness', args: { lat: digits(w.lat), lon: digits(w.lon), place: near ? near(w.lat, w.lon) : '',
    utc: khgtMinute(w.utc), local: placeDateTimeText(w.utc, tz, zone), geo: signed(w.geo), elong: digits(w.elong) } };
}

// The lines under a complete level lv ({g, p1, p2}) of a map, messages. The
// conjunction-date evening (0): the sampled decision rec, the map's earliest
// qualifying sunset, and plainly whether the finer search gives another rule
// or start date. The next evening (1): its earliest KHGT sunset before 00:00 UTC.
// near: as hilalWitnessText's, to name the place beside each witness; zone:
// the place's IANA zone (null: the typed offset tz).
export function hilalResultLines(evening, rec, conj, lv, tz, near = null, zone = null) {
  const res = hilalResText(lv.g.res);
  if (evening !== 0) {
    return [{ key: 'map.next', args: { res, witness: lv.p1 ? hilalWitnessText(lv.p1, tz, near, zone) : null } }];
  }
  const d = hilalMapDecision(lv.p1, lv.p2, conj, rec);
  return [
    { key: 'map.sampled', args: { rule: rec.rule, date: dateText(rec.date), witness: rec.hit ? hilalWitnessText(rec.hit, tz, near, zone) : null } },
    { key: 'map.finest', args: { res, rule: d.rule, witness: d.hit ? hilalWitnessText(d.hit, tz, near, zone) : null } },
    { key: d.changed ? 'map.changed' : 'map.same', args: { res, rule: d.rule, date: dateText(d.date), was: rec.rule, wasDate: dateText(rec.date) } },
  ];
}

/**
 * What a class says, a message: "Neo-MABIMS terpenuhi (belum KHGT)" for a
 * criterion after others (args.name, args.before: the names before it), or a
 * class without a criterion by its index (args.cls: no sunset, Moon below,
 * Moon above but not met).
 */
export function hilalClassText(cls) {
  const c = hilalClassCriterion(cls);
  if (c === null) return { key: 'map.class', args: { cls } };
  const before = HIJRI_PLACED.slice(0, HIJRI_PLACED.indexOf(c)).map((x) => x.name);
  return { key: 'map.classMet', args: { name: c.name, before } };
}

/**
 * A visibility criterion's class for its figure value at a cell, a message
 * ("Odeh V = 3.210: Perlu alat optik …"); the Moon setting first where value is NaN.
 */
export function hilalVisibilityText(crit, value) {
  if (!(value === value)) return { key: 'map.visibilityNone', args: { name: crit.name } };
  return { key: 'map.visibility', args: { name: crit.name, symbol: crit.symbol, value: value.toFixed(3), crit: crit.id,
    cls: crit.classes[crit.classOf(value)].id } };
}

// One cell (row i, column j of grid g) of a map m ({conj, boundary}): place,
// sunset in UTC and at the place's zone (tz, zone: see placeDateTimeText),
// the Moon's altitude and elongation, its class cls.
export function hilalCellText(g, i, j, sunset, geo, elong, cls, m, tz, zone = null) {
  const known = sunset === sunset;
  return { key: 'map.cell', args: { res: hilalResText(g.res), lat: numText(hilalRowLat(g, i)), lon: numText(hilalColLon(g, j)),
    utc: known ? dateTimeText(sunset, 0, 'UTC') : null, local: known ? placeDateTimeText(sunset, tz, zone) : null,
    geo: signed(geo), elong: digits(elong), late: known && sunset >= m.boundary, cls: hilalClassText(cls) } };
}
