'use strict';
// The hilal map's cells against direct calls of the shipped engine, its
// classes, its own KHGT decision beside the sampled one, the land outlines
// and the Worker bundled from its entry as the build bundles it.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const vm = require('node:vm');
const { execFileSync } = require('node:child_process');
const { ROOT, bindPage, freshEngine, inWords, pageModule } = require('./support/load.js');

const hilal = pageModule('logic/hilalmap.js');
const {
  hilalAmericaRings, hilalCellAt, hilalClass, hilalClassText, hilalColLon, hilalRowLat, hilalCriterionClass, hilalGrid, hilalInRing,
  hilalLandRings, hilalMapBlock, hilalMapDecision, hilalResultLines,
} = hilal;
const { KHGT_AMERICA, khgtGlobal, khgtGrid } = pageModule('logic/khgt.js');
const { HIJRI_TESTED } = pageModule('logic/criteria.js');
const { persisFigures } = pageModule('logic/persis.js');
const { LAND_RINGS } = pageModule('logic/land.js');
const { newMoon } = pageModule('logic/lunar.js');
const { mabimsDecide, mabimsEvening, mabimsHeight, mabimsMet } = pageModule('logic/mabims.js');

const J = bindPage();
const america = { rings: hilalAmericaRings(hilalLandRings(LAND_RINGS)), points: KHGT_AMERICA };
const KHGT = hilalCriterionClass('khgt');
const MABIMS = hilalCriterionClass('mabims');
const MABIMS238 = hilalCriterionClass('mabims238');
const PERSIS = hilalCriterionClass('persis');
const HILAL = { NO_SUNSET: hilal.HILAL_NO_SUNSET, BELOW: hilal.HILAL_BELOW, ABOVE: hilal.HILAL_ABOVE };

// One row of a map, as the page's Worker computes it.
function row(day, res, latMax, lat, conj) {
  const g = hilalGrid(res, latMax);
  const cell = hilalCellAt(g, lat, 0);
  return { g, i: cell.i, block: hilalMapBlock(J, { day, res, latMax, conj, i0: cell.i, i1: cell.i + 1 }, america) };
}

// Agreement with the engine: the seeded search stops, as scanSunset does, once a
// step is under 20 ms, and the place cache fixes the Moon per whole second.
const SUNSET_MS = 50;
const DEG = 5e-4;

test('cell values equal direct engine calls: sunset, geocentric altitude, elongation, class', () => {
  // Evenings around conjunctions and the solstices, rows from the tropics to
  // the edge of polar night (where the engine's own search answers).
  const cases = [
    ['2026-03-19', 1, -25, Date.parse('2026-03-19T01:23:22.5Z')],
    ['2026-03-19', 0.5, 41.5, Date.parse('2026-03-19T01:23:22.5Z')],
    ['2026-02-17', 2, 56, Date.parse('2026-02-17T12:01:02.5Z')],
    ['2026-06-21', 1, 60, 0],
    ['2026-06-21', 1, 66, 0],
    ['2026-12-21', 0.5, -64.5, 0],
    ['2075-12-07', 1, 0, Date.parse('2075-12-07T23:03:16.5Z')],
  ];
  for (const [day, res, lat, conj] of cases) {
    const { g, block } = row(day, res, 90, lat, conj);
    let sunsets = 0;
    for (let j = 0; j < g.cols; j += 7) {
      const lon = -180 + j * res;
      const s = J.scanSunset(day, lat, lon);
      const where = `${day} ${lat} ${lon}`;
      if (s === null) {
        assert.ok(Number.isNaN(block.sunset[j]), where);
        continue;
      }
      sunsets++;
      assert.ok(Math.abs(block.sunset[j] - s) < SUNSET_MS, where + ' sunset ' + (block.sunset[j] - s));
      const p = J.positions(s, lat, lon, 0);
      assert.ok(Math.abs(block.geo[j] - p.geo) < DEG, where + ' geo');
      assert.ok(Math.abs(block.elong[j] - p.elong) < DEG, where + ' elong');
      const c = { utc: s, lat, lon, geo: p.geo, elong: p.elong, conj };
      assert.equal(block.cls[j], hilalClass(J, c), where);
      // Each rule's and threshold's own layer: its bit is its own test, wherever the class stands.
      HIJRI_TESTED.forEach((k, n) => assert.equal(Boolean(block.met[j] & (1 << n)),
        s > conj && p.geo >= 0 && k.cellMet(J, c), where + ' ' + k.id));
    }
    // Latitude 66 on the June solstice has no sunset; every other row has one everywhere.
    assert.equal(sunsets, lat === 66 ? 0 : Math.ceil(g.cols / 7), `${day} ${lat}`);
  }
});

