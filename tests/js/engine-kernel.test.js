'use strict';
// Loading and indexing of DAF/SPK kernels, on small kernels written here.
const test = require('node:test');
const assert = require('node:assert/strict');
const { freshEngine } = require('./support/load.js');
const { segment, record, constant, minimal, writeKernel } = require('./fixtures/engine/spk.js');

const MS = Date.UTC(2026, 2, 20, 12); // any instant; synthetic segments cover it
const { ENGINE } = require('./support/check.js');

const { NOT_LOADED, INVALID, NDNI, TYPE, RANGE } = ENGINE;

const b64 = (u8) => Buffer.from(u8).toString('base64');
const sunAt = (vec) => minimal({ 10: constant(10, vec) });
// With the Earth and the barycentre at the origin, the Sun's apparent distance is |vec|.
const sunDist = (JPL) => JPL.coords(MS, 10).dist;

test('before any load positions fail, time and nutation work, segCount is 0', () => {
  const JPL = freshEngine({ load: false });
  assert.equal(JPL.segCount(), 0);
  for (const call of [() => JPL.coords(MS, 10), () => JPL.alt(MS, 301, 0, 0), () => JPL.elong(MS),
    () => JPL.solar(MS), () => JPL.conj(MS), () => JPL.scanSunset('2026-03-20', 0, 0)]) {
    assert.throws(call, { name: 'JPLError', message: NOT_LOADED });
  }
  assert.ok(Number.isFinite(JPL.jdtt(MS)));
  assert.ok(Number.isFinite(JPL.gmst(MS)));
  assert.ok(Number.isFinite(JPL.nut(2461041.5).eps));
});

test('loadBase64 decodes, indexes and returns true; segCount counts distinct targets', () => {
  const JPL = freshEngine({ load: false });
  const segs = [...minimal(), constant(199, [1, 2, 3], { center: 1 }), constant(2, [4, 5, 6])];
  assert.equal(JPL.loadBase64(b64(writeKernel({ segments: segs }))), true);
  assert.equal(JPL.segCount(), 6);
  // init takes the bytes directly too, as an ArrayBuffer or a view of one.
  const JPL2 = freshEngine({ load: false });
  JPL2.init(writeKernel({ segments: minimal() }).buffer);
  assert.equal(JPL2.segCount(), 4);
});

test('only the four bodies 3, 10, 301 and 399 load', () => {
  const JPL = freshEngine({ load: false });
  JPL.init(writeKernel({ segments: sunAt([3000, 4000, 0]) }));
  assert.equal(JPL.segCount(), 4);
  assert.ok(Math.abs(sunDist(JPL) - 5000) < 1e-9);
});

test('every load failure has its message', () => {
  const four = minimal();
  const without = (...t) => four.filter((s) => !t.includes(s.target));
  const cases = [
    ['other DAF kind', { idword: 'DAF/PCK ' }, INVALID],
    ['identification without its trailing blank', { idword: 'DAF/SPK\0' }, INVALID],
    ['old-style identification', { idword: 'NAIF/DAF' }, INVALID],
    ['big-endian kernel', { bigEndian: true }, NDNI],
    ['ND 3', { nd: 3 }, NDNI],
    ['NI 5', { ni: 5 }, NDNI],
    ['type 3 segment of a body never evaluated',
      { segments: [...four, { ...constant(199, [0, 0, 0]), type: 3 }] }, TYPE],
    ['frame 17 segment of a body never evaluated',
      { segments: [{ ...constant(5, [0, 0, 0]), frame: 17 }, ...four] }, TYPE],
    ['type 3 Sun', { segments: [four[0], { ...four[1], type: 3 }, four[2], four[3]] }, TYPE],
    ['no 3 and no 10', { segments: without(3, 10) }, 'Segmen JPL tidak lengkap: 3'],
    ['no 10', { segments: without(10) }, 'Segmen JPL tidak lengkap: 10'],
    ['no 301 and no 399', { segments: without(301, 399) }, 'Segmen JPL tidak lengkap: 301'],
    ['only 399 missing', { segments: without(399) }, 'Segmen JPL tidak lengkap: 399'],
    ['summary chain returning to itself', { next: [3] }, INVALID],
    ['summary chain looping over two records',
      { segments: four, chain: [[0, 1], [2, 3]], next: [5, 3] }, INVALID],
  ];
  for (const [name, opts, message] of cases) {
    const JPL = freshEngine({ load: false });
    const bytes = writeKernel({ segments: four, ...opts });
    assert.throws(() => JPL.loadBase64(b64(bytes)), { name: 'JPLError', message }, name);
  }
});

test('chained summary records are indexed completely; a later duplicate target wins', () => {
  const JPL = freshEngine({ load: false });
  const segs = [...minimal(), constant(10, [0, 0, 7000]), constant(199, [0, 0, 0])];
  // Sun at 0 in the first record, replaced by (0, 0, 7000) from the second.
  JPL.init(writeKernel({ segments: segs, chain: [[0, 1, 2], [3, 4], [5]] }));
  assert.equal(JPL.segCount(), 5);
  assert.ok(Math.abs(sunDist(JPL) - 7000) < 1e-9);
});

