'use strict';
// Chebyshev evaluation and record choice of SPK type 2 segments, on small
// kernels written here. The reference sums use the trigonometric definition
// T_i(x) = cos(i·acos x) (cosh/acosh outside [-1, 1]), not a recurrence.
const test = require('node:test');
const assert = require('node:assert/strict');
const { engineInternals } = require('./fixtures/engine/internals.js');
const { segment, record, constant, minimal, writeKernel } = require('./fixtures/engine/spk.js');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { ROOT } = require('./support/load.js');

const { ENGINE } = require('./support/check.js');

const { RANGE } = ENGINE;

function cheb(c, x) {
  let s = 0;
  for (let i = 0; i < c.length; i++) {
    const T = Math.abs(x) <= 1 ? Math.cos(i * Math.acos(x))
      : (x > 0 || i % 2 === 0 ? 1 : -1) * Math.cosh(i * Math.acosh(Math.abs(x)));
    s += c[i] * T;
  }
  return s;
}

// Three records of 5 coefficients per component over [1e6, 1e6 + 3072).
// MID and RADIUS deliberately differ from INIT and INTLEN: the record's own are used.
const INIT = 1e6;
const SPAN = 1024;
const COEF = [0, 1, 2].map((k) => [
  [1000 + k, 300, -40, 5, -0.6],
  [-2000, 10 * k, 7, -3, 0.25],
  [k * 100, -50, 0, 12, 4],
]);
const MIDS = [0, 1, 2].map((k) => INIT + (k + 0.5) * SPAN + 17 * (k + 1));
const RADII = [0, 1, 2].map((k) => SPAN / 2 + 100 * k + 33);
const sun = segment({
  target: 10, lo: INIT - 500, hi: INIT + 3 * SPAN + 500, init: INIT, span: SPAN,
  records: COEF.map((c, k) => record(MIDS[k], RADII[k], ...c)),
});

function loaded() {
  const e = engineInternals();
  e.JPL.init(writeKernel({ segments: minimal({ 10: sun }) }));
  return e;
}

const expected = (k, et) => COEF[k].map((c) => cheb(c, (et - MIDS[k]) / RADII[k]));

test('each component is the full Chebyshev series of its own block, c0 at full weight', () => {
  const { getPos } = loaded();
  // [et, record expected]: inside each record, on the boundaries, and beyond the
  // data (before INIT and after the last record) but inside the coverage.
  const cases = [
    [INIT + 1, 0], [INIT + 500.25, 0], [INIT + SPAN - 1e-6, 0],
    [INIT + SPAN, 1], [INIT + 1500, 1], [INIT + 2 * SPAN, 2], [INIT + 3 * SPAN - 0.5, 2],
    [INIT - 400, 0], [INIT - 500.001, 0], [INIT + 3 * SPAN, 2], [INIT + 3 * SPAN + 500.001, 2],
  ];
  for (const [et, k] of cases) {
    const got = getPos(10, et);
    const want = expected(k, et);
    for (let a = 0; a < 3; a++) {
      assert.ok(Math.abs(got[a] - want[a]) <= 1e-9 * (1 + Math.abs(want[a])),
        `et ${et} component ${a}: ${got[a]} vs ${want[a]}`);
    }
  }
});

test('the coverage admits 0.001 s of slack at both ends and no more', () => {
  const { getPos } = loaded();
  const lo = INIT - 500;
  const hi = INIT + 3 * SPAN + 500;
  for (const et of [lo - 0.001, hi + 0.001, lo, hi]) assert.equal(getPos(10, et).length, 3, `${et}`);
  for (const et of [lo - 0.002, hi + 0.002, -Infinity, Infinity]) {
    assert.throws(() => getPos(10, et), { message: RANGE }, `${et}`);
  }
  assert.throws(() => getPos(5, INIT), { message: RANGE });
});

test('an ET that is not a number gives three NaN and locates no record', () => {
  // The strict byte view of the harness throws on any NaN offset.
  const { getPos, bary } = loaded();
  for (const p of [getPos(10, NaN), bary(301, NaN), bary(399, NaN)]) {
    assert.equal(p.length, 3);
    assert.ok(p.every(Number.isNaN));
  }
});

test('bary chains the Moon and the Earth through the Earth-Moon barycentre only', () => {
  const { JPL, bary } = engineInternals();
  JPL.init(writeKernel({ segments: [
    constant(3, [100, 200, 300]), constant(10, [1, 1, 1]),
    constant(301, [5, 6, 7], { center: 3 }), constant(399, [-1, -2, -3], { center: 3 }),
    // A Mercury segment exists yet is not a body the chain knows.
    constant(199, [9, 9, 9], { center: 1 }),
  ] }));
  const table = [[10, [1, 1, 1]], [3, [100, 200, 300]], [301, [105, 206, 307]], [399, [99, 198, 297]]];
  for (const [body, want] of table) assert.deepEqual(bary(body, INIT), want, `${body}`);
  for (const body of [199, 1, 0, 5]) {
    assert.throws(() => bary(body, INIT), { message: ENGINE.BODY });
  }
});

test('a NaN summary chain link ends the load instead of reading the file record', () => {
  const { JPL } = engineInternals();
  const bytes = writeKernel({ segments: minimal(), next: [NaN] });
  assert.throws(() => JPL.init(bytes), { message: ENGINE.INVALID });
});

test('a written kernel reads the same in jplephem, an independent SPK reader', () => {
  // jplephem takes tau from INIT and INTLEN, so here MID and RADIUS agree with them.
  const recs = COEF.map((c, k) => record(INIT + (k + 0.5) * SPAN, SPAN / 2, ...c));
  const seg = segment({ target: 10, lo: INIT, hi: INIT + 3 * SPAN, init: INIT, span: SPAN, records: recs });
  const bytes = writeKernel({ segments: [...minimal({ 10: seg }), constant(199, [7, 8, 9], { center: 1 })] });
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'engine-'));
  try {
    const bsp = path.join(dir, 'k.bsp');
    fs.writeFileSync(bsp, bytes);
    const ets = [INIT, INIT + 0.25, INIT + 700, INIT + SPAN, INIT + 2500.125, INIT + 3 * SPAN];
    const want = JSON.parse(execFileSync('/usr/bin/python3', [path.join(ROOT, 'tests/oracle/engine_positions.py')],
      { input: JSON.stringify({ bsp, ets, targets: [10] }) }))['10'];
    const { JPL, getPos } = engineInternals();
    JPL.init(bytes);
    ets.forEach((et, i) => {
      const got = getPos(10, et);
      for (let a = 0; a < 3; a++) {
        assert.ok(Math.abs(got[a] - want[i][a]) < 1e-9, `${et}[${a}]: ${got[a]} vs ${want[i][a]}`);
      }
    });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
