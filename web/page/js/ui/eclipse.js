// @ts-check
// ui/eclipse: the "Gerhana" section — the next eclipses from the chosen date
// and what the place sees of the chosen one (contacts in local time, the
// horizon, magnitude, duration, the salat gerhana window, a diagram), with
// print, CSV and .ics; and the same for every Indonesian place of the city
// table, computed in slices with progress, cancellable.

import { engineFailure } from '../logic/engine.js';
import { eclipses, localEclipse, sameEclipse } from '../logic/eclipse.js';
import { csvText, icsCalendar } from '../logic/export.js';
import { dateText, dateTimeText, digits, signed, zoneShort } from '../logic/format.js';
import { WIB } from '../logic/mabims.js';
import { durationText } from '../logic/notation.js';
import { DAY_MS, HOUR_MS, isoUTC, localFormat, tUTC, zoneOffsetAt } from '../logic/time.js';
import { t } from '../text/text.js';
import { $, el, failureShown, outMetrics } from './dom.js';
import { downloadText } from './download.js';
import { whenInView } from './onview.js';
import { cityRows } from './state.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
// How many eclipses the list offers, and how far ahead it looks.
const LIST_COUNT = 8;
const LIST_SPAN_MS = 3 * 366 * DAY_MS;
const LUNAR_ORDER = ['P1', 'U1', 'U2', 'max', 'U3', 'U4', 'P4'];
const SOLAR_ORDER = ['C1', 'C2', 'max', 'C3', 'C4'];
// Indonesia's zones: the places of the kab/kota table.
const ID_ZONES = new Set(['Asia/Jakarta', 'Asia/Pontianak', 'Asia/Makassar', 'Asia/Jayapura']);
// Sabang, Miangas, Merauke, Rote and Jakarta (degrees): where the country's
// view of an eclipse begins and ends.
const INDONESIA_PROBES = [[5.894, 95.316], [5.557, 126.581], [-8.493, 140.401], [-10.74, 123.06], [-6.175, 106.827]];
// One slice of the kab/kota table gives the page back after this long.
const SLICE_MS = 24;
const DIAGRAM_W = 360;
const DIAGRAM_H = 220;

/**
 * @typedef {{day:string, lat:number, lon:number, tz:number, zone:?string, elev:number}} Run
 */

/** @type {?Run} */
let request = null;
/** @type {?Run} */
let run = null;
let list = [];
let chosen = 0;
// The kab/kota table in progress or done: { token, rows, eclipse }.
let all = null;
let allToken = 0;

// The offset (hours) in force at the place at ms, and its zone's name.
function zoneAt(place, ms) {
  const tz = place.zone ? zoneOffsetAt(place.zone, ms) : place.tz;
  return { tz, name: zoneShort(tz, place.zone || null, ms) };
}

function timeText(ms, place, withDate) {
  if (ms === null || ms === undefined) return t('eclipse.fig.none');
  const z = zoneAt(place, ms);
  const text = localFormat(ms, z.tz);
  return (withDate ? dateText(text.slice(0, 10)) + ' ' : '') + text.slice(11, 19);
}

function typeText(e) {
  return t('eclipse.type.' + e.kind + '.' + e.type) + (e.kind === 'solar' && !e.central && e.type !== 'partial' ? ' (' + t('eclipse.noncentral') + ')' : '');
}

// The peak's local date at the place.
function peakDay(e, place) {
  return localFormat(e.peak, zoneAt(place, e.peak).tz).slice(0, 10);
}

const hours = (ms) => ms / HOUR_MS;
const button = (id) => /** @type {HTMLButtonElement} */ ($(id));
const progressBar = () => /** @type {HTMLProgressElement} */ ($('eclipseAllProgress'));
const order = (e) => (e.kind === 'lunar' ? LUNAR_ORDER : SOLAR_ORDER);

function svgEl(tag, attrs) {
  const e = document.createElementNS(SVG_NS, tag);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, String(v));
  return e;
}

