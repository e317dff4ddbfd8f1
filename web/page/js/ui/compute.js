// @ts-check
// ui/compute: the calculation run: reads the fields, writes the schedule and
// the astronomical details, and announces the run (ui/run) to the sections
// that follow it.

import { inputFailure, positions } from '../logic/engine.js';
import { LAT_LIMIT, LON_LIMIT, coordinateOk, parseCoordinate } from '../logic/coordinates.js';
import { dateText, dateTimeText, digits, numText, signed, weekdayDateText, zoneLabel, zoneShort } from '../logic/format.js';
import { ELEV_MAX, ELEV_MIN, TZ_MAX, TZ_MIN, cityRowMatches, elevationOk } from '../logic/location.js';
import { NO_TIME, daySchedule, withImsakDhuha } from '../logic/schedule.js';
import { FIRST_DAY, HOUR_MS, LAST_DAY, addDays, dayInKernel, hm, isoUTC, localInstant } from '../logic/time.js';
import { clockOffset, refreshPrayerCards, revealPrayerResultsOnTouch, zoneFieldFollow } from './clock.js';
import { $, failureShown, outMetrics } from './dom.js';
import { fieldFault } from './fields.js';
import { methodAngleText, methodCurrentOptions } from './method.js';
import { namedLabel } from './place.js';
import { announceRun, requestRun } from './run.js';
import { fieldNumber, highLatLimit, highLatRule, scheduleText, showFresh, showSchedule, showStale } from './schedule.js';
import { cityRows, clearShownSchedule, deviceFix, placeZone, setShownSchedule } from './state.js';
import { t } from '../text/text.js';
// The ihtiyat field's bounds, minutes.
const IHT_MIN = 0;
const IHT_MAX = 10;
// The fields' bounds, for the messages that name them.
const RANGES = {
  lat: [-LAT_LIMIT, LAT_LIMIT], lon: [-LON_LIMIT, LON_LIMIT], tz: [TZ_MIN, TZ_MAX], elev: [ELEV_MIN, ELEV_MAX],
  iht: [IHT_MIN, IHT_MAX],
};
// Under a field the run could not read or that lies out of range: what it takes.
const FIELD_MSG = { day: 'run.field.day', lat: 'run.field.lat', lon: 'run.field.lon', tz: 'run.field.tz',
  elev: 'run.field.elev', ihtiyat: 'run.field.ihtiyat' };
// The fields hold a device fix with 7 decimals.
const FIX_MATCH = 0.0000002;

function locationLabel(lat, lon, tz, elev, day) {
  let label = t('run.manual');
  const fix = deviceFix();
  if (fix && Math.abs(fix.lat - lat) < FIX_MATCH && Math.abs(fix.lon - lon) < FIX_MATCH) {
    label = t('run.device', { accuracy: Math.round(fix.accuracy) });
  }
  // A place named after a row of the table (or kept from the last visit) says so.
  const named = namedLabel(lat, lon, tz, elev, day, fix);
  if (named !== null) return named;
  const list = $('city');
  const option = list.options[list.selectedIndex];
  const value = option ? option.value : '';
  if (value !== '' && value !== 'manual' && !fix) {
    const row = cityRows()[Number(value)];
    if (row && cityRowMatches(row, { lat, lon, tz, elev }, day)) {
      label = row.label;
    }
  }
  return label;
}

// The name of the place when it is a row of the city table, chosen and still
// in the fields (a kab/kota, a city), else null: the printed timetable's title.
function placeName(lat, lon, tz, elev, day) {
  if (deviceFix()) return null;
  const list = $('city');
  const option = list.options[list.selectedIndex];
  const value = option ? option.value : '';
  if (value === '' || value === 'manual') return null;
  const row = cityRows()[Number(value)];
  return row && cityRowMatches(row, { lat, lon, tz, elev }, day) ? row.label : null;
}

// The place, the day and the numbers of the settings fields. Every field that
// cannot be used is marked at once, and the run is refused with one summary.
function readFields() {
  const day = $('day').value;
  const v = {
    day,
    lat: parseCoordinate($('lat').value, 'lat'),
    lon: parseCoordinate($('lon').value, 'lon'),
    tz: fieldNumber('tz'),
    elev: fieldNumber('elev'),
    iht: fieldNumber('ihtiyat'),
    asr: Number($('asr').value),
  };
  const empty = ['lat', 'lon'].filter((id) => $(id).value.trim() === '');
  const unread = [];
  if (!/^\d{4}-\d{2}-\d{2}$/.test(day)) unread.push('day');
  const numbers = { lat: v.lat, lon: v.lon, tz: v.tz, elev: v.elev, ihtiyat: v.iht };
  for (const [id, n] of Object.entries(numbers)) if (!empty.includes(id) && !isFinite(n)) unread.push(id);
  const inRange = {
    lat: coordinateOk(v.lat, 'lat'), lon: coordinateOk(v.lon, 'lon'), tz: v.tz >= TZ_MIN && v.tz <= TZ_MAX,
    elev: elevationOk(v.elev), ihtiyat: v.iht >= IHT_MIN && v.iht <= IHT_MAX,
  };
  const outside = Object.keys(inRange).filter((id) => !inRange[id] && !unread.includes(id) && !empty.includes(id));
  const wrong = new Set([...empty, ...unread, ...outside]);
  for (const id of Object.keys(FIELD_MSG)) fieldFault(id, wrong.has(id) ? t(FIELD_MSG[id], RANGES) : null);
  const span = { first: dateText(FIRST_DAY), last: dateText(LAST_DAY) };
  const dayOut = !unread.includes('day') && !dayInKernel(day);
  if (dayOut) fieldFault('day', t('run.field.dayKernel', span));
  if (empty.length) throw inputFailure(t('run.noCoords'));
  if (unread.length || !isFinite(v.asr)) throw inputFailure(t('run.badInput'));
  if (outside.length) throw inputFailure(t('run.range', RANGES));
  if (dayOut) throw inputFailure(t('run.dayKernel', span));
  return v;
}

