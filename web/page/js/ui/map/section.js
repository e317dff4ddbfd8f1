// @ts-check
// ui/map/section: the section "Peta Visibilitas Hilal". For a conjunction of
// the month and one of its two evenings, the cells are computed by the
// Worker pool, coarse to fine, and each block of rows is painted as it comes
// back. A new run, a change of the inputs or of the evening cancels the map
// in progress: its late answers are dropped unpainted. This file owns the
// map in progress, the controls, the status and the result lines.

import { engineFailure } from '../../logic/engine.js';
import { dateText, dateTimeText } from '../../logic/format.js';
import {
  HILAL_ABOVE, HILAL_STEPS, hilalCellText, hilalClassCriterion, hilalColLon, hilalEarlier, hilalGrid, hilalResText, hilalResultLines,
  hilalRowLat, hilalVisibilityText
} from '../../logic/hilalmap.js';
import { hilalIndonesiaText } from '../../logic/hilalsummary.js';
import { khgtGlobal } from '../../logic/khgt.js';
import { hijriName } from '../../logic/lunar.js';
import { placeNearText } from '../../logic/places.js';
import { addDays, isoUTC, tUTC } from '../../logic/time.js';
import { $, addOptions } from '../dom.js';
import { cityRows } from '../state.js';
import { whenInView } from '../onview.js';
import {
  HILAL_LAYERS, HILAL_PREPARE, hilalCellAtPoint, hilalCellUnder, hilalClearLayer, hilalDraw, hilalFinest, hilalLayerShown,
  hilalPaintRows, hilalPixelCols, hilalPng, hilalPixelRows, hilalSetCursor, hilalSetLayer, hilalSetView, hilalShow,
  wirePainter
} from './painter.js';
import { poolRelease, poolServe, poolStart } from './pool.js';
import { say, t } from '../../text/text.js';

const HILAL_LAT = 90;
// Cells per request to a Worker: a few milliseconds of work, so a
// cancellation or the next evening waits for little.
const HILAL_BLOCK_CELLS = 720;

// Regions to zoom to: [id, west, east longitude, centre latitude], degrees
// (named by the page's text 'map.region.' + id); the height follows the map's 2:1 shape.
/** @type {Array<[string, number, number, number]>} */
const HILAL_REGIONS = [
  ['world', -180, 180, 0],
  ['indonesia', 92, 144, -2.5],
  ['mecca', 20, 70, 24],
  ['america', -170, -30, 15],
];
// Keyboard steps: one cell of the finest level shown, five with Shift.
const HILAL_KEY_STEP = 5;
// The map's Workers are let go once it has been out of view (or the page
// hidden) this long, ms; the next map starts new ones.
const HILAL_LET_GO_MS = 60000;


let hilalJob = 0;
let hilalMap = null;
let hilalRunInfo = null;
// The job number of a map asked for and not yet started (-1: none).
let hilalWaiting = -1;
// Whether the progress and the result lines wait for the next frame.
let hilalProgressQueued = false;

// When the user acted: the time stamp of the event being handled (a click, a
// change), else now. A map's time counts from there.
function actionTime() {
  const e = window.event;
  return e && e.timeStamp > 0 ? e.timeStamp : performance.now();
}

// The map shown, to the painter; the pool serves its blocks.
function hilalSetMap(m) {
  hilalMap = m;
  hilalShow(m, hilalRunInfo);
}

