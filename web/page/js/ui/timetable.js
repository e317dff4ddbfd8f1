// @ts-check
// ui/timetable: the "Jadwal Bulanan" section: the month of the date on display
// (or a Hijri month of the chosen calendar, the imsakiyah for Ramadan),
// computed a few days per slice so the page stays responsive; a newer run
// cancels an older one. Printed, it is the place's own page: its name as the
// title, full dates, both calendars' Hijri dates where they differ, the Qibla
// and the method's source.

import { csvText, icsCalendar } from '../logic/export.js';
import { HIJRI_CALENDAR } from '../logic/criteria.js';
import { dateText, numText, weekdayDateText, weekdayName, zoneLabel } from '../logic/format.js';
import {
  HIJRI_ISBAT_MARK, gregorianToHijri, hijriEnsure, hijriIsbatNote, hijriIsbatShift, hijriLunation, hijriNeedsForHijri
} from '../logic/hijri.js';
import { hijriMonthOf, months } from '../logic/lunar.js';
import { methodPreset } from '../logic/methods.js';
import { qiblaBearing } from '../logic/qibla.js';
import { nightTimes } from '../logic/night.js';
import { HOUR_MS, addDays, hm, isoUTC, localInstant } from '../logic/time.js';
import {
  TT_EMPTY, TT_TIMES, ttCsvTable, ttDrain,
  ttHijriDates, ttHijriMonthDays, ttHijriSteps, ttMonthDays, ttMonthTitle, ttPrayerEvents, ttRow, ttZoneRuns
} from '../logic/timetable.js';
import { methodChoice, methodCurrentName, methodMine } from './method.js';
import { reminderAlarm } from './reminders.js';
import { $, addOptions, failureShown, newRow } from './dom.js';
import { downloadText } from './download.js';
import { hijriChoiceEntry, onHijriChoice } from './hijrichoice.js';
import { loadSetting, saveSetting } from './store.js';
import { say, t } from '../text/text.js';

// Work per slice before the page gets its turn again, ms.
const TT_SLICE_MS = 12;
// The first slice, in the calculation's own task.
const TT_FIRST_SLICE_MS = 4;
const TT_RAMADAN = 8;
// Mark of a time that stands in for an event that does not happen that day.
const TT_MARK = '*';
// Hijri cell while its decision is being made.
const TT_PENDING = '…';

// Generation of the table being built; bumping it cancels the slices in flight.
let ttGeneration = 0;
// The last finished table {run, days, rows, hijri, title, file}, for print and downloads.
let ttTable = null;
let ttLastRun = null;

function ttCancel() {
  ttGeneration++;
}

// Runs fn after the page has had its turn: a message, not a timer, since nested
// timers are held back to 4 ms each. The channel opens on first use.
let ttChannel = null;
const ttQueue = [];
function ttYield(fn) {
  if (ttChannel === null && typeof MessageChannel === 'function') {
    ttChannel = new MessageChannel();
    ttChannel.port1.onmessage = () => { const fn = ttQueue.shift(); if (fn) fn(); };
  }
  if (!ttChannel) {
    window.setTimeout(fn, 0);
    return;
  }
  ttQueue.push(fn);
  ttChannel.port2.postMessage(0);
}

export function ttSetup() {
  const sel = $('ttHijriMonth');
  addOptions(sel, months.map((name, i) => [i, name]));
  sel.value = String(TT_RAMADAN);
  $('ttMode').addEventListener('change', ttModeChanged);
  for (const id of ['ttHijriMonth', 'ttHijriYear']) $(id).addEventListener('change', () => ttShow(ttLastRun));
  $('ttPrint').addEventListener('click', () => window.print());
  $('ttCsv').addEventListener('click', ttDownloadCsv);
  $('ttIcs').addEventListener('click', ttDownloadIcs);
  // The printed title line (a mosque's name) is the user's, kept like the theme.
  $('ttHeadline').value = loadSetting('judul');
  $('ttHeadline').addEventListener('input', () => {
    saveSetting('judul', $('ttHeadline').value);
    if (ttTable) ttPrintHead(ttTable);
  });
  // The night's columns, shown or not; the table always has them.
  $('ttNight').addEventListener('change', ttNightShown);
  ttNightShown();
  ttButtons(false);
  ttChoiceLabels();
  onHijriChoice(() => {
    ttChoiceLabels();
    ttShow(ttLastRun);
  });
}

