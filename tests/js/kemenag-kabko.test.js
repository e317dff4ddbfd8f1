'use strict';
// The Kemenag method at every kabupaten/kota of the city table against the
// ministry's published 2026 timetables (fixtures/kemenag-kabko-2026: 18 days
// of January–July, 20–23 March among them, all eight times), each place
// chosen as the page chooses it: the row's point, its fitted height and its
// zone's offset of the date; and the table's rows against the same files.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { ROOT, bindPage, pageModule } = require('./support/load.js');

const { methodOptions, methodPreset } = pageModule('logic/methods.js');
const { ttRow, TT_EMPTY } = pageModule('logic/timetable.js');
const { cityOffset, parseCityTable } = pageModule('logic/location.js');
bindPage();

// source: Kemenag RI's published 2026 timetables, transcribed from
// github.com/ehary-devs/data-jadwal-sholat data/2026/{kode}.json (fixture README).
const COLLECTION = fs.readFileSync(path.join(__dirname, 'fixtures/kemenag-kabko-2026/kabko-2026.jsonl'), 'utf8')
  .trim().split('\n').map((l) => JSON.parse(l));
const AREAS = JSON.parse(fs.readFileSync(path.join(ROOT, 'tools/cities/data/idn-areas.json'), 'utf8'));
const ROWS = parseCityTable(fs.readFileSync(path.join(ROOT, 'web/page/cities.json'), 'utf8'));
// The files' columns and ours.
const WAKTU = ['imsak', 'subuh', 'terbit', 'dhuha', 'dzuhur', 'ashar', 'maghrib', 'isya'];
const OURS = ['imsak', 'subuh', 'syuruq', 'dhuha', 'zuhur', 'asar', 'magrib', 'isya'];
const minutes = (text) => Number(text.slice(0, 2)) * 60 + Number(text.slice(3, 5));
const pct = (a, b) => (100 * a / b).toFixed(2) + '%';

const OPTS = methodOptions({ id: 'kemenag' });
// An extra point whose published times are not those of the point the
// ministry lists for it: Pekajang (Kabupaten Lingga) is listed at 1.2° S, and
// its times are up to 4 minutes off there, in a yearly swing that a point
// near 0.8° N would fit best (86 % of its values), no point of the island.
// It stays in the table at the ministry's point; it is not held to its times.
const NOT_ITS_POINT = new Set(['PEKAJANG KAB. LINGGA']);
const IHT = methodPreset('kemenag').iht;

// The row the page shows for a kab/kota (kind kota or kabupaten) or for one
// of its extra points (by its point).
function rowOf(kode, titik = null) {
  const rows = ROWS.filter((r) => r.kode === kode && (titik === null ? r.kind !== 'titik' :
    r.kind === 'titik' && r.lat === titik.lat && r.lon === titik.lng));
  assert.equal(rows.length, 1, `${kode} ${titik ? titik.nama : ''}: ${rows.length} rows`);
  return rows[0];
}

// Our month-table row of a day at a table row, as the page computes it.
function ours(row, day) {
  return ttRow(day, { lat: row.lat, lon: row.lon, tz: cityOffset(row, day), zone: row.zone, elev: row.elev, iht: IHT, asr: 1 },
    OPTS);
}

// Every published value of a point against ours: {n, exact, missing, worst, misses, byColumn}.
function compare(row, jadwal) {
  const out = { n: 0, exact: 0, missing: 0, worst: 0, misses: [], byColumn: WAKTU.map(() => ({ n: 0, exact: 0 })) };
  for (const [day, want] of Object.entries(jadwal)) {
    const r = ours(row, day);
    WAKTU.forEach((w, i) => {
      const got = r[OURS[i]];
      if (got === TT_EMPTY || got === undefined) { out.missing++; return; }
      const d = minutes(got) - minutes(want[i]);
      out.n++;
      out.byColumn[i].n++;
      if (d === 0) { out.exact++; out.byColumn[i].exact++; } else out.misses.push(`${day} ${w} ${d > 0 ? '+' : ''}${d}`);
      if (Math.abs(d) > Math.abs(out.worst)) out.worst = d;
    });
  }
  return out;
}

