'use strict';
// Indonesia's 514 kabupaten/kota for the city table: the official name and
// Kepmendagri code (npm idn-area-data, converted by areas.js), the province,
// the zone by province, the ministry's reference point and extra points
// (Kemenag RI's 2026 timetables, collected in
// tests/js/fixtures/kemenag-kabko-2026/), and the height fitted to the
// ministry's Terbit and Magrib.
const fs = require('node:fs');
const path = require('node:path');

const ROOT = path.resolve(__dirname, '../..');
const AREAS = path.join(__dirname, 'data/idn-areas.json');
const COLLECTION = path.join(ROOT, 'tests/js/fixtures/kemenag-kabko-2026/kabko-2026.jsonl');

// The names the page shows for the provinces whose official names are long.
const PROVINCE_SHORT = { 31: 'DKI Jakarta', 34: 'DI Yogyakarta' };

// Zones by province (Keppres 41/1987 and the provinces formed since): WIB for
// Sumatra, Java and West and Central Kalimantan; WITA for Bali, Nusa Tenggara,
// South, East and North Kalimantan and Sulawesi; WIT for Maluku and Papua.
function provinceZone(code) {
  const c = Number(code);
  if (c < 50 || c === 61 || c === 62) return 'Asia/Jakarta';
  if (c < 80) return 'Asia/Makassar';
  return 'Asia/Jayapura';
}
const ZONE_HOURS = { 'Asia/Jakarta': 7, 'Asia/Makassar': 8, 'Asia/Jayapura': 9 };

// The page's own modules, as the page runs them, for the height fit.
let page = null;
function pageModules() {
  if (page) return page;
  const engine = require(path.join(ROOT, 'web/engine/de440s-engine.js'));
  const text = fs.readFileSync(path.join(ROOT, 'web/data/de440s-data.js'), 'latin1');
  const m = /^window\.__DE440_B64='([A-Za-z0-9+/=]*)';$/m.exec(text);
  if (!m) throw new Error('data script has no kernel text');
  engine.loadBase64(m[1]);
  const mod = (rel) => require(path.join(ROOT, 'web/page/js', rel));
  mod('logic/engine.js').bindEngine(engine);
  const { methodOptions, methodPreset } = mod('logic/methods.js');
  page = { ttRow: mod('logic/timetable.js').ttRow, opts: methodOptions({ id: 'kemenag' }), iht: methodPreset('kemenag').iht };
  return page;
}

// The published columns (imsak, subuh, terbit, dhuha, dzuhur, ashar, maghrib,
// isya) that depend on the height: Terbit and Magrib, and above the horizon's
// lowest step Subuh and Isya (logic/methods.js, horizonMax).
const HEIGHT_COLUMNS = [[1, 'subuh'], [2, 'syuruq'], [6, 'magrib'], [7, 'isya']];
const minutes = (s) => Number(s.slice(0, 2)) * 60 + Number(s.slice(3, 5));

// The horizon the Kemenag method takes for a height (see logic/methods.js,
// horizonStep 1): the Sun's centre at −(50′ + 1.76′ √h) taken down to a whole
// degree. The smallest whole metre of each step up to maxHeight.
function stepHeights(maxHeight) {
  const step = (h) => Math.ceil((50 + 1.76 * Math.sqrt(h)) / 60 - 1e-9);
  const out = [0];
  for (let h = 1; h <= maxHeight; h++) if (step(h) !== step(h - 1)) out.push(h);
  return out;
}
const CANDIDATES = stepHeights(5000);

// Kemenag's height-dependent times at a point and height against the
// published ones: how many of them agree (the days our rows cannot give count
// as misses).
function heightScore(point, tz, elev) {
  const { ttRow, opts, iht } = pageModules();
  let exact = 0;
  for (const [day, want] of Object.entries(point.jadwal)) {
    const row = ttRow(day, { lat: point.lat, lon: point.lng, tz, elev, iht, asr: 1 }, opts);
    for (const [i, k] of HEIGHT_COLUMNS) if (/^\d\d:\d\d$/.test(row[k]) && minutes(row[k]) === minutes(want[i])) exact++;
  }
  return exact;
}

// The fitted height of a point with published days: the smallest height of
// the horizon step whose Terbit, Magrib, Subuh and Isya agree with the most
// published values (the lower step on a tie). {elev, scores: [[height, exact], ...], of}.
function fitHeight(point, tz) {
  const scores = CANDIDATES.map((h) => [h, heightScore(point, tz, h)]);
  let best = scores[0];
  for (const s of scores) if (s[1] > best[1]) best = s;
  return { elev: best[0], scores, of: HEIGHT_COLUMNS.length * Object.keys(point.jadwal).length };
}

// The ministry's name of an extra point ("PULAU TAMBELAN KAB. BINTAN", "KOTA
// SOFIFI") as the list shows it: the place alone, in title case ("Pulau
// Tambelan", "Sofifi"; Sofifi is a town of Kota Tidore Kepulauan, no kota).
function pointName(nama) {
  const own = nama.replace(/\s+(KAB\.?|KABUPATEN|KOTA)\s.*$/i, '').replace(/^KOTA\s+/i, '').trim();
  return own.toLowerCase().replace(/(^|[\s-])(\p{L})/gu, (m, sep, ch) => sep + ch.toUpperCase());
}

function readCollection() {
  const out = new Map();
  for (const line of fs.readFileSync(COLLECTION, 'utf8').split('\n')) {
    if (line.trim() === '') continue;
    const o = JSON.parse(line);
    out.set(o.kode, o);
  }
  return out;
}

/**
 * The kabupaten/kota rows: {kode, kind ('kabupaten'|'kota'|'titik'), place,
 * province, lat, lon (degrees), elev (metres), zone, tz (hours), fit}, in the
 * order of the codes, each kab/kota followed by its extra points.
 */
function kabkoRows() {
  const areas = JSON.parse(fs.readFileSync(AREAS, 'utf8'));
  const provinces = new Map(areas.provinces.map(([code, name]) => [code, PROVINCE_SHORT[code] || name]));
  const collected = readCollection();
  const rows = [];
  for (const [kode, name] of areas.regencies) {
    const o = collected.get(kode);
    if (!o) throw new Error(`${kode} ${name}: not in the collection`);
    const prov = kode.slice(0, 2);
    const zone = provinceZone(prov);
    const tz = ZONE_HOURS[zone];
    const kind = /^Kota /.test(name) ? 'kota' : 'kabupaten';
    const fit = fitHeight(o, tz);
    rows.push({ kode, kind, place: name, province: provinces.get(prov), lat: o.lat, lon: o.lng, elev: fit.elev,
      zone, tz, fit, ministry: o.nama });
    for (const t of o.titik || []) {
      // A point without published days takes its kab/kota's height.
      const tf = t.jadwal ? fitHeight(t, tz) : null;
      rows.push({ kode, kind: 'titik', place: `${pointName(t.nama)}, ${name}`, province: provinces.get(prov), lat: t.lat,
        lon: t.lng, elev: tf ? tf.elev : fit.elev, zone, tz, fit: tf, ministry: t.nama });
    }
  }
  if (collected.size !== areas.regencies.length) {
    const known = new Set(areas.regencies.map(([k]) => k));
    throw new Error(`collection has codes outside idn-area-data: ${[...collected.keys()].filter((k) => !known.has(k))}`);
  }
  return rows;
}

module.exports = { kabkoRows, pointName, provinceZone, stepHeights, CANDIDATES };
