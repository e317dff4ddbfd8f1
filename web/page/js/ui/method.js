// ui/method: the calculation method control ("Metode"): the list built from the
// table of methods, the custom angles, the note of its source and the header.
// compute() asks metodeCurrentOptions() for its schedule options.

import { numText } from '../logic/format.js';
import {
  METODE_DEFAULT, METODE_PRESETS, metodeName, metodeOptions, metodeParse,
  metodePreset, metodeText
} from '../logic/methods.js';
import { $, addOptions } from './dom.js';
import { requestRun } from './run.js';
import { shownSchedule } from './state.js';
import { loadSetting, saveSetting } from './store.js';
import { say, t } from '../text/text.js';


export function metodeChoice() {
  return {
    id: $('metode').value,
    subuh: metodeAngleField('metodeSubuh'),
    isya: metodeAngleField('metodeIsya'),
  };
}

// A custom angle as typed: decimal point or comma; anything else gives NaN.
function metodeAngleField(id) {
  const text = $(id).value.trim().replace(',', '.');
  return /^\d+(\.\d+)?$/.test(text) ? Number(text) : NaN;
}

// Schedule options for compute(); throws the angle message for bad custom angles.
export function metodeCurrentOptions() {
  return metodeOptions(metodeChoice());
}

// The altitude rows of the astronomical details for the options in force.
export function metodeAngleText(opts, key) {
  if (opts && key === 'isya' && opts.isyaAfter !== null) return t('method.isyaAfter', { minutes: opts.isyaAfter });
  const a = opts ? opts[key] : -18;
  return '−' + Math.abs(a).toFixed(4) + '°';
}

function metodeShow() {
  const p = metodePreset($('metode').value) || metodePreset(METODE_DEFAULT);
  $('metodeCustom').hidden = p.id !== 'kustom';
  // The list names the method; its angles and margins, too long for a closed
  // list on any screen, are the line under it.
  const def = t('method.def', p.label.args);
  $('metodeDef').textContent = def;
  $('metodeDef').hidden = def === '';
  $('metodeNote').textContent = t('method.sourcePrefix', { source: t('method.' + p.id + '.source') });
  // The header names the dawn angle; it follows the method chosen.
  const sub = document.querySelector('.header-copy p');
  if (sub) sub.textContent = p.id === METODE_DEFAULT ? t('page.tagline') : t('page.taglineMethod', { method: say(metodeName(metodeChoice())) });
}

function metodeStore() {
  const c = metodeChoice();
  const angles = { subuh: isFinite(c.subuh) ? c.subuh : 18, isya: isFinite(c.isya) ? c.isya : 18 };
  saveSetting('metode', metodeText({ id: c.id, ...angles }));
}

function metodeChanged() {
  const p = metodePreset($('metode').value);
  // The authority's own ihtiyat, Asr factor and rule go into their controls, where they can still be changed.
  if (p && p.iht !== null) $('ihtiyat').value = numText(p.iht);
  if (p && p.asr !== null) $('asr').value = String(p.asr);
  if (p && p.rule !== null) $('highLat').value = p.rule;
  metodeShow();
  metodeStore();
  if (shownSchedule() !== null) requestRun();
}

export function metodeSetup() {
  const list = $('metode');
  addOptions(list, METODE_PRESETS.map((p) => [p.id, t('method.name', { id: p.id })]));
  const c = metodeParse(loadSetting('metode'));
  list.value = c.id;
  $('metodeSubuh').value = numText(c.subuh);
  $('metodeIsya').value = numText(c.isya);
  metodeShow();
  list.addEventListener('change', metodeChanged);
  for (const id of ['metodeSubuh', 'metodeIsya']) {
    $(id).addEventListener('change', () => {
      // The header names the custom angles: it follows them.
      metodeShow();
      metodeStore();
      if (shownSchedule() !== null) requestRun();
    });
  }
}

