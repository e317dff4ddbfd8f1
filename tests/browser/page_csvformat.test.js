'use strict';
// "Format CSV": the downloads with a comma by default, with semicolons and
// decimal commas for spreadsheets under Indonesian regional settings once
// chosen, and the choice kept between visits.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { startSession } = require('./support/harness');
const { calculate } = require('./support/page');

const JAKARTA = { day: '2026-03-20', lat: '-6.2', lon: '106.8167', tz: '7', elev: '8' };

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

async function grab(page, id) {
  const [d] = await Promise.all([page.waitForEvent('download'), page.click('#' + id)]);
  return fs.readFileSync(await d.path(), 'utf8').replace(/^\ufeff/, '').trimEnd().split('\r\n');
}

test('the CSV downloads follow the chosen format, kept between visits', async () => {
  const { page, context } = await s.openPage({ acceptDownloads: true });
  await calculate(page, JAKARTA);
  await page.waitForSelector('#ttPrint:not([disabled])', { timeout: 60000 });
  const comma = await grab(page, 'ttCsv');
  assert.match(comma[20], /^2026-03-20,Jumat,/);
  await page.selectOption('#csvFormat', 'semicolon');
  const semicolon = await grab(page, 'ttCsv');
  assert.equal(semicolon.length, comma.length);
  assert.match(semicolon[20], /^2026-03-20;Jumat;/);
  // The same cells, only the separators differ (the timetable holds no decimals).
  assert.deepEqual(semicolon.map((l) => l.split(';')), comma.map((l) => l.split(',')));
  // The Ephemeris table's CSV holds bare numbers: each decimal with a decimal comma.
  await page.click('#sectionNav a[href="#efemeris"]');
  await page.waitForSelector('#ephTables table', { timeout: 60000 });
  const cells = (await grab(page, 'ephCsv')).flatMap((l) => l.split(';'));
  assert.ok(cells.some((c) => /^-?\d+,\d+$/.test(c)), 'no decimal comma in the Ephemeris CSV');
  assert.deepEqual(cells.filter((c) => /^-?\d+\.\d+$/.test(c)), [], 'decimals with a point');
  // A later visit of the same address keeps the choice.
  const again = await context.newPage();
  await again.goto(s.url);
  await again.waitForFunction(() => document.getElementById('clock-face').textContent !== '--:--:--');
  assert.equal(await again.$eval('#csvFormat', (el) => el.value), 'semicolon');
  await context.close();
});
