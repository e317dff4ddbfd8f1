// @ts-check
// ui/hijrichoice: the one owner of the "Kalender Hijriah" choice (KHGT or the
// government's Neo-MABIMS) and of the sidang isbat's moves of the government's
// month starts. The header, the timetable, the converter and the exports ask
// it for the criterion and subscribe to its changes; both are kept between
// visits like the theme.

import { HIJRI_CALENDAR, criterion } from '../logic/criteria.js';
import { hijriIsbatLoad, hijriIsbatSaved, hijriIsbatSet } from '../logic/hijri.js';
import { $, addOptions } from './dom.js';
import { loadSetting, saveSetting } from './store.js';
import { t } from '../text/text.js';

let hchoice = loadSetting('kalender');
const hchoiceListeners = [];

/** The chosen criterion's id ('khgt' or 'mabims'). */
export function hijriChoice() {
  return hchoice;
}

/** The chosen criterion's entry of the registry. */
export function hijriChoiceEntry() {
  return criterion(hchoice);
}

/** Calls fn() after every change of the choice or of an isbat move. */
export function onHijriChoice(fn) {
  hchoiceListeners.push(fn);
}

function hchoiceChanged() {
  for (const fn of hchoiceListeners) fn();
}

/**
 * Moves the government's start of lunation k (hijriIsbatNeeds decided) by
 * shift days from the hisab (0 undoes), keeps it and tells the subscribers.
 * Throws the logic's RangeError for a move it refuses.
 */
export function isbatMove(k, shift) {
  const dropped = hijriIsbatSet(k, shift);
  saveSetting('isbat', hijriIsbatSaved());
  hchoiceChanged();
  return dropped;
}

export function hijriChoiceSetup() {
  hijriIsbatLoad(loadSetting('isbat'));
  const sel = $('hijriCrit');
  addOptions(sel, HIJRI_CALENDAR.map((c) => [c.id, t(c.choice)]));
  sel.value = hchoice;
  sel.addEventListener('change', () => {
    hchoice = criterion(sel.value).id;
    saveSetting('kalender', hchoice);
    hchoiceChanged();
  });
}
