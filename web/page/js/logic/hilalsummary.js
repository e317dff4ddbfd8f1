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
 * The sentence for a conjunction event ev ({k, when}), e.g. "Di Indonesia,
 * Magrib Selasa, 17-02-2026: hilal belum memenuhi kriteria Neo-MABIMS (tinggi
 * … s.d. …, elongasi … s.d. …; syaratnya tinggi ≥3° dan elongasi ≥6.4°);
 * menurut KHGT 1 Ramadan 1447 H jatuh pada Rabu, 18-02-2026, menurut
 * Neo-MABIMS (hisab pemerintah) pada Kamis, 19-02-2026." Throws as the engine does.
 */
export function hilalIndonesiaText(ev) {
  const gov = mabimsDecide(ev.when);
  const seen = hisabGovernment(ev.when, gov.evening);
  const month = hijriName(ev.k);
  const khgt = khgtGlobal(ev.when).date;
  let moon;
  if (seen.places.length === 0) {
    moon = 'Matahari terbenam sebelum ijtimak di semua titik acuan, hilal belum ada';
  } else if (seen.met.length) {
    moon = 'hilal memenuhi kriteria Neo-MABIMS (tinggi ≥3°, elongasi ≥6.4°) di ' + seen.met.length + ' dari ' +
      seen.places.length + ' titik acuan, antara lain ' + seen.met[0];
  } else {
    moon = 'hilal belum memenuhi kriteria Neo-MABIMS (tinggi ' + signed(seen.alt[0]) + '° s.d. ' + signed(seen.alt[1]) +
      '°, elongasi ' + digits(seen.elong[0]) + '° s.d. ' + digits(seen.elong[1]) + '°; syaratnya tinggi ≥3° dan elongasi ≥6.4°)';
  }
  const starts = khgt === gov.date
    ? 'menurut KHGT dan Neo-MABIMS (hisab pemerintah) ' + month + ' jatuh pada ' + weekdayDateText(khgt)
    : 'menurut KHGT ' + month + ' jatuh pada ' + weekdayDateText(khgt) + ', menurut Neo-MABIMS (hisab pemerintah) pada ' +
      weekdayDateText(gov.date);
  return 'Di Indonesia, Magrib ' + weekdayDateText(gov.evening) + ': ' + moon + '; ' + starts +
    '. Keputusan resmi pemerintah menunggu sidang isbat.';
}

