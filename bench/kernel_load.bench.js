'use strict';
// What every page load pays for the kernel: running the data script (a 7.3 MB
// string literal) and JPL.loadBase64 (base64 decode, byte copy, segment index).
// Run: node bench/kernel_load.bench.js [runs]
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const { performance } = require('node:perf_hooks');
const { freshEngine } = require('../tests/js/support/load.js');

const runs = Number(process.argv[2] || 20);
const source = fs.readFileSync(path.join(__dirname, '../web/data/de440s-data.js'), 'latin1');

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

const evalMs = [], loadMs = [];
for (let i = 0; i < runs; i++) {
  const window = {};
  const t0 = performance.now();
  vm.runInNewContext(source, { window });
  const t1 = performance.now();
  const JPL = freshEngine({ load: false });
  const t2 = performance.now();
  JPL.loadBase64(window.__DE440_B64);
  const t3 = performance.now();
  if (JPL.segCount() !== 14) throw new Error('kernel did not load');
  evalMs.push(t1 - t0);
  loadMs.push(t3 - t2);
}
const fmt = (xs) => `${xs[0].toFixed(1)} first, ${median(xs).toFixed(1)} median, ${Math.min(...xs).toFixed(1)} min`;
console.log(`node ${process.version}, ${runs} runs, ms`);
console.log(`run the data script:  ${fmt(evalMs)}`);
console.log(`JPL.loadBase64:       ${fmt(loadMs)}`);
