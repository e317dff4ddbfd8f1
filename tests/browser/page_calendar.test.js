'use strict';
// The Hijri calendar section and the header date in the served page. References:
// KHGT 1447 H as Muhammadiyah published it (Ramadan 18-02-2026, Syawal
// 20-03-2026), the government's 1 Ramadan (19-02-2026) and 1 Syawal
// (21-03-2026) 1447 H, and the pasaran of 18-02-2026 (Rabu Legi).
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const ICAL = require('ical.js');
const { startSession } = require('./support/harness');
const { calculate, tableRows, text } = require('./support/page');

const JAKARTA = { lat: '-6.2', lon: '106.8167', tz: '7', elev: '8', ihtiyat: '0' };
const OUT = 'di luar ephemeris';

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

const fixedAt = (iso) => ({ before: (p) => p.clock.setFixedTime(new Date(iso)) });
// The year is worked out once the section has been in view, as a reader scrolls to it.
async function tableReady(page) {
  await page.$eval('#hijriCalendar', (e) => e.scrollIntoView());
  await page.waitForFunction(
    () => document.getElementById('hcalRows').children.length === 12 && !document.getElementById('hcalIcs').disabled,
    null, { timeout: 120000 });
}

// [name cell, KHGT cell, Neo-MABIMS cell, lengths] per row, main line only.
async function yearRows(page) {
  return page.$$eval('#hcalRows tr', (rows) => rows.map((r) => ({
    cells: Array.from(r.cells, (c) => c.querySelector('.hcal-main').textContent),
    sub: Array.from(r.cells, (c) => (c.querySelector('.hcal-sub') || {}).textContent || ''),
    diff: r.classList.contains('is-diff'),
    mark: (r.querySelector('.hcal-mark') || {}).textContent || '',
  })));
}

test('1447 H: the months before the kernel are not guessed, Ramadan and Syawal differ by a day', async () => {
  const { page, errors } = await s.openPage(fixedAt('2026-02-18T05:00:00Z'));
  await tableReady(page);
  assert.equal(await page.$eval('#hcalYear', (el) => el.value), '1447');
  const rows = await yearRows(page);
  assert.deepEqual(rows.map((r) => r.cells[0]), ['Muharam', 'Safar', 'Rabiulawal', 'Rabiulakhir', 'Jumadilawal',
    'Jumadilakhir', 'Rajab', 'Syakban', 'Ramadan', 'Syawal', 'Zulkaidah', 'Zulhijah']);
  for (const r of rows.slice(0, 7)) assert.deepEqual(r.cells.slice(1, 3), [OUT, OUT]);
  assert.deepEqual(rows[8].cells.slice(1, 3), ['Rabu Legi, 18-02-2026', 'Kamis Pahing, 19-02-2026']);
  assert.deepEqual(rows[9].cells.slice(1, 3), ['Jumat Legi, 20-03-2026', 'Sabtu Pahing, 21-03-2026']);
  assert.ok(rows[8].diff && rows[9].diff && !rows[7].diff);
  assert.equal(rows[8].mark, 'Beda 1 hari');
  assert.match(rows[8].sub[1], /^PKG 2 • 56\.000°, -160\.000°$/);
  assert.match(rows[9].sub[2], /^ISTIKMAL • tertinggi Sabang 3\.13° \/ 6\.10°$/);
  assert.equal(rows[11].cells[1], 'Senin Kliwon, 18-05-2026');
  const major = await tableRows(page, 'hcalMajor');
  assert.deepEqual(major.map((r) => r.slice(1)), [
    [OUT, OUT], [OUT, OUT], [OUT, OUT], [OUT, OUT],
    ['Selasa Legi, 03-02-2026', 'Selasa Legi, 03-02-2026'],
    ['Rabu Legi, 18-02-2026', 'Kamis Pahing, 19-02-2026'],
    ['Jumat Pahing, 06-03-2026', 'Sabtu Pon, 07-03-2026'],
    ['Jumat Legi, 20-03-2026', 'Sabtu Pahing, 21-03-2026'],
    ['Selasa Pon, 26-05-2026', 'Selasa Pon, 26-05-2026'],
    ['Rabu Wage, 27-05-2026', 'Rabu Wage, 27-05-2026'],
  ]);
  // The header: today at the zone field's date (zone 7 from the device).
  await page.waitForFunction(() => document.getElementById('hijriToday').textContent !== '');
  assert.equal(await text(page, 'hijriToday'), '1 Ramadan 1447 H • KHGT');
  assert.deepEqual(errors, []);
  await page.context().close();
});

