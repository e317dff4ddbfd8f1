// ui/hilalmap: the section "Peta Visibilitas Hilal". For a conjunction of the
// month and one of its two evenings, the cells are computed by Workers built
// from the engine and the map code this page already holds (nothing is asked
// of the server), coarse to fine, and each block of rows is painted as it
// comes back. A new run, a change of the inputs or of the evening cancels the
// map in progress: its late answers are dropped unpainted.

import { HIJRI_CRITERIA } from '../logic/criteria.js';
import { engine } from '../logic/engine.js';
import {
  HILAL_BELOW, HILAL_NO_SUNSET, HILAL_STEPS, hilalAmericaRings, hilalCellAt, hilalCellText, hilalClassCriterion,
  hilalEarlier, hilalGrid, hilalLandRings, hilalMapBlock, hilalMapDecision, hilalResText, hilalResultLines
} from '../logic/hilalmap.js';
import { KHGT_AMERICA, khgtGlobal, khgtMinute } from '../logic/khgt.js';
import { LAND_RINGS } from '../logic/land.js';
import { hijriName } from '../logic/lunar.js';
import { addDays, idDate, isoUTC, localFormat, tUTC } from '../logic/time.js';
import { $, failureShown } from './dom.js';
import { whenInView } from './onview.js';

// Canvas pixels of the whole globe, a quarter degree each.
const HILAL_W = 1440;
const HILAL_H = 720;
const HILAL_LAT = 90;
// Cells per request to a Worker: a few milliseconds of work, so a
// cancellation or the next evening waits for little.
const HILAL_BLOCK_CELLS = 720;
const HILAL_MAX_WORKERS = 4;

const HILAL_TEXT = {
  idle: 'Peta muncul setelah perhitungan jadwal.',
  none: 'Tidak ada konjungsi dalam bulan terpilih.',
  cancelled: 'Peta dihentikan karena masukan berubah. Tekan Hitung Jadwal untuk menggambar ulang.',
  failed: 'Perhitungan peta di latar belakang gagal.',
  criteria: HIJRI_CRITERIA.map((c) => c.name + ': ' + c.basis).join(' • '),
};

// Fill colours of the classes, [r, g, b], per theme; each criterion's own
// colour comes from its registry entry, under its id.
const HILAL_BASE_COLORS = {
  dark: {
    none: [10, 19, 31], below: [44, 62, 84], aboveLo: [58, 98, 132], aboveHi: [112, 166, 205],
    land: 'rgba(245,251,255,0.75)',
    grid: 'rgba(245,251,255,0.22)', america: '#d58cff', place: '#ff4d4d', ink: '#f5fbff', halo: '#0b1522',
  },
  light: {
    none: [236, 241, 246], below: [196, 208, 221], aboveLo: [150, 188, 220], aboveHi: [78, 141, 192],
    land: 'rgba(23,43,66,0.75)',
    grid: 'rgba(23,43,66,0.22)', america: '#8a2fc4', place: '#d00000', ink: '#172b42', halo: '#ffffff',
  },
};
export const HILAL_COLORS = {};
for (const theme of Object.keys(HILAL_BASE_COLORS)) {
  HILAL_COLORS[theme] = { ...HILAL_BASE_COLORS[theme] };
  for (const c of HIJRI_CRITERIA) HILAL_COLORS[theme][c.id] = c.colors[theme];
}

export let hilalPool = null;
let hilalJob = 0;
export let hilalMap = null;
let hilalRunInfo = null;
export let hilalLayer = null;
let hilalLand = null;
let hilalPaintQueued = false;
let hilalLines = null;
// The job number of a map asked for and not yet started (-1: none).
let hilalWaiting = -1;

function hilalTheme() {
  return HILAL_COLORS[document.documentElement.getAttribute('data-theme') === 'light' ? 'light' : 'dark'];
}

// Land rings and the American mainland, decoded once.
export function hilalLandData() {
  if (hilalLand === null) {
    const rings = hilalLandRings(LAND_RINGS);
    hilalLand = { rings, america: hilalAmericaRings(rings) };
  }
  return hilalLand;
}

// The Worker bundle, built from worker/map.js and kept by the page in a
// non-running script block.
function mapWorkerSource() {
  const block = document.getElementById('mapWorkerSource');
  if (!block || !block.textContent) throw new Error('no map Worker bundle');
  return block.textContent;
}

