// @ts-check
// ui/skychart: the western sky at sunset for one evening of the hisab report,
// as SVG (screen and print) and as a PNG with its caption lines.

import { dateText, digits, placeDateTimeText } from '../logic/format.js';
import { angleText, dmsText, durationText } from '../logic/notation.js';
import { placeLabels } from '../logic/skylayout.js';
import { t } from '../text/text.js';
import { downloadBlob } from './download.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
const CHART_W = 360;
// The plot's height; the caption band follows it.
const PLOT_H = 210;
const BAND_LINE = 13;
const FONT = 9;
const MOON_R = 12;
// Room kept for the labels above the highest body and for the azimuth row
// and a label under the lowest one.
const PAD_TOP = 26;
const PAD_BOTTOM = 40;
const AZ_ROW = 14;
// The chart's own colours per theme; its text, muted text and the lag line
// are the page's theme colours, read from its CSS custom properties.
const PALETTE = {
  dark: { sky: '#12233a', ground: '#2b3a2a', band: '#0c1828', grid: '#46617f', sun: '#ffb347', moon: '#f6f1d5', dark: '#3a4a5e' },
  light: { sky: '#dcebf8', ground: '#b7c9a4', band: '#f4f8fc', grid: '#9fb4c8', sun: '#e07b00', moon: '#fffbe6', dark: '#7b8aa0' },
};
const PAGE_COLOURS = { text: '--text', muted: '--muted', lag: '--purple' };

function palette(theme) {
  const css = getComputedStyle(document.documentElement);
  const p = { ...(PALETTE[theme] || PALETTE.dark) };
  for (const [k, prop] of Object.entries(PAGE_COLOURS)) p[k] = css.getPropertyValue(prop).trim();
  return p;
}

function svgEl(tag, attrs, text) {
  const e = document.createElementNS(SVG_NS, tag);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, String(v));
  if (text !== undefined) e.textContent = text;
  return e;
}

// A generous width for a text of the sans-serif labels (0.55 of the size per character).
const textW = (s, size = FONT) => s.length * 0.55 * size;

// Greedy line breaking of caption parts joined by " • " within a width.
function bandLines(parts, width, size) {
  const lines = [];
  let cur = '';
  for (const p of parts) {
    const next = cur ? cur + ' • ' + p : p;
    if (cur && textW(next, size) > width) { lines.push(cur); cur = p; } else cur = next;
  }
  if (cur) lines.push(cur);
  return lines;
}

/**
 * The western sky at sunset: azimuth/altitude grid with its scale (below the
 * horizon too when a body is under it), the horizon, the Sun and the Moon
 * (topocentric, airless; the Moon's disc enlarged, its lit side turned to the
 * Sun and lit to its illuminated fraction), labels placed clear of each
 * other, and the caption band under the plot. e: hisabEvening record; place:
 * { tz, zone }; theme: 'dark'|'light', the theme shown (the page's colours are
 * read from the document); notation: one of NOTATIONS. Returns an
 * SVG element.
 */
