'use strict';
// Solar quantities, transit, horizon crossings, the fast sunset and the
// conjunction finder with the shipped kernel, against the published worked values.
const test = require('node:test');
const assert = require('node:assert/strict');
const { freshEngine } = require('./support/load.js');
const { engineInternals } = require('./fixtures/engine/internals.js');

const { iso, isoText, near, ENGINE } = require('./support/check.js');

const { SET, RISE } = ENGINE;

test('equation of time over 2026 at noon UTC: extremes and sign changes', () => {
  const JPL = freshEngine();
  const days = [];
  for (let ms = iso('2026-01-01T12:00:00Z'); ms < iso('2027-01-01T00:00:00Z'); ms += 86400000) {
    days.push([ms, JPL.solar(ms).eot]);
  }
  const min = days.reduce((a, b) => (b[1] < a[1] ? b : a));
  const max = days.reduce((a, b) => (b[1] > a[1] ? b : a));
  assert.equal(isoText(min[0]).slice(0, 10), '2026-02-11');
  near(min[1], -14.17, 0.005, 'minimum');
  assert.equal(isoText(max[0]).slice(0, 10), '2026-11-03');
  near(max[1], 16.45, 0.005, 'maximum');
  // Each published date is one of the two noons between which the sign changes.
  const changes = [];
  for (let i = 1; i < days.length; i++) {
    if (Math.sign(days[i][1]) !== Math.sign(days[i - 1][1])) changes.push([days[i - 1][0], days[i][0]]);
  }
  const dates = ['2026-04-16', '2026-06-13', '2026-09-02', '2026-12-25'];
  assert.equal(changes.length, dates.length);
  changes.forEach(([a, b], i) => assert.ok(
    [isoText(a), isoText(b)].some((s) => s.startsWith(dates[i])), `${dates[i]}: ${isoText(a)} .. ${isoText(b)}`));
  near(JPL.solar(iso('2026-03-20T12:00:00Z')).dec, -0.0454, 0.00005, 'declination');
  const sd = JPL.solar(iso('2026-03-20T12:00:00Z'));
  assert.deepEqual(Object.keys(sd), ['dec', 'eot']);
});

test('transit and the four crossings at Jakarta on 2026-03-20', () => {
  const JPL = freshEngine();
  const [day, lat, lon, tz] = ['2026-03-20', -6.2, 106.8167, 7];
  near(JPL.transit(day, lat, lon, tz), iso('2026-03-20T05:00:15.3Z'), 50, 'transit');
  // lat is accepted and not used by the transit.
  assert.equal(JPL.transit(day, 50, lon, tz), JPL.transit(day, lat, lon, tz));
  const h = -50 / 60;
  // source: the reference worked values for Jakarta, to the second; npm
  // astronomy-engine's SearchAltitude (geometric, no refraction) gives the same seconds.
  const rows = [
    [-18, 'rise', '2026-03-19T21:47:47Z'],
    [h, 'rise', '2026-03-19T22:56:52Z'],
    [h, 'set', '2026-03-20T11:03:33Z'],
    [-18, 'set', '2026-03-20T12:12:37Z'],
  ];
  for (const [alt, kind, want] of rows) {
    // Published to the nearest second.
    near(JPL.crossing(day, lat, lon, tz, alt, kind, 10, 0), iso(want), 500, `${alt} ${kind}`);
  }
  // Defaults: "set", the Sun, elevation 0.
  assert.equal(JPL.crossing(day, lat, lon, tz, h), JPL.crossing(day, lat, lon, tz, h, 'set', 10, 0));
});

test('crossings missing at high latitude and around local midnight', () => {
  const JPL = freshEngine();
  assert.throws(() => JPL.crossing('2026-06-21', 48.6, 10, 2, -18, 'rise'), { message: RISE });
  const at = (day) => JPL.crossing(day, 46.3, 10, 2, -18, 'set');
  // Local times, published to the nearest second.
  // source: reference worked values; astronomy-engine's SearchAltitude agrees
  // (2026-06-15 21:59:48.7 UTC).
  near(at('2026-06-15') + 2 * 3600000, iso('2026-06-15T23:59:49Z'), 500, '2026-06-15');
  assert.throws(() => at('2026-06-16'), { message: SET });
  near(at('2026-06-17') + 2 * 3600000, iso('2026-06-17T00:00:36Z'), 500, '2026-06-17');
  // Any other kind never matches and names itself; the message says Matahari for any body.
  for (const kind of ['Set', 'sunset', '']) {
    assert.throws(() => JPL.crossing('2026-03-20', -6.2, 106.8167, 7, -18, kind),
      { message: `Tidak ada ${kind} Matahari di lokasi/tanggal ini` });
  }
  assert.throws(() => JPL.crossing('2026-03-20', -6.2, 106.8167, 7, 80, 'rise', 301),
    { message: RISE });
});

