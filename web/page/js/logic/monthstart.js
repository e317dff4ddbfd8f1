// @ts-check
// logic/monthstart: a month's start under each calendar of the registry with
// its basis in plain words (messages), as the conjunction section lists them:
// the evening each authority judged, why, and what it found there.

import { HIJRI_GOVERNMENT, criterion } from './criteria.js';
import { dateText, digits, signed } from './format.js';
import { HIJRI_LUNATIONS, hijriIsbatNote, hijriStart } from './hijri.js';
import { khgtMinute } from './khgt.js';
import { hijriMonthOf, months } from './lunar.js';

// Who judges the 29th's evening, by entry: the page's words are 'start.who.' + this.
const MONTHSTART_WHO = { mabims: 'isbat', mabims238: 'isbat', nu: 'nu', persis: 'persis' };

// A place's figures as texts: {name, alt, elong}.
const fig = (p) => p && { name: p.name, alt: p.alt.toFixed(2), elong: p.elong.toFixed(2) };

/**
 * The basis of decision dec of entry c for lunation k, a message.
 * @returns {import('./engine.js').Message}
 */
function monthStartBasis(c, dec, k) {
  const running = months[hijriMonthOf(k - 1).month];
  if (c.judged === 'global') {
    const h = dec.hit;
    return { key: 'start.khgt', args: { rule: dec.rule, witness: h && { lat: digits(h.lat), lon: digits(h.lon), utc: khgtMinute(h.utc),
      geo: signed(h.geo), elong: digits(h.elong) } } };
  }
  if (c.judged === 'table') {
    return { key: 'start.table', args: { table: !!dec.table, same: dec.computed === dec.date, computed: dateText(dec.computed),
      evening: dateText(dec.evening), running } };
  }
  return { key: 'start.evening', args: { crit: c.id, who: MONTHSTART_WHO[c.id] || null, judged: c.judged === 'hisab' ? 'conj' : dec.judged,
    evening: dateText(dec.evening), running, rule: dec.rule, hit: fig(dec.hit), best: fig(dec.best), conjAfter: dec.conjAfter } };
}

/**
 * The start of lunation k's month under each entry of ids (decided first:
 * hijriEnsure), one message each: { key: 'start.line', args: { calendar (the
 * entry's choice key), date, basis, isbat (the sidang isbat's move, or '') } },
 * or the month outside the kernel.
 * @param {number} k @param {string[]} ids
 * @returns {Array<import('./engine.js').Message>}
 */
export function monthStartLines(k, ids) {
  const rec = HIJRI_LUNATIONS.get(k);
  return ids.map((id) => {
    const c = criterion(id);
    const dec = rec && rec[id];
    const date = hijriStart(k, id);
    if (!dec || date === null) return { key: 'start.out', args: { calendar: { key: c.choice } } };
    const isbat = id === HIJRI_GOVERNMENT.id ? hijriIsbatNote(k) : '';
    return { key: 'start.line', args: { calendar: { key: c.choice }, date: dateText(date), basis: monthStartBasis(c, dec, k), isbat } };
  });
}