// The Moon's path through the Earth's shadow, north up and east left.
function lunarDiagram(e) {
  const s = e.shadow;
  const reach = Math.max(s.penumbra + s.moon, ...s.path.map((p) => Math.hypot(p[0], p[1]) + s.moon));
  const k = (DIAGRAM_H / 2 - 8) / reach;
  const cx = DIAGRAM_W / 2;
  const cy = DIAGRAM_H / 2;
  const svg = svgEl('svg', { viewBox: `0 0 ${DIAGRAM_W} ${DIAGRAM_H}`, width: DIAGRAM_W, height: DIAGRAM_H, role: 'img', 'aria-label': t('eclipse.diagram.lunar'), class: 'ecl-diagram' });
  svg.append(
    svgEl('circle', { cx, cy, r: s.penumbra * k, class: 'ecl-penumbra' }),
    svgEl('circle', { cx, cy, r: s.umbra * k, class: 'ecl-umbra' }));
  const pt = (p) => [cx - p[0] * k, cy - p[1] * k];
  // The path runs on past P1 and P4 by a Moon's radius each way.
  const [a, b] = [pt(s.path[0]), pt(s.path[2])];
  const len = Math.hypot(b[0] - a[0], b[1] - a[1]) || 1;
  const ux = (b[0] - a[0]) / len, uy = (b[1] - a[1]) / len;
  const r = s.moon * k;
  svg.appendChild(svgEl('line', { x1: a[0] - ux * r, y1: a[1] - uy * r, x2: b[0] + ux * r, y2: b[1] + uy * r, class: 'ecl-path' }));
  s.path.forEach((p, i) => {
    const [x, y] = pt(p);
    svg.appendChild(svgEl('circle', { cx: x, cy: y, r, class: i === 1 ? 'ecl-moon ecl-moon-max' : 'ecl-moon' }));
  });
  return svg;
}

// The Sun's disc and the Moon's at the local maximum, the zenith up.
function solarDiagram(here) {
  const m = here.atMax;
  const k = (DIAGRAM_H / 2 - 10) / (m.sun * 1.9);
  const cx = DIAGRAM_W / 2;
  const cy = DIAGRAM_H / 2;
  const svg = svgEl('svg', { viewBox: `0 0 ${DIAGRAM_W} ${DIAGRAM_H}`, width: DIAGRAM_W, height: DIAGRAM_H, role: 'img', 'aria-label': t('eclipse.diagram.solar'), class: 'ecl-diagram' });
  svg.append(
    svgEl('circle', { cx, cy, r: m.sun * k, class: 'ecl-sun' }),
    svgEl('circle', { cx: cx + m.dx * k, cy: cy - m.dy * k, r: m.moon * k, class: 'ecl-moon-solar' }));
  return svg;
}

// A table with one head row in a box of its own that scrolls sideways,
// named for a screen reader and reachable by keyboard; rows go into body.
function regionTable(wrapClass, label, tableClass, heads) {
  const wrap = el('div', wrapClass);
  wrap.setAttribute('role', 'region');
  wrap.setAttribute('aria-label', label);
  wrap.tabIndex = 0;
  const table = el('table', tableClass);
  const thead = el('thead');
  const hr = el('tr');
  for (const h of heads) hr.appendChild(el('th', '', h));
  thead.appendChild(hr);
  const body = el('tbody');
  table.append(thead, body);
  wrap.appendChild(table);
  return { wrap, body };
}

