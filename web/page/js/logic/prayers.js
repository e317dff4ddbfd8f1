// @ts-check
// logic/prayers: the times of the daily schedule, one table, in the order of
// the day; each time's name is the page's text 'prayer.' + id. prayer: one of the five salat (the clock's cards, reminders and
// calendar events); iht: how the ihtiyat applies (1: added, the time is rounded
// up; 0: not added; Syuruq's is subtracted only where a method says so);
// event: the engine's name of the event behind the time; card: the element id
// of its card.

export const PRAYERS = [
  { id: 'subuh', prayer: true, iht: 1, event: 'dawn', card: 'timeSubuh' },
  { id: 'syuruq', prayer: false, iht: 0, event: 'sunrise', card: null },
  { id: 'zuhur', prayer: true, iht: 1, event: 'transit', card: 'timeZuhur' },
  { id: 'asar', prayer: true, iht: 1, event: 'asr', card: 'timeAsar' },
  { id: 'magrib', prayer: true, iht: 1, event: 'sunset', card: 'timeMagrib' },
  { id: 'isya', prayer: true, iht: 1, event: 'nightfall', card: 'timeIsya' },
];

// Ids of the six schedule times, in order.
export const PRAYER_IDS = PRAYERS.map((p) => p.id);
// The five salat, in order.
export const SALAT = PRAYERS.filter((p) => p.prayer);
