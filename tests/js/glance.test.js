'use strict';
// Indonesia at a glance: the places read from any city table, and each
// quantity's least and greatest with its place, against astronomy-engine.
const test = require('node:test');
const assert = require('node:assert/strict');
const A = require('astronomy-engine');
const { ROOT, pageModule, bindPage } = require('./support/load.js');

bindPage();
const { glancePlaces, glanceSteps, glanceRanges } = pageModule('logic/glance.js');
const { MABIMS_PLACES } = pageModule('logic/mabims.js');
const { monthEvents } = pageModule('logic/lunar.js');
const CITIES = pageModule('logic/location.js').parseCityTable(
  require('node:fs').readFileSync(require('node:path').join(ROOT, 'web/page/cities.json'), 'utf8'));

function run(gen) {
  let r;
  do r = gen.next(); while (!r.done);
  return r.value;
}

test('the places: the reference places, then every Indonesian row however the table spells it', () => {
  const rows = [
    { label: 'Indonesia — Surabaya (Jawa Timur)', lat: -7.2575, lon: 112.7521, tz: 7, elev: 5, zone: 'Asia/Jakarta' },
    { label: 'Kabupaten Mimika', lat: -4.55, lon: 136.89, tz: 9, zone: 'Asia/Jayapura' },
    { label: 'Malaysia — Kuala Lumpur', lat: 3.139, lon: 101.687, tz: 8, elev: 60, zone: 'Asia/Kuala_Lumpur' },
    { label: 'Indonesia — Tanpa koordinat', tz: 7 },
  ];
  const got = glancePlaces(rows);
  assert.equal(got.length, MABIMS_PLACES.length + 2);
  assert.deepEqual(got.slice(MABIMS_PLACES.length).map((p) => [p.name, p.elev, p.tz, p.ref]),
    [['Surabaya (Jawa Timur)', 5, 7, false], ['Kabupaten Mimika', 0, 9, false]]);
  assert.ok(got.slice(0, MABIMS_PLACES.length).every((p) => p.ref && p.tz === 7 && p.elev === 0));
  const all = glancePlaces(CITIES);
  assert.ok(all.length > MABIMS_PLACES.length + 200, String(all.length));
});

test('07-02-2027: least and greatest over the country agree with astronomy-engine', () => {
  // source: astronomy-engine 2.1.19's airless topocentric Moon and geocentric
  // elongation at each place's sunset instant as the report finds it.
  const ev = monthEvents('2027-02-07', 7)[0];
  const places = glancePlaces(CITIES);
  const results = run(glanceSteps(ev.when, '2027-02-07', places));
  assert.equal(results.length, places.length);
  const ranges = glanceRanges(results);
  const range = (id) => ranges.find((r) => r.id === id);
  const oracle = results.map(({ place, e }) => {
    const t = A.MakeTime(new Date(e.sunset));
    const obs = new A.Observer(place.lat, place.lon, place.elev);
    const m = A.Equator(A.Body.Moon, t, obs, true, true);
    const topo = A.Horizon(t, obs, m.ra, m.dec, null).altitude;
    const elong = A.AngleBetween(A.GeoVector(A.Body.Sun, t, true), A.GeoMoon(t));
    return { name: place.name, topo, elong };
  });
  for (const [id, key, tol] of [['topo', 'topo', 0.01], ['elongGeo', 'elong', 0.01]]) {
    const vals = oracle.map((o) => o[key]);
    const lo = Math.min(...vals), hi = Math.max(...vals);
    const r = range(id);
    assert.ok(Math.abs(r.min.value - lo) < tol && Math.abs(r.max.value - hi) < tol, `${id}: ${JSON.stringify(r)} vs ${lo}, ${hi}`);
    // The place: the oracle's own extreme, or one within the tolerance of it.
    const near = (v) => oracle.filter((o) => Math.abs(o[key] - v) < tol).map((o) => o.name);
    assert.ok(near(lo).includes(r.min.name), `${id} least at ${r.min.name}, not ${near(lo)}`);
    assert.ok(near(hi).includes(r.max.name), `${id} greatest at ${r.max.name}, not ${near(hi)}`);
  }
  for (const r of ranges) assert.ok(r.min === null || r.min.value <= r.max.value, r.id);
  assert.deepEqual(ranges.map((r) => r.id).slice(0, 3), ['lag', 'geo', 'topo']);
});