// A map in progress or done: its levels (2, 1, 0.5 degrees), the blocks
// still to ask for, and the earliest witnesses found so far per level;
// asked: when the user asked for it (performance.now() time).
function hilalNewMap(ev, evening, steps, latMax, asked) {
  const day = addDays(isoUTC(ev.when), evening);
  const levels = steps.map((res) => {
    const g = hilalGrid(res, latMax);
    return {
      g, sunset: new Float64Array(g.size).fill(NaN), geo: new Float64Array(g.size), elong: new Float64Array(g.size),
      cls: new Uint8Array(g.size), met: new Uint16Array(g.size), rowDone: new Uint8Array(g.rows), rowsLeft: g.rows, p1: null, p2: null,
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
    rec: khgtGlobal(ev.when), levels, queue, started: asked, finished: null, shownMs: null, linesOf: null, error: null,
    vis: hilalLayerShown().vis,
  };
}

// The next block of the current map for the pool, or null.
function hilalNextBlock() {
  const m = hilalMap;
  if (m === null || m.finished !== null || m.error !== null || m.queue.length === 0) return null;
  const b = m.queue.shift();
  const lv = m.levels[b.L];
  return { id: m.job + ':' + b.L + ':' + b.i0, day: m.day, res: lv.g.res, latMax: lv.g.latMax,
    i0: b.i0, i1: b.i1, conj: m.conj, vis: m.vis };
}

// One block back from a Worker: kept and painted when it belongs to the map
// shown now, dropped otherwise.
function hilalAnswer(out) {
  const m = hilalMap;
  const [job, L] = String(out.id).split(':').map(Number);
  if (m !== null && job === m.job && m.error === null) {
    if (out.error) {
      m.error = out.error;
      hilalStatus(say(m.error), true);
    } else {
      const lv = m.levels[L];
      const at = out.i0 * lv.g.cols;
      lv.sunset.set(out.sunset, at);
      lv.geo.set(out.geo, at);
      lv.elong.set(out.elong, at);
      lv.cls.set(out.cls, at);
      lv.met.set(out.met, at);
      if (out.vis) {
        if (!lv.vis) lv.vis = {};
        for (const id of Object.keys(out.vis)) {
          if (!lv.vis[id]) lv.vis[id] = new Float32Array(lv.g.size).fill(NaN);
          lv.vis[id].set(out.vis[id], at);
        }
      }
      for (let i = out.i0; i < out.i1; i++) lv.rowDone[i] = 1;
      lv.rowsLeft -= out.i1 - out.i0;
      lv.p1 = hilalEarlier(lv.p1, out.p1);
      lv.p2 = hilalEarlier(lv.p2, out.p2);
      hilalPaintRows(m, lv, out.i0, out.i1);
      if (m.levels.every((x) => x.rowsLeft === 0)) m.finished = performance.now();
      hilalProgressSoon();
    }
  }
}

function hilalStatus(text, isError) {
  const el = $('hilalMapStatus');
  el.textContent = text;
  el.className = isError ? 'error' : '';
}

// The progress, written in the next frame, once however many blocks came back.
function hilalProgressSoon() {
  if (hilalProgressQueued) return;
  hilalProgressQueued = true;
  requestAnimationFrame(() => {
    hilalProgressQueued = false;
    if (hilalMap !== null && hilalMap.error === null) hilalProgress(hilalMap);
  });
}

// Progress line, and once a level is complete the comparison of its search
// with the sampled decision, written once per level. The time is the user's:
// from the action that asked for the map to the frame that shows it whole.
function hilalProgress(m) {
  const tz = hilalRunInfo.tz;
  const fine = hilalFinest(m);
  const working = m.levels.find((lv) => lv.rowsLeft > 0);
  if (working) {
    const done = working.g.rows - working.rowsLeft;
    hilalStatus(t('map.busy', { res: hilalResText(working.g.res), percent: Math.floor(100 * done / working.g.rows) }), false);
  } else {
    if (m.shownMs === null) m.shownMs = performance.now() - m.started;
    hilalStatus(t('map.done', { res: hilalResText(fine.g.res), cells: fine.g.size, ms: Math.round(m.shownMs) }), false);
  }
  if (fine === null || m.linesOf === fine) return;
  m.linesOf = fine;
  const lines = hilalResultLines(m.evening, m.rec, m.conj, fine, tz, (lat, lon) => say(placeNearText(cityRows(), lat, lon)), hilalRunInfo.zone);
  $('hilalMapResult').textContent = lines.map(say).join('\n');
}

// Starts the map of the chosen conjunction and evening, asked for at asked
// (performance.now() time); cancels the one in progress.
function hilalStart(asked = actionTime()) {
  const info = hilalRunInfo;
  const ev = info.events[Number($('hilalMapConj').value) || 0];
  const evening = $('hilalMapEve1').getAttribute('aria-pressed') === 'true' ? 1 : 0;
  hilalSetMap(hilalNewMap(ev, evening, HILAL_STEPS, HILAL_LAT, asked));
  hilalClearLayer();
  $('hilalMapResult').textContent = '';
  hilalSummary(ev);
  $('hilalMapInfo').textContent = t('map.pointHint');
  hilalStatus(t('map.starting', { res: hilalResText(hilalMap.levels[0].g.res) }), false);
  hilalDraw();
  poolServe({ next: hilalNextBlock, answer: hilalAnswer });
  return hilalMap;
}

// The sentence for Indonesia above the map; an evening the engine cannot do has none.
function hilalSummary(ev) {
  let text = '';
  try {
    text = say(hilalIndonesiaText(ev));
  } catch (e) {
    if (!engineFailure(e)) throw e;
  }
  $('hilalMapSummary').textContent = text;
  $('hilalMapSummary').hidden = text === '';
}

// Shows a region (HILAL_REGIONS id) on the canvas.
function hilalZoom(id) {
  const r = HILAL_REGIONS.find((x) => x[0] === id) || HILAL_REGIONS[0];
  const [, west, east, lat] = r;
  hilalSetView(r === HILAL_REGIONS[0] ? null : { west, east, top: Math.min(90, lat + 90 * (east - west) / 360) });
  hilalKeyCursor = null;
  hilalSetCursor(null);
}

// The keyboard's cell, {lat, lon} in degrees, or null before the first key.
let hilalKeyCursor = null;

function hilalShowCell(cell) {
  if (cell === null) return;
  const { lv, i, j, x } = cell;
  let text = say(hilalCellText(lv.g, i, j, lv.sunset[x], lv.geo[x], lv.elong[x], lv.cls[x], hilalMap, hilalRunInfo.tz, hilalRunInfo.zone));
  const layer = hilalLayerShown();
  if (layer.vis && lv.vis) text += ' • ' + say(hilalVisibilityText(layer.crit, lv.vis[layer.crit.id][x]));
  // A layer's own verdict where the cell's class does not give it: a rule's
  // where the class names another rule, a threshold's wherever the Moon is up.
  const named = hilalClassCriterion(lv.cls[x]);
  const own = layer.crit.kind === 'threshold' ? lv.cls[x] >= HILAL_ABOVE : named !== null && named !== layer.crit;
  if (!layer.vis && own) {
    text += ' • ' + t('map.layerVerdict', { name: layer.crit.name, met: Boolean(lv.met[x] & layer.bit), also: Boolean(named) });
  }
  const near = say(placeNearText(cityRows(), hilalRowLat(lv.g, i), hilalColLon(lv.g, j)));
  if (near) text += ' • ' + near;
  $('hilalMapInfo').textContent = text;
}

// Arrow keys on the focused map move a cell outline and read its values;
// the first key starts at the place of the calculation.
function hilalKey(e) {
  const moves = { ArrowUp: [1, 0], ArrowDown: [-1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
  const mv = moves[e.key];
  if (!mv || hilalMap === null || hilalRunInfo === null) return;
  e.preventDefault();
  const fine = hilalFinest(hilalMap) || hilalMap.levels[0];
  const step = fine.g.res * (e.shiftKey ? HILAL_KEY_STEP : 1);
  if (hilalKeyCursor === null) {
    hilalKeyCursor = { lat: hilalRunInfo.lat, lon: hilalRunInfo.lon };
  } else {
    const lat = Math.max(-89.75, Math.min(89.75, hilalKeyCursor.lat + mv[0] * step));
    let lon = hilalKeyCursor.lon + mv[1] * step;
    if (lon >= 180) lon -= 360;
    if (lon < -180) lon += 360;
    hilalKeyCursor = { lat, lon };
  }
  hilalSetCursor(hilalKeyCursor);
  hilalShowCell(hilalCellAtPoint(hilalKeyCursor.lat, hilalKeyCursor.lon));
}

// Drops the map in progress: nothing of it is painted any more.
function hilalCancel() {
  const running = hilalMap !== null && hilalMap.finished === null;
  const waiting = hilalMap === null && hilalWaiting === hilalJob;
  if (!running && !waiting) return;
  hilalSetMap(null);
  hilalJob++;
  hilalClearLayer();
  hilalDraw();
  $('hilalMapResult').textContent = '';
  hilalStatus(t('map.cancelled'), false);
}

// Called at the end of every calculation run that reaches the month results,
// with the month's conjunctions and the place; the map starts in a task of
// its own. The place's zone: its IANA zone, whose offset in force at each
// instant the local times take; null for a typed offset tz, which then holds.
/** @param {Array<{k: number, when: number}>} events @param {import('../../logic/location.js').Place} place */
export function hilalMapShow(events, place) {
  hilalRunInfo = { events, lat: place.lat, lon: place.lon, tz: place.tz, zone: place.zone || null };
  const section = $('hilalMapBody');
  hilalSetMap(null);
  hilalJob++;
  if (events.length === 0) {
    section.hidden = true;
    hilalStatus(t('conj.noEvent'), false);
    return;
  }
  section.hidden = false;
  const sel = $('hilalMapConj');
  sel.textContent = '';
  addOptions(sel, events.map((ev, n) => [n, t('map.conjOption', { month: hijriName(ev.k), when: dateTimeText(ev.when, 0, 'UTC') })]));
  sel.parentNode.hidden = events.length < 2;
  hilalEveLabels();
  // Once the section is (or has been) in view: the Workers first, in a task
  // of their own (they load the kernel on their threads while the page
  // prepares), then, after
  // the run has shown its results, a task for each costly preparation the
  // first time (the cell layer, the outlines) and the map. Its time counts
  // from the user's action, or from the moment the section came into view
  // when it waited for that.
  const job = hilalJob;
  hilalWaiting = job;
  // Whatever the last map's status said, this one is asked for.
  hilalStatus(t('map.waiting'), false);
  let asked = actionTime();
  let waited = false;
  const steps = [...HILAL_PREPARE, () => hilalStart(asked)];
  const next = () => {
    if (hilalJob !== job) return;
    steps.shift()();
    if (steps.length) setTimeout(next, 0);
  };
  whenInView($('hilalMapSection'), () => {
    if (waited) asked = performance.now();
    setTimeout(() => { if (hilalJob === job) poolStart(); }, 0);
    setTimeout(next, 0);
  });
  waited = true;
}

// The map of one conjunction asked for from elsewhere (a month of the
// calendar) at the place of the last calculation, which the month results
// keep; false when no calculation has shown a place yet.
export function hilalMapShowEvent(ev) {
  if (hilalRunInfo === null) return false;
  hilalMapShow([ev], hilalRunInfo);
  return true;
}

function hilalEveLabels() {
  const ev = hilalRunInfo.events[Number($('hilalMapConj').value) || 0];
  const day = isoUTC(ev.when);
  $('hilalMapEve0').textContent = t('map.evening0', { date: dateText(day) });
  $('hilalMapEve1').textContent = t('map.evening1', { date: dateText(addDays(day, 1)) });
}

function hilalPickEvening(evening) {
  $('hilalMapEve0').setAttribute('aria-pressed', String(evening === 0));
  $('hilalMapEve1').setAttribute('aria-pressed', String(evening === 1));
  if (hilalRunInfo !== null && hilalRunInfo.events.length) hilalStart();
}

// The cell under a point of the canvas, from the finest level done there.
function hilalCellInfo(e) {
  hilalShowCell(hilalCellUnder(e));
}

// Another layer: repainted from the figures held, or, when the map was made
// without the visibility figures, made again with them.
function hilalPickLayer() {
  const id = $('hilalMapLayer').value;
  hilalSetLayer(id);
  if (hilalLayerShown().vis && hilalMap !== null && !hilalMap.vis && hilalRunInfo !== null && hilalRunInfo.events.length) hilalStart();
}

// The Workers hold a kernel and an engine each: on a page that stays open
// for days they go once nobody has looked at the map for a while (a map still
// being computed keeps them until it is done).
let hilalLetGoTimer = 0;
let hilalInView = false;

function hilalLetGoLater() {
  clearTimeout(hilalLetGoTimer);
  hilalLetGoTimer = setTimeout(() => { if (!poolRelease()) hilalLetGoLater(); }, HILAL_LET_GO_MS);
}

function hilalSeen() {
  if (hilalInView && !document.hidden) clearTimeout(hilalLetGoTimer);
  else hilalLetGoLater();
}

function wireLetGo() {
  if (typeof IntersectionObserver !== 'function') return;
  new IntersectionObserver((entries) => {
    hilalInView = entries[entries.length - 1].isIntersecting;
    hilalSeen();
  }).observe($('hilalMapSection'));
  document.addEventListener('visibilitychange', hilalSeen);
}

export function wireHilalMap() {
  $('hilalMapStatus').textContent = t('map.idle');
  $('hilalMapEve0').addEventListener('click', () => hilalPickEvening(0));
  $('hilalMapEve1').addEventListener('click', () => hilalPickEvening(1));
  $('hilalMapConj').addEventListener('change', () => {
    hilalEveLabels();
    hilalStart();
  });
  $('hilalMapPng').addEventListener('click', hilalPng);
  const layers = $('hilalMapLayer');
  addOptions(layers, HILAL_LAYERS.map((l) => [l.id, l.name]));
  layers.addEventListener('change', hilalPickLayer);
  const zoom = $('hilalMapZoom');
  for (const [id] of HILAL_REGIONS) zoom.appendChild(new Option(t('map.region.' + id), id));
  zoom.addEventListener('change', () => hilalZoom(zoom.value));
  const canvas = $('hilalMapCanvas');
  canvas.addEventListener('keydown', hilalKey);
  canvas.addEventListener('pointermove', hilalCellInfo);
  canvas.addEventListener('click', hilalCellInfo);
  // A typed edit makes the map in progress wrong; a city chosen from the list
  // is itself a run (ui/location), which starts the map afresh.
  for (const id of ['day', 'lat', 'lon', 'tz']) $(id).addEventListener('input', hilalCancel);
  wirePainter();
  wireLetGo();
}
