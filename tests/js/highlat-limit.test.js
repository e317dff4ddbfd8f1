'use strict';
// The high-latitude rule used as a limit (Subuh no earlier, Isya no later than
// the rule's value): a year at 52°, 60° and 69° N against npm adhan's
// HighLatitudeRule, which applies its rules the same way.
const test = require('node:test');
const assert = require('node:assert/strict');
const adhan = require('adhan');
const { bindPage, pageModule } = require('./support/load.js');

const { daySchedule } = pageModule('logic/schedule.js');
const { say } = pageModule('text/text.js');
const { addDays, tUTC } = pageModule('logic/time.js');
bindPage();

const ADHAN_RULE = { seventh: 'seventhofthenight', middle: 'middleofthenight', angle: 'twilightangle' };
// adhan rounds to the nearest minute, we round up; a day differs when more than this apart.
const SAME_MINUTES = 2;

// source: npm adhan 4.4.6, 18°/18°, at longitude 0 so that UTC is the local clock.
function adhanMinutes(day, lat, rule) {
  const p = adhan.CalculationMethod.Other();
  p.fajrAngle = 18;
  p.ishaAngle = 18;
  p.highLatitudeRule = ADHAN_RULE[rule];
  const [y, m, d] = day.split('-').map(Number);
  const t = new adhan.PrayerTimes(new adhan.Coordinates(lat, 0), new Date(y, m - 1, d), p);
  const of = (x) => (x && !Number.isNaN(x.getTime()) ? Math.round((x.getTime() - tUTC(day)) / 60000) : null);
  return { subuh: of(t.fajr), isya: of(t.isha) };
}

function year(lat, rule) {
  const out = { jump: { subuh: 0, isya: 0 }, differ: { subuh: 0, isya: 0 } };
  let prev = null;
  for (let day = '2026-01-01'; day < '2027-01-01'; day = addDays(day, 1)) {
    const t = daySchedule(day, { lat, lon: 0, tz: 0, elev: 0 }, { rule, limit: true, iht: 0, asr: 1 });
    const a = adhanMinutes(day, lat, rule);
    for (const k of ['subuh', 'isya']) {
      const m = t.minutes[k];
      if (prev && m !== null && prev[k] !== null) out.jump[k] = Math.max(out.jump[k], Math.abs(m - prev[k]));
      if (m !== null && a[k] !== null && Math.abs(m - a[k]) > SAME_MINUTES) out.differ[k]++;
    }
    prev = t.minutes;
  }
  return out;
}

test('the rule as a limit over a year, next to adhan', () => {
  // Days on which our time and adhan's differ by more than 2 minutes. Every
  // difference is noted: at 52° the middle-of-the-night Isya (3 days, where the
  // real end of twilight comes near the middle of the night and the two
  // searches part by minutes); at 60° the same (4 days); at 69° each rule a
  // few days at the edges of the midnight Sun and the polar night, where our
  // schedule takes the nearest latitude that has the event and adhan does not.
  const cases = [
    // latitude, rule, days that differ {subuh, isya}, largest day-to-day step {subuh, isya} at most
    [52, 'seventh', { subuh: 0, isya: 0 }, 15],
    [52, 'angle', { subuh: 0, isya: 0 }, 15],
    [52, 'middle', { subuh: 0, isya: 3 }, 20],
    [60, 'seventh', { subuh: 0, isya: 0 }, 15],
    [60, 'angle', { subuh: 0, isya: 0 }, 15],
    [60, 'middle', { subuh: 0, isya: 4 }, 30],
    [69, 'seventh', { subuh: 3, isya: 4 }, null],
    [69, 'angle', { subuh: 2, isya: 2 }, null],
    [69, 'middle', { subuh: 2, isya: 6 }, null],
  ];
  for (const [lat, rule, differ, step] of cases) {
    const got = year(lat, rule);
    assert.deepEqual(got.differ, differ, `${lat}° ${rule} days apart from adhan`);
    if (step !== null) {
      assert.ok(got.jump.subuh <= step && got.jump.isya <= step, `${lat}° ${rule}: ${JSON.stringify(got.jump)}`);
    }
  }
});

test('the rule as a limit: the default, marked and explained; "hanya bila tidak terjadi" keeps the real times', () => {
  // Amsterdam's latitude, 25 July 2026: twilight ends again, far beyond the seventh of the night.
  const AT_52N = { lat: 52.374, lon: 0, tz: 0, elev: 0 };
  const limited = daySchedule('2026-07-25', AT_52N, { limit: true });
  const only = daySchedule('2026-07-25', AT_52N, { limit: false });
  for (const opts of [null, {}, { rule: 'seventh' }]) {
    assert.deepEqual(daySchedule('2026-07-25', AT_52N, opts).minutes, limited.minutes, JSON.stringify(opts));
  }
  assert.equal(limited.how.isya, 'limit');
  assert.equal(only.how.isya, null);
  assert.ok(limited.minutes.isya < only.minutes.isya - 60, `${limited.isya} vs ${only.isya}`);
  assert.ok(limited.notes.map(say).some((n) => /dibatasi menurut aturan sepertujuh malam/.test(n)), limited.notes.map(say).join(' '));
  // Far from the twilight season nothing is limited.
  const winter = daySchedule('2026-12-21', AT_52N, { limit: true });
  assert.deepEqual([winter.how.subuh, winter.how.isya], [null, null]);
});

test('the limit holds beyond 48° only, as adhan recommends its seventh of the night', () => {
  // source: npm adhan's HighLatitudeRule.recommended: SeventhOfTheNight above 48°,
  // MiddleOfTheNight (never reached there) below; the authorities of Cairo,
  // Istanbul and New York publish their real summer times.
  const cases = [
    // place, lat, lon, tz, day, limited {subuh, isya}
    ['Kairo', 30.0444, 31.2357, 3, '2026-06-21', [null, null]],
    ['Istanbul', 41.0082, 28.9784, 3, '2026-06-21', [null, null]],
    ['New York', 40.7128, -74.006, -4, '2026-06-21', [null, null]],
    ['Chatham', -43.9535, -176.5597, 13.75, '2026-12-21', [null, null]],
    ['Paris', 48.8566, 2.3522, 2, '2026-05-01', ['limit', 'limit']],
    ['London', 51.5085, -0.1257, 1, '2026-04-20', ['limit', 'limit']],
  ];
  for (const [name, lat, lon, tz, day, want] of cases) {
    const t = daySchedule(day, { lat, lon, tz, elev: 0 }, null);
    assert.deepEqual([t.how.subuh, t.how.isya], want, name);
    const a = new adhan.PrayerTimes(new adhan.Coordinates(lat, lon), new Date(...day.split('-').map((v, i) => Number(v) - (i === 1 ? 1 : 0))),
      Object.assign(adhan.CalculationMethod.Other(), { fajrAngle: 18, ishaAngle: 18,
        highLatitudeRule: adhan.HighLatitudeRule.recommended(new adhan.Coordinates(lat, lon)) }));
    for (const [k, x] of [['subuh', a.fajr], ['isya', a.isha]]) {
      // adhan's day is the UTC date: east of the date line its times fall a day apart.
      let local = (x.getTime() - tUTC(day)) / 60000 + tz * 60;
      local -= 1440 * Math.round((local - t.minutes[k]) / 1440);
      assert.ok(Math.abs(t.minutes[k] - local) <= SAME_MINUTES, `${name} ${k}: ${t[k]} vs adhan ${local.toFixed(1)}`);
    }
  }
});
