// @ts-check
// logic/hijri: Hijri years of month starts under every criterion of the registry, the
// government's starts as moved by a sidang isbat, the converter between
// Gregorian and Hijri dates, the major days, and the Javanese day names. Work that needs the engine comes as generators of small
// steps (hijriRun drives them in slices); the rest reads what they stored.

import { FAILURE, failureKind } from './engine.js';
import { HIJRI_CALENDAR, HIJRI_GOVERNMENT, criterion } from './criteria.js';
import { dateText, weekdayName } from './format.js';
import { MEAN_LUNATION, anchorK, hijriMonthOf, months, newMoon } from './lunar.js';
import { DAY_MS, addDays, fmt2, tUTC } from './time.js';

// A date the kernel does not reach, and the mark of a start the sidang isbat moved (messages).
export const HIJRI_OUT = Object.freeze({ key: 'hijri.out' });
// The lunations whose conjunction the kernel holds (2026-01-18 .. 2075-12-07).
const HIJRI_K_FIRST = 322;
const HIJRI_K_LAST = 939;
// Pasaran of 1970-01-01 is Wage (index 3): 18-02-2026 is Rabu Legi, 02-05-2022 Senin Pon.
export const HIJRI_PASARAN = ['Legi', 'Pahing', 'Pon', 'Wage', 'Kliwon'];
const HIJRI_PASARAN_EPOCH = 3;
// [month index, day, feast] of the major days of a year, in the year's order;
// the feast names the day in the page's texts ('hijri.feast.' + feast), null for none.
const HIJRI_MAJOR_DAYS = [
  [0, 1, 'newYear'],
  [0, 10, 'asyura'],
  [2, 12, 'maulid'],
  [6, 27, 'isra'],
  [7, 15, 'nisfu'],
  [8, 1, null],
  [8, 17, 'nuzul'],
  [9, 1, 'fitri'],
  [11, 9, 'arafah'],
  [11, 10, 'adha'],
];
export const HIJRI_ISBAT_MARK = Object.freeze({ key: 'hijri.isbatMark' });

// A refusal in the page's words: a RangeError whose message is the text's key.
function refusal(key, args) {
  /** @type {RangeError & {words?: import('./engine.js').Message}} */
  const e = new RangeError(key);
  e.words = { key, args };
  return e;
}
const HIJRI_SLICE_MS = 40;

// Lunation index -> { k, conj, [criterion id]: decision }; conj or a decision
// is null where the kernel does not reach. Never cleared.
export const HIJRI_LUNATIONS = new Map();

/** Lunation index that opens month (0 = Muharam .. 11 = Zulhijah) of a Hijri year. */
export function hijriLunation(year, month) {
  return anchorK + year * 12 + month - (1448 * 12 + 4);
}

/** The Hijri years with at least one month inside the kernel. */
export function hijriYears() {
  const out = [];
  for (let y = hijriMonthOf(HIJRI_K_FIRST).year; y <= hijriMonthOf(HIJRI_K_LAST).year; y++) out.push(y);
  return out;
}

// Days from a to b, both YYYY-MM-DD.
function hijriDays(a, b) {
  return Math.round((tUTC(b) - tUTC(a)) / DAY_MS);
}

/** Days between the earliest and the latest of some dates (nulls skipped; 0 for fewer than two). */
export function hijriSpread(dates) {
  const known = dates.filter((d) => d).sort();
  return known.length < 2 ? 0 : hijriDays(known[0], known[known.length - 1]);
}

/** Indonesian weekday and Javanese pasaran of a date: "Rabu Legi". */
export function javaDay(day) {
  const n = Math.round(tUTC(day) / DAY_MS);
  const p = (((n + HIJRI_PASARAN_EPOCH) % 5) + 5) % 5;
  return weekdayName(day) + ' ' + HIJRI_PASARAN[p];
}

/** "Rabu Legi, 18-02-2026" (the date in the page's D-MM-YYYY form, day padded). */
export function javaDate(day) {
  return javaDay(day) + ', ' + dateText(day);
}

/** "24 Jumadilakhir 1448 H". */
export function hijriText(h) {
  return h.day + ' ' + months[h.month] + ' ' + h.year + ' H';
}

// Only the engine's range failure means "outside the kernel"; anything else
// (another engine failure, a fault in the code) surfaces.
function hijriOutside(e) {
  return failureKind(e) === FAILURE.RANGE;
}

