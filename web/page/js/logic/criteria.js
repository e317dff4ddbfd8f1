// logic/criteria: the Hijri month-start criteria, one entry each. The
// calendar, the converter, the major days, the exports, the map's cell
// classes, its colours and its legend all iterate HIJRI_CRITERIA; a new
// criterion is a new entry here (with its own engine figures and tests).
//
// Each entry:
//   id         short key: the field of a lunation's record, file names, uids;
//   name       its name on the page ("KHGT");
//   basis      what it tests, one line for the legend and the PNG;
//   steps      function* (conjMs) -> decision record { date, rule, ... }, each
//              step a bounded piece of engine work; engine failures pass through;
//   brief      (dec) -> the decision's short basis for a table cell or export;
//   cellMet    (J, c) -> whether a map cell meets it at its sunset, c being
//              { utc, lat, lon, geo, elong } (geocentric altitude and
//              elongation, degrees), J the engine;
//   colors     the map's fill per theme, { dark: [r, g, b], light: [r, g, b] }.
// A map cell takes the first entry, in this order, that it meets: the
// stricter criteria come first.

import { digits } from './format.js';
import { khgtMet, khgtSteps } from './khgt.js';
import { mabimsCellMet, mabimsDecide } from './mabims.js';

/** Short KHGT basis: "PKG 1 • 56.000°, -160.000°" or the rule alone. */
export function khgtBrief(dec) {
  return dec.hit ? dec.rule + ' • ' + digits(dec.hit.lat) + '°, ' + digits(dec.hit.lon) + '°' : dec.rule;
}

/** Short Neo-MABIMS basis: the deciding place and its figures, or the highest Moon of an istikmal evening. */
export function mabimsBrief(dec) {
  const fig = (p) => p.name + ' ' + p.alt.toFixed(2) + '° / ' + p.elong.toFixed(2) + '°';
  if (dec.hit) return 'Memenuhi • ' + fig(dec.hit);
  return 'ISTIKMAL • ' + (dec.best ? 'tertinggi ' + fig(dec.best) : 'ijtimak setelah Magrib');
}

export const HIJRI_CRITERIA = Object.freeze([
  Object.freeze({
    id: 'khgt',
    name: 'KHGT',
    basis: 'tinggi geosentris ≥5° & elongasi ≥8°',
    steps: khgtSteps,
    brief: khgtBrief,
    cellMet: (J, c) => khgtMet(c.geo, c.elong),
    colors: { dark: [47, 191, 113], light: [30, 158, 90] },
  }),
  Object.freeze({
    id: 'mabims',
    name: 'Neo-MABIMS',
    basis: 'tinggi toposentris + refraksi ≥3° & elongasi ≥6.4°',
    steps: function* (conjMs) { return mabimsDecide(conjMs); },
    brief: mabimsBrief,
    cellMet: mabimsCellMet,
    colors: { dark: [227, 179, 65], light: [224, 165, 38] },
  }),
]);

/** The entry with this id; throws for an unknown one (a fault in the caller). */
export function criterion(id) {
  const c = HIJRI_CRITERIA.find((x) => x.id === id);
  if (!c) throw new Error('unknown Hijri criterion ' + id);
  return c;
}

/** The criterion of the page's own Hijri date (the header, the timetable). */
export const HIJRI_PRIMARY = HIJRI_CRITERIA[0];

/** The names joined as Indonesian lists them: "A dan B", "A, B dan C". */
export function criteriaNames(list = HIJRI_CRITERIA) {
  const names = list.map((c) => c.name);
  return names.length < 2 ? names.join('') : names.slice(0, -1).join(', ') + ' dan ' + names[names.length - 1];
}
