'use strict';
// Kemenag's horizon rule against the ministry's own timetables: its highland
// cities (above 32 m, on the −2° horizon) have none of their published
// Terbit and Magrib at sea level's −1°. The published timetables themselves
// are walked by method-fixtures.test.js (fixtures/methods/kemenag).
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { bindPage, pageModule } = require('./support/load.js');

const { methodOptions } = pageModule('logic/methods.js');
const { ttRow } = pageModule('logic/timetable.js');
bindPage();

const FIXTURES = path.join(__dirname, 'fixtures/methods/kemenag');
const minutes = (text) => Number(text.slice(0, 2)) * 60 + Number(text.slice(3, 5));

test('Kemenag in the highlands: the −2° horizon, not sea level\'s −1°', () => {
  // source: fixtures/methods/kemenag/reference.json, the highland set (Kota Bandung, Kota Bogor).
  const ref = JSON.parse(fs.readFileSync(path.join(FIXTURES, 'reference.json'), 'utf8'));
  const opts = methodOptions({ id: 'kemenag' });
  const highland = ref.sets.flatMap((s) => s.places).filter((p) => p.elev > 32);
  assert.ok(highland.length >= 2);
  for (const p of highland) {
    const file = JSON.parse(fs.readFileSync(path.join(FIXTURES, p.times), 'utf8'));
    const at = (elev) => ({ lat: file.lat, lon: file.lng, tz: p.tz, elev, iht: 2, asr: 1 });
    let right = 0;
    let rightHigh = 0;
    for (const [day, want] of Object.entries(file.jadwal)) {
      for (const [w, k] of [['terbit', 'syuruq'], ['maghrib', 'magrib']]) {
        const published = minutes(want[file.waktu.indexOf(w)]);
        if (minutes(ttRow(day, at(0), opts)[k]) === published) right++;
        if (minutes(ttRow(day, at(p.elev), opts)[k]) === published) rightHigh++;
      }
    }
    assert.equal(right, 0, `${file.nama} at 0 m: ${right} of its Terbit and Magrib right`);
    assert.equal(rightHigh, 2 * Object.keys(file.jadwal).length, `${file.nama} at ${p.elev} m`);
  }
});
