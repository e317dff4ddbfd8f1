'use strict';
// The sexagesimal forms: rounding once to the last unit, carrying, signs.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule } = require('./support/load.js');

const { angleText, dmsText, durationText, hmsText, minutesText } = pageModule('logic/notation.js');

test('angles as ° ′ ″, to the second, carried', () => {
  // source: the issue's own examples (2.625° is 2° 37′ 30″) and hand arithmetic.
  const rows = [
    [2.625, {}, '2° 37′ 30″'],
    [2.625, { sign: true }, '+2° 37′ 30″'],
    [-5.018, {}, '-5° 01′ 05″'],
    [359.99999, {}, '360° 00′ 00″'],
    [10.999999, {}, '11° 00′ 00″'],
    [0.016666, {}, '0° 01′ 00″'],
    [-0.0001, { sign: true }, '-0° 00′ 00″'],
    [23.4392794, { places: 2 }, '23° 26′ 21.41″'],
    [1.0001, { places: 1 }, '1° 00′ 00.4″'],
  ];
  for (const [x, o, want] of rows) assert.equal(dmsText(x, o), want, String(x));
});

test('hours, durations and minutes of time', () => {
  // 10.297 menit is 0 j 10 m 18 d; -5.018 jam is -5 j 01 m 05 d.
  assert.equal(durationText(10.297 / 60), '0 j 10 m 18 d');
  assert.equal(durationText(-5.018), '-5 j 01 m 05 d');
  assert.equal(durationText(13.5, { sign: true }), '+13 j 30 m 00 d');
  assert.equal(durationText(1.99999), '2 j 00 m 00 d');
  assert.equal(hmsText(23.99999), '24h 00m 00s');
  assert.equal(hmsText(1.3958333), '1h 23m 45s');
  assert.equal(hmsText(0.5, { places: 2 }), '0h 30m 00.00s');
  assert.equal(minutesText(-7.52), '-7 m 31 d');
  assert.equal(minutesText(0.004, { sign: true }), '+0 m 00 d');
  assert.equal(minutesText(14.999), '15 m 00 d');
});

test('the notation choice', () => {
  assert.equal(angleText(2.625, 'dms'), '2° 37′ 30″');
  assert.equal(angleText(2.625, 'decimal', { sign: true }), '+2.625°');
  assert.equal(angleText(-2.625, 'decimal', { sign: true }), '-2.625°');
  assert.equal(angleText(-2.625, 'decimal'), '-2.625°');
});
