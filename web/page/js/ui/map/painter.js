// @ts-check
// ui/map/painter: the hilal map's canvas. It owns the cell layer (one pixel
// per quarter degree), the outlines drawn once per theme and width, the
// colours of each class (the criteria's from the registry), the legend's
// swatches, the markers and the PNG; it paints whatever map it is shown.

import { HIJRI_JUDGED, HIJRI_TESTED, HIJRI_VISIBILITY } from '../../logic/criteria.js';
import { placeDateTimeText, weekdayDateText } from '../../logic/format.js';
import {
  HILAL_BELOW, HILAL_NO_SUNSET, hilalCellAt, hilalLand, hilalMapDecision, hilalResText
} from '../../logic/hilalmap.js';
import { khgtMinute } from '../../logic/khgt.js';
import { hijriName } from '../../logic/lunar.js';
import { $ } from '../dom.js';
import { downloadBlob } from '../download.js';
import { t } from '../../text/text.js';

// Canvas pixels of the whole globe, a quarter degree each.
const HILAL_W = 1440;
const HILAL_H = 720;

// The map's layers, one per criterion judged at a place, in the registry's order: a rule's
// or a threshold's cells in its colour where it is met on its own (bit of the
// cell's met mask), a visibility criterion's coloured by its classes (vis:
// the map needs the visibility figures).
export const HILAL_LAYERS = HIJRI_JUDGED.map((c) => ({
  id: c.id, name: c.name, crit: c, vis: c.kind === 'graded', bit: c.kind === 'graded' ? 0 : 1 << HIJRI_TESTED.indexOf(c),
}));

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
  for (const c of HIJRI_TESTED) HILAL_COLORS[theme][c.id] = c.colors[theme];
}

let hilalLayer = null;
let hilalLines = null;
let hilalPaintQueued = false;
// What is painted: the map ({ levels, conj, ev, day, evening, rec, boundary })
// and the place marked ({ lat, lon, tz, zone }), either null.
const shown = { m: null, place: null, layer: HILAL_LAYERS[0], cursor: null };

/** The layer shown ({ id, name, crit, vis, bit }). */
export function hilalLayerShown() {
  return shown.layer;
}

/** Shows layer id: the legend follows, the cells are repainted from the figures held. */
export function hilalSetLayer(id) {
  shown.layer = HILAL_LAYERS.find((l) => l.id === id) || HILAL_LAYERS[0];
  hilalLegendCriteria();
  hilalLegendPaint();
  hilalRepaintAll();
}

function themeName() {
  return document.documentElement.getAttribute('data-theme') === 'light' ? 'light' : 'dark';
}

/** Shows map m (null: none) with the place marked; the caller repaints as blocks arrive. */
export function hilalShow(m, place) {
  shown.m = m;
  shown.place = place;
}

function hilalTheme() {
  return HILAL_COLORS[document.documentElement.getAttribute('data-theme') === 'light' ? 'light' : 'dark'];
}

// Canvas row -> cell row of a level (-1 off the grid), and column -> cell column.
export function hilalPixelRows(g) {
  const rows = new Int32Array(HILAL_H);
  for (let py = 0; py < HILAL_H; py++) {
    const cell = hilalCellAt(g, 90 - (py + 0.5) * 180 / HILAL_H, 0);
    rows[py] = cell === null ? -1 : cell.i;
  }
  return rows;
}

export function hilalPixelCols(g) {
  const cols = new Int32Array(HILAL_W);
  for (let px = 0; px < HILAL_W; px++) cols[px] = hilalCellAt(g, 0, (px + 0.5) * 360 / HILAL_W - 180).j;
  return cols;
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
  const layer = shown.layer;
  if (layer.vis) {
    const vc = layer.crit;
    const v = lv.vis ? lv.vis[vc.id][x] : NaN;
    return v === v ? vc.classes[vc.classOf(v)].colors[themeName()] : c.below;
  }
  if (lv.met[x] & layer.bit) return c[layer.crit.id];
  return hilalMix(c.aboveLo, c.aboveHi, Math.min(1, lv.geo[x] / 5));
}

