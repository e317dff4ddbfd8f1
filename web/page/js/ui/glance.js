// @ts-check
// ui/glance: the "Indonesia sekilas" section: for the evening the government
// tests (each conjunction of the chosen month), every quantity's least and
// greatest over the reference places and every kab/kota, with the place; a
// chosen set of places side by side; print and CSV. Computed in slices once
// the section is in view.

import { engineFailure, failureText } from '../logic/engine.js';
import { csvText } from '../logic/export.js';
import { dateText } from '../logic/format.js';
import { glancePlaces, glanceRanges, glanceSteps } from '../logic/glance.js';
import { hijriRun } from '../logic/hijri.js';
import { HISAB_QUANTITIES } from '../logic/hisabtable.js';
import { hijriMonthOf, monthEvents, months } from '../logic/lunar.js';
import { WIB, mabimsDecide } from '../logic/mabims.js';
import { localFormat } from '../logic/time.js';
import { say, t } from '../text/text.js';
import { $, el } from './dom.js';
import { downloadText } from './download.js';
import { columnHeader, figureText, notation, table } from './hisab.js';
import { whenInView } from './onview.js';
import { cityRows } from './state.js';

// The places side by side until the user picks others.
const GLANCE_DEFAULT = ['Sabang', 'Jakarta', 'Surabaya', 'Makassar', 'Jayapura', 'Merauke'];
const WIB_PLACE = { tz: WIB, zone: null };

// { day, evenings: [{ month, day, results, ranges }] } on display.
let shown = null;
let job = null;
let places = null;

function picked() {
  return [...$('glancePick').selectedOptions].map((o) => Number(o.value));
}

function fillPick() {
  const keep = new Set(picked());
  const sel = $('glancePick');
  sel.replaceChildren(...places.map((p, i) => {
    const o = new Option(p.ref ? t('efemeris.glance.ref', { name: p.name }) : p.name, String(i));
    o.selected = keep.size ? keep.has(i) : p.ref && GLANCE_DEFAULT.includes(p.name);
    return o;
  }));
}

function rangeTable(ranges, nota) {
  const rows = ranges.map((r) => [t('efemeris.q.' + r.id),
    r.min ? figureText(HISAB_QUANTITIES.find((q) => q.id === r.id), r.min.value, WIB_PLACE, nota) : '—', r.min ? r.min.name : '—',
    r.max ? figureText(HISAB_QUANTITIES.find((q) => q.id === r.id), r.max.value, WIB_PLACE, nota) : '—', r.max ? r.max.name : '—']);
  const wrap = table([t('efemeris.glance.quantity'), t('efemeris.glance.min'), t('efemeris.glance.where'), t('efemeris.glance.max'), t('efemeris.glance.where')],
    rows, t('efemeris.glance.ranges'));
  wrap.classList.add('glance-ranges');
  return wrap;
}

function sideTable(results, nota) {
  const chosen = picked().map((i) => results[i]).filter(Boolean);
  if (!chosen.length) return el('p', 'meta', t('efemeris.glance.pickNone'));
  const rows = HISAB_QUANTITIES.map((q) => [t('efemeris.q.' + q.id),
    ...chosen.map(({ e }) => (e === null ? t('efemeris.nosunset') : figureText(q, q.get(e), WIB_PLACE, nota)))]);
  return table([t('efemeris.glance.quantity'), ...chosen.map((r) => r.place.name)], rows, t('efemeris.glance.side'));
}

function draw() {
  const box = $('glanceReport');
  const nota = notation();
  const parts = [];
  for (const ev of shown.evenings) {
    if (ev.fail) {
      parts.push(el('p', 'hisab-fail', ev.fail));
      continue;
    }
    parts.push(el('h3', 'hisab-title', t('efemeris.glance.title', { month: ev.month, day: dateText(ev.day), n: ev.results.length })));
    parts.push(rangeTable(ev.ranges, nota));
    parts.push(el('h4', '', t('efemeris.glance.side')));
    parts.push(sideTable(ev.results, nota));
  }
  if (!shown.evenings.length) parts.push(el('p', 'meta', t('efemeris.glance.none')));
  box.replaceChildren(...parts);
  $('glanceActions').hidden = !shown.evenings.some((e) => !e.fail);
}

// The month's conjunctions, one after another, each evening in slices.
function compute(day) {
  if (job) job.cancel();
  places = glancePlaces(cityRows());
  fillPick();
  const events = monthEvents(day, WIB);
  const evenings = [];
  const next = (i) => {
    if (i >= events.length) {
      shown = { day, evenings };
      $('glanceStatus').textContent = '';
      draw();
      return;
    }
    const ev = events[i];
    const h = hijriMonthOf(ev.k);
    const month = t('efemeris.month', { name: months[h.month], year: h.year });
    let evening;
    try {
      evening = mabimsDecide(ev.when).evening;
    } catch (e) {
      if (!engineFailure(e)) throw e;
      evenings.push({ fail: say(failureText(e)) });
      next(i + 1);
      return;
    }
    job = hijriRun(glanceSteps(ev.when, evening, places), {
      done: (results) => { evenings.push({ month, day: evening, results, ranges: glanceRanges(results) }); next(i + 1); },
      fail: (e) => {
        if (!engineFailure(e)) throw e;
        evenings.push({ fail: say(failureText(e)) });
        next(i + 1);
      },
    });
  };
  $('glanceStatus').textContent = t('efemeris.glance.working', { n: places.length });
  next(0);
}

// Every place of every evening as a row, all quantities, times in WIB (each place's own evening).
export function glanceCsvRows(view) {
  const head = ['month', 'place', 'lat', 'lon', 'elev', 'day'].map((id) => columnHeader(id, 'WIB'))
    .concat(HISAB_QUANTITIES.map((q) => columnHeader(q.id, 'WIB')));
  const rows = [];
  for (const ev of view.evenings) {
    if (ev.fail) continue;
    for (const { place, e } of ev.results) {
      rows.push([ev.month, place.name, place.lat, place.lon, place.elev, ev.day, ...HISAB_QUANTITIES.map((q) => {
        const v = e === null ? null : q.get(e);
        if (v === null || v === undefined) return '';
        return q.kind === 'time' ? localFormat(v, WIB) : Number(v.toFixed(q.places));
      })]);
    }
  }
  return [head, ...rows];
}

/** After a run: the chosen month's evenings, computed once the section is in view. */
export function glanceShow(day) {
  $('glanceStatus').textContent = t('efemeris.glance.waiting');
  whenInView($('indonesia'), () => compute(day));
}

export function glanceSetup() {
  $('glancePick').addEventListener('change', () => { if (shown) draw(); });
  $('hisabNotation').addEventListener('change', () => { if (shown) draw(); });
  $('glanceCsv').addEventListener('click', () => {
    if (shown) downloadText(t('efemeris.glance.file', { day: shown.day }), csvText(glanceCsvRows(shown)));
  });
  $('glancePrint').addEventListener('click', () => {
    document.documentElement.setAttribute('data-print', 'indonesia');
    window.print();
  });
}
