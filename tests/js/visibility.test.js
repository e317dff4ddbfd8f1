'use strict';
// Odeh's and Yallop's crescent-visibility criteria: their zones and classes at
// the published limits, and the evening geometry they read (best time, ARCV,
// crescent width) against npm astronomy-engine as an independent reader.
const test = require('node:test');
const assert = require('node:assert/strict');
const A = require('astronomy-engine');
const { pageModule, freshEngine } = require('./support/load.js');

const { odehV, odehZone, ODEH_ZONES } = pageModule('logic/odeh.js');
const { yallopQ, yallopClass, YALLOP_CLASSES } = pageModule('logic/yallop.js');
const { crescentFigures } = pageModule('logic/crescent.js');
const { criterion } = pageModule('logic/criteria.js');

// Zone limits as Odeh (2004, Experimental Astronomy 18:39–64) states them:
// naked eye V ≥ 5.65, optical aid then naked eye 2 ≤ V < 5.65, optical aid
// only −0.96 ≤ V < 2, not visible V < −0.96.
test('Odeh zones: each limit belongs to the better zone', () => {
  const cases = [[9, 'A'], [5.65, 'A'], [5.6499, 'B'], [2, 'B'], [1.999, 'C'], [-0.96, 'C'], [-0.9601, 'D'], [-20, 'D']];
  for (const [v, id] of cases) assert.equal(ODEH_ZONES[odehZone(v)].id, id, String(v));
});

// Class limits as Yallop (1997, NAO Technical Note 69, table) states them:
// A q > +0.216, B > −0.014, C > −0.160, D > −0.232, E > −0.293, F ≤ −0.293.
test('Yallop classes: each limit belongs to the worse class', () => {
  const cases = [[1, 'A'], [0.2161, 'A'], [0.216, 'B'], [-0.0139, 'B'], [-0.014, 'C'], [-0.16, 'D'],
    [-0.232, 'E'], [-0.2929, 'E'], [-0.293, 'F'], [-3, 'F']];
  for (const [q, id] of cases) assert.equal(YALLOP_CLASSES[yallopClass(q)].id, id, String(q));
});

// The two polynomials share their W terms and differ only in the constant
// (Yallop 11.8371, Odeh 7.1651), so for the same ARCV and W, V = 10 q + 4.672;
// and at W = 0 each figure is ARCV less its constant.
test('Odeh and Yallop polynomials: constants and common terms', () => {
  for (const [arcv, w] of [[10, 0.3], [6, 0.8], [12.5, 1.6], [4, 0.1], [15, 2.4]]) {
    assert.ok(Math.abs(odehV(arcv, w) - (10 * yallopQ(arcv, w) + 11.8371 - 7.1651)) < 1e-9, arcv + ' ' + w);
  }
  assert.ok(Math.abs(odehV(7.1651, 0)) < 1e-12);
  assert.ok(Math.abs(yallopQ(11.8371, 0)) < 1e-12);
});

// Oracle: astronomy-engine's topocentric and geocentric positions at our best
// time; sunset as the schedule takes it (the Sun's centre at −50′), moonset
// the Moon's topocentric centre at −50′ (astronomy-engine's own rise/set uses
// the upper limb with 34′ refraction: the same horizon within the Moon's
// semidiameter less 16′, a few seconds of time).
function oracle(bestMs, lat, lon) {
  const t = A.MakeTime(new Date(bestMs));
  const obs = new A.Observer(lat, lon, 0);
  const rot = A.Rotation_EQJ_EQD(t);
  const geoAlt = (body) => {
    const eq = A.EquatorFromVector(A.RotateVector(rot, A.GeoVector(body, t, true)));
    return A.Horizon(t, obs, eq.ra, eq.dec).altitude;
  };
  const topo = (body) => A.Equator(body, t, obs, true, true);
  const m = topo(A.Body.Moon);
  const s = topo(A.Body.Sun);
  const alt = (eq) => A.Horizon(t, obs, eq.ra, eq.dec).altitude;
  const arcl = A.AngleBetween(m.vec, s.vec);
  const sd = Math.asin(1737.4 / (m.dist * A.KM_PER_AU)) * 180 / Math.PI * 60;
  return {
    arcvGeo: geoAlt(A.Body.Moon) - geoAlt(A.Body.Sun),
    arcvTopo: alt(m) - alt(s),
    wTopo: sd * (1 - Math.cos(arcl * Math.PI / 180)),
  };
}

// Evenings near new moons (the report's two, and others north and south).
const EVENINGS = [
  { day: '2026-02-17', lat: -6.175, lon: 106.8275, where: 'Jakarta' },
  { day: '2026-03-19', lat: -6.175, lon: 106.8275, where: 'Jakarta' },
  { day: '2026-03-20', lat: 21.4225, lon: 39.8262, where: 'Mekah' },
  { day: '2026-02-18', lat: 40.71, lon: -74.01, where: 'New York' },
  { day: '2026-03-20', lat: -33.87, lon: 151.21, where: 'Sydney' },
];

test('evening figures agree with astronomy-engine', () => {
  const J = freshEngine();
  for (const e of EVENINGS) {
    const sunset = J.scanSunset(e.day, e.lat, e.lon);
    const f = crescentFigures(J, sunset, e.lat, e.lon);
    const what = e.where + ' ' + e.day;
    const obsv = new A.Observer(e.lat, e.lon, 0);
    const aSet = A.SearchAltitude(A.Body.Sun, obsv, -1, A.MakeTime(new Date(sunset - 3600000)), 1, -50 / 60);
    assert.ok(Math.abs(aSet.date.getTime() - sunset) < 2000, what + ' sunset');
    const aMoonset = A.SearchRiseSet(A.Body.Moon, obsv, -1, A.MakeTime(new Date(sunset - 3600000)), 1);
    if (f === null) {
      assert.ok(aMoonset.date.getTime() < sunset + 30000, what + ': the Moon sets before the Sun');
      continue;
    }
    assert.ok(Math.abs(f.moonset - aMoonset.date.getTime()) < 30000, what + ' moonset');
    assert.ok(Math.abs(f.best - (sunset + (f.moonset - sunset) * 4 / 9)) < 1, what + ' best time');
    const o = oracle(f.best, e.lat, e.lon);
    assert.ok(Math.abs(f.arcvGeo - o.arcvGeo) < 0.01, what + ' ARCV geo ' + f.arcvGeo + ' ' + o.arcvGeo);
    assert.ok(Math.abs(f.arcvTopo - o.arcvTopo) < 0.01, what + ' ARCV topo ' + f.arcvTopo + ' ' + o.arcvTopo);
    assert.ok(Math.abs(f.wTopo - o.wTopo) < 0.01, what + ' W ' + f.wTopo + ' ' + o.wTopo);
  }
});

test('the registry entries read the evening figures with the right ARCV and width', () => {
  const f = { arcvGeo: 10, arcvTopo: 9.1, wTopo: 0.5, wYallop: 0.45 };
  assert.equal(criterion('odeh').value(f), odehV(9.1, 0.5));
  assert.equal(criterion('yallop').value(f), yallopQ(10, 0.45));
});
