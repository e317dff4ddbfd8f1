'use strict';
// The "Data Hisab Hilal" section: every figure at Jakarta on the evenings of
// 2026-02-17 and 2026-03-19, the sky charts, the PNG and CSV downloads.
// Expected texts are computed in Node from the page's own logic with the
// same engine (the figures themselves are cross-checked against
// astronomy-engine in tests/js/hisab.test.js).
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startSession } = require('./support/harness');
const { calculate, phoneFit } = require('./support/page');
const { PAGE } = require('../js/support/check.js');
const { pageModule, bindPage } = require('../js/support/load.js');

bindPage();
const { hisabEvening } = pageModule('logic/hisab.js');
const { monthEvents } = pageModule('logic/lunar.js');
const { HIJRI_JUDGED } = pageModule('logic/criteria.js');
const { localFormat } = pageModule('logic/time.js');
const { dateTimeText } = pageModule('logic/format.js');

const JAKARTA = { lat: '-6.2', lon: '106.8167', tz: '7', elev: '8', ihtiyat: '0' };
const { HISAB_QUANTITIES } = pageModule('logic/hisabtable.js');
const { dmsText } = pageModule('logic/notation.js');
const { t } = pageModule('text/text.js');
const LABELS = [...HISAB_QUANTITIES.map((q) => t('efemeris.q.' + q.id)), ...HIJRI_JUDGED.map((c) => 'Kriteria ' + c.name)];

let s;
let page;
before(async () => {
  s = await startSession();
  ({ page } = await s.openPage({ acceptDownloads: true, before: (p) => p.clock.setFixedTime(new Date('2026-04-01T06:00:00Z')) }));
});
after(async () => { if (s) await s.close(); });

async function report() {
  await page.$eval('#hisabSection', (e) => e.scrollIntoView());
  await page.waitForFunction(() => document.querySelector('#hisabReport table'));
  return page.$$eval('#hisabReport > .tablewrap tbody tr', (trs) => trs.map((tr) => [...tr.children].map((c) => c.textContent)));
}

// The government's decision as the sidang isbat of 17-02-2026 and 19-03-2026
// took it (29 Syakban: the conjunction after every sunset; 29 Ramadan: not
// met), both istikmal, 1 Ramadan 19-02-2026 and 1 Syawal 21-03-2026 announced.
const GOV = {
  '2026-02-20': { title: 'Magrib 29 Syakban, 17-02-2026 (petang sidang isbat)',
    decision: 'Hisab pemerintah: 1 Ramadan 1447 H = 19-02-2026. Ijtimak terjadi setelah Magrib di semua titik acuan, hilal belum ada: ' +
      'bulan digenapkan 30 hari (istikmal).' },
  '2026-03-20': { title: 'Magrib 29 Ramadan, 19-03-2026 (petang sidang isbat)',
    decision: 'Hisab pemerintah: 1 Syawal 1447 H = 21-03-2026. Kriteria belum terpenuhi petang itu: bulan digenapkan 30 hari (istikmal).' },
};

