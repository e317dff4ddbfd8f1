'use strict';
// Apparent places, the place cache, altitudes and the horizon record with the
// shipped kernel, against the published worked values.
const test = require('node:test');
const assert = require('node:assert/strict');
const { freshEngine, kernelBase64 } = require('./support/load.js');
const { engineInternals } = require('./fixtures/engine/internals.js');

const DEG = 180 / Math.PI;
const { iso, nearDecimals, ENGINE } = require('./support/check.js');

const { RANGE } = ENGINE;

function loaded() {
  const e = engineInternals();
  e.JPL.loadBase64(kernelBase64());
  return e;
}

test('apparent right ascension and declination of the Sun at the 2026 equinox and solstices', () => {
  const JPL = freshEngine();
  // source: reference worked values (DE440-based apparent places of date);
  // astronomy-engine agrees to 0.0005°.
  const rows = [
    // instant, ra°, dec°, tolerance°
    ['2026-03-20T14:46:00Z', 0, 0, 0.0002],
    ['2026-06-21T08:24:00Z', 89.9997, 23.4379, 0.00005],
    ['2026-12-21T20:50:00Z', -90.0000, -23.4374, 0.00005],
  ];
  for (const [s, ra, dec, tol] of rows) {
    const c = JPL.coords(iso(s), 10);
    assert.ok(Math.abs(c.ra * DEG - ra) <= tol, `${s} ra ${c.ra * DEG}`);
    assert.ok(Math.abs(c.dec * DEG - dec) <= tol, `${s} dec ${c.dec * DEG}`);
  }
  // Right ascension is never brought into [0, 2π): it changes sign at the equinox.
  assert.ok(JPL.coords(iso('2026-03-20T13:00:00Z'), 10).ra < 0);
  assert.ok(JPL.coords(iso('2026-03-20T16:00:00Z'), 10).ra > 0);
});

test('the Moon at 2026-03-20 11:00 UTC', () => {
  const JPL = freshEngine();
  const ms = iso('2026-03-20T11:00:00Z');
  const c = JPL.coords(ms, 301);
  // source: reference worked values; astronomy-engine gives 15.5631°, 10.2372°,
  // 369082 km (its own lunar theory) and elongation 18.7116°.
  nearDecimals(c.ra * DEG, 15.5636, 4, 'ra');
  nearDecimals(c.dec * DEG, 10.2374, 4, 'dec');
  nearDecimals(c.dist, 369106.2, 1, 'dist');
  nearDecimals(JPL.elong(ms), 18.7122, 4, 'elong');
  assert.ok(Math.abs(Math.hypot(...c.v) - 1) < 1e-15);
});

test('horizon records at 2026-03-20 11:00 UTC', () => {
  const JPL = freshEngine();
  const ms = iso('2026-03-20T11:00:00Z');
  // source: reference worked values (WGS84 observer, geometric altitudes).
  const rows = [
    // lat, lon, elevation, geo, topo, sunalt, elong
    [-6.2, 106.8, 0, 14.2807, 13.3173, 0.0661, 18.7122],
    [-6.2, 106.8, 3000, 14.2807, 13.3168, 0.0661, 18.7122],
    [60, 10, 0, 37.4649, 36.6743, 29.6994, 18.7122],
  ];
  for (const [lat, lon, el, geo, topo, sunalt, elong] of rows) {
    const p = JPL.positions(ms, lat, lon, el);
    assert.deepEqual(Object.keys(p), ['geo', 'topo', 'sunalt', 'elong']);
    const what = `${lat},${lon},${el}`;
    nearDecimals(p.geo, geo, 4, `${what} geo`);
    nearDecimals(p.topo, topo, 4, `${what} topo`);
    nearDecimals(p.sunalt, sunalt, 4, `${what} sunalt`);
    nearDecimals(p.elong, elong, 4, `${what} elong`);
  }
});

