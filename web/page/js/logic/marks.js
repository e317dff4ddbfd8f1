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