// Workers sharing the blocks of a map, started one per task (each gets its own
// copy of the kernel); the page itself stands in when the browser cannot
// start one.
function hilalWorkers() {
  if (hilalPool !== null) return hilalPool;
  hilalPool = [];
  let url = null;
  try {
    url = URL.createObjectURL(new Blob([engine().source(), mapWorkerSource()], { type: 'text/javascript' }));
    hilalAddWorker(url);
  } catch (e) {
    hilalPool = [{ worker: null, busy: false }];
    return hilalPool;
  }
  const n = Math.max(1, Math.min(HILAL_MAX_WORKERS, navigator.hardwareConcurrency || 2));
  const more = () => {
    if (hilalPool.length >= n) return;
    hilalAddWorker(url);
    hilalPump();
    setTimeout(more, 0);
  };
  setTimeout(more, 0);
  return hilalPool;
}

function hilalAddWorker(url) {
  const w = new Worker(url);
  const kernel = engine().kernelBytes();
  const land = hilalLandData();
  w.postMessage({ kernel: kernel.buffer, rings: land.america, points: KHGT_AMERICA }, [kernel.buffer]);
  const slot = { worker: w, busy: false };
  w.onmessage = (e) => hilalAnswer(slot, e.data);
  w.onerror = () => {
    slot.dead = true;
    hilalAnswer(slot, { id: slot.id, error: HILAL_TEXT.failed });
  };
  hilalPool.push(slot);
}

// A map in progress or done: its levels (2, 1, 0.5 degrees), the blocks
// still to ask for, and the earliest witnesses found so far per level.
function hilalNewMap(ev, evening, steps, latMax) {
  const day = addDays(isoUTC(ev.when), evening);
  const levels = steps.map((res) => {
    const g = hilalGrid(res, latMax);
    return {
      g, sunset: new Float64Array(g.size).fill(NaN), geo: new Float64Array(g.size), elong: new Float64Array(g.size),
      cls: new Uint8Array(g.size), rowDone: new Uint8Array(g.rows), rowsLeft: g.rows, p1: null, p2: null,
      rowOf: hilalPixelRows(g), colOf: hilalPixelCols(g),
    };
  });
  const queue = [];
  levels.forEach((lv, L) => {
    const per = Math.max(1, Math.floor(HILAL_BLOCK_CELLS / lv.g.cols));
    for (let i0 = 0; i0 < lv.g.rows; i0 += per) queue.push({ L, i0, i1: Math.min(lv.g.rows, i0 + per) });
  });
  return {
    job: ++hilalJob, ev, evening, day, conj: ev.when, boundary: tUTC(day) + 86400000,
    rec: khgtGlobal(ev.when), levels, queue, started: performance.now(), finished: null, error: null,
  };
}

// Canvas row -> cell row of a level (-1 off the grid), and column -> cell column.
function hilalPixelRows(g) {
  const rows = new Int32Array(HILAL_H);
  for (let py = 0; py < HILAL_H; py++) {
    const cell = hilalCellAt(g, 90 - (py + 0.5) * 180 / HILAL_H, 0);
    rows[py] = cell === null ? -1 : cell.i;
  }
  return rows;
}

function hilalPixelCols(g) {
  const cols = new Int32Array(HILAL_W);
  for (let px = 0; px < HILAL_W; px++) cols[px] = hilalCellAt(g, 0, (px + 0.5) * 360 / HILAL_W - 180).j;
  return cols;
}

// Hands the next blocks of the current map to the idle Workers.
function hilalPump() {
  const m = hilalMap;
  if (m === null || m.finished !== null || m.error !== null) return;
  for (const slot of hilalWorkers()) {
    if (slot.busy || slot.dead || m.queue.length === 0) continue;
    const b = m.queue.shift();
    const lv = m.levels[b.L];
    const req = { id: m.job + ':' + b.L + ':' + b.i0, day: m.day, res: lv.g.res, latMax: lv.g.latMax,
      i0: b.i0, i1: b.i1, conj: m.conj };
    slot.busy = true;
    slot.id = req.id;
    if (slot.worker !== null) {
      slot.worker.postMessage(req);
    } else {
      // No Worker: one block per task on the page's own engine.
      setTimeout(() => {
        let out;
        try {
          out = hilalMapBlock(engine(), req, { rings: hilalLandData().america, points: KHGT_AMERICA });
          out.id = req.id;
        } catch (e) {
          out = { id: req.id, error: failureShown(e) };
        }
        hilalAnswer(slot, out);
      }, 0);
    }
  }
}

