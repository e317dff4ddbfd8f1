'use strict';
// Numbers typed into the settings fields: comma or point as the decimal separator.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule } = require('./support/load.js');

const { parseDecimal } = pageModule('logic/numbers.js');

test('comma and point both mark the decimals; the typed number is kept', () => {
  const rows = [
    ['-6,2', -6.2], ['-6.2', -6.2], ['106,85', 106.85], ['106.85', 106.85], ['7', 7], ['+7', 7],
    ['5,5', 5.5], ['-3,5', -3.5], ['\u22126,2', -6.2], [' 12,5 ', 12.5], [',5', 0.5], ['5,', 5],
    ['-6,1234568', -6.1234568], ['0', 0], ['', 0], ['   ', 0], ['007', 7],
  ];
  for (const [text, want] of rows) assert.equal(parseDecimal(text), want, JSON.stringify(text));
});

test('anything else is refused rather than read as another number', () => {
  const rows = ['1.234,5', '1,234.5', '6,2,1', '1e3', '-', ',', 'abc', '6 2', '0x10', 'Infinity', '--6',
    '6-', '5°', '1 000'];
  for (const text of rows) assert.ok(Number.isNaN(parseDecimal(text)), JSON.stringify(text));
});
