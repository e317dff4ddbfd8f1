// ui/hisab: the "Data Hisab Hilal" section — per conjunction of the month,
// the figures at the user's place on K0 and K1, the Neo-MABIMS figures at
// the government's reference places, a sky chart at sunset (PNG), print and CSV.

import { engineFailure, failureText } from '../logic/engine.js';
import { criterion } from '../logic/criteria.js';
import { csvText } from '../logic/export.js';
import { dateText, dateTimeText, digits, placeClockText, placeDateTimeText, signed, zoneShort } from '../logic/format.js';
import { hisabEvening, hisabGovernment, hisabReferenceVerdicts } from '../logic/hisab.js';
import { HISAB_QUANTITIES, hisabCsvTable } from '../logic/hisabtable.js';
import { hijriMonthOf, months } from '../logic/lunar.js';
import { WIB, mabimsDecide } from '../logic/mabims.js';
import { NOTATIONS, angleText, dmsText, durationText } from '../logic/notation.js';
import { HOUR_MS, addDays, dayOffset, isoUTC, zoneOffsetAt } from '../logic/time.js';
import { t } from '../text/text.js';
import { $, el } from './dom.js';
import { downloadBlob, downloadText } from './download.js';
import { whenInView } from './onview.js';
import { cityRows } from './state.js';
import { loadSetting, saveSetting } from './store.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
const CHART_W = 360;
const CHART_H = 240;
const PALETTE = {
  dark: { sky: '#12233a', ground: '#2b3a2a', grid: '#46617f', text: '#f5fbff', muted: '#c4d5e3', sun: '#ffb347', moon: '#f6f1d5', dark: '#3a4a5e', lag: '#9d91f7' },
  light: { sky: '#dcebf8', ground: '#b7c9a4', grid: '#9fb4c8', text: '#172b42', muted: '#4b667b', sun: '#e07b00', moon: '#fffbe6', dark: '#7b8aa0', lag: '#6251c0' },
};

// The last report shown: { csv: hisabCsvTable's report, charts: [{ svg, caption, file }], request }.
let shown = null;
// A run's request waiting for the section to come into view.
let request = null;

const deg = (x) => digits(x) + '°';
const sdeg = (x) => signed(x) + '°';

// place: { tz, zone }; each time at the offset in force at that instant
// where the place's zone is known (a city's summer time), else as typed.
function localTime(ms, place) {
  return ms === null ? '—' : placeDateTimeText(ms, place.tz, place.zone, true);
}

// The clock time alone, for the table whose columns name the dates.
function clockTime(ms, place) {
  return ms === null ? '—' : placeClockText(ms, place.tz, place.zone, true);
}

// One figure of a quantity (HISAB_QUANTITIES) in the chosen notation.
function figureText(q, v, place, notation) {
  if (v === null || v === undefined) return '—';
  const dms = notation !== 'decimal';
  switch (q.kind) {
    case 'time': return clockTime(v, place);
    case 'angle': return angleText(v, notation, { sign: q.sign });
    case 'minutes': return dms ? durationText(v / 60) : t('efemeris.minutes', { v: digits(v) });
    case 'hours': return dms ? durationText(v, { sign: q.sign }) : t('efemeris.hours', { v: signed(v) });
    case 'percent': return digits(v) + ' %';
    case 'arcmin': return dms ? dmsText(v / 60) : digits(v) + '′';
    case 'km': return t('efemeris.km', { v: Math.round(v) });
    case 'side': return t(v > 0 ? 'efemeris.side.north' : 'efemeris.side.south');
    default: throw new Error('unknown kind ' + q.kind);
  }
}

// The report's lines: [label, K0 text, K1 text].
function figureLines(r, place, notation) {
  const f = (get) => r.map((e) => (e === null ? t('efemeris.nosunset') : get(e)));
  return [
    ...HISAB_QUANTITIES.map((q) => [t('efemeris.q.' + q.id), ...f((e) => figureText(q, q.get(e), place, notation))]),
    ...(r.find((e) => e !== null) || { verdicts: [] }).verdicts.map((v, i) =>
      ['Kriteria ' + v.name, ...f((e) => e.verdicts[i].text)]),
  ];
}

// The place's name for the report: the chosen kab/kota or city, or null
// when the coordinates were typed (or came from the device).
function chosenPlace() {
  const list = $('city');
  const row = list && list.value !== 'manual' && list.value !== '' ? cityRows()[Number(list.value)] : null;
  return row ? row.label : null;
}