// Canvas rows whose cells changed since the last frame: the frame paints
// them once, however many blocks came back in between.
const dirty = new Uint8Array(HILAL_H);
let dirtyRows = 0;

// Marks for the next frame the canvas rows that a level's cell rows [i0, i1) cover.
export function hilalPaintRows(m, lv, i0, i1) {
  for (let py = 0; py < HILAL_H; py++) {
    const i = lv.rowOf[py];
    if (i >= i0 && i < i1 && dirty[py] === 0) {
      dirty[py] = 1;
      dirtyRows++;
    }
  }
  hilalQueueDraw();
}

// Paints the marked rows of the map shown, a run of neighbouring rows at a time.
function hilalPaintDirty() {
  if (dirtyRows === 0) return;
  const m = shown.m;
  for (let py = 0; py < HILAL_H; py++) {
    if (dirty[py] === 0) continue;
    let end = py;
    while (end < HILAL_H && dirty[end] === 1) dirty[end++] = 0;
    if (m !== null) hilalPaintPixels(m, py, end);
    py = end;
  }
  dirtyRows = 0;
}

// Whether this machine keeps the low byte of a 32-bit word first (then a
// pixel's red, green, blue and alpha bytes read as one word from its low end).
const LITTLE_END = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;

// One opaque pixel as the 32-bit word the layer's bytes hold; channels truncated as a byte array stores them.
function pixelWord(rgb) {
  const [r, g, b] = [rgb[0] | 0, rgb[1] | 0, rgb[2] | 0];
  return (LITTLE_END ? (255 << 24) | (b << 16) | (g << 8) | r : (r << 24) | (g << 16) | (b << 8) | 255) >>> 0;
}

// Repaints canvas rows [py0, py1), each from the finest level done there,
// a pixel per word. Neighbouring canvas rows share a cell row: its colours
// are worked out once.
function hilalPaintPixels(m, py0, py1) {
  if (hilalLayer === null) return;
  const c = hilalTheme();
  const img = hilalLayer.img;
  const d = hilalLayer.words;
  let rowSrc = null;
  let rowBase = -1;
  let words = null;
  let late = null;
  for (let py = py0; py < py1; py++) {
    const src = hilalLevelAt(m, py);
    const o = py * HILAL_W;
    if (src === null) {
      d.fill(0, o, o + HILAL_W);
      continue;
    }
    const base = src.rowOf[py] * src.g.cols;
    if (rowSrc !== src || rowBase !== base) {
      const n = src.g.cols;
      // Per cell: its colour, then the hatching's line colour where its sunset is late.
      words = new Uint32Array(n * 2);
      late = new Uint8Array(n);
      for (let j = 0; j < n; j++) {
        const col = hilalCellColor(c, m, src, base + j);
        late[j] = src.sunset[base + j] >= m.boundary ? 1 : 0;
        words[2 * j] = pixelWord(late[j] ? hilalMix(col, c.none, 0.45) : col);
        words[2 * j + 1] = late[j] ? pixelWord(hilalMix(col, c.none, 0.75)) : words[2 * j];
      }
      rowSrc = src;
      rowBase = base;
    }
    const cols = src.colOf;
    for (let px = 0; px < HILAL_W; px++) {
      const j = cols[px];
      d[o + px] = words[2 * j + (late[j] && (px + py) % 8 < 2 ? 1 : 0)];
    }
  }
  hilalLayer.ctx.putImageData(img, 0, 0, 0, py0, HILAL_W, py1 - py0);
  hilalQueueDraw();
}

// The whole layer again (a new theme), a band of rows per task.
function hilalRepaintAll() {
  const m = shown.m;
  if (m === null || hilalLayer === null) return;
  const band = 60;
  const step = (py) => {
    if (shown.m !== m || py >= HILAL_H) return;
    hilalPaintPixels(m, py, Math.min(HILAL_H, py + band));
    setTimeout(() => step(py + band), 0);
  };
  step(0);
}

