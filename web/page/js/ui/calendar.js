// @ts-check
// ui/calendar: today's Hijri date in the header, the "Kalender Hijriah"
// section (a year under every criterion of the registry, major days, converter) and its
// exports, all following the "Kalender Hijriah" choice (ui/hijrichoice). Every computation runs in slices (hijriRun) after start-up and is
// cancelled when a newer request replaces it.

import { csvText, icsCalendar } from '../logic/export.js';
import { HIJRI_CALENDAR, HIJRI_GOVERNMENT, criteriaNames, criterion } from '../logic/criteria.js';
import { failureText } from '../logic/engine.js';
import { dateText, dateTimeText, zoneShort } from '../logic/format.js';
import { hisabReferenceVerdicts } from '../logic/hisab.js';
import {
  HIJRI_ISBAT_MARK, HIJRI_OUT, gregorianToHijri, hijriCsvRows, hijriEnsure, hijriIcsEvents, hijriIsbatHisab,
  hijriIsbatShift, hijriLunation, hijriMajorDays, hijriNeedsFor, hijriNeedsForHijri, hijriRun, hijriSpread,
  hijriText, hijriToGregorian, hijriYearGuess, hijriYearSteps, hijriYears, javaDate
} from '../logic/hijri.js';
import { months } from '../logic/lunar.js';
import { mabimsDecide } from '../logic/mabims.js';
import { HOUR_MS, isoUTC } from '../logic/time.js';
import { clockOffset, zoneFieldValue } from './clock.js';
import { $, addOptions, el, failureShown } from './dom.js';
import { downloadText } from './download.js';
import { hijriChoice, hijriChoiceEntry, onHijriChoice } from './hijrichoice.js';
import { hilalMapShowEvent } from './map/section.js';
import { loadSetting, saveSetting } from './store.js';
import { whenInView } from './onview.js';
import { requestRun } from './run.js';
import { say, t } from '../text/text.js';

const HCAL_START_DELAY_MS = 1200;
// How often the header asks whether the place's date has changed.
const HCAL_TICK_MS = 1000;

// The running job of each purpose ('header', 'year', 'toH', 'toG').
const hcalJobs = {};
let hcalHeaderKey = '';
let hcalTable = null;
// The month whose details are open, { year, month }, or null.
let hcalOpen = null;
// Bumped for every details shown: a late verdict task of an older one is dropped.
let hcalDetailJob = 0;
// Whether the user has typed a Hijri date into the converter (else it shows today's under the choice).
let hcalHTouched = false;
// The calendars shown side by side in the year table, in the registry's order (at least one).
let hcalCols = HIJRI_CALENDAR.filter((c) => loadSetting('kolom').includes(c.id));

// The columns shown: the chosen ones and the "Kalender Hijriah" choice, in the registry's order.
function hcalShown() {
  const chosen = hijriChoiceEntry();
  return HIJRI_CALENDAR.filter((c) => hcalCols.includes(c) || c === chosen);
}

// Starts a sliced job for purpose, replacing (cancelling) the one before.
function hcalJob(purpose, gen, done) {
  if (hcalJobs[purpose]) hcalJobs[purpose].cancel();
  hcalJobs[purpose] = hijriRun(gen, {
    done: (r) => { hcalJobs[purpose] = null; done(r); },
    fail: (e) => { hcalJobs[purpose] = null; hcalFailed(purpose, e); },
  });
}

function hcalFailed(purpose, e) {
  const msg = failureShown(e);
  if (purpose === 'header') $('hijriToday').textContent = '';
  else if (purpose === 'year') $('hcalStatus').textContent = msg;
  else $(purpose === 'toH' ? 'hcalToHOut' : 'hcalToGOut').textContent = msg;
}

// The local date of the place shown, in the offset the clock shows now.
function hcalToday() {
  const now = Date.now();
  const z = clockOffset(now);
  return isoUTC(now + (Number.isFinite(z) ? z : 0) * HOUR_MS);
}

