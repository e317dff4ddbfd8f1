'use strict';
// Daily use: presets ("Metode"), the monthly timetable with its print layout
// and downloads, the reminders under a driven clock and a stubbed Notification
// API, and the roll-over at the place's midnight.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const ICAL = require('ical.js');
const { startSession, pauseClockAt } = require('./support/harness');
const { calculate, cardTimes, marks, text, tableRows, metricRows } = require('./support/page');

// source: the worked Jakarta schedule of 2026-03-20 (04:48, 12:01, 15:11, 18:04, 19:13).
const JAKARTA = { day: '2026-03-20', lat: '-6.2', lon: '106.8167', tz: '7', elev: '8', ihtiyat: '0' };
const DEFAULT_TIMES = ['04:48', '12:01', '15:11', '18:04', '19:13'];

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

// A Notification stand-in: permission as given, requestPermission answering
// `answer`, every notification recorded in window.__notes.
function notificationStub(permission, answer) {
  return (p) => p.addInitScript(([perm, ans]) => {
    window.__notes = [];
    window.__asked = 0;
    class FakeNotification {
      constructor(title, opts) { window.__notes.push({ title, body: opts && opts.body }); }
      static requestPermission() {
        window.__asked++;
        FakeNotification.permission = ans;
        return Promise.resolve(ans);
      }
    }
    FakeNotification.permission = perm;
    window.Notification = FakeNotification;
  }, [permission, answer]);
}

async function openAt(iso, extra) {
  const { page } = await s.openPage({
    before: async (p) => {
      await pauseClockAt(p, new Date(iso));
      if (extra) await extra(p);
    },
  });
  return page;
}

async function ttReady(page) {
  await page.clock.runFor(50);
  await page.waitForFunction(() => !document.getElementById('ttPrint').disabled || /luar/.test(document.getElementById('ttStatus').textContent), null, { timeout: 20000, polling: 50 }).catch(() => {});
}

test('presets: the default keeps today\'s schedule; Kemenag sets its ihtiyat and is remembered', async () => {
  const page = await openAt('2026-03-20T13:30:00+07:00');
  assert.equal(await page.$eval('#metode', (el) => el.value), 'bawaan');
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  assert.deepEqual(await cardTimes(page), DEFAULT_TIMES);
  await page.selectOption('#metode', 'kemenag');
  assert.equal(await page.$eval('#ihtiyat', (el) => el.value), '2');
  const kemenag = await cardTimes(page);
  // Subuh 2° deeper (about 8 minutes earlier) plus 2 minutes; Zuhur a minute
  // after the transit, Magrib on the −1° horizon, each with the ihtiyat: the
  // minutes Kemenag publishes for Jakarta Pusat that day (12:04, 15:13, 18:07, 19:15).
  assert.ok(kemenag[0] < '04:48' && kemenag[0] >= '04:40', kemenag[0]);
  assert.deepEqual(kemenag.slice(1), ['12:04', '15:13', '18:07', '19:15']);
  assert.deepEqual((await metricRows(page, 'astro')).slice(0, 2), [['Subuh • h', '−20.0000°'], ['Isya • h', '−18.0000°']]);
  await page.reload();
  await page.waitForFunction(() => document.getElementById('clock-face').textContent !== '--:--:--');
  assert.equal(await page.$eval('#metode', (el) => el.value), 'kemenag');
  // Custom angles: a bad angle is refused with the page's message, a comma accepted.
  await page.selectOption('#metode', 'kustom');
  await page.fill('#metodeSubuh', '45');
  assert.equal((await calculate(page, JAKARTA)).text, 'Sudut Subuh dan Isya 0…30° di bawah ufuk.');
  await page.fill('#metodeSubuh', '18,0');
  await page.fill('#metodeIsya', '18');
  assert.equal((await calculate(page, { ...JAKARTA, ihtiyat: '0' })).cls, 'ok');
  assert.deepEqual(await cardTimes(page), DEFAULT_TIMES);
  await page.context().close();
});

test('timetable: a row per day equal to the daily run, today marked; the imsakiyah of Ramadan 1447', async () => {
  const page = await openAt('2026-03-20T13:30:00+07:00');
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  await ttReady(page);
  const rows = await tableRows(page, 'ttRows');
  assert.equal(rows.length, 31);
  const today = rows[19];
  assert.equal(today[0], 'Jum, 20-03-2026');
  assert.equal(today[1], '1 Syawal 1447');
  assert.deepEqual([today[3], today[6], today[7], today[8], today[9]], DEFAULT_TIMES);
  assert.equal(await page.$eval('#ttRows tr.is-today', (tr) => tr.cells[0].textContent), 'Jum, 20-03-2026');
  assert.deepEqual([rows[0][1], rows[1][1]], ['12 Ramadan 1447', '13 Ramadan']);
  assert.match(await text(page, 'ttTitle'), /^Jadwal Salat Maret 2026$/);
  assert.match(await text(page, 'ttNote'), /Imsak = Subuh − 10 menit/);

  await page.selectOption('#ttMode', 'hijriah');
  await ttReady(page);
  assert.equal(await page.$eval('#ttHijriMonth', (el) => el.value), '9'); // Syawal holds 20 March
  await page.selectOption('#ttHijriMonth', '8');
  await ttReady(page);
  const ram = await tableRows(page, 'ttRows');
  assert.equal(ram.length, 30);
  assert.deepEqual([ram[0][0], ram[0][1]], ['Rab, 18-02-2026', '1 Ramadan 1447']);
  assert.deepEqual([ram[29][0], ram[29][1]], ['Kam, 19-03-2026', '30 Ramadan']);
  assert.equal(await text(page, 'ttTitle'), 'Imsakiyah Ramadan 1447 H • KHGT');
  await page.context().close();
});