function hilalQueueDraw() {
  if (hilalPaintQueued) return;
  hilalPaintQueued = true;
  requestAnimationFrame(() => {
    hilalPaintDirty();
    hilalPaintQueued = false;
    hilalDraw();
  });
}

// Canvas pixels per pixel shown, so lines and markers keep their size on screen.
function hilalScale() {
  const canvas = $('hilalMapCanvas');
  return HILAL_W / Math.max(200, canvas.clientWidth || HILAL_W);
}

// The part of the world on the canvas: from world pixel (x0, y0), s times
// larger (s 1: the whole world). The cells, the outlines and the markers are
// all drawn through it, so a region is as sharp as the world.
const view = { x0: 0, y0: 0, s: 1 };

/** Shows a region: west and east longitude and the top latitude, degrees; null for the world. */
export function hilalSetView(r) {
  if (r === null) {
    Object.assign(view, { x0: 0, y0: 0, s: 1 });
  } else {
    const s = 360 / (r.east - r.west);
    const [x0] = hilalXY(0, r.west);
    const [, top] = hilalXY(r.top, 0);
    Object.assign(view, { x0, y0: Math.max(0, Math.min(HILAL_H - HILAL_H / s, top)), s });
  }
  hilalQueueDraw();
}

function viewTransform(ctx) {
  ctx.setTransform(view.s, 0, 0, view.s, -view.x0 * view.s, -view.y0 * view.s);
}

