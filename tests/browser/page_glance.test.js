'use strict';
// "Indonesia sekilas" for the evening of 07-02-2027: each quantity's least
// and greatest over the reference places and every kab/kota, with the place
// (as logic/glance gives them, checked against astronomy-engine in
// tests/js/glance.test.js), the chosen places side by side, the CSV.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startSession } = require('./support/harness');
const { calculate, phoneFit } = require('./support/page');
const { pageModule, bindPage } = require('../js/support/load.js');

bindPage();
const { glancePlaces, glanceSteps, glanceRanges } = pageModule('logic/glance.js');
const { monthEvents } = pageModule('logic/lunar.js');
const { t } = pageModule('text/text.js');
const CITIES = pageModule('logic/location.js').parseCityTable(
  fs.readFileSync(path.join(__dirname, '../../web/page/cities.json'), 'utf8'));

let s;
let page;
before(async () => { s = await startSession(); ({ page } = await s.openPage({ acceptDownloads: true })); });
after(async () => { if (s) await s.close(); });

test('07-02-2027: the country\'s ranges with their places, six places side by side, every place in the CSV', async () => {
  await calculate(page, { lat: '-7.2575', lon: '112.7521', tz: '7', elev: '5', ihtiyat: '0', day: '2027-02-07' });
  await page.$eval('#indonesia', (e) => e.scrollIntoView());
  await page.waitForFunction(() => document.querySelector('#glanceReport table'), null, { timeout: 60000 });
  const places = glancePlaces(CITIES);
  const ev = monthEvents('2027-02-07', 7)[0];
  const gen = glanceSteps(ev.when, '2027-02-07', places);
  let r;
  do r = gen.next(); while (!r.done);
  const ranges = glanceRanges(r.value);
  assert.match(await page.$eval('#glanceReport .hisab-title', (h) => h.textContent), new RegExp(`^Ramadan 1448 H • petang 07-02-2027 • ${places.length} tempat$`));
  const tables = await page.$$eval('#glanceReport table', (ts) => ts.map((tb) => [...tb.querySelectorAll('tbody tr')].map((tr) => [...tr.children].map((c) => c.textContent))));
  assert.equal(tables.length, 2);
  assert.deepEqual(tables[0].map((row) => row[0]), ranges.map((x) => t('efemeris.q.' + x.id)));
  // Each place named holds the extreme, to the sunset's millisecond (sea-level places tie on the Sun's depression).
  const byName = new Map(r.value.map((x) => [x.place.name, x.e]));
  const { hisabQuantity } = pageModule('logic/hisabtable.js');
  ranges.forEach((x, i) => {
    const q = hisabQuantity(x.id);
    for (const [col, want] of [[2, x.min], [4, x.max]]) {
      const e = byName.get(tables[0][i][col]);
      assert.ok(e && Math.abs(q.get(e) - want.value) < 1e-5, `${x.id}: ${JSON.stringify(tables[0][i])} vs ${JSON.stringify(want)}`);
    }
  });
  const side = await page.$$eval('#glanceReport .tablewrap:last-child thead th', (l) => l.map((h) => h.textContent));
  assert.deepEqual(side, ['Besaran', 'Sabang', 'Jakarta', 'Surabaya', 'Makassar', 'Merauke', 'Jayapura']);
  assert.ok(tables[1].every((row) => row.length === 7 && row.slice(1).every((c) => c && c !== '—')), 'all quantities at every place');

  const [csv] = await Promise.all([page.waitForEvent('download'), page.click('#glanceCsv')]);
  assert.equal(csv.suggestedFilename(), 'indonesia-sekilas-2027-02-07.csv');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'glance-'));
  await csv.saveAs(path.join(dir, 'g.csv'));
  const lines = fs.readFileSync(path.join(dir, 'g.csv'), 'utf8').replace(/^\uFEFF/, '').trim().split('\r\n');
  assert.equal(lines.length, 1 + places.length);
  assert.match(lines[0], /^Bulan Hijriah,Tempat,Lintang \(°\),Bujur \(°\),Elevasi \(m\),Tanggal petang,/);
  assert.ok(lines.slice(1).every((l) => l.startsWith('Ramadan 1448 H,')), lines[1]);
  assert.match(lines[1], /^Ramadan 1448 H,Sabang,5\.8933,95\.3214,0,2027-02-07,2027-02-07 18:49:\d\d,/);
});

test('on a phone: the page does not scroll sideways and every quantity\'s label and value keeps to two lines', async () => {
  assert.ok(await page.$('#glanceReport table'));
  assert.deepEqual(await phoneFit(page, '#indonesia'), { overflow: 0, outside: [], tall: [] });
});

test('at 1280 px: the ranges fit their box, a kab/kota\'s long name wraps in its column and no label takes more than two lines', async () => {
  await page.setViewportSize({ width: 1280, height: 720 });
  const fit = await page.$eval('#glanceReport .glance-ranges', (wrap) => {
    const lines = (el) => {
      const r = document.createRange();
      r.selectNodeContents(el);
      return new Set([...r.getClientRects()].filter((x) => x.width > 0).map((x) => Math.round(x.bottom))).size;
    };
    return { scrolls: wrap.scrollWidth > wrap.clientWidth + 1, tall: [...wrap.querySelectorAll('th, td')].filter((c) => lines(c) > 2).map((c) => c.textContent) };
  });
  assert.deepEqual(fit, { scrolls: false, tall: [] });
});
