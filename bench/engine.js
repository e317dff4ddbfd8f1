'use strict';
// Engine timings in Node: kernel decode and index, one prayer schedule (cold
// and warm place cache), one conjunction, and the calendar's heaviest loop,
// 2,376 fast sunsets over the 5° world grid for one UTC date.
// Run by hand: node bench/engine.js
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const ROOT = path.resolve(__dirname, '..');
const ENGINE = path.join(ROOT, 'web/engine/de440s-engine.js');
const DATA = path.join(ROOT, 'web/data/de440s-data.js');

function fresh() {
  delete require.cache[require.resolve(ENGINE)];
  return require(ENGINE);
}
const now = () => Number(process.hrtime.bigint()) / 1e6;
const median = (xs) => xs.slice().sort((a, b) => a - b)[xs.length >> 1];
function time(fn) { const t = now(); fn(); return now() - t; }
const report = (name, xs) => console.log(`${name.padEnd(44)} median ${median(xs).toFixed(2)} ms` +
  `  min ${Math.min(...xs).toFixed(2)}  max ${Math.max(...xs).toFixed(2)}  (n=${xs.length})`);

// The data script run as the page runs it, leaving the text on a window object.
const window = {};
vm.runInNewContext(fs.readFileSync(DATA, 'latin1'), { window });
const b64 = window.__DE440_B64;
const JPL0 = fresh();
report('decode + init (loadBase64)', Array.from({ length: 5 }, () => time(() => JPL0.loadBase64(b64))));

const day = (i) => new Date(Date.UTC(2026, 2, 1) + i * 86400000).toISOString().slice(0, 10);
const JPL = fresh();
JPL.loadBase64(b64);
const first = time(() => JPL.prayer(day(0), -6.2, 106.8167, 7, 8, 0, 1));
console.log(`${'prayer, first call (JIT cold)'.padEnd(44)} ${first.toFixed(2)} ms`);
// A date not asked before finds the place cache empty for its day.
report('prayer, cold place cache', Array.from({ length: 30 }, (_, i) =>
  time(() => JPL.prayer(day(i + 1), -6.2, 106.8167, 7, 8, 0, 1))));
report('prayer, warm place cache', Array.from({ length: 30 }, () =>
  time(() => JPL.prayer(day(1), -6.2, 106.8167, 7, 8, 0, 1))));

const lunation = 29.530589 * 86400000;
const seed0 = Date.UTC(2026, 0, 18, 20);
report('conj', Array.from({ length: 20 }, (_, i) => time(() => JPL.conj(seed0 + (i + 2) * lunation))));

const grid = [];
for (let lat = -80; lat <= 80; lat += 5) for (let lon = -180; lon <= 175; lon += 5) grid.push([lat, lon]);
const scan = (d) => time(() => { for (const [lat, lon] of grid) JPL.scanSunset(d, lat, lon); });
report(`scanSunset x ${grid.length}, one UTC date each`, Array.from({ length: 8 }, (_, i) => scan(day(40 + i))));
report(`scanSunset x ${grid.length}, same date again`, Array.from({ length: 4 }, () => scan(day(47))));
