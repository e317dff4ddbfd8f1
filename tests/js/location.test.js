'use strict';
// The location logic's pure parts, on the committed city table: matching,
// the refusal rule of a device fix, the altitude rule, the bridge's fix text
// and the reading of the table.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { ROOT, pageModule } = require('./support/load.js');

const TEXT = fs.readFileSync(path.join(ROOT, 'web/page/cities.json'), 'utf8');
// Loading the logic touches no document: Node has none.
const {
  NEAR_PLACE_KM, bridgeFix, cityMatches, elevationOk, gpsAltitudeTrusted, gpsFixUsable, nearestCity, parseCityTable, savedPlace
} = pageModule('logic/location.js');
const ROWS = parseCityTable(TEXT);

function labels(term) {
  return Array.from(cityMatches(parseCityTable(TEXT), term), (i) => ROWS[i].label);
}

test('reading the table: the compact form, a plain list of rows, else no rows', () => {
  assert.ok(ROWS.length > 4000);
  const compact = JSON.stringify({
    zones: [['Asia/Jakarta', 7], ['Asia/Riyadh', 3]], countries: ['Indonesia', 'Arab Saudi'], regions: ['Jawa Barat'],
    rows: [[0, 'Kota Bandung', 0, -6.921583, 107.605997, 33, 0, '32.73', 'Bandung'], [1, 'Makkah', -1, 21.4225, 39.8262, 0, 1]],
  });
  assert.deepEqual(parseCityTable(compact), [
    { label: 'Indonesia — Kota Bandung (Jawa Barat)', name: 'Kota Bandung — Jawa Barat', lat: -6.921583, lon: 107.605997,
      tz: 7, elev: 33, zone: 'Asia/Jakarta', country: 'Indonesia', place: 'Kota Bandung', region: 'Jawa Barat',
      kode: '32.73', kind: 'kota', alias: ['Bandung'] },
    { label: 'Arab Saudi — Makkah', name: 'Makkah — Arab Saudi', lat: 21.4225, lon: 39.8262, tz: 3, elev: 0,
      zone: 'Asia/Riyadh', country: 'Arab Saudi', place: 'Makkah', region: null, kode: '', kind: null, alias: [] },
  ]);
  const cases = [['[]', 0], ['[{"label":"A"}]', 1], ['', 0], ['[{"label":', 0], ['{"label":"A"}', 0],
    ['null', 0], ['"text"', 0], ['{"rows":[]}', 0]];
  for (const [text, n] of cases) {
    assert.equal(parseCityTable(text).length, n, JSON.stringify(text));
  }
});

test('an empty term lists the first 180 rows in table order', () => {
  for (const term of ['', '   ']) {
    const got = labels(term);
    assert.equal(got.length, 180);
    assert.deepEqual(got, Array.from(ROWS.slice(0, 180), (r) => r.label));
  }
  assert.equal(labels('')[0], 'Indonesia — Kabupaten Aceh Selatan (Aceh)');
});

test('searching: any case, surrounding blanks ignored, anywhere in the label', () => {
  const sumbar = ROWS.filter((r) => r.label.endsWith('(Sumatera Barat)')).map((r) => r.label);
  assert.equal(sumbar.length, 19);
  for (const term of ['SUMATERA BARAT', 'sumatera barat', ' SuMaTeRa BaRaT ']) assert.deepEqual(labels(term), sumbar);
  assert.deepEqual(labels('Tokyo').slice(0, 1), ['Jepang — Tokyo']);
  assert.deepEqual(labels('makkah'), ['Arab Saudi — Makkah']);
  assert.deepEqual(labels('zzqx'), []);
});

test('a term matching more than 180 rows keeps 180, the places it names first', () => {
  const got = Array.from(cityMatches(ROWS, 'a'));
  assert.equal(got.length, 180);
  assert.equal(new Set(got).size, 180);
  for (const i of got) assert.match(ROWS[i].label.toLowerCase(), /a/);
});

test('lower-casing follows the Indonesian locale, not the Turkish one', () => {
  assert.deepEqual(Array.from(cityMatches([{ label: 'ISTANBUL' }, { label: 'istanbul' }], 'I')), [0, 1]);
});

test('a device fix is named after the nearest row within 50 km, or none', () => {
  // lat, lon -> the row's label (null: none that near), km rounded
  const cases = [
    [[-6.92, 107.61], 'Indonesia — Kota Bandung (Jawa Barat)', 0],
    [[21.42, 39.83], 'Arab Saudi — Makkah', 0],
    [[0, -30], null],
    [[-40, 100], null],
  ];
  for (const [[lat, lon], label, km] of cases) {
    const near = nearestCity(ROWS, lat, lon);
    assert.equal(near && near.row.label, label, `${lat}, ${lon}`);
    if (near) {
      assert.equal(Math.round(near.km), km);
      assert.equal(ROWS[near.index], near.row);
      assert.ok(near.km <= NEAR_PLACE_KM);
    }
  }
});

