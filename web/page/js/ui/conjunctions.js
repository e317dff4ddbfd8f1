// @ts-check
// ui/conjunctions: the month's conjunctions, the Moon at Magrib on K0..K2,
// each month's start by KHGT, the government and the chosen calendar with
// their bases, and the KHGT explanations, then the hilal map and the hisab for the same
// conjunctions; it follows every calculation run (monthRun).

import { engineFailure, failureText, positions } from '../logic/engine.js';
import { dateText, dateTimeText, digits, signed, zoneLabel, zoneShort } from '../logic/format.js';
import { khgtDescription, khgtLocalNote } from '../logic/khgt.js';
import { HIJRI_GOVERNMENT, HIJRI_PRIMARY } from '../logic/criteria.js';
import { hijriEnsure, hijriRun } from '../logic/hijri.js';
import { hijriName, monthEvents } from '../logic/lunar.js';
import { monthStartLines } from '../logic/monthstart.js';
import { NO_TIME, daySchedule } from '../logic/schedule.js';
import { HOUR_MS, addDays, dayOffset, isoUTC, localInstant, zoneOffsetAt } from '../logic/time.js';
import { $, newRow } from './dom.js';
import { hisabShow } from './hisab.js';
import { hijriChoice, onHijriChoice } from './hijrichoice.js';
import { hilalMapShow } from './map/section.js';
import { say, t } from '../text/text.js';

// The Moon at the Magrib minute of a local day, and that day's table row; a
// day without a real Magrib has a row without figures. place: its offset tz that day.
function lunarDay(n, k, day, ev, place, opts) {
  const { lat, lon, tz, elev } = place;
  const tr = daySchedule(day, place, opts);
  if (tr.magMinutes === null) {
    return { cells: [String(n), 'K' + k, dateText(day), NO_TIME, NO_TIME, NO_TIME, NO_TIME, NO_TIME, t('conj.noMagrib')] };
  }
  const at = localInstant(day, tr.magMinutes, tz);
  const p = positions(at, lat, lon, elev);
  const age = (at - ev.when) / HOUR_MS;
  return {
    utc: at, lat, lon, geo: p.geo, elong: p.elong,
    cells: [String(n), 'K' + k, dateText(day), tr.magrib, signed(p.geo), signed(p.topo), digits(p.elong),
      signed(age), t(age < 0 ? 'conj.before' : 'conj.after')],
  };
}

function textSpan(cls, text) {
  const span = document.createElement('span');
  span.className = cls;
  span.textContent = text;
  return span;
}

// One group per conjunction: the month in bold, then the page's own answer:
// its start under KHGT, the government and the chosen calendar, each with its
// date in bold and its basis (or a line saying they are being computed); then,
// under its label, KHGT's own decision and rule text (khgtDescription) word
// for word, set apart as a quotation so its capitals read as KHGT's wording,
// not the page's verdict. The box still reads as one text: lines, and one
// empty line between two conjunctions (kept in a hidden span, so the groups'
// own spacing shows).
function writeKhgt(notes) {
  $('hijri').replaceChildren(...notes.map((note, i) => {
    const group = document.createElement('div');
    group.className = 'khgt-group';
    if (i > 0) group.appendChild(textSpan('khgt-sep', '\n\n'));
    group.appendChild(textSpan('khgt-decision', note.title));
    const starts = note.starts || [{ key: 'conj.startsBusy' }];
    for (const m of starts) {
      const line = say(m);
      group.append('\n');
      const at = line.indexOf(': ');
      const date = m.key === 'start.line' ? m.args.date + '.' : '';
      if (at < 0) {
        group.append(line);
      } else if (date && line.startsWith(date, at + 2)) {
        group.append(textSpan('conj-start-cal', line.slice(0, at + 1)), ' ', textSpan('conj-start-date', date),
          line.slice(at + 2 + date.length));
      } else {
        group.append(textSpan('conj-start-cal', line.slice(0, at + 1)), line.slice(at + 1));
      }
    }
    group.append('\n', textSpan('khgt-rule', t('conj.khgtDetail')), '\n');
    const quote = document.createElement('blockquote');
    quote.className = 'khgt-quote';
    note.khgt.forEach((line, n) => {
      if (n > 0) quote.append('\n');
      const text = say(line);
      const rule = line.key === 'khgt.basis' ? t('khgt.basisLabel', line.args) : null;
      if (rule && text.startsWith(rule)) quote.append(textSpan('khgt-rule', rule), text.slice(rule.length));
      else quote.append(text);
    });
    group.appendChild(quote);
    return group;
  }));
}