function hcalHeaderTick() {
  let day;
  try { day = hcalToday(); } catch (e) { return; }
  if (day === hcalHeaderKey) return;
  hcalHeaderKey = day;
  const c = hijriChoiceEntry();
  function* steps() {
    yield* hijriEnsure(hijriNeedsFor(day));
    return gregorianToHijri(day, c.id);
  }
  hcalJob('header', steps(), (h) => {
    const box = $('hijriToday');
    box.textContent = '';
    if (!h) return;
    // Two unbreakable pieces: the date, then its calendar (and a sidang isbat's move).
    const date = document.createElement('span');
    date.textContent = hijriText(h);
    const crit = document.createElement('span');
    crit.textContent = '• ' + t(c.choice) + (c.isbat && hijriIsbatShift(hijriLunation(h.year, h.month)) ? ' • ' + say(HIJRI_ISBAT_MARK) : '');
    box.append(date, ' ', crit);
    hcalConvDefault(h);
  });
}

// label: the column's head, shown above the cell where narrow screens stack a row.
function hcalCell(main, sub, label) {
  const td = document.createElement('td');
  td.dataset.label = label;
  const b = document.createElement('span');
  b.className = 'hcal-main';
  // A date never breaks at its hyphens: "Rabu Legi," may wrap, "18-02-2026" not.
  const m = /^(.*, )(\d{2}-\d{2}-\d{4})$/.exec(main);
  if (m) {
    const d = document.createElement('span');
    d.className = 'hcal-date';
    d.textContent = m[2];
    b.append(m[1], d);
  } else {
    b.textContent = main;
  }
  td.appendChild(b);
  if (sub) {
    const s = document.createElement('span');
    s.className = 'hcal-sub';
    s.textContent = sub;
    td.appendChild(s);
  }
  return td;
}

function hcalStartCell(m, c) {
  const v = m[c.id];
  const label = t('cal.head.start', { calendar: c.name });
  if (!v) return hcalCell(say(HIJRI_OUT), '', label);
  if (!v.isbat) return hcalCell(javaDate(v.date), say(c.brief(v.dec)), label);
  const td = hcalCell(javaDate(v.date), t('cal.hisabWas', { date: javaDate(hijriIsbatHisab(m.k)), brief: say(c.brief(v.dec)) }), label);
  /** @type {HTMLElement} */ (td.firstChild).append(' ', hcalIsbatMark());
  return td;
}

// The "disesuaikan" tag of a start the sidang isbat moved.
function hcalIsbatMark() {
  const mark = document.createElement('span');
  mark.className = 'hcal-mark hcal-isbat-mark';
  mark.textContent = say(HIJRI_ISBAT_MARK);
  mark.title = t('cal.isbatMarkTitle');
  return mark;
}

// The heads of the two tables (empty in the markup), one column per criterion.
function hcalHeads() {
  const row = (cells) => {
    const tr = document.createElement('tr');
    for (const text of cells) {
      const th = document.createElement('th');
      th.textContent = text;
      tr.appendChild(th);
    }
    return tr;
  };
  const names = hcalShown().map((c) => c.name);
  $('hcalRows').parentNode.tHead.replaceChildren(row([t('cal.head.month'), ...names.map((n) => t('cal.head.start', { calendar: n })),
    t('cal.head.length')]));
  $('hcalMajor').parentNode.tHead.replaceChildren(row([t('cal.head.day'), ...names]));
}

function hcalLength(v) {
  return v ? (v.length === null ? '—' : String(v.length)) : '—';
}

// Sets the date field to the conjunction's local date, so that the month
// results list it with the Moon on the evenings that decided the month. Only
// the details' own button does this: opening a month leaves the date alone.
function hcalShowMonth(m) {
  const tz = zoneFieldValue();
  $('day').value = isoUTC(m.conj + (Number.isFinite(tz) ? tz : 0) * HOUR_MS);
  requestRun();
}

function hcalButton(text, cls, onClick) {
  const b = el('button', cls, text);
  b.type = 'button';
  b.addEventListener('click', onClick);
  return b;
}

