'use strict';
// The "Kalender Hijriah" choice and a sidang isbat move in the served page:
// the header, the timetable's Hijri column and title, the imsakiyah, the
// converter's default and both exports follow them, and both survive a
// reload; a refused move is explained, an undo restores the hisab. References:
// 1 Ramadan 1447 H = Kamis 19-02-2026 for the government (sidang isbat
// 17-02-2026), Rabu 18-02-2026 by KHGT (Muhammadiyah); 1 Syawal 1447 H =
// Sabtu 21-03-2026 by the government's hisab, Jumat 20-03-2026 by KHGT.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const ICAL = require('ical.js');
const { startSession } = require('./support/harness');
const { calculate, tableRows, text } = require('./support/page');

const JAKARTA = { lat: '-6.2', lon: '106.8167', tz: '7', elev: '8', ihtiyat: '0' };
const GOV = 'Pemerintah (Neo-MABIMS)';
const LONG = { timeout: 120000 };

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

// 12:00 local on 20-03-2026 in Jakarta: 1 Syawal by KHGT, 30 Ramadan by the government's hisab.
const fixed = { before: (p) => p.clock.setFixedTime(new Date('2026-03-20T05:00:00Z')) };

const header = (page) => text(page, 'hijriToday');
async function headerIs(page, want) {
  await page.waitForFunction((w) => document.getElementById('hijriToday').textContent === w, want, LONG)
    .catch(() => {});
  assert.equal(await header(page), want);
}
async function ttReady(page) {
  await page.waitForFunction(() => !document.getElementById('ttPrint').disabled, null, LONG);
}
async function calendarReady(page) {
  await page.$eval('#hijriCalendar', (e) => e.scrollIntoView());
  await page.waitForFunction(() => document.getElementById('hcalRows').children.length === 12 &&
    !document.getElementById('hcalIcs').disabled, null, LONG);
}
async function grab(page, id) {
  const [d] = await Promise.all([page.waitForEvent('download'), page.click('#' + id)]);
  return { name: d.suggestedFilename(), text: fs.readFileSync(await d.path(), 'utf8').replace(/^\ufeff/, '') };
}
const csvLines = (t) => t.trimEnd().split('\r\n');
function icsEvents(t) {
  const comp = new ICAL.Component(ICAL.parse(t));
  for (const z of comp.getAllSubcomponents('vtimezone')) ICAL.TimezoneService.register(z);
  return comp.getAllSubcomponents('vevent').map((v) => new ICAL.Event(v));
}
// The converter's two answers, once both are in.
async function converter(page, want) {
  await page.waitForFunction((w) => document.getElementById('hcalToHOut').textContent.includes(w[0]) &&
    document.getElementById('hcalToGOut').textContent.includes(w[1]), want, LONG).catch(() => {});
  return [await text(page, 'hcalToHOut'), await text(page, 'hcalToGOut')];
}
test('the choice and a sidang isbat move reach the header, timetable, imsakiyah, converter and exports, and stay', async () => {
  const { page, errors } = await s.openPage(fixed);
  await headerIs(page, '1 Syawal 1447 H • KHGT');
  assert.equal(await page.$eval('#hijriCrit', (el) => el.value), 'khgt');

  await page.selectOption('#hijriCrit', 'mabims');
  await headerIs(page, '30 Ramadan 1447 H • ' + GOV);
  assert.equal((await calculate(page, { ...JAKARTA, day: '2026-03-20' })).cls, 'ok');
  await ttReady(page);
  let rows = await tableRows(page, 'ttRows');
  assert.deepEqual(rows[19].slice(0, 2), ['Jum, 20-03-2026', '30 Ramadan']);
  assert.equal(await text(page, 'ttHijriHead'), GOV);
  assert.match(await text(page, 'ttNote'), /Tanggal Hijriah menurut Pemerintah \(Neo-MABIMS\)\./);

  // The imsakiyah: the government's Ramadan, 19-02 .. 20-03-2026.
  await page.selectOption('#ttMode', 'hijriah');
  await ttReady(page);
  assert.equal(await page.$eval('#ttHijriMonth', (el) => el.value), '8', 'Ramadan holds 20-03 for the government');
  rows = await tableRows(page, 'ttRows');
  assert.equal(rows.length, 30);
  assert.deepEqual(rows[0].slice(0, 2), ['Kam, 19-02-2026', '1 Ramadan 1447']);
  assert.equal(await text(page, 'ttTitle'), 'Imsakiyah Ramadan 1447 H • ' + GOV);
  // Printed, KHGT's date stands beside the government's where they differ.
  assert.equal(await page.$eval('#ttRows tr:first-child td:nth-child(2)', (td) => td.dataset.other), 'KHGT: 2 Ramadan');
  const ttCsv = await grab(page, 'ttCsv');
  assert.equal(ttCsv.name, 'imsakiyah-ramadan-1447.csv');
  assert.deepEqual(csvLines(ttCsv.text)[0].split(',').slice(0, 3), ['Tanggal', 'Hari', 'Hijriah (Pemerintah (Neo-MABIMS))']);
  assert.deepEqual(csvLines(ttCsv.text)[1].split(',').slice(0, 3), ['2026-02-19', 'Kamis', '1 Ramadan 1447']);

  // The converter starts from today under the choice, the chosen calendar first.
  await calendarReady(page);
  assert.deepEqual(await converter(page, ['Syawal', 'Jumat']), [
    'Jumat Legi, 20-03-2026\n' + GOV + ': 30 Ramadan 1447 H\nKHGT: 1 Syawal 1447 H',
    GOV + ': Jumat Legi, 20-03-2026\nKHGT: Kamis Kliwon, 19-03-2026',
  ]);
  let ics = await grab(page, 'hcalIcs');
  assert.equal(ics.name, 'kalender-hijriah-1447-mabims.ics');
  assert.ok(icsEvents(ics.text).some((e) => e.startDate.toString() === '2026-02-19' && e.summary === '1 Ramadan 1447 H (Neo-MABIMS)'));

  // The sidang isbat: a later Ramadan would give Syakban 31 days and is refused;
  // Syawal a day earlier is taken.
  await page.click('#isbat summary');
  await page.selectOption('#isbatMonth', '8');
  await page.fill('#isbatYear', '1447');
  await page.click('#isbatLater');
  await page.waitForFunction(() => /^Tidak dapat/.test(document.getElementById('isbatMsg').textContent), null, LONG);
  assert.equal(await text(page, 'isbatMsg'),
    'Tidak dapat disesuaikan: Syakban 1447 H akan menjadi 31 hari, padahal bulan Hijriah selalu 29 atau 30 hari.');
  await page.selectOption('#isbatMonth', '9');
  await page.click('#isbatEarlier');
  await page.waitForFunction(() => /disesuaikan\.$/.test(document.getElementById('isbatMsg').textContent), null, LONG);
  assert.equal(await text(page, 'isbatMsg'), 'Awal Syawal 1447 H menurut ' + GOV + ': Jumat Legi, 20-03-2026 • disesuaikan.');
  await headerIs(page, '1 Syawal 1447 H • ' + GOV + ' • disesuaikan');
  await calendarReady(page);
  const syawal = await page.$eval('#hcalRows tr:nth-child(10) td:nth-child(3)', (td) => td.textContent);
  assert.match(syawal, /^Jumat Legi, 20-03-2026 disesuaikanHisab: Sabtu Pahing, 21-03-2026/);
  assert.deepEqual(await converter(page, ['(disesuaikan)', '(disesuaikan)']), [
    'Jumat Legi, 20-03-2026\n' + GOV + ': 1 Syawal 1447 H (disesuaikan)\nKHGT: 1 Syawal 1447 H',
    GOV + ': Jumat Legi, 20-03-2026 (disesuaikan)\nKHGT: Jumat Legi, 20-03-2026',
  ]);
  ics = await grab(page, 'hcalIcs');
  const fitri = icsEvents(ics.text).find((e) => e.startDate.toString() === '2026-03-20');
  assert.equal(fitri.summary, '1 Syawal (Idulfitri) 1447 H (Neo-MABIMS) • disesuaikan');
  const calCsv = await grab(page, 'hcalCsv');
  assert.equal(calCsv.name, 'kalender-hijriah-1447-mabims.csv');
  const syawalLine = csvLines(calCsv.text).find((l) => l.startsWith('Syawal,'));
  assert.match(syawalLine, /^Syawal,1447,2026-03-20,.*,"disesuaikan dengan keputusan sidang isbat, 1 hari lebih awal/);

  // The imsakiyah now has 29 days; the month view marks the moved 1st.
  rows = await tableRows(page, 'ttRows');
  assert.equal(rows.length, 29);
  assert.match(await text(page, 'ttNote'), /Akhir Ramadan 1447 H mengikuti awal Syawal 1447 H yang disesuaikan dengan keputusan sidang isbat/);
  assert.deepEqual(rows[28].slice(0, 2), ['Kam, 19-03-2026', '29 Ramadan']);
  const ttIcs = await grab(page, 'ttIcs');
  const evs = icsEvents(ttIcs.text);
  assert.equal(evs.length, 29 * 6); // Imsak and the five prayers
  assert.equal(evs.map((e) => e.startDate.toString().slice(0, 10)).sort().pop(), '2026-03-19');
  // The moved month itself: its title and first day say so.
  await page.selectOption('#ttHijriMonth', '9');
  await ttReady(page);
  assert.equal(await text(page, 'ttTitle'), 'Jadwal Salat Syawal 1447 H • ' + GOV + ' • disesuaikan');
  assert.deepEqual((await tableRows(page, 'ttRows'))[0].slice(0, 2), ['Jum, 20-03-2026', '1 Syawal 1447 (disesuaikan)']);
  await page.selectOption('#ttMode', 'masehi');
  await ttReady(page);
  rows = await tableRows(page, 'ttRows');
  assert.deepEqual(rows[19].slice(0, 2), ['Jum, 20-03-2026', '1 Syawal 1447 (disesuaikan)']);
  assert.match(await text(page, 'ttNote'), /Awal Syawal 1447 H disesuaikan dengan keputusan sidang isbat, 1 hari lebih awal dari hisab \(Sabtu Pahing, 21-03-2026\)\./);
  const gCsv = await grab(page, 'ttCsv');
  assert.ok(csvLines(gCsv.text).some((l) => l.startsWith('2026-03-20,Jumat,1 Syawal 1447 (disesuaikan),')));

  // Both stay after a reload; the undo is one button and stays undone.
  await page.reload();
  await headerIs(page, '1 Syawal 1447 H • ' + GOV + ' • disesuaikan');
  assert.equal(await page.$eval('#hijriCrit', (el) => el.value), 'mabims');
  await page.click('#isbat summary');
  await page.waitForFunction(() => /hisab: Sabtu Pahing, 21-03-2026/.test(document.getElementById('isbatList').textContent), null, LONG);
  await page.click('#isbatList button');
  await headerIs(page, '30 Ramadan 1447 H • ' + GOV);
  await page.reload();
  await headerIs(page, '30 Ramadan 1447 H • ' + GOV);
  assert.equal(await page.$eval('#isbatList', (el) => el.children.length), 0);
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('stored junk falls back to KHGT and the hisab', async () => {
  const { page } = await s.openPage({
    before: async (p) => {
      await p.clock.setFixedTime(new Date('2026-03-20T05:00:00Z'));
      await p.addInitScript(() => {
        localStorage.setItem('vendrakoli_kalender', 'pemerintah');
        localStorage.setItem('vendrakoli_isbat', '{"324":5}');
      });
    },
  });
  await headerIs(page, '1 Syawal 1447 H • KHGT');
  await page.selectOption('#hijriCrit', 'mabims');
  await headerIs(page, '30 Ramadan 1447 H • ' + GOV);
  await page.context().close();
});
