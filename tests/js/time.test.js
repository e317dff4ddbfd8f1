'use strict';
// The page's day and minute arithmetic: dates as YYYY-MM-DD text, Instants in
// milliseconds, zones as offsets in hours.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule } = require('./support/load.js');

const time = pageModule('logic/time.js');
const { addDays, fmt2, hm, isoUTC, localFormat, localInstant, tUTC } = time;

test('the edge cases as one table', () => {
  const cases = [
    [hm, [0], '00:00'],
    [hm, [1439], '23:59'],
    [hm, [1440], '00:00'],
    [hm, [-1], '23:59'],
    [hm, [-61], '22:59'],
    [hm, [1084], '18:04'],
    [localFormat, [Date.UTC(2026, 9, 10, 15, 49, 58, 500), 7], '2026-10-10 22:49:58'],
    [localFormat, [Date.UTC(2026, 9, 10, 15, 49, 58, 500), -3.5], '2026-10-10 12:19:58'],
    [localFormat, [Date.UTC(2026, 9, 10, 15, 49, 59) - 0.25, 0], '2026-10-10 15:49:58'],
    [addDays, ['2026-12-31', 1], '2027-01-01'],
    [addDays, ['2028-03-01', -1], '2028-02-29'],
    [addDays, ['2026-10-10', 2], '2026-10-12'],
    [isoUTC, [Date.UTC(2026, 0, 1) - 1], '2025-12-31'],
    [tUTC, ['2026-10-12'], Date.UTC(2026, 9, 12)],
    [fmt2, [5], '05'],
    [fmt2, [12], '12'],
    [localInstant, ['2026-03-20', 18 * 60 + 4, 7], Date.UTC(2026, 2, 20, 11, 4)],
    [localInstant, ['2026-03-20', 24 * 60 + 10, -3.5], Date.UTC(2026, 2, 21, 3, 40)],
  ];
  for (const [f, args, want] of cases) assert.equal(f(...args), want, `${f.name}(${args.join(', ')})`);
  assert.deepEqual([time.MINUTE_MS, time.HOUR_MS, time.DAY_MS], [60000, 3600000, 86400000]);
});

test('isoUTC fails for a value that is not a number', () => {
  for (const v of [NaN, '2026-01-01', undefined]) {
    assert.throws(() => isoUTC(v), undefined, String(v));
  }
});

test('a zone\'s offset on a local date is the one in force at its local noon', () => {
  // Published rules: the EU changes at 01:00 UTC on the last Sundays of March
  // and October; the United States on the second Sunday of March and the first
  // of November at 02:00 local; New South Wales on the first Sundays of April
  // and October; India and Indonesia keep one offset.
  const cases = [
    ['Europe/Berlin', '2026-03-28', 1], ['Europe/Berlin', '2026-03-29', 2],
    ['Europe/Berlin', '2026-10-24', 2], ['Europe/Berlin', '2026-10-25', 1],
    ['Europe/London', '2026-06-21', 1], ['Europe/London', '2026-12-21', 0],
    ['America/New_York', '2026-03-07', -5], ['America/New_York', '2026-03-08', -4],
    ['America/New_York', '2026-06-21', -4], ['America/New_York', '2026-11-01', -5],
    ['Australia/Sydney', '2026-04-04', 11], ['Australia/Sydney', '2026-04-05', 10],
    ['Australia/Sydney', '2026-10-04', 11], ['Australia/Sydney', '2026-06-21', 10],
    ['Asia/Kolkata', '2026-06-21', 5.5], ['Asia/Jakarta', '2026-06-21', 7],
    ['Asia/Makassar', '2026-01-01', 8], ['Asia/Jayapura', '2026-01-01', 9],
    ['America/St_Johns', '2026-07-01', -2.5], ['Pacific/Kiritimati', '2026-07-01', 14],
    ['Pacific/Auckland', '2026-04-05', 12], ['Pacific/Auckland', '2026-04-04', 13],
  ];
  for (const [zone, day, want] of cases) assert.equal(time.zoneOffset(zone, day), want, `${zone} ${day}`);
  // Local mean time written with seconds, GMT+07:07:12 (tzdata: Batavia until 1924).
  assert.ok(Math.abs(time.zoneOffset('Asia/Jakarta', '1900-01-01') - (7 + 7 / 60 + 12 / 3600)) < 1e-9);
  // A place with a zone name takes it; a typed offset stays as typed.
  assert.equal(time.dayOffset({ tz: 1, zone: 'Europe/Berlin' }, '2026-07-01'), 2);
  assert.equal(time.dayOffset({ tz: 1, zone: null }, '2026-07-01'), 1);
  assert.equal(time.dayOffset({ tz: 5.5 }, '2026-07-01'), 5.5);
});

test('an unknown zone name is refused, not read as UTC', () => {
  assert.throws(() => time.zoneOffset('Mars/Olympus', '2026-01-01'), RangeError);
  for (const z of ['Mars/Olympus', '', null, 7]) assert.equal(time.zoneKnown(z), false, String(z));
  assert.equal(time.zoneKnown('Asia/Jakarta'), true);
});