// What each registry entry says at the reference places, one line each; the
// thresholds and visibility criteria as information beside the calendar rules.
function hcalVerdictText(k, count) {
  if (k.kind !== 'graded') return t('ref.met', { met: k.met, count });
  if (k.best === null) return t('ref.moonFirst');
  const c = criterion(k.id);
  return t('ref.best', { place: k.best.name, symbol: c.symbol, value: k.best.value.toFixed(2), crit: c.id, cls: k.best.cls,
    first: c.classes[0].id, met: k.met.length, count });
}

// The reference places' verdicts for the month's first Indonesian evening
// after the conjunction, in a task of their own (a moonset per place).
function hcalVerdicts(m, box, job) {
  setTimeout(() => {
    if (job !== hcalDetailJob) return;
    let ref;
    let judged = null;
    try {
      // The evening the government's decision judged; where no sunset there
      // follows the conjunction (an istikmal), the first evening after it, as information.
      const gov = m[HIJRI_GOVERNMENT.id];
      ref = hisabReferenceVerdicts(m.conj, gov && gov.dec ? gov.dec.evening : mabimsDecide(m.conj).evening);
      if (ref.places.length === 0) {
        judged = ref.day;
        ref = hisabReferenceVerdicts(m.conj, mabimsDecide(m.conj).evening);
      }
    } catch (e) {
      box.replaceChildren(el('p', 'error', say(failureText(e))));
      return;
    }
    const head = el('p', 'hcal-detail-head', judged === null ? t('cal.refHead', { n: ref.places.length, date: dateText(ref.day) })
      : t('cal.refAfter', { judged: dateText(judged), n: ref.places.length, date: dateText(ref.day) }));
    const rules = el('ul', 'hcal-verdicts');
    const seen = el('ul', 'hcal-verdicts');
    for (const k of ref.criteria) {
      const li = el('li');
      li.dataset.crit = k.id;
      li.append(el('strong', '', k.name + ': '), hcalVerdictText(k, ref.places.length));
      (k.kind === 'rule' ? rules : seen).appendChild(li);
    }
    box.replaceChildren(head, rules,
      el('p', 'hcal-detail-head', t('cal.visibilityHead')), seen);
  }, 0);
}

// Opens the details of month m (a row of the year table): its conjunction,
// the decision of every calendar rule, the reference places' verdicts, and
// the buttons for its map and for making its conjunction the main date.
function hcalOpenMonth(m) {
  hcalOpen = { year: m.year, month: m.month };
  const job = ++hcalDetailJob;
  for (const tr of $('hcalRows').rows) {
    const on = Number(tr.dataset.month) === m.month;
    tr.classList.toggle('is-open', on);
    // A table row cannot be "expanded" (only a tree grid's): the open one is the current one.
    if (on) tr.setAttribute('aria-current', 'true');
    else tr.removeAttribute('aria-current');
  }
  const tz = zoneFieldValue();
  const z = Number.isFinite(tz) ? tz : 0;
  const box = $('hcalDetail');
  const title = el('h3', '', t('cal.detailTitle', { month: m.name, year: m.year }));
  title.id = 'hcalDetailTitle';
  title.tabIndex = -1;
  const lines = el('ul', 'hcal-detail-lines');
  const line = (label, text) => {
    const li = el('li');
    li.append(el('strong', '', label + ': '), text);
    lines.appendChild(li);
    return li;
  };
  line(t('cal.ijtimak'), dateTimeText(m.conj, z, zoneShort(z)) + ' • ' + dateTimeText(m.conj, 0, 'UTC'));
  for (const c of HIJRI_CALENDAR) {
    const v = m[c.id];
    const li = line(c.name, v ? t('cal.detailStart', { month: m.name, date: javaDate(v.date),
      hisab: v.isbat ? javaDate(hijriIsbatHisab(m.k)) : null, brief: say(c.brief(v.dec)), days: v.length }) : say(HIJRI_OUT));
    li.dataset.crit = c.id;
  }
  const verdicts = el('div', 'hcal-detail-verdicts', t('cal.verdictsBusy'));
  const mapNote = el('p', 'meta hcal-detail-note');
  mapNote.setAttribute('aria-live', 'polite');
  const main = $('day').value;
  const keep = el('p', 'meta hcal-detail-note', main ? t('cal.keep', { date: dateText(main) }) : '');
  const ev = { k: m.k, when: m.conj, local: m.conj + z * HOUR_MS };
  const actions = el('div', 'hcal-detail-actions');
  actions.append(
    hcalButton(t('cal.showMap'), 'secondary', () => {
      if (!hilalMapShowEvent(ev)) {
        mapNote.textContent = t('cal.mapNeedsPlace');
        return;
      }
      mapNote.textContent = '';
      $('hilalMapSection').scrollIntoView({ block: 'start' });
    }),
    hcalButton(t('cal.makeMain'), 'secondary', () => {
      hcalShowMonth(m);
      if ($('status').className === 'ok') {
        keep.textContent = t('cal.mainNow', { date: dateText($('day').value) });
      }
    }),
    hcalButton(t('cal.close'), 'secondary', hcalCloseMonth));
  box.replaceChildren(title, lines, verdicts, actions, mapNote, keep);
  box.hidden = false;
  title.focus({ preventScroll: true });
  box.scrollIntoView({ block: 'nearest' });
  hcalVerdicts(m, verdicts, job);
}

