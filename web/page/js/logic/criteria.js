// @ts-check
// logic/criteria: the Hijri criteria, one entry each. The calendar, the
// converter, the major days, the exports, the map's layers, its colours and
// its legend and the hisab's verdicts all iterate HIJRI_CRITERIA; a new
// criterion is a new entry here (with its own engine figures and tests).
//
// Every test of an entry reads one place's sunset as a Sight (below): the
// place, the Moon's geocentric figures there and the conjunction, so the
// Moon's age is moonAge(s). An entry is one of three kinds:
//   'rule'       a month-start rule: the calendar, the converter, the major
//                days and the exports take it (HIJRI_CALENDAR);
//   'threshold'  met or not at a place, but no month start (a retired or
//                foreign rule shown beside the others): a map layer and a
//                verdict at each place;
//   'graded'     a visibility figure with classes (Odeh's V, Yallop's q):
//                information, never a month start (HIJRI_VISIBILITY).
//
// Every entry:
//   id         short key: the field of a lunation's record, file names, uids;
//   name       its name on the page ("KHGT");
//   kind       'rule' | 'threshold' | 'graded'.
// What it tests, one line for the legend and the PNG, is the page's text
// 'crit.<id>.basis'.
// A rule or a threshold:
//   cellMet    (J, s) -> whether it is met at the Sight s, J the engine
//              (for criteria that need more than the Sight's figures); absent
//              for a rule not judged place by place (a table): no map layer;
//   colors     the map's fill per theme, { dark: [r, g, b], light: [r, g, b] }.
// A rule also:
//   steps      function* (conjMs, prev, k) -> decision record { date, rule, ... }
//              for lunation k, each step a bounded piece of engine work; engine
//              failures pass through; prev is the rule's own start of the
//              month before (YYYY-MM-DD, null where unknown) for a chained rule;
//   chained    true for a rule judged on the 29th of its own running month (the
//              calendar decides the month before first), absent for one
//              decided from the conjunction alone (a global rule, a hisab
//              calendar computed ahead, a table);
//   judged     how its authority judges, for the page's words: 'sidang' (meets
//              on the 29th), 'global', 'hisab' (the conjunction's evening) or
//              'table';
//   brief      (dec) -> the decision's short basis for a table cell or export (a message);
//   choice     the page's text (its key) naming it in the "Kalender Hijriah" choice;
//   isbat      true for the government's rule, whose month starts the sidang
//              isbat may move by a day (at most one entry).
// A map cell of the calendar layer takes the first rule, in this order, that
// it meets, so the stricter rules come first: KHGT (5° geocentric, 8°),
// Persis (4° above the Sun, 6.4° topocentric), Neo-MABIMS (3°, 6.4°), NU
// (Neo-MABIMS's limits or 9.9° from the Sun), MABIMS 2-3-8, wujudul hilal.
// A graded entry:
//   value      (f, s) -> the criterion's figure from crescentFigures' record f
//              (the best time) and the Sight s;
//   classOf    (value) -> index into classes;
//   classes    [{ id, colors }], best first: the map's layer legend (a class's
//              words are the page's text 'crit.class' of the entry's and its id);
//   symbol     the figure's letter on the page ("V", "q").

import { engine } from './engine.js';
import { digits } from './format.js';
import { khgtMet, khgtSteps } from './khgt.js';
import { MABIMS_PLACES, mabimsCellMet, mabimsHeight, mabimsSidang } from './mabims.js';
import { nuCellMet, nuDecide } from './nu.js';
import { persisCellMet, persisDecide } from './persis.js';
import { ummalquraDecide } from './ummalqura.js';
import { wujudCellMet, wujudDecide } from './wujud.js';
import { ODEH_ZONES, odehV, odehZone } from './odeh.js';
import { sidangDecide, sidangEvening } from './sidang.js';
import { HOUR_MS } from './time.js';
import { YALLOP_CLASSES, yallopClass, yallopQ } from './yallop.js';

/**
 * One place's sunset as every criterion reads it.
 * @typedef {object} Sight
 * @property {number} utc    the sunset (Instant, ms)
 * @property {number} lat    degrees
 * @property {number} lon    degrees
 * @property {number} geo    the Moon's geocentric altitude there (degrees)
 * @property {number} elong  geocentric elongation (degrees)
 * @property {number} conj   the conjunction (Instant, ms)
 */

