'use strict';
// The nearest named place of the city table to a point (the map's witnesses).
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule } = require('./support/load.js');
const { near } = require('./support/check.js');

const { nearestPlace, placeDistance, placeNearText } = pageModule('logic/places.js');
const { say } = pageModule('text/text.js');

test('great-circle distances', () => {
  // source: geometry on a sphere of the IUGG mean radius 6371.0088 km: a degree
  // of the equator or of a meridian is 2πR/360 = 111.1951 km; a quarter circle 10007.557 km.
  const cases = [
    [[0, 0, 0, 1], 111.1951],
    [[10, 20, 11, 20], 111.1951],
    [[0, 0, 90, 0], 10007.557],
    [[0, 179.5, 0, -179.5], 111.1951], // across the antimeridian
    [[-6.2, 106.8, -6.2, 106.8], 0],
  ];
  for (const [args, km] of cases) near(placeDistance(...args), km, 0.01, args.join(', '));
});

test('the nearest row, and how it reads beside a witness', () => {
  const rows = [
    { label: 'Chile — Antofagasta', lat: -23.65, lon: -70.4 },
    { label: 'Peru — Lima', lat: -12.0464, lon: -77.0428 },
    { label: 'Indonesia — Jakarta', lat: -6.2, lon: 106.8167 },
  ];
  assert.equal(nearestPlace([], 0, 0), null);
  assert.equal(say(placeNearText([], 0, 0)), '');
  assert.equal(nearestPlace(rows, -25, -85).row.label, 'Chile — Antofagasta');
  assert.equal(nearestPlace(rows, -10, -85).row.label, 'Peru — Lima');
  // Across the antimeridian the far side of the map is near.
  assert.equal(nearestPlace(rows, -6, -170).row.label, 'Indonesia — Jakarta');
  const text = say(placeNearText(rows, -23.65, -71.4));
  assert.match(text, /^±\d+ km dari Chile — Antofagasta di -23\.650°, -70\.400°$/);
  near(Number(text.match(/±(\d+) km/)[1]), 111.1951 * Math.cos(23.65 * Math.PI / 180), 1, text);
  assert.equal(say(placeNearText(rows, -6.25, 106.85)), 'di Indonesia — Jakarta, -6.200°, 106.817°');
  // Thousands of km are written without a thousands separator: 52° S below Antofagasta, about 3150 km.
  assert.match(say(placeNearText(rows, -52, -70.4)), /^±3\d{3} km dari Chile — Antofagasta di /);
});

test('the city table searched through its tree finds the place a full scan finds', () => {
  const rows = pageModule('logic/location.js').parseCityTable(
    require('node:fs').readFileSync(require('node:path').join(__dirname, '../../web/page/cities.json'), 'utf8'));
  // A full scan by haversine, the first of equally near rows winning.
  const scan = (table, lat, lon) => {
    let best = null;
    table.forEach((r, i) => {
      const km = placeDistance(lat, lon, r.lat, r.lon);
      if (best === null || km < best.km) best = { i, km };
    });
    return best;
  };
  // Every 0.5° map cell centre of a 7.3° lattice (poles, the antimeridian and the sea included).
  for (let lat = -89.75; lat <= 89.75; lat += 7.5) {
    for (let lon = -179.75; lon < 180; lon += 7.3) {
      const want = scan(rows, lat, lon);
      const got = nearestPlace(rows, lat, lon);
      // Equal up to rounding: a different row only where two lie equally far.
      if (got.row !== rows[want.i]) near(got.km, want.km, 1e-6, `${lat}, ${lon}`);
    }
  }
  // Rows at one point: the first of them, as in a scan.
  const twins = Array.from({ length: 40 }, (_, i) => ({ label: 'r' + i, lat: (i % 5) * 10, lon: i % 5 === 0 ? 100 : -(i % 5) * 20 }));
  assert.equal(nearestPlace(twins, 0.1, 99.9).row.label, 'r0');
  assert.equal(nearestPlace(twins, 30, -60).row.label, 'r3');
});