// The map's shortcuts (places interpolated between the engine's own, each
// cell's sunset and moonset searched from its neighbours') against the
// engine itself, cell by cell, on whole rows of four evenings: every class,
// every calendar rule's bit and every visibility class agrees. The engine
// fixes a body's place per whole second (its cache), so the only
// disagreements allowed are cells within that noise of a limit.
test('the map\'s shortcuts never change a class', () => {
  const { crescentFigures } = pageModule('logic/crescent.js');
  const { HIJRI_VISIBILITY } = pageModule('logic/criteria.js');
  const cases = [
    ['2026-03-19', Date.parse('2026-03-19T01:23:22.5Z')],
    ['2026-03-20', Date.parse('2026-03-19T01:23:22.5Z')],
    ['2026-02-17', Date.parse('2026-02-17T12:01:02.5Z')],
    ['2029-08-10', newMoon(366)],
  ];
  const near = (x, limits, tol) => limits.some((l) => Math.abs(x - l) < tol);
  const E = 2e-3;
  // Each rule's and threshold's limits: a cell within the shortcuts' noise of
  // one may go either way.
  const LIMITS = {
    khgt: (ref, c) => near(c.geo, [5], E) || near(c.elong, [8], E),
    mabims: (ref, c) => near(c.geo, [3, 4.5], E) || near(c.elong, [6.4], E) ||
      (c.geo >= 3 && c.geo < 4.5 && near(mabimsHeight(ref, c.utc, c.lat, c.lon), [3], E)),
    mabims238: (ref, c) => near(c.geo, [2], E) || near(c.elong, [3], E) || near(c.utc - c.conj, [8 * 3600000], 1000) ||
      (c.geo >= 2 && near(mabimsHeight(ref, c.utc, c.lat, c.lon), [2], E)),
    nu: (ref, c) => near(c.elong, [9.9], E) || LIMITS.mabims(ref, c),
    persis: (ref, c) => near(c.geo, [4], E) ||
      (c.geo >= 4 && (near(persisFigures(ref, c.utc, c.lat, c.lon).arcv, [4], E) || near(persisFigures(ref, c.utc, c.lat, c.lon).elong, [6.4], E))),
    // The Moon's topocentric centre at −50′ at sunset: it sets with the Sun.
    wujud: (ref, c) => near(c.geo, [0], E) || near(ref.alt(c.utc, 301, c.lat, c.lon, 0, false), [-50 / 60], 0.02),
  };
  for (const k of HIJRI_TESTED) assert.ok(LIMITS[k.id], 'list the limits of ' + k.id + ' in LIMITS');
  let cells = 0;
  let visCells = 0;
  for (const [day, conj] of cases) {
    const ref = freshEngine();
    const g = hilalGrid(1, 60);
    for (let i = 0; i < g.rows; i += 12) {
      const block = hilalMapBlock(freshEngine(), { day, res: 1, latMax: 60, conj, i0: i, i1: i + 1, vis: true }, america);
      const lat = hilalRowLat(g, i);
      for (let j = 0; j < g.cols; j++) {
        const lon = hilalColLon(g, j);
        const where = `${day} ${lat} ${lon}`;
        const s = ref.scanSunset(day, lat, lon);
        if (s === null) {
          assert.equal(block.cls[j], HILAL.NO_SUNSET, where);
          continue;
        }
        cells++;
        assert.ok(Math.abs(block.sunset[j] - s) < SUNSET_MS, where);
        const geo = ref.alt(s, 301, lat, lon, 0, true);
        const elong = ref.elong(s);
        assert.ok(Math.abs(block.geo[j] - geo) < DEG && Math.abs(block.elong[j] - elong) < DEG, where);
        const c = { utc: s, lat, lon, geo, elong, conj };
        const edge = Math.abs(s - conj) < 1000 || near(geo, [0], E) || HIJRI_TESTED.some((k) => LIMITS[k.id](ref, c));
        if (!edge) {
          assert.equal(block.cls[j], hilalClass(ref, c), where);
          HIJRI_TESTED.forEach((k, n) => assert.equal(Boolean(block.met[j] & (1 << n)),
            s > conj && geo >= 0 && k.cellMet(ref, c), where + ' ' + k.id));
        }
        if (block.cls[j] < HILAL.ABOVE) continue;
        const f = crescentFigures(ref, s, lat, lon);
        for (const k of HIJRI_VISIBILITY) {
          const v = block.vis[k.id][j];
          if (f === null || f.lag < 2 / 60) {
            // No setting after sunset, or one within the engine's noise of it.
            assert.ok(Number.isNaN(v) || f === null || f.lag < 2 / 60, where);
            continue;
          }
          visCells++;
          const want = k.value(f);
          assert.ok(Math.abs(v - want) < 1e-3, `${where} ${k.id} ${v} ${want}`);
          if (!near(want, k.classes.map((x) => x.min), E)) assert.equal(k.classOf(v), k.classOf(want), where + ' ' + k.id);
        }
      }
    }
  }
  assert.ok(cells > 2000 && visCells > 1000, `${cells} ${visCells}`);
});