/** The keyboard's cell: {lat, lon} (degrees) outlined on the map, or null. */
export function hilalSetCursor(pt) {
  shown.cursor = pt;
  hilalQueueDraw();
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
export function hilalDraw() {
  const canvas = $('hilalMapCanvas');
  const ctx = canvas.getContext('2d');
  const c = hilalTheme();
  const k = hilalScale();
  ctx.fillStyle = hilalRgb(c.none);
  ctx.fillRect(0, 0, HILAL_W, HILAL_H);
  if (hilalLayer !== null) {
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(hilalLayer.canvas, view.x0, view.y0, HILAL_W / view.s, HILAL_H / view.s, 0, 0, HILAL_W, HILAL_H);
    ctx.imageSmoothingEnabled = true;
  }
  ctx.drawImage(hilalOverlay(c, k), 0, 0);
  ctx.save();
  viewTransform(ctx);
  hilalMarkers(ctx, c, k / view.s);
  ctx.restore();
}

function hilalMarkers(ctx, c, k) {
  const m = shown.m;
  if (m !== null && m.evening === 0 && m.rec.hit) hilalMarker(ctx, c, m.rec.hit.lat, m.rec.hit.lon, 'ring', k);
  const fine = m !== null ? hilalFinest(m) : null;
  if (fine !== null && m.evening === 0) {
    const d = hilalMapDecision(fine.p1, fine.p2, m.conj, m.rec);
    if (d.hit) hilalMarker(ctx, c, d.hit.lat, d.hit.lon, 'diamond', k);
  } else if (fine !== null && fine.p1) {
    hilalMarker(ctx, c, fine.p1.lat, fine.p1.lon, 'diamond', k);
  }
  if (shown.place !== null) hilalMarker(ctx, c, shown.place.lat, shown.place.lon, 'place', k);
  if (shown.cursor !== null) hilalMarker(ctx, c, shown.cursor.lat, shown.cursor.lon, 'cursor', k);
}

// Graticule, land and the American region, drawn once per theme and shown
// width rather than on every frame.
function hilalOverlay(c, k) {
  const at = view.x0 + ',' + view.y0 + ',' + view.s;
  if (hilalLines !== null && hilalLines.c === c && hilalLines.k === k && hilalLines.at === at) return hilalLines.canvas;
  const canvas = hilalLines !== null ? hilalLines.canvas : document.createElement('canvas');
  canvas.width = HILAL_W;
  canvas.height = HILAL_H;
  const ctx = canvas.getContext('2d');
  viewTransform(ctx);
  // Widths in world pixels, drawn s times larger.
  const w = (px) => px / view.s;
  ctx.lineWidth = w(Math.max(1, 0.8 * k));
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
  const land = hilalLand();
  ctx.strokeStyle = c.land;
  ctx.lineWidth = w(Math.max(1, 0.9 * k));
  ctx.beginPath();
  land.rings.forEach((r) => hilalRingPath(ctx, r));
  ctx.stroke();
  ctx.strokeStyle = c.america;
  ctx.lineWidth = w(2 * k);
  ctx.setLineDash([w(5 * k), w(3 * k)]);
  ctx.beginPath();
  land.america.forEach((r) => hilalRingPath(ctx, r));
  ctx.stroke();
  hilalLines = { c, k, at, canvas };
  return canvas;
}

function hilalMarker(ctx, c, lat, lon, kind, k) {
  const [x, y] = hilalXY(lat, lon);
  const r = 6 * k;
  ctx.lineWidth = 2 * k;
  ctx.beginPath();
  if (kind === 'cursor') {
    ctx.rect(x - 1.4 * r, y - 1.4 * r, 2.8 * r, 2.8 * r);
    ctx.strokeStyle = c.halo;
    ctx.lineWidth = 4 * k;
    ctx.stroke();
    ctx.strokeStyle = c.ink;
    ctx.lineWidth = 2 * k;
    ctx.stroke();
    return;
  }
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
export function hilalFinest(m) {
  for (let L = m.levels.length - 1; L >= 0; L--) if (m.levels[L].rowsLeft === 0) return m.levels[L];
  return null;
}

export function hilalClearLayer() {
  if (hilalLayer === null) {
    const canvas = document.createElement('canvas');
    canvas.width = HILAL_W;
    canvas.height = HILAL_H;
    const ctx = canvas.getContext('2d');
    const img = ctx.createImageData(HILAL_W, HILAL_H);
    hilalLayer = { canvas, ctx, img, words: new Uint32Array(img.data.buffer) };
  }
  hilalLayer.img.data.fill(0);
  hilalLayer.ctx.clearRect(0, 0, HILAL_W, HILAL_H);
  dirty.fill(0);
  dirtyRows = 0;
}

// The legend as the page shows it, for the PNG: [kind, text] per visible
// line, kind a colour key ("key:odeh:B"), "late", "america", "ring",
// "diamond", "place", or null for a line without a swatch.
function hilalLegendLines() {
  const out = [];
  for (const li of /** @type {NodeListOf<HTMLElement>} */ (document.querySelectorAll('.hilal-legend li'))) {
    if (li.style.display === 'none') continue;
    const sw = li.querySelector('.hilal-sw');
    const key = sw ? sw.getAttribute('data-key') : null;
    let kind = null;
    if (sw && sw.classList.contains('witness')) kind = 'ring';
    else if (sw && sw.classList.contains('finest')) kind = 'diamond';
    else if (key === 'place' || key === 'america' || key === 'late') kind = key;
    else if (key) kind = 'key:' + key;
    out.push([kind, li.textContent.trim()]);
  }
  return out;
}

// One legend swatch of the PNG, 26 px, at x, y (top left).
function hilalPngSwatch(ctx, c, kind, x, y) {
  const s = 26;
  if (kind === 'ring' || kind === 'diamond' || kind === 'place') {
    ctx.save();
    ctx.translate(x + s / 2 - (180 / 360) * HILAL_W, y + s / 2 - (90 / 180) * HILAL_H);
    hilalMarker(ctx, c, 0, 0, kind, 1.6);
    ctx.restore();
    return;
  }
  if (kind === 'america') {
    ctx.setLineDash([6, 4]);
    ctx.lineWidth = 3;
    ctx.strokeStyle = c.america;
    ctx.strokeRect(x + 2, y + 2, s - 4, s - 4);
    ctx.setLineDash([]);
    return;
  }
  if (kind === 'late') {
    ctx.fillStyle = hilalRgb(hilalMix(c.below, c.none, 0.45));
    ctx.fillRect(x, y, s, s);
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, s, s);
    ctx.clip();
    ctx.strokeStyle = hilalRgb(hilalMix(c.below, c.none, 0.75));
    ctx.lineWidth = 3;
    for (let d = -s; d < s; d += 8) {
      ctx.beginPath();
      ctx.moveTo(x + d, y + s);
      ctx.lineTo(x + d + s, y);
      ctx.stroke();
    }
    ctx.restore();
    return;
  }
  const key = kind.slice(4);
  if (key === 'above') {
    const g = ctx.createLinearGradient(x, 0, x + s, 0);
    g.addColorStop(0, hilalRgb(c.aboveLo));
    g.addColorStop(1, hilalRgb(c.aboveHi));
    ctx.fillStyle = g;
  } else {
    const rgb = key.includes(':') ? hilalKeyColor(c, key) : c[key];
    ctx.fillStyle = rgb ? hilalRgb(rgb) : 'transparent';
  }
  ctx.fillRect(x, y, s, s);
}

// The PNG: a title band (month, the evening's local date, criteria), the
// map, and every line of the legend, wrapped.
export function hilalPng() {
  const m = shown.m;
  if (m === null) return;
  const c = hilalTheme();
  const css = getComputedStyle(document.documentElement);
  const out = document.createElement('canvas');
  const head = 120;
  const font = '22px system-ui, sans-serif';
  const rowH = 36;
  // Lay the legend out first: its rows set the height.
  const measure = out.getContext('2d');
  measure.font = font;
  const items = [];
  let x = 24;
  let row = 0;
  for (const [kind, label] of hilalLegendLines()) {
    const w = (kind ? 34 : 0) + measure.measureText(label).width;
    if (x > 24 && x + w > HILAL_W - 24) {
      x = 24;
      row++;
    }
    items.push({ kind, label, x, row });
    x += w + 30;
  }
  out.width = HILAL_W;
  out.height = head + HILAL_H + 20 + (row + 1) * rowH + 16;
  const ctx = out.getContext('2d');
  ctx.fillStyle = css.getPropertyValue('--card').trim() || '#1b3047';
  ctx.fillRect(0, 0, out.width, out.height);
  ctx.fillStyle = c.ink;
  ctx.font = '700 34px system-ui, sans-serif';
  ctx.fillText(t('map.png.title', { month: hijriName(m.ev.k), date: weekdayDateText(m.day) }), 24, 46);
  ctx.font = '24px system-ui, sans-serif';
  const fine = hilalFinest(m);
  const tz = shown.place ? shown.place.tz : 0;
  const zone = shown.place ? shown.place.zone : null;
  ctx.fillText(t('map.png.conj', { local: placeDateTimeText(m.conj, tz, zone), utc: khgtMinute(m.conj),
    res: fine ? hilalResText(fine.g.res) : null }), 24, 82);
  const vc = shown.layer.crit;
  ctx.fillText(t('map.png.criterion', { name: vc.name, basis: t('crit.' + vc.id + '.basis') }), 24, 110);
  ctx.drawImage($('hilalMapCanvas'), 0, head);
  ctx.font = font;
  for (const it of items) {
    const y = head + HILAL_H + 20 + it.row * rowH;
    if (it.kind) hilalPngSwatch(ctx, c, it.kind, it.x, y);
    ctx.fillStyle = c.ink;
    ctx.fillText(it.label, it.x + (it.kind ? 34 : 0), y + 21);
  }
  out.toBlob((blob) => downloadBlob('peta-hilal-' + m.day + (shown.layer === HILAL_LAYERS[0] ? '' : '-' + vc.id) + '.png', blob), 'image/png');
}

// The colour of a legend key: a theme colour, a calendar criterion's, or
// "odeh:B", a visibility class's.
function hilalKeyColor(c, key) {
  const at = key.indexOf(':');
  if (at < 0) return c[key];
  const vc = HIJRI_VISIBILITY.find((x) => x.id === key.slice(0, at));
  return vc.classes.find((k) => k.id === key.slice(at + 1)).colors[themeName()];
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
  for (const crit of HIJRI_TESTED) fill[crit.id] = hilalRgb(c[crit.id]);
  for (const el of /** @type {NodeListOf<HTMLElement>} */ (document.querySelectorAll('.hilal-sw[data-key]'))) {
    const key = el.getAttribute('data-key');
    if (key === 'america') el.style.borderColor = c.america;
    else if (key.includes(':')) el.style.background = hilalRgb(hilalKeyColor(c, key));
    else el.style.background = fill[key];
  }
}

// The legend's first lines, for the layer shown: a calendar criterion's
// line (its basis); a visibility criterion's formula, then one line per
// class. The line of cells above but short of the criterion belongs to the
// calendar criteria's layers only.
function hilalLegendCriteria() {
  const list = document.querySelector('.hilal-legend');
  for (const li of list.querySelectorAll('li[data-layer]')) li.remove();
  const line = (key, text) => {
    const li = document.createElement('li');
    li.setAttribute('data-layer', shown.layer.id);
    if (key !== null) {
      const sw = document.createElement('span');
      sw.className = 'hilal-sw';
      sw.setAttribute('data-key', key);
      li.append(sw);
    }
    li.append(text);
    return li;
  };
  const vc = shown.layer.crit;
  const lines = !shown.layer.vis
    ? [line(vc.id, vc.name + ': ' + t('crit.' + vc.id + '.basis'))]
    : [line(null, vc.name + ': ' + t('crit.' + vc.id + '.basis'))]
      .concat(vc.classes.map((k) => line(vc.id + ':' + k.id, t('crit.class', { crit: vc.id, cls: k.id }))));
  list.prepend(...lines);
  const above = list.querySelector('.hilal-sw[data-key="above"]');
  if (above) /** @type {HTMLElement} */ (above.parentNode).style.display = shown.layer.vis ? 'none' : '';
}

/** The costly preparations, each a task of its own: the cell layer, then the outlines. */
export const HILAL_PREPARE = [
  () => { if (hilalLayer === null) hilalClearLayer(); },
  () => hilalOverlay(hilalTheme(), hilalScale()),
];

/** The cell under a pointer event on the canvas: { lv, i, j, x } from the finest level done there, or null. */
export function hilalCellUnder(e) {
  const rect = $('hilalMapCanvas').getBoundingClientRect();
  return hilalCellAtPixel(Math.floor(view.x0 + (e.clientX - rect.left) / rect.width * HILAL_W / view.s),
    Math.floor(view.y0 + (e.clientY - rect.top) / rect.height * HILAL_H / view.s));
}

/** The cell at a point (degrees), as hilalCellUnder gives it. */
export function hilalCellAtPoint(lat, lon) {
  const [x, y] = hilalXY(lat, lon);
  return hilalCellAtPixel(Math.min(HILAL_W - 1, Math.floor(x)), Math.min(HILAL_H - 1, Math.floor(y)));
}

function hilalCellAtPixel(px, py) {
  const m = shown.m;
  if (m === null) return null;
  if (px < 0 || px >= HILAL_W || py < 0 || py >= HILAL_H) return null;
  const lv = hilalLevelAt(m, py);
  if (lv === null) return null;
  const i = lv.rowOf[py];
  const j = lv.colOf[px];
  return { lv, i, j, x: i * lv.g.cols + j };
}

/** Wires the legend and the repaint on a theme change or a resize. */
export function wirePainter() {
  hilalLegendCriteria();
  // Theme changes repaint the cells in the new colours.
  new MutationObserver(() => {
    hilalLegendPaint();
    hilalRepaintAll();
    hilalDraw();
  }).observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
  window.addEventListener('resize', hilalQueueDraw);
  hilalLegendPaint();
}
