// @ts-check
// ui/hisab: the "Data Hisab Hilal" section — per conjunction of the month,
// the figures at the user's place on K0 and K1, the Neo-MABIMS figures at
// the government's reference places, a sky chart at sunset (PNG), print and CSV.

import { engineFailure, failureText } from '../logic/engine.js';
import { criterion } from '../logic/criteria.js';
import { csvText } from '../logic/export.js';
import { dateText, dateTimeText, digits, placeClockText, placeDateTimeText, signed, zoneShort } from '../logic/format.js';
import { hisabEvening, hisabGovernment, hisabReferenceVerdicts } from '../logic/hisab.js';
import { HISAB_QUANTITIES, hisabCsvTable } from '../logic/hisabtable.js';
import { hijriGovernmentDecision } from '../logic/hijri.js';
import { hijriMonthOf, hijriName, months } from '../logic/lunar.js';
import { WIB, mabimsDecide } from '../logic/mabims.js';
import { NOTATIONS, angleText, dmsText, durationText } from '../logic/notation.js';
import { HOUR_MS, addDays, dayOffset, isoUTC, zoneOffsetAt } from '../logic/time.js';
import { say, t } from '../text/text.js';
import { $, el } from './dom.js';
import { downloadText } from './download.js';
import { whenInView } from './onview.js';
import { chartPng, skyChart } from './skychart.js';
import { cityRows } from './state.js';
import { loadSetting, saveSetting } from './store.js';

// The last report shown: { csv: hisabCsvTable's report, charts: [{ svg, caption, file }], request }.
let shown = null;
// A run's request waiting for the section to come into view.
let request = null;

// Angles in the lines around the table, in the notation the table uses.
const deg = (x) => angleText(x, notation());
const sdeg = (x) => angleText(x, notation(), { sign: true });
// The chart's download button: a secondary button of the report.
const PNG_BUTTON_CLASS = ['secondary', 'hisab-png'].join(' ');
// The chart's caption writes these two as the table does.
const AGE = HISAB_QUANTITIES.find((q) => q.id === 'age');
const WIDTH = HISAB_QUANTITIES.find((q) => q.id === 'width');

// place: { tz, zone }; each time at the offset in force at that instant
// where the place's zone is known (a city's summer time), else as typed.
function localTime(ms, place) {
  return ms === null ? '—' : placeDateTimeText(ms, place.tz, place.zone, true);
}

// The clock time alone, for the table whose columns name the dates.
function clockTime(ms, place) {
  return ms === null ? '—' : placeClockText(ms, place.tz, place.zone, true);
}

// One figure of a quantity (HISAB_QUANTITIES) in the chosen notation; place: { tz, zone } for times.
export function figureText(q, v, place, notation) {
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
      [t('efemeris.col.crit', { name: v.name }), ...f((e) => say(e.verdicts[i].text))]),
  ];
}

// The place's name for the report: the chosen kab/kota or city, or null
// when the coordinates were typed (or came from the device).
function chosenPlace() {
  const list = $('city');
  const row = list && list.value !== 'manual' && list.value !== '' ? cityRows()[Number(list.value)] : null;
  return row ? row.label : null;
}

/** The figures' notation the user chose (NOTATIONS). */
export function notation() {
  return loadSetting('notasi');
}

// A table of [label, ...cells] rows under head, in its own labelled scroll region.
export function table(head, rows, label) {
  const wrap = el('div', 'tablewrap');
  wrap.setAttribute('role', 'region');
  wrap.tabIndex = 0;
  wrap.setAttribute('aria-label', label);
  const tab = el('table');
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
  tab.append(thead, tb);
  wrap.appendChild(tab);
  return wrap;
}

// One criterion at the reference places, in a line: how many meet a rule or
// a threshold; a visibility criterion's best place and class, as information.
function referenceText(k, count) {
  if (k.kind !== 'graded') return t('ref.met', { met: k.met, count });
  const c = criterion(k.id);
  if (k.best === null) return t('hisab.ref.moonFirst');
  return t('hisab.ref.best', { place: k.best.name, symbol: c.symbol, value: k.best.value.toFixed(2), crit: c.id, cls: k.best.cls });
}