test('comment area and names record do not change the index or positions', () => {
  const segs = sunAt([1000, -2000, 2000]);
  const dists = [{}, { comment: 0x41, names: 'SOMETHING ELSE' }, { comment: 0 }].map((o) => {
    const JPL = freshEngine({ load: false });
    JPL.init(writeKernel({ segments: segs, ...o }));
    assert.equal(JPL.segCount(), 4);
    return sunDist(JPL);
  });
  assert.ok(Math.abs(dists[0] - 3000) < 1e-9);
  assert.deepEqual(dists, [dists[0], dists[0], dists[0]]);
});

test('bytes outside the buffer are never read: the view refuses, the load or the position fails', () => {
  const good = writeKernel({ segments: sunAt([1, 2, 3]) });
  for (const [name, bytes] of [
    ['empty', new Uint8Array(0)],
    ['file record cut short', good.slice(0, 80)],
    ['summary record missing', good.slice(0, 2048)],
    ['last directory cut off', good.slice(0, good.length - 1024)],
  ]) {
    const JPL = freshEngine({ load: false });
    assert.throws(() => JPL.init(bytes), RangeError, name);
  }
  for (const [name, opts] of [
    ['directory address past the end', { badEnd: { 1: 1e6 } }],
    ['directory address before the start', { badEnd: { 1: 2 } }],
    ['summary chain pointing past the end', { next: [1e6] }],
  ]) {
    const JPL = freshEngine({ load: false });
    assert.throws(() => JPL.init(writeKernel({ segments: sunAt([1, 2, 3]), ...opts })), RangeError, name);
  }
  // A record address outside the buffer is only met when a position is needed.
  const JPL = freshEngine({ load: false });
  JPL.init(writeKernel({ segments: sunAt([1, 2, 3]), badStart: { 1: 1e6 } }));
  assert.throws(() => JPL.coords(MS, 10), RangeError);
});

test('a text that is not base64 fails in the decoder', () => {
  const JPL = freshEngine({ load: false });
  assert.throws(() => JPL.loadBase64('not base64!'), { name: 'InvalidCharacterError' });
  assert.equal(JPL.segCount(), 0);
});

test('the kernel text decodes to the bytes whose digest the data script states, with or without Uint8Array.fromBase64', () => {
  const { kernelBase64, ROOT } = require('./support/load.js');
  const { engineInternals } = require('./fixtures/engine/internals.js');
  const head = require('node:fs').readFileSync(require('node:path').join(ROOT, 'web/data/de440s-data.js'), 'latin1').slice(0, 200);
  const digest = /SHA-256: ([0-9a-f]{64})/.exec(head)[1];
  const sha = (u8) => require('node:crypto').createHash('sha256').update(u8).digest('hex');
  const { base64Bytes } = engineInternals();
  const had = Object.prototype.hasOwnProperty.call(Uint8Array, 'fromBase64');
  const saved = Uint8Array.fromBase64;
  try {
    // The atob loop (Node 20 has no native decoder).
    delete Uint8Array.fromBase64;
    assert.equal(sha(base64Bytes(kernelBase64())), digest);
    // Where the platform offers the decoder, it is the one used.
    let used = 0;
    Uint8Array.fromBase64 = (text) => { used++; return new Uint8Array(Buffer.from(text, 'base64')); };
    assert.equal(sha(base64Bytes(kernelBase64())), digest);
    assert.equal(used, 1);
  } finally {
    if (had) Uint8Array.fromBase64 = saved;
    else delete Uint8Array.fromBase64;
  }
});

test('a failed load keeps the index as far as it was built', () => {
  const JPL = freshEngine({ load: false });
  JPL.init(writeKernel({ segments: [...minimal(), constant(199, [0, 0, 0])] }));
  assert.equal(JPL.segCount(), 5);
  // Rejected before the walk: the old index stays.
  assert.throws(() => JPL.init(writeKernel({ segments: minimal(), idword: 'DAF/PCK ' })), { message: INVALID });
  assert.equal(JPL.segCount(), 5);
  // Rejected after the walk: the new, complete-but-lacking index stands.
  assert.throws(() => JPL.init(writeKernel({ segments: minimal().slice(0, 3) })),
    { message: 'Segmen JPL tidak lengkap: 399' });
  assert.equal(JPL.segCount(), 3);
  // The rejected kernel has no Earth, so a position finds no segment.
  assert.throws(() => JPL.coords(MS, 10), { message: RANGE });
});

test('a segment whose coverage misses the instant is out of range', () => {
  const JPL = freshEngine({ load: false });
  const early = segment({ target: 10, lo: -2e9, hi: -1e9, init: -2e9, span: 1e9,
    records: [record(-1.5e9, 5e8, [1, 0], [0, 0], [0, 0])] });
  JPL.init(writeKernel({ segments: minimal({ 10: early }) }));
  assert.throws(() => JPL.coords(MS, 10), { message: RANGE });
  assert.throws(() => JPL.coords(MS, 5), { message: ENGINE.BODY });
});
