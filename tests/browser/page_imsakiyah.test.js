'use strict';
// The night's middle and last third beside the cards and as the timetable's
// optional columns, and the imsakiyah printed for a mosque's board: its own
// title line (kept), the kab/kota's name, never the device's label, the
// sidang isbat's note under the government's calendar, on one A4 page.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { startSession, pauseClockAt, waitForStartup } = require('./support/harness');
const { calculate, tableRows, text } = require('./support/page');

// source: the city table's row of Jakarta; WIB.
const JAKARTA = { day: '2026-03-02', lat: '-6.2', lon: '106.8167', tz: '7', elev: '8' };
const minutes = (hhmm) => Number(hhmm.slice(0, 2)) * 60 + Number(hhmm.slice(3, 5));

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

async function ttReady(page) {
  await page.clock.runFor(50);
  await page.waitForFunction(() => !document.getElementById('ttPrint').disabled, null, { timeout: 20000, polling: 50 });
}

test('the night beside the cards and in the table: halves and thirds of this Magrib to the next Subuh, or to sunrise', async () => {
  const { page } = await s.openPage({ before: (p) => pauseClockAt(p, new Date('2026-03-02T09:00:00+07:00')) });
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  await ttReady(page);
  const rows = await tableRows(page, 'ttRows');
  const magrib = minutes(await text(page, 'timeMagrib'));
  // The next day's Subuh and Terbit from the same table (its row of 3 March).
  const next = rows[2];
  const end = { subuh: minutes(next[3]) + 1440, syuruq: minutes(next[4]) + 1440 };
  const shown = async () => [minutes(await text(page, 'timeTengahMalam')), minutes(await text(page, 'timeSepertigaMalam'))];
  const check = ([tengah, sepertiga], b) => {
    const t = tengah < magrib ? tengah + 1440 : tengah;
    const third = sepertiga < magrib ? sepertiga + 1440 : sepertiga;
    assert.ok(t - magrib - (b - t) >= 0 && t - magrib - (b - t) <= 1, `tengah ${tengah}`);
    assert.ok(third - magrib - 2 * (b - third) >= 0 && third - magrib - 2 * (b - third) <= 2, `sepertiga ${sepertiga}`);
  };
  const bySubuh = await shown();
  check(bySubuh, end.subuh);
  // The columns are there when asked for, the day's equal to the cards'.
  assert.equal(await page.isVisible('#ttRows tr:nth-child(2) td.tt-night'), false);
  await page.check('#ttNight');
  assert.equal(await page.isVisible('#ttRows tr:nth-child(2) td.tt-night'), true);
  assert.deepEqual(rows[1].slice(10, 12).map(minutes), bySubuh);
  await page.selectOption('#nightEnd', 'syuruq');
  await page.clock.runFor(50);
  const bySunrise = await shown();
  check(bySunrise, end.syuruq);
  // The longer night has the later middle (after midnight, the next date's clock).
  const after = (m) => (m < magrib ? m + 1440 : m);
  assert.ok(after(bySunrise[0]) > after(bySubuh[0]));
  await ttReady(page);
  assert.deepEqual((await tableRows(page, 'ttRows'))[1].slice(10, 12).map(minutes), bySunrise);
  await page.context().close();
});

test('the imsakiyah for a mosque\'s board: its title line kept, the kab/kota, the sidang isbat\'s note, one A4 page', async () => {
  const { page } = await s.openPage({ before: (p) => pauseClockAt(p, new Date('2026-02-10T09:00:00+07:00')) });
  // Coordinates typed: they are the title, never a label of their source.
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  await page.selectOption('#hijriCrit', 'mabims');
  await page.selectOption('#ttMode', 'hijriah');
  await ttReady(page);
  const title = () => page.$eval('#ttPrintPlace', (el) => el.textContent);
  assert.equal(await title(), 'Jadwal Salat -6.20000°, 106.81670°');
  assert.match(await page.$eval('#ttPrintIsbat', (el) => el.textContent), /^1 Ramadan dan 1 Syawal mengikuti keputusan sidang isbat Pemerintah/);
  // A city of the table: its name.
  await page.fill('#citySearch', 'semarang');
  const [value, label] = await page.$$eval('#city option', (os) => {
    const o = os.find((x) => /Semarang/.test(x.textContent));
    return [o.value, o.textContent];
  });
  await page.selectOption('#city', value);
  await ttReady(page);
  assert.equal(await title(), label);
  // The title line typed is kept over a reload.
  await page.fill('#ttHeadline', 'Masjid Al-Ikhlas • Imsakiyah 1447 H');
  assert.equal(await title(), 'Masjid Al-Ikhlas • Imsakiyah 1447 H');
  await page.reload();
  await waitForStartup(page);
  assert.equal(await page.inputValue('#ttHeadline'), 'Masjid Al-Ikhlas • Imsakiyah 1447 H');
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  await page.selectOption('#ttMode', 'hijriah');
  await page.check('#ttNight');
  await ttReady(page);
  assert.equal(await title(), 'Masjid Al-Ikhlas • Imsakiyah 1447 H');
  // Printed: one A4 page, the night's columns included.
  await page.emulateMedia({ media: null });
  const pdf = await page.pdf({ format: 'A4', preferCSSPageSize: true });
  const dir = process.env.IMSAKIYAH_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'imsakiyah-'));
  fs.writeFileSync(path.join(dir, 'imsakiyah.pdf'), pdf);
  const info = execFileSync('pdfinfo', [path.join(dir, 'imsakiyah.pdf')]).toString();
  assert.match(info, /^Pages:\s+1$/m);
  assert.match(info, /^Page size:\s+59[45]\.\d+ x 841\.\d+ pts \(A4\)/m);
  await page.context().close();
});
