#!/usr/bin/env node
'use strict';
// The study of 21 and 22 March: which reading of the ministry's times on those
// two dates explains every kabupaten/kota of the 2026 collection. Each reading
// gives the times of the Kemenag method (logic/methods.js, without its
// lagDates) from the engine's events; the script prints, per column, how many
// published values each reading reproduces to the minute.
//
//   node tools/cities/march-lag.js
const fs = require('node:fs');
const path = require('node:path');

const ROOT = path.resolve(__dirname, '../..');
const { readCityTable } = require(path.join(ROOT, 'web/page/js/logic/cities.js'));
const engine = require(path.join(ROOT, 'web/engine/de440s-engine.js'));
const data = fs.readFileSync(path.join(ROOT, 'web/data/de440s-data.js'), 'latin1');
engine.loadBase64(/^window\.__DE440_B64='([A-Za-z0-9+/=]*)';$/m.exec(data)[1]);

const COLLECTION = path.join(ROOT, 'tests/js/fixtures/kemenag-kabko-2026/kabko-2026.jsonl');
const TABLE = path.join(ROOT, 'web/page/cities.json');
const DAY_MS = 86400000;
// Published column, engine event, margin in minutes (ihtiyat, Zuhur's extra minute; Terbit rounds down).
const COLUMNS = [['subuh', 1, 'dawn', 2], ['terbit', 2, 'sunrise', -2], ['dhuha', 3, 'dhuha', 2],
  ['dzuhur', 4, 'transit', 3], ['ashar', 5, 'asr', 2], ['maghrib', 6, 'sunset', 2], ['isya', 7, 'nightfall', 2]];
const SKY = { horizonStep: 1, horizonMax: 2, asrDay: true, geo: true };
const minutes = (s) => Number(s.slice(0, 2)) * 60 + Number(s.slice(3, 5));
const prevDay = (d) => new Date(Date.parse(d + 'T00:00:00Z') - DAY_MS).toISOString().slice(0, 10);

function events(day, row, tz, asr = 1, sky = SKY) {
  return engine.dayEvents(day, row.lat, row.lon, tz, row.elev, asr, -20, -18, 4.5, sky);
}

// The readings: each gives, for a day and a column, the instant's minute of the day.
const READINGS = {
  'the date itself': (day, row, tz, ev) => { const e = events(day, row, tz); return (e[ev] - e.base) / 60000; },
  'a constant 17.5 s later': (day, row, tz, ev) => { const e = events(day, row, tz); return (e[ev] - e.base) / 60000 + 17.5 / 60; },
  'the previous day, every column': (day, row, tz, ev) => {
    const e = events(prevDay(day), row, tz);
    return (e[ev] - e.base) / 60000;
  },
  'the previous day but Dhuha, Asar\'s shadow of the date': (day, row, tz, ev) => {
    if (ev === 'dhuha') return READINGS['the date itself'](day, row, tz, ev);
    const e = events(prevDay(day), row, tz, 1, { ...SKY, asrDate: day });
    return (e[ev] - e.base) / 60000;
  },
};

function main() {
  const rows = readCityTable(fs.readFileSync(TABLE, 'utf8'));
  const files = fs.readFileSync(COLLECTION, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
  const counts = {};
  let n = 0;
  for (const o of files) {
    const row = rows.find((r) => r.kode === o.kode && r.kind !== 'titik');
    const tz = { 'Asia/Jakarta': 7, 'Asia/Makassar': 8, 'Asia/Jayapura': 9 }[row.zone];
    for (const day of ['2026-03-21', '2026-03-22']) {
      n++;
      for (const [name, read] of Object.entries(READINGS)) {
        const c = counts[name] || (counts[name] = {});
        for (const [col, i, ev, margin] of COLUMNS) {
          const t = read(day, row, tz, ev) + margin;
          const m = col === 'terbit' ? Math.floor(t + 1e-9) : Math.ceil(t - 1e-9);
          c[col] = (c[col] || 0) + (m === minutes(o.jadwal[day][i]) ? 1 : 0);
        }
      }
    }
  }
  console.log(`${files.length} kabupaten/kota, 21 and 22 March: ${n} days per column`);
  for (const [name, c] of Object.entries(counts)) {
    console.log(`${name}: ` + COLUMNS.map(([col]) => `${col} ${(100 * c[col] / n).toFixed(1)}%`).join(', '));
  }
}

main();
