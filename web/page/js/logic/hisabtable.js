// @ts-check
// logic/hisabtable: the hisab report's quantities as one table that the
// screen, the print, the CSV and "Indonesia at a glance" all read; each
// quantity says what it is (its kind gives the unit and the notation) and how
// to read it off a hisabEvening record. The words are the UI's (text/id.js,
// keys 'efemeris.q.<id>' and 'efemeris.col.<id>').

import { HIJRI_JUDGED } from './criteria.js';
import { localFormat } from './time.js';

/**
 * @typedef {{id:string, kind:string, sign?:boolean, places?:number, get:(e: Object) => ?number}} HisabQuantity
 * kind: 'time' (an Instant), 'angle' (degrees), 'minutes', 'hours',
 * 'percent', 'arcmin' (arc minutes), 'km', 'side' (+1 north, -1 south).
 * places: the decimals a CSV keeps.
 */

/** @type {ReadonlyArray<HisabQuantity>} */
export const HISAB_QUANTITIES = Object.freeze([
  { id: 'sunset', kind: 'time', get: (e) => e.sunset },
  { id: 'moonset', kind: 'time', get: (e) => e.moonset },
  { id: 'lag', kind: 'minutes', places: 3, get: (e) => e.lag },
  { id: 'best', kind: 'time', get: (e) => e.best },
  { id: 'geo', kind: 'angle', sign: true, places: 4, get: (e) => e.geo },
  { id: 'topo', kind: 'angle', sign: true, places: 4, get: (e) => e.topo },
  { id: 'apparent', kind: 'angle', sign: true, places: 4, get: (e) => e.apparent },
  { id: 'sunDepression', kind: 'angle', places: 4, get: (e) => e.sunDepression },
  { id: 'elongGeo', kind: 'angle', places: 4, get: (e) => e.elongGeo },
  { id: 'elongTopo', kind: 'angle', places: 4, get: (e) => e.elongTopo },
  { id: 'age', kind: 'hours', sign: true, places: 4, get: (e) => e.age },
  { id: 'illumGeo', kind: 'percent', places: 3, get: (e) => e.illum },
  { id: 'illumTopo', kind: 'percent', places: 3, get: (e) => e.illumTopo },
  { id: 'sd', kind: 'arcmin', places: 3, get: (e) => e.sd },
  { id: 'width', kind: 'arcmin', places: 3, get: (e) => e.width },
  { id: 'sunAz', kind: 'angle', places: 4, get: (e) => e.sunAz },
  { id: 'moonAz', kind: 'angle', places: 4, get: (e) => e.moonAz },
  { id: 'daz', kind: 'angle', sign: true, places: 4, get: (e) => e.daz },
  { id: 'side', kind: 'side', places: 0, get: (e) => (e.north ? 1 : -1) },
  { id: 'limbPA', kind: 'angle', places: 4, get: (e) => e.limbPA },
  { id: 'distance', kind: 'km', places: 1, get: (e) => e.distance },
].map((q) => Object.freeze(q)));

/** The quantity of an id. Throws on an unknown id (a programming error). */
export function hisabQuantity(id) {
  const q = HISAB_QUANTITIES.find((x) => x.id === id);
  if (!q) throw new Error('unknown quantity ' + id);
  return q;
}

// A figure as a spreadsheet number: rounded to the quantity's places.
function bare(q, v) {
  if (v === null || v === undefined || !Number.isFinite(v)) return '';
  if (q.kind === 'time') return null;
  return Number(v.toFixed(q.places));
}

/**
 * The report as a table for a CSV: one column per quantity, one row per
 * evening at the user's place and per reference place. report: { month:
 * text ("Ramadan 1448 H"), place: text, lat, lon: degrees, elev: metres, tz:
 * hours (the one offset every time is written at), conjunctions: [{ when:
 * Instant, evenings: [{ label: 'K0'|'K1', e: hisabEvening record or null
 * (no sunset), day }], places: [{ name, lat, lon, label, day, utc (Magrib),
 * alt (Neo-MABIMS height), elong (geocentric), verdicts }] }] }.
 * Returns { columns: [id], rows: [[cell]] }: ids 'month', 'place', 'lat',
 * 'lon', 'elev', 'evening', 'day', 'conj' (UTC), each quantity's id and
 * 'crit.<criterion id>'; a cell is a number, a text (a time as
 * 'YYYY-MM-DD HH:MM:SS' at tz, a verdict), or '' where the figure has no value.
 */
export function hisabCsvTable(report) {
  const crits = HIJRI_JUDGED.map((k) => 'crit.' + k.id);
  const columns = ['month', 'place', 'lat', 'lon', 'elev', 'evening', 'day', 'conj', ...HISAB_QUANTITIES.map((q) => q.id), ...crits];
  const time = (ms) => (ms === null || ms === undefined ? '' : localFormat(ms, report.tz));
  const rows = [];
  for (const c of report.conjunctions) {
    const conj = localFormat(c.when, 0);
    for (const { label, e, day } of c.evenings) {
      const head = [report.month, report.place, report.lat, report.lon, report.elev, label, day, conj];
      if (e === null) {
        rows.push([...head, ...HISAB_QUANTITIES.map(() => ''), ...crits.map(() => '')]);
        continue;
      }
      rows.push([...head,
        ...HISAB_QUANTITIES.map((q) => (q.kind === 'time' ? time(q.get(e)) : bare(q, q.get(e)))),
        ...e.verdicts.map((v) => v.text)]);
    }
    for (const p of c.places) {
      const cells = { sunset: time(p.utc), apparent: bare(hisabQuantity('apparent'), p.alt), elongGeo: bare(hisabQuantity('elongGeo'), p.elong) };
      rows.push([report.month, p.name, p.lat, p.lon, 0, p.label, p.day, conj,
        ...HISAB_QUANTITIES.map((q) => (q.id in cells ? cells[q.id] : '')),
        ...p.verdicts.map((v) => v.text)]);
    }
  }
  return { columns, rows };
}
