'use strict';
// The method's ihtiyat and the user's own minutes, as a user meets them: a
// method chosen after another keeps nothing of the other's; the per-time
// corrections move every place a time is shown or exported, survive a reload
// and are named in the notes.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession, pauseClockAt } = require('./support/harness');
const { calculate, cardTimes } = require('./support/page');

// source: public coordinates of the centre of London; UTC+1 (BST) on that date.
const LONDON = { day: '2026-06-21', lat: '51.5074', lon: '-0.1278', tz: '1', elev: '0' };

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
  await page.context().close();
});
