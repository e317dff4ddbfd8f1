'use strict';
// The "Gerhana" section in the served page: the list of eclipses from the
// chosen date, the 3 March 2026 total lunar eclipse at Jakarta (its contacts
// as the page's own logic gives them, the Moon rising eclipsed, the salat
// window), the CSV and .ics downloads, the 2 August 2027 total solar eclipse
// at Makkah, the kab/kota table with its progress, cancel and CSV, and the
// section in both themes at 1280 and 390 px. The contacts themselves are
// checked against the agency's figures and astronomy-engine in
// tests/js/eclipse.test.js.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startSession } = require('./support/harness');
const { calculate } = require('./support/page');
const { PAGE } = require('../js/support/check.js');
const { ROOT, pageModule, bindPage } = require('../js/support/load.js');

bindPage();
const { eclipses, localEclipse } = pageModule('logic/eclipse.js');
const { localFormat } = pageModule('logic/time.js');

const SHOTS = process.env.VK_SHOTS || path.join(require('node:os').tmpdir(), 'vk-eclipse-shots');
const JAKARTA = { lat: '-6.1754', lon: '106.8272', tz: '7', elev: '8', ihtiyat: '0' };
const MAKKAH = { lat: '21.4225', lon: '39.8262', tz: '3', elev: '277', ihtiyat: '0' };
const ID_ZONES = ['Asia/Jakarta', 'Asia/Pontianak', 'Asia/Makassar', 'Asia/Jayapura'];

let s;
let page;
let errors;
before(async () => {
  fs.mkdirSync(SHOTS, { recursive: true });
  s = await startSession();
  ({ page, errors } = await s.openPage({ acceptDownloads: true, before: (p) => p.clock.setFixedTime(new Date('2026-02-20T06:00:00Z')) }));
});
after(async () => { if (s) await s.close(); });

async function open() {
  await page.$eval('#gerhana', (e) => e.scrollIntoView());
  await page.waitForFunction(() => document.querySelector('#eclipseReport table'));
}

const cellsOf = (sel) => page.$$eval(sel, (trs) => trs.map((tr) => [...tr.children].map((c) => c.textContent)));