// The moonset search from a neighbour's setting finds the engine's own
// moonset, whatever the seed: a good one, a poor one (it falls back to the
// search from sunset) or one for a Moon that set before the Sun.
test('moonset: a seeded search finds the unseeded one', () => {
  const { crescentMoonset } = pageModule('logic/crescent.js');
  const E2 = freshEngine();
  const cases = [
    // day, lat, lon, seed lag (minutes, from the true lag plus this), seed slope factor
    ['2026-03-19', -25, -85, 0.5, 1],
    ['2026-03-19', -25, -85, 6, 1.3],
    ['2026-03-19', -25, -85, 240, 1],
    ['2026-03-20', 21.4, 39.8, -3, 0.8],
    ['2026-03-20', 55, 10, 2, 1],
    ['2026-02-17', 3, 72, 1, 1],
    ['2026-02-17', -6.2, 106.8, 30, 1],
  ];
  for (const [day, lat, lon, dLag, k] of cases) {
    const s = E2.scanSunset(day, lat, lon);
    const out = {};
    const plain = crescentMoonset(E2, s, lat, lon, null, out);
    const where = `${day} ${lat} ${lon} ${dLag}`;
    const lag = plain === plain ? plain - s : 20 * 60000;
    const seeded = crescentMoonset(E2, s, lat, lon, { lag: lag + dLag * 60000, slope: (out.slope || -4e-6) * k });
    if (Number.isNaN(plain)) assert.ok(Number.isNaN(seeded), where + ' ' + seeded);
    else assert.ok(Math.abs(seeded - plain) < 1000, where + ' ' + (seeded - plain));
  }
});