// One block back from a Worker: kept and painted when it belongs to the map
// shown now, dropped otherwise.
function hilalAnswer(slot, out) {
  slot.busy = false;
  const m = hilalMap;
  const [job, L] = String(out.id).split(':').map(Number);
  if (m !== null && job === m.job && m.error === null) {
    if (out.error) {
      m.error = out.error;
      hilalStatus(m.error, true);
    } else {
      const lv = m.levels[L];
      const at = out.i0 * lv.g.cols;
      lv.sunset.set(out.sunset, at);
      lv.geo.set(out.geo, at);
      lv.elong.set(out.elong, at);
      lv.cls.set(out.cls, at);
      for (let i = out.i0; i < out.i1; i++) lv.rowDone[i] = 1;
      lv.rowsLeft -= out.i1 - out.i0;
      lv.p1 = hilalEarlier(lv.p1, out.p1);
      lv.p2 = hilalEarlier(lv.p2, out.p2);
      hilalPaintRows(m, lv, out.i0, out.i1);
      if (m.levels.every((x) => x.rowsLeft === 0)) m.finished = performance.now();
      hilalProgress(m);
    }
  }
  hilalPump();
}

// The finest level whose row covering pixel row py is done, or null.
function hilalLevelAt(m, py) {
  for (let L = m.levels.length - 1; L >= 0; L--) {
    const lv = m.levels[L];
    const i = lv.rowOf[py];
    if (i >= 0 && lv.rowDone[i] === 1) return lv;
  }
  return null;
}

function hilalMix(a, b, t) {
  return [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t];
}

// Colour of one cell; cells whose sunset falls after 00:00 UTC of the next
// day are faded toward the background and hatched by the caller.
function hilalCellColor(c, m, lv, x) {
  const cls = lv.cls[x];
  if (cls === HILAL_NO_SUNSET) return c.none;
  if (cls === HILAL_BELOW) return c.below;
  const crit = hilalClassCriterion(cls);
  if (crit !== null) return c[crit.id];
  return hilalMix(c.aboveLo, c.aboveHi, Math.min(1, lv.geo[x] / 5));
}

// Repaints the canvas rows that a level's cell rows [i0, i1) cover.
function hilalPaintRows(m, lv, i0, i1) {
  let py0 = HILAL_H;
  let py1 = -1;
  for (let py = 0; py < HILAL_H; py++) {
    const i = lv.rowOf[py];
    if (i >= i0 && i < i1) {
      if (py < py0) py0 = py;
      py1 = py;
    }
  }
  if (py1 >= py0) hilalPaintPixels(m, py0, py1 + 1);
}

// Repaints canvas rows [py0, py1), each from the finest level done there.
// Neighbouring canvas rows share a cell row: its colours are worked out once.
function hilalPaintPixels(m, py0, py1) {
  if (hilalLayer === null) return;
  const c = hilalTheme();
  const img = hilalLayer.img;
  const d = img.data;
  let rowSrc = null;
  let rowBase = -1;
  let rgb = null;
  let late = null;
  for (let py = py0; py < py1; py++) {
    const src = hilalLevelAt(m, py);
    let o = py * HILAL_W * 4;
    if (src === null) {
      for (let px = 0; px < HILAL_W; px++, o += 4) d[o + 3] = 0;
      continue;
    }
    const base = src.rowOf[py] * src.g.cols;
    if (rowSrc !== src || rowBase !== base) {
      const n = src.g.cols;
      rgb = new Uint8Array(n * 6);
      late = new Uint8Array(n);
      for (let j = 0; j < n; j++) {
        const col = hilalCellColor(c, m, src, base + j);
        late[j] = src.sunset[base + j] >= m.boundary ? 1 : 0;
        const faded = late[j] ? hilalMix(col, c.none, 0.45) : col;
        const line = late[j] ? hilalMix(col, c.none, 0.75) : col;
        rgb.set([faded[0], faded[1], faded[2], line[0], line[1], line[2]], j * 6);
      }
      rowSrc = src;
      rowBase = base;
    }
    const cols = src.colOf;
    for (let px = 0; px < HILAL_W; px++, o += 4) {
      const j = cols[px];
      const q = j * 6 + (late[j] && (px + py) % 8 < 2 ? 3 : 0);
      d[o] = rgb[q];
      d[o + 1] = rgb[q + 1];
      d[o + 2] = rgb[q + 2];
      d[o + 3] = 255;
    }
  }
  hilalLayer.ctx.putImageData(img, 0, 0, 0, py0, HILAL_W, py1 - py0);
  hilalQueueDraw();
}

