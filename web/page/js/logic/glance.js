// @ts-check
// logic/glance: Indonesia at a glance for one evening, as the agency prints
// it for the whole country: every quantity of the hisab report at the
// government's reference places and at every kab/kota of the city table,
// with its least and greatest value and the place where each is found.

import { hisabEvening } from './hisab.js';
import { HISAB_QUANTITIES } from './hisabtable.js';
import { MABIMS_PLACES, WIB } from './mabims.js';

// The zones of Indonesia: a city-table row in one of them is a kab/kota.
const ID_ZONES = new Set(['Asia/Jakarta', 'Asia/Pontianak', 'Asia/Makassar', 'Asia/Jayapura']);
// The country's prefix of a row's label, left off its name here.
const ID_LABEL = /^Indonesia\s+\u2014\s+/;
// The kinds whose least and greatest are read (not times nor sides).
const RANGED = new Set(['angle', 'minutes', 'hours', 'percent', 'arcmin', 'km']);

/**
 * @typedef {{name:string, lat:number, lon:number, elev:number, tz:number, ref:boolean}} GlancePlace
 */

/**
 * The places of the glance: the reference places (ref: true, sea level,
 * WIB), then every Indonesian row of the city table (rows as the table holds
 * them: { label, lat, lon, tz, elev?, zone? }; a row counts when its zone is
 * one of Indonesia's or its label starts "Indonesia — "; its name is the
 * label without that prefix). Returns [GlancePlace].
 */
export function glancePlaces(rows) {
  const out = MABIMS_PLACES.map(([name, lat, lon]) => ({ name, lat, lon, elev: 0, tz: WIB, ref: true }));
  for (const r of rows || []) {
    if (!r || typeof r.label !== 'string' || !Number.isFinite(r.lat) || !Number.isFinite(r.lon)) continue;
    if (!ID_ZONES.has(r.zone) && !ID_LABEL.test(r.label)) continue;
    out.push({ name: r.label.replace(ID_LABEL, ''), lat: r.lat, lon: r.lon,
      elev: Number.isFinite(r.elev) ? r.elev : 0, tz: Number.isFinite(r.tz) ? r.tz : WIB, ref: false });
  }
  return out;
}

/**
 * The evening at each place, one place per step (for a sliced run, e.g.
 * hijriRun): yields the count done; returns [{ place, e }] with e the
 * hisabEvening record (null where the Sun does not set). conjMs: Instant;
 * day: 'YYYY-MM-DD'; places: [GlancePlace]. Throws as the engine does.
 */
export function* glanceSteps(conjMs, day, places) {
  const out = [];
  for (const place of places) {
    out.push({ place, e: hisabEvening(conjMs, day, place) });
    yield out.length;
  }
  return out;
}

/**
 * Each quantity's least and greatest over the places. results: glanceSteps'.
 * Returns [{ id, kind, min: { value, name }, max: { value, name } }] in
 * HISAB_QUANTITIES order, for the ranged kinds; min and max null when no
 * place has the figure (a lag where the Moon never sets).
 */
export function glanceRanges(results) {
  return HISAB_QUANTITIES.filter((q) => RANGED.has(q.kind)).map((q) => {
    let min = null, max = null;
    for (const { place, e } of results) {
      if (e === null) continue;
      const v = q.get(e);
      if (v === null || v === undefined || !Number.isFinite(v)) continue;
      if (min === null || v < min.value) min = { value: v, name: place.name };
      if (max === null || v > max.value) max = { value: v, name: place.name };
    }
    return { id: q.id, kind: q.kind, min, max };
  });
}
