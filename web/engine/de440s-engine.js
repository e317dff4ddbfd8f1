/* DE440s ephemeris engine: kernel index, apparent places, horizon events and prayer times. */
var JPL = (function () {
  'use strict';

  var PI = Math.PI;
  var R = PI / 180;
  var C = 299792.458;

  var MSG_RANGE = 'Tanggal di luar ephemeris 2026-2076';
  var MSG_INVALID = 'Kernel JPL DE440s tidak valid';
  var DAY = 86400000;
  var HOUR = 3600000;

  var view = null;
  var segs = new Map();
  var cache = new Map();

  function requireKernel() {
    if (view === null) throw new Error('Kernel DE440s belum dimuat');
  }

  function init(buf) {
    view = ArrayBuffer.isView(buf)
      ? new DataView(buf.buffer, buf.byteOffset, buf.byteLength)
      : new DataView(buf);
    var id = '';
    for (var i = 0; i < 8; i++) id += String.fromCharCode(view.getUint8(i));
    if (id !== 'DAF/SPK ') throw new Error(MSG_INVALID);
    if (view.getInt32(8, true) !== 2 || view.getInt32(12, true) !== 6) {
      throw new Error('Format SPK ND/NI tidak didukung');
    }
    var rec = view.getInt32(76, true);
    var next = new Map();
    segs = next;
    // A summary chain that comes back to a record already read would never end.
    var seen = new Set();
    while (rec !== 0) {
      if (rec !== rec || seen.has(rec)) throw new Error(MSG_INVALID);
      seen.add(rec);
      var off = (rec - 1) * 1024;
      var count = Math.floor(view.getFloat64(off + 16, true));
      for (var j = 0; j < count; j++) {
        var a = off + 24 + 40 * j;
        var lo = view.getFloat64(a, true);
        var hi = view.getFloat64(a + 8, true);
        var target = view.getInt32(a + 16, true);
        var center = view.getInt32(a + 20, true);
        var frame = view.getInt32(a + 24, true);
        var type = view.getInt32(a + 28, true);
        var start = view.getInt32(a + 32, true);
        var end = view.getInt32(a + 36, true);
        if (type !== 2 || frame !== 1) throw new Error('Segmen bukan SPK Type-2 J2000');
        var x = (end - 4) * 8;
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
    var need = [3, 10, 301, 399];
    for (var k = 0; k < need.length; k++) {
      if (!next.has(need[k])) throw new Error('Segmen JPL tidak lengkap: ' + need[k]);
    }
  }

  function loadBase64(text) {
    var s = atob(text);
    var n = s.length;
    var u = new Uint8Array(n);
    for (var i = 0; i < n; i++) u[i] = s.charCodeAt(i);
    init(u);
    return true;
  }

  function segCount() {
    return segs.size;
  }

  // Clenshaw summation of one SPK type 2 record; c0 carries full weight.
  function getPos(target, et) {
    requireKernel();
    var s = segs.get(target);
    if (s === undefined || et < s.lo - 0.001 || et > s.hi + 0.001) throw new Error(MSG_RANGE);
    // NaN passes the range test; it must not pick a record (a NaN offset reads byte 0).
    if (et !== et) return [NaN, NaN, NaN];
    var idx = Math.floor((et - s.init) / s.span);
    if (idx < 0) idx = 0;
    if (idx > s.n - 1) idx = s.n - 1;
    var off = (s.start - 1 + idx * s.rsize) * 8;
    var tau = (et - view.getFloat64(off, true)) / view.getFloat64(off + 8, true);
    var tt = 2 * tau;
    var m = (s.rsize - 2) / 3;
    var out = [0, 0, 0];
    for (var a = 0; a < 3; a++) {
      var base = off + 16 + a * m * 8;
      var b1 = 0;
      var b2 = 0;
      for (var i = m - 1; i >= 1; i--) {
        var b0 = tt * b1 - b2 + view.getFloat64(base + 8 * i, true);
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
      var b = getPos(3, t);
      var p = getPos(body, t);
      return [b[0] + p[0], b[1] + p[1], b[2] + p[2]];
    }
    throw new Error('Badan astronomi tidak didukung');
  }

  // Days from 1970-01-01 to 1 January of proleptic Gregorian year y.
  function yearStart(y) {
    return 365 * (y - 1970) + Math.floor((y - 1969) / 4) -
      Math.floor((y - 1901) / 100) + Math.floor((y - 1601) / 400);
  }

  // jdtt runs for every altitude; the last year's bounds spare the calendar arithmetic.
  var yLo = 0;
  var yHi = 0;
  var yNum = NaN;

  function fracYear(ms) {
    if (!(ms >= yLo && ms < yHi)) {
      var d = Math.floor(ms / DAY);
      if (d !== d) return NaN;
      var y = Math.floor(d / 365.2425) + 1970;
      while (yearStart(y) > d) y--;
      while (yearStart(y + 1) <= d) y++;
      yNum = y;
      yLo = yearStart(y) * DAY;
      yHi = yearStart(y + 1) * DAY;
    }
    return yNum + (ms - yLo) / 31557600000;
  }

  // Espenak & Meeus polynomials for 2005-2050 and 2050-2150.
  function deltaT(year) {
    if (year <= 2050) {
      var t = year - 2000;
      return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    var u = (year - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - year);
  }

  // TDB taken equal to TT; UTC taken as UT.
  function jdtt(ms) {
    return ms / DAY + 2440587.5 + deltaT(fracYear(ms)) / 86400;
  }

  function et(ms) {
    return (jdtt(ms) - 2451545) * 86400;
  }

  function add(a, b) { return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]; }
  function sub(a, b) { return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]; }
  function mul(a, k) { return [a[0] * k, a[1] * k, a[2] * k]; }
  function dot(a, b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
  function mag(a) { return Math.sqrt(dot(a, a)); }
  function unit(a) { return mul(a, 1 / mag(a)); }
  function rx(v, t) {
    var c = Math.cos(t), s = Math.sin(t);
    return [v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c];
  }
  function ry(v, t) {
    var c = Math.cos(t), s = Math.sin(t);
    return [v[0] * c + v[2] * s, v[1], -v[0] * s + v[2] * c];
  }
  function rz(v, t) {
    var c = Math.cos(t), s = Math.sin(t);
    return [v[0] * c - v[1] * s, v[0] * s + v[1] * c, v[2]];
  }

  // Four leading IAU 1980 nutation terms; IAU 1980 mean obliquity.
  function nut(jd) {
    var T = (jd - 2451545) / 36525;
    var L = ((280.4665 + 36000.7698 * T) % 360) * R;
    var Lp = ((218.3165 + 481267.8813 * T) % 360) * R;
    var Om = ((125.04452 - 1934.136261 * T) % 360) * R;
    var dp = -17.20 * Math.sin(Om) - 1.32 * Math.sin(2 * L) - 0.23 * Math.sin(2 * Lp) +
      0.21 * Math.sin(2 * Om);
    var de = 9.20 * Math.cos(Om) + 0.57 * Math.cos(2 * L) + 0.10 * Math.cos(2 * Lp) -
      0.09 * Math.cos(2 * Om);
    var eps = 84381.448 - 46.8150 * T - 0.00059 * T * T + 0.001813 * T * T * T;
    return { dp: dp / 3600 * R, de: de / 3600 * R, eps: eps / 3600 * R };
  }

  // IAU 1976 precession, then nutation, from the J2000 frame (no frame bias).
  function toDate(v, jd) {
    var T = (jd - 2451545) / 36525;
    var zeta = (2306.2181 * T + 0.30188 * T * T + 0.017998 * T * T * T) / 3600 * R;
    var z = (2306.2181 * T + 1.09468 * T * T + 0.018203 * T * T * T) / 3600 * R;
    var theta = (2004.3109 * T - 0.42665 * T * T - 0.041833 * T * T * T) / 3600 * R;
    v = rz(v, zeta);
    v = ry(v, -theta);
    v = rz(v, z);
    var n = nut(jd);
    v = rx(v, -n.eps);
    v = rz(v, n.dp);
    return rx(v, n.eps + n.de);
  }

  // One-pass light time, first-order annual aberration from a differenced Earth velocity.
  function apparent(ms, target) {
    var key = target + ':' + Math.round(ms / 1000);
    var hit = cache.get(key);
    if (hit !== undefined) return hit;
    var t = et(ms);
    var E = bary(399, t);
    var P = bary(target, t);
    var lt = mag(sub(P, E)) / C;
    var v = sub(bary(target, t - lt), E);
    var dist = mag(v);
    var q = unit(v);
    var Ep = bary(399, t + 60);
    var Em = bary(399, t - 60);
    var beta = [(Ep[0] - Em[0]) / 120 / C, (Ep[1] - Em[1]) / 120 / C, (Ep[2] - Em[2]) / 120 / C];
    var p = unit(sub(add(q, beta), mul(q, dot(q, beta))));
    var place = { v: toDate(p, jdtt(ms)), dist: dist };
    if (cache.size > 30000) cache.clear();
    cache.set(key, place);
    return place;
  }

  function clamp1(x) {
    return x < -1 ? -1 : x > 1 ? 1 : x;
  }

  function coords(ms, target) {
    var a = apparent(ms, target);
    var v = a.v;
    return { ra: Math.atan2(v[1], v[0]), dec: Math.asin(clamp1(v[2])), dist: a.dist, v: v };
  }

  function elong(ms) {
    var s = apparent(ms, 10);
    var m = apparent(ms, 301);
    return Math.acos(clamp1(dot(s.v, m.v))) / R;
  }

  // IAU 1982 mean sidereal time plus the equation of the equinoxes.
  function gmst(ms) {
    var ju = ms / DAY + 2440587.5;
    var T = (ju - 2451545) / 36525;
    var g = (280.46061837 + 360.98564736629 * (ju - 2451545) + 0.000387933 * T * T -
      T * T * T / 38710000) % 360;
    var n = nut(jdtt(ms));
    return g * R + n.dp * Math.cos(n.eps);
  }

  // WGS84 observer; geometric altitude of the body's centre, no refraction.
  var F = 1 / 298.257223563;

  function alt(ms, target, lat, lon, elevation, geo) {
    if (elevation === undefined) elevation = 0;
    var phi = lat * R;
    var L = gmst(ms) + lon * R;
    var c = coords(ms, target);
    var ra = c.ra;
    var dec = c.dec;
    if (!geo) {
      var u = Math.atan2((1 - F) * Math.sin(phi), Math.cos(phi));
      var rc = 6378.137 * Math.cos(u) + (elevation / 1000) * Math.cos(phi);
      var rs = 6378.137 * (1 - F) * Math.sin(u) + (elevation / 1000) * Math.sin(phi);
      var v = c.v;
      var x = v[0] - rc * Math.cos(L) / c.dist;
      var y = v[1] - rc * Math.sin(L) / c.dist;
      var z = v[2] - rs / c.dist;
      ra = Math.atan2(y, x);
      dec = Math.atan2(z, Math.sqrt(x * x + y * y));
    }
    return Math.asin(clamp1(Math.sin(phi) * Math.sin(dec) +
      Math.cos(phi) * Math.cos(dec) * Math.cos(L - ra))) / R;
  }

  function positions(ms, lat, lon, elev) {
    return {
      geo: alt(ms, 301, lat, lon, 0, true),
      topo: alt(ms, 301, lat, lon, elev, false),
      sunalt: alt(ms, 10, lat, lon, elev, false),
      elong: elong(ms)
    };
  }

  function sinDec(ms) {
    return coords(ms, 10).dec / R;
  }

  function midnight(day) {
    var p = String(day).split('-');
    return Date.UTC(+p[0], +p[1] - 1, +p[2]);
  }

  function solar(ms) {
    var c = coords(ms, 10);
    var J = jdtt(ms);
    var T = (J - 2451545) / 36525;
    var n = nut(J);
    var L0 = (280.46646 + 36000.76983 * T + 0.0003032 * T * T) * R;
    var E = L0 - 0.0057183 * R - c.ra + n.dp * Math.cos(n.eps + n.de);
    var x = (E + PI) % (2 * PI);
    if (x < 0) x += 2 * PI;
    return { dec: c.dec / R, eot: (x - PI) / R * 4 };
  }

  function transit(day, lat, lon, tz) {
    var base = midnight(day) - tz * HOUR;
    var g = base + (12 + tz - lon / 15) * HOUR;
    for (var i = 0; i < 5; i++) {
      var ra = coords(g, 10).ra;
      var H = (gmst(g) + lon * R - ra + 3 * PI) % (2 * PI) - PI;
      g = g - H / (2 * PI) * 86164090.5;
    }
    return g;
  }

  function bisect(fn, a, b, n) {
    if (n === undefined) n = 30;
    var fa = fn(a);
    var fb = fn(b);
    if (fa * fb > 0) throw new Error('Akar tidak terkurung');
    for (var i = 0; i < n; i++) {
      var m = (a + b) / 2;
      var fm = fn(m);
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

  function crossing(day, lat, lon, tz, h, kind, target, elev) {
    if (kind === undefined) kind = 'set';
    if (target === undefined) target = 10;
    if (elev === undefined) elev = 0;
    var base = midnight(day) - tz * HOUR;
    var A = function (t) { return alt(t, target, lat, lon, elev) - h; };
    var a = base;
    var va = A(a);
    for (var i = 1; i <= 48; i++) {
      var b = base + i * 1800000;
      var vb = A(b);
      if ((kind === 'set' && va > 0 && vb <= 0) || (kind === 'rise' && va < 0 && vb >= 0)) {
        return bisect(A, a, b);
      }
      a = b;
      va = vb;
    }
    throw new Error('Tidak ada ' + kind + ' Matahari di lokasi/tanggal ini');
  }

  // Sunset of the Sun's centre at -50' for elevation 0: closed-form guess, then Newton.
  function scanSunset(utcDay, lat, lon) {
    var dt0 = midnight(utcDay);
    var sd = solar(dt0 + 12 * HOUR);
    var h = -50 / 60;
    var phi = lat * R;
    var d = sd.dec * R;
    var c = (Math.sin(h * R) - Math.sin(phi) * Math.sin(d)) / (Math.cos(phi) * Math.cos(d));
    if (c < -1 || c > 1) return null;
    var guess = dt0 + (12 - lon / 15 - sd.eot / 60 + Math.acos(c) / R / 15) * HOUR;
    for (var i = 0; i < 7; i++) {
      var f = alt(guess, 10, lat, lon) - h;
      var dd = (alt(guess + 60000, 10, lat, lon) - alt(guess - 60000, 10, lat, lon)) / 120000;
      if (Math.abs(dd) < 1e-8) return null;
      var step = f / dd;
      if (step < -1800000) step = -1800000;
      if (step > 1800000) step = 1800000;
      guess -= step;
      if (Math.abs(step) < 20) break;
    }
    return Math.abs(alt(guess, 10, lat, lon) - h) < 0.001 ? guess : null;
  }

  // Moon minus Sun in apparent ecliptic longitude of date, wrapped to [-pi, pi).
  function lonDiff(t) {
    var n = nut(jdtt(t));
    var e = n.eps + n.de;
    var m = rx(apparent(t, 301).v, -e);
    var s = rx(apparent(t, 10).v, -e);
    var d = Math.atan2(m[1], m[0]) - Math.atan2(s[1], s[0]);
    return (d + 3 * PI) % (2 * PI) - PI;
  }

  function conj(seed) {
    var a = seed - 2 * DAY;
    var b = seed + 2 * DAY;
    if (lonDiff(a) * lonDiff(b) > 0) throw new Error('Ijtimak tidak ditemukan');
    return bisect(lonDiff, a, b, 42);
  }

  function pad2(n) {
    return (n < 10 ? '0' : '') + n;
  }

  function clock(n) {
    var h = ((Math.floor(n / 60) % 24) + 24) % 24;
    var m = ((n % 60) + 60) % 60;
    return pad2(h) + ':' + pad2(m);
  }

  // opts (optional): subuh, isya: altitudes in degrees for dawn and nightfall
  // (default -18); isyaAfter: minutes after sunset for Isya instead of an angle;
  // syuruqBack: sunrise minus the ihtiyat, rounded down; dhuha: altitude in
  // degrees of the Sun after sunrise for a dhuha time (absent: no dhuha field,
  // null when the Sun does not reach it that day).
  function prayer(day, lat, lon, tz, elev, iht, asr, opts) {
    var o = opts || {};
    var dawnAlt = typeof o.subuh === 'number' ? o.subuh : -18;
    var nightAlt = typeof o.isya === 'number' ? o.isya : -18;
    var tr = transit(day, lat, lon, tz);
    var base = midnight(day) - tz * HOUR;
    var sd = solar(tr);
    var magAlt = -(50 + 1.76 * Math.sqrt(Math.max(0, elev))) / 60;
    var dawn = crossing(day, lat, lon, tz, dawnAlt, 'rise', 10, elev);
    var sunrise = crossing(day, lat, lon, tz, magAlt, 'rise', 10, elev);
    var sunset = crossing(day, lat, lon, tz, magAlt, 'set', 10, elev);
    var night = typeof o.isyaAfter === 'number' ? sunset + o.isyaAfter * 60000
      : crossing(day, lat, lon, tz, nightAlt, 'set', 10, elev);
    // Asr by the shadow rule, declination taken afresh at each instant.
    var asrDiff = function (t) {
      var h = Math.atan2(1, asr + Math.tan(Math.abs(lat - sinDec(t)) * R)) / R;
      return alt(t, 10, lat, lon, elev) - h;
    };
    var a = tr + 180000;
    var asrT = asrDiff(a) * asrDiff(sunset) <= 0 ? bisect(asrDiff, a, sunset) : tr + 3 * HOUR;
    var up = function (t, k) { return Math.ceil((t - base) / 60000 + k - 1e-9); };
    var magMin = up(sunset, iht);
    var rise = o.syuruqBack ? Math.floor((sunrise - base) / 60000 - iht + 1e-9) : up(sunrise, 0);
    var rec = {
      dec: sd.dec,
      eot: sd.eot,
      transit: 12 + tz - lon / 15 - sd.eot / 60,
      magAlt: magAlt,
      asrAlt: Math.atan2(1, asr + Math.tan(Math.abs(lat - sd.dec) * R)) / R,
      subuh: clock(up(dawn, iht)),
      zuhur: clock(up(tr, iht)),
      asar: clock(up(asrT, iht)),
      magrib: clock(magMin),
      isya: clock(up(night, iht)),
      syuruq: clock(rise),
      magMinutes: magMin
    };
    if (typeof o.dhuha === 'number') {
      var dh = null;
      try {
        dh = crossing(day, lat, lon, tz, o.dhuha, 'rise', 10, elev);
      } catch (e) {
        if (!/^Tidak ada /.test(e.message)) throw e; // only a Sun that stays low
      }
      rec.dhuha = dh === null ? null : clock(up(dh, iht));
    }
    return rec;
  }

  var JPL = {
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
    nut: nut,
    segCount: segCount
  };
  return JPL;
})();
if (typeof module === 'object' && module.exports) module.exports = JPL;