// The whole layer again (a new theme), a band of rows per task.
function hilalRepaintAll() {
  const m = hilalMap;
  if (m === null || hilalLayer === null) return;
  const band = 60;
  const step = (py) => {
    if (hilalMap !== m || py >= HILAL_H) return;
    hilalPaintPixels(m, py, Math.min(HILAL_H, py + band));
    setTimeout(() => step(py + band), 0);
  };
  step(0);
}

function hilalQueueDraw() {
  if (hilalPaintQueued) return;
  hilalPaintQueued = true;
  requestAnimationFrame(() => {
    hilalPaintQueued = false;
    hilalDraw();
  });
}

function hilalXY(lat, lon) {
  return [(lon + 180) / 360 * HILAL_W, (90 - lat) / 180 * HILAL_H];
}

// A ring's outline; edges that jump across the antimeridian (rings cut there)
// are left out rather than drawn across the whole map.
function hilalRingPath(ctx, ring) {
  ring.forEach(([lon, lat], k) => {
    const [x, y] = hilalXY(lat, lon);
    if (k === 0 || Math.abs(lon - ring[k - 1][0]) > 180) ctx.moveTo(x, y);
    else ctx.lineTo(x, y);
  });
  const [lon0, lat0] = ring[0];
  if (Math.abs(lon0 - ring[ring.length - 1][0]) <= 180) ctx.lineTo(...hilalXY(lat0, lon0));
}

// The canvas: cells, graticule every 30 degrees, land, the American region,
// then the markers; sizes follow the canvas's shown width.
function hilalDraw() {
  const canvas = $('hilalMapCanvas');
  const ctx = canvas.getContext('2d');
  const c = hilalTheme();
  const k = HILAL_W / Math.max(200, canvas.clientWidth || HILAL_W);
  ctx.fillStyle = hilalRgb(c.none);
  ctx.fillRect(0, 0, HILAL_W, HILAL_H);
  if (hilalLayer !== null) ctx.drawImage(hilalLayer.canvas, 0, 0);
  ctx.drawImage(hilalOverlay(c, k), 0, 0);
  const m = hilalMap;
  if (m !== null && m.evening === 0 && m.rec.hit) hilalMarker(ctx, c, m.rec.hit.lat, m.rec.hit.lon, 'ring', k);
  const fine = m !== null ? hilalFinest(m) : null;
  if (fine !== null && m.evening === 0) {
    const d = hilalMapDecision(fine.p1, fine.p2, m.conj, m.rec);
    if (d.hit) hilalMarker(ctx, c, d.hit.lat, d.hit.lon, 'diamond', k);
  } else if (fine !== null && fine.p1) {
    hilalMarker(ctx, c, fine.p1.lat, fine.p1.lon, 'diamond', k);
  }
  if (hilalRunInfo !== null) hilalMarker(ctx, c, hilalRunInfo.lat, hilalRunInfo.lon, 'place', k);
}

// Graticule, land and the American region, drawn once per theme and shown
// width rather than on every frame.
function hilalOverlay(c, k) {
  if (hilalLines !== null && hilalLines.c === c && hilalLines.k === k) return hilalLines.canvas;
  const canvas = hilalLines !== null ? hilalLines.canvas : document.createElement('canvas');
  canvas.width = HILAL_W;
  canvas.height = HILAL_H;
  const ctx = canvas.getContext('2d');
  ctx.lineWidth = Math.max(1, 0.8 * k);
  ctx.strokeStyle = c.grid;
  ctx.beginPath();
  for (let lon = -150; lon <= 150; lon += 30) {
    const [x] = hilalXY(0, lon);
    ctx.moveTo(x, 0);
    ctx.lineTo(x, HILAL_H);
  }
  for (let lat = -60; lat <= 60; lat += 30) {
    const [, y] = hilalXY(lat, 0);
    ctx.moveTo(0, y);
    ctx.lineTo(HILAL_W, y);
  }
  ctx.stroke();
  const land = hilalLandData();
  ctx.strokeStyle = c.land;
  ctx.lineWidth = Math.max(1, 0.9 * k);
  ctx.beginPath();
  land.rings.forEach((r) => hilalRingPath(ctx, r));
  ctx.stroke();
  ctx.strokeStyle = c.america;
  ctx.lineWidth = 2 * k;
  ctx.setLineDash([5 * k, 3 * k]);
  ctx.beginPath();
  land.america.forEach((r) => hilalRingPath(ctx, r));
  ctx.stroke();
  hilalLines = { c, k, canvas };
  return canvas;
}