function hcalCloseMonth() {
  const open = hcalOpen;
  hcalOpen = null;
  hcalDetailJob++;
  $('hcalDetail').hidden = true;
  for (const tr of $('hcalRows').rows) {
    tr.classList.remove('is-open');
    tr.removeAttribute('aria-current');
    if (open && Number(tr.dataset.month) === open.month) tr.focus();
  }
}

function hcalRenderYear(table) {
  hcalTable = table;
  const shown = hcalShown();
  hcalHeads();
  const body = $('hcalRows');
  body.textContent = '';
  let diffs = 0;
  for (const m of table.months) {
    const tr = document.createElement('tr');
    const name = hcalCell(m.name, m.conj === null ? '' : t('cal.conjAt', { when: dateTimeText(m.conj, 0, 'UTC') }), t('cal.head.month'));
    const spread = hijriSpread(shown.map((c) => m[c.id] && m[c.id].date));
    if (spread > 0) {
      diffs++;
      tr.className = 'is-diff';
      const mark = document.createElement('span');
      mark.className = 'hcal-mark';
      mark.textContent = t('cal.spread', { days: spread });
      name.appendChild(mark);
    }
    tr.append(name, ...shown.map((c) => hcalStartCell(m, c)),
      hcalCell(shown.map((c) => hcalLength(m[c.id])).join(' / '), '', t('cal.head.length')));
    tr.dataset.month = String(m.month);
    if (m.conj !== null) {
      tr.tabIndex = 0;
      tr.title = t('cal.rowTitle');
      tr.setAttribute('aria-controls', 'hcalDetail');
      tr.addEventListener('click', () => hcalOpenMonth(m));
      tr.addEventListener('keydown', (e) => {
        if (e.key === 'Enter' || e.key === ' ') { e.preventDefault(); hcalOpenMonth(m); }
      });
    } else {
      tr.className += ' is-out';
    }
    body.appendChild(tr);
  }
  const major = $('hcalMajor');
  major.textContent = '';
  for (const d of hijriMajorDays(table.year)) {
    const tr = document.createElement('tr');
    if (hijriSpread(shown.map((c) => d[c.id])) > 0) tr.className = 'is-diff';
    tr.append(hcalCell(t('tt.hijriMonth', { month: say(d.label), year: table.year }), '', t('cal.head.day')),
      ...shown.map((c) => {
        const td = hcalCell(d[c.id] ? javaDate(d[c.id]) : say(HIJRI_OUT), '', c.name);
        if (c.isbat && d.isbat && d[c.id]) /** @type {HTMLElement} */ (td.firstChild).append(' ', hcalIsbatMark());
        return td;
      }));
    major.appendChild(tr);
  }
  // The details stay open over a table made again for their year.
  const open = hcalOpen && hcalOpen.year === table.year ? table.months[hcalOpen.month] : null;
  if (open && open.conj !== null) hcalOpenMonth(open);
  else if (hcalOpen) hcalCloseMonth();
  const names = t('list.and', { items: criteriaNames(shown) });
  $('hcalStatus').textContent = diffs ? t('cal.diffs', { n: diffs, names }) : t('cal.noDiffs', { names });
  $('hcalIcs').disabled = false;
  $('hcalCsv').disabled = false;
}