test('classes: thresholds inclusive, sunset at the conjunction not after it, no sunset', () => {
  const c = 1000;
  // Neo-MABIMS reads the topocentric altitude from the engine (topo, or null
  // where the geocentric one must settle every rule without asking; Persis
  // asks from 4° geocentric); its height threshold is on topo plus
  // refraction: 2.9 + 0.28 passes, 2.6 + 0.30 fails.
  const table = [
    [NaN, NaN, null, NaN, HILAL.NO_SUNSET],
    [c, 10, null, 20, HILAL.BELOW],
    [c + 1, -0.01, null, 20, HILAL.BELOW],
    [c + 1, 0, null, 1, HILAL.ABOVE],
    [c + 1, 5, null, 8, KHGT],
    [c + 1, 5, 4.1, 7.99, MABIMS],
    [c + 1, 4.99, 4, 8, MABIMS],
    [c + 1, 4.5, 3.6, 6.4, MABIMS],
    [c + 1, 3.5, 2.9, 6.4, MABIMS],
    // Short of Neo-MABIMS, but 2° high and 3° from the Sun: MABIMS 2-3-8
    // (its elongation or its age), even a millisecond after the conjunction.
    [c + 1, 3.5, 2.6, 6.4, MABIMS238],
    [c + 1, 3.2, 2.9, 6.39, MABIMS238],
    [c + 1, 2.99, 2.1, 9, MABIMS238],
    [c + 1, 9, 8.1, 6.39, MABIMS238],
    [c + 1, 2.5, 1.5, 9, HILAL.ABOVE],
    [c + 1, 2.5, 1.9, 2.99, HILAL.ABOVE],
  ];
  for (const [s, geo, topo, elong, want] of table) {
    // The Sun sits at −50′ at sunset, and the Moon in the Sun's direction
    // for the topocentric elongation Persis reads (0°: never met).
    const engine = { alt: (utc, target, lat, lon, elev, geocentric) => {
      if (target === 10) return -50 / 60;
      assert.ok(topo !== null && target === 301 && geocentric === false, 'topocentric Moon asked for');
      return topo;
    }, coords: () => ({ v: [1, 0, 0], dist: 1 }), gmst: () => 0 };
    assert.equal(hilalClass(engine, { utc: s, lat: 0, lon: 0, geo, elong, conj: c }), want, `${s} ${geo} ${topo} ${elong}`);
  }
  // A class names the stricter rules short of it: Persis is one of them for
  // Neo-MABIMS, never the other way round.
  assert.equal(inWords(hilalClassText(MABIMS)), 'Neo-MABIMS terpenuhi (belum KHGT, Persis)');
  assert.equal(inWords(hilalClassText(PERSIS)), 'Persis terpenuhi (belum KHGT)');
  assert.equal(inWords(hilalClassText(KHGT)), 'KHGT terpenuhi');
});

// The calendar layer colours a cell by the first rule it meets, so the
// registry lists the stricter rules first: wherever a rule is met, every rule
// after it is met too. The one overlap no order removes: NU's qath'iy rukyah
// (9.9° from the Sun) holds however low the Moon stands, under the height the
// rules after it ask.
test('the calendar layer\'s order: a rule met at a cell means every later rule is met there', () => {
  const { HIJRI_PLACED } = pageModule('logic/criteria.js');
  const bit = (id) => 1 << HIJRI_TESTED.findIndex((k) => k.id === id);
  const cases = [
    ['2026-03-19', Date.parse('2026-03-19T01:23:22.5Z')],
    ['2026-03-20', Date.parse('2026-03-19T01:23:22.5Z')],
    ['2027-11-28', newMoon(345)],
    ['2029-08-10', newMoon(366)],
  ];
  const g = hilalGrid(2, 60);
  const seen = new Set();
  for (const [day, conj] of cases) {
    for (let i = 0; i < g.rows; i += 3) {
      const block = hilalMapBlock(J, { day, res: 2, latMax: 60, conj, i0: i, i1: i + 1 }, america);
      for (let j = 0; j < g.cols; j++) {
        const m = block.met[j];
        const qathi = (m & bit('nu')) && !(m & bit('mabims'));
        HIJRI_PLACED.forEach((a, n) => {
          if (!(m & bit(a.id))) return;
          seen.add(a.id);
          for (const b of HIJRI_PLACED.slice(n + 1)) {
            if (a.id === 'nu' && qathi) continue;
            assert.ok(m & bit(b.id), `${day} ${hilalRowLat(g, i)} ${hilalColLon(g, j)}: ${a.id} met, ${b.id} not`);
          }
        });
      }
    }
  }
  assert.deepEqual([...seen].sort(), HIJRI_PLACED.map((c) => c.id).sort());
});

test('Neo-MABIMS: the map\'s class is the calendar\'s verdict for the same place and evening', () => {
  // The calendar's own places on evenings where it decides either way, some
  // with the Moon close to 3°: each place's class (its own sunset) against
  // the calendar's figures for that place.
  const table = [
    { k: 366, rule: 'ISTIKMAL', note: '2029-08-10: Sumatra geocentric ≥3°, topocentric under' },
    { k: 362, rule: 'MABIMS', note: '2029-04-14: Sabang 3.43°' },
    { k: 364, rule: 'ISTIKMAL', note: '2029-06-12' },
    { k: 324, rule: 'ISTIKMAL', note: '1 Syawal 1447 H: Sabang 3.13° but 6.10° from the Sun' },
    { k: 322, rule: 'MABIMS', note: '1 Syakban 1447 H' },
  ];
  for (const { k, rule, note } of table) {
    const conj = newMoon(k);
    const dec = mabimsDecide(conj);
    assert.equal(dec.rule, rule, note);
    for (const p of mabimsEvening(conj, dec.evening)) {
      const geo = J.alt(p.utc, 301, p.lat, p.lon, 0, true);
      const cls = hilalClass(J, { utc: p.utc, lat: p.lat, lon: p.lon, geo, elong: p.elong, conj });
      assert.equal([KHGT, PERSIS, MABIMS].includes(cls), mabimsMet(p.alt, p.elong), `${note}: ${p.name}`);
    }
  }
});

