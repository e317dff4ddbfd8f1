// @ts-check
// logic/timetable: the monthly timetable ("Jadwal Bulanan") and the Ramadan
// imsakiyah. A row is the daily schedule of the engine for that day, plus Imsak
// and Dhuha; its Hijri date comes from the month starts of the chosen calendar
// (crit, a criterion id; KHGT unless given).

import { HIJRI_CALENDAR, HIJRI_PRIMARY, criterion } from './criteria.js';
import { engineFailure } from './engine.js';
import { gregorianToHijri, hijriEnsure, hijriIsbatShift, hijriLunation, hijriNearK, hijriStart } from './hijri.js';
import { months } from './lunar.js';
import { PRAYERS, SALAT } from './prayers.js';
import { MONTHS, weekdayName, zoneLabel, zoneShortName } from './format.js';
import { daySchedule, withImsakDhuha } from './schedule.js';
import { MINUTE_MS, addDays, dayOffset, hm, localInstant } from './time.js';

// The columns: the schedule's times in their order, Imsak before Subuh and Dhuha after Syuruq.
export const TT_TIMES = PRAYERS.flatMap((p) => (p.id === 'subuh' ? ['imsak', p.id] :
  p.id === 'syuruq' ? [p.id, 'dhuha'] : [p.id]));
export const TT_EMPTY = '—';

// Whole minutes of a clock text HH:MM, or null for anything else ("—").
function ttMinutes(text) {
  const m = /^(\d\d):(\d\d)$/.exec(text || '');
  return m ? Number(m[1]) * 60 + Number(m[2]) : null;
}

// Every date of the Gregorian month of day (YYYY-MM-DD), in order.
export function ttMonthDays(day) {
  const first = day.slice(0, 8) + '01';
  const out = [];
  for (let d = first; d.slice(0, 7) === first.slice(0, 7); d = addDays(d, 1)) out.push(d);
  return out;
}

// Rows already made, by their arguments: a month shown again costs nothing.
// Cleared whole when full (a few months of one place).
const TT_ROWS = new Map();
const TT_ROWS_MAX = 400;

// One row, from the daily schedule of that day: place {lat, lon, tz, zone?,
// elev, iht, asr} (zone: IANA name, whose offset on that day replaces tz);
// opts: the schedule options (the preset's angles, the high-latitude rule;
// null for the defaults). Result {day, weekday, tz, zone, imsak … isya}: tz
// the day's offset in hours, zone its label ("UTC+2 · CEST"), the times as
// clock texts ("—" where a time is not there); or {day, weekday, tz, zone,
// error} when no schedule can be made that day.
export function ttRow(day, place, opts) {
  const tz = dayOffset(place, day);
  const key = JSON.stringify([day, place.lat, place.lon, tz, place.zone || null, place.elev, place.iht, place.asr, opts]);
  const known = TT_ROWS.get(key);
  if (known) return known;
  const row = ttRowOf(day, Object.assign({}, place, { tz }), opts);
  if (TT_ROWS.size >= TT_ROWS_MAX) TT_ROWS.clear();
  TT_ROWS.set(key, row);
  return row;
}

function ttRowOf(day, place, opts) {
  const tz = place.tz;
  const noon = localInstant(day, 720, tz);
  const row = { day, weekday: weekdayName(day), tz, zone: zoneLabel(tz, place.zone || null, noon),
    zoneName: zoneShortName(tz, place.zone || null, noon) };
  let t;
  try {
    t = daySchedule(day, place, { ...withImsakDhuha(opts), iht: place.iht, asr: place.asr });
  } catch (e) {
    if (!engineFailure(e)) throw e;
    row.error = e.message;
    return row;
  }
  // The schedule's own minute counts: a time past midnight keeps its next date.
  row.minutes = {};
  for (const k of TT_TIMES) row.minutes[k] = t.minutes[k];
  for (const k of TT_TIMES) row[k] = row.minutes[k] === null ? TT_EMPTY : hm(row.minutes[k]);
  // Times that stand in for an event that does not happen (high latitudes), and why.
  const how = t.how || {};
  row.replaced = TT_TIMES.filter((k) => (k === 'imsak' ? how.subuh : how[k]) && row[k] !== TT_EMPTY);
  row.notes = t.notes || [];
  return row;
}

