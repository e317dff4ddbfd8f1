'use strict';
// The header clock and the current/next prayer marks under a controlled clock.
// Schedule: Jakarta, 2026-03-20: 04:48, 12:01, 15:11, 18:04, 19:13 (UTC+7).
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { isDeepStrictEqual } = require('node:util');
const { startSession, pauseClockAt } = require('./support/harness');
const { calculate, fillFields, cardTimes, marks, text } = require('./support/page');

const JAKARTA = { day: '2026-03-20', lat: '-6.2', lon: '106.8167', tz: '7', elev: '8', ihtiyat: '0' };

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

// Longest wait for a tick's effect; only a failing test waits this long.
const WAIT_MS = 20000;

async function pageAt(iso, options = {}) {
  const { page } = await s.openPage({ before: (p) => p.clock.setFixedTime(new Date(iso)), ...options });
  return page;
}

// Local time at +7, expected running and next prayer.
const MOMENTS = [
  ['2026-03-20T00:00:00+07:00', 'ISYA', 'SUBUH'],
  ['2026-03-20T04:47:59+07:00', 'ISYA', 'SUBUH'],
  ['2026-03-20T04:48:00+07:00', 'SUBUH', 'ZUHUR'],
  ['2026-03-20T05:56:59+07:00', 'SUBUH', 'ZUHUR'],
  // Subuh is over at Syuruq (05:57): no prayer runs until Zuhur, which is next.
  ['2026-03-20T05:57:00+07:00', null, 'ZUHUR'],
  ['2026-03-20T09:00:00+07:00', null, 'ZUHUR'],
  ['2026-03-20T12:00:59+07:00', null, 'ZUHUR'],
  ['2026-03-20T12:01:00+07:00', 'ZUHUR', 'ASAR'], // first second of the start minute
  ['2026-03-20T13:30:00+07:00', 'ZUHUR', 'ASAR'],
  ['2026-03-20T18:04:30+07:00', 'MAGRIB', 'ISYA'],
  ['2026-03-20T19:13:00+07:00', 'ISYA', 'SUBUH'],
  ['2026-03-20T23:59:59+07:00', 'ISYA', 'SUBUH'],
];

test('current and next prayer of today\'s schedule', async () => {
  for (const [at, current, next] of MOMENTS) {
    const page = await pageAt(at);
    assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
    assert.deepEqual(await marks(page), { current, next }, at);
    await page.context().close();
  }
});

test('the marks follow the zone field, other days and failed runs', async () => {
  const page = await pageAt('2026-03-20T13:30:00+07:00');
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  // Past the next one-second tick even on a loaded machine.
  const tick = () => page.waitForTimeout(1200);
  // The marks a tick brings, waited for as long as a busy machine needs.
  const settle = async (want) => {
    const until = Date.now() + WAIT_MS;
    while (Date.now() < until && !isDeepStrictEqual(await marks(page), want)) await page.waitForTimeout(100);
    assert.deepEqual(await marks(page), want);
  };

  // Another zone in the field: gone at the next tick, back when it returns.
  await fillFields(page, { tz: '8' });
  await settle({ current: null, next: null });
  await fillFields(page, { tz: '7' });
  await settle({ current: 'ZUHUR', next: 'ASAR' });

  // A schedule for tomorrow or yesterday is never marked.
  for (const day of ['2026-03-21', '2026-03-19']) {
    assert.equal((await calculate(page, { day })).cls, 'ok');
    await tick();
    assert.deepEqual(await marks(page), { current: null, next: null }, day);
  }

  // A failed run removes the marks though the cards keep their times.
  assert.equal((await calculate(page, { day: '2026-03-20' })).cls, 'ok');
  assert.deepEqual(await marks(page), { current: 'ZUHUR', next: 'ASAR' });
  assert.equal((await calculate(page, { lat: '' })).cls, 'error');
  assert.deepEqual(await marks(page), { current: null, next: null });
  assert.deepEqual(await cardTimes(page), ['04:48', '12:01', '15:11', '18:04', '19:13']);
  await tick();
  assert.deepEqual(await marks(page), { current: null, next: null });
  await page.context().close();
});