for (const { day, k0 } of [{ day: '2026-02-20', k0: '2026-02-17' }, { day: '2026-03-20', k0: '2026-03-19' }]) {
  test(`Jakarta, evening of ${k0}: every figure, the chart and the downloads`, async () => {
    const r = await calculate(page, { ...JAKARTA, day });
    assert.equal(r.text, PAGE.DONE);
    const rows = await report();
    assert.deepEqual(rows.map((x) => x[0]), LABELS);
    for (const row of rows) for (const cell of row.slice(1)) assert.ok(cell && cell !== '—', `${row[0]}: ${cell}`);
    const ev = monthEvents(day, 7)[0];
    const e = hisabEvening(ev.when, k0, { lat: -6.2, lon: 106.8167, tz: 7, elev: 8 });
    assert.equal(rows[0][1], localFormat(e.sunset, 7).slice(11) + ' WIB');
    assert.equal(rows[1][1], localFormat(e.moonset, 7).slice(11) + ' WIB');
    // The practitioners' notation by default.
    assert.equal(rows[5][1], dmsText(e.topo, { sign: true }));
    assert.equal(rows[LABELS.indexOf(t('efemeris.q.side'))][1], e.north ? 'di utara Matahari' : 'di selatan Matahari');
    const head = await page.$eval('#hisabReport .hisab-conj', (h) => h.textContent);
    assert.equal(head, `Ijtimak ${dateTimeText(ev.when, 7, 'WIB', true)} • ${dateTimeText(ev.when, 0, 'UTC', true)}`);
    // The government's view: the evening its decision judges, the decision, and
    // a range over the reference places whose sunset follows the conjunction.
    const title = await page.$eval('#hisabReport .hisab-gov-decision', (p) => p.previousElementSibling.textContent);
    assert.equal(title, 'Neo-MABIMS di titik acuan Indonesia • ' + GOV[day].title);
    assert.equal(await page.$eval('#hisabReport .hisab-gov-decision', (p) => p.textContent), GOV[day].decision);
    // With no sunset after the conjunction on the 29th, the next evening's, as information.
    const after = await page.$$eval('#hisabReport .hisab-gov-decision + p.meta', (l) => l.map((p) => p.textContent));
    assert.deepEqual(after, day === '2026-02-20' ? ['Sebagai informasi, Magrib pertama setelah ijtimak (18-02-2026) di titik acuan:'] : []);
    assert.match(await page.$eval('#hisabReport .hisab-gov', (p) => p.textContent), /^Tinggi hilal [+-]\d+° \d\d′ \d\d″ s\.d\. [+-]\d+° \d\d′ \d\d″; elongasi/);
    // Two charts (K0, K1), each with the horizon, the Sun and the Moon.
    const charts = await page.$$eval('#hisabReport .hisab-chart svg', (l) => l.map((svg) => ({
      w: svg.getBoundingClientRect().width, circles: svg.querySelectorAll('circle').length, path: svg.querySelectorAll('path').length })));
    assert.equal(charts.length, 2);
    for (const c of charts) assert.ok(c.w > 200 && c.circles >= 2 && c.path === 1, JSON.stringify(c));

    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hisab-'));
    const [png] = await Promise.all([page.waitForEvent('download'), page.click('#hisabReport .hisab-png')]);
    assert.equal(png.suggestedFilename(), `langit-hilal-${k0}.png`);
    await png.saveAs(path.join(dir, 'a.png'));
    const bytes = fs.readFileSync(path.join(dir, 'a.png'));
    assert.equal(bytes.subarray(1, 4).toString(), 'PNG');
    assert.ok(bytes.readUInt32BE(16) === 1440, 'PNG width');

    const [csv] = await Promise.all([page.waitForEvent('download'), page.click('#hisabCsv')]);
    assert.match(csv.suggestedFilename(), /^data-hisab-hilal-\S+-14\d\d-H\.csv$/);
    await csv.saveAs(path.join(dir, 'a.csv'));
    const text = fs.readFileSync(path.join(dir, 'a.csv'), 'utf8');
    assert.ok(text.includes(',' + localFormat(e.moonset, 7) + ','), text.slice(0, 300));
    assert.ok(text.includes(',Sabang,'));
  });
}

// A city with summer time: on 30-03-2026 Berlin's zone field holds +2 (CEST),
// but the evenings of the conjunction of 19-03-2026 fell before the change,
// so the report reads them at +1 (CET); the reference places stay in WIB.
test('a city from the list: each evening at its zone\'s offset then', async () => {
  const rows = require('../js/support/load.js').pageModule('logic/location.js').parseCityTable(fs.readFileSync(path.join(__dirname, '../../web/page/cities.json'), 'utf8'));
  const label = 'Jerman — Berlin';
  const city = rows.find((r) => r.label === label);
  const before = await page.$eval('#hisabReport', (b) => b.textContent);
  await page.fill('#day', '2026-03-30');
  await page.fill('#citySearch', 'Berlin');
  await page.selectOption('#city', String(rows.indexOf(city)));
  await page.waitForFunction((l) => document.getElementById('location').textContent === l, label);
  assert.equal(await page.inputValue('#tz'), '2');
  await page.click('#calc');
  await page.$eval('#hisabSection', (e) => e.scrollIntoView());
  await page.waitForFunction((t) => document.querySelector('#hisabReport table') && document.getElementById('hisabReport').textContent !== t, before);
  const table = await page.$$eval('#hisabReport > .tablewrap tbody tr', (trs) => trs.map((tr) => [...tr.children].map((c) => c.textContent)));
  const ev = monthEvents('2026-03-30', 2)[0];
  for (const [col, day] of [[1, '2026-03-19'], [2, '2026-03-20']]) {
    const e = hisabEvening(ev.when, day, { ...city, tz: 1 });
    assert.equal(table[0][col], localFormat(e.sunset, 1).slice(11) + ' CET', day);
    assert.equal(table[1][col], localFormat(e.moonset, 1).slice(11) + ' CET', day);
  }
  const head = await page.$eval('#hisabReport .hisab-conj', (h) => h.textContent);
  assert.equal(head, `Ijtimak ${dateTimeText(ev.when, 1, 'CET', true)} • ${dateTimeText(ev.when, 0, 'UTC', true)}`);
  const gov = await page.$$eval('.hisab-places tbody tr td:nth-child(2)', (l) => l.map((c) => c.textContent));
  assert.ok(gov.length > 0 && gov.every((t) => / WIB$/.test(t)), gov.join(', '));
});

