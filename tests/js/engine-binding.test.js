'use strict';
// The page's one binding to the engine: its failure contract and the astronomy
// functions it hands to the rest of the logic.
const test = require('node:test');
const assert = require('node:assert/strict');
const { engineError, freshEngine, pageModule } = require('./support/load.js');

// The namespace itself, not destructured names: bindEngine replaces the
// astronomy functions, and only the live bindings see that.
const binding = pageModule('logic/engine.js');
const { ENGINE_ERROR_NAME, FAILURE, MSG_INTERNAL, engineFailure, failureKind, failureText, inputFailure } = binding;
// The page's schedule is its own (logic/schedule.js): the engine's prayer is not bound.
const ASTRONOMY = ['solar', 'positions', 'scanSunset', 'crossing', 'conj', 'dayEvents'];

test('what a failure says to the user: its own words when meant for the user, else the internal-error text', () => {
  const cases = [
    [engineError('Tanggal di luar ephemeris 2026-2076'), 'Tanggal di luar ephemeris 2026-2076'],
    [inputFailure('Isi semua parameter numerik dan tanggal yang benar.'), 'Isi semua parameter numerik dan tanggal yang benar.'],
    // A fault in the code never reads as an engine text, whatever its message.
    [new Error('Tanggal di luar ephemeris 2026-2076'), MSG_INTERNAL],
    [new TypeError("Cannot read properties of undefined (reading 'lat')"), MSG_INTERNAL],
    ['teks', MSG_INTERNAL],
    [undefined, MSG_INTERNAL],
  ];
  for (const [e, want] of cases) assert.equal(failureText(e), want, String(e));
});

test('each engine failure carries its kind, read by failureKind alone', () => {
  const J = freshEngine();
  const unloaded = freshEngine({ load: false });
  const thrown = (f) => { try { f(); } catch (e) { return e; } assert.fail('no failure'); };
  const cases = [
    [() => J.positions(Date.UTC(2080, 0, 1), 0, 0, 0), FAILURE.RANGE],
    [() => J.prayer('2026-06-21', 78.2, 15.6, 1, 0, 0, 1), FAILURE.EVENT],
    [() => J.prayer('2026-02-30', -6.2, 106.8, 7, 0, 0, 1), FAILURE.ARGUMENT],
    [() => J.positions(Date.UTC(2027, 0, 1), 95, 0, 0), FAILURE.ARGUMENT],
    [() => unloaded.positions(Date.UTC(2027, 0, 1), 0, 0, 0), FAILURE.KERNEL],
    [() => J.loadBase64(Buffer.from('not a kernel at all, far too short '.repeat(40)).toString('base64')), FAILURE.KERNEL],
  ];
  for (const [f, kind] of cases) {
    const e = thrown(f);
    assert.equal(e.kind, kind, e.message);
    assert.equal(failureKind(e), kind, e.message);
  }
  assert.deepEqual(Object.values(J.ERROR_KINDS).sort(), Object.values(FAILURE).sort());
  // Not the engine's: no kind, whatever the message says.
  for (const e of [new Error('Tanggal di luar ephemeris 2026-2076'), inputFailure('x'), null]) assert.equal(failureKind(e), null);
});

test('engine failures are told apart from faults in the code', () => {
  assert.equal(ENGINE_ERROR_NAME, freshEngine({ load: false }).ERROR_NAME);
  let thrown = null;
  try { freshEngine({ load: false }).coords(0, 10); } catch (e) { thrown = e; }
  assert.equal(engineFailure(thrown), true);
  assert.equal(engineFailure(engineError('x')), true);
  const others = [new TypeError('x'), new Error('Tanggal di luar ephemeris 2026-2076'), null, undefined, 'JPLError'];
  for (const e of others) assert.equal(engineFailure(e), false, String(e));
});

// Runs before anything in this process binds an engine.
test('astronomy functions fail as an unloaded engine until bound, then reach the engine with this intact', () => {
  for (const n of [...ASTRONOMY, 'engine']) {
    assert.throws(() => binding[n](0), { name: 'JPLError', message: 'Kernel DE440s belum dimuat' }, n);
  }
  const calls = [];
  const J = { tag: 'engine' };
  for (const n of ASTRONOMY) {
    J[n] = function (...args) { calls.push([n, this.tag, args]); return n; };
  }
  binding.bindEngine(J);
  const results = [binding.solar(1), binding.positions(2, -6.2, 106.8, 8),
    binding.scanSunset('2026-03-20', 40, -150),
    binding.crossing('2026-03-20', -38.6623, 178.0176, 13, -18, 'rise', 10, 0), binding.conj(5),
    binding.dayEvents('2026-03-20', 69.65, 18.96, 1, 0, 1, -20, -18)];
  assert.deepEqual(results, ASTRONOMY);
  assert.deepEqual(calls, [
    ['solar', 'engine', [1]],
    ['positions', 'engine', [2, -6.2, 106.8, 8]],
    ['scanSunset', 'engine', ['2026-03-20', 40, -150]],
    ['crossing', 'engine', ['2026-03-20', -38.6623, 178.0176, 13, -18, 'rise', 10, 0]],
    ['conj', 'engine', [5]],
    ['dayEvents', 'engine', ['2026-03-20', 69.65, 18.96, 1, 0, 1, -20, -18]],
  ]);
  assert.equal(binding.engine(), J);
  assert.equal(binding.prayer, undefined);
});