test('Jakarta from 1 March 2026: the list, the total lunar eclipse, its contacts, the rising Moon and the window', async () => {
  // Nothing is computed before the section is looked at.
  const r = await calculate(page, { ...JAKARTA, day: '2026-03-01' });
  assert.equal(r.text, PAGE.DONE);
  assert.equal(await page.$eval('#eclipseReport', (e) => e.children.length), 0);
  // Reached through the header's section links like the others.
  const links = await page.$$eval('#sectionNav a', (as) => as.map((a) => [a.textContent, a.getAttribute('href')]));
  assert.ok(links.some(([text, href]) => text === 'Gerhana' && href === '#gerhana'), JSON.stringify(links));
  await page.click('#sectionNav a[href="#gerhana"]');
  await open();
  const start = Date.UTC(2026, 2, 1) - 7 * 3600000;
  const want = eclipses(start, start + 3 * 366 * 86400000).slice(0, 8);
  const list = await cellsOf('#eclipseList tbody tr');
  assert.equal(list.length, want.length);
  assert.deepEqual(list[0], ['03-03-2026', 'Gerhana Bulan Total', 'Terlihat']);
  assert.equal(list[1][1], 'Gerhana Matahari Total');
  const e = want[0];
  const here = localEclipse(e, -6.1754, 106.8272, 8);
  const head = await page.$$eval('.ecl-contacts thead th', (ths) => ths.map((h) => h.textContent));
  assert.equal(head[1], 'Waktu (WIB)');
  const rows = await cellsOf('.ecl-contacts tbody tr');
  const names = ['P1', 'U1', 'U2', 'max', 'U3', 'U4', 'P4'];
  assert.deepEqual(rows.map((x) => x[1]), names.map((n) => localFormat(here.contacts[n], 7).slice(11)));
  // Below the horizon at P1, U1 and U2 (the Moon rises in totality).
  assert.deepEqual(rows.map((x) => x[4]), names.map((n) => (here.below.includes(n) ? 'di bawah ufuk' : '')));
  const notes = await page.$$eval('.ecl-note', (ps) => ps.map((p) => p.textContent));
  assert.ok(notes.includes('Bulan terbit dalam keadaan gerhana pukul ' + localFormat(here.rise, 7).slice(11)), notes.join(' | '));
  const salat = await page.$eval('.ecl-salat', (p) => p.textContent);
  assert.equal(salat, `Salat gerhana (khusuf): ${localFormat(here.salat.start, 7).slice(11)} – ${localFormat(here.salat.end, 7).slice(11)} WIB`);
  assert.ok(await page.$('.ecl-figure svg circle.ecl-umbra'));

  const [csv] = await Promise.all([page.waitForEvent('download'), page.click('#eclipseCsv')]);
  assert.equal(csv.suggestedFilename(), 'gerhana-2026-03-03.csv');
  const lines = fs.readFileSync(await csv.path(), 'utf8').replace(/^\ufeff/, '').trim().split('\r\n');
  assert.equal(lines.length, 8);
  assert.ok(lines[3].startsWith('U2,' + localFormat(here.contacts.U2, 7) + ',WIB,'), lines[3]);
  const [ics] = await Promise.all([page.waitForEvent('download'), page.click('#eclipseIcs')]);
  const cal = fs.readFileSync(await ics.path(), 'utf8');
  assert.equal((cal.match(/BEGIN:VEVENT/g) || []).length, 2);
  assert.match(cal, /SUMMARY:Gerhana Bulan Total/);
  assert.match(cal, new RegExp('DTSTART;TZID=UTC\\+0700:' + localFormat(here.salat.start, 7).replace(/[-:]/g, '').replace(' ', 'T')));
});

test('every Indonesian place for 3 March 2026: progress, cancel, the table and its CSV', async () => {
  const cities = require('../js/support/load.js').pageModule('logic/location.js').parseCityTable(
    fs.readFileSync(path.join(ROOT, 'web/page/cities.json'), 'utf8'));
  const total = cities.filter((c) => ID_ZONES.includes(c.zone)).length;
  assert.ok(!(await page.$eval('#eclipseAllRun', (b) => b.disabled)));
  // Cancelled before its first slice: nothing computed, no CSV, the run button back.
  await page.evaluate(() => {
    document.getElementById('eclipseAllRun').click();
    document.getElementById('eclipseAllCancel').click();
  });
  await page.waitForTimeout(200);
  assert.equal(await page.$eval('#eclipseAllStatus', (p) => p.textContent), `Dibatalkan setelah 0 dari ${total} tempat.`);
  assert.equal(await page.$$eval('.ecl-all tbody tr', (trs) => trs.length), 0);
  assert.ok(await page.$eval('#eclipseAllCsv', (b) => b.disabled));
  assert.ok(await page.$eval('#eclipseAllProgress', (p) => p.hidden));
  await page.click('#eclipseAllRun');
  await page.waitForFunction(() => /dihitung/.test(document.getElementById('eclipseAllStatus').textContent), null, { timeout: 120000 });
  const rows = await cellsOf('.ecl-all tbody tr');
  assert.equal(rows.length, total);
  const jakarta = cities.find((c) => c.zone === 'Asia/Jakarta' && /^Jakarta/.test(c.name)) || cities.find((c) => c.zone === 'Asia/Jakarta');
  const row = rows.find((x) => x[0] === jakarta.name);
  const e = eclipses(Date.UTC(2026, 2, 2), Date.UTC(2026, 2, 4))[0];
  const here = localEclipse(e, jakarta.lat, jakarta.lon, jakarta.elev);
  assert.deepEqual(row.slice(1, 9), ['WIB', ...['P1', 'U1', 'U2', 'max', 'U3', 'U4', 'P4'].map((n) => localFormat(here.contacts[n], 7).slice(11))]);
  // The Moon rises during the eclipse at Jakarta and sets after it.
  assert.deepEqual(row.slice(9, 11), [localFormat(here.rise, 7).slice(11), '—']);
  // Printed, every column stays within an A4 page's width (210 mm less the margins, at 96 px per inch).
  await page.evaluate(() => document.documentElement.setAttribute('data-print', 'eclipse'));
  await page.emulateMedia({ media: 'print' });
  await page.setViewportSize({ width: 718, height: 1000 });
  const beyond = await page.$eval('.ecl-all table', (table) => table.getBoundingClientRect().right - document.getElementById('gerhana').getBoundingClientRect().right);
  await page.emulateMedia({ media: 'screen' });
  await page.setViewportSize({ width: 1280, height: 720 });
  await page.evaluate(() => document.documentElement.removeAttribute('data-print'));
  assert.ok(beyond <= 0, `the printed kab/kota table runs ${beyond}px past the page`);
  const [csv] = await Promise.all([page.waitForEvent('download'), page.click('#eclipseAllCsv')]);
  const lines = fs.readFileSync(await csv.path(), 'utf8').replace(/^\ufeff/, '').trim().split('\r\n');
  assert.equal(lines.length, total + 1);
  // Another place, the same eclipse: the table stays.
  await calculate(page, { ...JAKARTA, lat: '-7.25', day: '2026-03-01' });
  assert.equal(await page.$$eval('.ecl-all tbody tr', (trs) => trs.length), total);
});

