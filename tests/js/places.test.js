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

test('the index finds the row a scan of every row finds, ties to the first', () => {
  const fs = require('node:fs');
  const path = require('node:path');
  const { parseCityTable } = pageModule('logic/location.js');
  const table = parseCityTable(fs.readFileSync(path.join(__dirname, '../../web/page/cities.json'), 'utf8'));
  assert.ok(table.length > 1000, 'the city table');
  // The same table with a copy of its rows at the end: equally near, so the originals must win.
  const doubled = table.concat(table.map((r) => ({ ...r, label: r.label + ' (copy)' })));
  // A few points in a small table, where most of the globe is far from every row.
  const few = [
    { label: 'A', lat: 89.9, lon: 0 }, { label: 'B', lat: -89.9, lon: 90 }, { label: 'C', lat: 0, lon: 179.99 },
    { label: 'D', lat: 0, lon: -179.99 }, { label: 'E', lat: 0, lon: 179.99 },
  ];
  // Reference: every row's distance, the first of the least.
  const scan = (rows, lat, lon) => {
    let best = null;
    for (const row of rows) {
      const km = placeDistance(lat, lon, row.lat, row.lon);
      if (best === null || km < best.km) best = { row, km };
    }
    return best;
  };
  // A fixed sequence of points over the whole globe (a linear congruential walk), poles and the antimeridian among them.
  let seed = 12345;
  const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  const points = [[90, 0], [-90, 0], [0, 180], [0, -180], [-6.2, 106.8167], [21.4225, 39.8262]];
  for (let k = 0; k < 2000; k++) points.push([Math.asin(2 * next() - 1) * 180 / Math.PI, 360 * next() - 180]);
  // Every row's own point, where the row is at distance 0.
  for (const r of table.slice(0, 300)) points.push([r.lat, r.lon]);
  for (const rows of [table, doubled, few]) {
    for (const [lat, lon] of points) {
      const want = scan(rows, lat, lon);
      const got = nearestPlace(rows, lat, lon);
      assert.equal(got.row, want.row, `${rows.length} rows at ${lat}, ${lon}: ${got.row.label} for ${want.row.label}`);
      assert.equal(got.km, want.km);
    }
  }
});