function hilalMarker(ctx, c, lat, lon, kind, k) {
  const [x, y] = hilalXY(lat, lon);
  const r = 6 * k;
  ctx.lineWidth = 2 * k;
  ctx.beginPath();
  if (kind === 'diamond') {
    ctx.moveTo(x, y - r);
    ctx.lineTo(x + r, y);
    ctx.lineTo(x, y + r);
    ctx.lineTo(x - r, y);
    ctx.closePath();
  } else {
    ctx.arc(x, y, kind === 'place' ? r * 0.7 : r, 0, 2 * Math.PI);
  }
  ctx.fillStyle = kind === 'place' ? c.place : kind === 'diamond' ? c.ink : 'transparent';
  if (kind !== 'ring') ctx.fill();
  ctx.strokeStyle = kind === 'ring' ? c.ink : c.halo;
  ctx.stroke();
  if (kind === 'ring') {
    ctx.beginPath();
    ctx.arc(x, y, r + 2 * k, 0, 2 * Math.PI);
    ctx.strokeStyle = c.halo;
    ctx.lineWidth = 1.2 * k;
    ctx.stroke();
  }
}

// The finest level that is complete, or null.
function hilalFinest(m) {
  for (let L = m.levels.length - 1; L >= 0; L--) if (m.levels[L].rowsLeft === 0) return m.levels[L];
  return null;
}

function hilalStatus(text, isError) {
  const el = $('hilalMapStatus');
  el.textContent = text;
  el.className = isError ? 'error' : '';
}

// Progress line, and once a level is complete the comparison of its search
// with the sampled decision.
function hilalProgress(m) {
  const tz = hilalRunInfo.tz;
  const fine = hilalFinest(m);
  const working = m.levels.find((lv) => lv.rowsLeft > 0);
  if (working) {
    const done = working.g.rows - working.rowsLeft;
    hilalStatus('Menghitung resolusi ' + hilalResText(working.g.res) + ' … ' +
      Math.floor(100 * done / working.g.rows) + '%', false);
  } else {
    hilalStatus('Selesai: resolusi ' + hilalResText(fine.g.res) + ' • ' + fine.g.size.toLocaleString('id-ID') +
      ' sel • ' + Math.round(m.finished - m.started) + ' ms', false);
  }
  if (fine === null) return;
  const lines = hilalResultLines(m.evening, m.rec, m.conj, fine, tz);
  $('hilalMapResult').textContent = lines.join('\n');
}

// Starts the map of the chosen conjunction and evening; cancels the one in progress.
export function hilalStart(steps, latMax) {
  const info = hilalRunInfo;
  const ev = info.events[Number($('hilalMapConj').value) || 0];
  const evening = $('hilalMapEve1').getAttribute('aria-pressed') === 'true' ? 1 : 0;
  hilalMap = hilalNewMap(ev, evening, steps || HILAL_STEPS, latMax || HILAL_LAT);
  hilalClearLayer();
  $('hilalMapResult').textContent = '';
  $('hilalMapInfo').textContent = 'Arahkan atau ketuk peta untuk melihat nilai satu sel.';
  hilalStatus('Menghitung resolusi ' + hilalResText(hilalMap.levels[0].g.res) + ' …', false);
  hilalDraw();
  hilalPump();
  return hilalMap;
}

function hilalClearLayer() {
  if (hilalLayer === null) {
    const canvas = document.createElement('canvas');
    canvas.width = HILAL_W;
    canvas.height = HILAL_H;
    const ctx = canvas.getContext('2d');
    hilalLayer = { canvas, ctx, img: ctx.createImageData(HILAL_W, HILAL_H) };
  }
  hilalLayer.img.data.fill(0);
  hilalLayer.ctx.clearRect(0, 0, HILAL_W, HILAL_H);
}

