'use strict';
// The worked KHGT decisions against the real engine and the shipped kernel.
const test = require('node:test');
const assert = require('node:assert/strict');
const { bindPage, inWords, pageModule } = require('./support/load.js');

const { khgtGlobal, khgtDescription, khgtFajrGisborne } = pageModule('logic/khgt.js');
// The explanation as the page writes it.
const described = (...args) => inWords(khgtDescription(...args)).join('\n');
const { newMoon } = pageModule('logic/lunar.js');

const J = bindPage();
const minute = (ms) => new Date(ms).toISOString().slice(0, 16).replace('T', ' ');
// The page's date-and-time form of such a minute: DD-MM-YYYY HH:MM.
const shown = (iso) => iso.slice(8, 10) + '-' + iso.slice(5, 7) + '-' + iso.slice(0, 4) + iso.slice(10);

const COND = 'SYARAT UTAMA: Tinggi hilal geosentris ≥5° DAN elongasi geosentris ≥8° pada Magrib yang sama.';
const LAST = 'Hasil indikatif dari titik sampel; validasi dengan KHGT resmi.';
const NONE = 'Dalam titik sampel yang diperiksa, tidak ditemukan saksi yang sekaligus memenuhi TINGGI HILAL ' +
  'GEOSENTRIS ≥5° DAN ELONGASI GEOSENTRIS ≥8° dalam jendela PKG 1 atau PKG 2; keputusan LUSA bersifat indikatif.';
const MET = (lat, lon, magrib, geo, elong) => `Sampel ${lat}°, ${lon}°; Magrib ${magrib} UTC; TINGGI HILAL GEOSENTRIS ${geo}° ` +
  `(≥5°: MEMENUHI) DAN ELONGASI GEOSENTRIS ${elong}° (≥8°: MEMENUHI). Kedua ambang terpenuhi bersama pada Magrib yang sama.`;

// source: the reference worked KHGT decisions (DE440-based); the dates of
// lunations 323 and 324 are those of Muhammadiyah's published KHGT 1447 H
// (1 Ramadan = 18-02-2026, 1 Syawal = 20-03-2026).
const WORKED = [
  { k: 324, when: '2026-03-19T01:23:22.500Z', rule: 'PKG 1', date: '2026-03-20',
    hit: [-25, -85, '2026-03-19 23:51', '5.137', '12.585'], dawn: null,
    text: ['1 Syawal 1447 H = 20-03-2026', COND, 'Dasar PKG 1: ' + MET('-25.000', '-85.000', '19-03-2026 23:51', '+5.137', '12.585'), LAST] },
  { k: 323, when: '2026-02-17T12:01:02.500Z', rule: 'PKG 2', date: '2026-02-18',
    hit: [56, -160, '2026-02-18 03:49', '5.521', '8.061'], dawn: ['2026-02-17 16:02', true],
    text: ['1 Ramadan 1447 H = 18-02-2026', COND, 'Dasar PKG 2: ' + MET('56.000', '-160.000', '18-02-2026 03:49', '+5.521', '8.061'),
      'Fajar Gisborne 17-02-2026 16:02 UTC; ijtimak sebelum fajar: YA.', LAST] },
  { k: 330, when: '2026-09-11T03:26:53.500Z', rule: 'PKG 1', date: '2026-09-12', hit: [-80, -110], dawn: null },
  { k: 331, when: '2026-10-10T15:49:58.500Z', rule: 'ISTIKMAL / LUSA', date: '2026-10-12', hit: null, dawn: ['2026-10-10 15:56', true],
    text: ['1 Jumadilawal 1448 H = 12-10-2026', COND, 'Dasar ISTIKMAL / LUSA: ' + NONE,
      'Fajar Gisborne 10-10-2026 15:56 UTC; ijtimak sebelum fajar: YA.', LAST] },
  { k: 329, when: '2026-08-12T17:36:38.500Z', rule: 'ISTIKMAL / LUSA', date: '2026-08-14', hit: null, dawn: ['2026-08-12 17:27', false] },
];

