// ui/compute: the calculation run: reads the fields, writes the schedule and
// the astronomical details, and announces the run (ui/run) to the sections
// that follow it.

import { inputFailure, positions } from '../logic/engine.js';
import { coordinateOk, parseCoordinate } from '../logic/coordinates.js';
import { dateTimeText, digits, numText, signed, weekdayDateText, zoneLabel, zoneShort } from '../logic/format.js';
import { cityRowMatches, elevationOk } from '../logic/location.js';
import { NO_TIME, daySchedule } from '../logic/schedule.js';
import { HOUR_MS, addDays, hm, isoUTC, localInstant } from '../logic/time.js';
import { clockOffset, refreshPrayerCards, revealPrayerResultsOnTouch, zoneFieldFollow } from './clock.js';
import { $, failureShown, outMetrics } from './dom.js';
import { fieldFault } from './fields.js';
import { metodeAngleText, metodeCurrentOptions } from './method.js';
import { namedLabel } from './place.js';
import { announceRun, requestRun } from './run.js';
import { fieldNumber, highLatLimit, highLatRule, scheduleText, showFresh, showSchedule, showStale } from './schedule.js';
import { cityRows, clearShownSchedule, deviceFix, placeZone, setShownSchedule } from './state.js';
const MSG_NO_COORDS = 'Belum ada koordinat lokasi. Izinkan GPS atau isi lintang dan bujur secara manual.';
const MSG_BAD_INPUT = 'Isi semua parameter numerik dan tanggal yang benar.';
const MSG_RANGE = 'Lintang −90…90, bujur −180…180, zona −12…14, elevasi −500…9000 m, ihtiyat 0…10.';
const MSG_DONE = 'Perhitungan berhasil • JPL DE440s 2026–2076.';
// Under a field the run could not read or that lies out of range: what it takes.
const FIELD_MSG = {
  day: 'Tanggal Masehi: hari, bulan dan tahun.',
  lat: 'Lintang −90…90: desimal (−6,9167) atau derajat-menit-detik dengan LU/LS (6°55′ LS).',
  lon: 'Bujur −180…180: desimal (110,4203) atau derajat-menit-detik dengan BT/BB (110°25′ BT).',
  tz: 'UTC ± jam −12…14: angka desimal (7 atau 5,5).',
  elev: 'Elevasi −500…9000 m: angka desimal (8 atau 8,5).',
  ihtiyat: 'Ihtiyat 0…10 menit: angka desimal (0 atau 2).',
};
// The fields hold a device fix with 7 decimals.
const FIX_MATCH = 0.0000002;

function locationLabel(lat, lon, tz, elev, day) {
  let label = 'Koordinat manual';
  const fix = deviceFix();
  if (fix && Math.abs(fix.lat - lat) < FIX_MATCH && Math.abs(fix.lon - lon) < FIX_MATCH) {
    label = 'Lokasi perangkat • ±' + Math.round(fix.accuracy) + ' m';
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
    lat: coordinateOk(v.lat, 'lat'), lon: coordinateOk(v.lon, 'lon'), tz: v.tz >= -12 && v.tz <= 14,
    elev: elevationOk(v.elev), ihtiyat: v.iht >= 0 && v.iht <= 10,
  };
  const outside = Object.keys(inRange).filter((id) => !inRange[id] && !unread.includes(id) && !empty.includes(id));
  const wrong = new Set([...empty, ...unread, ...outside]);
  for (const id of Object.keys(FIELD_MSG)) fieldFault(id, wrong.has(id) ? FIELD_MSG[id] : null);
  if (empty.length) throw inputFailure(MSG_NO_COORDS);
  if (unread.length || !isFinite(v.asr)) throw inputFailure(MSG_BAD_INPUT);
  if (outside.length) throw inputFailure(MSG_RANGE);
  return v;
}

