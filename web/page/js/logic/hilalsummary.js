// @ts-check
// logic/hilalsummary: what the hilal map means for Indonesia, in one plain
// sentence: whether the Moon meets Neo-MABIMS at the government's reference
// places on the evening its decision judges (the 29th of its running month:
// the sidang isbat's evening), what follows from it, and the month start by
// KHGT and by Neo-MABIMS.

import { digits, signed, weekdayDateText } from './format.js';
import { hisabGovernment } from './hisab.js';
import { khgtGlobal } from './khgt.js';
import { hijriGovernmentDecision } from './hijri.js';
import { hijriMonthOf, hijriName, months } from './lunar.js';
import { mabimsDecide } from './mabims.js';

/**
 * The sentence for a conjunction event ev ({k, when}), a message, e.g. "Di
 * Indonesia, Magrib 29 Ramadan, Kamis, 19-03-2026: hilal belum memenuhi
 * kriteria Neo-MABIMS (tinggi … s.d. …, elongasi … s.d. …; syaratnya tinggi
 * ≥3° dan elongasi ≥6.4°), maka bulan digenapkan 30 hari (istikmal); menurut
 * KHGT 1 Syawal 1447 H jatuh pada …, menurut Neo-MABIMS (hisab pemerintah) pada
 * …." args: the evening the government's decision judges, the running month
 * (day29: judged on its 29th), the reference places (count, met: their
 * names), the heights and elongations' ranges, istikmal, the month and both
 * starts as texts. Throws as the engine does.
 */
export function hilalIndonesiaText(ev) {
  // Outside the kernel's months the first evening after the conjunction stands in.
  const gov = hijriGovernmentDecision(ev.k) || mabimsDecide(ev.when);
  const seen = hisabGovernment(ev.when, gov.evening);
  const khgt = khgtGlobal(ev.when).date;
  const some = seen.places.length > 0;
  const day29 = 'judged' in gov && gov.judged === 'day29';
  return { key: 'map.indonesia', args: {
    evening: weekdayDateText(gov.evening), running: day29 ? months[hijriMonthOf(ev.k - 1).month] : null,
    places: seen.places.length, met: seen.met, istikmal: gov.rule === 'ISTIKMAL',
    alt: some ? seen.alt.map(signed) : null, elong: some ? seen.elong.map(digits) : null,
    month: hijriName(ev.k), khgt: weekdayDateText(khgt), mabims: weekdayDateText(gov.date), same: khgt === gov.date,
  } };
}