// The report names its month and its place: Surabaya from the list, the
// evening of 07-02-2027 (1 Ramadan 1448 H follows), on screen, in print and
// in the CSV; the notation is a choice the page remembers.
test('Surabaya, 07-02-2027: "Ramadan 1448" and "Surabaya" on screen, in print and in the CSV', async () => {
  const rows = require('../js/support/load.js').pageModule('logic/location.js').parseCityTable(
    fs.readFileSync(path.join(__dirname, '../../web/page/cities.json'), 'utf8'));
  const label = 'Indonesia — Kota Surabaya (Jawa Timur)';
  const i = rows.findIndex((r) => r.label === label);
  await page.fill('#day', '2027-02-07');
  await page.fill('#citySearch', 'Surabaya');
  await page.selectOption('#city', String(i));
  await page.waitForFunction((l) => document.getElementById('location').textContent === l, label);
  await page.click('#calc');
  await page.$eval('#hisabSection', (e) => e.scrollIntoView());
  await page.waitForFunction(() => /Ramadan 1448 H/.test(document.getElementById('hisabReport').textContent));
  const title = await page.$eval('#hisabReport .hisab-title', (h) => h.textContent);
  assert.equal(title, `Ramadan 1448 H • ${label}`);
  assert.match(await page.$eval('#hisabReport .meta', (p) => p.textContent), /K1 07-02-2027/);
  // In print the title stays.
  await page.evaluate(() => document.documentElement.setAttribute('data-print', 'hisab'));
  await page.emulateMedia({ media: 'print' });
  assert.ok(await page.$eval('#hisabReport .hisab-title', (h) => h.getBoundingClientRect().height > 0));
  // A month of one conjunction prints on one A4 page.
  const pdf = (await page.pdf({ format: 'A4', preferCSSPageSize: true })).toString('latin1');
  assert.equal((pdf.match(/\/Type\s*\/Page[^s]/g) || []).length, 1);
  await page.emulateMedia({ media: 'screen' });
  await page.evaluate(() => document.documentElement.removeAttribute('data-print'));
  // The CSV: the header row, then rows that name the month and the place.
  const [csv] = await Promise.all([page.waitForEvent('download'), page.click('#hisabCsv')]);
  assert.equal(csv.suggestedFilename(), 'data-hisab-hilal-Ramadan-1448-H.csv');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hisab-'));
  await csv.saveAs(path.join(dir, 'b.csv'));
  const lines = fs.readFileSync(path.join(dir, 'b.csv'), 'utf8').replace(/^\uFEFF/, '').split('\r\n');
  assert.match(lines[0], /^Bulan Hijriah,Tempat,/);
  assert.ok(lines[1].startsWith('Ramadan 1448 H,' + label + ',') && lines[2].startsWith('Ramadan 1448 H,' + label + ','), lines[1]);
  assert.match(lines[2], /,K1,2027-02-07,/);
  // Decimal on request, kept after a reload.
  await page.selectOption('#hisabNotation', 'decimal');
  const topo = () => page.$$eval('#hisabReport > .tablewrap tbody tr', (trs) => trs[5].children[2].textContent);
  assert.match(await topo(), /^[+-]\d+\.\d{3}°$/);
  await page.reload();
  assert.equal(await page.inputValue('#hisabNotation'), 'decimal');
  await page.selectOption('#hisabNotation', 'dms');
});

test('on a phone: the page does not scroll sideways, nothing runs off the screen', async () => {
  await page.$eval('#hisabSection', (e) => e.scrollIntoView());
  await page.waitForFunction(() => document.querySelector('#hisabReport .hisab-chart svg'));
  const { overflow, outside } = await phoneFit(page, '#hisabSection');
  assert.deepEqual({ overflow, outside }, { overflow: 0, outside: [] });
});