// Drops the map in progress: nothing of it is painted any more.
function hilalCancel() {
  const running = hilalMap !== null && hilalMap.finished === null;
  const waiting = hilalMap === null && hilalWaiting === hilalJob;
  if (!running && !waiting) return;
  hilalMap = null;
  hilalJob++;
  hilalClearLayer();
  hilalDraw();
  $('hilalMapResult').textContent = '';
  hilalStatus(HILAL_TEXT.cancelled, false);
}

// Called at the end of every calculation run that reaches the month results,
// with the month's conjunctions and the place; the map starts in a task of
// its own.
export function hilalMapShow(events, lat, lon, tz) {
  hilalRunInfo = { events, lat, lon, tz };
  const section = $('hilalMapBody');
  hilalMap = null;
  hilalJob++;
  if (events.length === 0) {
    section.hidden = true;
    hilalStatus(HILAL_TEXT.none, false);
    return;
  }
  section.hidden = false;
  const sel = $('hilalMapConj');
  sel.textContent = '';
  events.forEach((ev, n) => {
    const o = document.createElement('option');
    o.value = String(n);
    o.textContent = hijriName(ev.k) + ' • ijtimak ' + localFormat(ev.when, 0).slice(0, 16) + ' UTC';
    sel.appendChild(o);
  });
  sel.parentNode.hidden = events.length < 2;
  hilalEveLabels();
  // Once the section is (or has been) in view, after the run has shown its
  // results, and the first time a task for each costly preparation: the cell
  // layer, the outlines, the Workers, the map.
  const job = hilalJob;
  hilalWaiting = job;
  const steps = [
    () => { if (hilalLayer === null) hilalClearLayer(); },
    () => hilalOverlay(hilalTheme(), HILAL_W / Math.max(200, $('hilalMapCanvas').clientWidth || HILAL_W)),
    hilalWorkers,
    hilalStart,
  ];
  const next = () => {
    if (hilalJob !== job) return;
    steps.shift()();
    if (steps.length) setTimeout(next, 0);
  };
  whenInView($('hilalMapSection'), () => setTimeout(next, 0));
}

function hilalEveLabels() {
  const ev = hilalRunInfo.events[Number($('hilalMapConj').value) || 0];
  const day = isoUTC(ev.when);
  $('hilalMapEve0').textContent = 'Magrib ' + idDate(day) + ' • PKG 1';
  $('hilalMapEve1').textContent = 'Magrib ' + idDate(addDays(day, 1)) + ' • istikmal';
}

function hilalPickEvening(evening) {
  $('hilalMapEve0').setAttribute('aria-pressed', String(evening === 0));
  $('hilalMapEve1').setAttribute('aria-pressed', String(evening === 1));
  if (hilalRunInfo !== null && hilalRunInfo.events.length) hilalStart();
}

// The cell under a point of the canvas, from the finest level done there.
function hilalCellInfo(e) {
  const m = hilalMap;
  if (m === null) return;
  const canvas = $('hilalMapCanvas');
  const rect = canvas.getBoundingClientRect();
  const px = Math.floor((e.clientX - rect.left) / rect.width * HILAL_W);
  const py = Math.floor((e.clientY - rect.top) / rect.height * HILAL_H);
  if (px < 0 || px >= HILAL_W || py < 0 || py >= HILAL_H) return;
  const lv = hilalLevelAt(m, py);
  if (lv === null) return;
  const i = lv.rowOf[py];
  const j = lv.colOf[px];
  const x = i * lv.g.cols + j;
  $('hilalMapInfo').textContent = hilalCellText(lv.g, i, j, lv.sunset[x], lv.geo[x], lv.elong[x], lv.cls[x], m, hilalRunInfo.tz);
}

