'use strict';
// Month events and the seed against the real engine and the shipped kernel.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule, bindPage } = require('./support/load.js');

const { monthEvents, newMoon, newMoonSeed } = pageModule('logic/lunar.js');

bindPage();
const events = (day, tz) => JSON.parse(JSON.stringify(monthEvents(day, tz)));
const { isoText, ENGINE } = require('./support/check.js');

test('monthEvents: the described months', () => {
  // source: the reference worked conjunction instants (DE440-based).
  const cases = [
    // January 2026 at any zone: late-2025 candidates fail silently.
    ...[-12, -3.5, 0, 7, 14].map((tz) => ({ day: '2026-01-15', tz, want: [[322, '2026-01-18T19:51:53.500Z']] })),
    // December 2075: the January 2076 candidate fails silently.
    { day: '2075-12-31', tz: 0, want: [[939, '2075-12-07T23:03:16.500Z']] },
    { day: '2026-10-01', tz: 7, want: [[331, '2026-10-10T15:49:58.500Z']] },
    { day: '2033-01-20', tz: 7, want: [[null, '2033-01-01T10:16:52.500Z'], [null, '2033-01-30T21:59:42.500Z']] },
    { day: '2033-02-10', tz: 7, want: [] },
    { day: '2033-03-10', tz: 7, want: [[null, '2033-03-01T08:23:22.500Z'], [null, '2033-03-30T17:51:29.500Z']] },
    // Outside the kernel: nothing, and no failure.
    { day: '2025-12-01', tz: 0, want: [] },
    { day: '2076-01-01', tz: 0, want: [] },
  ];
  for (const c of cases) {
    const got = events(c.day, c.tz);
    const label = `${c.day} @ ${c.tz}`;
    assert.deepEqual(got.map((e) => isoText(e.when)), c.want.map((w) => w[1]), label);
    for (let i = 0; i < got.length; i++) {
      if (c.want[i][0] !== null) assert.equal(got[i].k, c.want[i][0], label);
      assert.equal(got[i].local, got[i].when + c.tz * 3600000, label);
    }
  }
  assert.equal(isoText(events('2033-03-10', 7)[1].local), '2033-03-31T00:51:29.500Z');
  assert.equal(isoText(events('2026-10-01', 7)[0].local), '2026-10-10T22:49:58.500Z');
  // Consecutive lunations in the two 2033 months.
  const jan = events('2033-01-01', 7), mar = events('2033-03-01', 7);
  assert.deepEqual([jan[1].k - jan[0].k, mar[0].k - jan[1].k, mar[1].k - mar[0].k], [1, 1, 1]);
});

test('monthEvents: an event belongs to the month of its local time', () => {
  // The first conjunction at 20:00 UTC or later on the last day of a month,
  // picked by its seed and confirmed refined.
  let found = null;
  for (let k = 322; k <= 939 && !found; k++) {
    const s = new Date(newMoonSeed(k));
    const last = new Date(Date.UTC(s.getUTCFullYear(), s.getUTCMonth() + 1, 0)).getUTCDate();
    if (s.getUTCDate() !== last || s.getUTCHours() < 20 || s.getUTCHours() * 60 + s.getUTCMinutes() > 23 * 60 + 50) continue;
    const d = new Date(newMoon(k));
    if (d.getUTCDate() === last && d.getUTCHours() >= 20) found = { k, d };
  }
  assert.ok(found, 'a conjunction at 20:00 UTC or later on a last day exists in 2026-2075');
  const thisMonth = found.d.toISOString().slice(0, 10);
  const nextMonth = new Date(Date.UTC(found.d.getUTCFullYear(), found.d.getUTCMonth() + 1, 1)).toISOString().slice(0, 10);
  assert.ok(events(thisMonth, 0).some((e) => e.k === found.k), 'listed in its UTC month at zone 0');
  assert.ok(!events(thisMonth, 7).some((e) => e.k === found.k), 'not in its UTC month at +7');
  assert.ok(events(nextMonth, 7).some((e) => e.k === found.k), 'listed in the next month at +7');
});

test('seed lies within minutes of the refined conjunction for every lunation 2026-2075', () => {
  let worst = 0;
  for (let k = 322; k <= 939; k++) {
    const d = Math.abs(newMoonSeed(k) - newMoon(k));
    if (d > worst) worst = d;
  }
  assert.ok(worst < 3 * 60000, `worst ${worst / 60000} min`);
});

test('newMoon passes the engine failures through', () => {
  assert.throws(() => newMoon(321), { message: ENGINE.RANGE });
  assert.throws(() => newMoon(940), { message: ENGINE.RANGE });
});