// The chosen calendar's name on the mode's option and the Hijri column's head.
function ttChoiceLabels() {
  const c = hijriChoiceEntry();
  $('ttMode').querySelector('option[value="hijriah"]').textContent = t('tt.ttMode.hijriah', { calendar: c.name });
  $('ttHijriHead').textContent = t(c.choice);
}

function ttButtons(ready) {
  for (const id of ['ttPrint', 'ttCsv', 'ttIcs']) $(id).disabled = !ready;
}

// Switching to the Hijri month picks the month that holds the date on display.
function ttModeChanged() {
  const hijriMode = $('ttMode').value === 'hijriah';
  $('ttHijriPick').hidden = !hijriMode;
  if (hijriMode && ttLastRun) {
    const crit = hijriChoiceEntry().id;
    ttDrain(ttHijriSteps([ttLastRun.day]));
    const h = gregorianToHijri(ttLastRun.day, crit);
    if (h) {
      $('ttHijriMonth').value = String(h.month);
      $('ttHijriYear').value = String(h.year);
    }
  }
  ttShow(ttLastRun);
}

// The zone of the month: one label, or each offset with the date it starts
// from when summer time begins or ends within the month.
function ttZoneText(run, rows) {
  const runs = rows ? ttZoneRuns(rows) : [];
  if (runs.length > 1) return runs.map((z, i) => (i === 0 ? z.zone : t('tt.zoneFrom', { date: dateText(z.from), zone: z.zone }))).join('; ');
  if (runs.length === 1) return runs[0].zone;
  return zoneLabel(run.tz, run.zone || null, localInstant(run.day, 720, run.tz));
}

function ttPlaceText(run, rows) {
  return t('tt.place', { place: $('location').textContent, lat: run.lat.toFixed(5), lon: run.lon.toFixed(5),
    zone: ttZoneText(run, rows), elev: numText(run.elev) });
}

function ttNoteText(run, crit) {
  const mine = methodMine();
  const adj = Object.keys(mine.adjust).length ? ' ' + t('tt.adjNote', { adjust: mine.adjust }) : '';
  return t('tt.note', { syuruqBack: !!(run.opts && run.opts.syuruqBack), iht: numText(run.iht),
    asr: t(run.asr === 2 ? 'tt.asr.hanafi' : 'tt.asr.jumhur'), calendar: t(crit.choice),
    nearest: !!(run.opts && run.opts.nearest) }) + adj;
}

// "Kamis, 19 Februari 2026": the printed page's dates.
function ttFullDate(day) {
  return t('tt.fullDate', { weekday: weekdayName(day), day: Number(day.slice(8, 10)), month: ttMonthTitle(day) });
}

function ttNightShown() {
  $('timetable').classList.toggle('tt-with-night', $('ttNight').checked);
}

