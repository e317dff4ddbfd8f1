'use strict';
// The hisab report's CSV read back as a spreadsheet reads it: one header row,
// every value under its own header, figures as bare numbers.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule, bindPage } = require('./support/load.js');

bindPage();
const { hisabEvening, hisabReferenceVerdicts } = pageModule('logic/hisab.js');
const { monthEvents, hijriMonthOf } = pageModule('logic/lunar.js');
const { mabimsDecide } = pageModule('logic/mabims.js');
const { csvText } = pageModule('logic/export.js');
const { hisabCsvRows } = pageModule('ui/hisab.js');
const { localFormat } = pageModule('logic/time.js');
const { say } = pageModule('text/text.js');

// RFC 4180 as a spreadsheet reads it: quoted cells, doubled quotes, CRLF.
function parseCsv(text) {
  const rows = [];
  let row = [], cell = '', quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { cell += '"'; i++; } else if (c === '"') quoted = false; else cell += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') { row.push(cell); cell = ''; } else if (c === '\r' && text[i + 1] === '\n') { row.push(cell); rows.push(row); row = []; cell = ''; i++; } else cell += c;
  }
  return rows;
}

test('Surabaya, 07-02-2027: the month, the place, and each figure under its header', () => {
  // The Surabaya row of the city table; the evenings of the conjunction of 06-02-2027.
  const [lat, lon, elev, tz] = [-7.2575, 112.7521, 5, 7];
  const ev = monthEvents('2027-02-07', tz)[0];
  const h = hijriMonthOf(ev.k);
  assert.deepEqual(h, { year: 1448, month: 8 });
  const days = ['2027-02-06', '2027-02-07'];
  const evenings = days.map((d) => hisabEvening(ev.when, d, { lat, lon, tz, elev }));
  const gov = mabimsDecide(ev.when).evening;
  const ref = hisabReferenceVerdicts(ev.when, gov);
  const report = {
    month: 'Ramadan 1448 H', place: 'Indonesia — Surabaya (Jawa Timur)', lat, lon, elev, tz, zone: 'WIB',
    conjunctions: [{ when: ev.when, evenings: evenings.map((e, i) => ({ label: 'K' + i, e, day: days[i] })),
      places: ref.places.map((p) => ({ ...p, label: 'K1', day: gov })) }],
  };
  const text = csvText(hisabCsvRows(report));
  const rows = parseCsv(text);
  const [head, ...body] = rows;
  // One header row; every row as wide as it.
  for (const r of body) assert.equal(r.length, head.length, r.join('|'));
  assert.equal(body.length, 2 + ref.places.length);
  const col = (name) => {
    const i = head.indexOf(name);
    assert.ok(i >= 0, `no column ${name} in ${head.join(' | ')}`);
    return i;
  };
  const [k0, k1] = body;
  assert.equal(k1[col('Bulan Hijriah')], 'Ramadan 1448 H');
  assert.match(k1[col('Tempat')], /Surabaya/);
  assert.equal(k1[col('Tanggal petang')], '2027-02-07');
  assert.equal(k1[col('Petang')], 'K1');
  assert.equal(k0[col('Tanggal petang')], '2027-02-06');
  // Times at the zone in the header; figures bare, to their places, under the right header.
  const e = evenings[1];
  assert.equal(k1[col('Matahari terbenam (tepi atas di ufuk, refraksi 34′) (WIB)')], localFormat(e.sunset, 7));
  assert.equal(k1[col('Bulan terbenam (tepi atas di ufuk, refraksi 34′) (WIB)')], localFormat(e.moonset, 7));
  const numbers = [
    ['Tinggi Bulan toposentris (pusat, tanpa refraksi) (°)', e.topo, 4],
    ['Tinggi Bulan geosentris (pusat, tanpa refraksi) (°)', e.geo, 4],
    ['Elongasi geosentris (pusat ke pusat) (°)', e.elongGeo, 4],
    ['Lama hilal (lag) (menit)', e.lag, 3],
    ['Umur Bulan sejak ijtimak (jam)', e.age, 4],
    ['Iluminasi geosentris (dari pusat Bumi) (%)', e.illum, 3],
    ['Iluminasi toposentris (dari lokasi) (%)', e.illumTopo, 3],
    ['Jarak Bulan (geosentris) (km)', e.distance, 1],
  ];
  for (const [name, v, places] of numbers) {
    const cell = k1[col(name)];
    assert.match(cell, /^-?\d+(\.\d+)?$/, `${name}: ${cell}`);
    assert.equal(Number(cell), Number(v.toFixed(places)), name);
  }
  // K0's Moon sets first: its lag is negative, written as a number (no quote mark).
  assert.ok(Number(k0[col('Lama hilal (lag) (menit)')]) < 0);
  assert.ok(!text.includes("'-"), 'a number written as text');
  // The verdicts under their criteria; the reference places by name with their figures.
  assert.equal(k1[col('Kriteria Neo-MABIMS')], say(e.verdicts.find((v) => v.id === 'mabims').text));
  const sabang = body.find((r) => r[col('Tempat')] === 'Sabang');
  const p = ref.places.find((x) => x.name === 'Sabang');
  assert.equal(Number(sabang[col('Tinggi Bulan tampak (pusat, dengan refraksi) (°)')]), Number(p.alt.toFixed(4)));
  assert.equal(sabang[col('Lama hilal (lag) (menit)')], '');
});
