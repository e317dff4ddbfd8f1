// @ts-check
// logic/reminders: what the reminders ("Pengingat") fire and when, and the
// roll-over of a page left open past the place's local midnight.

import { SALAT } from './prayers.js';
import { HOUR_MS, MINUTE_MS, hm, isoUTC, localInstant } from './time.js';

// The times reminded of: Imsak, where the schedule has one, and the five salat.
const REMINDER_TIMES = ['imsak', ...SALAT.map((p) => p.id)];
// A reminder more than this late (a sleeping device, a throttled tab) is dropped, not fired.
const REMINDER_LATE_MS = 2 * MINUTE_MS;
export const REMINDER_LEAD_MAX = 120;

// The reminders of one displayed schedule: day and tz (hours) of the schedule,
// minutes {imsak: 278, subuh: 288, …} its minute counts from local midnight (the schedule's
// own, so a time past midnight falls on the next date; null: no time), lead
// minutes before each time (0: none). Each entry {at (Instant), key, text},
// sorted by time; text a message.
export function reminderPlan(day, tz, minutes, lead) {
  const out = [];
  for (const key of REMINDER_TIMES) {
    const m = minutes[key];
    if (!Number.isFinite(m)) continue;
    const at = localInstant(day, m, tz);
    const text = hm(m);
    out.push({ at, key, text: { key: 'rem.at', args: { time: key, clock: text } } });
    if (lead > 0) {
      out.push({ at: at - lead * MINUTE_MS, key: key + '-sebelum', text: { key: 'rem.before', args: { lead, time: key, clock: text } } });
    }
  }
  return out.sort((a, b) => a.at - b.at);
}

// Entries whose time passed in (since, now], at most REMINDER_LATE_MS ago.
export function reminderDue(plan, since, now) {
  return plan.filter((r) => r.at > since && r.at <= now && now - r.at <= REMINDER_LATE_MS);
}

// Lead minutes from the field's text: a whole number 0…REMINDER_LEAD_MAX, else null.
export function reminderLead(text) {
  const t = String(text).trim();
  if (t === '') return 0;
  if (!/^\d+$/.test(t)) return null;
  const n = Number(t);
  return n <= REMINDER_LEAD_MAX ? n : null;
}

// Roll-over: the date the page should move to, or null. shownDay and shownTz
// describe the schedule on display, fieldDay the date field; prev and now are
// two successive clock instants. The page moves only when the schedule shown
// was today at its place at prev, the field still holds it, and the place's
// date changed by now.
export function rolloverDay(shownDay, shownTz, fieldDay, prev, now) {
  if (shownDay === null || shownTz === null || fieldDay !== shownDay) return null;
  const before = isoUTC(prev + shownTz * HOUR_MS);
  const after = isoUTC(now + shownTz * HOUR_MS);
  if (before !== shownDay || after === before) return null;
  return after;
}
