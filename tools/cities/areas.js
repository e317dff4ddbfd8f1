#!/usr/bin/env node
'use strict';
// Writes tools/cities/data/idn-areas.json, Indonesia's provinces and
// kabupaten/kota with their Kepmendagri codes and official names, from the
// npm package idn-area-data (ODbL; github.com/fityannugroho/idn-area-data),
// so that the city table rebuilds without that package installed.
//
//   npm ci && node tools/cities/areas.js
const fs = require('node:fs');
const path = require('node:path');

const PKG = path.dirname(require.resolve('idn-area-data/package.json'));
const OUT = path.join(__dirname, 'data/idn-areas.json');

// One CSV of the package -> its rows as arrays (no field there holds a comma).
function csv(name) {
  const lines = fs.readFileSync(path.join(PKG, 'data', name), 'utf8').replace(/\r/g, '').trim().split('\n');
  const head = lines.shift().split(',');
  return lines.map((l) => {
    const f = l.split(',');
    if (f.length !== head.length) throw new Error(`${name}: unreadable line ${l}`);
    return Object.fromEntries(head.map((h, i) => [h, f[i]]));
  });
}

const version = require(path.join(PKG, 'package.json')).version;
const provinces = csv('provinces.csv').map((p) => [p.code, p.name]);
const regencies = csv('regencies.csv').map((r) => {
  if (!r.code.startsWith(r.province_code + '.')) throw new Error(`${r.code} outside province ${r.province_code}`);
  return [r.code, r.name];
});
const out = { source: `npm idn-area-data ${version} (ODbL), data/provinces.csv and data/regencies.csv`, provinces, regencies };
fs.writeFileSync(OUT, JSON.stringify(out, null, 0).replace(/\],\[/g, '],\n[') + '\n');
console.log(`${provinces.length} provinces, ${regencies.length} kabupaten/kota written to ${path.relative(process.cwd(), OUT)}`);