function notation() {
  return loadSetting('notasi');
}

function table(head, rows, label) {
  const wrap = el('div', 'tablewrap');
  wrap.setAttribute('role', 'region');
  wrap.tabIndex = 0;
  wrap.setAttribute('aria-label', label);
  const t = el('table');
  const thead = el('thead');
  const hr = el('tr');
  for (const h of head) hr.appendChild(el('th', '', h));
  thead.appendChild(hr);
  const tb = el('tbody');
  for (const row of rows) {
    const tr = el('tr');
    row.forEach((c, i) => {
      const cell = el(i === 0 ? 'th' : 'td', '', c);
      // On a phone the rows stack: each value carries its column's name.
      if (i > 0) cell.setAttribute('data-head', head[i]);
      else cell.scope = 'row';
      tr.appendChild(cell);
    });
    tb.appendChild(tr);
  }
  t.append(thead, tb);
  wrap.appendChild(t);
  return wrap;
}

function svgEl(tag, attrs, text) {
  const e = document.createElementNS(SVG_NS, tag);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, String(v));
  if (text !== undefined) e.textContent = text;
  return e;
}

/**
 * The western sky at sunset: azimuth/altitude grid, horizon, the Sun and the
 * Moon (topocentric, airless); the Moon's disc is enlarged, its lit side turned
 * to the Sun and lit to its illuminated fraction. e: hisabEvening record.
 */
function skyChart(e, place, theme) {
  const p = PALETTE[theme] || PALETTE.dark;
  const mid = (e.sunAz + e.moonAz) / 2;
  const top = Math.max(e.topo, e.sunAlt, 2) + 3;
  // One scale both ways: the wider of the azimuths' and the altitudes' needs.
  const k = Math.min(CHART_W / Math.max(20, Math.abs(e.daz) * 2 + 10), (CHART_H - 6) / (top + 3));
  const span = CHART_W / k;
  const x = (az) => CHART_W / 2 + (az - mid) * k;
  const y0 = 6 + top * k;
  const y = (alt) => y0 - alt * k;
  // The plot ends a little below the horizon, wide as it is; the caption lines follow.
  const plotH = Math.min(CHART_H, y0 + Math.max(3 * k, 36));
  const svg = svgEl('svg', { xmlns: SVG_NS, viewBox: `0 0 ${CHART_W} ${plotH + 40}`, width: CHART_W * 2, height: (plotH + 40) * 2, role: 'img', 'font-family': 'sans-serif' });
  svg.setAttribute('aria-label', `Langit barat saat Matahari terbenam ${dateText(e.day)}: Bulan ${signed(e.topo)}° di atas ufuk, azimut ${digits(e.moonAz)}°`);
  svg.appendChild(svgEl('rect', { x: 0, y: 0, width: CHART_W, height: plotH + 40, fill: p.sky }));
  svg.appendChild(svgEl('rect', { x: 0, y: y(0), width: CHART_W, height: plotH + 40 - y(0), fill: p.ground }));
  const step = span > 40 ? 10 : span > 20 ? 5 : 2;
  for (let a = Math.ceil((mid - span / 2) / step) * step; a <= mid + span / 2; a += step) {
    svg.appendChild(svgEl('line', { x1: x(a), y1: 0, x2: x(a), y2: y(0), stroke: p.grid, 'stroke-width': 0.5 }));
    if (x(a) > 12 && x(a) < CHART_W - 12) svg.appendChild(svgEl('text', { x: x(a), y: y(0) + 11, 'font-size': 9, fill: p.muted, 'text-anchor': 'middle' }, a + '°'));
  }
  for (let h = step; y(h) > 4; h += step) {
    svg.appendChild(svgEl('line', { x1: 0, y1: y(h), x2: CHART_W, y2: y(h), stroke: p.grid, 'stroke-width': 0.5 }));
    svg.appendChild(svgEl('text', { x: 3, y: y(h) - 2, 'font-size': 9, fill: p.muted }, h + '°'));
  }
  svg.appendChild(svgEl('line', { x1: 0, y1: y(0), x2: CHART_W, y2: y(0), stroke: p.text, 'stroke-width': 1.2 }));
  svg.appendChild(svgEl('text', { x: CHART_W - 3, y: y(0) - 3, 'font-size': 9, fill: p.text, 'text-anchor': 'end' }, 'ufuk barat'));
  svg.appendChild(svgEl('circle', { cx: x(e.sunAz), cy: y(e.sunAlt), r: Math.max(3, 0.27 * k), fill: p.sun }));
  svg.appendChild(svgEl('text', { x: x(e.sunAz), y: y(e.sunAlt) + 22, 'font-size': 9, fill: p.text, 'text-anchor': 'middle' }, 'Matahari ' + signed(e.sunAlt) + '°'));
  // The Moon: dark disc, lit part towards the Sun.
  const mx = x(e.moonAz), my = y(e.topo);
  const r = 12;
  // The bright limb's true direction on the sky (from the zenith towards
  // increasing azimuth, the chart's right), not the straight line to the
  // Sun's mark on the chart.
  const chi = e.limbZenith * Math.PI / 180;
  const theta = Math.atan2(-Math.cos(chi), Math.sin(chi)) * 180 / Math.PI;
  const f = e.illum / 100;
  const t = Math.abs(1 - 2 * f) * r;
  const g = svgEl('g', { transform: `translate(${mx.toFixed(2)} ${my.toFixed(2)}) rotate(${theta.toFixed(2)})` });
  g.appendChild(svgEl('circle', { cx: 0, cy: 0, r, fill: p.dark, stroke: p.moon, 'stroke-width': 0.4, 'stroke-opacity': 0.5 }));
  g.appendChild(svgEl('path', { d: `M0 ${-r}A${r} ${r} 0 0 1 0 ${r}A${t.toFixed(3)} ${r} 0 0 ${f < 0.5 ? 0 : 1} 0 ${-r}Z`, fill: p.moon, stroke: p.moon, 'stroke-width': 0.8, 'stroke-linejoin': 'round' }));
  svg.appendChild(g);
  svg.appendChild(svgEl('text', { x: mx, y: my - r - 4, 'font-size': 9, fill: p.text, 'text-anchor': 'middle' }, 'Bulan ' + signed(e.topo) + '°'));
  const lag = e.lag === null ? 'Bulan tidak terbenam dalam 14 jam' : 'Lag ' + digits(e.lag) + ' menit • Bulan terbenam ' + localTime(e.moonset, place);
  svg.appendChild(svgEl('text', { x: 6, y: plotH + 14, 'font-size': 10, fill: p.lag, 'font-weight': 'bold' }, lag));
  svg.appendChild(svgEl('text', { x: 6, y: plotH + 30, 'font-size': 9, fill: p.muted },
    dateText(e.day) + ' • terbenam ' + localTime(e.sunset, place) + ' • iluminasi ' + digits(e.illum) + '% • lebar ' + digits(e.width) + '′'));
  return svg;
}

