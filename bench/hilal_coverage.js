'use strict';
// Every lunation of the kernel (2026-2076) decided twice: by the sampled KHGT
// decision (5-degree grid and the American points) and by the hilal map's
// search of the conjunction-date evening at a finer grid over the whole globe.
// Lists the lunations where the finer search changes the rule or the start
// date, with both witnesses. Where the sampled decision is PKG 1 the finer
// grid holds the witness's own point, so only the witness's row is computed:
// its cell qualifying is enough for the finer search to give PKG 1 and the
// same date. Run by hand:
//   node bench/hilal_coverage.js [res] [firstK] [lastK]     (default 1 322 939)
const { performance } = require('node:perf_hooks');
const { bindPage, pageModule } = require('../tests/js/support/load.js');

const RES = Number(process.argv[2] || 1);
const FIRST = Number(process.argv[3] || 322);
const LAST = Number(process.argv[4] || 939);

const JPL = bindPage();
const { hilalCellAt, hilalGrid, hilalLand, hilalMapBlock, hilalMapDecision, hilalMapWhole } = pageModule('logic/hilalmap.js');
const { KHGT_AMERICA, khgtGlobal } = pageModule('logic/khgt.js');
const { newMoon } = pageModule('logic/lunar.js');
const america = { rings: hilalLand().america, points: KHGT_AMERICA };
const midnightAfter = (ms) => Date.parse(new Date(ms).toISOString().slice(0, 10)) + 86400000;
const iso = (ms) => new Date(ms).toISOString().slice(0, 16).replace('T', ' ');
const witness = (w) => (w ? `(${w.lat}, ${w.lon}) ${iso(w.utc)} alt ${w.geo.toFixed(3)} el ${w.elong.toFixed(3)}` : '—');

const t0 = performance.now();
const counts = {};
const changed = [];
let n = 0;
for (let k = FIRST; k <= LAST; k++) {
  let conj;
  try {
    conj = newMoon(k);
  } catch (e) {
    continue;
  }
  const rec = khgtGlobal(conj);
  const day = new Date(conj).toISOString().slice(0, 10);
  let d = null;
  if (rec.rule === 'PKG 1') {
    const g = hilalGrid(RES, 90);
    const { i, j } = hilalCellAt(g, rec.hit.lat, rec.hit.lon);
    const b = hilalMapBlock(JPL, { day, res: RES, latMax: 90, conj, i0: i, i1: i + 1 }, america);
    const s = b.sunset[j];
    if (s > conj && s < midnightAfter(conj) && b.geo[j] >= 5 && b.elong[j] >= 8) {
      d = { rule: 'PKG 1', date: rec.date, hit: null, changed: false };
    }
  }
  if (d === null) {
    const map = hilalMapWhole(JPL, day, RES, 90, conj, america);
    d = hilalMapDecision(map.p1, map.p2, conj, rec);
  }
  n++;
  const key = `${rec.rule} -> ${d.rule}`;
  counts[key] = (counts[key] || 0) + 1;
  if (d.changed) {
    changed.push(`| ${k} | ${iso(conj)} | ${rec.rule}, ${rec.date} | ${d.rule}, ${d.date} | ` +
      `${witness(rec.hit)} | ${witness(d.hit)} |`);
  }
  console.error(`${k} ${rec.rule} -> ${d.rule}${d.changed ? ' CHANGED' : ''}`);
}
console.log(`${n} lunations, ${RES}° map over ±90°, ${((performance.now() - t0) / 1000).toFixed(0)} s`);
for (const [key, c] of Object.entries(counts)) console.log(`${key}: ${c}`);
console.log(`\n${changed.length} lunations where the finer search changes the rule or the date:\n`);
console.log('| k | conjunction UTC | sampled | map | sampled witness | map witness (earliest sunset) |');
console.log('|---|---|---|---|---|---|');
for (const line of changed) console.log(line);
