'use strict';
// Every exported operation refuses a number it cannot use with an Indonesian
// message: none loops, none answers NaN, none leaks a raw platform error.
const test = require('node:test');
const assert = require('node:assert/strict');
const { freshEngine } = require('./support/load.js');

const RANGE = 'Tanggal di luar ephemeris 2026-2076';
const PLACE = 'Koordinat tidak valid: lintang −90…90, bujur −180…180';
const ZONE = 'Zona waktu tidak valid: −12…14 jam';
const DAY = 'Tanggal tidak valid (format YYYY-MM-DD)';
const T = Date.UTC(2026, 2, 20, 11);

test('non-finite and far-off instants give the out-of-coverage message', () => {
  const JPL = freshEngine();
  const ops = {
    jdtt: (t) => JPL.jdtt(t),
    gmst: (t) => JPL.gmst(t),
    coords: (t) => JPL.coords(t, 10),
    alt: (t) => JPL.alt(t, 10, 0, 0, 0),
    elong: (t) => JPL.elong(t),
    solar: (t) => JPL.solar(t),
    positions: (t) => JPL.positions(t, 0, 0, 0),
    conj: (t) => JPL.conj(t),
  };
  for (const [name, op] of Object.entries(ops)) {
    for (const t of [NaN, Infinity, -Infinity, 1e27, -1e27, 8.7e15]) {
      assert.throws(() => op(t), { message: RANGE }, `${name}(${t})`);
    }
  }
  // Julian dates for nutation, the same way.
  for (const jd of [NaN, Infinity, -Infinity, 1e27]) assert.throws(() => JPL.nut(jd), { message: RANGE });
  // Inside the range of dates but outside the kernel: the same message from the positions.
  for (const t of [Date.UTC(2025, 5, 1), Date.UTC(2080, 0, 1)]) {
    assert.throws(() => JPL.coords(t, 10), { message: RANGE });
    assert.throws(() => JPL.conj(t), { message: RANGE });
  }
  // The time scale itself needs no kernel and still serves any real date.
  assert.ok(Number.isFinite(JPL.jdtt(Date.UTC(1900, 0, 1))));
});

test('coordinates, zones, elevations, margins, factors and altitudes out of range', () => {
  const JPL = freshEngine();
  const day = '2026-03-20';
  const rows = [
    [() => JPL.prayer(day, NaN, 106.8, 7, 0, 0, 1), PLACE],
    [() => JPL.prayer(day, -6.2, NaN, 7, 0, 0, 1), PLACE],
    [() => JPL.prayer(day, 90.5, 0, 0, 0, 0, 1), PLACE],
    [() => JPL.prayer(day, 0, -180.5, 0, 0, 0, 1), PLACE],
    [() => JPL.prayer(day, -6.2, 106.8, NaN, 0, 0, 1), ZONE],
    [() => JPL.prayer(day, -6.2, 106.8, 14.5, 0, 0, 1), ZONE],
    [() => JPL.prayer(day, -6.2, 106.8, -12.5, 0, 0, 1), ZONE],
    [() => JPL.prayer(day, -6.2, 106.8, 7, NaN, 0, 1), 'Elevasi tidak valid'],
    [() => JPL.prayer(day, -6.2, 106.8, 7, Infinity, 0, 1), 'Elevasi tidak valid'],
    [() => JPL.prayer(day, -6.2, 106.8, 7, 0, NaN, 1), 'Ihtiyat tidak valid'],
    [() => JPL.prayer(day, -6.2, 106.8, 7, 0, 0, NaN), 'Faktor bayangan Asar tidak valid'],
    [() => JPL.prayer(day, -6.2, 106.8, 7, 0, 0, 0), 'Faktor bayangan Asar tidak valid'],
    [() => JPL.prayer(day, -6.2, 106.8, 7, 0, 0, -1), 'Faktor bayangan Asar tidak valid'],
    [() => JPL.transit(day, 0, Infinity, 7), PLACE],
    [() => JPL.crossing(day, 0, 0, 0, NaN, 'set', 10, 0), 'Ketinggian tidak valid: −90…90 derajat'],
    [() => JPL.crossing(day, 0, 0, 0, -91, 'set', 10, 0), 'Ketinggian tidak valid: −90…90 derajat'],
    [() => JPL.crossing(day, NaN, 0, 0, -18, 'set', 10, 0), PLACE],
    [() => JPL.scanSunset(day, NaN, 0), PLACE],
    [() => JPL.alt(T, 10, -Infinity, 0, 0), PLACE],
    [() => JPL.alt(T, 10, 0, 0, NaN), 'Elevasi tidak valid'],
    [() => JPL.positions(T, 0, 200, 0), PLACE],
    [() => JPL.dayEvents(day, 0, 0, 0, 0, 1, NaN, -18), 'Ketinggian tidak valid: −90…90 derajat'],
  ];
  for (const [call, message] of rows) assert.throws(call, { message }, call.toString());
});

test('day texts that are not real calendar dates', () => {
  const JPL = freshEngine();
  for (const day of ['2026-02-30', '2026-13-01', '2026-3-20', '20-03-2026', '', 'hari ini', null, 2026]) {
    assert.throws(() => JPL.prayer(day, -6.2, 106.8, 7, 0, 0, 1), { message: DAY }, String(day));
    assert.throws(() => JPL.transit(day, -6.2, 106.8, 7), { message: DAY }, String(day));
    assert.throws(() => JPL.scanSunset(day, -6.2, 106.8), { message: DAY }, String(day));
  }
});

test('the edges of every range still compute', () => {
  const JPL = freshEngine();
  for (const [lat, lon, tz] of [[90, 180, 14], [-90, -180, -12], [0, 180, -12], [0, -180, 14]]) {
    const e = JPL.dayEvents('2026-03-20', lat, lon, tz, 0, 1);
    assert.ok(Number.isFinite(e.transit), `${lat} ${lon} ${tz}`);
  }
  assert.equal(JPL.prayer('2026-03-20', -6.2, 106.8167, 7, 8, 10, 2).magrib.length, 5);
});

test('a local day whose transit lies outside the kernel is refused, not moved to another day', () => {
  const JPL = freshEngine();
  for (const [day, lat, lon, tz] of [['2025-12-31', -6.2, 106.8167, 7], ['2026-01-01', 1.8709, -157.3962, 14],
    ['2076-01-01', -6.2, -75, -5]]) {
    assert.throws(() => JPL.dayEvents(day, lat, lon, tz, 0, 1), { message: RANGE }, day);
    assert.throws(() => JPL.transit(day, lat, lon, tz), { message: RANGE }, day);
  }
});