test('fast sunset for a UTC date', () => {
  const JPL = freshEngine();
  assert.equal(JPL.scanSunset('2026-06-21', 66, 10), null);
  assert.equal(JPL.scanSunset('2026-12-21', 80, 10), null);
  near(JPL.scanSunset('2026-01-10', 40, -150), iso('2026-01-11T02:54:11Z'), 500, 'scanSunset');
  // Where the sunset lies in the UTC date it agrees with the bisected crossing.
  for (const [day, lat, lon] of [['2026-03-20', -6.2, 106.8167], ['2026-06-21', 52, 4.9],
    ['2026-12-21', -33.9, 18.4], ['2027-09-01', 21.4, 39.8], ['2026-01-10', 0, 0]]) {
    const s = JPL.scanSunset(day, lat, lon);
    const c = JPL.crossing(day, lat, lon, 0, -50 / 60, 'set', 10, 0);
    near(s, c, 0.5, `${day} ${lat} ${lon}`);
  }
});

test('bisection keeps a bracketed root and refuses an unbracketed one', () => {
  const { bisect } = engineInternals();
  near(bisect((t) => t - 1234.5, 0, 3600000), 1234.5, 3600000 / 2 ** 30, 'default 30 halvings');
  near(bisect((t) => t - 1234.5, 3600000, 0, 50), 1234.5, 1e-8, 'reversed bracket');
  assert.equal(bisect((t) => t, 0, 100), 100 / 2 ** 31, 'zero at a keeps the search at a');
  assert.throws(() => bisect((t) => t + 1, 0, 100), { message: ENGINE.BRACKET });
});

// The result sits on a boundary between rounded seconds of the place cache;
// which of the two around the true root depends on the instants the bisection
// happens to probe first inside that second, that is on the seed.
const onHalfSecond = (ms) => Math.abs((((ms - 500) % 1000) + 1000) % 1000) < 1e-3 ||
  Math.abs((((ms - 500) % 1000) + 1000) % 1000 - 1000) < 1e-3;

test('conjunction instants of 2026 from the page\'s seeds', () => {
  // Seeds: the Meeus chapter 49 estimates of lunations 322, 323, 329 and 332
  // (rounded to the millisecond), as the page starts the finder.
  // source: conjunctions as the reference worked values give them (DE440-based);
  // astronomy-engine's SearchMoonPhase(0), with its own ΔT, lands 35-45 s later.
  const rows = [
    [1768765956457, '2026-01-18T19:51:53.500Z'], [1771329717339, '2026-02-17T12:01:02.500Z'],
    [1786556212965, '2026-08-12T17:36:38.500Z'], [1794207730001, '2026-11-09T07:02:00.500Z'],
  ];
  for (const [seed, want] of rows) near(freshEngine().conj(seed), iso(want), 1e-3, want);
});

test('other seeds: on the half second within a second of the published instant', () => {
  const jan = iso('2026-01-18T19:51:53.500Z');
  for (const off of [-4 * 60, 3 * 60, -1.9 * 86400, 1.9 * 86400]) {
    const got = freshEngine().conj(jan + off * 1000);
    assert.ok(onHalfSecond(got) && Math.abs(got - jan) <= 1000, `seed ${off} s: ${isoText(got)}`);
  }
  const JPL = freshEngine();
  for (const off of [-2.5, 2.5]) {
    assert.throws(() => JPL.conj(jan + off * 86400000), { name: 'JPLError', message: ENGINE.NO_CONJ });
  }
});

test('a seed near opposition returns the opposition', () => {
  const march = iso('2026-03-19T01:23:22.500Z');
  for (const days of [14.8, 14.75]) {
    const got = freshEngine().conj(march + days * 86400000);
    // Published: 2026-04-02 02:11:51.500 for one such seed.
    assert.ok(onHalfSecond(got) && Math.abs(got - iso('2026-04-02T02:11:51.500Z')) <= 1000, isoText(got));
  }
});

test('a conjunction bracket reaching outside the kernel fails with the range message', () => {
  const JPL = freshEngine();
  const RANGE = { message: ENGINE.RANGE };
  assert.throws(() => JPL.conj(iso('2026-01-02T12:00:00Z')), RANGE);
  assert.throws(() => JPL.conj(iso('2075-12-30T12:00:00Z')), RANGE);
});