for (const w of WORKED) {
  test(`worked decision: lunation ${w.k}, conjunction ${w.when}`, () => {
    // The page decides on the refined instant, as monthEvents hands it over.
    const when = newMoon(w.k);
    assert.ok(Math.abs(when - Date.parse(w.when)) < 0.001, new Date(when).toISOString());
    const r = khgtGlobal(when);
    assert.equal(r.rule, w.rule);
    assert.equal(r.date, w.date);
    if (w.hit === null) {
      assert.equal(r.hit, null);
    } else {
      assert.deepEqual([r.hit.lat, r.hit.lon], w.hit.slice(0, 2));
      assert.ok(r.hit.utc > when && r.hit.geo >= 5 && r.hit.elong >= 8);
      if (w.hit.length > 2) {
        assert.deepEqual([minute(r.hit.utc), r.hit.geo.toFixed(3), r.hit.elong.toFixed(3)], w.hit.slice(2));
      }
    }
    if (w.dawn === null) {
      assert.deepEqual([r.dawn, r.dawnOk], [null, null]);
    } else {
      assert.deepEqual([minute(r.dawn), r.dawnOk], w.dawn);
    }
    const text = described({ k: w.k, when, local: when + 7 * 3600000 });
    const lines = text.split('\n');
    assert.equal(lines.some((l) => l.startsWith('Fajar Gisborne ')), w.dawn !== null);
    if (w.dawn) assert.ok(lines.includes(`Fajar Gisborne ${shown(w.dawn[0])} UTC; ijtimak sebelum fajar: ${w.dawn[1] ? 'YA' : 'TIDAK'}.`));
    if (w.text) assert.equal(text, w.text.join('\n'));
    // Neither the zone nor the local time of the event moves the decision.
    assert.equal(described({ k: w.k, when, local: when - 11 * 3600000 }), text);
  });
}

test('a conjunction at 20:00 UTC or later comes after the next Gisborne dawn', () => {
  for (const iso of ['2026-01-18T20:00:00Z', '2026-04-04T20:00:00Z', '2026-06-21T21:30:00Z', '2026-09-26T23:59:59Z', '2075-11-30T20:00:00Z']) {
    const c = Date.parse(iso);
    const dawn = khgtFajrGisborne(c);
    assert.ok(dawn !== null && dawn < c, iso);
  }
});

test('the Gisborne dawn is the engine crossing on the NZ day, at that day\'s offset', () => {
  // 2026-04-04 is still NZDT (+13), 2026-04-05 already NZST (+12).
  const a = khgtFajrGisborne(Date.UTC(2026, 3, 3, 12));
  const b = khgtFajrGisborne(Date.UTC(2026, 3, 4, 12));
  assert.equal(a, J.crossing('2026-04-04', -38.6623, 178.0176, 13, -18, 'rise', 10, 0));
  assert.equal(b, J.crossing('2026-04-05', -38.6623, 178.0176, 12, -18, 'rise', 10, 0));
});

// Passing over the points whose sunset cannot witness must never change a
// scan: the same witness (or none) as searching every point, in both windows.
// Lunations across the kernel, every season and every rule among them.
test('scans that pass over points find what searching every point finds', () => {
  const { KHGT_AMERICA, khgtGrid, khgtScan } = pageModule('logic/khgt.js');
  const { addDays, isoUTC, tUTC } = pageModule('logic/time.js');
  const rules = new Set();
  for (let k = 322; k <= 939; k += 9) {
    const conj = newMoon(k);
    const day = isoUTC(conj);
    const midnight = tUTC(addDays(day, 1));
    const windows = [['PKG 1', khgtGrid(), tUTC(day), midnight], ['PKG 2', KHGT_AMERICA, midnight, midnight + 12 * 3600000]];
    for (const [rule, places, start, end] of windows) {
      const every = khgtScan(conj, day, places, start, end, false);
      assert.deepEqual(khgtScan(conj, day, places, start, end), every, `lunation ${k}, ${rule} window`);
      if (every) rules.add(rule);
    }
  }
  assert.deepEqual([...rules].sort(), ['PKG 1', 'PKG 2']);
});