function hijriTry(f) {
  try {
    return f();
  } catch (e) {
    if (hijriOutside(e)) return null;
    throw e;
  }
}

// The conjunction of lunation k, or null outside the kernel.
function hijriConj(k) {
  return k < HIJRI_K_FIRST || k > HIJRI_K_LAST ? null : hijriTry(() => newMoon(k));
}

/**
 * Steps deciding lunation k under every criterion; returns its record and keeps
 * it in HIJRI_LUNATIONS. Each step is one bounded piece of engine work.
 */
function* hijriLunationSteps(k) {
  const have = HIJRI_LUNATIONS.get(k);
  if (have) return have;
  const conjMs = hijriConj(k);
  const rec = { k, conj: conjMs };
  for (const c of HIJRI_CALENDAR) {
    rec[c.id] = null;
    if (conjMs === null) continue;
    yield;
    rec[c.id] = c.chained ? yield* hijriChainSteps(c, k) : yield* hijriDecisionSteps(c, conjMs, null, k);
  }
  HIJRI_LUNATIONS.set(k, rec);
  return rec;
}

// One criterion's decision in steps; null outside the kernel.
function* hijriDecisionSteps(c, conjMs, prev, k) {
  try {
    return yield* c.steps(conjMs, prev, k);
  } catch (e) {
    if (hijriOutside(e)) return null;
    throw e;
  }
}

// A chained rule's decisions by lunation, decided ahead of their lunation's
// record (a month's decision needs the month before): rule id -> Map k ->
// decision or null. Never cleared.
const HIJRI_CHAIN = new Map();

// A chained rule's decision of lunation j if known: its lunation's record or the chain's.
function hijriChainKnown(c, j) {
  const rec = HIJRI_LUNATIONS.get(j);
  if (rec && rec[c.id] !== undefined) return { dec: rec[c.id] };
  const chain = HIJRI_CHAIN.get(c.id);
  return chain && chain.has(j) ? { dec: chain.get(j) } : null;
}

/**
 * Steps deciding lunation k under a chained rule: the evening judged is the
 * 29th of the month the rule itself began, so the months before k are
 * decided first, back to one already known or to the kernel's first (whose
 * month before lies outside it).
 */
function* hijriChainSteps(c, k) {
  const known = hijriChainKnown(c, k);
  if (known) return known.dec;
  let chain = HIJRI_CHAIN.get(c.id);
  if (!chain) HIJRI_CHAIN.set(c.id, (chain = new Map()));
  let j = k;
  while (j > HIJRI_K_FIRST && !hijriChainKnown(c, j - 1)) j--;
  for (; j <= k; j++) {
    const before = hijriChainKnown(c, j - 1);
    const prev = before && before.dec ? before.dec.date : null;
    const conjMs = hijriConj(j);
    let dec = null;
    if (conjMs !== null) {
      yield;
      dec = yield* hijriDecisionSteps(c, conjMs, prev, j);
    }
    chain.set(j, dec);
  }
  return chain.get(k);
}

/**
 * The government's decision record of lunation k (logic/sidang's
 * SidangDecision: the evening judged, what decided), deciding the months
 * before it under the government's rule alone where they are not known yet;
 * null outside the kernel. Throws as the engine does otherwise.
 * @param {number} k
 * @returns {?import('./sidang.js').SidangDecision}
 */
export function hijriGovernmentDecision(k) {
  const g = hijriChainSteps(HIJRI_GOVERNMENT, k);
  let r = g.next();
  while (!r.done) r = g.next();
  return /** @type {?import('./sidang.js').SidangDecision} */ (r.value);
}

// Lunation index -> the step generator deciding it, while it runs. Jobs that
// need the same lunation drive the same generator, so none decides it twice.
const HIJRI_PENDING = new Map();

/** Steps deciding every lunation in ks (and those a moved government start there is checked against). */
export function* hijriEnsure(ks) {
  for (const k of hijriIsbatWith(ks)) {
    while (!HIJRI_LUNATIONS.has(k)) {
      let g = HIJRI_PENDING.get(k);
      if (!g) {
        g = hijriLunationSteps(k);
        HIJRI_PENDING.set(k, g);
      }
      try {
        while (!g.next().done) yield;
      } finally {
        // Finished, failed or abandoned by a cancelled job: whoever needs k
        // next starts afresh unless it was decided.
        if (HIJRI_PENDING.get(k) === g) HIJRI_PENDING.delete(k);
      }
    }
  }
}