// The chart as a PNG with its figures as the caption below.
function chartPng(svg, caption, file) {
  const text = new XMLSerializer().serializeToString(svg);
  const url = URL.createObjectURL(new Blob([text], { type: 'image/svg+xml' }));
  const img = new Image();
  img.onload = () => {
    const scale = 2;
    const w = Number(svg.getAttribute('width')) * scale;
    const h = Number(svg.getAttribute('height')) * scale;
    const lines = caption;
    const lh = 28;
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h + lines.length * lh + 24;
    const c = canvas.getContext('2d');
    c.fillStyle = '#ffffff';
    c.fillRect(0, 0, canvas.width, canvas.height);
    c.drawImage(img, 0, 0, w, h);
    c.fillStyle = '#172b42';
    c.font = '20px sans-serif';
    lines.forEach((l, i) => c.fillText(l, 16, h + 30 + i * lh));
    URL.revokeObjectURL(url);
    canvas.toBlob((blob) => downloadBlob(file, blob), 'image/png');
  };
  img.src = url;
}

// One criterion at the reference places, in a line: how many meet a rule or
// a threshold; a visibility criterion's best place and class, as information.
function referenceText(k, count) {
  if (k.kind !== 'graded') {
    return k.met.length === 0 ? 'tidak terpenuhi di titik mana pun'
      : k.met.length === count ? 'terpenuhi di semua ' + count + ' titik'
        : 'terpenuhi di ' + k.met.length + ' dari ' + count + ' titik: ' + k.met.join(', ');
  }
  const c = criterion(k.id);
  if (k.best === null) return 'Bulan terbenam lebih dulu di semua titik (informasi, bukan awal bulan)';
  const cls = c.classes.find((x) => x.id === k.best.cls);
  return 'terbaik di ' + k.best.name + ', ' + c.symbol + ' = ' + k.best.value.toFixed(2) + ' (' + cls.id + ': ' +
    cls.text.replace(/^\w: /, '') + '); informasi, bukan awal bulan';
}

