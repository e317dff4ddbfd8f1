'use strict';
// Zones far from longitude/15: the transit is the one inside the chosen local day
// and Asr follows it, wherever the zone puts local noon.
const test = require('node:test');
const assert = require('node:assert/strict');
const { bindPage, freshEngine, pageModule } = require('./support/load.js');
const { adhanTimes } = require('./support/adhan.js');

const { daySchedule } = pageModule('logic/schedule.js');

const DAY = 86400000;
const MIN = 60000;
const DATES = ['2026-01-15', '2026-03-20', '2026-06-21', '2026-09-22', '2026-12-21'];
// Places from the city table (Samoa, Tonga, Kiribati rows; Chatham at its standard
// zone) and ordinary longitudes pushed to the ends of the accepted zones.
const PLACES = [
  ['Apia', -13.8333, -171.7667, 13],
  ["Nuku'alofa", -21.1394, -175.2049, 13],
  ['Kiritimati', 1.8709, -157.3962, 14],
  ['Chatham', -43.9535, -176.5597, 12.75],
  ['Jakarta +14', -6.2, 106.8167, 14],
  ['Jakarta −12', -6.2, 106.8167, -12],
  ['Greenwich −12', 51.4779, 0, -12],
  ['Quito +14', -0.2299, -78.5249, 14],
  ['Quito −12', -0.2299, -78.5249, -12],
];

test('the transit lies in the local day; the day\'s events surround it in order', () => {
  const JPL = freshEngine();
  for (const [name, lat, lon, tz] of PLACES) {
    for (const day of DATES) {
      const what = `${name} ${day}`;
      const e = JPL.dayEvents(day, lat, lon, tz, 0, 1);
      const base = Date.parse(day) - tz * 3600000;
      assert.ok(e.transit >= base && e.transit < base + DAY, `${what}: transit ${(e.transit - base) / 3600000} h`);
      assert.equal(JPL.transit(day, lat, lon, tz), e.transit, what);
      assert.ok(e.asr > e.transit && e.asr < e.sunset, what);
      // Each event belongs to the transit's own day, within 13 h of it, and they come
      // in order. (Greenwich has no −18° twilight around the June solstice.)
      const order = ['dawn', 'sunrise', 'transit', 'asr', 'sunset', 'nightfall'].map((k) => e[k]);
      assert.ok(order.every((t) => (t === null ? lat > 48 : Math.abs(t - e.transit) < 13 * 3600000)), what);
      const seen = order.filter((t) => t !== null);
      assert.deepEqual(seen, [...seen].sort((a, b) => a - b), what);
    }
  }
});

test('Zuhur and Asar agree with an independent library on the same solar day', () => {
  // source: npm adhan 4.4.6 (Meeus low-precision Sun), Shafi'i and Hanafi Asr,
  // run on the UTC date of the transit; it agrees with the ephemeris to about half a minute.
  const JPL = freshEngine();
  for (const [name, lat, lon, tz] of PLACES) {
    for (const day of DATES) {
      for (const factor of [1, 2]) {
        const e = JPL.dayEvents(day, lat, lon, tz, 0, factor);
        const peer = adhanTimes(new Date(e.transit).toISOString().slice(0, 10), lat, lon, 'seventh', factor);
        const what = `${name} ${day} factor ${factor}`;
        assert.ok(Math.abs(e.transit - peer.zuhur) < MIN, `${what}: Zuhur ${(e.transit - peer.zuhur) / 1000} s`);
        assert.ok(Math.abs(e.asr - peer.asar) < 2 * MIN, `${what}: Asar ${(e.asr - peer.asar) / 1000} s`);
      }
    }
  }
});

test('Pacific cities from the list: Asar after Zuhur on the page\'s schedule', () => {
  bindPage();
  const min = (s) => Number(s.slice(0, 2)) * 60 + Number(s.slice(3));
  for (const [name, lat, lon, tz] of PLACES.slice(0, 4)) {
    for (const day of DATES) {
      const s = daySchedule(day, { lat, lon, tz, elev: 0 }, { iht: 0, asr: 1 });
      const keys = ['subuh', 'syuruq', 'zuhur', 'asar', 'magrib', 'isya'];
      const times = keys.map((k) => min(s[k]));
      assert.deepEqual(times, [...times].sort((a, b) => a - b), `${name} ${day}: ${keys.map((k) => s[k])}`);
      assert.ok(keys.every((k) => s.how[k] === null), `${name} ${day}`);
    }
  }
});

test('Jakarta and Makkah keep their schedules to the minute', () => {
  // source: the published worked schedules of the system (Jakarta 2026-03-20, Makkah 2026-12-21).
  const rows = [
    [['2026-03-20', -6.2, 106.8167, 7, 8], { subuh: '04:48', zuhur: '12:01', asar: '15:11', magrib: '18:04',
      isya: '19:13', syuruq: '05:57' }],
    [['2026-12-21', 21.4225, 39.8262, 3, 277], { subuh: '05:35', zuhur: '12:19', asar: '15:23', magrib: '17:46',
      isya: '19:04', syuruq: '06:52' }],
  ];
  const JPL = freshEngine();
  bindPage(JPL);
  for (const [args, want] of rows) {
    const p = JPL.prayer(...args, 0, 1);
    const [day, lat, lon, tz, elev] = args;
    const s = daySchedule(day, { lat, lon, tz, elev }, { iht: 0, asr: 1 });
    for (const [k, v] of Object.entries(want)) {
      assert.equal(p[k], v, `${args[0]} prayer ${k}`);
      assert.equal(s[k], v, `${args[0]} schedule ${k}`);
    }
    assert.equal(s.magMinutes, p.magMinutes);
  }
});
