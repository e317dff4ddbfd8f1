// @ts-check
// ui/ephemeris: the "Efemeris" section: the hourly tables of the Sun and the
// Moon for one date in the book's columns and units, computed when the
// section is in view or asked for; print (A4 landscape) and CSV.

import { engineFailure, failureText } from '../logic/engine.js';
import { ephemerisHours } from '../logic/ephemeris.js';
import { csvText } from '../logic/export.js';
import { dateText, numText, zoneShort } from '../logic/format.js';
import { dmsText, hmsText, minutesText } from '../logic/notation.js';
import { dayOffset, fmt2, localFormat } from '../logic/time.js';
import { say, t } from '../text/text.js';
import { $, el } from './dom.js';
import { downloadText } from './download.js';
import { whenInView } from './onview.js';
import { placeZone } from './state.js';

// The tables' columns: [key, the figure of a row, its text, the CSV's decimals].
/** @typedef {[string, (r: any) => number, (v: number) => string, number]} Column */

/**
 * The columns both tables open with: the body's place, of its record r[body].
 * @param {'sun'|'moon'} body
 * @returns {Column[]}
 */
function placeColumns(body) {
  return [
    ['lon', (r) => r[body].lon, (v) => dmsText(v), 6],
    ['lonRate', (r) => r[body].lonRate, (v) => dmsText(v), 6],
    ['lat', (r) => r[body].lat, (v) => dmsText(v, { sign: true }), 6],
    ['ra', (r) => r[body].ra, (v) => hmsText(v / 15, { places: 2 }), 6],
    ['dec', (r) => r[body].dec, (v) => dmsText(v, { sign: true }), 6],
  ];
}
/** @type {Column[]} */
const SUN_COLUMNS = [
  ...placeColumns('sun'),
  ['dist', (r) => r.sun.dist, (v) => v.toFixed(7), 7],
  ['sd', (r) => r.sun.sd, (v) => dmsText(v), 6],
  ['obliquity', (r) => r.sun.obliquity, (v) => dmsText(v), 6],
  ['eot', (r) => r.sun.eot, (v) => minutesText(v, { sign: true }), 4],
];
/** @type {Column[]} */
const MOON_COLUMNS = [
  ...placeColumns('moon'),
  ['hp', (r) => r.moon.hp, (v) => dmsText(v), 6],
  ['sd', (r) => r.moon.sd, (v) => dmsText(v), 6],
  ['brightLimb', (r) => r.moon.brightLimb, (v) => dmsText(v), 6],
  ['illumination', (r) => r.moon.illumination, (v) => v.toFixed(5), 6],
];

// { day, tz, zone, rows } of the tables on display.
let shown = null;

// The offset the rows' hours are read at: UT, or the place's on that date.
function hoursOffset(day) {
  if ($('ephZone').value !== 'local') return { tz: 0, name: 'UT' };
  const typed = Number($('tz').value);
  const tz = dayOffset({ tz: Number.isFinite(typed) ? typed : 0, zone: placeZone() }, day);
  return { tz, name: zoneShort(tz, placeZone()) };
}

// heading: the day and hours the tables are for, repeated in each table's
// caption for print, where the Moon's table has a page of its own.
function tableOf(title, columns, body, rows, zone, heading) {
  const wrap = el('div', 'tablewrap eph-wrap');
  wrap.setAttribute('role', 'region');
  wrap.tabIndex = 0;
  wrap.setAttribute('aria-label', title);
  const table = el('table', 'eph-table');
  const caption = el('caption', '', title);
  caption.appendChild(el('span', 'eph-cap-day', ' • ' + heading));
  table.appendChild(caption);
  const thead = el('thead');
  const hr = el('tr');
  hr.appendChild(el('th', '', t('efemeris.col.hour', { zone })));
  for (const [key] of columns) hr.appendChild(el('th', '', t(`efemeris.${body}.${key}`)));
  thead.appendChild(hr);
  const tb = el('tbody');
  for (const r of rows) {
    const tr = el('tr');
    const th = el('th', '', fmt2(r.hour));
    th.scope = 'row';
    tr.appendChild(th);
    for (const [, get, text] of columns) tr.appendChild(el('td', '', text(get(r))));
    tb.appendChild(tr);
  }
  table.append(thead, tb);
  wrap.appendChild(table);
  return wrap;
}

function render() {
  if (!$('ephDay').value) $('ephDay').value = $('day').value;
  const day = $('ephDay').value;
  const box = $('ephTables');
  if (!/^\d{4}-\d{2}-\d{2}$/.test(day)) {
    box.replaceChildren(el('p', 'meta', t('efemeris.noday')));
    $('ephActions').hidden = true;
    return;
  }
  const { tz, name } = hoursOffset(day);
  let rows;
  try {
    rows = ephemerisHours(day, tz);
  } catch (e) {
    if (!engineFailure(e)) throw e;
    box.replaceChildren(el('p', 'hisab-fail', say(failureText(e))));
    $('ephActions').hidden = true;
    shown = null;
    return;
  }
  shown = { day, tz, zone: name, rows };
  const heading = t('efemeris.title', { day: dateText(day), zone: name });
  $('ephTitle').textContent = heading;
  box.replaceChildren(
    tableOf(t('efemeris.sun.title'), SUN_COLUMNS, 'sun', rows, name, heading),
    tableOf(t('efemeris.moon.title'), MOON_COLUMNS, 'moon', rows, name, heading));
  $('ephActions').hidden = false;
}

// The CSV: one header row (units and the zone in it), one row per hour, bare numbers.
export function ephemerisCsvRows(view) {
  const head = [t('efemeris.col.hour', { zone: view.zone }), t('efemeris.col.utc'),
    ...SUN_COLUMNS.map(([key]) => t('efemeris.csv.sun.' + key)),
    ...MOON_COLUMNS.map(([key]) => t('efemeris.csv.moon.' + key))];
  const bare = (v, places) => Number(v.toFixed(places));
  return [head, ...view.rows.map((r) => [r.hour, localFormat(r.ms, 0),
    ...SUN_COLUMNS.map(([, get, , p]) => bare(get(r), p)),
    ...MOON_COLUMNS.map(([, get, , p]) => bare(get(r), p))])];
}

export function ephemerisSetup() {
  $('ephCalc').addEventListener('click', render);
  $('ephDay').addEventListener('change', () => whenInView($('efemeris'), render));
  $('ephZone').addEventListener('change', () => whenInView($('efemeris'), render));
  $('ephCsv').addEventListener('click', () => {
    if (shown) downloadText(t('efemeris.csv.name', { day: shown.day, zone: numText(shown.tz) }), csvText(ephemerisCsvRows(shown)));
  });
  $('ephPrint').addEventListener('click', () => {
    document.documentElement.setAttribute('data-print', 'efemeris');
    window.print();
  });
  window.addEventListener('afterprint', () => document.documentElement.removeAttribute('data-print'));
  whenInView($('efemeris'), render);
}