// Notifications that the page may use (the reminders), recorded.
const grantedNotifications = (p) => p.addInitScript(() => {
  window.__notes = [];
  class FakeNotification {
    constructor(title, opts) { window.__notes.push({ title, body: opts && opts.body }); }
    static requestPermission() { return Promise.resolve('granted'); }
  }
  FakeNotification.permission = 'granted';
  window.Notification = FakeNotification;
});

const REMINDERS_ON = 'Pengingat aktif untuk jadwal hari ini selama halaman ini terbuka.';
const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// axe-core's serious and critical findings inside the calendar section.
async function calendarFindings(page) {
  await page.addScriptTag({ content: AXE });
  return page.evaluate(async () => (await window.axe.run({ include: ['#hijriCalendar'] }, { resultTypes: ['violations'] }))
    .violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(' | ')));
}

// Which of the given elements lie inside the viewport, at least in part.
async function inView(page, ids) {
  return page.evaluate((list) => list.map((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return r.bottom > 0 && r.top < window.innerHeight && r.height > 0;
  }), ids);
}

test('a row opens its month\'s details and leaves the date, the schedule and the reminders alone', async () => {
  const { page, errors } = await s.openPage({ before: async (p) => { await fixedAt('2026-02-18T05:00:00Z').before(p); await grantedNotifications(p); } });
  await calculate(page, { ...JAKARTA, day: '2026-02-18' });
  await page.check('#reminderToggle');
  await page.waitForFunction((t) => document.getElementById('reminderInfo').textContent === t, REMINDERS_ON);
  const cards = await page.$eval('#timeMagrib', (el) => el.textContent);
  const conj = await tableRows(page, 'conjRows');
  await tableReady(page);
  await page.click('#hcalRows tr:nth-child(10)');
  // The details: the conjunction, every calendar rule's decision, the reference places.
  await page.waitForFunction(() => document.querySelector('#hcalDetail [data-crit="yallop"]') !== null, null, { timeout: 60000 });
  assert.equal(await text(page, 'hcalDetailTitle'), 'Rincian Syawal 1447 H');
  const lines = await page.$$eval('#hcalDetail li', (els) => els.map((e) => e.textContent));
  assert.equal(lines[0], 'Ijtimak: 19-03-2026 08:23 WIB • 19-03-2026 01:23 UTC');
  assert.match(lines[1], /^KHGT: 1 Syawal = Jumat Legi, 20-03-2026 • PKG 1 • -25\.000°, -85\.000° • 29 hari$/);
  assert.ok(lines.some((l) => /^Neo-MABIMS: 1 Syawal = Sabtu Pahing, 21-03-2026 • ISTIKMAL/.test(l)), lines.join('\n'));
  // Odeh and Yallop as information, apart from the calendar rules.
  const detail = await text(page, 'hcalDetail');
  assert.match(detail, /Magrib 19-03-2026 \(WIB\)/);
  assert.match(detail, /Jadwal harian tetap untuk 18-02-2026\./);
  assert.match(detail, /Kriteria visibilitas \(informasi, bukan penentu awal bulan\):.*Odeh: .*V = -?\d+\.\d\d.*Yallop: .*q = -?\d+\.\d\d/);
  assert.equal(await page.$eval('#hcalRows tr:nth-child(10)', (el) => el.getAttribute('aria-current')), 'true');
  assert.deepEqual(await calendarFindings(page), []);
  // Nothing else moved: the date, the schedule, the reminders, the month results.
  assert.equal(await page.$eval('#day', (el) => el.value), '2026-02-18');
  assert.equal(await page.$eval('#timeMagrib', (el) => el.textContent), cards);
  assert.equal(await text(page, 'reminderInfo'), REMINDERS_ON);
  assert.deepEqual(await tableRows(page, 'conjRows'), conj);
  // The map of that evening, in the map's own section; the month results keep their month.
  await page.click('#hcalDetail button:has-text("Lihat peta hilal petang itu")');
  assert.deepEqual(await page.$$eval('#hilalMapConj option', (os) => os.map((o) => o.textContent.split(' • ')[0])), ['1 Syawal 1447 H']);
  assert.match(await text(page, 'hilalMapEve0'), /19-03-2026/);
  assert.equal(await page.$eval('#day', (el) => el.value), '2026-02-18');
  assert.deepEqual(await tableRows(page, 'conjRows'), conj);
  // Keyboard: another row opens with Enter and replaces the details; out-of-kernel rows cannot be chosen.
  await page.focus('#hcalRows tr:nth-child(9)');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('hcalDetailTitle').textContent === 'Rincian Ramadan 1447 H');
  // 29 Syakban (17-02-2026), the evening the government judged: the conjunction
  // (19:01 WIB) after every sunset, so the places' verdicts are the next
  // evening's, said to be information.
  const refHead = await page.waitForFunction(() => {
    const h = document.querySelector('#hcalDetail .hcal-detail-verdicts .hcal-detail-head');
    return h && h.textContent;
  }, null, { timeout: 60000 });
  assert.equal(await refHead.jsonValue(), 'Magrib 17-02-2026, petang yang dinilai pemerintah: ijtimak terjadi setelah Matahari terbenam ' +
    'di semua titik acuan (istikmal). Sebagai informasi, di 46 titik acuan Indonesia, Magrib pertama setelah ijtimak 18-02-2026 (WIB):');
  assert.equal(await page.$eval('#hcalRows tr:nth-child(10)', (el) => el.hasAttribute('aria-current')), false);
  assert.equal(await page.$eval('#hcalRows tr:nth-child(1)', (el) => el.hasAttribute('tabindex')), false);
  assert.equal(await page.$eval('#day', (el) => el.value), '2026-02-18');
  const conjFeb = conj;
  // The explicit action: the month's conjunction becomes the main date, and the calculation runs for it.
  await page.click('#hcalDetail button:has-text("Jadikan tanggal utama")');
  assert.equal(await page.$eval('#day', (el) => el.value), '2026-02-17');
  assert.equal((await page.$eval('#status', (el) => el.className)), 'ok');
  assert.deepEqual(await tableRows(page, 'conjRows'), conjFeb);
  assert.notEqual(await text(page, 'reminderInfo'), REMINDERS_ON);
  assert.match(await text(page, 'hcalDetail'), /Tanggal utama kini 17-02-2026: jadwal harian, pengingat dan hasil konjungsi mengikuti tanggal ini\./);
  // Closing gives the focus back to the row.
  await page.click('#hcalDetail button:has-text("Tutup")');
  assert.equal(await page.$eval('#hcalDetail', (el) => el.hidden), true);
  assert.equal(await page.evaluate(() => document.activeElement === document.querySelector('#hcalRows tr:nth-child(9)')), true);
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('on a phone a tapped row shows its details where it was tapped, not the settings', async () => {
  const { page } = await s.openPage({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, ...fixedAt('2026-02-18T05:00:00Z') });
  await calculate(page, { ...JAKARTA, day: '2026-02-18' });
  // On touch the calculation brings its results into view (in a smooth scroll
  // and a check after it): the reader scrolls on until the year is there.
  await page.waitForFunction(() => {
    document.querySelector('#hcalRows tr:nth-child(9)') ?
      document.querySelector('#hcalRows tr:nth-child(9)').scrollIntoView({ block: 'center' }) :
      document.getElementById('hijriCalendar').scrollIntoView();
    return document.getElementById('hcalRows').children.length === 12 && !document.getElementById('hcalIcs').disabled;
  }, null, { timeout: 120000, polling: 250 });
  await page.waitForFunction(() => {
    const r = document.querySelector('#hcalRows tr:nth-child(9)').getBoundingClientRect();
    if (r.top < 0 || r.bottom > window.innerHeight) document.querySelector('#hcalRows tr:nth-child(9)').scrollIntoView({ block: 'center' });
    return r.top >= 0 && r.bottom <= window.innerHeight;
  }, null, { polling: 250 });
  await page.tap('#hcalRows tr:nth-child(9)');
  await page.waitForFunction(() => document.querySelector('#hcalDetail [data-crit="odeh"]') !== null, null, { timeout: 60000 });
  // Past the check the touch reveal would make after a calculation.
  await page.waitForTimeout(1000);
  assert.deepEqual(await inView(page, ['hcalDetail', 'pengaturan']), [true, false]);
  assert.equal(await page.$eval('#day', (el) => el.value), '2026-02-18');
  await page.context().close();
});

test('the header date turns at local midnight of the zone in the field', async () => {
  // 23:59:50 on 19-03-2026 at UTC+7: 30 Ramadan by KHGT; ten seconds on, 1 Syawal.
  const t0 = new Date('2026-03-19T16:59:50Z');
  // Installed a second early, so that pausing never lands in the past on a busy machine.
  const { page } = await s.openPage({ before: async (p) => { await p.clock.install({ time: t0.getTime() - 1000 }); await p.clock.pauseAt(t0); } });
  await page.clock.runFor(3000);
  await page.waitForFunction(() => document.getElementById('hijriToday').textContent !== '', null, { timeout: 60000 });
  assert.equal(await text(page, 'hijriToday'), '30 Ramadan 1447 H • KHGT');
  await page.clock.runFor(8000);
  await page.waitForFunction(() => document.getElementById('hijriToday').textContent.startsWith('1 Syawal'), null, { timeout: 60000 });
  assert.equal(await text(page, 'hijriToday'), '1 Syawal 1447 H • KHGT');
  // Another zone is another local date: at UTC-5 it is still 19-03 in the afternoon.
  await page.fill('#tz', '-5');
  await page.clock.runFor(2000);
  await page.waitForFunction(() => document.getElementById('hijriToday').textContent.startsWith('30 Ramadan'), null, { timeout: 60000 });
  await page.context().close();
});

test('the converter answers both ways under both criteria', async () => {
  const { page } = await s.openPage(fixedAt('2026-02-18T05:00:00Z'));
  await tableReady(page);
  await page.fill('#hcalGreg', '2026-03-20');
  await page.dispatchEvent('#hcalGreg', 'change');
  await page.waitForFunction(() => document.getElementById('hcalToHOut').textContent.includes('KHGT:'));
  assert.equal(await text(page, 'hcalToHOut'), 'Jumat Legi, 20-03-2026\nKHGT: 1 Syawal 1447 H\nNeo-MABIMS: 30 Ramadan 1447 H');
  await page.fill('#hcalHYear', '1447');
  await page.selectOption('#hcalHMonth', '7');
  await page.fill('#hcalHDay', '30');
  await page.dispatchEvent('#hcalHDay', 'change');
  await page.waitForFunction(() => document.getElementById('hcalToGOut').textContent.includes('Neo-MABIMS: R'));
  assert.equal(await text(page, 'hcalToGOut'), 'KHGT: Syakban 1447 H hanya 29 hari.\nNeo-MABIMS: Rabu Legi, 18-02-2026');
  await page.fill('#hcalHYear', '1446');
  await page.dispatchEvent('#hcalHYear', 'change');
  assert.equal(await text(page, 'hcalToGOut'), 'Tahun 1447–1499 H.');
  await page.context().close();
});

test('.ics gives one valid calendar of the chosen criterion and CSV the table', async () => {
  const { page } = await s.openPage(fixedAt('2026-02-18T05:00:00Z'));
  await tableReady(page);
  const files = {};
  page.on('download', async (d) => { files[d.suggestedFilename()] = fs.readFileSync(await d.path(), 'utf8'); });
  await page.click('#hcalIcs');
  await page.click('#hcalCsv');
  // The other calendar after choosing it.
  await page.selectOption('#hijriCrit', 'mabims');
  await page.waitForFunction(() => !document.getElementById('hcalIcs').disabled, null, { timeout: 60000 });
  await page.click('#hcalIcs');
  const names = ['kalender-hijriah-1447-khgt.ics', 'kalender-hijriah-1447-mabims.ics', 'kalender-hijriah-1447-khgt.csv'];
  for (let i = 0; i < 100 && names.some((n) => !(n in files)); i++) await new Promise((r) => setTimeout(r, 100));
  assert.deepEqual(Object.keys(files).sort(), names.sort());
  const dates = {};
  for (const crit of ['khgt', 'mabims']) {
    const cal = new ICAL.Component(ICAL.parse(files[`kalender-hijriah-1447-${crit}.ics`]));
    dates[crit] = cal.getAllSubcomponents('vevent').map((c) => new ICAL.Event(c))
      .map((e) => [e.startDate.toString(), e.summary]);
  }
  assert.ok(dates.khgt.some(([d, sm]) => d === '2026-02-18' && sm === '1 Ramadan 1447 H (KHGT)'));
  assert.ok(dates.mabims.some(([d, sm]) => d === '2026-02-19' && sm === '1 Ramadan 1447 H (Neo-MABIMS)'));
  const csv = files['kalender-hijriah-1447-khgt.csv'];
  assert.ok(csv.startsWith('\ufeffBulan,Tahun,KHGT mulai,'));
  // A head and twelve months, an empty line, a head and the ten major days, and the final line end.
  assert.equal(csv.split('\r\n').length, 26);
  await page.context().close();
});
