'use strict';
// Segment positions of the shipped kernel against an independent reader
// (Debian's python3-jplephem, tests/oracle/engine_positions.py), and the
// published DE440s values that do not depend on the solar-system barycentre.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { kernelBase64, ROOT } = require('./support/load.js');
const { engineInternals } = require('./fixtures/engine/internals.js');

const { ENGINE } = require('./support/check.js');

const { RANGE } = ENGINE;
const LO = 820497600;
const HI = 2398334520;
const INIT = 820411200;
const BODIES = [3, 10, 301, 399];

function loaded() {
  const e = engineInternals();
  e.JPL.loadBase64(kernelBase64());
  return e;
}

function oracle(bsp, ets, targets) {
  const out = execFileSync('/usr/bin/python3', [path.join(ROOT, 'tests/oracle/engine_positions.py')],
    { input: JSON.stringify({ bsp, ets, targets }), maxBuffer: 1 << 26 });
  return JSON.parse(out);
}

let kernelFile = null;
function bspFile() {
  if (kernelFile === null) {
    kernelFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'engine-')), 'kernel.bsp');
    fs.writeFileSync(kernelFile, Buffer.from(kernelBase64(), 'base64'));
    process.on('exit', () => fs.rmSync(path.dirname(kernelFile), { recursive: true, force: true }));
  }
  return kernelFile;
}

// Epochs: both ends of the accepted range, record boundaries of the 4-day and
// 16-day segments (exactly on them and 1 ms either side), and a spread between.
function epochs() {
  const ets = [LO - 0.001, LO, LO + 0.5, HI, HI + 0.001, HI - 3600];
  for (const span of [345600, 1382400]) {
    for (const k of [1, 2, 7, 100, 1000, 1141]) {
      const b = INIT + k * span;
      if (b - 0.001 >= LO && b + 0.001 <= HI) ets.push(b - 0.001, b, b + 0.001);
    }
  }
  for (const k of [1, 100, 2000, 4000, 4565]) {
    const b = INIT + k * 345600;
    if (b <= HI) ets.push(b - 0.001, b, b + 0.001);
  }
  let x = 0.5;
  for (let i = 0; i < 400; i++) {
    x = (x * 9301 + 0.49297) % 1; // a fixed, irregular spread
    ets.push(LO + (HI - LO) * (i + x) / 400);
  }
  return ets;
}

test('the shipped kernel loads with 14 distinct targets', () => {
  const { JPL } = loaded();
  assert.equal(JPL.segCount(), 14);
});

test('segment positions agree with jplephem at many epochs', () => {
  const { getPos, bary } = loaded();
  const ets = epochs();
  const want = oracle(bspFile(), ets, BODIES);
  let worst = 0;
  ets.forEach((et, i) => {
    for (const t of BODIES) {
      const w = want[t][i];
      assert.ok(w, `jplephem refused ${t} at ${et}`);
      const g = getPos(t, et);
      for (let a = 0; a < 3; a++) worst = Math.max(worst, Math.abs(g[a] - w[a]));
    }
    // The barycentric chain: Moon and Earth through the Earth-Moon barycentre.
    for (const t of [301, 399]) {
      const g = bary(t, et);
      for (let a = 0; a < 3; a++) {
        worst = Math.max(worst, Math.abs(g[a] - (want[3][i][a] + want[t][i][a])));
      }
    }
  });
  assert.ok(worst < 1e-6, `largest difference ${worst} km`);
});

test('the accepted range is 820497599.999 to 2398334520.001 seconds', () => {
  const { getPos, bary } = loaded();
  for (const t of BODIES) {
    for (const et of [LO - 0.001, HI + 0.001]) assert.equal(getPos(t, et).length, 3);
    for (const et of [LO - 0.002, HI + 0.002]) {
      assert.throws(() => getPos(t, et), { message: RANGE }, `${t} at ${et}`);
    }
  }
  assert.throws(() => bary(301, LO - 0.002), { message: RANGE });
  // 199 is in the kernel but not in the chain.
  assert.throws(() => bary(199, LO), { message: ENGINE.BODY });
  assert.equal(getPos(199, LO).length, 3);
});

// The shipped kernel is a stand-in fitted in DE440s's layout (web/data/README.md):
// its geocentric Moon agrees with DE440 to about a metre and its Sun-Earth vector
// to under half a kilometre, so those published values are held to that.
test('published geocentric values at 2026-01-01 00:00:00 TDB', () => {
  const { getPos } = loaded();
  // Moon and Earth about the Earth-Moon barycentre (km, three decimals).
  // source: DE440, the published vectors for this instant (km, three decimals).
  const table = [
    [301, [142572.088, 286065.540, 158212.898]],
    [399, [-1753.642, -3518.617, -1946.025]],
  ];
  for (const [t, want] of table) {
    const got = getPos(t, LO);
    for (let a = 0; a < 3; a++) {
      assert.ok(Math.abs(got[a] - want[a]) <= 0.001, `${t}[${a}]: ${got[a]} vs ${want[a]}`);
    }
  }
  const m = getPos(301, LO);
  const e = getPos(399, LO);
  const d = Math.hypot(m[0] - e[0], m[1] - e[1], m[2] - e[2]);
  assert.ok(Math.abs(d - 361026.011) <= 0.0005, `Earth-Moon ${d}`);
});

test('Sun-Earth distance at 2026-01-01 00:00:00 TDB', () => {
  const { bary } = loaded();
  const s = bary(10, LO);
  const e = bary(399, LO);
  const d = Math.hypot(s[0] - e[0], s[1] - e[1], s[2] - e[2]);
  assert.ok(Math.abs(d - 147103578.007) <= 0.5, `Sun-Earth ${d}`);
});

// DE440's mass ratio gives -81.30057; the stand-in's fit gives -81.300560.
test('the Moon offset is the Earth offset times -81.30057', () => {
  const { getPos } = loaded();
  for (const et of [LO, LO + 1e8, LO + 7.77e8, HI]) {
    const m = getPos(301, et);
    const e = getPos(399, et);
    for (let a = 0; a < 3; a++) {
      assert.ok(Math.abs(m[a] / e[a] + 81.30057) < 2e-5, `${et}[${a}]: ${m[a] / e[a]}`);
    }
  }
});