test('2029-08-10: no Sumatran map cell meets Neo-MABIMS where the calendar decides istikmal', () => {
  const conj = newMoon(366);
  assert.equal(mabimsDecide(conj).rule, 'ISTIKMAL');
  const day = '2029-08-10';
  const res = 0.5;
  const g = hilalGrid(res, 90);
  // Sumatra's box, 6°S..6°N, 95°E..106°E, every cell of it.
  const i0 = hilalCellAt(g, -6, 0).i;
  const i1 = hilalCellAt(g, 6, 0).i + 1;
  const b = hilalMapBlock(J, { day, res, latMax: 90, conj, i0, i1 }, america);
  let geocentricWouldMeet = 0;
  let cells = 0;
  for (let i = i0; i < i1; i++) {
    for (let j = hilalCellAt(g, 0, 95).j; j <= hilalCellAt(g, 0, 106).j; j++) {
      const x = (i - i0) * g.cols + j;
      const [s, lat, lon] = [b.sunset[x], -90 + i * res, -180 + j * res];
      cells++;
      const met = mabimsMet(mabimsHeight(J, s, lat, lon), J.elong(s));
      assert.equal(b.cls[x] === MABIMS, met, `${lat} ${lon}`);
      if (b.geo[x] >= 3 && b.elong[x] >= 6.4) geocentricWouldMeet++;
    }
  }
  // The case that the geocentric altitude got wrong is in the box.
  assert.ok(geocentricWouldMeet > 0 && cells > 500);
});

// The worked decisions whose witnesses lie inside the map's latitudes.
const WITNESSED = [
  { k: 324, rule: 'PKG 1' },
  { k: 323, rule: 'PKG 2' },
  { k: 330, rule: 'PKG 1' },
];

test('the witness of the sampled decision lies in a KHGT cell of the conjunction-date map', () => {
  for (const { k, rule } of WITNESSED) {
    const conj = newMoon(k);
    const rec = khgtGlobal(conj);
    assert.equal(rec.rule, rule);
    const day = new Date(conj).toISOString().slice(0, 10);
    for (const res of [1, 0.5]) {
      const { g, block } = row(day, res, 90, rec.hit.lat, conj);
      const j = hilalCellAt(g, rec.hit.lat, rec.hit.lon).j;
      assert.equal(block.cls[j], KHGT, `lunation ${k} at ${res}°`);
      // A PKG 2 witness sets after 00:00 UTC of the next day: a hatched cell.
      const boundary = Date.parse(day) + 86400000;
      assert.equal(block.sunset[j] >= boundary, rule === 'PKG 2');
    }
  }
});

test('an istikmal month has no KHGT cell in the sampled regions inside the decision windows', () => {
  // Lunation 331 (dawn YA, no American witness) and 329 (conjunction after dawn).
  for (const k of [331, 329]) {
    const conj = newMoon(k);
    const rec = khgtGlobal(conj);
    assert.equal(rec.rule, 'ISTIKMAL / LUSA');
    const day = new Date(conj).toISOString().slice(0, 10);
    const midnight = Date.parse(day) + 86400000;
    const windows = [[khgtGrid(), Date.parse(day), midnight]];
    if (rec.dawnOk) windows.push([KHGT_AMERICA, midnight, midnight + 12 * 3600000]);
    for (const [points, start, end] of windows) {
      const rows = new Map();
      for (const [lat, lon] of points) {
        const r = rows.get(lat) || row(day, 1, 90, lat, conj);
        rows.set(lat, r);
        const j = hilalCellAt(r.g, lat, lon).j;
        const s = r.block.sunset[j];
        const inWindow = s > conj && s >= start && s < end;
        assert.ok(!(inWindow && r.block.cls[j] === KHGT), `${k} ${lat} ${lon}`);
      }
    }
  }
});

