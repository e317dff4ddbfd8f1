'use strict';
// Month results: the conjunction table, the Moon at Magrib on K0..K2 and the
// KHGT explanations. References: the worked conjunctions and decisions of
// March 2026, October 2026 and January/February 2033, and the Jakarta schedule.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession } = require('./support/harness');
const { calculate, tableRows, text } = require('./support/page');

const { PAGE } = require('../js/support/check.js');

const OK = { text: PAGE.DONE, cls: 'ok' };
const RULE = 'SYARAT UTAMA: Tinggi hilal geosentris ≥5° DAN elongasi geosentris ≥8° pada Magrib yang sama.';
const CLOSING = 'Hasil indikatif dari titik sampel; validasi dengan KHGT resmi.';
const NO_WITNESS = 'Dalam titik sampel yang diperiksa, tidak ditemukan saksi yang sekaligus memenuhi TINGGI HILAL ' +
  'GEOSENTRIS ≥5° DAN ELONGASI GEOSENTRIS ≥8° dalam jendela PKG 1 atau PKG 2; keputusan LUSA bersifat indikatif.';
const JAKARTA = { lat: '-6.2', lon: '106.8167', tz: '7', elev: '8', ihtiyat: '0' };

let s;
let page;
before(async () => {
  s = await startSession();
  ({ page } = await s.openPage({ before: (p) => p.clock.setFixedTime(new Date('2026-04-01T06:00:00Z')) }));
});
after(async () => { if (s) await s.close(); });

// The box once every month start in it is known (they come after the KHGT explanation).
async function hijriBox(page) {
  await page.waitForFunction(() => !document.getElementById('hijri').textContent.includes('Menghitung awal bulan'));
  return text(page, 'hijri');
}

function lunarCellsOk(row) {
  // Geo, Topo and age signed; elongation unsigned; all with three decimals.
  assert.match(row[3], /^\d\d:\d\d$/);
  for (const i of [4, 5, 7]) assert.match(row[i], /^[+-]\d+\.\d{3}$/);
  assert.match(row[6], /^\d+\.\d{3}$/);
  assert.equal(row[8], Number(row[7]) < 0 ? 'Sebelum konjungsi' : 'Setelah konjungsi');
}

test('March 2026 at Jakarta: one conjunction, K0..K2 and the PKG 1 decision', async () => {
  assert.deepEqual(await calculate(page, { ...JAKARTA, day: '2026-03-20' }), OK);
  assert.equal(await text(page, 'conjSummary'), '1 konjungsi pada bulan terpilih • UTC+7 · WIB');
  // Conjunction 2026-03-19 01:23:22.5 UTC, cut to the second.
  assert.deepEqual(await tableRows(page, 'conjRows'), [['19-03-2026 08:23:22 WIB', '19-03-2026 01:23:22']]);

  const rows = await tableRows(page, 'lunarRows');
  assert.deepEqual(rows.map((r) => r.slice(0, 3)), [['1', 'K0', '19-03-2026'], ['2', 'K1', '20-03-2026'], ['3', 'K2', '21-03-2026']]);
  rows.forEach(lunarCellsOk);
  // K1: Magrib 18:04 WIB = 11:04:00 UTC, 33.677 h after the conjunction.
  assert.equal(rows[1][3], '18:04');
  assert.equal(rows[1][7], '+33.677');
  // Magrib moves by well under a minute a day: K0 and K2 sit a day either side.
  assert.ok(Math.abs(Number(rows[0][7]) - 9.677) < 0.05, rows[0][7]);
  assert.ok(Math.abs(Number(rows[2][7]) - 57.677) < 0.05, rows[2][7]);
  // The Moon climbs away from the Sun day by day.
  assert.ok(Number(rows[0][6]) < Number(rows[1][6]) && Number(rows[1][6]) < Number(rows[2][6]));

  // The month, its start by KHGT and by the government with their bases, then KHGT's explanation.
  const box = (await hijriBox(page)).split('\n');
  assert.deepEqual(box.slice(0, 1), ['1 Syawal 1447 H']);
  assert.match(box[1], /^KHGT: 20-03-2026\. Kalender global: pada Magrib di -25\.000°, -85\.000° \(19-03-2026 23:51 UTC, sebelum 00:00 UTC\) .*\(PKG 1\)/);
  assert.match(box[2], /^Pemerintah \(Neo-MABIMS\): 21-03-2026\. Dinilai pada Magrib 29 Ramadan \(19-03-2026\), saat sidang isbat menilai hilal: .* belum terpenuhi di titik acuan Indonesia \(tertinggi Sabang 3\.13° \/ 6\.10°\), maka Ramadan digenapkan 30 hari \(istikmal\)\.$/);
  assert.equal(box.slice(3).join('\n'), [
    'Rincian KHGT:',
    '1 Syawal 1447 H = 20-03-2026',
    RULE,
    'Dasar PKG 1: Sampel -25.000°, -85.000°; Magrib 19-03-2026 23:51 UTC; TINGGI HILAL GEOSENTRIS +5.137° ' +
      '(≥5°: MEMENUHI) DAN ELONGASI GEOSENTRIS 12.585° (≥8°: MEMENUHI). Kedua ambang terpenuhi bersama pada Magrib yang sama.',
    CLOSING,
  ].join('\n'));
});