/**
 * A month-start rule's decision for one conjunction, as the calendar, the
 * converter and the exports read it (each rule's record has more: KHGT's
 * KhgtDecision, Neo-MABIMS's MabimsDecision).
 * @typedef {object} Decision
 * @property {string} date  the first day of the month, YYYY-MM-DD
 * @property {string} rule  which part of the rule decided ('PKG 1', 'MABIMS', 'ISTIKMAL', …)
 * @property {?object} hit  the place that met it, or null
 */

/**
 * A map colour per theme, [r, g, b] each 0..255.
 * @typedef {{dark: number[], light: number[]}} ThemeColors
 */

/**
 * One entry of HIJRI_CRITERIA; the file's header says what each field is for.
 * @typedef {object} Criterion
 * @property {string} id
 * @property {string} name
 * @property {'rule'|'threshold'|'graded'} kind
 * @property {(J: any, s: Sight) => boolean} [cellMet]     a rule or a threshold
 * @property {ThemeColors} [colors]                        a rule or a threshold
 * @property {(conjMs: number, prev: ?string, k: number) => Generator<void, Decision, void>} [steps]  a rule
 * @property {boolean} [chained]                           a rule judged on its own 29th
 * @property {'sidang'|'global'|'hisab'|'table'} [judged]  a rule
 * @property {(dec: Decision) => import('./engine.js').Message} [brief]  a rule
 * @property {string} [choice]                             a rule: its name's key among the page's texts
 * @property {boolean} [isbat]                             the government's rule
 * @property {(f: import('./crescent.js').CrescentFigures, s: Sight) => number} [value]  a graded entry
 * @property {(value: number) => number} [classOf]         a graded entry
 * @property {ReadonlyArray<{id: string, colors: ThemeColors}>} [classes]  a graded entry
 * @property {string} [symbol]                             a graded entry
 */

/** The Moon's age at the Sight s: hours from the conjunction to its sunset. */
export function moonAge(s) {
  return (s.utc - s.conj) / HOUR_MS;
}

// MABIMS 2-3-8, the MABIMS criterion before Neo-MABIMS (Indonesia until
// 1443 H), as Kemenag's hisab team applied it at the sidang isbat: at sunset
// the height at least 2° (as Neo-MABIMS takes it: topocentric plus
// refraction) and either the geocentric elongation at least 3° or at least 8
// hours from the conjunction to sunset ("tinggi hilal minimal 2 derajat,
// elongasi bulan-matahari 3 derajat atau umur hilal 8 jam", Cecep Nurwendaya,
// Kemenag's Badan Hisab Rukyat, at the pre-sidang of 1 Syawal 1436 H,
// 16-07-2015). The height never exceeds the geocentric altitude (parallax
// 0.89° or more, refraction at most 0.49° there), so a geocentric altitude
// under 2° settles it without the topocentric one.
const MABIMS_238 = { alt: 2, elong: 3, age: 8 };

/** Whether MABIMS 2-3-8 holds for a height and an elongation (degrees) and an age (hours). */
function mabims238Holds(alt, elong, age) {
  return alt >= MABIMS_238.alt && (elong >= MABIMS_238.elong || age >= MABIMS_238.age);
}

function mabims238Met(J, s) {
  return s.geo >= MABIMS_238.alt && (s.elong >= MABIMS_238.elong || moonAge(s) >= MABIMS_238.age) &&
    mabimsHeight(J, s.utc, s.lat, s.lon) >= MABIMS_238.alt;
}

// As the government applied it: at Indonesia's reference places on the 29th
// of its running month (logic/sidang), the height as Neo-MABIMS takes it.
function mabims238Look(J, s) {
  const alt = mabimsHeight(J, s.utc, s.lat, s.lon);
  const elong = J.elong(s.utc);
  return { alt, elong, met: mabims238Holds(alt, elong, moonAge(s)) ? 'MABIMS238' : '' };
}

const MABIMS_238_CACHE = new Map();

