'use strict';
// The city table on the page's side: reading its text into rows (what the
// start-up pays, JSON.parse included) and the search as people type, first
// keystroke (which builds the search keys) and later ones. An older table
// can be given to compare: node bench/cities.bench.js [runs] [table.json]
const fs = require('node:fs');
const path = require('node:path');
const { performance } = require('node:perf_hooks');
const { pageModule } = require('../tests/js/support/load.js');

const { readCityTable } = pageModule('logic/cities.js');
const { citySearch } = pageModule('logic/search.js');

const RUNS = Number(process.argv[2] || 7);
const TABLE = process.argv[3] || path.join(__dirname, '../web/page/cities.json');
const TERMS = ['b', 'ba', 'ban', 'band', 'bandung', 'kota bandung', 'surabya', 'mekah', 'zzqx'];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const text = fs.readFileSync(TABLE, 'utf8');
const read = [];
const first = [];
const typing = {};
for (let r = 0; r < RUNS; r++) {
  let t0 = performance.now();
  const rows = readCityTable(text);
  read.push(performance.now() - t0);
  t0 = performance.now();
  citySearch(rows, 'b');
  first.push(performance.now() - t0);
  for (const term of TERMS) {
    t0 = performance.now();
    citySearch(rows, term);
    (typing[term] = typing[term] || []).push(performance.now() - t0);
  }
}
const rows = readCityTable(text);
console.log(`${path.relative(process.cwd(), TABLE)}: ${text.length} bytes, ${rows.length} rows, ${RUNS} runs (median ms)`);
console.log(`read the table: ${median(read).toFixed(2)}; first keystroke (search keys built): ${median(first).toFixed(2)}`);
console.log('later keystrokes: ' + TERMS.map((t) => `"${t}" ${median(typing[t]).toFixed(2)}`).join(', '));
