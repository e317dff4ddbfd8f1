'use strict';
// Eclipses in Node: the whole catalogue 2026–2076, and the kab/kota table
// (localEclipse at every Indonesian place of the city table) for the total
// lunar eclipse of 3 March 2026 and the partial solar eclipse of 22 July
// 2028, each with a fresh engine (empty place cache). The kernel load is not
// timed. Run by hand: node bench/eclipse.bench.js [runs]
const fs = require('node:fs');
const path = require('node:path');
const { ROOT, bindPage, freshEngine, pageModule } = require('../tests/js/support/load.js');
const { timeCases } = require('./support/cases');

const { parseCityTable } = pageModule('logic/location.js');
const { eclipses, localEclipse } = pageModule('logic/eclipse.js');

const RUNS = Number(process.argv[2] || 5);
const ID_ZONES = new Set(['Asia/Jakarta', 'Asia/Pontianak', 'Asia/Makassar', 'Asia/Jayapura']);
const PLACES = parseCityTable(fs.readFileSync(path.join(ROOT, 'web/page/cities.json'), 'utf8')).filter((r) => ID_ZONES.has(r.zone));

bindPage(freshEngine());
const find = (day, kind) => eclipses(Date.parse(day) - 86400000, Date.parse(day) + 86400000).find((e) => e.kind === kind);
const LUNAR = find('2026-03-03', 'lunar');
const SOLAR = find('2028-07-22', 'solar');

const CASES = [
  { name: 'eclipses 2026–2076', run: () => `${eclipses(Date.UTC(2026, 0, 1), Date.UTC(2076, 0, 1)).length} eclipses` },
  { name: `kab/kota table, total lunar eclipse 2026-03-03 (${PLACES.length} places)`, run: () => table(LUNAR) },
  { name: `kab/kota table, partial solar eclipse 2028-07-22 (${PLACES.length} places)`, run: () => table(SOLAR) },
];

function table(e) {
  let seen = 0;
  for (const p of PLACES) if (localEclipse(e, p.lat, p.lon, p.elev || 0).visible) seen++;
  return `visible at ${seen}`;
}

timeCases(CASES, RUNS, 0);