test('the map\'s decision: PKG 1 first, PKG 2 only with dawn before, else istikmal; changes named', () => {
  const conj = Date.parse('2026-03-19T01:23:22.5Z');
  const w = (iso) => ({ utc: Date.parse(iso), lat: 0, lon: 0, geo: 6, elong: 9 });
  const p1 = w('2026-03-19T20:00:00Z');
  const p2 = w('2026-03-20T02:00:00Z');
  const sampled = (rule, date, dawnOk) => ({ rule, date, dawnOk });
  const table = [
    [p1, p2, sampled('PKG 1', '2026-03-20', null), 'PKG 1', '2026-03-20', false],
    [null, p2, sampled('PKG 2', '2026-03-20', true), 'PKG 2', '2026-03-20', false],
    [null, p2, sampled('ISTIKMAL / LUSA', '2026-03-21', false), 'ISTIKMAL / LUSA', '2026-03-21', false],
    [null, p2, sampled('ISTIKMAL / LUSA', '2026-03-21', true), 'PKG 2', '2026-03-20', true],
    [p1, null, sampled('PKG 2', '2026-03-20', true), 'PKG 1', '2026-03-20', true],
    [null, null, sampled('PKG 1', '2026-03-20', null), 'ISTIKMAL / LUSA', '2026-03-21', true],
  ];
  for (const [a, b, rec, rule, date, changed] of table) {
    const d = hilalMapDecision(a, b, conj, rec);
    assert.deepEqual([d.rule, d.date, d.changed], [rule, date, changed], JSON.stringify(rec));
    assert.equal(d.hit, rule === 'PKG 1' ? a : rule === 'PKG 2' ? b : null);
  }
});

test('a whole map block reports the earliest KHGT sunset of each window', () => {
  const conj = newMoon(324);
  const day = '2026-03-19';
  const midnight = Date.parse(day) + 86400000;
  const res = 2;
  const g = hilalGrid(res, 90);
  const b = hilalMapBlock(J, { day, res, latMax: 90, conj, i0: 0, i1: g.rows }, america);
  let best = Infinity;
  for (let x = 0; x < g.size; x++) {
    const s = b.sunset[x];
    if (s > conj && s < midnight && b.cls[x] === KHGT) best = Math.min(best, s);
  }
  assert.ok(b.p1 !== null && b.p1.utc === best);
  const cell = hilalCellAt(g, b.p1.lat, b.p1.lon);
  assert.equal(b.sunset[cell.index], best);
});

test('land outlines: the committed file is what the tool writes; the Americas are one mainland ring', () => {
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'land-')), 'land.js');
  execFileSync(process.execPath, [path.join(ROOT, 'tools/map/land.js'), '--out', out]);
  assert.equal(fs.readFileSync(out, 'utf8'), fs.readFileSync(path.join(ROOT, 'web/page/js/logic/land.js'), 'utf8'));
  const inRing = hilalInRing;
  assert.equal(america.rings.length, 1);
  const places = [[-6.2, 106.8, false], [19.4, -99.1, true], [-23.5, -46.6, true], [61.2, -149.9, true],
    [51.5, 0, false], [64.1, -21.9, false], [21.3, -157.8, false]];
  for (const [lat, lon, inside] of places) assert.equal(inRing(america.rings[0], lon, lat), inside, `${lat} ${lon}`);
});

test('the Worker bundled from its entry answers a block as the page computes it', () => {
  // As the build bundles it and the page starts it: the engine's own script
  // text, then the bundle.
  const bundle = execFileSync('/usr/bin/esbuild', [path.join(ROOT, 'web/page/js/worker/map.js'),
    '--bundle', '--format=iife', '--charset=utf8', '--log-level=warning'], { encoding: 'utf8' });
  const posted = [];
  const self = { postMessage: (m) => posted.push(m) };
  vm.runInNewContext(J.source() + bundle, { self, Date, Math, Float64Array, Uint8Array, DataView, Map, Set, atob });
  // Two engines with empty place caches answer the same calls alike to the bit.
  const fresh = freshEngine();
  const bytes = fresh.kernelBytes();
  self.onmessage({ data: { kernel: bytes.buffer, rings: america.rings, points: america.points } });
  const req = { id: '7:1:40', day: '2026-03-19', res: 1, latMax: 60, conj: newMoon(324), i0: 40, i1: 42 };
  self.onmessage({ data: req });
  assert.equal(posted.length, 1);
  const want = hilalMapBlock(fresh, req, america);
  assert.equal(posted[0].id, req.id);
  assert.deepEqual([...posted[0].sunset], [...want.sunset]);
  assert.deepEqual([...posted[0].geo], [...want.geo]);
  self.onmessage({ data: { ...req, id: '8:0:0', day: '2025-06-01' } });
  assert.equal(posted[1].error, 'Tanggal di luar ephemeris 2026-2076');
});

