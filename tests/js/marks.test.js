'use strict';
// The running and the next prayer from the five card starts and the clock.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule } = require('./support/load.js');

const { prayerMarks } = pageModule('logic/marks.js');
// Jakarta, 2026-03-20: Subuh 04:48, Syuruq 05:57, Zuhur 12:01, Asar 15:11, Magrib 18:04, Isya 19:13.
const STARTS = [288, 721, 911, 1084, 1153];
const SYURUQ = 357;

test('current and next card through the day', () => {
  const rows = [
    // minute, current, next
    [0, 4, 0], [287, 4, 0], [288, 0, 1], [356, 0, 1],
    // Subuh is over at Syuruq: nothing runs until Zuhur, which is next.
    [357, -1, 1], [600, -1, 1], [720, -1, 1],
    [721, 1, 2], [911, 2, 3], [1084, 3, 4], [1153, 4, 0], [1439, 4, 0],
  ];
  for (const [minute, current, next] of rows) {
    assert.deepEqual({ ...prayerMarks(STARTS, SYURUQ, minute) }, { current, next }, String(minute));
  }
});

test('without a sunrise, Subuh runs until Zuhur as before', () => {
  assert.deepEqual({ ...prayerMarks(STARTS, null, 600) }, { current: 0, next: 1 });
  // A sunrise that is not between Subuh and Zuhur says nothing about Subuh.
  assert.deepEqual({ ...prayerMarks(STARTS, 1300, 600) }, { current: 0, next: 1 });
});

test('starts that are not five clean times of one day in order give no marks', () => {
  const rows = [
    [288, 721, 911, 1084, 28], // Isya past midnight
    [288, 721, null, 1084, 1153], // a time that is not there ("—")
    [288, 721, 911, 1084, 1440],
    [-1, 721, 911, 1084, 1153],
    [288, 721, 911, 1084],
  ];
  for (const starts of rows) assert.equal(prayerMarks(starts, SYURUQ, 600), null, String(starts));
});

test('the countdown to the next start: minutes counted up, hours as "j"', () => {
  const { untilParts, secondsToNext } = pageModule('logic/marks.js');
  const { t } = pageModule('text/text.js');
  const untilText = (s) => t('clock.until', untilParts(s));
  const untilWords = (s) => t('clock.untilWords', untilParts(s));
  const texts = [
    [1, '1 m'], [59, '1 m'], [60, '1 m'], [61, '2 m'], [3540, '59 m'], [3541, '1 j'], [3600, '1 j'],
    [3601, '1 j 1 m'], [72 * 60, '1 j 12 m'], [71 * 60 + 1, '1 j 12 m'], [10 * 3600, '10 j'],
  ];
  for (const [s, want] of texts) assert.equal(untilText(s), want, String(s));
  assert.equal(untilWords(72 * 60), '1 jam 12 menit');
  assert.equal(untilWords(120), '2 menit');
  assert.equal(untilWords(7200), '2 jam');
  // second of the day, next card, tomorrow's Subuh (04:49), seconds left.
  const rows = [
    // 13:30:00 -> Asar 15:11
    [13 * 3600 + 30 * 60, 2, 289, (15 * 60 + 11) * 3600 / 60 - (13 * 3600 + 30 * 60)],
    // 16:52:30 -> Magrib 18:04: 1 h 11 min 30 s
    [16 * 3600 + 52 * 60 + 30, 3, 289, 71 * 60 + 30],
    // 03:00 -> today's Subuh 04:48
    [3 * 3600, 0, 289, 108 * 60],
    // 21:00 after Isya -> tomorrow's Subuh 04:49: 7 h 49 min
    [21 * 3600, 0, 289, 7 * 3600 + 49 * 60],
    // after Isya, no Subuh known for tomorrow
    [21 * 3600, 0, null, null],
  ];
  for (const [second, next, subuh, want] of rows) {
    assert.equal(secondsToNext(STARTS, next, second, subuh), want, `${second} ${next}`);
  }
});

test('the Imsak before the next Subuh: today\'s before Subuh, tomorrow\'s after', () => {
  const { secondsToImsak } = pageModule('logic/marks.js');
  // Subuh 04:48 today, Imsak 04:38 today and 04:39 tomorrow.
  const rows = [
    [3 * 3600, 278, 279, (278 - 180) * 60], // 03:00 -> 04:38 today
    [4 * 3600 + 40 * 60, 278, 279, null], // 04:40: today's Imsak has passed, Subuh still to come
    [21 * 3600, 278, 279, (279 + 1440) * 60 - 21 * 3600], // after Isya -> tomorrow's
    [21 * 3600, 278, null, null],
    [3 * 3600, null, 279, null],
  ];
  for (const [second, imsak, next, want] of rows) assert.equal(secondsToImsak(second, 288, imsak, next), want, String(second));
});
