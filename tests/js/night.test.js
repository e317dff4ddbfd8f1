'use strict';
// The night's middle and the start of its last third: halves and thirds of
// the same schedule's Magrib to its next Subuh (or sunrise), and against npm
// adhan's SunnahTimes, which divides the night from sunset to the next fajr.
const test = require('node:test');
const assert = require('node:assert/strict');
const adhan = require('adhan');
const { bindPage, pageModule } = require('./support/load.js');

const { nightTimes } = pageModule('logic/night.js');
const { methodOptions } = pageModule('logic/methods.js');
const { ttMonthDays, ttRow } = pageModule('logic/timetable.js');
const { addDays } = pageModule('logic/time.js');

bindPage();

// source: public coordinates of the city centres; standard offsets.
const PLACES = [
  ['Jakarta', { lat: -6.2, lon: 106.8167, tz: 7, elev: 0, iht: 0, asr: 1 }],
  ['Kairo', { lat: 30.0444, lon: 31.2357, tz: 2, elev: 0, iht: 0, asr: 1 }],
  ['London', { lat: 51.5074, lon: -0.1278, tz: 0, elev: 0, iht: 0, asr: 1 }],
];

test('the middle and the last third divide the same schedule\'s Magrib to the next Subuh (or sunrise)', () => {
  for (const [name, place] of PLACES) {
    for (const first of ['2026-03-01', '2026-06-01', '2026-12-01']) {
      const days = ttMonthDays(first);
      const rows = days.concat([addDays(days[days.length - 1], 1)]).map((d) => ttRow(d, place, methodOptions({ id: 'mwl' })));
      for (let i = 0; i < days.length; i++) {
        const a = rows[i].minutes.magrib;
        for (const end of ['subuh', 'syuruq']) {
          const n = nightTimes(rows[i].minutes, rows[i + 1].minutes, end);
          const b = rows[i + 1].minutes[end] + 1440;
          const at = `${name} ${days[i]} ${end}`;
          // Rounded up: the first half is the longer by at most a minute, the last third the shorter.
          assert.ok(n.tengah - a - (b - n.tengah) >= 0 && n.tengah - a - (b - n.tengah) <= 1, at);
          assert.ok((n.sepertiga - a) - 2 * (b - n.sepertiga) >= 0 && (n.sepertiga - a) - 2 * (b - n.sepertiga) <= 2, at);
        }
        // The night to sunrise is the longer one.
        assert.ok(nightTimes(rows[i].minutes, rows[i + 1].minutes, 'syuruq').tengah > nightTimes(rows[i].minutes, rows[i + 1].minutes, 'subuh').tengah);
      }
    }
  }
  // No next Subuh, no night to divide.
  assert.equal(nightTimes({ magrib: 1200 }, { subuh: null, syuruq: 300 }, 'subuh'), null);
});

test('against adhan\'s SunnahTimes: middle and last third of the night from Magrib to the next Subuh, within a minute', () => {
  let worst = 0;
  for (const [name, place] of PLACES) {
    for (const day of ['2026-01-15', '2026-04-15', '2026-07-15', '2026-10-15']) {
      const rows = [day, addDays(day, 1)].map((d) => ttRow(d, place, methodOptions({ id: 'mwl' })));
      const n = nightTimes(rows[0].minutes, rows[1].minutes, 'subuh');
      const [y, m, d] = day.split('-').map(Number);
      const p = adhan.CalculationMethod.MuslimWorldLeague();
      p.methodAdjustments = { fajr: 0, sunrise: 0, dhuhr: 0, asr: 0, maghrib: 0, isha: 0 };
      p.rounding = adhan.Rounding.None;
      // Our default rule, which limits Subuh only beyond 48°: a seventh of the
      // night there; nearer the equator adhan's half a night never binds.
      p.highLatitudeRule = Math.abs(place.lat) > 48 ? adhan.HighLatitudeRule.SeventhOfTheNight : adhan.HighLatitudeRule.MiddleOfTheNight;
      const pt = new adhan.PrayerTimes(new adhan.Coordinates(place.lat, place.lon), new Date(Date.UTC(y, m - 1, d, 12)), p);
      const sunnah = new adhan.SunnahTimes(pt);
      const local = (date) => (date.getTime() - Date.parse(day + 'T00:00:00Z') + place.tz * 3600000) / 60000;
      for (const [k, when] of [['tengah', sunnah.middleOfTheNight], ['sepertiga', sunnah.lastThirdOfTheNight]]) {
        // adhan divides its exact times and rounds to the nearest minute; ours
        // divides the minutes shown (each rounded up) and rounds up.
        const diff = n[k] - local(when);
        worst = Math.max(worst, Math.abs(diff));
        assert.ok(diff > -0.5 && diff < 2, `${name} ${day} ${k}: ours ${n[k]}, adhan ${when.toISOString()} (${diff.toFixed(2)})`);
      }
    }
  }
  assert.ok(worst < 2);
});
