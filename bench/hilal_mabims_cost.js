'use strict';
// The cost of the map's Neo-MABIMS class (topocentric altitude with
// refraction, asked of the engine only where the geocentric altitude lies in
// 3°..4.5° with the elongation met), and how many cells it moves against the
// geocentric-only class the map used before. Whole 0.5° maps in Node.
// Usage: node bench/hilal_mabims_cost.js
const { pageModule, bindPage } = require('../tests/js/support/load.js');

const J = bindPage();
const { newMoon } = pageModule('logic/lunar.js');
const h = pageModule('logic/hilalmap.js');
const { mabimsHeight } = pageModule('logic/mabims.js');
const { KHGT_AMERICA } = pageModule('logic/khgt.js');

const america = { rings: h.hilalLand().america, points: KHGT_AMERICA };
const KHGT = h.hilalCriterionClass('khgt');
const MABIMS = h.hilalCriterionClass('mabims');
const ms = (a, b) => (Number(b - a) / 1e6).toFixed(0);

for (const [k, evening] of [[366, 0], [366, 1], [324, 0]]) {
  const conj = newMoon(k);
  const day = new Date(conj + evening * 86400000).toISOString().slice(0, 10);
  const g = h.hilalGrid(0.5, 90);
  const t0 = process.hrtime.bigint();
  const b = h.hilalMapWhole(J, day, 0.5, 90, conj, america);
  const t1 = process.hrtime.bigint();
  let changed = 0;
  const band = [];
  for (let x = 0; x < g.size; x++) {
    const s = b.sunset[x];
    if (!(s === s) || s <= conj || b.geo[x] < 0) continue;
    const geo = b.geo[x];
    const el = b.elong[x];
    const old = geo >= 5 && el >= 8 ? KHGT : geo >= 3 && el >= 6.4 ? MABIMS : h.HILAL_ABOVE;
    if (old !== b.cls[x]) changed++;
    if (b.cls[x] !== KHGT && geo >= 3 && geo < 4.5 && el >= 6.4) {
      band.push([s, -90 + Math.floor(x / g.cols) * 0.5, -180 + (x % g.cols) * 0.5]);
    }
  }
  const t2 = process.hrtime.bigint();
  for (const [s, lat, lon] of band) mabimsHeight(J, s, lat, lon);
  const t3 = process.hrtime.bigint();
  console.log(`lunation ${k}, evening ${day}: ${g.size} cells, whole map ${ms(t0, t1)} ms; ` +
    `topocentric for ${band.length} cells, ${ms(t2, t3)} ms; class changed in ${changed} cells`);
}