test('Kemenag at every kabupaten/kota and extra point, the row chosen as the page does', (t) => {
  const total = { n: 0, exact: 0, byColumn: WAKTU.map(() => ({ n: 0, exact: 0 })) };
  const places = [];
  for (const o of COLLECTION) {
    const points = [[rowOf(o.kode), o.jadwal, o.nama]];
    for (const p of o.titik || []) {
      if (p.jadwal && !NOT_ITS_POINT.has(p.nama)) points.push([rowOf(o.kode, p), p.jadwal, `${p.nama}, ${o.nama}`]);
    }
    for (const [row, jadwal, name] of points) {
      const c = compare(row, jadwal);
      places.push({ name, ...c });
      total.n += c.n;
      total.exact += c.exact;
      c.byColumn.forEach((s, i) => { total.byColumn[i].n += s.n; total.byColumn[i].exact += s.exact; });
      // Only the first morning of 2026 lies before the kernel (Imsak to Dhuha in WIB and WITA).
      assert.ok(c.missing <= 4, `${name}: ${c.missing} values without a time`);
      assert.ok(Math.abs(c.worst) <= 1, `${name}: off by ${c.worst} minutes (${c.misses.join(', ')})`);
    }
  }
  places.sort((a, b) => a.exact / a.n - b.exact / b.n);
  t.diagnostic(`${places.length} places, ${total.n} values: ${pct(total.exact, total.n)} exact`);
  t.diagnostic(WAKTU.map((w, i) => `${w} ${pct(total.byColumn[i].exact, total.byColumn[i].n)}`).join(', '));
  for (const p of places.slice(0, 5)) t.diagnostic(`${p.name}: ${pct(p.exact, p.n)} (${p.misses.join(', ')})`);
  const under = places.filter((p) => p.exact / p.n < 0.985);
  t.diagnostic(`${under.length} places under 98.5% exact, the lowest ${pct(places[0].exact, places[0].n)}`);
  assert.ok(total.exact / total.n >= 0.993, `all values: ${pct(total.exact, total.n)}`);
  // A place has 140 values or so; a Subuh a minute off is two of them (Imsak
  // follows it), and the misses lie within 1.5 s of a minute's edge, so three
  // or more at one place are rounding; a fault of the place (its height, zone
  // or point) misses dozens: a wrong height every Terbit and Magrib.
  const low = places.filter((p) => p.exact / p.n < 0.9).map((p) => `${p.name} ${pct(p.exact, p.n)}: ${p.misses.join(', ')}`);
  assert.deepEqual(low, []);
});

test('the table\'s kabupaten/kota rows are the collected files\' points, with the official names and codes', () => {
  const names = new Map(AREAS.regencies);
  const provinces = new Map(AREAS.provinces);
  assert.equal(COLLECTION.length, 514);
  assert.deepEqual(COLLECTION.map((o) => o.kode), AREAS.regencies.map(([k]) => k));
  for (const o of COLLECTION) {
    const row = rowOf(o.kode);
    assert.equal(row.place, names.get(o.kode), o.kode);
    assert.equal(row.country, 'Indonesia');
    assert.equal(row.kind, /^Kota /.test(row.place) ? 'kota' : 'kabupaten');
    assert.deepEqual([row.lat, row.lon], [o.lat, o.lng], o.kode);
    // The province's own name, or its short form for the two long ones.
    const prov = provinces.get(o.kode.slice(0, 2));
    assert.ok(row.region === prov || { 31: 'DKI Jakarta', 34: 'DI Yogyakarta' }[o.kode.slice(0, 2)] === row.region, o.kode);
    for (const p of o.titik || []) {
      const tr = rowOf(o.kode, p);
      assert.deepEqual([tr.region, tr.zone], [row.region, row.zone], `${o.kode} ${p.nama}`);
      // The point's own name, then its kab/kota's: "Pulau Tambelan, Kabupaten Bintan".
      assert.ok(tr.place.endsWith(', ' + row.place), tr.place);
      assert.ok(p.nama.toLowerCase().includes(tr.place.split(', ')[0].toLowerCase()), `${tr.place} / ${p.nama}`);
    }
  }
  assert.equal(ROWS.filter((r) => r.kind === 'kota' || r.kind === 'kabupaten').length, 514);
});

test('each fitted height is the smallest of its horizon step, and no other step fits the published Terbit, Magrib, Subuh and Isya better', () => {
  // The step of a height: the Sun's centre at −(50′ + 1.76′ √h) taken down to a whole degree.
  const step = (h) => Math.ceil((50 + 1.76 * Math.sqrt(h)) / 60 - 1e-9);
  const LOWEST = [0, 33, 1582];
  assert.deepEqual(LOWEST.map(step), [1, 2, 3]);
  assert.deepEqual([32, 1581].map(step), [1, 2]);
  const fits = (row, jadwal, elev) => {
    let n = 0;
    for (const [day, want] of Object.entries(jadwal)) {
      const r = ours({ ...row, elev }, day);
      // Terbit and Magrib follow the step; above the second, Subuh and Isya do.
      for (const [k, i] of [['subuh', 1], ['syuruq', 2], ['magrib', 6], ['isya', 7]]) if (r[k] === want[i]) n++;
    }
    return n;
  };
  const wrong = [];
  for (const o of COLLECTION) {
    const row = rowOf(o.kode);
    if (!LOWEST.includes(row.elev)) { wrong.push(`${o.kode}: ${row.elev} m`); continue; }
    const own = fits(row, o.jadwal, row.elev);
    for (const h of LOWEST) {
      const other = fits(row, o.jadwal, h);
      if (other > own || (other === own && h < row.elev)) wrong.push(`${o.kode}: ${h} m fits ${other}, ${row.elev} m ${own}`);
    }
  }
  assert.deepEqual(wrong, []);
});
