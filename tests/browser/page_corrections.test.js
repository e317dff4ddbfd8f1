'use strict';
// The method's ihtiyat and the user's own minutes, as a user meets them: a
// method chosen after another keeps nothing of the other's; the per-time
// corrections move every place a time is shown or exported, survive a reload
// and are named in the notes.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const ICAL = require('ical.js');
const { startSession, pauseClockAt, waitForStartup } = require('./support/harness');
const { calculate, cardTimes, tableRows, text } = require('./support/page');

// source: public coordinates of the centre of London; UTC+1 (BST) on that date.
const LONDON = { day: '2026-06-21', lat: '51.5074', lon: '-0.1278', tz: '1', elev: '0' };
// source: the city table's row of Jakarta; WIB.
const JAKARTA = { day: '2026-03-02', lat: '-6.2', lon: '106.8167', tz: '7', elev: '8' };
const minutes = (hhmm) => Number(hhmm.slice(0, 2)) * 60 + Number(hhmm.slice(3, 5));

async function ttReady(page) {
  await page.clock.runFor(50);
  await page.waitForFunction(() => !document.getElementById('ttPrint').disabled, null, { timeout: 20000, polling: 50 });
}

// What the user sees and downloads of Magrib on the day: the card, the
// countdown's minutes to it, the month table's cell, the CSV's and the .ics's.
async function magribEverywhere(page) {
  await ttReady(page);
  const grab = async (id) => {
    const [d] = await Promise.all([page.waitForEvent('download'), page.click('#' + id)]);
    return fs.readFileSync(await d.path(), 'utf8');
  };
  const card = await text(page, 'timeMagrib');
  const left = /Magrib dalam (?:(\d+) j )?(\d+) m/.exec(await text(page, 'prayerCountdown'));
  const rows = await tableRows(page, 'ttRows');
  const row = rows[1];
  const csv = (await grab('ttCsv')).replace(/^\ufeff/, '').trimEnd().split('\r\n').map((l) => l.split(','));
  const magCol = csv[0].indexOf('Magrib');
  const ics = await grab('ttIcs');
  const comp = new ICAL.Component(ICAL.parse(ics));
  const ev = comp.getAllSubcomponents('vevent').map((v) => new ICAL.Event(v))
    .find((e) => e.summary === 'Magrib' && e.startDate.toString().startsWith(JAKARTA.day));
  return {
    card, countdown: left ? Number(left[1] || 0) * 60 + Number(left[2]) : null, table: row[8],
    csv: csv[2][magCol], csvNote: csv[2][csv[0].indexOf('Catatan')], ics: ev.startDate.toString().slice(11, 16),
    icsNote: ev.description || '', calNote: comp.getFirstPropertyValue('x-wr-caldesc') || '',
  };
}

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

test('a method without an ihtiyat of its own, chosen after Kemenag, has none (London, 21-06-2026, MWL)', async () => {
  const { page } = await s.openPage({ before: (p) => pauseClockAt(p, new Date('2026-06-21T09:00:00+01:00')) });
  await page.selectOption('#metode', 'mwl');
  assert.equal((await calculate(page, LONDON)).cls, 'ok');
  const fresh = await cardTimes(page);
  await page.selectOption('#metode', 'kemenag');
  assert.equal(await page.inputValue('#ihtiyat'), '2');
  await page.selectOption('#metode', 'mwl');
  assert.equal(await page.inputValue('#ihtiyat'), '0');
  assert.equal((await calculate(page)).cls, 'ok');
  assert.deepEqual(await cardTimes(page), fresh);
  // The user's own ihtiyat is a choice of theirs, and said beside the method.
  await page.fill('#ihtiyat', '2');
  await page.dispatchEvent('#ihtiyat', 'change');
  assert.equal((await calculate(page)).cls, 'ok');
  assert.match(await page.textContent('.header-copy p'), /ihtiyat sendiri 2 menit/);
  await page.context().close();
});

test('Magrib +3 moves the card, the countdown, the timetable, the CSV and the .ics by three minutes, is kept, and is said', async () => {
  const { page } = await s.openPage({ before: (p) => pauseClockAt(p, new Date('2026-03-02T16:00:00+07:00')) });
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  const plain = await magribEverywhere(page);
  const plainCards = await cardTimes(page);
  assert.ok(plain.countdown !== null, 'the countdown names Magrib');
  assert.deepEqual([plain.table, plain.csv, plain.ics], [plain.card, plain.card, plain.card]);
  // The corrections fold under the method until opened.
  assert.equal(await page.isVisible('#adjMagrib'), false);
  await page.click('#adjBox > summary');
  await page.fill('#adjMagrib', '3');
  await page.dispatchEvent('#adjMagrib', 'change');
  assert.equal((await calculate(page)).cls, 'ok');
  const moved = await magribEverywhere(page);
  for (const k of ['card', 'table', 'csv', 'ics']) assert.equal(minutes(moved[k]) - minutes(plain[k]), 3, k);
  assert.equal(moved.countdown - plain.countdown, 3);
  // The other times stay.
  const others = (t) => [t[0], t[1], t[2], t[4]];
  assert.deepEqual(others(await cardTimes(page)), others(plainCards));
  assert.equal(moved.csvNote, 'Koreksi Magrib +3 menit dari waktu metode.');
  assert.equal(moved.icsNote, 'Koreksi Magrib +3 menit dari waktu metode.');
  assert.match(moved.calNote, /koreksi Magrib \+3 menit/);
  assert.match(await text(page, 'ttNote'), /Koreksi Magrib \+3 menit dari waktu metode\./);
  assert.match(await text(page, 'ttPlace'), /koreksi Magrib \+3 menit/);
  assert.match(await page.textContent('.header-copy p'), /koreksi Magrib \+3 menit/);
  const cards = await cardTimes(page);

  // A reload keeps the correction, like the theme.
  await page.reload();
  await waitForStartup(page);
  assert.equal(await page.inputValue('#adjMagrib'), '3');
  assert.equal(await page.isVisible('#adjMagrib'), true, 'a correction in force keeps the block open');
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  assert.deepEqual(await cardTimes(page), cards);

  // A value that is no whole number, or beyond ±30, is refused with the field's own message.
  for (const bad of ['1.5', '31', '-31']) {
    await page.fill('#adjMagrib', bad);
    await page.dispatchEvent('#adjMagrib', 'change');
    assert.equal((await calculate(page)).cls, 'error', bad);
    assert.equal(await text(page, 'adjMagribFault'), 'Bilangan bulat −30…30 menit.', bad);
    assert.equal(await page.getAttribute('#adjMagrib', 'aria-invalid'), 'true');
  }
  await page.fill('#adjMagrib', '-30');
  assert.equal((await calculate(page)).cls, 'ok');
  assert.equal(await page.$('#adjMagribFault'), null);
  await page.context().close();
});
