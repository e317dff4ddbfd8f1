// @ts-check
// ui/isbat: "Sesuaikan dengan keputusan sidang isbat": moving the government's
// start of a month one day from the hisab, the list of moves in force, and
// undoing one. The move itself lives in logic/hijri (every consumer of the
// government's calendar gets it); ui/hijrichoice keeps it and tells the page.

import { HIJRI_GOVERNMENT } from '../logic/criteria.js';
import {
  hijriEnsure, hijriIsbatHisab, hijriIsbatList, hijriIsbatNeeds, hijriLunation, hijriRun,
  hijriStart, hijriYearGuess, hijriYears, javaDate
} from '../logic/hijri.js';
import { months } from '../logic/lunar.js';
import { isoUTC } from '../logic/time.js';
import { $, addOptions, failureShown } from './dom.js';
import { isbatMove, onHijriChoice } from './hijrichoice.js';
import { say, t } from '../text/text.js';

let isbatJob = null;

// The lunation of the month picked, or null (with the reason shown) for a year outside the kernel.
function isbatPicked() {
  const y = Number($('isbatYear').value);
  const years = hijriYears();
  if (!Number.isInteger(y) || y < years[0] || y > years[years.length - 1]) {
    $('isbatMsg').textContent = t('cal.years', { first: years[0], last: years[years.length - 1] });
    return null;
  }
  return { k: hijriLunation(y, Number($('isbatMonth').value)), year: y, month: Number($('isbatMonth').value) };
}

// Decides what the move reads (in slices), then makes it; a refusal is shown as it is worded.
function isbatApply(pick, shift) {
  if (!pick) return;
  if (isbatJob) isbatJob.cancel();
  $('isbatMsg').textContent = '…';
  isbatJob = hijriRun(hijriEnsure(hijriIsbatNeeds(pick.k, shift)), {
    done: () => {
      isbatJob = null;
      const name = t('tt.hijriMonth', { month: months[pick.month], year: pick.year });
      let dropped;
      try {
        dropped = isbatMove(pick.k, shift);
      } catch (e) {
        if (!(e instanceof RangeError)) throw e;
        $('isbatMsg').textContent = 'words' in e ? say(/** @type {*} */ (e).words) : e.message;
        return;
      }
      const start = hijriStart(pick.k, HIJRI_GOVERNMENT.id);
      $('isbatMsg').textContent = t('isbat.done', { month: name, calendar: t(HIJRI_GOVERNMENT.choice), date: javaDate(start),
        moved: !!shift, dropped: dropped.length > 0 });
    },
    fail: (e) => { isbatJob = null; $('isbatMsg').textContent = failureShown(e); },
  });
}

// The moves in force, each with its undo button.
function isbatRenderList() {
  const list = $('isbatList');
  list.textContent = '';
  for (const m of hijriIsbatList()) {
    const li = document.createElement('li');
    const start = hijriStart(m.k, HIJRI_GOVERNMENT.id);
    const hisab = hijriIsbatHisab(m.k);
    const text = document.createElement('span');
    text.textContent = t('isbat.item', { month: t('tt.hijriMonth', { month: months[m.month], year: m.year }), later: m.shift > 0,
      start: start && hisab ? javaDate(start) : null, hisab: start && hisab ? javaDate(hisab) : null });
    const undo = document.createElement('button');
    undo.type = 'button';
    undo.className = 'secondary';
    undo.textContent = t('isbat.undo');
    undo.setAttribute('aria-label', t('isbat.undoAria', { month: t('tt.hijriMonth', { month: months[m.month], year: m.year }) }));
    undo.addEventListener('click', () => isbatApply(m, 0));
    li.append(text, undo);
    list.appendChild(li);
  }
}

export function isbatSetup() {
  const mon = $('isbatMonth');
  addOptions(mon, months.map((name, i) => [i, name]));
  mon.value = '8';
  $('isbatYear').value = String(hijriYearGuess(isoUTC(Date.now())));
  $('isbatEarlier').addEventListener('click', () => isbatApply(isbatPicked(), -1));
  $('isbatLater').addEventListener('click', () => isbatApply(isbatPicked(), 1));
  $('isbatReset').addEventListener('click', () => isbatApply(isbatPicked(), 0));
  onHijriChoice(isbatRenderList);
  // The list's dates need their lunations decided: once, when the box opens.
  $('isbat').addEventListener('toggle', () => {
    if (!$('isbat').open) return;
    const ks = hijriIsbatList().flatMap((m) => hijriIsbatNeeds(m.k, m.shift));
    hijriRun(hijriEnsure(ks), { done: isbatRenderList, fail: () => isbatRenderList() });
  });
  isbatRenderList();
}