// The decided start of lunation k under crit (before any sidang isbat), or null.
function hijriDecided(k, crit) {
  const rec = HIJRI_LUNATIONS.get(k);
  const d = rec && rec[crit];
  return d ? d.date : null;
}

/**
 * First day (YYYY-MM-DD) of the month opened by lunation k under crit (a
 * criterion id), with the government's starts moved as the sidang isbat
 * decided; null outside the kernel or not yet decided.
 */
export function hijriStart(k, crit) {
  const s = hijriDecided(k, crit);
  if (s === null || crit !== HIJRI_GOVERNMENT.id || !HIJRI_ISBAT.has(k)) return s;
  const shift = hijriIsbatShift(k);
  return shift === null ? null : addDays(s, shift);
}

// The government's month starts as a sidang isbat moved them: lunation -> +1
// or -1 day from the hisab. A run of consecutive moved lunations applies only
// as a whole and only while every month it touches keeps 29 or 30 days
// (hijriIsbatSet refuses anything else; a stored table is not trusted).
const HIJRI_ISBAT = new Map();
// Far more than a lifetime of announcements.
const HIJRI_ISBAT_MAX = 240;

/** A stored table { lunation: 1 or -1 } as a Map, or null when anything in it is not one. */
export function hijriIsbatTable(obj) {
  if (obj === null || typeof obj !== 'object' || Array.isArray(obj)) return null;
  const keys = Object.keys(obj);
  if (keys.length > HIJRI_ISBAT_MAX) return null;
  const out = new Map();
  for (const key of keys) {
    const k = Number(key);
    const v = obj[key];
    if (!/^\d{3}$/.test(key) || k < HIJRI_K_FIRST || k > HIJRI_K_LAST || (v !== 1 && v !== -1)) return null;
    out.set(k, v);
  }
  return out;
}

/** Replaces every adjustment by those of table (a Map, as hijriIsbatTable gives). */
export function hijriIsbatLoad(table) {
  HIJRI_ISBAT.clear();
  for (const [k, v] of table) HIJRI_ISBAT.set(k, v);
}

/** The adjustments as an object { lunation: 1 or -1 }, for the settings store. */
export function hijriIsbatSaved() {
  return Object.fromEntries([...HIJRI_ISBAT].sort((a, b) => a[0] - b[0]));
}

/** The adjustments, in order: [{ k, year, month, shift }]. */
export function hijriIsbatList() {
  return [...HIJRI_ISBAT].sort((a, b) => a[0] - b[0]).map(([k, shift]) => ({ k, ...hijriMonthOf(k), shift }));
}

// First and last lunation of the run of moved lunations in t holding k.
function hijriIsbatRun(t, k) {
  let a = k;
  let b = k;
  while (t.has(a - 1)) a--;
  while (t.has(b + 1)) b++;
  return [a, b];
}

// The lunations a run's check reads: the run and one on each side.
function hijriIsbatSpan(t, k) {
  const [a, b] = hijriIsbatRun(t, k);
  const out = [];
  for (let j = a - 1; j <= b + 1; j++) out.push(j);
  return out;
}

function hijriIsbatWith(ks) {
  const out = [...ks];
  for (const k of ks) if (HIJRI_ISBAT.has(k)) out.push(...hijriIsbatSpan(HIJRI_ISBAT, k));
  return out;
}

// The run of t holding k with its moves applied: { undecided } when a lunation
// it reads is not decided yet, { bad, length } for the first month that would
// not have 29 or 30 days, else { ok }. Months outside the kernel are not judged.
function hijriIsbatCheck(t, k) {
  const gov = HIJRI_GOVERNMENT.id;
  const [a, b] = hijriIsbatRun(t, k);
  const starts = [];
  for (let j = a - 1; j <= b + 1; j++) {
    if (!HIJRI_LUNATIONS.has(j)) return { undecided: true };
    const s = hijriDecided(j, gov);
    starts.push(s === null || j < a || j > b ? s : addDays(s, t.get(j)));
  }
  for (let i = 0; i + 1 < starts.length; i++) {
    if (starts[i] === null || starts[i + 1] === null) continue;
    const n = hijriDays(starts[i], starts[i + 1]);
    if (n !== 29 && n !== 30) return { bad: a - 1 + i, length: n };
  }
  return { ok: true };
}