test('a kept place is read back only with its numbers in range', () => {
  const good = { lat: -6.92, lon: 107.6, tz: 7, elev: 33, zone: 'Asia/Jakarta', label: 'Indonesia — Kota Bandung (Jawa Barat)',
    kode: '32.73' };
  assert.deepEqual(savedPlace(good), good);
  assert.deepEqual(savedPlace({ lat: 1, lon: 2, tz: 3, elev: 4 }), { lat: 1, lon: 2, tz: 3, elev: 4, zone: null, label: '', kode: '' });
  const bad = [null, 'x', [], { ...good, lat: 91 }, { ...good, lon: -181 }, { ...good, tz: 15 }, { ...good, elev: 9001 },
    { ...good, lat: '-6.92' }, { ...good, elev: NaN }, { lon: 1, tz: 1, elev: 1 }];
  for (const v of bad) assert.equal(savedPlace(v), null, JSON.stringify(v));
});

const NOW = Date.UTC(2026, 9, 12, 3, 0, 0);

test('a device fix is refused outside the accuracy, age and range limits', () => {
  // lat, lon, accuracy, timestamp -> usable
  const cases = [
    [[-6.9667, 110.4167, 20, NOW], true],
    [[-6.9667, 110.4167, 500, NOW], true],
    [[-6.9667, 110.4167, 500.1, NOW], false],
    [[-6.9667, 110.4167, 0, NOW], false],
    [[-6.9667, 110.4167, -5, NOW], false],
    [[-6.9667, 110.4167, 0.5, NOW], true],
    [[-6.9667, 110.4167, 20, NOW - 120000], true],
    [[-6.9667, 110.4167, 20, NOW - 120001], false],
    [[-6.9667, 110.4167, 20, NOW + 30000], true],
    [[-6.9667, 110.4167, 20, NOW + 30001], false],
    [[90, 180, 20, NOW], true],
    [[-90, -180, 20, NOW], true],
    [[90.0001, 0, 20, NOW], false],
    [[0, -180.0001, 20, NOW], false],
    [[NaN, 110, 20, NOW], false],
    [[-6, Infinity, 20, NOW], false],
    [[-6, 110, NaN, NOW], false],
    [[-6, 110, 20, NaN], false],
    [['-6', 110, 20, NOW], false],
    [[-6, 110, 20, null], false],
  ];
  for (const [args, usable] of cases) {
    assert.equal(gpsFixUsable(...args, NOW), usable, JSON.stringify(args));
  }
});

test('altitude is trusted only with both values finite and an accuracy of at most 100 m', () => {
  const cases = [[12.34, 100, true], [12.34, 101, false], [12.34, 0, true], [-20, 5, true],
    [null, 5, false], [12.34, null, false], [NaN, 5, false], [12.34, Infinity, false], [null, null, false]];
  for (const [alt, acc, trusted] of cases) {
    assert.equal(gpsAltitudeTrusted(alt, acc), trusted, `${alt} ${acc}`);
  }
});

test('a bridge fix text gives four numbers; empty or missing parts are no number', () => {
  const cases = [
    ['-6.9667|110.4167|12.5|1760238000000', [-6.9667, 110.4167, 12.5, 1760238000000]],
    ['1|2|3|4|5', [1, 2, 3, 4]],
    [' 1 | 2 |3|4', [1, 2, 3, 4]],
    ['1||3|4', [1, NaN, 3, 4]],
    ['1|2|3', [1, 2, 3, NaN]],
    ['garbage', [NaN, NaN, NaN, NaN]],
  ];
  for (const [text, want] of cases) {
    const got = bridgeFix(text);
    const padded = Array.from({ length: 4 }, (_, i) => (got[i] === undefined ? NaN : got[i]));
    assert.deepEqual(padded, want, text);
  }
});

test('the elevation field is bounded to -500…9000 m, and every city of the table lies within', () => {
  const cases = [
    // metres, accepted
    [0, true], [-500, true], [9000, true], [8848.86, true], [-430.5, true],
    [-500.5, false], [9000.5, false], [1e8, false], [-1e8, false], [NaN, false],
  ];
  for (const [m, ok] of cases) assert.equal(elevationOk(m), ok, String(m));
  const outside = parseCityTable(TEXT).filter((r) => !elevationOk(r.elev)).map((r) => r.label);
  assert.deepEqual(outside, []);
});
