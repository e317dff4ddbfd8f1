'use strict';
// Every method with published timetables against them: each folder of
// fixtures/methods (README.md there) names its method, its sets of places and
// dates, their source and the tolerance; the month timetable's rows (the
// schedule as the timetable computes it) must meet it, time by time.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { bindPage, pageModule } = require('./support/load.js');

const { METHOD_PRESETS, methodOptions, methodPreset } = pageModule('logic/methods.js');
const { PRAYERS } = pageModule('logic/prayers.js');
const { ttRow, TT_EMPTY } = pageModule('logic/timetable.js');
bindPage();

const ROOT = path.join(__dirname, 'fixtures/methods');
const TIMES = ['imsak', ...PRAYERS.map((p) => p.id), 'dhuha'];
const minutes = (text) => Number(text.slice(0, 2)) * 60 + Number(text.slice(3, 5));
const pct = (a, b) => (100 * a / b).toFixed(2) + '%';

// The places of a set, one per height: { name, place (ttRow's), waktu, jadwal }.
function setPlaces(dir, set) {
  return set.places.flatMap((p) => {
    const file = JSON.parse(fs.readFileSync(path.join(dir, p.times), 'utf8'));
    const at = { ...set.params, ...p };
    const lat = at.lat !== undefined ? at.lat : file.lat;
    const lon = at.lon !== undefined ? at.lon : file.lng;
    return [].concat(at.elev).map((elev) => ({
      name: `${file.nama}, ${elev} m`,
      place: { lat, lon, tz: at.tz, elev, iht: at.iht, asr: at.asr },
      waktu: file.waktu, jadwal: file.jadwal,
    }));
  });
}

// Each published time against our row, per prayer id: {n, exact, worst, missing, late, early}.
function compare(p, columns, opts, tally) {
  const ids = p.waktu.map((w) => columns[w] || w);
  for (const id of ids) assert.ok(TIMES.includes(id), `${p.name}: published time "${id}" is none of ${TIMES.join(', ')}`);
  const own = {};
  for (const [day, want] of Object.entries(p.jadwal)) {
    const row = ttRow(day, p.place, opts);
    ids.forEach((id, i) => {
      if (want[i] === null) return;
      for (const s of [own[id] || (own[id] = { n: 0, exact: 0, worst: 0, missing: 0, late: 0, early: 0 }),
        tally[id] || (tally[id] = { n: 0, exact: 0, worst: 0, missing: 0, late: 0, early: 0 })]) {
        const ours = row[id];
        if (ours === TT_EMPTY) { s.missing++; continue; }
        const d = minutes(ours) - minutes(want[i]);
        s.n++;
        if (d === 0) s.exact++;
        if (d > 0) s.late++;
        if (d < 0) s.early++;
        if (Math.abs(d) > Math.abs(s.worst)) s.worst = d;
      }
    });
  }
  return own;
}

const folders = fs.readdirSync(ROOT, { withFileTypes: true }).filter((d) => d.isDirectory()).map((d) => d.name);

test('every folder of published timetables belongs to a method row', () => {
  assert.ok(folders.includes('kemenag'), folders.join(' '));
  for (const id of folders) {
    const ref = JSON.parse(fs.readFileSync(path.join(ROOT, id, 'reference.json'), 'utf8'));
    assert.equal(ref.method, id, `fixtures/methods/${id}/reference.json names method ${ref.method}`);
    assert.ok(methodPreset(id), `fixtures/methods/${id}: no row with id ${id} in logic/methods.js (${METHOD_PRESETS.map((p) => p.id).join(', ')})`);
    for (const set of ref.sets) {
      assert.ok(set.source && set.source.length > 20, `${id} ${set.name}: say where its numbers come from (source)`);
      assert.ok(Number.isInteger(set.tolerance.minutes), `${id} ${set.name}: tolerance.minutes`);
    }
  }
});

for (const id of folders) {
  const dir = path.join(ROOT, id);
  const ref = JSON.parse(fs.readFileSync(path.join(dir, 'reference.json'), 'utf8'));
  for (const set of ref.sets) {
    test(`${id}: ${set.name}`, (t) => {
      const row = methodPreset(id);
      const opts = methodOptions({ id, subuh: row.subuh, isya: row.isya });
      const tol = set.tolerance;
      // Pooled over the set's places, one pool per height.
      const pools = new Map();
      for (const p of setPlaces(dir, set)) {
        const pool = pools.get(p.place.elev) || pools.set(p.place.elev, {}).get(p.place.elev);
        const got = compare(p, ref.columns || {}, opts, pool);
        t.diagnostic(`${p.name}: ` + Object.entries(got).map(([k, s]) => `${k} ${pct(s.exact, s.n)}`).join(', '));
        for (const [k, s] of Object.entries(got)) {
          assert.ok(Math.abs(s.worst) <= tol.minutes, `${p.name} ${k}: off by ${s.worst} minutes (${JSON.stringify(s)})`);
          assert.ok(s.missing <= (tol.missing || 0), `${p.name} ${k}: ${s.missing} days without a time`);
        }
      }
      for (const [elev, pool] of pools) {
        for (const [k, s] of Object.entries(pool)) {
          t.diagnostic(`${elev} m, ${k}: ${pct(s.exact, s.n)} exact (${s.late} later, ${s.early} earlier than published)`);
          const want = (tol.exactBy && tol.exactBy[k]) || tol.exact;
          if (want !== undefined) assert.ok(s.exact / s.n >= want, `${elev} m ${k}: ${pct(s.exact, s.n)} exact, want ${pct(want, 1)}`);
        }
        const n = Object.values(pool).reduce((a, s) => a + s.n, 0);
        const exact = Object.values(pool).reduce((a, s) => a + s.exact, 0);
        t.diagnostic(`${elev} m, all values: ${pct(exact, n)} exact of ${n}`);
        if (tol.exact !== undefined) assert.ok(exact / n >= tol.exact, `${elev} m overall: ${pct(exact, n)}`);
      }
    });
  }
}