function referenceList(ref) {
  const ul = el('ul', 'hisab-ref');
  ul.setAttribute('aria-label', t('hisab.ref.aria'));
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
    const head = t('hisab.conj', { local: localTime(ev.when, place), utc: dateTimeText(ev.when, 0, 'UTC', true) });
    parts.push(el('h3', 'hisab-title', t('efemeris.report.title', { month, place: placeText })));
    parts.push(el('p', 'hisab-conj', head));
    let evenings;
    try {
      evenings = days.map((d) => hisabEvening(ev.when, d, { lat, lon, tz: dayOffset(place, d), elev }));
    } catch (e) {
      if (!engineFailure(e)) throw e;
      parts.push(el('p', 'hisab-fail', say(failureText(e))));
      continue;
    }
    const lines = figureLines(evenings, place, nota);
    parts.push(el('p', 'meta', t('efemeris.report.evenings', { k0: dateText(days[0]), k1: dateText(days[1]) }) +
      ' • ' + t('efemeris.place.coords', { lat: digits(lat), lon: digits(lon), elev })));
    parts.push(table([t('hisab.head.quantity'), 'K0 ' + dateText(days[0]), 'K1 ' + dateText(days[1])], lines, t('hisab.table.aria')));
    const conjCsv = { when: ev.when, evenings: evenings.map((e, i) => ({ label: 'K' + i, e, day: days[i] })), places: [] };
    csv.conjunctions.push(conjCsv);
    const figs = el('div', 'hisab-charts');
    evenings.forEach((e, i) => {
      if (e === null) return;
      const svg = skyChart(e, place, theme(), nota);
      const fig = el('figure', 'hisab-chart');
      const caption = [
        t('hisab.chart.title', { n: i, date: dateText(e.day), lat: digits(lat), lon: digits(lon) }),
        head,
        t('hisab.chart.moon', { geo: sdeg(e.geo), topo: sdeg(e.topo), apparent: sdeg(e.apparent), elongGeo: deg(e.elongGeo),
          elongTopo: deg(e.elongTopo) }),
        t('hisab.chart.figures', { age: figureText(AGE, e.age, place, nota), illum: digits(e.illum), illumTopo: digits(e.illumTopo),
          width: figureText(WIDTH, e.width, place, nota),
          daz: sdeg(e.daz), north: e.north, limb: deg(e.limbPA) }),
        t('hisab.chart.times', { sunset: localTime(e.sunset, place), moonset: localTime(e.moonset, place), best: localTime(e.best, place) }),
      ];
      const btn = el('button', PNG_BUTTON_CLASS, t('hisab.chart.png', { n: i }));
      btn.type = 'button';
      const file = t('hisab.chart.file', { day: e.day });
      btn.addEventListener('click', () => chartPng(svg, caption, file));
      const cap = el('figcaption', '', caption.slice(2).join(' • '));
      fig.append(svg, cap, btn);
      figs.appendChild(fig);
      charts.push({ svg, caption, file });
    });
    parts.push(figs);
    // The government's view: the evening its decision judges (the 29th of its
    // running month, when the sidang isbat meets; WIB) and what follows; the
    // figures above of the other evenings are information. Outside the
    // kernel's months the first evening after the conjunction stands in.
    const dec = hijriGovernmentDecision(ev.k) || mabimsDecide(ev.when);
    const gov = hisabGovernment(ev.when, dec.evening);
    const running = 'judged' in dec && dec.judged === 'day29' ? months[hijriMonthOf(ev.k - 1).month] : null;
    parts.push(el('h4', '', t('hisab.gov.title', { date: dateText(gov.day), running })));
    parts.push(el('p', 'hisab-gov-decision', t('hisab.gov.decision', { month: hijriName(ev.k), date: dateText(dec.date),
      met: !!dec.hit, none: gov.places.length === 0 })));
    let seen = gov;
    if (gov.places.length === 0) {
      // No sunset after the conjunction that evening: the next one's figures, as information.
      seen = hisabGovernment(ev.when, mabimsDecide(ev.when).evening);
      if (seen.places.length === 0) continue;
      parts.push(el('p', 'meta', t('hisab.gov.after', { date: dateText(seen.day) })));
    }
    parts.push(el('p', 'hisab-gov', t('hisab.gov.range', { alt0: sdeg(seen.alt[0]), alt1: sdeg(seen.alt[1]), elong0: deg(seen.elong[0]),
      elong1: deg(seen.elong[1]), met: seen.met })));
    const ref = hisabReferenceVerdicts(ev.when, seen.day);
    parts.push(referenceList(ref));
    const govRows = seen.places.map((q) => [q.name, dateTimeText(q.utc, WIB, 'WIB', true), sdeg(q.alt), deg(q.elong),
      t(q.met ? 'verdict.met' : 'hisab.gov.notYet')]);
    const det = el('details', 'hisab-places');
    det.appendChild(el('summary', '', t('hisab.gov.details', { n: seen.places.length })));
    det.appendChild(table([t('hisab.gov.head.place'), t('prayer.magrib'), t('hisab.gov.head.alt'), t('conj.head.elong'), 'Neo-MABIMS'],
      govRows, t('hisab.gov.aria')));
    parts.push(det);
    const label = days.indexOf(seen.day) >= 0 ? 'K' + days.indexOf(seen.day) : '';
    conjCsv.places = ref.places.map((q) => ({ ...q, label, day: seen.day }));
  }
  if (!events.length) parts.push(el('p', 'meta', t('conj.noEvent')));
  box.replaceChildren(...parts);
  shown = { csv, charts, request: req };
  $('hisabActions').hidden = !events.length;
}

// The CSV's rows: one header row (units and the zone in the headers), then hisabCsvTable's.
export function hisabCsvRows(report) {
  const { columns, rows } = hisabCsvTable(report);
  const zone = report.zone;
  return [columns.map((id) => columnHeader(id, zone)), ...rows.map((r) => r.map(say))];
}

// A CSV column's header: the quantity with its convention and unit (zone: the times' zone name).
export function columnHeader(id, zone) {
  if (id.startsWith('crit.')) return t('efemeris.col.crit', { name: criterion(id.slice(5)).name });
  const q = HISAB_QUANTITIES.find((x) => x.id === id);
  if (!q) return t('efemeris.col.' + id);
  return t('efemeris.header', { label: t('efemeris.q.' + id), unit: t('efemeris.unit.' + q.kind, { zone }) });
}

/**
 * Feeds the section after a calculation run: the month's conjunctions and the
 * place (its zone: a city's or the device's IANA zone, null for a typed offset tz).
 * @param {Array<{k: number, when: number}>} events @param {import('../logic/location.js').Place} place
 */
export function hisabShow(events, place) {
  const { lat, lon, tz, elev } = place;
  request = { events, lat, lon, tz, zone: place.zone || null, elev, placeName: chosenPlace() };
  $('hisabStatus').textContent = t('hisab.waiting');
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