function mabims238Decide(conjMs, prev) {
  const key = conjMs + ' ' + prev;
  let rec = MABIMS_238_CACHE.get(key);
  if (!rec) {
    const J = engine();
    rec = sidangDecide(conjMs, prev, (day) => sidangEvening(J, conjMs, day, mabims238Look, MABIMS_PLACES));
    MABIMS_238_CACHE.set(key, rec);
  }
  return rec;
}

/** Short KHGT basis, a message: "PKG 1 • 56.000°, -160.000°" or the rule alone. */
function khgtBrief(dec) {
  return { key: 'crit.khgt.brief', args: { rule: dec.rule, lat: dec.hit ? digits(dec.hit.lat) : null, lon: dec.hit ? digits(dec.hit.lon) : null } };
}

// A place's figures as texts for a brief: {name, alt, elong}.
const briefFig = (p) => p && { name: p.name, alt: p.alt.toFixed(2), elong: p.elong.toFixed(2) };

/**
 * Short Neo-MABIMS basis, a message: the deciding place and its figures
 * (hit), or the highest Moon of an istikmal evening (best, null when the
 * conjunction came after every sunset); each {name, alt, elong} as texts.
 */
function mabimsBrief(dec) {
  return { key: 'crit.mabims.brief', args: { hit: briefFig(dec.hit), best: briefFig(dec.best), evening: dec.evening, judged: dec.judged } };
}

/**
 * Short basis of a rule judged at Indonesia's places on one evening (logic/
 * sidang's record), a message: the crit's words for what decided (rule), the
 * deciding place or the highest Moon, and the evening judged.
 */
function sidangBrief(crit) {
  return (dec) => ({ key: 'crit.sidang.brief', args: { crit, rule: dec.rule, hit: briefFig(dec.hit), best: briefFig(dec.best),
    evening: dec.evening, judged: dec.judged } });
}

/** Short Umm al-Qura basis, a message: the table, and the rule's start where it differs. */
function ummalquraBrief(dec) {
  return { key: 'crit.ummalqura.brief', args: { table: !!dec.table, computed: dec.computed, same: dec.computed === dec.date } };
}

// A visibility criterion's classes with their map colours per theme.
function visibilityClasses(list, colors) {
  return Object.freeze(list.map((c, n) => Object.freeze({ id: c.id,
    colors: { dark: colors[n][0], light: colors[n][1] } })));
}

// One entry, checked against the Criterion shape and frozen.
/** @param {Criterion} c @returns {Readonly<Criterion>} */
function entry(c) {
  return Object.freeze(c);
}

