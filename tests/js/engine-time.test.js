'use strict';
// Time scales and sidereal time against the published worked values; no kernel needed.
const test = require('node:test');
const assert = require('node:assert/strict');
const { engineInternals } = require('./fixtures/engine/internals.js');

const { iso, near } = require('./support/check.js');

test('worked time-scale table', () => {
  const { JPL, fracYear, deltaT, et } = engineInternals();
  // source: Espenak & Meeus ΔT polynomials (NASA eclipse pages) evaluated
  // independently; JD(TT) and ET from their definitions.
  const rows = [
    // instant, ms, fractional year, ΔT, JD(TT), ET
    ['2026-01-01T00:00:00Z', 1767225600000, 2026.0, 75.074584, 2461041.500868919, 820497675.075],
    ['2050-12-31T12:00:00Z', 2556100800000, 2050.9979466, 95.033809, 2470172.001099928, 1609372895.034],
    ['2076-01-01T00:00:00Z', 3345062400000, 2076.0, 148.068000, 2479303.501713750, 2398334548.068],
  ];
  for (const [s, ms, year, dT, jd, e] of rows) {
    assert.equal(iso(s), ms);
    near(fracYear(ms), year, 5e-8, `${s} year`);
    near(deltaT(year), dT, 5e-7, `${s} ΔT`);
    near(JPL.jdtt(ms), jd, 1e-9, `${s} JD(TT)`);
    near(et(ms), e, 5e-4, `${s} ET`);
  }
});

test('ΔT around year ends and the 2050 switch of expression', () => {
  const { JPL, fracYear, deltaT } = engineInternals();
  // instant, fractional year, ΔT (s); ΔT as the engine applies it is read back from JD(TT).
  // source: the same polynomials evaluated independently on both sides of 2050.
  const rows = [
    ['2050-01-01T00:00:00.000Z', 2050, 93.001],
    ['2050-01-01T00:00:00.001Z', 2050 + 1 / 31557600000, 93.000],
    ['2028-12-31T23:59:59.999Z', 2029.0020534, 76.964606],
    ['2029-01-01T00:00:00.000Z', 2029.0, 76.963279],
    ['2026-12-31T23:59:59.999Z', 2026.99932, 75.692544],
    ['2027-01-01T00:00:00.000Z', 2027.0, 75.692971],
  ];
  for (const [s, year, dT] of rows) {
    const ms = iso(s);
    near(fracYear(ms), year, 5e-6, `${s} year`);
    const d = deltaT(fracYear(ms));
    near(d, dT, s.startsWith('2050') ? 5e-4 : 5e-7, `${s} ΔT`);
    near((JPL.jdtt(ms) - (ms / 86400000 + 2440587.5)) * 86400, d, 1e-4, `${s} ΔT in JD(TT)`);
  }
  assert.equal(fracYear(iso('2050-01-01T00:00:00Z')), 2050);
  assert.ok(deltaT(2050) - deltaT(2050 + 1e-12) > 0.0009, 'the first expression holds at 2050 itself');
});

test('ET steps at the 2050 switch and at the end of a leap year', () => {
  const { et } = engineInternals();
  const step = (s) => et(iso(s) + 1) - et(iso(s));
  // 2050: ΔT drops 0.001 s, ET still advances ~0.00004 s; 2028/29: ET goes back ~0.0003 s.
  near(step('2050-01-01T00:00:00.000Z'), 0.00004, 2e-5, '2050 switch');
  near(step('2028-12-31T23:59:59.999Z'), -0.0003, 5e-5, '2029 new year');
  // An ordinary millisecond advances ET by 0.001 s.
  near(step('2027-06-01T00:00:00.000Z'), 0.001, 5e-5, 'ordinary');
});

test('accepted ET range 820497599.999 .. 2398334520.001 as Instants, to the millisecond', () => {
  const { et } = engineInternals();
  const lo = 820497600 - 0.001;
  const hi = 2398334520 + 0.001;
  const first = iso('2025-12-31T23:58:44.925Z');
  const last = iso('2075-12-31T23:59:31.934Z');
  assert.ok(et(first) >= lo && et(first - 1) < lo, `${et(first)} ${et(first - 1)}`);
  assert.ok(et(last) <= hi && et(last + 1) > hi, `${et(last)} ${et(last + 1)}`);
  assert.ok(et(iso('2026-01-01T00:00:00Z')) <= hi && et(iso('2076-01-01T00:00:00Z')) > hi);
});

test('an Instant that is not a number gives an internal ET that is not a number; jdtt refuses it', () => {
  const { JPL, et } = engineInternals();
  assert.throws(() => JPL.jdtt(NaN), { message: 'Tanggal di luar ephemeris 2026-2076' });
  assert.ok(Number.isNaN(et(NaN)));
});

test('sidereal angle at 2026-01-01 00:00 UTC', () => {
  const { JPL } = engineInternals();
  near(JPL.gmst(iso('2026-01-01T00:00:00Z')), 1.756888, 5e-7, 'gmst rad');
  near(JPL.gmst(iso('2026-01-01T00:00:00Z')) * 180 / Math.PI, 100.6623, 5e-5, 'gmst deg');
});