test('October 2026: conjunction after Magrib, istikmal with the dawn line', async () => {
  assert.deepEqual(await calculate(page, { ...JAKARTA, day: '2026-10-05' }), OK);
  assert.deepEqual(await tableRows(page, 'conjRows'), [['10-10-2026 22:49:58 WIB', '10-10-2026 15:49:58']]);
  const rows = await tableRows(page, 'lunarRows');
  assert.deepEqual(rows.map((r) => r.slice(0, 3)), [['1', 'K0', '10-10-2026'], ['2', 'K1', '11-10-2026'], ['3', 'K2', '12-10-2026']]);
  rows.forEach(lunarCellsOk);
  // Magrib in Jakarta is near 17:50 WIB, five hours before the conjunction.
  assert.equal(rows[0][8], 'Sebelum konjungsi');
  assert.ok(Number(rows[0][7]) < -4.5 && Number(rows[0][7]) > -5.5, rows[0][7]);
  assert.equal(rows[1][8], 'Setelah konjungsi');
  const box = (await hijriBox(page)).split('\n');
  assert.deepEqual(box.slice(0, 1), ['1 Jumadilawal 1448 H']);
  assert.match(box[1], /^KHGT: 12-10-2026\. Kalender global: tidak ada titik/);
  // 29 Rabiulakhir by the government's own calendar (1 Rabiulakhir = 13-09-2026), a day after the conjunction.
  assert.equal(box[2], 'Pemerintah (Neo-MABIMS): 12-10-2026. Dinilai pada Magrib 29 Rabiulakhir (11-10-2026), saat sidang isbat menilai hilal: ' +
    'Sabang 4.87° / 10.67° memenuhi tinggi ≥3° dan elongasi ≥6.4° (Neo-MABIMS); tanggal 1 esok harinya.');
  assert.equal(box.slice(3).join('\n'), [
    'Rincian KHGT:',
    '1 Jumadilawal 1448 H = 12-10-2026',
    RULE,
    'Dasar ISTIKMAL / LUSA: ' + NO_WITNESS,
    'Fajar Gisborne 10-10-2026 15:56 UTC; ijtimak sebelum fajar: YA.',
    CLOSING,
  ].join('\n'));
});

