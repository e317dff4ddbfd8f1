'use strict';
// Coordinates as people type them: decimals, and degrees-minutes-seconds with
// the hemisphere letters of Indonesian maps (LU/LS, BT/BB) or English ones.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule } = require('./support/load.js');

const { coordinateOk, parseCoordinate } = pageModule('logic/coordinates.js');

// [text, axis, degrees]: minutes are 1/60 and seconds 1/3600 of a degree.
const READ = [
  ['-6,9167', 'lat', -6.9167], ['-6.9167', 'lat', -6.9167], ['110,42', 'lon', 110.42], ['\u22126,2', 'lat', -6.2],
  ["6°55' LS", 'lat', -(6 + 55 / 60)],
  ["6°55'LS", 'lat', -(6 + 55 / 60)],
  ['6° 55′ 30″ LS', 'lat', -(6 + 55 / 60 + 30 / 3600)],
  ["6º55'30'' ls", 'lat', -(6 + 55 / 60 + 30 / 3600)],
  ["LS 6°55'", 'lat', -(6 + 55 / 60)],
  ["3°35' LU", 'lat', 3 + 35 / 60],
  ["6°55' S", 'lat', -(6 + 55 / 60)],
  ['6,9167 LS', 'lat', -6.9167],
  ['6,9167° LS', 'lat', -6.9167],
  ["110°25' BT", 'lon', 110 + 25 / 60],
  ["110°25'12\" BT", 'lon', 110 + 25 / 60 + 12 / 3600],
  ["77°2' BB", 'lon', -(77 + 2 / 60)],
  ["77°2' W", 'lon', -(77 + 2 / 60)],
  ["-6°55'", 'lat', -(6 + 55 / 60)],
  ["6°55,5'", 'lat', 6 + 55.5 / 60],
  ["6°55'30,5\" LS", 'lat', -(6 + 55 / 60 + 30.5 / 3600)],
  ['0° LU', 'lat', 0],
  ['  7 ', 'lat', 7],
  // Pasted from a map, a chat or an East Asian document: invisible marks,
  // no-break spaces, full-width digits and signs.
  ['\u200E-6.2', 'lat', -6.2], ['-6.2\u200E', 'lat', -6.2], ['\u200B106.8\u200B', 'lon', 106.8],
  ['\uFEFF-6,2', 'lat', -6.2], ['\u2066-6.2\u2069', 'lat', -6.2], ['6\u00A0LS', 'lat', -6],
  ['\uFF0D\uFF16\uFF0E\uFF12', 'lat', -6.2], ['\uFF11\uFF10\uFF16\uFF0C\uFF18', 'lon', 106.8],
  ['\uFF0B7', 'lat', 7], ['6\u00B0\u3000\uFF15\uFF15\u2032 LS', 'lat', -(6 + 55 / 60)],
];

test('decimals and degrees-minutes-seconds with a hemisphere', () => {
  for (const [text, axis, want] of READ) {
    const got = parseCoordinate(text, axis);
    assert.ok(Math.abs(got - want) < 1e-12, `${JSON.stringify(text)} (${axis}): ${got} instead of ${want}`);
  }
  // The example the field's message gives.
  assert.equal(parseCoordinate("6°55' LS", 'lat').toFixed(4), '-6.9167');
});

// [text, axis, why it cannot be read as one place]
const REFUSED = [
  ['abc', 'lat', 'no number'],
  ['', 'lat', 'empty'],
  ["6°55' BT", 'lat', 'a longitude letter on a latitude'],
  ["110°25' LS", 'lon', 'a latitude letter on a longitude'],
  ["-6°55' LS", 'lat', 'a sign and a hemisphere'],
  ["+6°55' LU", 'lat', 'a sign and a hemisphere'],
  ["LS 6°55' LS", 'lat', 'two hemispheres'],
  ["6°60' LS", 'lat', 'sixty minutes'],
  ["6°55'60\" LS", 'lat', 'sixty seconds'],
  ["6,5°30' LS", 'lat', 'a fraction before the minutes'],
  ["6°30,5'15\" LS", 'lat', 'a fraction before the seconds'],
  ['6 55 LS', 'lat', 'unmarked minutes'],
  ["6°55 LS", 'lat', 'minutes without their mark'],
  ["55' LS", 'lat', 'minutes without degrees'],
  ['6°55\'30" LX', 'lat', 'an unknown letter'],
  ['6.2.1', 'lat', 'two separators'],
  ['1e3', 'lat', 'an exponent'],
  ['6°°', 'lat', 'a doubled mark'],
  ['L S 6', 'lat', 'letters apart'],
];

test('texts that could mean another place are refused', () => {
  for (const [text, axis, why] of REFUSED) {
    assert.ok(Number.isNaN(parseCoordinate(text, axis)), `${JSON.stringify(text)} (${axis}): ${why}`);
  }
});

test('the range per axis, ends included', () => {
  const cases = [[90, 'lat', true], [-90, 'lat', true], [90.0001, 'lat', false], [-91, 'lat', false],
    [180, 'lon', true], [-180, 'lon', true], [180.5, 'lon', false], [NaN, 'lat', false], [Infinity, 'lon', false]];
  for (const [deg, axis, ok] of cases) assert.equal(coordinateOk(deg, axis), ok, `${deg} ${axis}`);
});
