// @ts-check
// logic/hilalsummary: what the hilal map means for Indonesia that evening, in
// one plain sentence: whether the Moon meets Neo-MABIMS at the government's
// reference places on the Indonesian evening after the conjunction, and the
// month start by KHGT and by Neo-MABIMS.

import { digits, signed, weekdayDateText } from './format.js';
import { hisabGovernment } from './hisab.js';
import { khgtGlobal } from './khgt.js';
import { hijriName } from './lunar.js';
import { mabimsDecide } from './mabims.js';

/**
 * The sentence for a conjunction event ev ({k, when}), a message, e.g. "Di
 * Indonesia, Magrib Selasa, 17-02-2026: hilal belum memenuhi kriteria
 * Neo-MABIMS (tinggi … s.d. …, elongasi … s.d. …; syaratnya tinggi ≥3° dan
 * elongasi ≥6.4°); menurut KHGT 1 Ramadan 1447 H jatuh pada Rabu, 18-02-2026,
 * menurut Neo-MABIMS (hisab pemerintah) pada Kamis, 19-02-2026." args: the
 * evening, the reference places (count, met: their names), the heights and
 * elongations' ranges, the month and both starts as texts. Throws as the engine does.
 */
export function hilalIndonesiaText(ev) {
  const gov = mabimsDecide(ev.when);
  const seen = hisabGovernment(ev.when, gov.evening);
  const khgt = khgtGlobal(ev.when).date;
  const some = seen.places.length > 0;
  return { key: 'map.indonesia', args: {
    evening: weekdayDateText(gov.evening), places: seen.places.length, met: seen.met,
    alt: some ? seen.alt.map(signed) : null, elong: some ? seen.elong.map(digits) : null,
    month: hijriName(ev.k), khgt: weekdayDateText(khgt), mabims: weekdayDateText(gov.date), same: khgt === gov.date,
  } };
}
