'use strict';
// The page's number and zone texts.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule } = require('./support/load.js');

const { digits, numText, signed, zoneText } = pageModule('logic/format.js');

test('the edge cases as one table', () => {
  const cases = [
    [signed, 0, '+0.000'],
    [signed, -0.0004, '-0.000'],
    [signed, 5.1374, '+5.137'],
    [signed, -12.5, '-12.500'],
    [digits, 12.5849, '12.585'],
    [digits, -3, '-3.000'],
    [numText, 7, '7'],
    [numText, 5.0, '5'],
    [numText, 5.5, '5.5'],
    [numText, -3, '-3'],
    [numText, 0.5, '0.5'],
    [numText, 768, '768'],
    // A number read from a field typed as "5.0".
    [numText, Number('5.0'), '5'],
    [zoneText, 7, 'UTC+7'],
    [zoneText, 0, 'UTC+0'],
    [zoneText, -3.5, 'UTC-3.5'],
    [zoneText, 5.75, 'UTC+5.75'],
  ];
  for (const [f, v, want] of cases) assert.equal(f(v), want, `${f.name}(${v})`);
});
