'use strict';
// Node benches of page logic: each case timed runs times, each run on a fresh
// engine (empty caches; the kernel load is not timed).
const { performance } = require('node:perf_hooks');
const { bindPage, freshEngine } = require('../../tests/js/support/load.js');
const { median } = require('./sides');

// Prints each case's first and median time in ms (digits decimals) and what
// its last run returned. cases: [{ name, run: () => string }].
function timeCases(cases, runs, digits = 1) {
  for (const c of cases) {
    const times = [];
    let result;
    for (let i = 0; i < runs; i++) {
      bindPage(freshEngine());
      const t0 = performance.now();
      result = c.run();
      times.push(performance.now() - t0);
    }
    console.log(`${c.name}: first ${times[0].toFixed(digits)} ms, median ${median(times).toFixed(digits)} ms (${result})`);
  }
}

module.exports = { timeCases };
