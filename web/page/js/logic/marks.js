// @ts-check
// logic/marks: which prayer card is running now and which comes next.

// starts: the five cards' start minutes from local midnight, Subuh to Isya;
// syuruq: the sunrise minute, or null; minute: the current minute of the day.
// Returns { current, next } card indices (current -1: no prayer runs, between
// Syuruq and Zuhur, when Subuh is over), or null when the starts are not five
// clean times of one day in order (an Isya past midnight reads earlier than
// Magrib and is never marked).
export function prayerMarks(starts, syuruq, minute) {
  if (starts.length !== 5) return null;
  for (let i = 0; i < starts.length; i++) {
    const s = starts[i];
    if (typeof s !== 'number' || !(s >= 0 && s < 1440)) return null;
    if (i > 0 && s < starts[i - 1]) return null;
  }
  // Before Subuh, last night's Isya still runs.
  let running = starts.length - 1;
  for (let j = 0; j < starts.length; j++) if (starts[j] <= minute) running = j;
  if (running === 0 && typeof syuruq === 'number' && syuruq >= starts[0] && syuruq <= starts[1] &&
      minute >= syuruq) {
    return { current: -1, next: 1 };
  }
  return { current: running, next: (running + 1) % starts.length };
}

// Time left until a start, as the cards' countdown counts it: whole minutes
// counted up (59 s left is 1 minute; at the start minute the prayer is
// current), as {h, m}: hours and the minutes past them. seconds: seconds left, > 0.
export function untilParts(seconds) {
  const m = Math.ceil(seconds / 60);
  return { h: Math.floor(m / 60), m: m % 60 };
}

// Seconds from second (of the local day, 0..86399) to the next card's start.
// starts: the five start minutes; next: the next card's index; nextSubuh: the
// next day's Subuh minute (after Isya the next is tomorrow's), or null.
// Null when that start is not known.
export function secondsToNext(starts, next, second, nextSubuh) {
  let start = starts[next];
  if (next === 0 && second >= starts[0] * 60) {
    if (typeof nextSubuh !== 'number') return null;
    start = nextSubuh + 1440;
  }
  const left = start * 60 - second;
  return left > 0 ? left : null;
}

// Seconds from second (of the local day) to the Imsak before the next Subuh:
// today's while today's Subuh is still to come, else tomorrow's. starts0:
// today's Subuh minute; imsak, imsakNext: today's and tomorrow's Imsak
// minutes (null when unknown). Null when that Imsak is unknown or has passed.
export function secondsToImsak(second, starts0, imsak, imsakNext) {
  const today = second < starts0 * 60;
  const m = today ? imsak : imsakNext;
  if (typeof m !== 'number') return null;
  const left = (today ? m : m + 1440) * 60 - second;
  return left > 0 ? left : null;
}
