// logic/hijri: Hijri years of month starts under every criterion of the registry, the
// converter between Gregorian and Hijri dates, the major days, and the
// Javanese day names. Work that needs the engine comes as generators of small
// steps (hijriRun drives them in slices); the rest reads what they stored.

import { FAILURE, failureKind } from './engine.js';
import { HIJRI_CALENDAR, criterion } from './criteria.js';
import { MEAN_LUNATION, anchorK, hijriMonthOf, months, newMoon } from './lunar.js';
import { DAY_MS, addDays, fmt2, tUTC } from './time.js';

export const HIJRI_OUT = 'di luar ephemeris';
// The lunations whose conjunction the kernel holds (2026-01-18 .. 2075-12-07).
const HIJRI_K_FIRST = 322;
const HIJRI_K_LAST = 939;
export const HIJRI_WEEKDAYS = ['Minggu', 'Senin', 'Selasa', 'Rabu', 'Kamis', 'Jumat', 'Sabtu'];
// Pasaran of 1970-01-01 is Wage (index 3): 18-02-2026 is Rabu Legi, 02-05-2022 Senin Pon.
export const HIJRI_PASARAN = ['Legi', 'Pahing', 'Pon', 'Wage', 'Kliwon'];
const HIJRI_PASARAN_EPOCH = 3;
// [month index, day, label] of the major days of a year.
const HIJRI_MAJOR_DAYS = [
  [0, 1, '1 Muharam (Tahun Baru Islam)'],
  [8, 1, '1 Ramadan'],
  [9, 1, '1 Syawal (Idulfitri)'],
  [11, 9, '9 Zulhijah (Arafah)'],
  [11, 10, '10 Zulhijah (Iduladha)'],
];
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
export function hijriDays(a, b) {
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
  return HIJRI_WEEKDAYS[new Date(tUTC(day)).getUTCDay()] + ' ' + HIJRI_PASARAN[p];
}

/** "Rabu Legi, 18-02-2026" (the date in the page's D-MM-YYYY form, day padded). */
export function javaDate(day) {
  return javaDay(day) + ', ' + day.slice(8, 10) + '-' + day.slice(5, 7) + '-' + day.slice(0, 4);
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

/**
 * Steps deciding lunation k under every criterion; returns its record and keeps
 * it in HIJRI_LUNATIONS. Each step is one bounded piece of engine work.
 */
function* hijriLunationSteps(k) {
  const have = HIJRI_LUNATIONS.get(k);
  if (have) return have;
  const conjMs = k < HIJRI_K_FIRST || k > HIJRI_K_LAST ? null : hijriTry(() => newMoon(k));
  const rec = { k, conj: conjMs };
  for (const c of HIJRI_CALENDAR) {
    rec[c.id] = null;
    if (conjMs === null) continue;
    yield;
    rec[c.id] = yield* hijriDecisionSteps(c, conjMs);
  }
  HIJRI_LUNATIONS.set(k, rec);
  return rec;
}

// One criterion's decision in steps; null outside the kernel.
function* hijriDecisionSteps(c, conjMs) {
  try {
    return yield* c.steps(conjMs);
  } catch (e) {
    if (hijriOutside(e)) return null;
    throw e;
  }
}

// Lunation index -> the step generator deciding it, while it runs. Jobs that
// need the same lunation drive the same generator, so none decides it twice.
const HIJRI_PENDING = new Map();

/** Steps deciding every lunation in ks. */
export function* hijriEnsure(ks) {
  for (const k of ks) {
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

/** First day (YYYY-MM-DD) of the month opened by lunation k under crit (a criterion id), or null (outside the kernel or not yet decided). */
export function hijriStart(k, crit) {
  const rec = HIJRI_LUNATIONS.get(k);
  const d = rec && rec[crit];
  return d ? d.date : null;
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
      row[id] = { date: start, length: next === null ? null : hijriDays(start, next), dec: rec[id] };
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
  if (!Number.isInteger(day) || day < 1 || day > 30) throw new RangeError('Tanggal Hijriah 1–30.');
  if (len === null && day === 30) return null;
  if (len !== null && day > len) throw new RangeError(months[month] + ' ' + year + ' H hanya ' + len + ' hari.');
  return addDays(s, day - 1);
}

/** The year's major days: [{ label, month, day, [criterion id]: date or null }]. */
export function hijriMajorDays(year) {
  return HIJRI_MAJOR_DAYS.map(([m, d, label]) => {
    const row = { label, month: m, day: d };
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
 * days, for icsCalendar); a major day on a month's first day replaces its start.
 */
export function hijriIcsEvents(table, crit) {
  const { name, brief } = criterion(crit);
  const events = new Map();
  for (const m of table.months) {
    const v = m[crit];
    if (!v) continue;
    events.set(v.date, {
      summary: '1 ' + m.name + ' ' + m.year + ' H (' + name + ')',
      description: brief(v.dec),
      hijri: [m.year, m.month, 1],
    });
  }
  for (const d of hijriMajorDays(table.year)) {
    if (!d[crit]) continue;
    const prev = events.get(d[crit]);
    events.set(d[crit], {
      summary: d.label + ' ' + table.year + ' H (' + name + ')',
      description: prev ? prev.description : '',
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

/** The year's table as CSV rows, a header row first. */
export function hijriCsvRows(table) {
  const head = ['Bulan', 'Tahun'];
  for (const { name } of HIJRI_CALENDAR) {
    head.push(name + ' mulai', name + ' hari pasaran', name + ' jumlah hari', name + ' dasar');
  }
  const rows = [head.concat('Beda')];
  for (const m of table.months) {
    const cells = [m.name, m.year];
    for (const c of HIJRI_CALENDAR) {
      const v = m[c.id];
      if (!v) { cells.push(HIJRI_OUT, '', '', ''); continue; }
      cells.push(v.date, javaDay(v.date), v.length === null ? '' : v.length, c.brief(v.dec));
    }
    cells.push(m.differ ? 'ya' : '');
    rows.push(cells);
  }
  return rows;
}