export function compute() {
  try {
    // A place with a zone name takes its zone's offset on this date.
    if (/^\d{4}-\d{2}-\d{2}$/.test($('day').value)) zoneFieldFollow();
    const zone = placeZone();
    const { day, lat, lon, tz, elev, iht, asr } = readFields();

    const opts = metodeCurrentOptions();
    // The preset's angles with the high-latitude rule.
    const sched = Object.assign({}, opts, { rule: highLatRule(), limit: highLatLimit() });
    const times = daySchedule(day, { lat, lon, tz, elev, zone }, { ...sched, iht, asr });
    showSchedule(times);
    const label = locationLabel(lat, lon, tz, elev, day);
    $('location').textContent = label;
    $('dateInfo').textContent = weekdayDateText(day) + ' • ' + lat.toFixed(5) + '°, ' + lon.toFixed(5) + '° • ' +
      zoneLabel(tz, zone, localInstant(day, 720, tz)) + ' • elevasi ' + numText(elev) + ' m';

    // The Sun and the Moon at the real Magrib only; a day without one has none.
    const magms = times.magMinutes === null ? null : localInstant(day, times.magMinutes, tz);
    const pos = magms === null ? null : positions(magms, lat, lon, elev);
    const at = (f) => (pos === null ? NO_TIME : f(pos));
    outMetrics([
      ['Deklinasi Matahari', signed(times.dec) + '°', 'Jarak sudut Matahari dari ekuator langit; positif di utara'],
      ['Perata waktu', times.eot.toFixed(2) + ' menit', 'Equation of time: selisih waktu Matahari hakiki terhadap waktu rata-rata; positif bila tengah hari hakiki lebih awal'],
      ['Transit / Zawal', hm(Math.round(times.transit * 60)), 'Matahari melintasi meridian (tengah hari hakiki); Zuhur dimulai sesudahnya'],
      ['Syuruq / Terbit', scheduleText(times, 'syuruq')]
    ], 'metrics');
    outMetrics([
      ['Subuh • h', metodeAngleText(opts, 'subuh'), 'h: tinggi pusat Matahari terhadap ufuk (negatif: di bawah ufuk)'],
      ['Isya • h', metodeAngleText(opts, 'isya')],
      ['Magrib / Syuruq • h', times.magAlt.toFixed(4) + '°', 'h: tinggi pusat Matahari terhadap ufuk (negatif: di bawah ufuk); termasuk refraksi, semidiameter dan kerendahan ufuk dari elevasi'],
      ['Asar • h', times.asrAlt.toFixed(4) + '°', 'Tinggi Matahari saat bayangan benda sama dengan panjangnya (Hanafi: dua kali) ditambah bayangan tengah hari'],
      ['Metode Asar', asr === 2 ? 'Hanafi 2×' : 'Jumhur 1×'],
      ['Ihtiyat', numText(iht) + ' menit', 'Menit kehati-hatian yang ditambahkan pada waktu salat sebelum dibulatkan'],
      ['Magrib (lokal)', magms === null ? NO_TIME : dateTimeText(magms, tz, zoneShort(tz, zone, magms))],
      ['Matahari toposentris', at((p) => signed(p.sunalt) + '°'), 'Tinggi Matahari saat Magrib dilihat dari lokasi Anda (toposentris)'],
      ['Bulan geosentris', at((p) => signed(p.geo) + '°'), 'Tinggi Bulan saat Magrib dilihat dari pusat Bumi (geosentris), dipakai KHGT'],
      ['Bulan toposentris', at((p) => signed(p.topo) + '°'), 'Tinggi Bulan saat Magrib dilihat dari lokasi Anda (toposentris, paralaks diperhitungkan)'],
      ['Elongasi geosentris', at((p) => digits(p.elong) + '°'), 'Jarak sudut Bulan dari Matahari dilihat dari pusat Bumi']
    ], 'astro');

    setShownSchedule(day, tz);
    showFresh(label, day);
    // The month, the times under the cards (which mark the prayer cards, once
    // the next day's Subuh is known), the Qibla, the reminders, the table.
    announceRun({ day, lat, lon, tz, zone, elev, iht, asr, opts, sched, times });
    $('status').textContent = MSG_DONE;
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

export function wireCalculation() {
  $('calc').addEventListener('click', requestRun);
  $('today').addEventListener('click', goToday);
  $('prev').addEventListener('click', function () { stepDay(-1); });
  $('next').addEventListener('click', function () { stepDay(1); });
}