// The printed page's heading: the title line typed (a mosque's name), else
// the place's name (a kab/kota or city chosen), else its coordinates, never
// the device's or the manual label; then the month, the place's figures, the
// Qibla, the method with its source and, for an imsakiyah by the government's
// calendar, that its first and last days await the sidang isbat.
function ttPrintHead(tab) {
  const run = tab.run;
  const b = qiblaBearing(run.lat, run.lon);
  const p = methodPreset(methodChoice().id);
  const headline = $('ttHeadline').value.trim();
  const coords = t('tt.printCoords', { lat: run.lat.toFixed(5), lon: run.lon.toFixed(5) });
  $('ttPrintPlace').textContent = headline || run.name || coords;
  const isbat = tab.imsakiyah && tab.crit.isbat;
  $('ttPrintIsbat').hidden = !isbat;
  $('ttPrintIsbat').textContent = isbat ? t('tt.isbatImsakiyah') : '';
  $('ttPrintMonth').textContent = tab.title + ' • ' + ttFullDate(tab.days[0]) + ' – ' + ttFullDate(tab.days[tab.days.length - 1]);
  $('ttPrintInfo').textContent = (headline && run.name ? run.name + ' • ' : '') + t('tt.printInfo', { lat: run.lat.toFixed(5), lon: run.lon.toFixed(5),
    zone: ttZoneText(run, tab.rows), elev: numText(run.elev), qibla: b === null ? TT_EMPTY : t('tt.qiblaBearing', { deg: b.toFixed(2) }) });
  $('ttPrintMethod').textContent = t('tt.printMethod', { method: say(methodCurrentName()), source: p ? t('method.' + p.id + '.source') : '' });
}

// Builds the table for run (the successful calculation on display) in slices:
// for a Hijri month its KHGT bounds first; then the rows, written at once;
// then the KHGT Hijri dates, filled in when decided.
export function ttShow(run) {
  ttCancel();
  ttLastRun = run;
  if (!run) return;
  const gen = ttGeneration;
  const crit = hijriChoiceEntry();
  const hijriMode = $('ttMode').value === 'hijriah';
  const year = Number($('ttHijriYear').value);
  const idx = Number($('ttHijriMonth').value);
  let days = null;
  let title;
  let file;
  let work;
  if (hijriMode) {
    const kind = idx === TT_RAMADAN ? 'imsakiyah' : 'month';
    title = t('tt.title.' + kind, { month: months[idx] + ' ' + year + ' H', calendar: t(crit.choice) });
    file = t('tt.file.' + kind, { month: months[idx].toLowerCase() + '-' + year });
    work = Number.isInteger(year) ? hijriEnsure(hijriNeedsForHijri(year, idx)) : null;
  } else {
    days = ttMonthDays(run.day);
    title = t('tt.title.gregorian', { month: ttMonthTitle(run.day) });
    file = t('tt.file.month', { month: run.day.slice(0, 7) });
    work = null;
  }
  $('ttTitle').textContent = title;
  $('ttPlace').textContent = t('tt.placeMethod', { place: ttPlaceText(run), method: say(methodCurrentName()) });
  $('ttNote').textContent = ttNoteText(run, crit);
  ttButtons(false);
  $('ttRows').replaceChildren();
  $('ttStatus').textContent = t('tt.busy');
  const undecided = () => { $('ttStatus').textContent = t('tt.undecided'); };
  if (hijriMode && !work) {
    undecided();
    return;
  }
  const rows = [];
  let nights = [];
  // budget: ms of work before the page gets its turn.
  const slice = (budget) => {
    const t0 = performance.now();
    const more = () => performance.now() - t0 < budget;
    const later = () => ttYield(() => step(TT_SLICE_MS));
    for (;;) {
      if (work) {
        let r;
        do r = work.next(); while (!r.done && more());
        if (!r.done) return later();
        work = null;
      }
      if (days === null) {
        days = ttHijriMonthDays(year, idx, crit.id);
        if (!days) return undecided();
        // A month the sidang isbat moved says so in its title (and the .ics name).
        if (crit.isbat && hijriIsbatShift(hijriLunation(year, idx))) {
          title += ' • ' + say(HIJRI_ISBAT_MARK);
          $('ttTitle').textContent = title;
        }
      }
      if (rows.length < days.length) {
        while (rows.length < days.length && more()) rows.push(ttRow(days[rows.length], run, run.sched || run.opts));
        if (rows.length < days.length) return later();
        nights = ttNights(rows, run);
        ttRender({ run, days, rows, nights, hijri: null, crit });
        // Every calendar's dates: the chosen one's in the column, the others' where they differ.
        work = ttHijriSteps(days);
        continue;
      }
      // The others: the calendars the year table compares (ui/calendar's columns).
      const cols = loadSetting('kolom');
      const others = HIJRI_CALENDAR.filter((c) => c !== crit && cols.includes(c.id)).map((c) => ({ c, dates: ttHijriDates(days, c.id) }));
      ttTable = { run, days, rows, nights, hijri: ttHijriDates(days, crit.id), others, title, file, crit,
        imsakiyah: hijriMode && idx === TT_RAMADAN };
      return ttFillHijri(ttTable);
    }
  };
  // A failure stays in the table's status: the calculation that started it
  // (this task, for the first slice) stands.
  const step = (budget) => {
    if (gen !== ttGeneration) return;
    try {
      slice(budget);
    } catch (e) {
      $('ttStatus').textContent = failureShown(e);
    }
  };
  // A month shown again is known whole and written in this task; new work
  // starts with a short slice here, the rest in slices of its own.
  step(TT_FIRST_SLICE_MS);
}