// The calendars a conjunction's month start is given by: KHGT, the government, and the choice.
function conjCalendars() {
  const ids = [HIJRI_PRIMARY.id, HIJRI_GOVERNMENT.id];
  const chosen = hijriChoice();
  return ids.includes(chosen) ? ids : [...ids, chosen];
}

// The month starts need the calendars' own running months (decided in
// slices); the box is written again when they are known.
let conjJob = null;
// The month shown, for a new choice: { events, notes }.
let conjShown = null;
function conjStarts(events, notes) {
  if (conjJob) conjJob.cancel();
  conjShown = { events, notes };
  const ids = conjCalendars();
  conjJob = hijriRun(hijriEnsure(events.map((ev) => ev.k)), {
    done: () => {
      conjJob = null;
      events.forEach((ev, i) => { notes[i].starts = monthStartLines(ev.k, ids); });
      writeKhgt(notes);
    },
    fail: (e) => {
      conjJob = null;
      for (const note of notes) note.starts = [failureText(e)];
      writeKhgt(notes);
    },
  });
}

/** After a run (ui/run's record): the month of its day; a failed run (null) leaves the month as it was. */
export function monthRun(run) {
  if (run !== null) renderMonth(run);
}

function renderMonth(run) {
  const { day, lat, lon, tz, elev } = run;
  const opts = { ...run.sched, iht: run.iht, asr: run.asr };
  const events = monthEvents(day, tz);
  // A place with a zone name: each instant and day at the offset in force then.
  const zone = run.zone;
  const place = { lat, lon, tz, elev, zone };
  $('conjSummary').textContent = t('conj.summary', { n: events.length, zone: zoneLabel(tz, zone, localInstant(day, 720, tz)) });
  const conjRows = $('conjRows');
  const lunarRows = $('lunarRows');
  conjRows.textContent = '';
  lunarRows.textContent = '';
  let n = 0;
  const notes = [];
  events.forEach(function (ev, i) {
    const at = zone ? zoneOffsetAt(zone, ev.when) : tz;
    newRow(conjRows, [dateTimeText(ev.when, at, zoneShort(at, zone, ev.when), true), dateTimeText(ev.when, 0, '', true)]);
    const k0 = isoUTC(ev.when + at * HOUR_MS);
    let local = null;
    for (let k = 0; k <= 2; k++) {
      const d = addDays(k0, k);
      n++;
      let cells;
      // One day the engine cannot do stays in its own row; the month goes on.
      try {
        const moon = lunarDay(n, k, d, ev, { ...place, tz: dayOffset(place, d) }, opts);
        cells = moon.cells;
        if (k === 0 && moon.utc !== undefined) local = moon;
      } catch (e) {
        if (!engineFailure(e)) throw e;
        cells = [String(n), 'K' + k, dateText(d), '—', '—', '—', '—', '—', say(failureText(e))];
      }
      newRow(lunarRows, cells);
      // The rows of a later conjunction start a group of their own.
      if (k === 0 && i > 0) lunarRows.lastElementChild.classList.add('conj-start');
    }
    notes.push({ title: hijriName(ev.k), starts: null, khgt: khgtDescription(ev, khgtLocalNote(ev, local)) });
  });
  if (events.length) {
    writeKhgt(notes);
    conjStarts(events, notes);
  } else {
    if (conjJob) conjJob.cancel();
    conjShown = null;
    $('hijri').textContent = t('conj.noEvent');
  }
  hilalMapShow(events, place);
  hisabShow(events, place);
}

/** Follows the "Kalender Hijriah" choice: the month's starts list the new one. */
export function wireConjunctions() {
  onHijriChoice(() => {
    if (!conjShown) return;
    for (const note of conjShown.notes) note.starts = null;
    writeKhgt(conjShown.notes);
    conjStarts(conjShown.events, conjShown.notes);
  });
}
