'use strict';
// Prayer schedules with the shipped kernel, against the published worked values.
const test = require('node:test');
const assert = require('node:assert/strict');
const { freshEngine } = require('./support/load.js');

const { nearDecimals, ENGINE } = require('./support/check.js');

const { RISE, SET, RANGE } = ENGINE;
const FIELDS = ['dec', 'eot', 'transit', 'magAlt', 'asrAlt', 'subuh', 'zuhur', 'asar', 'magrib',
  'isya', 'syuruq', 'magMinutes'];
const DECIMALS = { dec: 4, eot: 4, transit: 4, magAlt: 4, asrAlt: 4 };

function check(p, want, what) {
  for (const [k, v] of Object.entries(want)) {
    if (k in DECIMALS) {
      nearDecimals(p[k], v, DECIMALS[k], `${what} ${k}`);
    } else {
      assert.equal(p[k], v, `${what} ${k}`);
    }
  }
}

test('worked schedules', () => {
  // source: the reference worked schedules; their horizon crossings agree to the
  // second with astronomy-engine's SearchAltitude (see engine-events).
  const rows = [
    [['2026-03-20', -6.2, 106.8167, 7, 8, 0, 1], {
      dec: -0.1607, eot: -7.5187, transit: 12.0042, magAlt: -0.9163, asrAlt: 42.1238,
      subuh: '04:48', zuhur: '12:01', asar: '15:11', magrib: '18:04', isya: '19:13', syuruq: '05:57',
      magMinutes: 1084,
    }],
    [['2026-12-21', 21.4225, 39.8262, 3, 277, 0, 1], {
      magAlt: -1.3215, asrAlt: 26.6214, subuh: '05:35', zuhur: '12:19', asar: '15:23',
      magrib: '17:46', isya: '19:04', syuruq: '06:52',
    }],
    // Short summer nights: the −18° setting of the previous evening opens the day.
    [['2026-06-21', 47.5, 10, 2, 0, 0, 1], { isya: '00:27', subuh: '02:17' }],
    [['2026-06-15', 46.3, 10, 2, 0, 0, 1], { isya: '00:00' }],
    [['2026-06-17', 46.3, 10, 2, 0, 0, 1], { isya: '00:01' }],
    // No Asr bracket near the polar circle: transit plus three hours.
    [['2026-12-21', 66.4, 20, 1, 0, 0, 1], { asar: '14:39', magrib: '12:49' }],
    [['2026-12-21', 66.6, 20, 1, 0, 0, 1], { asrAlt: 179.9633 }],
    // Zuhur from a raw 12:00:15 with ihtiyat 2.5.
    [['2026-03-20', -6.2, 106.8167, 7, 8, 2.5, 1], { zuhur: '12:03' }],
    [['2026-01-01', -6.2, -75, -5, 0, 0, 1], {}],
  ];
  const JPL = freshEngine();
  for (const [args, want] of rows) {
    const p = JPL.prayer(...args);
    assert.deepEqual(Object.keys(p), FIELDS);
    check(p, want, args.join(' '));
  }
});

test('magMinutes counts the Magrib minute from local midnight', () => {
  const JPL = freshEngine();
  assert.equal(JPL.prayer('2026-12-21', 21.4225, 39.8262, 3, 277, 0, 1).magMinutes, 17 * 60 + 46);
});

test('the ihtiyat moves every time but syuruq, before rounding up', () => {
  const JPL = freshEngine();
  const args = ['2026-03-20', -6.2, 106.8167, 7, 8];
  const p0 = JPL.prayer(...args, 0, 1);
  const p2 = JPL.prayer(...args, 2, 1);
  const min = (s) => Number(s.slice(0, 2)) * 60 + Number(s.slice(3));
  for (const k of ['subuh', 'zuhur', 'asar', 'magrib', 'isya']) assert.equal(min(p2[k]) - min(p0[k]), 2, k);
  assert.equal(p2.syuruq, p0.syuruq);
  assert.equal(p2.magMinutes, p0.magMinutes + 2);
  assert.equal(p2.transit, p0.transit);
});

test('the Hanafi factor puts Asr later', () => {
  const JPL = freshEngine();
  const p1 = JPL.prayer('2026-03-20', -6.2, 106.8167, 7, 8, 0, 1);
  const p2 = JPL.prayer('2026-03-20', -6.2, 106.8167, 7, 8, 0, 2);
  assert.ok(p2.asrAlt < p1.asrAlt && p2.asar > p1.asar, `${p1.asar} ${p2.asar}`);
  // Shadow rule: cot(asrAlt) = factor + tan|lat − dec|.
  for (const [p, f] of [[p1, 1], [p2, 2]]) {
    const r = Math.PI / 180;
    assert.ok(Math.abs(1 / Math.tan(p.asrAlt * r) - f - Math.tan(Math.abs(-6.2 - p.dec) * r)) < 1e-12);
  }
});

test('schedules that fail, with the first missing event or the range', () => {
  const rows = [
    [['2026-06-21', 48.6, 10, 2, 0, 0, 1], RISE],
    [['2026-06-16', 46.3, 10, 2, 0, 0, 1], SET],
    [['2026-12-21', 67.4, 20, 1, 0, 0, 1], RISE],
    [['2026-01-01', -6.2, 106.8167, 7, 0, 0, 1], RANGE],
    [['2026-01-01', -6.2, 0, 0, 0, 0, 1], RANGE],
  ];
  const JPL = freshEngine();
  for (const [args, message] of rows) assert.throws(() => JPL.prayer(...args), { message }, args.join(' '));
});

test('a zone far from the longitude wraps the clock texts, not the transit hours', () => {
  const JPL = freshEngine();
  const [day, lat, lon, tz] = ['2026-03-20', 15, 100, -10];
  const p = JPL.prayer(day, lat, lon, tz, 0, 0, 1);
  assert.ok(p.transit < 0, `${p.transit}`);
  // The clock text of an instant: its local time of day, rounded up to the minute.
  const clock = (ms) => new Date(Math.ceil((ms + tz * 3600000) / 60000 - 1e-9) * 60000).toISOString().slice(11, 16);
  assert.equal(p.zuhur, clock(JPL.transit(day, lat, lon, tz)));
  const sunset = JPL.crossing(day, lat, lon, tz, p.magAlt, 'set', 10, 0);
  assert.equal(p.magrib, clock(sunset));
});

test('the transit field runs 0.2 to 0.4 s ahead of the iterated transit over 2026-2075', () => {
  const JPL = freshEngine();
  const [lat, lon, tz] = [-6.2, 106.8167, 7];
  for (const day of ['2026-02-11', '2026-05-14', '2031-07-26', '2040-11-03', '2052-04-16', '2075-12-01']) {
    const p = JPL.prayer(day, lat, lon, tz, 0, 0, 1);
    const tr = JPL.transit(day, lat, lon, tz);
    const field = Date.parse(day) - tz * 3600000 + p.transit * 3600000;
    const ahead = (tr - field) / 1000;
    assert.ok(ahead >= 0.2 && ahead <= 0.4, `${day}: ${ahead} s`);
  }
});