export function compute() {
  try {
    // A place with a zone name takes its zone's offset on this date.
    if (/^\d{4}-\d{2}-\d{2}$/.test($('day').value)) zoneFieldFollow();
    const zone = placeZone();
    const { day, lat, lon, tz, elev, iht, asr } = readFields();

    const opts = methodCurrentOptions();
    // The preset's angles with the high-latitude rule.
    const sched = Object.assign({}, opts, { rule: highLatRule(), limit: highLatLimit() });
    // With Imsak and Dhuha, which the reminders follow too.
    const times = daySchedule(day, { lat, lon, tz, elev, zone }, { ...withImsakDhuha(sched), iht, asr });
    showSchedule(times);
    const label = locationLabel(lat, lon, tz, elev, day);
    $('location').textContent = label;
    $('dateInfo').textContent = t('run.dateInfo', { date: weekdayDateText(day), lat: lat.toFixed(5), lon: lon.toFixed(5),
      zone: zoneLabel(tz, zone, localInstant(day, 720, tz)), elev: numText(elev) });

    // The Sun and the Moon at the real Magrib only; a day without one has none.
    const magms = times.magMinutes === null ? null : localInstant(day, times.magMinutes, tz);
    const pos = magms === null ? null : positions(magms, lat, lon, elev);
    const at = (f) => (pos === null ? NO_TIME : f(pos));
    outMetrics([
      [t('metric.dec'), signed(times.dec) + '°', t('metric.dec.note')],
      [t('metric.eot'), t('metric.minutes', { n: times.eot.toFixed(2) }), t('metric.eot.note')],
      [t('metric.transit'), hm(Math.round(times.transit * 60)), t('metric.transit.note')],
      [t('metric.syuruq'), scheduleText(times, 'syuruq')]
    ], 'metrics');
    outMetrics([
      [t('metric.subuhAlt'), methodAngleText(opts, 'subuh'), t('metric.subuhAlt.note')],
      [t('metric.isyaAlt'), methodAngleText(opts, 'isya')],
      [t('metric.magAlt'), times.magAlt.toFixed(4) + '°', t('metric.magAlt.note')],
      [t('metric.asrAlt'), times.asrAlt.toFixed(4) + '°', t('metric.asrAlt.note')],
      [t('metric.asr'), t(asr === 2 ? 'tt.asr.hanafi' : 'tt.asr.jumhur')],
      [t('metric.iht'), t('metric.minutes', { n: numText(iht) }), t('metric.iht.note')],
      [t('metric.magrib'), magms === null ? NO_TIME : dateTimeText(magms, tz, zoneShort(tz, zone, magms))],
      [t('metric.sunTopo'), at((p) => signed(p.sunalt) + '°'), t('metric.sunTopo.note')],
      [t('metric.moonGeo'), at((p) => signed(p.geo) + '°'), t('metric.moonGeo.note')],
      [t('metric.moonTopo'), at((p) => signed(p.topo) + '°'), t('metric.moonTopo.note')],
      [t('metric.elong'), at((p) => digits(p.elong) + '°'), t('metric.elong.note')]
    ], 'astro');

    setShownSchedule(day, tz);
    showFresh(label, day);
    // The month, the times under the cards (which mark the prayer cards, once
    // the next day's Subuh is known), the Qibla, the reminders, the table.
    announceRun({ day, lat, lon, tz, zone, elev, iht, asr, opts, sched, times, name: placeName(lat, lon, tz, elev, day) });
    $('status').textContent = t('run.done');
    $('status').className = 'ok';
    revealPrayerResultsOnTouch();
  } catch (e) {
    // Whatever was written before the failure stays; only the marks go.
    clearShownSchedule();
    refreshPrayerCards();
    announceRun(null);
    showStale();
    $('status').textContent = failureShown(e);
    $('status').className = 'error';
  }
}

function stepDay(n) {
  const day = $('day').value;
  let next;
  // An empty date field cannot be stepped: nothing changes, nothing runs.
  if (day === '') return;
  try { next = addDays(day, n); } catch (e) { return; }
  $('day').value = next;
  requestRun();
}

function goToday() {
  $('day').value = isoUTC(Date.now() + clockOffset(Date.now()) * HOUR_MS);
  requestRun();
}

// A date confirmed with Enter runs at once; so does one typed whole (the
// browser's change) once there is a place to run for, as ‹ › do.
function dayTyped(e) {
  if (e.type === 'keydown') {
    if (e.key !== 'Enter') return;
    e.preventDefault();
  } else if (!/^\d{4}-\d{2}-\d{2}$/.test($('day').value) || $('lat').value.trim() === '' || $('lon').value.trim() === '') {
    return;
  }
  requestRun();
}

export function wireCalculation() {
  $('day').min = FIRST_DAY;
  $('day').max = LAST_DAY;
  $('day').addEventListener('keydown', dayTyped);
  $('day').addEventListener('change', dayTyped);
  $('calc').addEventListener('click', requestRun);
  $('today').addEventListener('click', goToday);
  $('prev').addEventListener('click', function () { stepDay(-1); });
  $('next').addEventListener('click', function () { stepDay(1); });
}
