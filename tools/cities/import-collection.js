#!/usr/bin/env node
'use strict';
// Joins the transcribed kab/kota files ({kode}.json: kode, nama, prov, kabko,
// lat, lng, titik, jadwal) into the one fixture file the city table and the
// tests read, one kab/kota a line in the order of the codes, as transcribed
// (only the transcription's own bookkeeping fields are left out).
//
//   node tools/cities/import-collection.js DIR
const fs = require('node:fs');
const path = require('node:path');

const OUT = path.resolve(__dirname, '../../tests/js/fixtures/kemenag-kabko-2026/kabko-2026.jsonl');
const KEYS = ['kode', 'nama', 'prov', 'kabko', 'lat', 'lng', 'titik', 'jadwal'];

const dir = process.argv[2];
if (!dir) throw new Error('usage: import-collection.js DIR');
const files = fs.readdirSync(dir).filter((f) => /^\d\d\.\d\d\.json$/.test(f)).sort();
const lines = files.map((f) => {
  const o = JSON.parse(fs.readFileSync(path.join(dir, f), 'utf8'));
  if (o.kode + '.json' !== f) throw new Error(`${f}: kode ${o.kode}`);
  const kept = {};
  for (const k of KEYS) if (o[k] !== undefined) kept[k] = o[k];
  return JSON.stringify(kept);
});
fs.mkdirSync(path.dirname(OUT), { recursive: true });
fs.writeFileSync(OUT, lines.join('\n') + '\n');
console.log(`${lines.length} kabupaten/kota written to ${path.relative(process.cwd(), OUT)}`);
