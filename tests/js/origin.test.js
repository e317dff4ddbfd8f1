'use strict';
// The page's address: which ports call for the note that saved settings live
// on the usual address.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule } = require('./support/load.js');

const { otherPort, FIXED_PORT } = pageModule('logic/origin.js');

test('only a port other than the usual one calls for the note', () => {
  assert.equal(FIXED_PORT, 8753);
  const cases = [
    { port: '8753', other: null },
    { port: '8754', other: 8754 },
    { port: '41873', other: 41873 }, // one the system picked
    { port: '', other: null }, // no port in the URL: not served by the launcher
  ];
  for (const c of cases) assert.equal(otherPort(c.port), c.other, JSON.stringify(c.port));
});