// Each row's night (logic/night) to the next row's Subuh or sunrise, the last
// to the day after the table's; null where there is none.
function ttNights(rows, run) {
  const last = rows[rows.length - 1];
  const after = last ? ttRow(addDays(last.day, 1), run, run.sched || run.opts) : null;
  const end = $('nightEnd').value;
  return rows.map((r, i) => {
    const next = i + 1 < rows.length ? rows[i + 1] : after;
    return r.error || !next || next.error ? null : nightTimes(r.minutes, next.minutes, end);
  });
}

// Writes the rows; the Hijri cells wait for their dates (hijri null).
function ttRender(tab) {
  const body = $('ttRows');
  body.replaceChildren();
  const today = isoUTC(Date.now() + tab.run.tz * HOUR_MS);
  $('ttPlace').textContent = t('tt.placeMethod', { place: ttPlaceText(tab.run, tab.rows), method: say(methodCurrentName()) });
  tab.rows.forEach((r, i) => {
    const cells = [weekdayDateText(r.day, true), TT_PENDING];
    if (r.error) cells.push(r.error);
    else for (const k of TT_TIMES) cells.push(r[k] + (r.replaced.includes(k) ? TT_MARK : ''));
    const night = tab.nights[i];
    if (!r.error) cells.push(night ? hm(night.tengah) : TT_EMPTY, night ? hm(night.sepertiga) : TT_EMPTY);
    newRow(body, cells);
    const tr = body.lastElementChild;
    // Each time's name above it where narrow screens stack a row (css).
    if (!r.error) TT_TIMES.forEach((k, j) => { tr.cells[2 + j].dataset.label = t('prayer.' + k); });
    if (!r.error) {
      ['tengah', 'sepertiga'].forEach((k, j) => {
        const cell = tr.cells[2 + TT_TIMES.length + j];
        cell.className = 'tt-night';
        cell.dataset.label = t('night.' + k);
      });
    }
    // The printed page writes the full date in place of the short one (css).
    tr.cells[0].dataset.full = ttFullDate(r.day);
    if (!r.error) r.replaced.forEach((k) => tr.cells[2 + TT_TIMES.indexOf(k)].classList.add('tt-sub'));
    if (r.error) {
      tr.cells[2].colSpan = TT_TIMES.length;
      tr.classList.add('tt-error');
    }
    // The first day of another offset (summer time begins or ends).
    if (i > 0 && r.tz !== tab.rows[i - 1].tz) {
      tr.classList.add('tt-zone');
      tr.title = t('tt.zoneStarts', { zone: r.zone });
    }
    if (r.day === today) {
      tr.classList.add('is-today');
      tr.setAttribute('aria-current', 'date');
    }
  });
  // One line per kind of replacement over the month, under the table.
  const notes = [...new Set(tab.rows.flatMap((r) => (r.notes || []).map(say)))];
  $('ttNote').textContent = ttNoteText(tab.run, tab.crit) + (notes.length ? ' ' + t('tt.substNotes', { mark: TT_MARK, notes: notes.join(' ') }) : '');
}