/**
 * Days the government's start of lunation k is moved by: +1, -1, or 0 when it
 * is not (or its run does not hold); null while the lunations its check reads
 * are not decided (hijriEnsure decides them).
 */
export function hijriIsbatShift(k) {
  if (!HIJRI_ISBAT.has(k)) return 0;
  const c = hijriIsbatCheck(HIJRI_ISBAT, k);
  if (c.undecided) return null;
  return c.ok ? HIJRI_ISBAT.get(k) : 0;
}

/** The government's start of lunation k as the hisab decided it, before any move. */
export function hijriIsbatHisab(k) {
  return hijriDecided(k, HIJRI_GOVERNMENT.id);
}

/**
 * The message "disesuaikan dengan keputusan sidang isbat, 1 hari lebih lambat
 * dari hisab (Kamis Legi, 19-02-2026)" for a moved government start of
 * lunation k (args: later, the hisab's date), or ''.
 */
export function hijriIsbatNote(k) {
  const shift = hijriIsbatShift(k);
  if (!shift) return '';
  return { key: 'hijri.isbatNote', args: { later: shift > 0, hisab: javaDate(hijriIsbatHisab(k)) } };
}

/** The lunations hijriIsbatSet(k, shift) reads. */
export function hijriIsbatNeeds(k, shift) {
  const t = new Map(HIJRI_ISBAT);
  t.set(k, shift || 1);
  return hijriIsbatSpan(t, k);
}

/**
 * Moves the government's start of lunation k by shift days from the hisab
 * (-1 or +1; 0 undoes). Needs hijriIsbatNeeds(k, shift) decided. Refuses
 * (RangeError, the page's words) a start outside the kernel and a move that
 * would give a month 28 or 31 days. Undoing always succeeds; a neighbouring
 * run that no longer holds without it is undone with it. Returns the
 * lunations undone besides k.
 */
export function hijriIsbatSet(k, shift) {
  if (![-1, 0, 1].includes(shift) || !Number.isInteger(k)) throw new TypeError('hijriIsbatSet: bad move');
  const t = new Map(HIJRI_ISBAT);
  const dropped = [];
  if (shift === 0) {
    t.delete(k);
    for (const j of [k - 1, k + 1]) {
      if (!t.has(j)) continue;
      const c = hijriIsbatCheck(t, j);
      if (c.undecided || c.ok) continue;
      const [a, b] = hijriIsbatRun(t, j);
      for (let x = a; x <= b; x++) {
        t.delete(x);
        dropped.push(x);
      }
    }
  } else {
    const h = hijriMonthOf(k);
    if (k < HIJRI_K_FIRST || k > HIJRI_K_LAST || (HIJRI_LUNATIONS.has(k) && hijriDecided(k, HIJRI_GOVERNMENT.id) === null)) {
      throw refusal('hijri.isbat.outside', { month: months[h.month], year: h.year });
    }
    t.set(k, shift);
    const c = hijriIsbatCheck(t, k);
    if (c.undecided) throw new Error('hijriIsbatSet: lunations not decided');
    if (!c.ok) {
      const m = hijriMonthOf(c.bad);
      throw refusal('hijri.isbat.length', { month: months[m.month], year: m.year, days: c.length });
    }
  }
  hijriIsbatLoad(t);
  return dropped;
}

/**
 * Steps computing a Hijri year; returns its table: { year, months: twelve
 * { k, year, month, name, conj, differ, [criterion id] } } where each
 * criterion's field is { date, length, dec } (dec the decision record; length
 * null when the next month lies outside the kernel) or null outside the
 * kernel; differ: the criteria's known starts are not all the same day.
 */
export function* hijriYearSteps(year) {
  const k0 = hijriLunation(year, 0);
  const ks = [];
  for (let i = 0; i <= 12; i++) ks.push(k0 + i);
  yield* hijriEnsure(ks);
  return hijriYearTable(year);
}

/** The year's table from decided lunations (hijriYearSteps first). */
export function hijriYearTable(year) {
  const k0 = hijriLunation(year, 0);
  const rows = [];
  for (let m = 0; m < 12; m++) {
    const k = k0 + m;
    const rec = HIJRI_LUNATIONS.get(k);
    const row = { k, year, month: m, name: months[m], conj: rec ? rec.conj : null, differ: false };
    for (const { id } of HIJRI_CALENDAR) {
      row[id] = null;
      const start = hijriStart(k, id);
      if (start === null) continue;
      const next = hijriStart(k + 1, id);
      // isbat: the days a sidang isbat moved this start by (0: the hisab's).
      const isbat = id === HIJRI_GOVERNMENT.id ? hijriIsbatShift(k) || 0 : 0;
      row[id] = { date: start, length: next === null ? null : hijriDays(start, next), dec: rec[id], isbat };
    }
    row.differ = hijriSpread(HIJRI_CALENDAR.map(({ id }) => row[id] && row[id].date)) > 0;
    rows.push(row);
  }
  return { year, months: rows };
}