// KHGT 1447: 1 Ramadan = 18-02-2026 (Muhammadiyah), so 01-03-2026 is in Ramadan.
test('in Ramadan the countdown names Imsak before the next Subuh', async () => {
  const t0 = new Date('2026-03-01T03:30:00+07:00');
  const { page } = await s.openPage({ before: async (p) => { await pauseClockAt(p, t0); } });
  assert.equal((await calculate(page, { ...JAKARTA, day: '2026-03-01' })).cls, 'ok');
  const imsak = await page.$eval('#timeImsak', (e) => e.textContent);
  const subuh = await page.$eval('#timeSubuh', (e) => e.textContent);
  const min = (t) => Number(t.slice(0, 2)) * 60 + Number(t.slice(3));
  assert.equal(min(subuh) - min(imsak), 10);
  const left = (t) => {
    const m = min(t) - (3 * 60 + 30);
    return (m >= 60 ? Math.floor(m / 60) + ' j ' : '') + (m % 60) + ' m';
  };
  // The month's Hijri dates are decided in the background: the line follows once they are.
  await page.clock.runFor(1000);
  const want = `Sekarang Isya • Imsak dalam ${left(imsak)} • Subuh dalam ${left(subuh)}`;
  const until = Date.now() + WAIT_MS;
  const line = () => page.$eval('#prayerCountdown', (el) => el.textContent);
  while (Date.now() < until && (await line()) !== want) await page.clock.runFor(1000);
  assert.equal(await line(), want);
  await page.context().close();
});

test('passing midnight moves today\'s schedule to the new day', async () => {
  const t0 = new Date('2026-03-20T23:59:50+07:00');
  const { page } = await s.openPage({ before: async (p) => { await pauseClockAt(p, t0); } });
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  assert.deepEqual(await marks(page), { current: 'ISYA', next: 'SUBUH' });
  await page.clock.runFor(9000);
  assert.equal(await text(page, 'clock-face'), '23:59:59');
  assert.equal(await page.$eval('#day', (el) => el.value), '2026-03-20');
  await page.clock.runFor(2000);
  assert.equal(await text(page, 'clock-face'), '00:00:01');
  // The date field and the schedule follow the place's new day; last night's Isya still runs.
  assert.equal(await page.$eval('#day', (el) => el.value), '2026-03-21');
  assert.equal(await page.$eval('#status', (el) => el.className), 'ok');
  assert.deepEqual(await marks(page), { current: 'ISYA', next: 'SUBUH' });
  await page.context().close();
});

test('an Isya after midnight is never marked', async () => {
  // 47.5° N, 10° E, +2 on 2026-06-21: Isya 00:28, the nightfall of that evening
  // past midnight, reads earlier than Subuh 02:17.
  const page = await pageAt('2026-06-21T12:00:00+02:00', { timezoneId: 'Europe/Berlin' });
  assert.equal((await calculate(page, { day: '2026-06-21', lat: '47.5', lon: '10', tz: '2', elev: '0', ihtiyat: '0' })).cls, 'ok');
  const times = await cardTimes(page);
  assert.equal(times[0], '02:17');
  assert.equal(times[4], '00:28');
  assert.deepEqual(await marks(page), { current: null, next: null });
  await page.context().close();
});

// Zone field text, expected label and face at 2026-03-20 05:00:00 UTC: a
// typed offset is no zone name, but Indonesia's three read by their names.
const ZONES = [
  ['7', 'UTC+7 · WIB • ', '12:00:00'],
  ['8', 'UTC+8 · WITA • ', '13:00:00'],
  ['9', 'UTC+9 · WIT • ', '14:00:00'],
  ['', 'UTC+0 • ', '05:00:00'],
  ['0', 'UTC+0 • ', '05:00:00'],
  ['5.5', 'UTC+5.5 • ', '10:30:00'],
  ['-3.5', 'UTC-3.5 • ', '01:30:00'],
  ['-12', 'UTC-12 • ', '17:00:00'],
  ['100', 'UTC+100 • ', '09:00:00'], // 100 hours ahead, on a 24-hour dial
];

