// @ts-check
// ui/method: the calculation method control ("Metode"): the list built from the
// table of methods, the custom angles, the note of its source and the header.
// compute() asks methodCurrentOptions() for its schedule options.

import { numText } from '../logic/format.js';
import {
  METHOD_DEFAULT, METHOD_PRESETS, methodName, methodOptions, methodParse,
  methodPreset, methodText
} from '../logic/methods.js';
import { $, addOptions } from './dom.js';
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

// Schedule options for compute(); throws the angle message for bad custom angles.
export function methodCurrentOptions() {
  return methodOptions(methodChoice());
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
  // The header names the dawn angle; it follows the method chosen.
  const sub = document.querySelector('.header-copy p');
  if (sub) sub.textContent = p.id === METHOD_DEFAULT ? t('page.tagline') : t('page.taglineMethod', { method: say(methodName(methodChoice())) });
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
  // A remembered method comes back with its ihtiyat.
  methodIhtiyat(methodPreset(c.id));
  methodShow();
  list.addEventListener('change', methodChanged);
  for (const id of ['metodeSubuh', 'metodeIsya']) {
    $(id).addEventListener('change', () => {
      // The header names the custom angles: it follows them.
      methodShow();
      methodStore();
      if (shownSchedule() !== null) requestRun();
    });
  }
}

