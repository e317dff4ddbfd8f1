// @ts-check
// ui/schedule: the "Lintang tinggi" control, the schedule on the prayer cards
// with its replaced times marked and explained, numbers read from the fields
// with a decimal comma or point, and the marking of results that a failed run
// left on screen.

import { dateText } from '../logic/format.js';
import { parseDecimal } from '../logic/numbers.js';
import { SALAT } from '../logic/prayers.js';
import { HIGH_LAT_DEFAULT, HIGH_LAT_RULES } from '../logic/schedule.js';
import { $ } from './dom.js';
import { loadSetting, saveSetting } from './store.js';
import { setShownSyuruq } from './state.js';
import { say, t } from '../text/text.js';

const HIGH_LAT_ID = 'highLat';
const HIGH_LAT_MODE_ID = 'highLatMode';
// The mode that replaces only a time whose event does not happen.
const HIGH_LAT_ONLY_MISSING = 'kosong';
const SUBST_CLASS = 'is-subst';
const STALE_CLASS = 'is-stale';
// The sections a run writes; the calendar and its converter do not depend on
// the settings fields and stay as they are.
const RUN_SECTIONS = ['jadwal', 'timetable', 'konjungsi', 'hisabSection', 'hilalMapSection', 'astronomi'];
const SUBST_MARK = '*';

// Place label and date of the results on display; null before the first success.
let shownRun = null;

// The number in a settings field; NaN for a text that is not a plain decimal number.
export function fieldNumber(id) {
  return parseDecimal($(id).value);
}

export function highLatRule() {
  const v = $(HIGH_LAT_ID).value;
  return HIGH_LAT_RULES[v] ? v : HIGH_LAT_DEFAULT;
}

// The mode as last chosen, and kept when the user changes it.
export function highLatSetup() {
  const box = $(HIGH_LAT_MODE_ID);
  box.value = loadSetting('lintang');
  box.addEventListener('change', () => saveSetting('lintang', box.value));
}

// Whether the rule also limits real times (the default), or only replaces
// times that do not happen ("hanya bila tidak terjadi").
export function highLatLimit() {
  const box = $(HIGH_LAT_MODE_ID);
  return !box || box.value !== HIGH_LAT_ONLY_MISSING;
}

export function substituted(s, k) {
  return s.how[k] === 'rule' || s.how[k] === 'limit' || s.how[k] === 'latitude';
}

// A schedule time as text, with the mark of a replaced time.
export function scheduleText(s, k) {
  return s[k] + (substituted(s, k) ? SUBST_MARK : '');
}

// Writes the five times on their cards, marks the replaced ones, and lists
// under the schedule why and how each was replaced.
export function showSchedule(s) {
  for (const { id: k, card: id } of SALAT) {
    const value = $(id);
    value.textContent = s[k];
    const card = value.parentNode;
    card.classList.toggle(SUBST_CLASS, substituted(s, k));
    if (substituted(s, k)) card.title = t('day.substTitle');
    else card.removeAttribute('title');
  }
  const box = $('scheduleNotes');
  box.replaceChildren(...s.notes.map((n) => {
    const line = document.createElement('p');
    line.textContent = say(n);
    return line;
  }));
  box.hidden = s.notes.length === 0;
  const m = s.minutes.syuruq;
  setShownSyuruq(m !== null && m >= 0 && m < 1440 ? m : null);
}

function markStale(on) {
  for (const id of RUN_SECTIONS) {
    const el = $(id);
    if (!el) continue;
    el.classList.toggle(STALE_CLASS, on);
    // The frame's caption (css).
    el.dataset.stale = t('day.staleCaption');
  }
}

// After a success the results are current; after a failure those still on
// screen stay readable, framed and named as the previous run's.
export function showFresh(label, day) {
  shownRun = { label: label, day: day };
  markStale(false);
  $('staleNote').hidden = true;
  $('staleNote').textContent = '';
}

export function showStale() {
  if (shownRun === null) return;
  markStale(true);
  $('staleNote').textContent = t('day.staleNote', { place: shownRun.label, date: dateText(shownRun.day) });
  $('staleNote').hidden = false;
}