function contactTable(e, here, place) {
  const zone = zoneAt(place, e.peak).name;
  const head = [t('eclipse.col.contact'), t('eclipse.col.time', { zone }),
    t(e.kind === 'lunar' ? 'eclipse.col.alt.moon' : 'eclipse.col.alt.sun'), t('eclipse.col.az'), t('eclipse.col.note')];
  const { wrap, body } = regionTable('tablewrap', t('eclipse.table.label'), 'ecl-contacts', head);
  for (const n of order(e)) {
    const at = here.contacts[n];
    if (at === undefined) continue;
    const b = here.bodies[n];
    const below = here.below.includes(n);
    const tr = el('tr', below ? 'ecl-below' : '');
    const cells = [t('eclipse.contact.' + n), timeText(at, place, false), signed(b.alt) + '°', digits(b.az) + '°', below ? t('eclipse.below') : ''];
    cells.forEach((c, i) => {
      const cell = el(i === 0 ? 'th' : 'td', '', c);
      if (i === 0) cell.scope = 'row';
      else cell.setAttribute('data-head', head[i]);
      tr.appendChild(cell);
    });
    body.appendChild(tr);
  }
  return wrap;
}

// The horizon's events inside the eclipse, in words.
function horizonNotes(e, here, place) {
  const notes = [];
  const phase = e.kind === 'lunar' && e.type !== 'penumbral' ? [here.contacts.U1, here.contacts.U4] : [order(e).map((n) => here.contacts[n]).find((x) => x !== undefined), here.contacts[e.kind === 'lunar' ? 'P4' : 'C4']];
  const inside = (x) => x !== null && x !== undefined && x > phase[0] && x < phase[1];
  const body = e.kind === 'lunar' ? 'moon' : 'sun';
  if (inside(here.rise)) notes.push(t('eclipse.at', { what: t('eclipse.rise.' + body), time: timeText(here.rise, place, false) }));
  if (inside(here.set)) notes.push(t('eclipse.at', { what: t('eclipse.set.' + body), time: timeText(here.set, place, false) }));
  if (inside(here.sunrise)) notes.push(t('eclipse.at', { what: t('eclipse.sunrise.moon'), time: timeText(here.sunrise, place, false) }));
  return notes;
}

function salatText(e, here, place) {
  if (e.kind === 'lunar' && e.type === 'penumbral') return t('eclipse.prayer.penumbral');
  if (here.salat === null) return t('eclipse.prayer.none');
  return t('eclipse.prayer.span', { start: timeText(here.salat.start, place, false), end: timeText(here.salat.end, place, false) }) + ' ' + zoneAt(place, here.salat.start).name;
}

function figures(e, here) {
  const dur = (ms) => (ms === null || ms === undefined ? t('eclipse.fig.none') : durationText(hours(ms)));
  if (e.kind === 'lunar') {
    return [
      [t('eclipse.fig.umbral'), e.umbral.toFixed(4)],
      [t('eclipse.fig.penumbral'), e.penumbral.toFixed(4)],
      [t('eclipse.fig.total'), dur(e.durations.total)],
      [t('eclipse.fig.partial'), dur(e.durations.partial)],
      [t('eclipse.fig.penumbra'), dur(e.durations.penumbral)],
      [t('eclipse.fig.gamma'), e.gamma.toFixed(4), t('eclipse.fig.gamma.note')],
    ];
  }
  const span = here.contacts.C1 !== undefined ? here.contacts.C4 - here.contacts.C1 : null;
  return [
    [t('eclipse.fig.magnitude'), here.magnitude.toFixed(4), t('eclipse.fig.magnitude.note')],
    [t('eclipse.fig.obscuration'), (here.obscuration * 100).toFixed(1) + ' %', t('eclipse.fig.obscuration.note')],
    [t('eclipse.fig.localDuration'), dur(here.duration)],
    [t('eclipse.fig.span'), dur(span)],
    [t('eclipse.fig.greatest'), e.magnitude.toFixed(4)],
    [t('eclipse.fig.greatestDuration'), dur(e.duration)],
    [t('eclipse.fig.point'), t('eclipse.point', { lat: e.point.lat.toFixed(2), lon: e.point.lon.toFixed(2) })],
    [t('eclipse.fig.gamma'), e.gamma.toFixed(4), t('eclipse.fig.gamma.note')],
  ];
}