test('engine: kernelBytes is a copy of the loaded kernel, source a script whose engine loads it', () => {
  const E = freshEngine();
  const a = E.kernelBytes();
  const b = E.kernelBytes();
  assert.ok(a.length > 1000000 && a.buffer !== b.buffer);
  a.fill(0);
  const t = Date.parse('2026-03-20T11:00:00Z');
  assert.deepEqual(E.positions(t, -6.2, 106.8, 0), freshEngine().positions(t, -6.2, 106.8, 0));
  const ctx = { atob };
  vm.runInNewContext(E.source() + 'this.E = JPL;', ctx);
  assert.throws(() => ctx.E.positions(t, 0, 0, 0), /Kernel DE440s belum dimuat/);
  ctx.E.init(b);
  assert.deepEqual(JSON.stringify(ctx.E.positions(t, -6.2, 106.8, 0)), JSON.stringify(freshEngine().positions(t, -6.2, 106.8, 0)));
  assert.throws(() => freshEngine({ load: false }).kernelBytes(), /Kernel DE440s belum dimuat/);
});

test('the result lines say plainly when the finer search gives another start date', () => {
  const lines = (...args) => inWords(hilalResultLines(...args));
  const conj = Date.parse('2026-03-19T01:23:22.5Z');
  const w = { utc: Date.parse('2026-03-19T20:10:30Z'), lat: -33.5, lon: -71, geo: 5.25, elong: 8.5 };
  const lv = (p1, p2) => ({ g: { res: 0.5 }, p1, p2 });
  const istikmal = { rule: 'ISTIKMAL / LUSA', date: '2026-03-21', hit: null, dawn: null, dawnOk: false };
  assert.deepEqual([...lines(0, istikmal, conj, lv(w, null), 7)], [
    'Keputusan titik sampel (grid 5° dan titik Amerika): ISTIKMAL / LUSA, awal bulan 21-03-2026; tanpa saksi.',
    'Peta 0.5°: Magrib paling awal yang memenuhi KHGT (PKG 1) di -33.500°, -71.000°; Magrib 19-03-2026 20:10 UTC ' +
      '(20-03-2026 03:10 WIB); tinggi +5.250°, elongasi 8.500°.',
    'BERBEDA: pencarian 0.5° memberi PKG 1, awal bulan 20-03-2026, bukan ISTIKMAL / LUSA, 21-03-2026 dari titik sampel.',
  ]);
  const pkg1 = { rule: 'PKG 1', date: '2026-03-20', hit: w, dawn: null, dawnOk: null };
  assert.equal(lines(0, pkg1, conj, lv(w, null), -3)[2], 'Pencarian 0.5° memberi aturan dan tanggal yang sama (PKG 1, 20-03-2026).');
  assert.deepEqual([...lines(1, pkg1, conj, lv(null, null), 7)], ['Peta 0.5°: tidak ada sel yang memenuhi KHGT sebelum 00:00 UTC.']);
  // A witness's local time at the place's zone in force that evening (BST in
  // June at London), or at the offset as typed.
  const june = { utc: Date.parse('2026-06-16T20:20:00Z'), lat: 51.5, lon: -0.125, geo: 5.25, elong: 8.5 };
  for (const [tz, zone, local] of [[0, 'Europe/London', '16-06-2026 21:20 BST'], [0, null, '16-06-2026 20:20 UTC+0'], [7, 'Asia/Jakarta', '17-06-2026 03:20 WIB']]) {
    const line = lines(1, pkg1, conj, lv(june, null), tz, null, zone)[0];
    assert.ok(line.includes('Magrib 16-06-2026 20:20 UTC (' + local + ')'), line);
  }
});