// "Maret 2026" for a date of that month.
export function ttMonthTitle(day) {
  return MONTHS[Number(day.slice(5, 7)) - 1] + ' ' + day.slice(0, 4);
}

// Steps deciding the lunations that the Hijri dates of days need under every
// calendar rule: the month of each day's nearest conjunction, and the month
// before only for the days that lie before that start. The month after is
// never needed: a day lies in its nearest conjunction's month at most about
// 16 days past that month's start, fewer than any month has, and a later day's
// nearest conjunction is the next month's own.
export function* ttHijriSteps(days) {
  const near = [...new Set(days.map(hijriNearK))].sort((a, b) => a - b);
  yield* hijriEnsure(near);
  const before = new Set();
  for (const d of days) {
    const k = hijriNearK(d);
    for (const { id } of HIJRI_CALENDAR) {
      const s = hijriStart(k, id);
      if (s === null || s > d) before.add(k - 1);
    }
  }
  yield* hijriEnsure([...before].sort((a, b) => a - b));
}

// Hijri dates "D Bulan YYYY" under crit for the given days (their lunations
// decided); a day whose month the kernel cannot decide gets TT_EMPTY. The
// first day of a month whose start a sidang isbat moved says so (a message,
// 'hijri.moved', of its date).
export function ttHijriDates(days, crit = HIJRI_PRIMARY.id) {
  const out = new Map();
  for (const d of days) {
    const h = gregorianToHijri(d, crit);
    const moved = h && h.day === 1 && hijriIsbatShift(hijriLunation(h.year, h.month)) && criterion(crit).isbat;
    const date = h ? h.day + ' ' + months[h.month] + ' ' + h.year : TT_EMPTY;
    out.set(d, moved ? { key: 'hijri.moved', args: { date } } : date);
  }
  return out;
}

// The civil days of Hijri month (0 = Muharam) of year under crit, 29 or 30, or
// null when the kernel cannot decide its start or end (hijriNeedsForHijri decided).
export function ttHijriMonthDays(year, month, crit = HIJRI_PRIMARY.id) {
  const k = hijriLunation(year, month);
  const a = hijriStart(k, crit);
  const b = hijriStart(k + 1, crit);
  if (a === null || b === null) return null;
  const out = [];
  for (let d = a; d < b; d = addDays(d, 1)) out.push(d);
  return out;
}

// Runs a step generator to its end at once (for callers that need no slicing).
export function ttDrain(gen) {
  let r;
  do r = gen.next(); while (!r.done);
  return r.value;
}

// A time cell of the CSV: HH:MM on the row's date; a time that falls on
// another date (past midnight) carries it: "YYYY-MM-DD HH:MM".
function ttCsvTime(r, k) {
  const m = r.minutes ? r.minutes[k] : null;
  if (m === null || m === undefined) return r[k];
  const shift = Math.floor(m / 1440);
  return shift === 0 ? hm(m) : addDays(r.day, shift) + ' ' + hm(m);
}

// The note of a row with replaced times, as the screen marks them: a message
// naming the times that stand in (args.times, in the table's order) and why
// (args.notes, the schedule's notes); '' for none.
function ttRowNote(r) {
  if (!r.replaced || !r.replaced.length) return '';
  return { key: 'tt.rowNote', args: { times: TT_TIMES.filter((k) => r.replaced.includes(k)), notes: r.notes || [] } };
}

// The note of the user's minute corrections ({id: minutes}, zero left out), a
// message, or '' for none.
function ttAdjustNote(adjust) {
  const keys = TT_TIMES.filter((k) => adjust && adjust[k]);
  return keys.length ? { key: 'tt.adjNote', args: { adjust: Object.fromEntries(keys.map((k) => [k, adjust[k]])) } } : '';
}

