'use strict';
// MABIMS 2-3-8, a calendar rule of the registry: met at a place when the Moon
// is at least 2° high (topocentric plus refraction) at sunset and either 3°
// from the Sun or 8 hours old ("tinggi hilal minimal 2 derajat, elongasi
// bulan-matahari 3 derajat atau umur hilal 8 jam", Kemenag's hisab team at the
// pre-sidang isbat of 16-07-2015). Its verdicts at Indonesia's reference places against npm
// astronomy-engine's own figures (its conjunction, topocentric altitude with
// its 'normal' refraction, geocentric elongation) on evenings where each of
// the three limits decides for some places.
const test = require('node:test');
const assert = require('node:assert/strict');
const A = require('astronomy-engine');
const { pageModule, bindPage } = require('./support/load.js');

bindPage();
const { HIJRI_CALENDAR, criterion } = pageModule('logic/criteria.js');
const { hisabEvening, hisabReferenceVerdicts } = pageModule('logic/hisab.js');
const { mabimsDecide } = pageModule('logic/mabims.js');

// source: astronomy-engine 2.1.19 evaluated in the test. The evening after
// each conjunction near the date: [date, what decides at some places].
const EVENINGS = [
  ['2026-03-19', 'height (Sabang 3.1°, Merauke 0.9°)'],
  ['2026-06-15', 'age: high enough in the west, under 8 hours at many places'],
  ['2027-04-07', 'height, the Moon old enough everywhere'],
  ['2027-11-28', 'age alone: 2° high at some places, under 8 hours everywhere'],
  ['2029-08-10', 'all three limits'],
];

// The oracle's verdict at one place's sunset, or null within its noise of a limit.
function oracle(p, conj) {
  const obs = new A.Observer(p.lat, p.lon, 0);
  const t = A.MakeTime(new Date(p.utc));
  const eq = A.Equator(A.Body.Moon, t, obs, true, true);
  const height = A.Horizon(t, obs, eq.ra, eq.dec, 'normal').altitude;
  const elong = A.AngleFromSun(A.Body.Moon, t);
  const age = (p.utc - conj) / 3600000;
  if (Math.abs(height - 2) < 0.01 || Math.abs(elong - 3) < 0.01 || Math.abs(age - 8) < 0.01) return null;
  return { met: height >= 2 && (elong >= 3 || age >= 8), height, elong, age };
}

test('MABIMS 2-3-8 is a calendar rule, judged on the 29th as the government judged it', () => {
  const c = criterion('mabims238');
  assert.equal(c.kind, 'rule');
  assert.ok(HIJRI_CALENDAR.includes(c));
  assert.equal(c.judged, 'sidang');
});

test('MABIMS 2-3-8 at the reference places agrees with astronomy-engine', () => {
  const seen = { both: 0, one: 0, height: 0, neither: 0 };
  for (const [day, note] of EVENINGS) {
    const conj = A.SearchMoonPhase(0, new Date(Date.parse(day) - 2 * 86400000), 5).date.getTime();
    const r = hisabReferenceVerdicts(conj, mabimsDecide(conj).evening);
    const met = r.criteria.find((k) => k.id === 'mabims238').met;
    for (const p of r.places) {
      const want = oracle(p, conj);
      if (want === null) continue;
      assert.equal(met.includes(p.name), want.met, `${day} ${p.name}: ${JSON.stringify(want)} (${note})`);
      // The table makes the height decide alone somewhere, and either of the
      // elongation and the age carry it without the other.
      if (want.height < 2) seen.height++;
      else if (want.elong >= 3 && want.age >= 8) seen.both++;
      else if (want.met) seen.one++;
      else seen.neither++;
    }
  }
  assert.ok(seen.both > 0 && seen.one > 0 && seen.height > 0, JSON.stringify(seen));
});

test('one place\'s evening: the same verdict as at the reference places', () => {
  // Sabang, 19-03-2026: 3.1° high, 6.1° from the Sun, 11 hours old.
  const conj = A.SearchMoonPhase(0, new Date('2026-03-17T00:00:00Z'), 5).date.getTime();
  const r = hisabEvening(conj, '2026-03-19', { lat: 5.8933, lon: 95.3214, tz: 7, elev: 0 });
  const v = r.verdicts.find((x) => x.id === 'mabims238');
  assert.equal(v.met, oracle({ lat: 5.8933, lon: 95.3214, utc: r.sunset }, conj).met);
  assert.equal(v.met, true);
});