function hcalLoadYear() {
  const year = Number($('hcalYear').value);
  $('hcalStatus').textContent = t('cal.busy', { year });
  $('hcalIcs').disabled = true;
  $('hcalCsv').disabled = true;
  hcalJob('year', hijriYearSteps(year), hcalRenderYear);
}

// The converter's Hijri date starts as today's under the chosen calendar.
function hcalConvDefault(h) {
  if (hcalHTouched) return;
  $('hcalHDay').value = String(h.day);
  $('hcalHMonth').value = String(h.month);
  $('hcalHYear').value = String(h.year);
  if (hcalJobs.toG !== undefined) hcalToGregorian();
}

// The chosen calendar, then the year table's other columns: the converter's order.
function hcalChosenFirst() {
  const c = hijriChoiceEntry();
  return [c, ...hcalShown().filter((x) => x !== c)];
}

// A converter line: the chosen calendar (first) by its choice name, the others by theirs.
function hcalConvName(c) {
  return c.id === hijriChoice() ? t(c.choice) : c.name;
}

// Converter: a Gregorian date to its Hijri date under each criterion.
function hcalToHijri() {
  const day = $('hcalGreg').value;
  const out = $('hcalToHOut');
  if (!/^\d{4}-\d{2}-\d{2}$/.test(day)) { out.textContent = ''; return; }
  function* steps() {
    yield* hijriEnsure(hijriNeedsFor(day));
    return hcalChosenFirst().map((c) => {
      const h = gregorianToHijri(day, c.id);
      const moved = h && c.isbat && hijriIsbatShift(hijriLunation(h.year, h.month));
      return hcalConvName(c) + ': ' + (h ? hijriText(h) + (moved ? ' (' + say(HIJRI_ISBAT_MARK) + ')' : '') : say(HIJRI_OUT));
    });
  }
  out.textContent = '…';
  hcalJob('toH', steps(), (lines) => { out.textContent = javaDate(day) + '\n' + lines.join('\n'); });
}

// Converter: a Hijri date to its Gregorian date under each criterion.
function hcalToGregorian() {
  const d = Number($('hcalHDay').value);
  const m = Number($('hcalHMonth').value);
  const y = Number($('hcalHYear').value);
  const out = $('hcalToGOut');
  const years = hijriYears();
  if (!Number.isInteger(y) || y < years[0] || y > years[years.length - 1]) {
    out.textContent = t('cal.years', { first: years[0], last: years[years.length - 1] });
    return;
  }
  function* steps() {
    yield* hijriEnsure(hijriNeedsForHijri(y, m));
    return hcalChosenFirst().map((c) => {
      let text;
      try {
        const g = hijriToGregorian(y, m, d, c.id);
        const moved = g && c.isbat && hijriIsbatShift(hijriLunation(y, m));
        text = g ? javaDate(g) + (moved ? ' (' + say(HIJRI_ISBAT_MARK) + ')' : '') : say(HIJRI_OUT);
      } catch (e) {
        if (!(e instanceof RangeError)) throw e;
        const words = /** @type {{words?: object}} */ (e).words;
        text = words ? say(words) : e.message;
      }
      return hcalConvName(c) + ': ' + text;
    });
  }
  out.textContent = '…';
  hcalJob('toG', steps(), (lines) => { out.textContent = lines.join('\n'); });
}

function hcalFileBase() {
  return t('cal.file', { year: hcalTable.year });
}