// The sidang isbat's moves of the months the table shows, in words; '' for none.
// A moved start of the month after the last one shown moves that month's end
// (the imsakiyah's last day after a sidang isbat on 1 Syawal): said too.
function ttIsbatText(tab) {
  if (!tab.crit.isbat) return '';
  const shown = [];
  for (const d of tab.days) {
    const h = gregorianToHijri(d, tab.crit.id);
    const k = h && hijriLunation(h.year, h.month);
    if (h && !shown.some((x) => x.k === k)) shown.push({ k, name: t('tt.hijriMonth', { month: months[h.month], year: h.year }) });
  }
  const out = shown.map(({ k, name }) => {
    const note = hijriIsbatNote(k);
    return note ? ' ' + t('tt.isbatStart', { month: name, note: say(note) }) : '';
  });
  const last = shown[shown.length - 1];
  if (last && hijriIsbatNote(last.k + 1)) {
    const next = hijriMonthOf(last.k + 1);
    out.push(' ' + t('tt.isbatEnd', { month: last.name, next: t('tt.hijriMonth', { month: months[next.month], year: next.year }),
      note: say(hijriIsbatNote(last.k + 1)) }));
  }
  return out.join('');
}

// Short Hijri cells so the month fits a panel and a page: the year stands on
// the first row and on each 1st of a month. Then the table is complete.
function ttFillHijri(tab) {
  const body = $('ttRows');
  const bare = (x) => x.replace(/ \(.*\)$/, '');
  tab.rows.forEach((r, i) => {
    const h = say(tab.hijri.get(r.day)) || TT_EMPTY;
    const cell = body.rows[i].cells[1];
    cell.textContent = i === 0 || /^1 /.test(h) ? h : h.replace(/ \d+$/, '');
    // The other calendars' dates where they differ, under it on the printed page (css).
    const other = tab.others.map((o) => [o.c, say(o.dates.get(r.day))])
      .filter(([, x]) => x && x !== TT_EMPTY && bare(x) !== bare(h))
      .map(([c, x]) => t(c.choice) + ': ' + bare(x).replace(/ \d+$/, ''));
    if (other.length) cell.dataset.other = other.join(' • ');
    else delete cell.dataset.other;
  });
  // Now the dates are known: the months a sidang isbat moved, after the calendar's name.
  const note = ttNoteText(tab.run, tab.crit);
  $('ttNote').textContent = $('ttNote').textContent.replace(note, note + ttIsbatText(tab));
  ttPrintHead(tab);
  $('ttStatus').textContent = '';
  ttButtons(true);
}

function ttDownloadCsv() {
  if (!ttTable) return;
  const nights = $('ttNight').checked ? ttTable.nights : null;
  const table = ttCsvTable(ttTable.rows, ttTable.hijri, ttTable.crit.id, methodMine().adjust, nights).map((line) => line.map(say));
  downloadText(ttTable.file + '.csv', csvText(table));
}

function ttDownloadIcs() {
  if (!ttTable) return;
  const r = ttTable.run;
  // Each event rings as the reminders would: their minutes before, else at the time.
  const events = ttPrayerEvents(ttTable.rows, r, $('location').textContent, { alarm: reminderAlarm(), adjust: methodMine().adjust })
    .map((e) => (e.description ? { ...e, summary: say(e.summary), description: say(e.description) } : { ...e, summary: say(e.summary) }));
  downloadText(ttTable.file + '.ics', icsCalendar({ name: ttTable.title + ' • ' + $('location').textContent,
    description: t('tt.printMethod', { method: say(methodCurrentName()), source: '' }), events }));
}