// Lunations (mean, from the estimate reference of monthEvents) from the reference to 00:00 UTC of day.
function hijriMeanK(day) {
  return (tUTC(day) - Date.UTC(2000, 0, 6, 18, 14)) / DAY_MS / MEAN_LUNATION;
}

// Lunation whose conjunction is nearest to day.
export function hijriNearK(day) {
  return Math.round(hijriMeanK(day));
}

/** The Hijri year that day falls in, near enough to preselect a year (off by one only days around 1 Muharam). */
export function hijriYearGuess(day) {
  return hijriMonthOf(Math.floor(hijriMeanK(day))).year;
}

/** The lunations that gregorianToHijri needs for day. */
export function hijriNeedsFor(day) {
  const k = hijriNearK(day);
  return [k - 1, k, k + 1];
}

/**
 * Hijri date of a Gregorian date (YYYY-MM-DD) under crit -> { year, month, day }
 * or null when the month holding it is outside the kernel. Needs
 * hijriNeedsFor(day) decided (hijriEnsure).
 */
export function gregorianToHijri(day, crit) {
  const k = hijriNearK(day);
  // The nearest conjunction is at most 15 days away and a month starts 1 or 2
  // days after its conjunction: the day lies in the month of k or of k - 1.
  // A month of unknown start (outside the kernel) leaves the previous one
  // sure for its first 29 days only.
  for (const j of [k, k - 1]) {
    const s = hijriStart(j, crit);
    if (s === null && j === k) continue;
    if (s === null) return null;
    if (s > day) continue;
    const n = hijriDays(s, day);
    const next = hijriStart(j + 1, crit);
    if (next === null ? n >= 29 : day >= next) return null;
    const h = hijriMonthOf(j);
    return { year: h.year, month: h.month, day: n + 1 };
  }
  return null;
}

/** The lunations that hijriToGregorian needs. */
export function hijriNeedsForHijri(year, month) {
  const k = hijriLunation(year, month);
  return [k, k + 1];
}

/**
 * Gregorian date of day (1..30) of a Hijri month under crit -> YYYY-MM-DD, or
 * null when the month is outside the kernel. Throws RangeError for a day the
 * month does not have (30 in a 29-day month).
 */
export function hijriToGregorian(year, month, day, crit) {
  const k = hijriLunation(year, month);
  const s = hijriStart(k, crit);
  if (s === null) return null;
  const next = hijriStart(k + 1, crit);
  const len = next === null ? null : hijriDays(s, next);
  if (!Number.isInteger(day) || day < 1 || day > 30) throw refusal('hijri.dayRange');
  if (len === null && day === 30) return null;
  if (len !== null && day > len) throw refusal('hijri.monthLength', { month: months[month], year, days: len });
  return addDays(s, day - 1);
}

/**
 * The year's major days: [{ label, month, day, isbat, [criterion id]: date or
 * null }], isbat the days the government's start of that month was moved by.
 */
export function hijriMajorDays(year) {
  return HIJRI_MAJOR_DAYS.map(([m, d, feast]) => {
    const label = { key: 'hijri.majorDay', args: { day: d, month: months[m], feast } };
    const row = { label, month: m, day: d, isbat: hijriIsbatShift(hijriLunation(year, m)) || 0 };
    for (const { id } of HIJRI_CALENDAR) row[id] = hijriTry(() => hijriToGregorian(year, m, d, id));
    return row;
  });
}

/**
 * Drives a step generator in slices of about budget ms, each slice a task of
 * its own (schedule), so the page stays responsive.
 * Returns { cancel() }; after cancel nothing more runs and no callback fires.
 * done(result) on completion; fail(error) when a step throws.
 */