function listTable(place) {
  const { wrap, body } = regionTable('tablewrap ecl-list', t('eclipse.list.label'), '',
    [t('eclipse.list.date'), t('eclipse.list.type'), t('eclipse.list.here')]);
  list.forEach((item, i) => {
    const tr = el('tr', i === chosen ? 'is-chosen' : '');
    const date = dateText(peakDay(item.e, place));
    const b = el('button', 'ecl-pick', date);
    b.type = 'button';
    b.setAttribute('aria-pressed', String(i === chosen));
    b.setAttribute('aria-label', t('eclipse.list.choose', { date }));
    b.addEventListener('click', () => { chosen = i; renderChosen(); });
    const first = el('th');
    first.scope = 'row';
    first.appendChild(b);
    tr.append(first, el('td', '', typeText(item.e)), el('td', item.here.visible ? 'ecl-yes' : 'ecl-no', t(item.here.visible ? 'eclipse.visible' : 'eclipse.invisible')));
    body.appendChild(tr);
  });
  return wrap;
}

function renderChosen() {
  const place = run;
  const { e, here } = list[chosen];
  $('eclipseList').replaceChildren(listTable(place));
  const box = $('eclipseReport');
  const parts = [];
  parts.push(el('h3', 'ecl-head', typeText(e) + ' · ' + dateText(peakDay(e, place))));
  parts.push(el('p', here.visible ? 'ecl-yes' : 'ecl-no', t(here.visible ? 'eclipse.visible.long' : 'eclipse.invisible.long')));
  for (const n of horizonNotes(e, here, place)) parts.push(el('p', 'ecl-note', n));
  const salat = el('p', 'ecl-salat');
  salat.append(el('strong', '', t(e.kind === 'lunar' ? 'eclipse.prayer.khusuf' : 'eclipse.prayer.kusuf') + ': '), salatText(e, here, place));
  parts.push(salat);
  if (here.contacts.max !== undefined) parts.push(contactTable(e, here, place));
  const grid = el('div', 'ecl-grid');
  const metrics = el('div', 'metrics ecl-figures');
  metrics.id = 'eclipseFigures';
  const fig = el('figure', 'ecl-figure');
  if (e.kind === 'lunar') fig.appendChild(lunarDiagram(e));
  else if (here.atMax) fig.appendChild(solarDiagram(here));
  fig.appendChild(el('figcaption', '', t(e.kind === 'lunar' ? 'eclipse.diagram.lunar' : here.atMax ? 'eclipse.diagram.solar' : 'eclipse.diagram.solar.none')));
  grid.append(metrics, fig);
  parts.push(grid);
  box.replaceChildren(...parts);
  outMetrics([...figures(e, here), [t('eclipse.fig.peakUtc'), dateTimeText(e.peak, 0, '', true)]], 'eclipseFigures');
  $('eclipseActions').hidden = false;
  if (all && !sameEclipse(all.eclipse, e)) {
    cancelAll();
    all = null;
    $('eclipseAllTable').replaceChildren();
    button('eclipseAllCsv').disabled = true;
  }
  const seen = seenInIndonesia(e);
  button('eclipseAllRun').disabled = !seen;
  $('eclipseAllStatus').textContent = seen ? '' : t('eclipse.all.unseen');
}

// Whether any of Indonesia's far points (or Jakarta) sees the eclipse: the
// kab/kota table is for those that some of the country sees.
function seenInIndonesia(e) {
  return INDONESIA_PROBES.some(([lat, lon]) => localEclipse(e, lat, lon, 0).visible);
}