test('Makkah from 1 August 2027: the total solar eclipse, its totality and the Sun\'s disc', async () => {
  await calculate(page, { ...MAKKAH, day: '2027-08-01' });
  await open();
  const list = await cellsOf('#eclipseList tbody tr');
  assert.deepEqual(list[0], ['02-08-2027', 'Gerhana Matahari Total', 'Terlihat']);
  const rows = await cellsOf('.ecl-contacts tbody tr');
  assert.deepEqual(rows.map((x) => x[0].slice(0, 2)), ['C1', 'C2', 'Pu', 'C3', 'C4']);
  assert.ok(await page.$('.ecl-figure svg circle.ecl-sun'));
  const figures = await cellsOf('#eclipseFigures .metric');
  const dur = figures.find((x) => x[0] === 'Durasi fase total/cincin di lokasi Anda');
  assert.match(dur[1], /^0 j 0[56] m \d\d d$/);
});

test('the section in both themes at 1280 and 390 px', async () => {
  await calculate(page, { ...JAKARTA, day: '2026-03-01' });
  await open();
  await page.click('#eclipseList tbody tr:first-child .ecl-pick');
  for (const [theme, width, height] of [['dark', 1280, 800], ['light', 1280, 800], ['dark', 390, 844], ['light', 390, 844]]) {
    await page.setViewportSize({ width, height });
    await page.selectOption('#theme', theme);
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    assert.ok(overflow <= 0, `page wider than the viewport by ${overflow}px at ${width}`);
    // Each eclipse's type and the contacts' notes keep to one line, a phone's narrow list included.
    const wrapped = await page.$$eval('#eclipseList tbody td, .ecl-contacts td:last-child', (cells) => cells.filter((c) => {
      const r = document.createRange();
      r.selectNodeContents(c);
      return new Set([...r.getClientRects()].map((x) => Math.round(x.top))).size > 1;
    }).map((c) => c.textContent));
    assert.deepEqual(wrapped, [], `wrapped at ${width}`);
    await page.$eval('#gerhana', (e) => e.scrollIntoView());
    await page.screenshot({ path: path.join(SHOTS, `eclipse-${theme}-${width}.png`) });
    await (await page.$('#gerhana')).screenshot({ path: path.join(SHOTS, `eclipse-section-${theme}-${width}.png`) });
  }
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.selectOption('#theme', 'dark');
  assert.deepEqual(errors, []);
});
