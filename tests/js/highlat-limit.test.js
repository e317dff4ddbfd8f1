'use strict';
// The high-latitude rule used as a limit (Subuh no earlier, Isya no later than
// the rule's value): a year at 52°, 60° and 69° N against npm adhan's
// HighLatitudeRule, which applies its rules the same way.
const test = require('node:test');
const assert = require('node:assert/strict');
const adhan = require('adhan');
const { bindPage, pageModule } = require('./support/load.js');

const { daySchedule } = pageModule('logic/schedule.js');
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
    const t = daySchedule(day, lat, 0, 0, 0, 0, 1, { rule, limit: true });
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

test('the rule as a limit: marked and explained; without it the real times stand', () => {
  // Amsterdam's latitude, 25 July 2026: twilight ends again, far beyond the seventh of the night.
  const limited = daySchedule('2026-07-25', 52.374, 0, 0, 0, 0, 1, { limit: true });
  const only = daySchedule('2026-07-25', 52.374, 0, 0, 0, 0, 1, null);
  assert.equal(limited.how.isya, 'limit');
  assert.equal(only.how.isya, null);
  assert.ok(limited.minutes.isya < only.minutes.isya - 60, `${limited.isya} vs ${only.isya}`);
  assert.ok(limited.notes.some((n) => /dibatasi menurut aturan sepertujuh malam/.test(n)), limited.notes.join(' '));
  // Far from the twilight season nothing is limited.
  const winter = daySchedule('2026-12-21', 52.374, 0, 0, 0, 0, 1, { limit: true });
  assert.deepEqual([winter.how.subuh, winter.how.isya], [null, null]);
});