export function skyChart(e, place, theme, notation) {
  const p = palette(theme);
  const mid = (e.sunAz + e.moonAz) / 2;
  const hi = Math.max(e.topo, e.sunAlt, 0);
  const low = Math.min(e.topo, e.sunAlt, 0);
  // The altitude scale's step; under the horizon it reaches the first mark
  // below the lowest body, so a body down there is read against it.
  const altStep = [1, 2, 5, 10].find((st) => Math.max(hi - low, 4) / st <= 6) || 20;
  const lo = low < 0 ? Math.floor(low / altStep) * altStep : 0;
  // One scale both ways: the tighter of the azimuths' and the altitudes' needs.
  const azSpan = Math.max(20, Math.abs(e.daz) * 2 + 10);
  const altSpan = Math.max(hi - lo, 4);
  const k = Math.min(CHART_W / azSpan, (PLOT_H - PAD_TOP - PAD_BOTTOM) / altSpan);
  const span = CHART_W / k;
  const x = (az) => CHART_W / 2 + (az - mid) * k;
  // The altitudes' spare room split above and below.
  const spare = PLOT_H - PAD_TOP - PAD_BOTTOM - (hi - lo) * k;
  const y = (alt) => PAD_TOP + spare / 2 + (hi - alt) * k;
  const top = hi + (PAD_TOP + spare / 2) / k;
  const bottom = lo - (PAD_BOTTOM + spare / 2) / k;

  // Lag and width as the report's table writes them.
  const dec = notation === 'decimal';
  const place0 = (ms) => (ms === null ? '—' : placeDateTimeText(ms, place.tz, place.zone, true));
  const parts = [
    e.lag === null ? t('efemeris.chart.nomoonset') : t('efemeris.chart.lag', { lag: dec ? t('efemeris.minutes', { v: digits(e.lag) }) : durationText(e.lag / 60), moonset: place0(e.moonset) }),
    t('efemeris.chart.sunset', { time: place0(e.sunset) }),
    t('efemeris.chart.illum', { geo: digits(e.illum), topo: digits(e.illumTopo) }),
    t('efemeris.chart.width', { w: dec ? digits(e.width) + '′' : dmsText(e.width / 60) }),
  ];
  const lines = bandLines(parts, CHART_W - 12, FONT);
  const bandH = lines.length * BAND_LINE + 8;
  const H = PLOT_H + bandH;
  const svg = svgEl('svg', { xmlns: SVG_NS, viewBox: `0 0 ${CHART_W} ${H}`, width: CHART_W * 2, height: H * 2, role: 'img', 'font-family': 'sans-serif' });
  svg.setAttribute('aria-label', t('efemeris.chart.aria', { day: dateText(e.day), alt: angleText(e.topo, notation, { sign: true }), az: angleText(e.moonAz, notation) }));
  const clip = svgEl('clipPath', { id: 'plot-' + e.day + '-' + Math.round(e.sunset / 1000) });
  clip.appendChild(svgEl('rect', { x: 0, y: 0, width: CHART_W, height: PLOT_H }));
  svg.appendChild(clip);
  const plot = svgEl('g', { 'clip-path': `url(#${clip.id})`, class: 'sky-plot' });
  svg.appendChild(plot);
  plot.appendChild(svgEl('rect', { x: 0, y: 0, width: CHART_W, height: PLOT_H, fill: p.sky }));
  plot.appendChild(svgEl('rect', { x: 0, y: y(0), width: CHART_W, height: Math.max(0, PLOT_H - y(0)), fill: p.ground }));

  const fixed = [];
  const azStep = span > 40 ? 10 : span > 20 ? 5 : 2;
  for (let a = Math.ceil((mid - span / 2) / azStep) * azStep; a <= mid + span / 2; a += azStep) {
    plot.appendChild(svgEl('line', { x1: x(a), y1: 0, x2: x(a), y2: PLOT_H - AZ_ROW, stroke: p.grid, 'stroke-width': 0.5 }));
    const s = a + '°';
    if (x(a) - textW(s) / 2 < 28 || x(a) + textW(s) / 2 > CHART_W - 4) continue;
    plot.appendChild(svgEl('text', { x: x(a), y: PLOT_H - 4, 'font-size': FONT, fill: p.muted, 'text-anchor': 'middle' }, s));
    fixed.push({ x: x(a) - textW(s) / 2, y: PLOT_H - AZ_ROW, w: textW(s), h: AZ_ROW });
  }
  // The altitude scale over the whole plot, negative below the horizon.
  for (let h = Math.ceil(bottom / altStep) * altStep; h <= top; h += altStep) {
    const yy = y(h);
    if (yy < FONT + 2 || yy > PLOT_H - AZ_ROW - 2) continue;
    if (h !== 0) plot.appendChild(svgEl('line', { x1: 0, y1: yy, x2: CHART_W, y2: yy, stroke: p.grid, 'stroke-width': 0.5 }));
    const s = h + '°';
    plot.appendChild(svgEl('text', { x: 3, y: yy - 2, 'font-size': FONT, fill: p.muted }, s));
    fixed.push({ x: 3, y: yy - 2 - FONT, w: textW(s), h: FONT + 2 });
  }
  plot.appendChild(svgEl('line', { x1: 0, y1: y(0), x2: CHART_W, y2: y(0), stroke: p.text, 'stroke-width': 1.2 }));
  const horizon = t('efemeris.chart.horizon');
  plot.appendChild(svgEl('text', { x: CHART_W - 3, y: y(0) - 3, 'font-size': FONT, fill: p.text, 'text-anchor': 'end' }, horizon));
  // The horizon's name, and the line itself: a label does not sit across it.
  fixed.push({ x: CHART_W - 3 - textW(horizon), y: y(0) - 3 - FONT, w: textW(horizon), h: FONT + 2 }, { x: 0, y: y(0) - 1, w: CHART_W, h: 2 });

  const sx = x(e.sunAz), sy = y(e.sunAlt), sr = Math.max(3, 0.27 * k);
  plot.appendChild(svgEl('circle', { cx: sx, cy: sy, r: sr, fill: p.sun }));
  // The Moon: dark disc, lit part towards the Sun.
  const mx = x(e.moonAz), my = y(e.topo);
  const r = MOON_R;
  // The bright limb's true direction on the sky (from the zenith towards
  // increasing azimuth, the chart's right), not the straight line to the
  // Sun's mark on the chart.
  const chi = e.limbZenith * Math.PI / 180;
  const theta = Math.atan2(-Math.cos(chi), Math.sin(chi)) * 180 / Math.PI;
  const f = e.illum / 100;
  const tw = Math.abs(1 - 2 * f) * r;
  const g = svgEl('g', { transform: `translate(${mx.toFixed(2)} ${my.toFixed(2)}) rotate(${theta.toFixed(2)})` });
  g.appendChild(svgEl('circle', { cx: 0, cy: 0, r, fill: p.dark, stroke: p.moon, 'stroke-width': 0.4, 'stroke-opacity': 0.5 }));
  g.appendChild(svgEl('path', { d: `M0 ${-r}A${r} ${r} 0 0 1 0 ${r}A${tw.toFixed(3)} ${r} 0 0 ${f < 0.5 ? 0 : 1} 0 ${-r}Z`, fill: p.moon, stroke: p.moon, 'stroke-width': 0.8, 'stroke-linejoin': 'round' }));
  plot.appendChild(g);
  fixed.push({ x: sx - sr, y: sy - sr, w: 2 * sr, h: 2 * sr }, { x: mx - r, y: my - r, w: 2 * r, h: 2 * r });

  const texts = [
    t('efemeris.chart.sun', { alt: angleText(e.sunAlt, notation, { sign: true }) }),
    t('efemeris.chart.moon', { alt: angleText(e.topo, notation, { sign: true }) }),
  ];
  const spots = placeLabels([
    { cx: sx, cy: sy, r: sr, w: textW(texts[0]), h: FONT + 2 },
    { cx: mx, cy: my, r, w: textW(texts[1]), h: FONT + 2 },
  ], fixed, { x: 2, y: 2, w: CHART_W - 4, h: PLOT_H - AZ_ROW - 4 });
  spots.forEach((s, i) => plot.appendChild(svgEl('text', { x: s.tx, y: s.ty, 'font-size': FONT, fill: p.text, class: 'sky-label' }, texts[i])));

  // The caption band: its own strip under the plot.
  svg.appendChild(svgEl('rect', { x: 0, y: PLOT_H, width: CHART_W, height: bandH, fill: p.band, class: 'sky-band' }));
  lines.forEach((l, i) => svg.appendChild(svgEl('text', { x: 6, y: PLOT_H + 4 + (i + 1) * BAND_LINE - 3, 'font-size': FONT,
    fill: i === 0 ? p.lag : p.muted, 'font-weight': i === 0 ? 'bold' : 'normal', class: 'sky-caption' }, l)));
  return svg;
}

/**
 * The chart as a PNG with the caption lines below it, each line wrapped to
 * the image's width. svg: skyChart's element; caption: lines of text; file:
 * the download's name.
 */
export function chartPng(svg, caption, file) {
  const text = new XMLSerializer().serializeToString(svg);
  const url = URL.createObjectURL(new Blob([text], { type: 'image/svg+xml' }));
  const img = new Image();
  img.onload = () => {
    const scale = 2;
    const w = Number(svg.getAttribute('width')) * scale;
    const h = Number(svg.getAttribute('height')) * scale;
    const lh = 28;
    const canvas = document.createElement('canvas');
    canvas.width = w;
    const c = canvas.getContext('2d');
    c.font = '20px sans-serif';
    const lines = [];
    for (const l of caption) {
      let cur = '';
      for (const word of l.split(' ')) {
        const next = cur ? cur + ' ' + word : word;
        if (cur && c.measureText(next).width > w - 32) { lines.push(cur); cur = word; } else cur = next;
      }
      lines.push(cur);
    }
    canvas.height = h + lines.length * lh + 24;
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