function render(req) {
  run = req;
  const status = $('eclipseStatus');
  status.textContent = t('eclipse.computing');
  const keep = list.length ? list[chosen].e : null;
  try {
    const start = tUTC(req.day) - req.tz * HOUR_MS;
    const found = eclipses(start, start + LIST_SPAN_MS).slice(0, LIST_COUNT);
    list = found.map((e) => ({ e, here: localEclipse(e, req.lat, req.lon, req.elev) }));
  } catch (e) {
    list = [];
    status.textContent = failureShown(e);
    $('eclipseBody').hidden = true;
    return;
  }
  if (list.length === 0) {
    status.textContent = t('eclipse.none');
    $('eclipseBody').hidden = true;
    return;
  }
  const again = keep === null ? -1 : list.findIndex((x) => sameEclipse(x.e, keep));
  chosen = again >= 0 ? again : 0;
  status.textContent = '';
  $('eclipseBody').hidden = false;
  renderChosen();
}

/**
 * Takes the place and day of a finished run; the section computes when it
 * is in view. run: { day: 'YYYY-MM-DD', lat, lon: degrees, tz: hours, zone:
 * IANA name or null for a typed offset, elev: metres }.
 */
export function eclipseShow(r) {
  request = r;
  whenInView($('gerhana'), () => {
    const q = request;
    request = null;
    if (q) render(q);
  });
}

// --- exports of the chosen eclipse -----------------------------------------

function fileBase() {
  const { e } = list[chosen];
  return t('eclipse.file', { date: isoUTC(e.peak) });
}

function contactsCsv() {
  const { e, here } = list[chosen];
  const place = run;
  const rows = [[t('eclipse.col.contact'), t('eclipse.csv.local'), t('eclipse.all.zone'), t('eclipse.csv.utc'),
    t('eclipse.csv.altOne'), t('eclipse.csv.az'), t('eclipse.csv.below')]];
  for (const n of order(e)) {
    const at = here.contacts[n];
    if (at === undefined) continue;
    const z = zoneAt(place, at);
    rows.push([csvName(n), localFormat(at, z.tz), z.name, localFormat(at, 0), Number(here.bodies[n].alt.toFixed(3)),
      Number(here.bodies[n].az.toFixed(3)), t(here.below.includes(n) ? 'eclipse.yes' : 'eclipse.no')]);
  }
  downloadText(fileBase() + '.csv', csvText(rows));
}

function contactsIcs() {
  const { e, here } = list[chosen];
  const place = run;
  const names = order(e).filter((n) => here.contacts[n] !== undefined);
  if (names.length === 0) return;
  const z = zoneAt(place, e.peak);
  const type = typeText(e);
  const lines = names.map((n) => t('eclipse.ics.contact', { contact: t('eclipse.contact.' + n), time: timeText(here.contacts[n], place, true) + ' ' + z.name }));
  /** @type {object[]} */
  const events = [{
    uid: 'gerhana-' + e.kind + '-' + isoUTC(e.peak) + '@vendrakoli',
    summary: t('eclipse.ics.event', { type }),
    description: lines.join('\n'),
    start: here.contacts[names[0]], end: here.contacts[names[names.length - 1]], tz: z.tz, tzName: z.name,
  }];
  if (here.salat) {
    const salat = t(e.kind === 'lunar' ? 'eclipse.prayer.khusuf' : 'eclipse.prayer.kusuf');
    events.push({
      uid: 'salat-gerhana-' + e.kind + '-' + isoUTC(e.peak) + '@vendrakoli',
      summary: t('eclipse.ics.prayer', { salat, type }),
      start: here.salat.start, end: here.salat.end, tz: z.tz, tzName: z.name,
    });
  }
  downloadText(fileBase() + '.ics', icsCalendar({ name: t('eclipse.ics.calendar'), events }));
}

// --- every Indonesian place ----------------------------------------------

function indonesianPlaces() {
  return cityRows().filter((r) => r && ID_ZONES.has(r.zone));
}

// The eclipsed body's rising and setting between the first and last contacts.
// A contact in the CSVs: its code (P1, C2…), the greatest eclipse in words.
function csvName(n) {
  return n === 'max' ? t('eclipse.csv.max') : n;
}

function horizonHead(e) {
  const body = e.kind === 'lunar' ? 'moon' : 'sun';
  return [t('eclipse.all.rise.' + body), t('eclipse.all.set.' + body)];
}