export const HIJRI_CRITERIA = Object.freeze([
  entry({
    id: 'khgt',
    name: 'KHGT',
    kind: 'rule',
    choice: 'crit.khgt.choice',
    judged: 'global',
    steps: khgtSteps,
    brief: khgtBrief,
    cellMet: (J, s) => khgtMet(s.geo, s.elong),
    colors: { dark: [47, 191, 113], light: [30, 158, 90] },
  }),
  entry({
    id: 'persis',
    name: 'Persis',
    kind: 'rule',
    choice: 'crit.persis.choice',
    chained: true,
    judged: 'sidang',
    steps: function* (conjMs, prev) { return persisDecide(conjMs, prev); },
    brief: sidangBrief('persis'),
    cellMet: persisCellMet,
    colors: { dark: [150, 130, 230], light: [110, 90, 200] },
  }),
  entry({
    id: 'mabims',
    name: 'Neo-MABIMS',
    kind: 'rule',
    choice: 'crit.mabims.choice',
    isbat: true,
    chained: true,
    judged: 'sidang',
    steps: function* (conjMs, prev) { return mabimsSidang(conjMs, prev); },
    brief: mabimsBrief,
    cellMet: mabimsCellMet,
    colors: { dark: [227, 179, 65], light: [224, 165, 38] },
  }),
  entry({
    id: 'nu',
    name: 'NU',
    kind: 'rule',
    choice: 'crit.nu.choice',
    chained: true,
    judged: 'sidang',
    steps: function* (conjMs, prev) { return nuDecide(conjMs, prev); },
    brief: sidangBrief('nu'),
    cellMet: nuCellMet,
    colors: { dark: [64, 170, 200], light: [30, 130, 170] },
  }),
  entry({
    id: 'mabims238',
    name: 'MABIMS 2-3-8',
    kind: 'rule',
    choice: 'crit.mabims238.choice',
    chained: true,
    judged: 'sidang',
    steps: function* (conjMs, prev) { return mabims238Decide(conjMs, prev); },
    brief: sidangBrief('mabims238'),
    cellMet: mabims238Met,
    colors: { dark: [222, 110, 160], light: [196, 70, 130] },
  }),
  entry({
    id: 'wujud',
    name: 'Wujudul Hilal',
    kind: 'rule',
    choice: 'crit.wujud.choice',
    judged: 'hisab',
    steps: function* (conjMs) { return wujudDecide(conjMs); },
    brief: sidangBrief('wujud'),
    cellMet: wujudCellMet,
    colors: { dark: [200, 200, 200], light: [120, 120, 120] },
  }),
  entry({
    id: 'ummalqura',
    name: 'Umm al-Qura',
    kind: 'rule',
    choice: 'crit.ummalqura.choice',
    chained: true,
    judged: 'table',
    steps: function* (conjMs, prev, k) { return ummalquraDecide(conjMs, prev, k); },
    brief: ummalquraBrief,
  }),
  entry({
    id: 'odeh',
    name: 'Odeh',
    kind: 'graded',
    symbol: 'V',
    value: (f) => odehV(f.arcvTopo, f.wTopo),
    classOf: odehZone,
    classes: visibilityClasses(ODEH_ZONES, [
      [[47, 191, 113], [30, 158, 90]],
      [[148, 200, 70], [110, 160, 40]],
      [[227, 179, 65], [214, 140, 30]],
      [[196, 84, 84], [190, 70, 70]],
    ]),
  }),
  entry({
    id: 'yallop',
    name: 'Yallop',
    kind: 'graded',
    symbol: 'q',
    value: (f) => yallopQ(f.arcvGeo, f.wYallop),
    classOf: yallopClass,
    classes: visibilityClasses(YALLOP_CLASSES, [
      [[47, 191, 113], [30, 158, 90]],
      [[148, 200, 70], [110, 160, 40]],
      [[227, 179, 65], [214, 140, 30]],
      [[230, 130, 60], [215, 100, 35]],
      [[196, 84, 84], [190, 70, 70]],
      [[130, 90, 150], [120, 80, 140]],
    ]),
  }),
]);

/** The month-start rules: what the calendar, converter, major days and exports iterate. */
export const HIJRI_CALENDAR = Object.freeze(HIJRI_CRITERIA.filter((c) => c.kind === 'rule'));

/** The month-start rules judged place by place: the map's classes and layers. */
export const HIJRI_PLACED = Object.freeze(HIJRI_CALENDAR.filter((c) => c.cellMet));

/**
 * The entries met or not at a place (rules judged per place, then
 * thresholds): bit n of a map cell's met mask is HIJRI_TESTED[n]'s, so the
 * rules' bits come first.
 */
export const HIJRI_TESTED = Object.freeze([...HIJRI_PLACED, ...HIJRI_CRITERIA.filter((c) => c.kind === 'threshold')]);

/** The entries judged at a place (all but a table's rule): the hisab report's verdicts. */
export const HIJRI_JUDGED = Object.freeze(HIJRI_CRITERIA.filter((c) => c.kind === 'graded' || c.cellMet));

/** The visibility criteria: information on the map and in per-place verdicts only. */
export const HIJRI_VISIBILITY = Object.freeze(HIJRI_CRITERIA.filter((c) => c.kind === 'graded'));

/** The entry with this id; throws for an unknown one (a fault in the caller). */
export function criterion(id) {
  const c = HIJRI_CRITERIA.find((x) => x.id === id);
  if (!c) throw new Error('unknown Hijri criterion ' + id);
  return c;
}

/** The default of the "Kalender Hijriah" choice (the header, the timetable, the exports). */
export const HIJRI_PRIMARY = HIJRI_CRITERIA[0];

/** The government's rule: the one whose starts a sidang isbat may move. */
export const HIJRI_GOVERNMENT = HIJRI_CRITERIA.find((c) => c.isbat);

/** The entries' names, for the page's list of them (t('list.and', {items})). */
export function criteriaNames(list = HIJRI_CALENDAR) {
  return list.map((c) => c.name);
}
