'use strict';
// The Qibla lines under the daily data: the day's bayang kiblat ("Bayang
// kiblat hari ini 16:56 WIB"), the line for a day it does not happen, and
// the two yearly rashdul kiblat that stay. The times are the logic's
// (logic/qibla.js, checked against astronomy-engine's Sun azimuth in
// tests/js/qibla.test.js).
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession } = require('./support/harness');
const { calculate, metricRows } = require('./support/page');
const { pageModule, bindPage } = require('../js/support/load.js');

const JPL = bindPage();
const { qiblaShadows, rashdulClock } = pageModule('logic/qibla.js');

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

const CASES = [
  // name, fields, the page's clock, expected label, kind of line
  ['Jakarta, 15-06-2026', { lat: '-6.1754', lon: '106.8272', tz: '7', elev: '8', day: '2026-06-15' }, '2026-06-15T03:00:00Z', 'Bayang kiblat hari ini', 'away'],
  ['Jakarta, 15-12-2026 seen the day before', { lat: '-6.1754', lon: '106.8272', tz: '7', elev: '8', day: '2026-12-15' }, '2026-12-14T03:00:00Z', 'Bayang kiblat 15-12-2026', 'toward'],
  ['Bangkok, 21-06-2026', { lat: '13.7563', lon: '100.5018', tz: '7', elev: '2', day: '2026-06-21' }, '2026-06-21T03:00:00Z', 'Bayang kiblat hari ini', 'none'],
];

for (const [name, fields, now, label, kind] of CASES) {
  test(`${name}: ${kind}`, async () => {
    const { page } = await s.openPage({ before: (p) => p.clock.setFixedTime(new Date(now)) });
    await calculate(page, { ...fields, ihtiyat: '0' });
    await page.waitForFunction(() => /Bayang kiblat/.test(document.getElementById('qiblaMetrics').textContent));
    const rows = await metricRows(page, 'qiblaMetrics');
    const shadow = rows.filter((r) => r[0].startsWith('Bayang kiblat'));
    const want = qiblaShadows(JPL, fields.day, Number(fields.lat), Number(fields.lon), 7, Number(fields.elev));
    assert.equal(shadow.length, Math.max(1, want.length), JSON.stringify(rows));
    for (const r of shadow) assert.equal(r[0], label);
    if (kind === 'none') {
      assert.equal(want.length, 0);
      assert.match(shadow[0][1], /^tidak terjadi/);
    } else {
      const hhmm = rashdulClock(want[0].when, 7).slice(11, 16);
      assert.ok(shadow[0][1].startsWith(hhmm + ' WIB • '), shadow[0][1]);
      assert.match(shadow[0][1], kind === 'toward' ? /mengarah ke kiblat/ : /membelakangi kiblat/);
    }
    // The distance as every number on the page: no thousands dot.
    assert.match(rows.find((r) => r[0] === 'Jarak ke Ka\'bah')[1], /^\d+ km$/);
    // The yearly passages stay.
    assert.equal(rows.filter((r) => /^Rashdul kiblat [12]$/.test(r[0])).length, 2);
    await page.context().close();
  });
}
