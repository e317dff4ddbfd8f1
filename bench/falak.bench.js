'use strict';
// The falak workbench in Node: an hourly Ephemeris table (24 rows, each from
// two apparent places and a nutation), a day's bayang kiblat at Jakarta (the
// Sun's azimuth every 5 minutes, then bisected), and "Indonesia sekilas" for
// one evening (the hisab figures at the reference places and every kab/kota).
// A fresh engine each run (empty caches); the kernel load is not timed.
// Run by hand: node bench/falak.bench.js [runs]
const fs = require('node:fs');
const path = require('node:path');
const { ROOT, bindPage, freshEngine, pageModule } = require('../tests/js/support/load.js');
const { timeCases } = require('./support/cases');

const { parseCityTable } = pageModule('logic/location.js');
const { ephemerisHours } = pageModule('logic/ephemeris.js');
const { qiblaShadows } = pageModule('logic/qibla.js');
const { glancePlaces, glanceSteps, glanceRanges } = pageModule('logic/glance.js');
const { monthEvents } = pageModule('logic/lunar.js');
const { engine } = pageModule('logic/engine.js');

const RUNS = Number(process.argv[2] || 5);
const CITIES = parseCityTable(fs.readFileSync(path.join(ROOT, 'web/page/cities.json'), 'utf8'));
const PLACES = glancePlaces(CITIES);
bindPage(freshEngine());
const CONJ = monthEvents('2027-02-07', 7)[0].when;

function glance() {
  const gen = glanceSteps(CONJ, '2027-02-07', PLACES);
  let r;
  do r = gen.next(); while (!r.done);
  return `${glanceRanges(r.value).length} ranges`;
}

const CASES = [
  { name: 'Ephemeris table, 2026-03-20 (24 hours)', run: () => `${ephemerisHours('2026-03-20').length} rows` },
  { name: 'bayang kiblat, Jakarta, 2026-06-15', run: () => `${qiblaShadows(engine(), '2026-06-15', -6.1754, 106.8272, 7, 8).length} time(s)` },
  { name: `Indonesia sekilas, 07-02-2027 (${PLACES.length} places)`, run: glance },
];

timeCases(CASES, RUNS);
