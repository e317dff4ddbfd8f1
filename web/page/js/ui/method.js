// @ts-check
// ui/method: the calculation method control ("Metode"): the list built from the
// table of methods, the custom angles, the note of its source and the header,
// and the user's own beside it: the minute corrections per time and the
// rounding where the method's authority rounds to the nearest minute.
// compute() asks methodCurrentOptions() for its schedule options, every label
// and note methodCurrentName() for the method's words.

import {
  CORRECTION_IDS, CORRECTION_MAX, correctionField, correctionParse, correctionsParse, correctionsText
} from '../logic/corrections.js';
import { inputFailure } from '../logic/engine.js';
import { numText } from '../logic/format.js';
import { parseDecimal } from '../logic/numbers.js';
import {
  METHOD_DEFAULT, METHOD_PRESETS, methodName, methodOptions, methodParse,
  methodPreset, methodText
} from '../logic/methods.js';
import { $, addOptions } from './dom.js';
import { fieldFault } from './fields.js';
import { requestRun } from './run.js';
import { shownSchedule } from './state.js';
import { loadSetting, saveSetting } from './store.js';
import { say, t } from '../text/text.js';


export function methodChoice() {
  return {
    id: $('metode').value,
    subuh: methodAngleField('metodeSubuh'),
    isya: methodAngleField('metodeIsya'),
  };
}

// A custom angle as typed: decimal point or comma; anything else gives NaN.
function methodAngleField(id) {
  const text = $(id).value.trim().replace(',', '.');
  return /^\d+(\.\d+)?$/.test(text) ? Number(text) : NaN;
}

// The corrections as typed, {adjust, bad}: bad lists the fields that hold no
// whole number within ±CORRECTION_MAX (a number field the browser cannot read
// counts as one of them).
function methodCorrections() {
  const adjust = {};
  const bad = [];
  for (const k of CORRECTION_IDS) {
    const input = /** @type {HTMLInputElement} */ ($(correctionField(k)));
    const n = input.validity && input.validity.badInput ? null : correctionParse(input.value);
    if (n === null) bad.push(k);
    else if (n !== 0) adjust[k] = n;
  }
  return { adjust, bad };
}

// Each correction field with its own message, or cleared.
function methodCorrectionFaults(bad) {
  for (const k of CORRECTION_IDS) {
    fieldFault(correctionField(k), bad.includes(k) ? t('method.adj.field', { max: CORRECTION_MAX }) : null);
  }
}

/** The user's own beside the method (ScheduleMine); unreadable corrections count as none. */
export function methodMine() {
  const iht = parseDecimal($('ihtiyat').value);
  return {
    adjust: methodCorrections().adjust,
    nearest: $('rounding').value === 'nearest',
    iht: isFinite(iht) ? iht : undefined,
  };
}

// Schedule options for compute(); throws the angle message for bad custom
// angles, and the corrections' message, each field marked, for bad minutes.
export function methodCurrentOptions() {
  const c = methodCorrections();
  methodCorrectionFaults(c.bad);
  if (c.bad.length) {
    /** @type {HTMLDetailsElement} */ ($('adjBox')).open = true;
    throw inputFailure(t('method.adj.range', { max: CORRECTION_MAX }));
  }
  return methodOptions(methodChoice(), methodMine());
}

/** The method in force with the user's own, a message for labels and notes. */
export function methodCurrentName() {
  return methodName(methodChoice(), methodMine());
}

// The altitude rows of the astronomical details for the options in force.
export function methodAngleText(opts, key) {
  if (opts && key === 'isya' && opts.isyaAfter !== null) return t('method.isyaAfter', { minutes: opts.isyaAfter });
  const a = opts ? opts[key] : -18;
  return '−' + Math.abs(a).toFixed(4) + '°';
}

function methodShow() {
  const p = methodPreset($('metode').value) || methodPreset(METHOD_DEFAULT);
  $('metodeCustom').hidden = p.id !== 'kustom';
  // The list names the method; its angles and margins, too long for a closed
  // list on any screen, are the line under it.
  const def = t('method.def', p.label.args);
  $('metodeDef').textContent = def;
  $('metodeDef').hidden = def === '';
  $('metodeNote').textContent = t('method.sourcePrefix', { source: t('method.' + p.id + '.source') });
  // The nearest minute is offered where the authority rounds so.
  $('roundingBox').hidden = !p.nearest;
  // The header names the dawn angle; it follows the method chosen.
  const sub = document.querySelector('.header-copy p');
  const name = methodCurrentName();
  if (sub) sub.textContent = p.id === METHOD_DEFAULT && name === p.label ? t('page.tagline') : t('page.taglineMethod', { method: say(name) });
}

function correctionsStore() {
  const c = methodCorrections();
  if (c.bad.length === 0) saveSetting('koreksi', correctionsText({ adjust: c.adjust, rounding: $('rounding').value }));
}

function methodStore() {
  const c = methodChoice();
  const angles = { subuh: isFinite(c.subuh) ? c.subuh : 18, isya: isFinite(c.isya) ? c.isya : 18 };
  saveSetting('metode', methodText({ id: c.id, ...angles }));
}

// The ihtiyat field takes the method's own (0 where it publishes none); what
// the user types after that is their own, named in the method's label.
function methodIhtiyat(p) {
  $('ihtiyat').value = numText(p && p.iht !== null ? p.iht : 0);
}

function methodChanged() {
  const p = methodPreset($('metode').value);
  // The authority's own ihtiyat, Asr factor and rule go into their controls,
  // where they can still be changed. Every row decides its ihtiyat: one that
  // publishes none has none, so a previous method's never stays behind.
  methodIhtiyat(p);
  if (p && p.asr !== null) $('asr').value = String(p.asr);
  if (p && p.rule !== null) $('highLat').value = p.rule;
  methodShow();
  methodStore();
  if (shownSchedule() !== null) requestRun();
}

export function methodSetup() {
  const list = $('metode');
  addOptions(list, METHOD_PRESETS.map((p) => [p.id, t('method.name', { id: p.id })]));
  const c = methodParse(loadSetting('metode'));
  list.value = c.id;
  $('metodeSubuh').value = numText(c.subuh);
  $('metodeIsya').value = numText(c.isya);
  // The corrections and the rounding come back as they were kept, open
  // when any is in force.
  const kept = correctionsParse(loadSetting('koreksi'));
  for (const k of CORRECTION_IDS) $(correctionField(k)).value = String(kept.adjust[k] || 0);
  $('rounding').value = kept.rounding;
  /** @type {HTMLDetailsElement} */ ($('adjBox')).open = Object.keys(kept.adjust).length > 0 || kept.rounding !== 'up';
  // A remembered method comes back with its ihtiyat.
  methodIhtiyat(methodPreset(c.id));
  methodShow();
  list.addEventListener('change', methodChanged);
  for (const k of CORRECTION_IDS) {
    $(correctionField(k)).addEventListener('change', () => {
      methodCorrectionFaults(methodCorrections().bad);
      correctionsStore();
      methodShow();
      if (shownSchedule() !== null) requestRun();
    });
  }
  $('rounding').addEventListener('change', () => {
    correctionsStore();
    methodShow();
    if (shownSchedule() !== null) requestRun();
  });
  // An ihtiyat of the user's own is named in the header.
  $('ihtiyat').addEventListener('change', methodShow);
  for (const id of ['metodeSubuh', 'metodeIsya']) {
    $(id).addEventListener('change', () => {
      // The header names the custom angles: it follows them.
      methodShow();
      methodStore();
      if (shownSchedule() !== null) requestRun();
    });
  }
}