function allHead(e) {
  const cols = order(e).map((n) => (n === 'max' ? t('eclipse.contact.max') : n));
  const head = [t('eclipse.all.place'), t('eclipse.all.zone'), ...cols, ...horizonHead(e)];
  if (e.kind === 'solar') head.push(t('eclipse.all.magnitude'), t('eclipse.all.obscuration'), t('eclipse.all.duration'));
  head.push(t('eclipse.all.altMax'), t(e.kind === 'lunar' ? 'eclipse.prayer.khusuf' : 'eclipse.prayer.kusuf'), t('eclipse.csv.visible'));
  return head;
}

function allCells(e, row, here) {
  const place = { tz: row.tz, zone: row.zone };
  const z = zoneAt(place, e.peak);
  const cells = [{ text: row.name }, { text: z.name }];
  for (const n of order(e)) {
    const at = here.contacts[n];
    cells.push({ text: at === undefined ? t('eclipse.fig.none') : timeText(at, place, false), below: here.below.includes(n) });
  }
  for (const at of [here.rise, here.set]) cells.push({ text: at === null ? t('eclipse.fig.none') : timeText(at, place, false) });
  if (e.kind === 'solar') {
    cells.push({ text: here.magnitude.toFixed(4) }, { text: (here.obscuration * 100).toFixed(1) + ' %' },
      { text: here.duration === null ? t('eclipse.fig.none') : durationText(hours(here.duration)) });
  }
  cells.push({ text: here.bodies.max ? signed(here.bodies.max.alt) + '°' : t('eclipse.fig.none') });
  cells.push({ text: here.salat ? t('eclipse.prayer.span', { start: timeText(here.salat.start, place, false), end: timeText(here.salat.end, place, false) }) : t('eclipse.fig.none') });
  cells.push({ text: t(here.visible ? 'eclipse.yes' : 'eclipse.no') });
  return cells;
}

function allTable(e) {
  const global = e.kind === 'lunar'
    ? [t('eclipse.fig.umbral') + ' ' + e.umbral.toFixed(4), t('eclipse.fig.total') + ' ' + (e.durations.total === null ? t('eclipse.fig.none') : durationText(hours(e.durations.total)))]
    : [t('eclipse.fig.greatest') + ' ' + e.magnitude.toFixed(4)];
  // Above the scrolled box rather than a caption, so that a phone shows it whole.
  const head = el('p', 'ecl-all-head', [typeText(e), dateText(isoUTC(e.peak + WIB * HOUR_MS)), ...global].join(' · '));
  const { wrap, body } = regionTable('tablewrap ecl-all', t('eclipse.all.label'), '', allHead(e));
  return { head, wrap, body, add(row, here) {
    const tr = el('tr', here.visible ? '' : 'ecl-unseen');
    allCells(e, row, here).forEach((c, i) => {
      const cell = el(i === 0 ? 'th' : 'td', c.below ? 'ecl-below' : '', c.text);
      if (i === 0) cell.scope = 'row';
      tr.appendChild(cell);
    });
    body.appendChild(tr);
  } };
}

function cancelAll() {
  allToken++;
  $('eclipseAllCancel').hidden = true;
  $('eclipseAllRun').hidden = false;
  $('eclipseAllProgress').hidden = true;
  if (all && all.done < all.total) {
    $('eclipseAllStatus').textContent = t('eclipse.all.cancelled', { done: all.done, total: all.total });
  }
}