function referenceList(ref) {
  const ul = el('ul', 'hisab-ref');
  ul.setAttribute('aria-label', 'Semua kriteria di titik acuan');
  for (const k of ref.criteria) {
    const li = el('li');
    li.append(el('strong', '', k.name + ': '), referenceText(k, ref.places.length));
    ul.appendChild(li);
  }
  return ul;
}

function theme() {
  return document.documentElement.getAttribute('data-theme') === 'light' ? 'light' : 'dark';
}

function render(req) {
  const { events, lat, lon, tz, zone, elev } = req;
  const place = { tz, zone };
  const box = $('hisabReport');
  const nota = notation();
  const placeText = req.placeName || t('efemeris.place.coords', { lat: digits(lat), lon: digits(lon), elev });
  // The CSV writes every time at one offset: the place's at the first conjunction.
  const csvTz = events.length ? (zone ? zoneOffsetAt(zone, events[0].when) : tz) : tz;
  const csvZone = events.length ? zoneShort(csvTz, zone, events[0].when) : zoneShort(tz);
  const csv = { month: '', place: placeText, lat, lon, elev, tz: csvTz, zone: csvZone, conjunctions: [] };
  const charts = [];
  const parts = [];
  for (const ev of events) {
    const h = hijriMonthOf(ev.k);
    const month = t('efemeris.month', { name: months[h.month], year: h.year });
    if (!csv.month) csv.month = month;
    // The conjunction's local date, at the offset in force then.
    const k0 = zone ? isoUTC(ev.when + zoneOffsetAt(zone, ev.when) * HOUR_MS) : isoUTC(ev.local);
    const days = [k0, addDays(k0, 1)];
    const head = 'Ijtimak ' + localTime(ev.when, place) + ' • ' + dateTimeText(ev.when, 0, 'UTC', true);
    parts.push(el('h3', 'hisab-title', t('efemeris.report.title', { month, place: placeText })));
    parts.push(el('p', 'hisab-conj', head));
    let evenings;
    try {
      evenings = days.map((d) => hisabEvening(ev.when, d, lat, lon, dayOffset(place, d), elev));
    } catch (e) {
      if (!engineFailure(e)) throw e;
      parts.push(el('p', 'hisab-fail', failureText(e)));
      continue;
    }
    const lines = figureLines(evenings, place, nota);
    parts.push(el('p', 'meta', t('efemeris.report.evenings', { k0: dateText(days[0]), k1: dateText(days[1]) }) +
      ' • ' + t('efemeris.place.coords', { lat: digits(lat), lon: digits(lon), elev })));
    parts.push(table(['Besaran', 'K0 ' + dateText(days[0]), 'K1 ' + dateText(days[1])], lines, 'Data hisab hilal di lokasi Anda'));
    const conjCsv = { when: ev.when, evenings: evenings.map((e, i) => ({ label: 'K' + i, e, day: days[i] })), places: [] };
    csv.conjunctions.push(conjCsv);
    const figs = el('div', 'hisab-charts');
    evenings.forEach((e, i) => {
      if (e === null) return;
      const svg = skyChart(e, place, theme());
      const fig = el('figure', 'hisab-chart');
      const caption = [
        `Langit barat saat Matahari terbenam • K${i} ${dateText(e.day)} • ${digits(lat)}°, ${digits(lon)}°`,
        `${head}`,
        `Bulan: geo ${sdeg(e.geo)}, topo ${sdeg(e.topo)}, tampak ${sdeg(e.apparent)} • elongasi ${deg(e.elongGeo)} geo / ${deg(e.elongTopo)} topo`,
        `Umur ${signed(e.age)} jam • iluminasi ${digits(e.illum)}% • lebar ${digits(e.width)}′ • DAZ ${sdeg(e.daz)} (${e.north ? 'di utara' : 'di selatan'} Matahari) • tepi terang ${deg(e.limbPA)} dari utara`,
        `Terbenam ${localTime(e.sunset, place)} • Bulan terbenam ${localTime(e.moonset, place)} • waktu terbaik ${localTime(e.best, place)}`,
      ];
      const btn = el('button', 'secondary hisab-png', 'Unduh PNG K' + i);
      btn.type = 'button';
      const file = `langit-hilal-${e.day}.png`;
      btn.addEventListener('click', () => chartPng(svg, caption, file));
      const cap = el('figcaption', '', caption.slice(2).join(' • '));
      fig.append(svg, cap, btn);
      figs.appendChild(fig);
      charts.push({ svg, caption, file });
    });
    parts.push(figs);
    // The government's view: the Indonesian evening its decision tested (WIB).
    const gov = hisabGovernment(ev.when, mabimsDecide(ev.when).evening);
    parts.push(el('h4', '', 'Neo-MABIMS di titik acuan Indonesia • ' + dateText(gov.day)));
    if (gov.places.length === 0) {
      parts.push(el('p', 'meta', 'Tidak ada Magrib setelah ijtimak di titik acuan.'));
      continue;
    }
    parts.push(el('p', 'hisab-gov', `Tinggi hilal ${sdeg(gov.alt[0])} s.d. ${sdeg(gov.alt[1])}; elongasi ${deg(gov.elong[0])} s.d. ${deg(gov.elong[1])}. ` +
      (gov.met.length ? 'Memenuhi tinggi ≥3° dan elongasi ≥6,4°: ' + gov.met.join(', ') + '.' : 'Tidak ada titik yang memenuhi tinggi ≥3° dan elongasi ≥6,4°.')));
    const ref = hisabReferenceVerdicts(ev.when, gov.day);
    parts.push(referenceList(ref));
    const govRows = gov.places.map((q) => [q.name, dateTimeText(q.utc, WIB, 'WIB', true), sdeg(q.alt), deg(q.elong), q.met ? 'Memenuhi' : 'Belum']);
    const det = el('details', 'hisab-places');
    det.appendChild(el('summary', '', 'Rincian ' + gov.places.length + ' titik acuan'));
    det.appendChild(table(['Tempat', 'Magrib', 'Tinggi', 'Elongasi', 'Neo-MABIMS'], govRows, 'Neo-MABIMS di titik acuan'));
    parts.push(det);
    const label = days.indexOf(gov.day) >= 0 ? 'K' + days.indexOf(gov.day) : '';
    conjCsv.places = ref.places.map((q) => ({ ...q, label, day: gov.day }));
  }
  if (!events.length) parts.push(el('p', 'meta', 'Tidak ada konjungsi dalam bulan terpilih.'));
  box.replaceChildren(...parts);
  shown = { csv, charts, request: req };
  $('hisabActions').hidden = !events.length;
}

