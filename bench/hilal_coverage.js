'use strict';
// Every lunation of the kernel (2026-2076) decided twice: by the sampled KHGT
// decision (5-degree grid and the American points) and by the hilal map's
// search of the conjunction-date evening at a finer grid over the whole globe.
// Lists the lunations where the finer search changes the rule or the start
// date, with both witnesses. Run by hand:
//   node bench/hilal_coverage.js [res] [firstK] [lastK]     (default 1 322 939)
const { performance } = require('node:perf_hooks');
const { loadPageLogic } = require('../tests/js/support/load.js');

const RES = Number(process.argv[2] || 1);
const FIRST = Number(process.argv[3] || 322);
const LAST = Number(process.argv[4] || 939);

const { get, JPL } = loadPageLogic();
const america = get('({ rings: hilalAmericaRings(hilalLandRings(LAND_RINGS)), points: KHGT_AMERICA })');
const hilalMapWhole = get('hilalMapWhole');
const hilalMapDecision = get('hilalMapDecision');
const iso = (ms) => new Date(ms).toISOString().slice(0, 16).replace('T', ' ');
const witness = (w) => (w ? `(${w.lat}, ${w.lon}) ${iso(w.utc)} alt ${w.geo.toFixed(3)} el ${w.elong.toFixed(3)}` : '—');

const t0 = performance.now();
const counts = {};
const changed = [];
let n = 0;
for (let k = FIRST; k <= LAST; k++) {
  let conj;
  try {
    conj = get(`newMoon(${k})`);
  } catch (e) {
    continue;
  }
  const rec = get(`khgtGlobal(${conj})`);
  const day = new Date(conj).toISOString().slice(0, 10);
  const map = hilalMapWhole(JPL, day, RES, 90, conj, america);
  const d = hilalMapDecision(map.p1, map.p2, conj, rec);
  n++;
  const key = `${rec.rule} -> ${d.rule}`;
  counts[key] = (counts[key] || 0) + 1;
  if (d.changed) {
    changed.push(`| ${k} | ${iso(conj)} | ${rec.rule}, ${rec.date} | ${d.rule}, ${d.date} | ` +
      `${witness(rec.hit)} | ${witness(d.hit)} |`);
  }
  if (process.stderr.isTTY) process.stderr.write(`\r${k}`);
}
console.log(`${n} lunations, ${RES}° map over ±90°, ${((performance.now() - t0) / 1000).toFixed(0)} s`);
for (const [key, c] of Object.entries(counts)) console.log(`${key}: ${c}`);
console.log(`\n${changed.length} lunations where the finer search changes the rule or the date:\n`);
console.log('| k | conjunction UTC | sampled | map | sampled witness | map witness (earliest sunset) |');
console.log('|---|---|---|---|---|---|');
for (const line of changed) console.log(line);
