/* DE440s ephemeris engine: kernel index, apparent places, horizon events and prayer times.
 *
 * Units across the exports: an Instant is milliseconds since 1970-01-01 UTC
 * (UTC is taken as UT); a day is 'YYYY-MM-DD' text; lat/lon are degrees (north
 * and east positive); tz is the zone offset in hours east of UTC; elevations
 * are metres; body ids are NAIF numbers (10 Sun, 301 Moon).
 * Failures are Error objects whose name is ERROR_NAME ('JPLError'), so callers
 * can tell them from programming errors, and whose `kind` is one of
 * ERROR_KINDS: the instant lies outside the kernel, the event does not happen,
 * an argument is not valid, or no valid kernel is loaded. Their messages are
 * the user's text, never something to match. A kernel too short for what its
 * index claims fails with the byte view's own RangeError.
 */
const JPL = (function engine() {
  'use strict';

  const PI = Math.PI;
  const R = PI / 180;
  const C = 299792.458; // speed of light, km/s

  const ERROR_NAME = 'JPLError';
  const ERROR_KINDS = Object.freeze({ RANGE: 'range', EVENT: 'event', ARGUMENT: 'argument', KERNEL: 'kernel' });
  const MSG_NOT_LOADED = 'Kernel DE440s belum dimuat';
  const MSG_RANGE = 'Tanggal di luar ephemeris 2026-2076';
  const MSG_INVALID = 'Kernel JPL DE440s tidak valid';
  const MSG_DAY = 'Tanggal tidak valid (format YYYY-MM-DD)';
  const MSG_PLACE = 'Koordinat tidak valid: lintang −90…90, bujur −180…180';
  const MSG_ZONE = 'Zona waktu tidak valid: −12…14 jam';
  const MSG_ELEV = 'Elevasi tidak valid';
  const MSG_IHTIYAT = 'Ihtiyat tidak valid';
  const MSG_ASR = 'Faktor bayangan Asar tidak valid';
  const MSG_ALT = 'Ketinggian tidak valid: −90…90 derajat';

  const MINUTE = 60000;
  const HOUR = 3600000;
  const DAY = 86400000;
  const DAY_S = 86400;
  const JULIAN_YEAR_MS = 31557600000;
  const SIDEREAL_DAY_MS = 86164090.5;
  const J2000 = 2451545; // JD of 2000-01-01 12:00 TT
  const UNIX_EPOCH_JD = 2440587.5; // JD of 1970-01-01 00:00
  const JULIAN_CENTURY = 36525; // days
  const EARTH_RADIUS_KM = 6378.137; // WGS84 equatorial radius
  const WGS84_FLATTENING = 1 / 298.257223563;
  const DAF_RECORD = 1024; // bytes
  // Horizon searches step through the day in half hours; Newton steps for
  // sunset are held to the same size.
  const SEARCH_STEP_MS = 1800000;
  const APPARENT_CACHE_MAX = 30000;
  // The range of ECMAScript dates; far past it the calendar arithmetic loses whole years.
  const MAX_INSTANT = 8.64e15;
  // Zone offsets the schedule accepts, hours east of UTC.
  const ZONE_MIN = -12;
  const ZONE_MAX = 14;
  // A solar day's events lie within half a day of its transit; the searches
  // reach a little further.
  const HALF_DAY_SEARCH = 13 * HOUR;
  // Margins inside the kernel's segments for an apparent place: the Sun's light
  // time (at most 507 s) and the ±60 s Earth velocity difference, rounded up.
  const LIGHT_MARGIN_S = 600;
  const VELOCITY_MARGIN_S = 61;

  let view = null;
  let segs = new Map();
  const cache = new Map();

  // Messages of each kind; a message not listed is an argument's.
  const KIND_OF = new Map([
    [MSG_NOT_LOADED, ERROR_KINDS.KERNEL], [MSG_INVALID, ERROR_KINDS.KERNEL],
    [MSG_RANGE, ERROR_KINDS.RANGE]
  ]);

  function fail(message, kind) {
    const e = new Error(message);
    e.name = ERROR_NAME;
    e.kind = kind || KIND_OF.get(message) || ERROR_KINDS.ARGUMENT;
    return e;
  }

  function requireKernel() {
    if (view === null) throw fail(MSG_NOT_LOADED);
  }

  /**
   * Indexes an SPK kernel held in memory (the kernel is not copied).
   * buf: an ArrayBuffer or a typed-array view of the kernel bytes.
   * Returns nothing. Throws a JPLError when the file is not a DAF/SPK with
   * ND=2/NI=6, holds a segment that is not Type 2 in the J2000 frame, or lacks
   * one of bodies 3, 10, 301, 399; a RangeError when it is cut short.
   */
  function init(buf) {
    view = ArrayBuffer.isView(buf)
      ? new DataView(buf.buffer, buf.byteOffset, buf.byteLength)
      : new DataView(buf);
    let id = '';
    for (let i = 0; i < 8; i++) id += String.fromCharCode(view.getUint8(i));
    if (id !== 'DAF/SPK ') throw fail(MSG_INVALID);
    if (view.getInt32(8, true) !== 2 || view.getInt32(12, true) !== 6) {
      throw fail('Format SPK ND/NI tidak didukung', ERROR_KINDS.KERNEL);
    }
    let rec = view.getInt32(76, true);
    const next = new Map();
    segs = next;
    // A summary chain that comes back to a record already read would never end.
    const seen = new Set();
    while (rec !== 0) {
      if (rec !== rec || seen.has(rec)) throw fail(MSG_INVALID);
      seen.add(rec);
      const off = (rec - 1) * DAF_RECORD;
      const count = Math.floor(view.getFloat64(off + 16, true));
      for (let j = 0; j < count; j++) {
        const a = off + 24 + 40 * j;
        const lo = view.getFloat64(a, true);
        const hi = view.getFloat64(a + 8, true);
        const target = view.getInt32(a + 16, true);
        const center = view.getInt32(a + 20, true);
        const frame = view.getInt32(a + 24, true);
        const type = view.getInt32(a + 28, true);
        const start = view.getInt32(a + 32, true);
        const end = view.getInt32(a + 36, true);
        if (type !== 2 || frame !== 1) throw fail('Segmen bukan SPK Type-2 J2000', ERROR_KINDS.KERNEL);
        const x = (end - 4) * 8;
        next.set(target, {
          lo: lo, hi: hi, center: center, start: start,
          init: view.getFloat64(x, true),
          span: view.getFloat64(x + 8, true),
          rsize: Math.floor(view.getFloat64(x + 16, true)),
          n: Math.floor(view.getFloat64(x + 24, true))
        });
      }
      rec = Math.floor(view.getFloat64(off, true));
    }
    const need = [3, 10, 301, 399];
    for (let k = 0; k < need.length; k++) {
      if (!next.has(need[k])) throw fail('Segmen JPL tidak lengkap: ' + need[k], ERROR_KINDS.KERNEL);
    }
  }

  /**
   * Decodes a base64 kernel text and indexes it as init does.
   * text: the kernel bytes in base64. Returns true.
   * Throws what init throws, and the decoder's own error for bad base64.
   */
  function loadBase64(text) {
    init(base64Bytes(text));
    return true;
  }

  // Uint8Array.fromBase64, where the browser has it, decodes the 7 MB kernel
  // several times faster than the atob loop, which stays for the others.
  function base64Bytes(text) {
    if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
    const s = atob(text);
    const n = s.length;
    const u = new Uint8Array(n);
    for (let i = 0; i < n; i++) u[i] = s.charCodeAt(i);
    return u;
  }

  /** Number of distinct bodies indexed from the kernel (0 before any init). */
  function segCount() {
    return segs.size;
  }

  // Clenshaw summation of one SPK type 2 record; c0 carries full weight.
  function getPos(target, et) {
    requireKernel();
    const s = segs.get(target);
    if (s === undefined || et < s.lo - 0.001 || et > s.hi + 0.001) throw fail(MSG_RANGE);
    // NaN passes the range test; it must not pick a record (a NaN offset reads byte 0).
    if (et !== et) return [NaN, NaN, NaN];
    let idx = Math.floor((et - s.init) / s.span);
    if (idx < 0) idx = 0;
    if (idx > s.n - 1) idx = s.n - 1;
    const off = (s.start - 1 + idx * s.rsize) * 8;
    const tau = (et - view.getFloat64(off, true)) / view.getFloat64(off + 8, true);
    const tt = 2 * tau;
    const m = (s.rsize - 2) / 3;
    const out = [0, 0, 0];
    for (let a = 0; a < 3; a++) {
      const base = off + 16 + a * m * 8;
      let b1 = 0;
      let b2 = 0;
      for (let i = m - 1; i >= 1; i--) {
        const b0 = tt * b1 - b2 + view.getFloat64(base + 8 * i, true);
        b2 = b1;
        b1 = b0;
      }
      out[a] = tau * b1 - b2 + view.getFloat64(base, true);
    }
    return out;
  }

  // Fixed chain: Sun and Earth-Moon barycentre about the SSB, Moon and Earth about the EMB.
  function bary(body, t) {
    if (body === 10 || body === 3) return getPos(body, t);
    if (body === 301 || body === 399) {
      const b = getPos(3, t);
      const p = getPos(body, t);
      return [b[0] + p[0], b[1] + p[1], b[2] + p[2]];
    }
    throw fail('Badan astronomi tidak didukung');
  }

  // Days from 1970-01-01 to 1 January of proleptic Gregorian year y.
  function yearStart(y) {
    return 365 * (y - 1970) + Math.floor((y - 1969) / 4) -
      Math.floor((y - 1901) / 100) + Math.floor((y - 1601) / 400);
  }

  // jdtt runs for every altitude; the last year's bounds spare the calendar arithmetic.
  let yLo = 0;
  let yHi = 0;
  let yNum = NaN;

  function fracYear(ms) {
    if (!(ms >= yLo && ms < yHi)) {
      const d = Math.floor(ms / DAY);
      if (!(Math.abs(d) <= MAX_INSTANT / DAY)) return NaN;
      let y = Math.floor(d / 365.2425) + 1970;
      while (yearStart(y) > d) y--;
      while (yearStart(y + 1) <= d) y++;
      yNum = y;
      yLo = yearStart(y) * DAY;
      yHi = yearStart(y + 1) * DAY;
    }
    return yNum + (ms - yLo) / JULIAN_YEAR_MS;
  }

  // Espenak & Meeus polynomials for 2005-2050 and 2050-2150.
  function deltaT(year) {
    if (year <= 2050) {
      const t = year - 2000;
      return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const u = (year - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - year);
  }

  // Julian date in TT of an Instant: UTC taken as UT, TDB taken equal to TT.
  function jd(ms) {
    return ms / DAY + UNIX_EPOCH_JD + deltaT(fracYear(ms)) / DAY_S;
  }

  function et(ms) {
    return (jd(ms) - J2000) * DAY_S;
  }

  // Argument checks of the exported operations: a number that is not finite or
  // not in range ends the call with a message, never with a NaN or an endless search.
  function instant(ms) {
    if (typeof ms !== 'number' || !(Math.abs(ms) <= MAX_INSTANT)) throw fail(MSG_RANGE);
    return ms;
  }

  function place(lat, lon) {
    if (typeof lat !== 'number' || typeof lon !== 'number' || !(Math.abs(lat) <= 90) ||
        !(Math.abs(lon) <= 180)) {
      throw fail(MSG_PLACE);
    }
  }

  function finite(x, message) {
    if (typeof x !== 'number' || !isFinite(x)) throw fail(message);
  }

  function zone(tz) {
    if (typeof tz !== 'number' || !(tz >= ZONE_MIN && tz <= ZONE_MAX)) throw fail(MSG_ZONE);
  }

  function altitude(h) {
    if (typeof h !== 'number' || !(Math.abs(h) <= 90)) throw fail(MSG_ALT);
  }

  /**
   * Julian date in TT of an Instant: UTC taken as UT, ΔT from deltaT, TDB
   * taken equal to TT. ms: Instant. Returns days. Throws the out-of-range
   * JPLError for an Instant that is not a finite date (beyond ±8.64e15 ms).
   */
  function jdtt(ms) {
    return jd(instant(ms));
  }

  function add(a, b) { return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]; }
  function sub(a, b) { return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]; }
  function mul(a, k) { return [a[0] * k, a[1] * k, a[2] * k]; }
  function dot(a, b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
  function mag(a) { return Math.sqrt(dot(a, a)); }
  function unit(a) { return mul(a, 1 / mag(a)); }
  function rx(v, t) {
    const c = Math.cos(t), s = Math.sin(t);
    return [v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c];
  }
  function ry(v, t) {
    const c = Math.cos(t), s = Math.sin(t);
    return [v[0] * c + v[2] * s, v[1], -v[0] * s + v[2] * c];
  }
  function rz(v, t) {
    const c = Math.cos(t), s = Math.sin(t);
    return [v[0] * c - v[1] * s, v[0] * s + v[1] * c, v[2]];
  }

  /**
   * Four leading IAU 1980 nutation terms; IAU 1980 mean obliquity.
   * jd: Julian date (TT). Returns { dp: nutation in longitude, de: nutation
   * in obliquity, eps: mean obliquity }, all radians. Throws the out-of-range
   * JPLError (as an export) for a Julian date that is not a finite date.
   */
  function nut(jd) {
    const T = (jd - J2000) / JULIAN_CENTURY;
    const L = ((280.4665 + 36000.7698 * T) % 360) * R;
    const Lp = ((218.3165 + 481267.8813 * T) % 360) * R;
    const Om = ((125.04452 - 1934.136261 * T) % 360) * R;
    const dp = -17.20 * Math.sin(Om) - 1.32 * Math.sin(2 * L) - 0.23 * Math.sin(2 * Lp) +
      0.21 * Math.sin(2 * Om);
    const de = 9.20 * Math.cos(Om) + 0.57 * Math.cos(2 * L) + 0.10 * Math.cos(2 * Lp) -
      0.09 * Math.cos(2 * Om);
    const eps = 84381.448 - 46.8150 * T - 0.00059 * T * T + 0.001813 * T * T * T;
    return { dp: dp / 3600 * R, de: de / 3600 * R, eps: eps / 3600 * R };
  }

  // IAU 1976 precession, then nutation, from the J2000 frame (no frame bias).
  function toDate(v, jd) {
    const T = (jd - J2000) / JULIAN_CENTURY;
    const zeta = (2306.2181 * T + 0.30188 * T * T + 0.017998 * T * T * T) / 3600 * R;
    const z = (2306.2181 * T + 1.09468 * T * T + 0.018203 * T * T * T) / 3600 * R;
    const theta = (2004.3109 * T - 0.42665 * T * T - 0.041833 * T * T * T) / 3600 * R;
    v = rz(v, zeta);
    v = ry(v, -theta);
    v = rz(v, z);
    const n = nut(jd);
    v = rx(v, -n.eps);
    v = rz(v, n.dp);
    return rx(v, n.eps + n.de);
  }

  // One-pass light time, first-order annual aberration from a differenced Earth velocity.
  function apparent(ms, target) {
    const key = target + ':' + Math.round(ms / 1000);
    const hit = cache.get(key);
    if (hit !== undefined) return hit;
    const t = et(ms);
    const E = bary(399, t);
    const P = bary(target, t);
    const lt = mag(sub(P, E)) / C;
    const v = sub(bary(target, t - lt), E);
    const dist = mag(v);
    const q = unit(v);
    const Ep = bary(399, t + 60);
    const Em = bary(399, t - 60);
    const beta = [(Ep[0] - Em[0]) / 120 / C, (Ep[1] - Em[1]) / 120 / C, (Ep[2] - Em[2]) / 120 / C];
    const p = unit(sub(add(q, beta), mul(q, dot(q, beta))));
    const here = { v: toDate(p, jd(ms)), dist: dist };
    if (cache.size > APPARENT_CACHE_MAX) cache.clear();
    cache.set(key, here);
    return here;
  }

  function clamp1(x) {
    return x < -1 ? -1 : x > 1 ? 1 : x;
  }

  /**
   * Apparent geocentric place of date (light time, annual aberration,
   * precession and nutation). ms: Instant; target: NAIF id (3, 10, 301, 399).
   * Returns { ra, dec: radians; dist: km; v: unit vector of date }.
   * Throws a JPLError outside the kernel (or for an Instant that is not a
   * finite number), for an unknown body, or before the kernel is loaded.
   */
  function coords(ms, target) {
    const a = apparent(instant(ms), target);
    const v = a.v;
    return { ra: Math.atan2(v[1], v[0]), dec: Math.asin(clamp1(v[2])), dist: a.dist, v: v };
  }

  /**
   * Geocentric apparent elongation of the Moon from the Sun.
   * ms: Instant. Returns degrees. Throws as coords does.
   */
  function elong(ms) {
    const s = apparent(instant(ms), 10);
    const m = apparent(ms, 301);
    return Math.acos(clamp1(dot(s.v, m.v))) / R;
  }

  /**
   * Greenwich apparent sidereal time (despite the name, not the mean one):
   * IAU 1982 mean sidereal time plus the equation of the equinoxes.
   * ms: Instant (UTC taken as UT1). Returns radians, about 0..2π. Throws the
   * out-of-range JPLError for an Instant that is not a finite date.
   */
  function gmst(ms) {
    instant(ms);
    const ju = ms / DAY + UNIX_EPOCH_JD;
    const T = (ju - J2000) / JULIAN_CENTURY;
    const g = (280.46061837 + 360.98564736629 * (ju - J2000) + 0.000387933 * T * T -
      T * T * T / 38710000) % 360;
    const n = nut(jd(ms));
    return g * R + n.dp * Math.cos(n.eps);
  }

  /**
   * Geometric altitude of a body's centre, no refraction, for a WGS84 observer.
   * ms: Instant; target: 10 (Sun) or 301 (Moon);
   * lat, lon: degrees; elevation: metres above the ellipsoid (default 0);
   * geo: true for the altitude seen from the Earth's centre (elevation unused).
   * Returns degrees. Throws a JPLError outside the kernel or before it is
   * loaded, and for coordinates or an elevation out of range.
   */
  function alt(ms, target, lat, lon, elevation, geo) {
    if (elevation === undefined) elevation = 0;
    instant(ms);
    place(lat, lon);
    finite(elevation, MSG_ELEV);
    return altitudeOf(ms, target, lat, lon, elevation, geo);
  }

  // alt without the argument checks, for the searches that call it thousands of times.
  function altitudeOf(ms, target, lat, lon, elevation, geo) {
    const phi = lat * R;
    const L = gmst(ms) + lon * R;
    const c = coords(ms, target);
    let ra = c.ra;
    let dec = c.dec;
    if (!geo) {
      const u = Math.atan2((1 - WGS84_FLATTENING) * Math.sin(phi), Math.cos(phi));
      const rc = EARTH_RADIUS_KM * Math.cos(u) + (elevation / 1000) * Math.cos(phi);
      const rs = EARTH_RADIUS_KM * (1 - WGS84_FLATTENING) * Math.sin(u) + (elevation / 1000) * Math.sin(phi);
      const v = c.v;
      const x = v[0] - rc * Math.cos(L) / c.dist;
      const y = v[1] - rc * Math.sin(L) / c.dist;
      const z = v[2] - rs / c.dist;
      ra = Math.atan2(y, x);
      dec = Math.atan2(z, Math.sqrt(x * x + y * y));
    }
    return Math.asin(clamp1(Math.sin(phi) * Math.sin(dec) +
      Math.cos(phi) * Math.cos(dec) * Math.cos(L - ra))) / R;
  }

  /**
   * The Moon and Sun for one observer at one Instant.
   * ms: Instant; lat, lon: degrees; elev: metres.
   * Returns { geo: geocentric Moon altitude, topo: topocentric Moon altitude,
   * sunalt: topocentric Sun altitude, elong: geocentric elongation }, all
   * degrees. Throws as alt does.
   */
  function positions(ms, lat, lon, elev) {
    instant(ms);
    place(lat, lon);
    finite(elev, MSG_ELEV);
    return {
      geo: alt(ms, 301, lat, lon, 0, true),
      topo: alt(ms, 301, lat, lon, elev, false),
      sunalt: alt(ms, 10, lat, lon, elev, false),
      elong: elong(ms)
    };
  }

  // The Sun's apparent declination, degrees.
  function sunDec(ms) {
    return coords(ms, 10).dec / R;
  }

  // Instant of 00:00 UTC on a real calendar date written 'YYYY-MM-DD'.
  function midnight(day) {
    const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(day));
    if (m === null) throw fail(MSG_DAY);
    const t = Date.UTC(+m[1], +m[2] - 1, +m[3]);
    if (new Date(t).toISOString().slice(0, 10) !== m[0]) throw fail(MSG_DAY);
    return t;
  }

  /**
   * The Sun's declination and the equation of time.
   * ms: Instant. Returns { dec: degrees, eot: minutes (apparent minus mean
   * solar time) }. Throws as coords does.
   */
  function solar(ms) {
    const c = coords(ms, 10);
    const J = jd(ms);
    const T = (J - J2000) / JULIAN_CENTURY;
    const n = nut(J);
    const L0 = (280.46646 + 36000.76983 * T + 0.0003032 * T * T) * R;
    const E = L0 - 0.0057183 * R - c.ra + n.dp * Math.cos(n.eps + n.de);
    let x = (E + PI) % (2 * PI);
    if (x < 0) x += 2 * PI;
    return { dec: c.dec / R, eot: (x - PI) / R * 4 };
  }

  // Instants whose apparent places every segment can give, with time to spare.
  function coverage() {
    requireKernel();
    let lo = -Infinity;
    let hi = Infinity;
    for (const body of [3, 10, 301, 399]) {
      const sg = segs.get(body);
      if (sg.lo > lo) lo = sg.lo;
      if (sg.hi < hi) hi = sg.hi;
    }
    const toMs = function (e) {
      const ms = (e / DAY_S + J2000 - UNIX_EPOCH_JD) * DAY;
      return ms - deltaT(fracYear(ms)) * 1000;
    };
    return [toMs(lo + LIGHT_MARGIN_S), toMs(hi - VELOCITY_MARGIN_S)];
  }

  // Five hour-angle iterations toward the nearest upper transit of the Sun.
  function toTransit(g, lon) {
    // A guess a few minutes past either end of the kernel is brought inside it.
    const cov = coverage();
    for (let i = 0; i < 5; i++) {
      if (g < cov[0]) g = cov[0];
      if (g > cov[1]) g = cov[1];
      const ra = coords(g, 10).ra;
      const H = (gmst(g) + lon * R - ra + 3 * PI) % (2 * PI) - PI;
      g = g - H / (2 * PI) * SIDEREAL_DAY_MS;
    }
    return g;
  }

  // The transit inside the local day that starts at base. Local mean noon may
  // fall on the UTC day before or after (zones far from lon/15), so the first
  // guess is taken inside the local day, and a transit that the equation of
  // time pushes past either end is moved back in by a day.
  function transitIn(base, lon, tz) {
    let o = (12 + tz - lon / 15) % 24;
    if (o < 0) o += 24;
    let g = toTransit(base + o * HOUR, lon);
    if (g < base) g = toTransit(g + DAY, lon);
    else if (g >= base + DAY) g = toTransit(g - DAY, lon);
    // At the ends of the kernel the day's own transit may lie outside it.
    const cov = coverage();
    if (g < cov[0] || g > cov[1] || ((g < base || g >= base + DAY) && (base < cov[0] || base + DAY > cov[1]))) {
      throw fail(MSG_RANGE);
    }
    return g;
  }

  /**
   * Upper transit of the Sun inside a local civil day, by hour-angle
   * iterations from local mean noon. day: 'YYYY-MM-DD'; lat, lon: degrees
   * (lat unused); tz: hours, -12..14.
   * Returns an Instant (ms). Throws a JPLError for a day that is not a date,
   * coordinates or a zone out of range, or as coords does.
   */
  function transit(day, lat, lon, tz) {
    place(lat, lon);
    zone(tz);
    return transitIn(midnight(day) - tz * HOUR, lon, tz);
  }

  // Root of fn between a and b by n halvings (default 30); throws if fn(a) and fn(b) share a sign.
  function bisect(fn, a, b, n) {
    if (n === undefined) n = 30;
    let fa = fn(a);
    let fb = fn(b);
    if (fa * fb > 0) throw fail('Akar tidak terkurung', ERROR_KINDS.EVENT);
    for (let i = 0; i < n; i++) {
      const m = (a + b) / 2;
      const fm = fn(m);
      if (fa * fm <= 0) {
        b = m;
        fb = fm;
      } else {
        a = m;
        fa = fm;
      }
    }
    return (a + b) / 2;
  }

  /**
   * First time a body's centre crosses an altitude on a local civil day,
   * searched from local midnight in half-hour steps, then bisected.
   * day: 'YYYY-MM-DD'; lat, lon: degrees; tz: hours; h: altitude in degrees;
   * kind: 'rise' (upward) or 'set' (downward, default); target: NAIF id
   * (default 10, the Sun); elev: metres (default 0).
   * Returns an Instant (ms). Throws a JPLError 'Tidak ada <kind> Matahari …'
   * when there is no such crossing within the day (the text names the Sun
   * whatever the target), or as coords does.
   */
  function crossing(day, lat, lon, tz, h, kind, target, elev) {
    if (kind === undefined) kind = 'set';
    if (target === undefined) target = 10;
    if (elev === undefined) elev = 0;
    place(lat, lon);
    zone(tz);
    finite(elev, MSG_ELEV);
    altitude(h);
    const base = midnight(day) - tz * HOUR;
    const t = scan(function (x) { return altitudeOf(x, target, lat, lon, elev) - h; }, base, base + DAY, kind, false);
    if (t === null) throw missing(kind);
    return t;
  }

  // The first crossing of kind ('set': from above zero to at-or-below, 'rise':
  // from below to at-or-above) of fn in [a, b], in half-hour steps, bisected;
  // with last set, the latest one; null when there is none. Given grid, the
  // steps end on grid + k half hours, where the Sun places are already cached.
  function scan(fn, a, b, kind, last, grid) {
    let found = null;
    let va = fn(a);
    while (a < b) {
      let t = grid === undefined ? a + SEARCH_STEP_MS :
        grid + (Math.floor((a - grid) / SEARCH_STEP_MS) + 1) * SEARCH_STEP_MS;
      if (t > b) t = b;
      const vb = fn(t);
      if ((kind === 'set' && va > 0 && vb <= 0) || (kind === 'rise' && va < 0 && vb >= 0)) {
        found = bisect(fn, a, t);
        if (!last) return found;
      }
      a = t;
      va = vb;
    }
    return found;
  }

  function missing(kind) {
    return fail('Tidak ada ' + kind + ' Matahari di lokasi/tanggal ini', ERROR_KINDS.EVENT);
  }

  /**
   * Sunset of the Sun's centre at -50' for elevation 0: closed-form guess,
   * then Newton. utcDay: 'YYYY-MM-DD', the guess is built around 12:00 UTC
   * less the longitude, so the day is the UTC date, not a local one;
   * lat, lon: degrees. Returns an Instant (ms), or null where the Sun does
   * not set that day or the iteration does not settle. Throws as coords does.
   */
  function scanSunset(utcDay, lat, lon) {
    place(lat, lon);
    const dt0 = midnight(utcDay);
    const sd = solar(dt0 + 12 * HOUR);
    const h = -50 / 60;
    const phi = lat * R;
    const d = sd.dec * R;
    const c = (Math.sin(h * R) - Math.sin(phi) * Math.sin(d)) / (Math.cos(phi) * Math.cos(d));
    if (c < -1 || c > 1) return null;
    let guess = dt0 + (12 - lon / 15 - sd.eot / 60 + Math.acos(c) / R / 15) * HOUR;
    for (let i = 0; i < 7; i++) {
      const f = alt(guess, 10, lat, lon) - h;
      const dd = (alt(guess + MINUTE, 10, lat, lon) - alt(guess - MINUTE, 10, lat, lon)) / (2 * MINUTE);
      if (Math.abs(dd) < 1e-8) return null;
      let step = f / dd;
      if (step < -SEARCH_STEP_MS) step = -SEARCH_STEP_MS;
      if (step > SEARCH_STEP_MS) step = SEARCH_STEP_MS;
      guess -= step;
      if (Math.abs(step) < 20) break;
    }
    return Math.abs(alt(guess, 10, lat, lon) - h) < 0.001 ? guess : null;
  }

  // Moon minus Sun in apparent ecliptic longitude of date, wrapped to [-pi, pi).
  function lonDiff(t) {
    const n = nut(jd(t));
    const e = n.eps + n.de;
    const m = rx(apparent(t, 301).v, -e);
    const s = rx(apparent(t, 10).v, -e);
    const d = Math.atan2(m[1], m[0]) - Math.atan2(s[1], s[0]);
    return (d + 3 * PI) % (2 * PI) - PI;
  }

  /**
   * Geocentric conjunction (equal apparent ecliptic longitudes of date) within
   * two days of a seed. seed: Instant near the new moon.
   * Returns an Instant (ms). Throws a JPLError 'Ijtimak tidak ditemukan' when
   * the four days around the seed hold no sign change, or as coords does.
   */
  function conj(seed) {
    instant(seed);
    const a = seed - 2 * DAY;
    const b = seed + 2 * DAY;
    if (lonDiff(a) * lonDiff(b) > 0) throw fail('Ijtimak tidak ditemukan', ERROR_KINDS.EVENT);
    return bisect(lonDiff, a, b, 42);
  }

  function pad2(n) {
    return (n < 10 ? '0' : '') + n;
  }

  function clock(n) {
    const h = ((Math.floor(n / 60) % 24) + 24) % 24;
    const m = ((n % 60) + 60) % 60;
    return pad2(h) + ':' + pad2(m);
  }

  function checkDay(lat, lon, tz, elev, asr, hDawn, hNight) {
    place(lat, lon);
    zone(tz);
    finite(elev, MSG_ELEV);
    if (typeof asr !== 'number' || !(asr > 0 && isFinite(asr))) throw fail(MSG_ASR);
    altitude(hDawn);
    altitude(hNight);
  }

  // Asr by the shadow rule, declination taken afresh at each instant, or the
  // one declination dec (degrees) for the whole day; geo: altitudes seen from
  // the Earth's centre.
  function asrFn(lat, lon, elev, asr, dec, geo) {
    if (typeof dec === 'number') {
      const h = asrAltitude(lat, dec, asr);
      return function (t) { return altitudeOf(t, 10, lat, lon, elev, geo) - h; };
    }
    return function (t) {
      const h = Math.atan2(1, asr + Math.tan(Math.abs(lat - sunDec(t)) * R)) / R;
      return altitudeOf(t, 10, lat, lon, elev, geo) - h;
    };
  }

  function asrAltitude(lat, dec, asr) {
    return Math.atan2(1, asr + Math.tan(Math.abs(lat - dec) * R)) / R;
  }

  // Sunrise and sunset altitude: 50' for refraction and semi-diameter, plus the dip
  // of the horizon, 1.76' times the square root of the elevation in metres.
  // With step (degrees), the altitude is taken down to a whole multiple of it.
  function horizonAltitude(elev, step) {
    const h = -(50 + 1.76 * Math.sqrt(Math.max(0, elev))) / 60;
    return step > 0 ? -Math.ceil(-h / step - 1e-9) * step : h;
  }

  /**
   * The Sun's events of one solar day: the transit inside the local day, the
   * dawn and the sunrise that lead up to it, Asr, the sunset and the nightfall
   * that follow it, and the next sunrise, which ends the night. Every search
   * stays within 13 h of the transit, so the events keep their order even
   * where one falls past local midnight.
   * day: 'YYYY-MM-DD' local date; lat, lon: degrees; tz: hours, -12..14;
   * elev: metres; asr: shadow factor (> 0); hDawn, hNight: altitudes of dawn
   * and nightfall in degrees (default -18); hDhuha: altitude in degrees for a
   * dhuha time after sunrise (optional); o (optional): horizonStep: degrees,
   * the sunrise and sunset altitude taken down to a whole multiple of it;
   * asrDay: true for the shadow rule with one declination for the day, the
   * Sun's at 0h UT of the date (of asrDate, 'YYYY-MM-DD', where given);
   * horizonMax: degrees, the lowest sunrise and sunset altitude, a horizon
   * below it lowering the dawn and nightfall altitudes instead; geo: true for
   * altitudes seen from the Earth's centre (no parallax; the elevation still
   * dips the horizon); dusk: an altitude in degrees below the horizon the Sun
   * sinks to after sunset, for a Magrib by angle (Tehran's 4.5°).
   * Returns { base: Instant of local midnight; transit, dawn, sunrise, dhuha,
   * asr, sunset, dusk (null unless asked), nightfall, nightEnd (the next
   * sunrise): Instants, each null
   * when it does not happen; beyond: names of those whose search reaches past
   * the kernel's coverage and found nothing there; dec: degrees and eot:
   * minutes at transit; meanNoon: the mean-noon estimate of transit in local
   * hours; magAlt, asrAlt: degrees }. Throws a JPLError for arguments out of
   * range, and the out-of-range one when the transit lies outside the kernel.
   */
  function dayEvents(day, lat, lon, tz, elev, asr, hDawn, hNight, hDhuha, o) {
    if (hDawn === undefined) hDawn = -18;
    if (hNight === undefined) hNight = -18;
    checkDay(lat, lon, tz, elev, asr, hDawn, hNight);
    if (hDhuha !== undefined) altitude(hDhuha);
    if (!o) o = {};
    if (o.dusk !== undefined) altitude(o.dusk);
    const geo = o.geo === true;
    const base = midnight(day) - tz * HOUR;
    const tr = transitIn(base, lon, tz);
    const sd = solar(tr);
    // A horizon no lower than horizonMax degrees; each degree the height's
    // horizon falls below it deepens dawn and nightfall by as much.
    const ownHorizon = horizonAltitude(elev, o.horizonStep);
    const magAlt = o.horizonMax > 0 ? Math.max(ownHorizon, -o.horizonMax) : ownHorizon;
    hDawn -= magAlt - ownHorizon;
    hNight -= magAlt - ownHorizon;
    const cov = coverage();
    // At the kernel's first date its 0h UT lies just before the coverage.
    const asrDec = o.asrDay === true ? solar(Math.max(midnight(o.asrDate || day), cov[0])).dec : undefined;
    const beyond = [];
    const below = function (h) { return function (t) { return altitudeOf(t, 10, lat, lon, elev, geo) - h; }; };
    // One search on the local day's half-hour grid, cut to the kernel's coverage.
    const find = function (name, fn, a, b, kind, last) {
      if (a >= cov[0] && b <= cov[1]) return scan(fn, a, b, kind, last, base);
      const lo = Math.max(a, cov[0]);
      const hi = Math.min(b, cov[1]);
      const t = lo < hi ? scan(fn, lo, hi, kind, last, base) : null;
      if (t === null) beyond.push(name);
      return t;
    };
    const before = tr - HALF_DAY_SEARCH;
    const after = tr + HALF_DAY_SEARCH;
    const sunset = find('sunset', below(magAlt), tr, after, 'set', false);
    return {
      base: base,
      transit: tr,
      dawn: find('dawn', below(hDawn), before, tr, 'rise', true),
      sunrise: find('sunrise', below(magAlt), before, tr, 'rise', true),
      dhuha: hDhuha === undefined ? null : find('dhuha', below(hDhuha), before, tr, 'rise', true),
      asr: find('asr', asrFn(lat, lon, elev, asr, asrDec, geo), tr, after, 'set', false),
      sunset: sunset,
      dusk: o.dusk === undefined ? null : find('dusk', below(o.dusk), tr, after, 'set', false),
      nightfall: find('nightfall', below(hNight), tr, after, 'set', false),
      nightEnd: sunset === null ? null : find('nightEnd', below(magAlt), sunset, sunset + DAY, 'rise', false),
      beyond: beyond,
      dec: sd.dec,
      eot: sd.eot,
      meanNoon: 12 + tz - lon / 15 - sd.eot / 60,
      magAlt: magAlt,
      asrAlt: asrAltitude(lat, asrDec === undefined ? sd.dec : asrDec, asr)
    };
  }

  /**
   * The day's prayer times and the quantities behind them.
   * day: 'YYYY-MM-DD' local date; lat, lon: degrees; tz: hours, -12..14;
   * elev: metres (places the observer and dips the horizon for Syuruq and
   * Magrib, a negative value dipping nothing); iht: ihtiyat in minutes, added
   * to every time but Syuruq; asr: shadow factor (1 Jumhur, 2 Hanafi); Asar is
   * the first instant after the transit at which the shadow is reached, or
   * transit + 3 h where it is not reached.
   * opts (optional): subuh, isya: altitudes in degrees for dawn and nightfall
   * (default -18); isyaAfter: minutes after sunset for Isya instead of an
   * angle; syuruqBack: Syuruq is sunrise minus the ihtiyat, rounded down;
   * dhuha: altitude in degrees of the Sun after sunrise for a dhuha time.
   * Returns { subuh, zuhur, asar, magrib, isya, syuruq: 'HH:MM' local, each
   * rounded up to the minute; magMinutes: Magrib in minutes after local
   * midnight (may pass 1440); dec: degrees and eot: minutes, at transit;
   * transit: mean-noon estimate of transit in local hours (not the iterated
   * transit); magAlt, asrAlt: the altitudes used, degrees; dhuha: 'HH:MM',
   * or null when the Sun does not reach that altitude, only when asked }.
   * The horizon events are the first crossings inside the local day; the
   * first one missing, in the order dawn, sunrise, sunset, nightfall, throws
   * its crossing JPLError (dayEvents gives every event that happens instead).
   * Throws a JPLError for arguments out of range, or as coords does.
   */
  function prayer(day, lat, lon, tz, elev, iht, asr, opts) {
    const o = opts || {};
    const dawnAlt = typeof o.subuh === 'number' ? o.subuh : -18;
    const nightAlt = typeof o.isya === 'number' ? o.isya : -18;
    finite(iht, MSG_IHTIYAT);
    checkDay(lat, lon, tz, elev, asr, dawnAlt, nightAlt);
    const base = midnight(day) - tz * HOUR;
    const tr = transitIn(base, lon, tz);
    const sd = solar(tr);
    const magAlt = horizonAltitude(elev);
    const first = function (h, kind) {
      return scan(function (t) { return altitudeOf(t, 10, lat, lon, elev) - h; }, base, base + DAY, kind, false);
    };
    const dawn = first(dawnAlt, 'rise');
    if (dawn === null) throw missing('rise');
    const sunrise = first(magAlt, 'rise');
    if (sunrise === null) throw missing('rise');
    const sunset = first(magAlt, 'set');
    if (sunset === null) throw missing('set');
    const night = typeof o.isyaAfter === 'number' ? sunset + o.isyaAfter * MINUTE : first(nightAlt, 'set');
    if (night === null) throw missing('set');
    let asrT = scan(asrFn(lat, lon, elev, asr), tr, tr + HALF_DAY_SEARCH, 'set', false, base);
    if (asrT === null) asrT = tr + 3 * HOUR;
    const up = function (t, k) { return Math.ceil((t - base) / MINUTE + k - 1e-9); };
    const magMin = up(sunset, iht);
    const rise = o.syuruqBack ? Math.floor((sunrise - base) / MINUTE - iht + 1e-9) : up(sunrise, 0);
    const rec = {
      dec: sd.dec,
      eot: sd.eot,
      transit: 12 + tz - lon / 15 - sd.eot / 60,
      magAlt: magAlt,
      asrAlt: asrAltitude(lat, sd.dec, asr),
      subuh: clock(up(dawn, iht)),
      zuhur: clock(up(tr, iht)),
      asar: clock(up(asrT, iht)),
      magrib: clock(magMin),
      isya: clock(up(night, iht)),
      syuruq: clock(rise),
      magMinutes: magMin
    };
    if (typeof o.dhuha === 'number') {
      // Only a Sun that stays low leaves no dhuha.
      const dh = first(o.dhuha, 'rise');
      rec.dhuha = dh === null ? null : clock(up(dh, iht));
    }
    return rec;
  }

  /**
   * A copy of the loaded kernel's bytes, for another engine (a Worker's) to
   * init from. Returns a Uint8Array of its own. Throws MSG_NOT_LOADED when no
   * kernel is loaded.
   */
  function kernelBytes() {
    requireKernel();
    return new Uint8Array(view.buffer.slice(view.byteOffset, view.byteOffset + view.byteLength));
  }

  /**
   * This engine's script text: a classic script that defines JPL with no
   * kernel loaded, so a page can start a Worker from what it already holds.
   * Returns text.
   */
  function source() {
    return 'const JPL = (' + String(engine) + ')();\n';
  }

  const JPL = {
    loadBase64: loadBase64,
    init: init,
    coords: coords,
    alt: alt,
    elong: elong,
    solar: solar,
    transit: transit,
    crossing: crossing,
    conj: conj,
    prayer: prayer,
    positions: positions,
    scanSunset: scanSunset,
    gmst: gmst,
    jdtt: jdtt,
    nut: function (jdTT) {
      if (typeof jdTT !== 'number' || !(Math.abs(jdTT - UNIX_EPOCH_JD) <= MAX_INSTANT / DAY)) throw fail(MSG_RANGE);
      return nut(jdTT);
    },
    segCount: segCount,
    // Added since the first sixteen, which keep their order above.
    ERROR_NAME: ERROR_NAME,
    ERROR_KINDS: ERROR_KINDS,
    dayEvents: dayEvents,
    kernelBytes: kernelBytes,
    source: source
  };
  return JPL;
})();
if (typeof module === 'object' && module.exports) module.exports = JPL;