test('the clock shows the zone in the field, validated or not', async () => {
  const page = await pageAt('2026-03-20T05:00:00Z');
  for (const [tz, label, face] of ZONES) {
    await fillFields(page, { tz });
    await page.waitForFunction(([l, f]) => document.getElementById('clock-zone').textContent === l &&
      document.getElementById('clock-face').textContent === f, [label, face], { timeout: WAIT_MS })
      .catch(() => {});
    assert.deepEqual([await text(page, 'clock-zone'), await text(page, 'clock-face')], [label, face], 'zone ' + JSON.stringify(tz));
  }
  await page.context().close();
});

// WCAG contrast of two computed colours "rgb(r, g, b)".
function contrast(a, b) {
  const lum = (c) => {
    const [r, g, bl] = c.match(/\d+(\.\d+)?/g).slice(0, 3).map((v) => {
      const x = Number(v) / 255;
      return x <= 0.03928 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

test('the marked cards are named, readable and not red in both themes', async () => {
  const page = await pageAt('2026-03-20T13:30:00+07:00');
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  for (const theme of ['dark', 'light']) {
    await page.selectOption('#theme', theme);
    const look = await page.evaluate(() => ['is-current', 'is-next'].map((c) => {
      const card = document.querySelector('.timeCard.' + c);
      const cs = (el) => getComputedStyle(el);
      const mark = card.querySelector('.card-mark');
      return { mark: mark.textContent, bg: cs(card).backgroundColor, caption: cs(card.firstElementChild).color,
        value: cs(card.querySelector('strong')).color, markFg: cs(mark).color, markBg: cs(mark).backgroundColor,
        panel: cs(card.closest('.panel')).backgroundColor };
    }));
    assert.deepEqual(look.map((l) => l.mark), ['Sekarang', 'Berikutnya'], theme);
    for (const l of look) {
      // A transparent card shows the field colour of the panel under it.
      const bg = l.bg === 'rgba(0, 0, 0, 0)' ? l.panel : l.bg;
      for (const fg of [l.caption, l.value]) assert.ok(contrast(fg, bg) >= 4.5, `${theme} ${l.mark}: ${fg} on ${bg}`);
      assert.ok(contrast(l.markFg, l.markBg) >= 4.5, `${theme} ${l.mark} tab: ${l.markFg} on ${l.markBg}`);
      // No red: red reads as an error.
      const [r, g, b] = bg.match(/\d+/g).map(Number);
      assert.ok(!(r > 150 && g < 90 && b < 90), `${theme} ${l.mark}: ${bg}`);
    }
  }
  await page.context().close();
});

test('the countdown to the next time counts down under a driven clock', async () => {
  const t0 = new Date('2026-03-20T16:52:30+07:00');
  const { page } = await s.openPage({ before: async (p) => { await pauseClockAt(p, t0); } });
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  const line = () => page.$eval('#prayerCountdown', (el) => (el.hidden ? null : el.textContent));
  // Magrib 18:04: 1 h 11 min 30 s left, counted up to whole minutes.
  assert.equal(await line(), 'Sekarang Asar • Magrib dalam 1 j 12 m');
  assert.equal(await page.$eval('#prayerCountdown', (el) => el.getAttribute('aria-label')), 'Sekarang Asar • Magrib dalam 1 jam 12 menit');
  await page.clock.runFor(31000);
  assert.equal(await line(), 'Sekarang Asar • Magrib dalam 1 j 11 m');
  await page.clock.runFor((70 * 60 + 29) * 1000); // 18:03:30
  assert.equal(await line(), 'Sekarang Asar • Magrib dalam 1 m');
  await page.clock.runFor(30000); // 18:04:00, Isya 19:13
  assert.equal(await line(), 'Sekarang Magrib • Isya dalam 1 j 9 m');
  assert.deepEqual(await marks(page), { current: 'MAGRIB', next: 'ISYA' });
  // Another zone in the field: no marks, no countdown; back with the zone.
  await fillFields(page, { tz: '8' });
  await page.clock.runFor(1000);
  assert.equal(await line(), null);
  await fillFields(page, { tz: '7' });
  await page.clock.runFor(1000);
  assert.match(await line(), /^Sekarang Magrib • Isya dalam 1 j 9 m$/);
  // After Isya the next is tomorrow's Subuh, as the next day's schedule shows it.
  await page.clock.runFor((2 * 3600 - 2) * 1000); // 20:04:00
  const subuh = await page.evaluate(() => {
    document.getElementById('next').click();
    const t = document.getElementById('timeSubuh').textContent;
    document.getElementById('prev').click();
    return t;
  });
  const [h, m] = subuh.split(':').map(Number);
  const left = 24 * 60 + h * 60 + m - (20 * 60 + 4);
  assert.equal(await line(), `Sekarang Isya • Subuh dalam ${Math.floor(left / 60)} j ${left % 60} m`);
  // Minor times beside the cards: Imsak ten minutes before Subuh, Terbit as the daily data.
  assert.deepEqual(await page.evaluate(() => ['timeImsak', 'timeTerbit'].map((id) => document.getElementById(id).textContent)),
    ['04:38', '05:57']);
  await page.context().close();
});

// The two nights of 2026 in Europe/Berlin (source: EU summer time from/to
// 01:00 UTC on the last Sundays of March and October), each driven from
// just after local midnight, over the change, to past Subuh. The cards read
// in the day's offset (+2 on 29 March, +1 on 25 October); the countdown is
// the true time left to Subuh's Instant.
const BERLIN_NIGHTS = [
  // day, the day's offset, instants driven to (UTC) with the offset in force then
  ['2026-03-29', 2, [['2026-03-28T23:00:30Z', 1], ['2026-03-29T00:59:30Z', 1], ['2026-03-29T01:00:30Z', 2]]],
  ['2026-10-25', 1, [['2026-10-24T22:00:30Z', 2], ['2026-10-25T00:59:30Z', 2], ['2026-10-25T01:00:30Z', 1]]],
];

for (const [day, dayTz, moments] of BERLIN_NIGHTS) {
  test(`Berlin, the night of ${day}: the marks and the countdown hold over the change`, async () => {
    const rows = require('../js/support/load.js').pageModule('logic/location.js').parseCityTable(
      require('node:fs').readFileSync(require('node:path').join(__dirname, '../../web/page/cities.json'), 'utf8'));
    const berlin = 'Jerman — Berlin';
    const { page, errors } = await s.openPage({
      timezoneId: 'Europe/Berlin',
      before: (p) => pauseClockAt(p, new Date(moments[0][0])),
    });
    await page.fill('#day', day);
    await page.fill('#citySearch', 'Berlin');
    await page.selectOption('#city', String(rows.findIndex((r) => r.label === berlin)));
    await page.waitForFunction((l) => document.getElementById('location').textContent === l, berlin);
    assert.equal(await page.$eval('#tz', (el) => el.value), String(dayTz));
    const subuh = await page.$eval('#timeSubuh', (e) => e.textContent);
    const subuhAt = Date.parse(day + 'T' + subuh + ':00Z') - dayTz * 3600000;
    let now = Date.parse(moments[0][0]);
    for (const [iso, inForce] of [...moments, [new Date(subuhAt + 60000).toISOString(), dayTz]]) {
      await page.clock.fastForward(Date.parse(iso) - now);
      now = Date.parse(iso);
      await page.clock.runFor(1000);
      now += 1000;
      const local = new Date(now + inForce * 3600000).toISOString().slice(11, 19);
      assert.equal(await text(page, 'clock-face'), local, iso);
      if (now < subuhAt) {
        assert.deepEqual(await marks(page), { current: 'ISYA', next: 'SUBUH' }, iso);
        const m = Math.ceil((subuhAt - now) / 60000);
        const left = (m >= 60 ? Math.floor(m / 60) + ' j ' : '') + (m % 60) + ' m';
        assert.equal(await page.$eval('#prayerCountdown', (el) => (el.hidden ? null : el.textContent)),
          `Sekarang Isya • Subuh dalam ${left}`, iso);
      } else {
        assert.deepEqual(await marks(page), { current: 'SUBUH', next: 'ZUHUR' }, iso);
      }
    }
    assert.equal(await page.$eval('#day', (el) => el.value), day);
    assert.deepEqual(errors, []);
    await page.context().close();
  });
}