export function hijriRun(gen, { done, fail, budget = HIJRI_SLICE_MS, now = () => Date.now(), schedule = (f) => setTimeout(f, 0) }) {
  let cancelled = false;
  const slice = () => {
    if (cancelled) return;
    const t0 = now();
    let r;
    try {
      do r = gen.next(); while (!r.done && now() - t0 < budget);
    } catch (e) {
      cancelled = true;
      if (fail) fail(e);
      return;
    }
    if (r.done) {
      cancelled = true;
      if (done) done(r.value);
    } else {
      schedule(slice);
    }
  };
  schedule(slice);
  return { cancel: () => { cancelled = true; } };
}

/**
 * The year's month starts and major days under crit as calendar events (whole
 * days, for icsCalendar; summary and description are messages); a major day on
 * a month's first day replaces its start.
 */
export function hijriIcsEvents(table, crit) {
  const { name, brief } = criterion(crit);
  const events = new Map();
  // A moved month says so in the name of each of its days and in the description.
  const moved = (month) => (crit === HIJRI_GOVERNMENT.id ? hijriIsbatNote(hijriLunation(table.year, month)) : '');
  const note = (month, text) => (moved(month) || text ? { key: 'hijri.ics.note', args: { moved: moved(month), text } } : '');
  for (const m of table.months) {
    const v = m[crit];
    if (!v) continue;
    events.set(v.date, {
      summary: { key: 'hijri.ics.summary', args: { day: '1 ' + m.name, year: m.year, calendar: name, moved: !!moved(m.month) } },
      description: note(m.month, brief(v.dec)),
      hijri: [m.year, m.month, 1],
    });
  }
  for (const d of hijriMajorDays(table.year)) {
    if (!d[crit]) continue;
    const prev = events.get(d[crit]);
    events.set(d[crit], {
      summary: { key: 'hijri.ics.summary', args: { day: d.label, year: table.year, calendar: name, moved: !!moved(d.month) } },
      description: prev ? prev.description : note(d.month, ''),
      hijri: [table.year, d.month, d.day],
    });
  }
  return [...events].sort((a, b) => (a[0] < b[0] ? -1 : 1)).map(([date, e]) => ({
    uid: crit + '-' + e.hijri[0] + '-' + fmt2(e.hijri[1] + 1) + '-' + fmt2(e.hijri[2]) + '@vendrakoli',
    summary: e.summary,
    description: e.description || undefined,
    date,
  }));
}

// The calendar entries with crit (the page's choice) first.
function hijriChosenFirst(crit) {
  const c = criterion(crit);
  return [c, ...HIJRI_CALENDAR.filter((x) => x !== c)];
}

/**
 * The year's table as CSV rows under crit (the chosen calendar's columns
 * first): a header row, the twelve months, an empty row, then the major days
 * under their own header. The last column notes a start the sidang isbat moved.
 * Heads, notes and flags are messages.
 */
export function hijriCsvRows(table, crit = HIJRI_CALENDAR[0].id) {
  const list = hijriChosenFirst(crit);
  const isbat = { key: 'hijri.csv.isbat', args: { calendar: HIJRI_GOVERNMENT.name } };
  const differ = { key: 'hijri.csv.differ' };
  const yes = { key: 'hijri.csv.yes' };
  const head = [{ key: 'hijri.csv.month' }, { key: 'hijri.csv.year' }];
  for (const { name } of list) {
    for (const col of ['start', 'pasaran', 'length', 'basis']) head.push({ key: 'hijri.csv.' + col, args: { calendar: name } });
  }
  /** @type {Array<Array<string|number|import('./engine.js').Message>>} */
  const rows = [head.concat(differ, isbat)];
  for (const m of table.months) {
    const cells = [m.name, m.year];
    for (const c of list) {
      const v = m[c.id];
      if (!v) { cells.push(HIJRI_OUT, '', '', ''); continue; }
      cells.push(v.date, javaDay(v.date), v.length === null ? '' : v.length, c.brief(v.dec));
    }
    cells.push(m.differ ? yes : '', hijriIsbatNote(m.k));
    rows.push(cells);
  }
  rows.push([], [{ key: 'hijri.csv.major' }, { key: 'hijri.csv.year' }, ...list.map((c) => c.name), differ, isbat]);
  for (const d of hijriMajorDays(table.year)) {
    const dates = list.map((c) => d[c.id]);
    rows.push([d.label, table.year, ...dates.map((x) => x || HIJRI_OUT), hijriSpread(dates) > 0 ? yes : '',
      hijriIsbatNote(hijriLunation(table.year, d.month))]);
  }
  return rows;
}
