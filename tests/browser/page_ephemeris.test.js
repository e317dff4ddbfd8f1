'use strict';
// The "Efemeris" section: computed once it is looked at, 24 hourly rows of
// the Sun and of the Moon in ° ′ ″ (as logic/ephemeris gives them, itself
// checked against astronomy-engine in tests/js/ephemeris.test.js), the
// zone's hours on request, a date outside the kernel refused, the CSV with
// bare numbers, the print on A4 landscape.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startSession } = require('./support/harness');
const { phoneFit } = require('./support/page');
const { pageModule, bindPage } = require('../js/support/load.js');

bindPage();
const { ephemerisHours } = pageModule('logic/ephemeris.js');
const { dmsText, hmsText, minutesText } = pageModule('logic/notation.js');

let s;
let page;
before(async () => {
  s = await startSession();
  ({ page } = await s.openPage({ acceptDownloads: true }));
});
after(async () => { if (s) await s.close(); });

const rowsOf = (which) => page.$$eval(`#ephTables .eph-wrap:nth-of-type(${which}) tbody tr`,
  (trs) => trs.map((tr) => [...tr.children].map((c) => c.textContent)));

test('2026-03-20: waits until looked at, then 24 rows of each body in the book\'s units', async () => {
  assert.equal(await page.$$eval('#ephTables tr', (l) => l.length), 0, 'computed before it was looked at');
  await page.$eval('#efemeris', (e) => e.scrollIntoView());
  // The page's date first, then the one asked for.
  await page.waitForFunction(() => document.querySelectorAll('#ephTables tbody tr').length === 48);
  assert.equal(await page.inputValue('#ephDay'), await page.inputValue('#day'));
  await page.fill('#ephDay', '2026-03-20');
  await page.dispatchEvent('#ephDay', 'change');
  await page.waitForFunction(() => /20-03-2026/.test(document.getElementById('ephTitle').textContent));
  const want = ephemerisHours('2026-03-20');
  const sun = await rowsOf(1);
  const moon = await rowsOf(2);
  assert.equal(sun.length, 24);
  assert.equal(moon.length, 24);
  sun.forEach((r, h) => {
    const w = want[h];
    assert.deepEqual(r, [String(h).padStart(2, '0'), dmsText(w.sun.lon), dmsText(w.sun.lonRate), dmsText(w.sun.lat, { sign: true }),
      hmsText(w.sun.ra / 15, { places: 2 }), dmsText(w.sun.dec, { sign: true }), w.sun.dist.toFixed(7), dmsText(w.sun.sd),
      dmsText(w.sun.obliquity), minutesText(w.sun.eot, { sign: true })]);
  });
  moon.forEach((r, h) => {
    assert.match(r[1], /^\d+° \d\d′ \d\d″$/);
    assert.equal(r[1], dmsText(want[h].moon.lon));
    assert.equal(r[6], dmsText(want[h].moon.hp));
    assert.equal(r[9], want[h].moon.illumination.toFixed(5));
  });
  // The Sun crosses the equinox that day: 359° before, 0° after.
  assert.match(sun[14][1], /^359° /);
  assert.match(sun[15][1], /^0° /);

  const [csv] = await Promise.all([page.waitForEvent('download'), page.click('#ephCsv')]);
  assert.equal(csv.suggestedFilename(), 'efemeris-2026-03-20-utc0.csv');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'eph-'));
  await csv.saveAs(path.join(dir, 'e.csv'));
  const lines = fs.readFileSync(path.join(dir, 'e.csv'), 'utf8').replace(/^\uFEFF/, '').trim().split('\r\n').map((l) => l.split(','));
  assert.equal(lines.length, 25);
  assert.equal(lines[0].length, 20);
  assert.equal(lines[0][2], 'Matahari bujur ekliptika tampak (°)');
  for (const l of lines.slice(1)) {
    assert.equal(l.length, 20);
    for (const cell of [l[0], ...l.slice(2)]) assert.match(cell, /^-?\d+(\.\d+)?$/, l.join('|'));
  }
  assert.equal(Number(lines[13][2]), Number(want[12].sun.lon.toFixed(6)));
  assert.equal(Number(lines[13][7]), Number(want[12].sun.dist.toFixed(7)));
  assert.equal(lines[13][1], '2026-03-20 12:00:00');
});

test('the zone\'s hours, a date outside the kernel, the print', async () => {
  await page.fill('#tz', '7');
  await page.selectOption('#ephZone', 'local');
  await page.waitForFunction(() => /jam UTC\+7|jam WIB/.test(document.getElementById('ephTitle').textContent));
  const want = ephemerisHours('2026-03-20', 7);
  const sun = await rowsOf(1);
  assert.equal(sun[0][1], dmsText(want[0].sun.lon));
  await page.selectOption('#ephZone', 'ut');
  await page.fill('#ephDay', '2080-01-01');
  await page.click('#ephCalc');
  await page.waitForFunction(() => document.querySelector('#ephTables .hisab-fail'));
  assert.match(await page.$eval('#ephTables', (b) => b.textContent), /2026-2076/);
  assert.ok(await page.$eval('#ephActions', (a) => a.hidden));
  await page.fill('#ephDay', '2026-03-20');
  await page.click('#ephCalc');
  await page.waitForFunction(() => document.querySelectorAll('#ephTables tbody tr').length === 48);
  // Printed alone, on A4 landscape pages.
  await page.evaluate(() => document.documentElement.setAttribute('data-print', 'efemeris'));
  await page.emulateMedia({ media: 'print' });
  const shown = await page.evaluate(() => ['efemeris', 'timetable', 'hisabSection'].map((id) => getComputedStyle(document.getElementById(id)).display));
  assert.deepEqual(shown, ['block', 'none', 'none']);
  const pdf = await page.pdf({ preferCSSPageSize: true });
  const boxes = pdf.toString('latin1').match(/\/MediaBox \[[^\]]*\]/g);
  assert.ok(boxes.length >= 1 && boxes.every((b) => /0 0 841\.9\d* 594\.9\d*/.test(b)), boxes.join(' '));
  await page.emulateMedia({ media: 'screen' });
});

test('on a phone: the tables scroll in their own boxes, the page does not scroll sideways', async () => {
  await page.$eval('#efemeris', (e) => e.scrollIntoView());
  await page.waitForFunction(() => document.querySelectorAll('#ephTables tbody tr').length === 48);
  const { overflow, outside } = await phoneFit(page, '#efemeris');
  assert.deepEqual({ overflow, outside }, { overflow: 0, outside: [] });
});
