// @ts-check
// ui/isbat: "Sesuaikan dengan keputusan sidang isbat": moving the government's
// start of a month one day from the hisab, the list of moves in force, and
// undoing one. The move itself lives in logic/hijri (every consumer of the
// government's calendar gets it); ui/hijrichoice keeps it and tells the page.

import { HIJRI_GOVERNMENT } from '../logic/criteria.js';
import {
  HIJRI_ISBAT_MARK, hijriEnsure, hijriIsbatHisab, hijriIsbatList, hijriIsbatNeeds, hijriLunation, hijriRun,
  hijriStart, hijriYearGuess, hijriYears, javaDate
} from '../logic/hijri.js';
import { months } from '../logic/lunar.js';
import { isoUTC } from '../logic/time.js';
import { $, addOptions, failureShown } from './dom.js';
import { isbatMove, onHijriChoice } from './hijrichoice.js';

let isbatJob = null;

// The lunation of the month picked, or null (with the reason shown) for a year outside the kernel.
function isbatPicked() {
  const y = Number($('isbatYear').value);
  const years = hijriYears();
  if (!Number.isInteger(y) || y < years[0] || y > years[years.length - 1]) {
    $('isbatMsg').textContent = 'Tahun ' + years[0] + '–' + years[years.length - 1] + ' H.';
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
      const name = months[pick.month] + ' ' + pick.year + ' H';
      let dropped;
      try {
        dropped = isbatMove(pick.k, shift);
      } catch (e) {
        if (!(e instanceof RangeError)) throw e;
        $('isbatMsg').textContent = e.message;
        return;
      }
      const start = hijriStart(pick.k, HIJRI_GOVERNMENT.id);
      $('isbatMsg').textContent = 'Awal ' + name + ' menurut ' + HIJRI_GOVERNMENT.choice + ': ' + javaDate(start) +
        (shift ? ' • ' + HIJRI_ISBAT_MARK + '.' : ', sesuai hisab.') +
        (dropped.length ? ' Penyesuaian bulan di sebelahnya ikut dibatalkan karena tidak lagi 29 atau 30 hari.' : '');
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
    text.textContent = months[m.month] + ' ' + m.year + ' H: 1 hari lebih ' + (m.shift > 0 ? 'lambat' : 'awal') +
      (start && hisab ? ' • mulai ' + javaDate(start) + ' (hisab: ' + javaDate(hisab) + ')' : '');
    const undo = document.createElement('button');
    undo.type = 'button';
    undo.className = 'secondary';
    undo.textContent = 'Batalkan';
    undo.setAttribute('aria-label', 'Batalkan penyesuaian ' + months[m.month] + ' ' + m.year + ' H');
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