test('downloads: the .ics reads back in ical.js, the CSV has a row per day', async () => {
  const page = await openAt('2026-03-20T13:30:00+07:00');
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  await ttReady(page);
  const grab = async (id) => {
    const [d] = await Promise.all([page.waitForEvent('download'), page.click('#' + id)]);
    return { name: d.suggestedFilename(), text: fs.readFileSync(await d.path(), 'utf8') };
  };
  const ics = await grab('ttIcs');
  assert.equal(ics.name, 'jadwal-salat-2026-03.ics');
  const comp = new ICAL.Component(ICAL.parse(ics.text));
  for (const z of comp.getAllSubcomponents('vtimezone')) ICAL.TimezoneService.register(z);
  const evs = comp.getAllSubcomponents('vevent').map((v) => new ICAL.Event(v));
  assert.equal(evs.length, 31 * 6); // Imsak and the five prayers
  const zuhur = evs.find((e) => e.startDate.toString().startsWith('2026-03-20T12'));
  assert.equal(zuhur.summary, 'Zuhur');
  assert.equal(zuhur.startDate.toUnixTime() * 1000, Date.parse('2026-03-20T05:01:00Z'));
  const csv = await grab('ttCsv');
  assert.equal(csv.name, 'jadwal-salat-2026-03.csv');
  const lines = csv.text.replace(/^\ufeff/, '').trimEnd().split('\r\n');
  assert.equal(lines.length, 32);
  assert.equal(lines[20].split(',').slice(0, 5).join(','), '2026-03-20,Jumat,1 Syawal 1447,' +
    (await tableRows(page, 'ttRows'))[19][2] + ',04:48');
  await page.context().close();
});

test('print: the month on one A4 page without controls', async () => {
  const page = await openAt('2026-03-20T13:30:00+07:00');
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  await ttReady(page);
  await page.emulateMedia({ media: 'print' });
  const shown = await page.evaluate(() => ['calc', 'ttCsv', 'location', 'ttRows', 'theme'].map((id) => {
    const el = document.getElementById(id);
    return el.getClientRects().length > 0;
  }));
  assert.deepEqual(shown, [false, false, false, true, false]);
  if (process.env.DAILY_SHOTS) await page.screenshot({ path: process.env.DAILY_SHOTS + '/print.png', fullPage: true });
  await page.emulateMedia({ media: null }); // page.pdf prints with print media unless told otherwise
  const pdf = await page.pdf({ format: 'A4', preferCSSPageSize: true });
  if (process.env.DAILY_SHOTS) fs.writeFileSync(process.env.DAILY_SHOTS + '/print.pdf', pdf);
  const pages = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || []).length;
  assert.equal(pages, 1);
  await page.context().close();
});

test('reminders: asked only when turned on, fired at the time and N minutes before, once', async () => {
  const page = await openAt('2026-03-20T11:50:30+07:00', notificationStub('default', 'granted'));
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  assert.equal(await page.evaluate(() => window.__asked), 0);
  await page.fill('#reminderLead', '5');
  await page.check('#reminderToggle');
  await page.waitForFunction(() => window.__asked === 1 && document.getElementById('reminderToggle').checked);
  await page.clock.runFor(6 * 60000); // 11:56:30: the five-minute reminder
  assert.deepEqual(await page.evaluate(() => window.__notes.map((n) => n.body)), ['5 menit lagi Zuhur • 12:01']);
  await page.clock.runFor(5 * 60000); // 12:01:30
  assert.deepEqual(await page.evaluate(() => window.__notes.map((n) => n.body)),
    ['5 menit lagi Zuhur • 12:01', 'Waktu Zuhur • 12:01']);
  // Another day on display: nothing fires for it.
  assert.equal((await calculate(page, { day: '2026-03-21' })).cls, 'ok');
  await page.clock.runFor(3 * 3600000);
  assert.equal(await page.evaluate(() => window.__notes.length), 2);
  await page.context().close();
});

test('reminders: a refusal is explained and leaves the switch off', async () => {
  const page = await openAt('2026-03-20T11:50:30+07:00', notificationStub('default', 'denied'));
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  await page.click('#reminderToggle');
  await page.waitForFunction(() => /ditolak/.test(document.getElementById('reminderInfo').textContent));
  assert.equal(await page.$eval('#reminderToggle', (el) => el.checked), false);
  await page.clock.runFor(15 * 60000);
  assert.equal(await page.evaluate(() => window.__notes.length), 0);
  await page.context().close();
});

test('roll-over: the timetable marks the new day; a date the user chose stays', async () => {
  const page = await openAt('2026-03-20T23:59:50+07:00');
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  await page.clock.runFor(12000);
  assert.equal(await page.$eval('#day', (el) => el.value), '2026-03-21');
  await ttReady(page);
  assert.equal(await page.$eval('#ttRows tr.is-today', (tr) => tr.cells[0].textContent), 'Sab, 21-03-2026');

  const other = await openAt('2026-03-20T23:59:50+07:00');
  assert.equal((await calculate(other, { ...JAKARTA, day: '2026-03-25' })).cls, 'ok');
  await other.clock.runFor(12000);
  assert.equal(await other.$eval('#day', (el) => el.value), '2026-03-25');
  assert.deepEqual(await marks(other), { current: null, next: null });
  await page.context().close();
  await other.context().close();
});