function runAll() {
  const { e } = list[chosen];
  const places = indonesianPlaces();
  if (places.length === 0) {
    $('eclipseAllStatus').textContent = t('eclipse.all.empty');
    return;
  }
  const token = ++allToken;
  const table = allTable(e);
  $('eclipseAllTable').replaceChildren(table.head, table.wrap);
  all = { eclipse: e, rows: [], done: 0, total: places.length, started: performance.now() };
  const progress = progressBar();
  progress.max = places.length;
  progress.value = 0;
  progress.hidden = false;
  $('eclipseAllRun').hidden = true;
  $('eclipseAllCancel').hidden = false;
  button('eclipseAllCsv').disabled = true;
  const status = $('eclipseAllStatus');
  status.textContent = t('eclipse.all.progress', { done: 0, total: places.length });
  const slice = () => {
    if (token !== allToken) return;
    const until = performance.now() + SLICE_MS;
    try {
      while (all.done < places.length && performance.now() < until) {
        const row = places[all.done];
        const here = localEclipse(e, row.lat, row.lon, row.elev || 0);
        all.rows.push({ row, here });
        table.add(row, here);
        all.done++;
      }
    } catch (err) {
      if (!engineFailure(err)) throw err;
      status.textContent = failureShown(err);
      cancelAll();
      return;
    }
    progress.value = all.done;
    if (all.done < places.length) {
      status.textContent = t('eclipse.all.progress', { done: all.done, total: places.length });
      setTimeout(slice, 0);
      return;
    }
    const seconds = ((performance.now() - all.started) / 1000).toFixed(1);
    const visible = all.rows.filter((x) => x.here.visible).length;
    status.textContent = t('eclipse.all.done', { total: places.length, seconds, visible });
    $('eclipseAllCancel').hidden = true;
    $('eclipseAllRun').hidden = false;
    progress.hidden = true;
    button('eclipseAllCsv').disabled = false;
  };
  setTimeout(slice, 0);
}

function allCsv() {
  if (!all || all.done < all.total) return;
  const e = all.eclipse;
  const names = order(e);
  const head = [t('eclipse.all.place'), t('eclipse.all.zone'), ...names.map((n) => t('eclipse.csv.localOf', { contact: csvName(n) })),
    ...names.map((n) => t('eclipse.csv.alt', { contact: csvName(n) })), ...horizonHead(e)];
  if (e.kind === 'solar') head.push(t('eclipse.all.magnitude'), t('eclipse.csv.obscuration'), t('eclipse.csv.duration'));
  head.push(t('eclipse.csv.prayerStart'), t('eclipse.csv.prayerEnd'), t('eclipse.csv.visible'));
  const rows = [head];
  for (const { row, here } of all.rows) {
    const z = zoneAt({ tz: row.tz, zone: row.zone }, e.peak);
    const at = (ms) => (ms === null || ms === undefined ? '' : localFormat(ms, z.tz));
    const line = [row.name, z.name, ...names.map((n) => at(here.contacts[n])),
      ...names.map((n) => (here.bodies[n] ? Number(here.bodies[n].alt.toFixed(2)) : '')), at(here.rise), at(here.set)];
    if (e.kind === 'solar') {
      line.push(Number(here.magnitude.toFixed(4)), Number(here.obscuration.toFixed(4)), here.duration === null ? '' : Math.round(here.duration / 1000));
    }
    line.push(here.salat ? at(here.salat.start) : '', here.salat ? at(here.salat.end) : '', t(here.visible ? 'eclipse.yes' : 'eclipse.no'));
    rows.push(line);
  }
  downloadText(t('eclipse.all.file', { date: isoUTC(e.peak) }) + '.csv', csvText(rows));
}

/** Wires the section's buttons; it shows nothing until a run reaches it. */
export function eclipseSetup() {
  $('eclipsePrint').addEventListener('click', () => {
    document.documentElement.setAttribute('data-print', 'eclipse');
    window.print();
  });
  window.addEventListener('afterprint', () => {
    if (document.documentElement.getAttribute('data-print') === 'eclipse') document.documentElement.removeAttribute('data-print');
  });
  $('eclipseCsv').addEventListener('click', contactsCsv);
  $('eclipseIcs').addEventListener('click', contactsIcs);
  $('eclipseAllRun').addEventListener('click', runAll);
  $('eclipseAllCancel').addEventListener('click', cancelAll);
  $('eclipseAllCsv').addEventListener('click', allCsv);
}