test('altitude defaults, the geocentric flag and a negative elevation', () => {
  const JPL = freshEngine();
  const ms = iso('2026-03-20T11:00:00Z');
  const a = (...r) => JPL.alt(ms, 301, -6.2, 106.8, ...r);
  assert.equal(a(), a(0, false));
  assert.equal(a(5000, true), a(0, true));
  assert.notEqual(a(0, true), a(0, false));
  // Below the ellipsoid the parallax change mirrors the one above it.
  const up = a(3000) - a(0);
  const down = a(-3000) - a(0);
  assert.ok(up < 0 && down > 0 && Math.abs(up + down) < 1e-4 * Math.abs(up), `${up} ${down}`);
});

test('one cache entry per body and whole second, halves rounded up', () => {
  const first = freshEngine();
  const at = (s) => first.coords(iso(s), 301);
  const a = at('2026-03-20T11:59:59.500Z');
  // Same rounded second: the stored place, though computed 0.999 s earlier.
  assert.deepEqual(at('2026-03-20T12:00:00.499Z'), a);
  const own = freshEngine().coords(iso('2026-03-20T12:00:00.499Z'), 301);
  assert.notDeepEqual(own, a);
  // 12:00:00.500 is the next second: computed for itself.
  const b = at('2026-03-20T12:00:00.500Z');
  assert.notDeepEqual(b, a);
  assert.deepEqual(b, freshEngine().coords(iso('2026-03-20T12:00:00.500Z'), 301));
  // The Sun has its own entries.
  assert.notDeepEqual(first.coords(iso('2026-03-20T12:00:00Z'), 10).v, a.v);
});

test('the cache is emptied when a new key finds more than 30,000 entries', () => {
  const { JPL, cache } = loaded();
  const ms = iso('2026-03-20T12:00:00Z');
  const fill = (n) => { for (let i = 0; cache.size < n; i++) cache.set(`dummy:${i}`, { v: [0, 0, 1], dist: 1 }); };
  JPL.coords(ms, 10);
  fill(30000);
  JPL.coords(ms + 1000, 10); // 30,000 entries is not more than 30,000: kept
  assert.equal(cache.size, 30001);
  assert.ok(cache.has('10:' + ms / 1000));
  JPL.coords(ms + 200, 10); // a key already present is answered without clearing
  assert.equal(cache.size, 30001);
  JPL.coords(ms + 2000, 10);
  assert.equal(cache.size, 1);
  assert.deepEqual([...cache.keys()], ['10:' + (ms / 1000 + 2)]);
});

test('a failed place stores nothing; the range margins of light time and velocity probes', () => {
  const { JPL, cache, et } = loaded();
  const lo = 820497600 - 0.001;
  const hi = 2398334520 + 0.001;
  // The first Instant with et >= x, to the millisecond.
  const firstAt = (x, guess) => {
    let ms = guess;
    while (et(ms) >= x) ms -= 1;
    while (et(ms) < x) ms += 1;
    return ms;
  };
  const ok = (ms, body) => assert.doesNotThrow(() => JPL.coords(ms, body), `${body} at ${ms}`);
  const bad = (ms, body) => assert.throws(() => JPL.coords(ms, body), { message: RANGE }, `${body} at ${ms}`);
  const start = iso('2025-12-31T23:58:44.925Z');
  // The Moon needs the Earth 60 s earlier; the Sun its light time (about 490.7 s) earlier.
  const moonFirst = firstAt(lo + 60, start + 60000);
  bad(moonFirst - 1, 301);
  ok(moonFirst, 301);
  bad(firstAt(lo + 490.0, start + 490000), 10);
  ok(firstAt(lo + 491.5, start + 491500), 10);
  // At the end both need the Earth 60 s later. The refused Instant is asked
  // first: it shares its rounded second with the accepted one.
  let endLast = iso('2075-12-31T23:58:31.934Z') - 5;
  while (et(endLast + 1) + 60 <= hi) endLast += 1;
  assert.ok(et(endLast) + 60 <= hi && et(endLast + 1) + 60 > hi);
  for (const body of [10, 301]) {
    bad(endLast + 1, body);
    ok(endLast, body);
  }
  const n = cache.size;
  bad(iso('2076-01-01T00:00:00Z'), 10);
  assert.throws(() => JPL.coords(iso('2026-03-20T00:00:00Z'), 5), { message: ENGINE.BODY });
  assert.equal(cache.size, n);
});