// The CSV's rows: one header row (units and the zone in the headers), then hisabCsvTable's.
export function hisabCsvRows(report) {
  const { columns, rows } = hisabCsvTable(report);
  const zone = report.zone;
  const head = columns.map((id) => {
    if (id.startsWith('crit.')) return t('efemeris.col.crit', { name: criterion(id.slice(5)).name });
    const q = HISAB_QUANTITIES.find((x) => x.id === id);
    if (!q) return t('efemeris.col.' + id);
    return t('efemeris.header', { label: t('efemeris.q.' + id), unit: t('efemeris.unit.' + q.kind, { zone }) });
  });
  return [head, ...rows];
}

/**
 * Feeds the section after a calculation run: the month's conjunctions and the
 * place; zone: its IANA zone (a city's, the device's), null for a typed offset tz.
 */
export function hisabShow(events, lat, lon, tz, elev, zone = null) {
  request = { events, lat, lon, tz, zone, elev, placeName: chosenPlace() };
  $('hisabStatus').textContent = 'Menunggu bagian ini dibuka…';
  whenInView($('hisabSection'), () => {
    const r = request;
    request = null;
    if (!r) return;
    $('hisabStatus').textContent = '';
    render(r);
  });
}

export function hisabSetup() {
  $('hisabCsv').addEventListener('click', () => {
    if (shown) downloadText(t('efemeris.csv.file', { month: shown.csv.month.replace(/\s+/g, '-') }), csvText(hisabCsvRows(shown.csv)));
  });
  const pick = $('hisabNotation');
  pick.value = notation();
  pick.addEventListener('change', () => {
    if (NOTATIONS.includes(pick.value)) saveSetting('notasi', pick.value);
    if (shown && shown.request) render(shown.request);
  });
  $('hisabPrint').addEventListener('click', () => {
    document.documentElement.setAttribute('data-print', 'hisab');
    window.print();
  });
  window.addEventListener('afterprint', () => document.documentElement.removeAttribute('data-print'));
  // Charts carry their colours (the PNG has no page style): redraw on a theme change.
  new MutationObserver(() => { if (shown && shown.request) render(shown.request); })
    .observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
}