test('8 March 2027: 1 Syawal 1448 H is 09-03 by KHGT and 10-03 by the government, each with its basis', async () => {
  assert.deepEqual(await calculate(page, { ...JAKARTA, day: '2027-03-08' }), OK);
  const box = (await hijriBox(page)).split('\n');
  assert.equal(box[0], '1 Syawal 1448 H');
  // KHGT: PKG 2, a witness in the Americas after 00:00 UTC, the conjunction before dawn at Gisborne.
  assert.match(box[1], /^KHGT: 09-03-2027\. Kalender global: pada Magrib di daratan Amerika, .*\(PKG 2\): tanggal 1 berlaku di seluruh dunia esok harinya\.$/);
  // The government: the sidang on 29 Ramadan (Ramadan began 08-02-2027), the Moon below the horizon at Sabang.
  assert.match(box[2], /^Pemerintah \(Neo-MABIMS\): 10-03-2027\. Dinilai pada Magrib 29 Ramadan \(08-03-2027\), saat sidang isbat menilai hilal: .*belum terpenuhi.*\(tertinggi Sabang -0\.7\d° \/ 2\.7\d°\), maka Ramadan digenapkan 30 hari \(istikmal\)\.$/);
  assert.equal(box[3], 'Rincian KHGT:');
  assert.equal(box[4], '1 Syawal 1448 H = 09-03-2027');
  assert.equal(box[5], RULE);
  // The page's own answer first, each start's date in bold; KHGT's decision and
  // rule text, capitals and all, quoted under its label, apart from it.
  const layout = await page.$eval('#hijri .khgt-group', (g) => {
    const q = g.querySelector('blockquote.khgt-quote');
    const dates = [...g.querySelectorAll('.conj-start-date')];
    return { quote: q ? q.textContent : null, dates: dates.map((d) => d.textContent),
      weight: dates.map((d) => Number(getComputedStyle(d).fontWeight)), quoteWeight: q ? Number(getComputedStyle(q).fontWeight) : 0,
      first: !!q && dates.every((d) => (d.compareDocumentPosition(q) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0 && !q.contains(d)) };
  });
  assert.deepEqual(layout.dates, ['09-03-2027.', '10-03-2027.']);
  assert.ok(layout.first, 'the starts come before the quoted KHGT text');
  assert.ok(layout.weight.every((w) => w >= 700) && layout.quoteWeight < 700, JSON.stringify(layout));
  assert.deepEqual(layout.quote.split('\n').slice(0, 2), ['1 Syawal 1448 H = 09-03-2027', RULE]);
});

test('January 2033 at +7: two conjunctions, six rows, two explanations', async () => {
  assert.deepEqual(await calculate(page, { ...JAKARTA, day: '2033-01-15' }), OK);
  assert.equal(await text(page, 'conjSummary'), '2 konjungsi pada bulan terpilih • UTC+7 · WIB');
  assert.deepEqual(await tableRows(page, 'conjRows'), [
    ['01-01-2033 17:16:52 WIB', '01-01-2033 10:16:52'],
    ['31-01-2033 04:59:42 WIB', '30-01-2033 21:59:42'],
  ]);
  const rows = await tableRows(page, 'lunarRows');
  assert.deepEqual(rows.map((r) => r.slice(0, 3)), [
    ['1', 'K0', '01-01-2033'], ['2', 'K1', '02-01-2033'], ['3', 'K2', '03-01-2033'],
    ['4', 'K0', '31-01-2033'], ['5', 'K1', '01-02-2033'], ['6', 'K2', '02-02-2033'],
  ]);
  rows.forEach(lunarCellsOk);
  const notes = (await hijriBox(page)).split('\n\n');
  assert.equal(notes.length, 2);
  // Lunation 408 is the 77th after the anchor (1 Jumadilawal 1448 H).
  assert.match(notes[0], /^1 Syawal 1454 H\nKHGT: \d\d-\d\d-2033\. .*\nPemerintah \(Neo-MABIMS\): \d\d-\d\d-2033\. .*\nRincian KHGT:\n1 Syawal 1454 H = \d{1,2}-\d\d-2033\n/);
  assert.match(notes[1], /^1 Zulkaidah 1454 H\n[^]*\nRincian KHGT:\n1 Zulkaidah 1454 H = \d{1,2}-\d\d-2033\n/);
  for (const n of notes) {
    assert.equal(n.split('\n')[5], RULE);
    assert.ok(n.endsWith('\n' + CLOSING));
  }
});

test('February 2033 at +7: no conjunction', async () => {
  assert.deepEqual(await calculate(page, { ...JAKARTA, day: '2033-02-10' }), OK);
  assert.equal(await text(page, 'conjSummary'), '0 konjungsi pada bulan terpilih • UTC+7 · WIB');
  assert.deepEqual(await tableRows(page, 'conjRows'), []);
  assert.deepEqual(await tableRows(page, 'lunarRows'), []);
  assert.equal(await text(page, 'hijri'), 'Tidak ada konjungsi dalam bulan terpilih.');
});

test('the lunar rows need only Magrib: a K day whose nightfall falls past midnight has its figures', async () => {
  // At 46.3° N, 10° E, zone +2: nightfall at 00:00 on 2026-06-15, none inside
  // the 16th (that evening's falls at 00:00:36 on the 17th), 00:01 on the 17th.
  // The June conjunction falls on the 15th.
  assert.deepEqual(await calculate(page, { day: '2026-06-15', lat: '46.3', lon: '10', tz: '2', elev: '0', ihtiyat: '0' }), OK);
  const rows = await tableRows(page, 'lunarRows');
  assert.deepEqual(rows.map((r) => r.slice(0, 3)), [['1', 'K0', '15-06-2026'], ['2', 'K1', '16-06-2026'], ['3', 'K2', '17-06-2026']]);
  for (const row of rows) lunarCellsOk(row);
  assert.equal((await hijriBox(page)).split('\n\n').length, 1);
});

test('the technical terms of the results carry a plain explanation', async () => {
  assert.deepEqual(await calculate(page, { ...JAKARTA, day: '2026-03-20' }), OK);
  const seen = await page.evaluate(() => ({
    // Column heads and headings: the text as before, the meaning in a title.
    abbr: Object.fromEntries(Array.from(document.querySelectorAll('#konjungsi abbr'), (a) => [a.textContent, a.title])),
    glossary: Array.from(document.querySelectorAll('#konjungsi .glossary dt'), (d) => d.textContent),
    heads: Array.from(document.querySelectorAll('#lunarRows')[0].closest('table').querySelectorAll('th'), (t) => t.textContent),
    metrics: Object.fromEntries(Array.from(document.querySelectorAll('#metrics .metric span, #astro .metric span'), (l) => [l.textContent, l.title])),
  }));
  for (const term of ['Geo', 'Topo', 'K0 / K1 / K2', 'PKG 1 / PKG 2', 'LUSA', 'KHGT']) {
    assert.ok(seen.abbr[term] && seen.abbr[term].length > 10, term);
  }
  assert.deepEqual(seen.heads, ['No', 'Hari', 'Tanggal', 'Magrib', 'Geo', 'Topo', 'Elongasi', 'Umur', 'Status']);
  for (const term of ['K0, K1, K2', 'Geo, Topo', 'PKG 1, PKG 2', 'Saksi', 'LUSA, istikmal', 'Ijtimak', 'Elongasi']) {
    assert.ok(seen.glossary.includes(term), term);
  }
  for (const label of ['Perata waktu', 'Transit / Zawal', 'Matahari toposentris', 'Bulan geosentris', 'Bulan toposentris', 'Ihtiyat']) {
    assert.ok(seen.metrics[label] && seen.metrics[label].length > 10, label);
  }
  // No English left among the daily figures.
  assert.ok(!('Equation of Time' in seen.metrics) && !('Matahari topocentris' in seen.metrics));
});