// The chosen calendar's year as one calendar file.
export function hcalIcs() {
  if (!hcalTable) return;
  const table = hcalTable;
  const c = criterion(hijriChoice());
  const events = hijriIcsEvents(table, c.id).map((e) => ({ ...e, summary: say(e.summary), description: say(e.description) || undefined }));
  downloadText(hcalFileBase() + '-' + c.id + '.ics', icsCalendar({
    name: t('cal.icsName', { year: table.year, calendar: t(c.choice) }),
    events,
  }));
}

export function hcalCsv() {
  if (!hcalTable) return;
  const rows = hijriCsvRows(hcalTable, hijriChoice()).map((line) => line.map(say));
  downloadText(hcalFileBase() + '-' + hijriChoice() + '.csv', csvText(rows));
}

// A new choice or isbat move: everything shown again under it.
function hcalRefresh() {
  hcalHeaderKey = '';
  hcalHeaderTick();
  if (hcalJobs.year !== undefined) hcalLoadYear();
  if (hcalJobs.toH !== undefined) hcalToHijri();
  if (hcalJobs.toG !== undefined) hcalToGregorian();
}

function hcalFillControls() {
  const years = hijriYears();
  const sel = $('hcalYear');
  addOptions(sel, years.map((y) => [y, y + ' H']));
  const mon = $('hcalHMonth');
  addOptions(mon, months.map((name, i) => [i, name]));
  // Until today's Hijri date is known: the year in which today falls roughly.
  const guess = hijriYearGuess(hcalToday());
  sel.value = String(Math.min(Math.max(guess, years[0]), years[years.length - 1]));
  $('hcalHYear').value = sel.value;
  $('hcalGreg').value = hcalToday();
}

// One box per calendar entry; the year table, its marks and the converter follow them.
function hcalColsSetup() {
  const box = $('hcalCols');
  for (const c of HIJRI_CALENDAR) {
    const input = document.createElement('input');
    input.type = 'checkbox';
    input.value = c.id;
    input.checked = hcalCols.includes(c);
    const label = document.createElement('label');
    label.append(input, c.name);
    box.appendChild(label);
    input.addEventListener('change', () => {
      const on = HIJRI_CALENDAR.filter((x) => box.querySelector('input[value="' + x.id + '"]').checked);
      // The table always shows at least one calendar: the last box stays ticked.
      if (on.length === 0) { input.checked = true; return; }
      hcalCols = on;
      saveSetting('kolom', on.map((x) => x.id));
      if (hcalTable) hcalRenderYear(hcalTable);
      if (hcalJobs.toH !== undefined) hcalToHijri();
      if (hcalJobs.toG !== undefined) hcalToGregorian();
    });
  }
}

export function wireCalendar() {
  hcalHeads();
  hcalColsSetup();
  hcalFillControls();
  $('hcalYear').addEventListener('change', hcalLoadYear);
  $('hcalGreg').addEventListener('change', hcalToHijri);
  for (const id of ['hcalHDay', 'hcalHMonth', 'hcalHYear']) {
    $(id).addEventListener('change', () => { hcalHTouched = true; hcalToGregorian(); });
  }
  $('hcalIcs').addEventListener('click', hcalIcs);
  $('hcalCsv').addEventListener('click', hcalCsv);
  onHijriChoice(hcalRefresh);
  // The header's date needs only today's month: its slices start once the
  // page's first frame is out (a calculation asked meanwhile waits one slice
  // at most, and finds the month's decisions made).
  requestAnimationFrame(() => setTimeout(hcalHeaderTick, 0));
  setInterval(hcalHeaderTick, HCAL_TICK_MS);
  // The year and the converters, after start-up and the first calculation
  // have had the thread, wait until their section is in view.
  setTimeout(() => {
    whenInView($('hijriCalendar'), () => {
      if (hcalJobs.year === undefined) hcalLoadYear();
      if (hcalJobs.toH === undefined) hcalToHijri();
      if (hcalJobs.toG === undefined) hcalToGregorian();
    });
  }, HCAL_START_DELAY_MS);
}