// The PNG: a title band (month, evening, criteria), the map, the legend.
function hilalPng() {
  const m = hilalMap;
  if (m === null) return;
  const c = hilalTheme();
  const css = getComputedStyle(document.documentElement);
  const out = document.createElement('canvas');
  const head = 120;
  const foot = 70;
  out.width = HILAL_W;
  out.height = HILAL_H + head + foot;
  const ctx = out.getContext('2d');
  ctx.fillStyle = css.getPropertyValue('--card').trim() || '#1b3047';
  ctx.fillRect(0, 0, out.width, out.height);
  ctx.fillStyle = c.ink;
  ctx.font = '700 34px system-ui, sans-serif';
  ctx.fillText('Peta Visibilitas Hilal • ' + hijriName(m.ev.k), 24, 46);
  ctx.font = '24px system-ui, sans-serif';
  const fine = hilalFinest(m);
  ctx.fillText('Magrib ' + idDate(m.day) + ' (UTC) • ijtimak ' + khgtMinute(m.conj) + ' UTC' +
    (fine ? ' • resolusi ' + hilalResText(fine.g.res) : ''), 24, 82);
  ctx.fillText(HILAL_TEXT.criteria, 24, 110);
  ctx.drawImage($('hilalMapCanvas'), 0, head);
  let x = 24;
  ctx.font = '22px system-ui, sans-serif';
  for (const [key, label] of hilalLegendItems()) {
    const rgb = c[key];
    ctx.fillStyle = hilalRgb(rgb);
    ctx.fillRect(x, head + HILAL_H + 24, 26, 26);
    ctx.fillStyle = c.ink;
    ctx.fillText(label, x + 34, head + HILAL_H + 46);
    x += 44 + ctx.measureText(label).width;
  }
  out.toBlob((blob) => {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = 'peta-hilal-' + m.day + '.png';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }, 'image/png');
}

function hilalLegendItems() {
  return HIJRI_CRITERIA.map((c) => [c.id, c.name]).concat([['aboveHi', 'Di atas ufuk'], ['below', 'Di bawah ufuk'],
    ['none', 'Matahari tidak terbenam']]);
}

function hilalRgb(rgb) {
  return 'rgb(' + rgb.map(Math.round).join(',') + ')';
}

// The legend's swatches in the colours of the theme shown.
function hilalLegendPaint() {
  const c = hilalTheme();
  const late = hilalMix(c.below, c.none, 0.45);
  const lateLine = hilalMix(c.below, c.none, 0.75);
  const fill = {
    below: hilalRgb(c.below), none: hilalRgb(c.none),
    above: 'linear-gradient(90deg, ' + hilalRgb(c.aboveLo) + ', ' + hilalRgb(c.aboveHi) + ')',
    late: 'repeating-linear-gradient(45deg, ' + hilalRgb(lateLine) + ' 0 2px, ' + hilalRgb(late) + ' 2px 6px)',
    place: c.place,
  };
  for (const crit of HIJRI_CRITERIA) fill[crit.id] = hilalRgb(c[crit.id]);
  for (const el of document.querySelectorAll('.hilal-sw[data-key]')) {
    const key = el.getAttribute('data-key');
    if (key === 'america') el.style.borderColor = c.america;
    else el.style.background = fill[key];
  }
}

// The legend's first lines: one per criterion, from the registry, a
// criterion listed after others counting only where those are not met.
function hilalLegendCriteria() {
  const list = document.querySelector('.hilal-legend');
  list.prepend(...HIJRI_CRITERIA.map((c, n) => {
    const li = document.createElement('li');
    const sw = document.createElement('span');
    sw.className = 'hilal-sw';
    sw.setAttribute('data-key', c.id);
    const later = n > 0 ? ', belum ' + HIJRI_CRITERIA.slice(0, n).map((x) => x.name).join(', ') : '';
    li.append(sw, c.name + ': ' + c.basis + later);
    return li;
  }));
}

export function wireHilalMap() {
  hilalLegendCriteria();
  $('hilalMapStatus').textContent = HILAL_TEXT.idle;
  $('hilalMapEve0').addEventListener('click', () => hilalPickEvening(0));
  $('hilalMapEve1').addEventListener('click', () => hilalPickEvening(1));
  $('hilalMapConj').addEventListener('change', () => {
    hilalEveLabels();
    hilalStart();
  });
  $('hilalMapPng').addEventListener('click', hilalPng);
  const canvas = $('hilalMapCanvas');
  canvas.addEventListener('pointermove', hilalCellInfo);
  canvas.addEventListener('click', hilalCellInfo);
  for (const id of ['day', 'lat', 'lon', 'tz']) $(id).addEventListener('input', hilalCancel);
  $('city').addEventListener('change', hilalCancel);
  // Theme changes repaint the cells in the new colours.
  new MutationObserver(() => {
    hilalLegendPaint();
    hilalRepaintAll();
    hilalDraw();
  }).observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
  window.addEventListener('resize', hilalQueueDraw);
  hilalLegendPaint();
}