// CSV table of rows (with their Hijri dates under crit): a header and one
// line per day; the zone of each day's times (summer time changes within a
// month), then a note of the times that stand in (high latitudes) and of the
// user's minute corrections (adjust: {id: minutes}), each row's own so a line
// read alone still says it; with nights (logic/night's, one per row, null
// where none), the night's middle and last third after Isya. The heads and
// the notes are messages.
export function ttCsvTable(rows, hijri, crit = HIJRI_PRIMARY.id, adjust = {}, nights = null) {
  const adj = ttAdjustNote(adjust);
  const nightHead = nights ? [{ key: 'night.tengah' }, { key: 'night.sepertiga' }] : [];
  const nightCells = (i) => {
    if (!nights) return [];
    const n = nights[i];
    return n ? [ttNightTime(rows[i], n.tengah), ttNightTime(rows[i], n.sepertiga)] : [TT_EMPTY, TT_EMPTY];
  };
  const head = [{ key: 'tt.csv.date' }, { key: 'tt.csv.weekday' }, { key: 'tt.csv.hijri', args: { calendar: { key: criterion(crit).choice } } }]
    .concat(TT_TIMES.map((k) => ({ key: 'prayer.' + k })), nightHead, { key: 'tt.csv.zone' }, { key: 'tt.csv.note' });
  const body = rows.map((r, i) => [r.day, r.weekday, hijri.get(r.day) || TT_EMPTY]
    .concat(TT_TIMES.map((k) => (r.error ? (k === 'imsak' ? r.error : '') : ttCsvTime(r, k))), nightCells(i), r.zone || '',
      r.error ? '' : ttNoteJoin(ttRowNote(r), adj)));
  return [head].concat(body);
}

// A night's minute count as the CSV writes a time: past midnight with its date.
function ttNightTime(r, m) {
  return m >= 1440 ? addDays(r.day, Math.floor(m / 1440)) + ' ' + hm(m) : hm(m);
}

// Two notes as one ('' where neither).
function ttNoteJoin(a, b) {
  if (!a || !b) return a || b;
  return { key: 'tt.notes', args: { notes: [a, b] } };
}

// The notes of a row about a time (all of them when none is).
function ttNotesOf(r, k) {
  const own = (r.notes || []).filter((n) => n.args.times.includes(k));
  return own.length ? own : r.notes || [];
}

// The times a calendar file carries: Imsak (the fast's start) and the five salat.
const TT_EVENT_TIMES = ['imsak', ...SALAT.map((p) => p.id)];
// Length of each prayer's calendar event, minutes.
const TT_EVENT_MINUTES = 15;

// The zones of a month's rows in order, one entry per run of days with the
// same offset: [{from: 'YYYY-MM-DD', tz, zone}]; one entry when the month
// keeps one offset.
export function ttZoneRuns(rows) {
  const out = [];
  for (const r of rows) {
    const last = out[out.length - 1];
    if (!last || last.tz !== r.tz) out.push({ from: r.day, tz: r.tz, zone: r.zone });
  }
  return out;
}

// Timed events for icsCalendar, their summary and description messages: one
// for Imsak and one per prayer per day at that day's zone offset (the row's
// tz, else place.tz; place {lat, lon, tz}: degrees, hours); a day or a cell
// without a time gives none. The place is in each uid, so two places' files
// never replace each other's events in a calendar program. opts: alarm, the
// minutes before each event its alarm rings (a whole number, 0 at the time;
// null: no alarm); adjust, the user's minute corrections ({id: minutes}),
// said in the description of each event they moved.
export function ttPrayerEvents(rows, place, placeName, { alarm = null, adjust = {} } = {}) {
  const where = place.lat.toFixed(4) + '_' + place.lon.toFixed(4);
  const out = [];
  for (const r of rows) {
    if (r.error) continue;
    const tz = Number.isFinite(r.tz) ? r.tz : place.tz;
    for (const k of TT_EVENT_TIMES) {
      // The schedule's minute count, not the clock text: past midnight is the next date.
      const m = r.minutes ? r.minutes[k] : ttMinutes(r[k]);
      if (m === null) continue;
      const start = localInstant(r.day, m, tz);
      const ev = { uid: 'salat-' + r.day + '-' + k + '-' + where + '@vendrakoli', start, end: start + TT_EVENT_MINUTES * MINUTE_MS, tz, summary: { key: 'prayer.' + k } };
      if (r.zoneName) ev.tzName = r.zoneName;
      if (placeName) ev.location = placeName;
      // A replaced time says so in its event, as the table marks it.
      const replaced = r.replaced && r.replaced.includes(k) ? ttRowNote({ replaced: [k], notes: ttNotesOf(r, k) }) : '';
      const note = ttNoteJoin(replaced, adjust[k] ? ttAdjustNote({ [k]: adjust[k] }) : '');
      if (note) ev.description = note;
      if (alarm !== null) ev.alarm = alarm;
      out.push(ev);
    }
  }
  return out;
}
