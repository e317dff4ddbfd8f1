'use strict';
// Reminders: which ones a schedule gives and when they fire; the roll-over
// of a page left open past the place's local midnight.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule } = require('./support/load.js');

const { reminderDue, reminderLead, reminderPlan, rolloverDay } = pageModule('logic/reminders.js');
const { hm } = pageModule('logic/time.js');
const { say } = pageModule('text/text.js');
// Minute counts from local midnight, as the schedule holds them.
const TEXTS = { subuh: 288, zuhur: 721, asar: 911, magrib: 1084, isya: 1153 };
const at = (iso) => Date.parse(iso);

test('a plan holds each prayer at its instant at the zone, and the lead reminders before', () => {
  const plan = reminderPlan('2026-03-20', 7, TEXTS, 0);
  assert.deepEqual([...plan.map((r) => r.key)], ['subuh', 'zuhur', 'asar', 'magrib', 'isya']);
  assert.equal(plan[0].at, at('2026-03-19T21:48:00Z'));
  assert.equal(say(plan[0].text), 'Waktu Subuh • 04:48');
  const lead = reminderPlan('2026-03-20', 5.5, TEXTS, 10);
  assert.equal(lead.length, 10);
  assert.equal(lead[0].key, 'subuh-sebelum');
  assert.equal(lead[0].at, at('2026-03-19T23:08:00Z'));
  assert.equal(say(lead[0].text), '10 menit lagi Subuh • 04:48');
  // Cells without a time (a replaced or missing event) give no reminder.
  const gaps = reminderPlan('2026-06-21', 1, { ...TEXTS, subuh: null, isya: null }, 0);
  assert.deepEqual([...gaps.map((r) => r.key)], ['zuhur', 'asar', 'magrib']);
});

test('a time past local midnight fires on the next date, after its Magrib', () => {
  // Amsterdam, 31 July 2026 at UTC+2: Isya 00:39 of 1 August is minute 1479 of the 31st.
  const plan = reminderPlan('2026-07-31', 2, { ...TEXTS, magrib: 1310, isya: 1479 }, 5);
  const byKey = Object.fromEntries(plan.map((r) => [r.key, r]));
  assert.equal(byKey.isya.at, at('2026-07-31T22:39:00Z'));
  assert.equal(say(byKey.isya.text), 'Waktu Isya • ' + hm(1479));
  assert.equal(byKey['isya-sebelum'].at, at('2026-07-31T22:34:00Z'));
  assert.ok(byKey.isya.at > byKey.magrib.at);
  assert.equal(plan[plan.length - 1].key, 'isya');
});

test('a reminder fires once, in the tick that passes it, and not when long overdue', () => {
  const plan = reminderPlan('2026-03-20', 7, TEXTS, 0);
  const due = (since, now) => [...reminderDue(plan, at(since), at(now)).map((r) => r.key)];
  const cases = [
    ['2026-03-20T04:59:59Z', '2026-03-20T05:00:00Z', []],
    ['2026-03-20T05:00:59Z', '2026-03-20T05:01:00Z', ['zuhur']],
    ['2026-03-20T05:01:00Z', '2026-03-20T05:01:01Z', []],
    // A throttled tab ticks late: a minute late still fires.
    ['2026-03-20T05:00:30Z', '2026-03-20T05:02:00Z', ['zuhur']],
    // A device that slept for hours does not fire a burst of stale reminders.
    ['2026-03-20T04:00:00Z', '2026-03-20T09:00:00Z', []],
    ['2026-03-20T12:12:59Z', '2026-03-20T12:13:00Z', ['isya']],
  ];
  for (const [since, now, want] of cases) assert.deepEqual(due(since, now), want, `${since} → ${now}`);
});

test('lead minutes from the field', () => {
  const cases = [['', 0], ['0', 0], ['10', 10], [' 15 ', 15], ['120', 120], ['121', null], ['-5', null], ['2,5', null], ['abc', null]];
  for (const [text, want] of cases) assert.equal(reminderLead(text), want, text);
});

test('roll-over at the place\'s midnight only for a schedule that was today', () => {
  const cases = [
    // shown day, zone, field, previous tick, this tick, result
    ['2026-03-20', 7, '2026-03-20', '2026-03-20T16:59:59Z', '2026-03-20T17:00:00Z', '2026-03-21'],
    ['2026-03-20', 7, '2026-03-20', '2026-03-20T16:59:58Z', '2026-03-20T16:59:59Z', null],
    // Half-hour zone: midnight at 18:30 UTC.
    ['2026-03-20', 5.5, '2026-03-20', '2026-03-20T18:29:59Z', '2026-03-20T18:30:00Z', '2026-03-21'],
    // A user-chosen other date stays.
    ['2026-03-25', 7, '2026-03-25', '2026-03-20T16:59:59Z', '2026-03-20T17:00:00Z', null],
    // The field was changed since the last run: leave it.
    ['2026-03-20', 7, '2026-03-22', '2026-03-20T16:59:59Z', '2026-03-20T17:00:00Z', null],
    // No schedule on display.
    [null, null, '2026-03-20', '2026-03-20T16:59:59Z', '2026-03-20T17:00:00Z', null],
    // Woken after two days asleep: today at the place, not the day after.
    ['2026-03-20', 7, '2026-03-20', '2026-03-20T10:00:00Z', '2026-03-22T10:00:00Z', '2026-03-22'],
    // West of Greenwich.
    ['2026-03-20', -5, '2026-03-20', '2026-03-21T04:59:59Z', '2026-03-21T05:00:00Z', '2026-03-21'],
  ];
  for (const [shown, tz, field, prev, now, want] of cases) {
    assert.equal(rolloverDay(shown, tz, field, at(prev), at(now)), want, `${shown} ${tz} ${prev} → ${now}`);
  }
});

test('Imsak is reminded too, where the schedule has it: at its time and the lead before', () => {
  const plan = reminderPlan('2026-03-20', 7, { imsak: 278, ...TEXTS }, 10);
  assert.deepEqual([...plan.map((r) => r.key)].slice(0, 4), ['imsak-sebelum', 'imsak', 'subuh-sebelum', 'subuh']);
  assert.equal(plan[1].at, at('2026-03-19T21:38:00Z'));
  assert.equal(say(plan[1].text), 'Waktu Imsak • 04:38');
  assert.equal(say(plan[0].text), '10 menit lagi Imsak • 04:38');
});
