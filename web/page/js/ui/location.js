// ui/location: the city list and the device location wired to the page; the
// rules they follow live in logic/location.

import { inputFailure } from '../logic/engine.js';
import { numText, zoneShortName } from '../logic/format.js';
import {
  bridgeFix, cityKey, cityOffset, cityRowMatches, cityStepKey, deviceOffsetAtNoon,
  gpsAltitudeTrusted, gpsFixUsable, nearestCity, parseCityTable
} from '../logic/location.js';
import { citySearch } from '../logic/search.js';
import { deviceZone, zoneKnown, zoneOffset } from '../logic/time.js';
import { t } from '../text/text.js';
import { zoneFieldFollow, zoneFieldShow } from './clock.js';
import { $, failureShown } from './dom.js';
import { keptPlace } from './place.js';
import { requestRun } from './run.js';
import { cityRows, placeNamed, setCityRows, setDeviceFix, setPlaceNamed, setPlaceZone } from './state.js';

const CITY_PROMPT_ALL = 'Pilih lokasi — atau gunakan input manual';
const CITY_PROMPT_MATCH = 'Pilih lokasi yang sesuai…';

const GPS_POLL_MS = 1500;
const GPS_MAX_POLLS = 40;
const GPS_OPTIONS = { enableHighAccuracy: true, maximumAge: 0, timeout: 30000 };

const GPS_MSG_REFUSED = 'Akurasi lokasi kurang baik atau GPS tidak segar. Pastikan lokasi perangkat aktif, lalu coba lagi.';
const GPS_MSG_ASKING = 'Meminta izin, mencari koordinat lokasi perangkat…';
const GPS_MSG_BRIDGE_FAILED = 'Jembatan GPS Android bermasalah: ';
const GPS_MSG_DENIED = 'Izin lokasi ditolak. Aktifkan izin lokasi di Pengaturan Android atau isi koordinat manual.';
const GPS_MSG_NO_FIX = 'GPS belum memperoleh posisi terkini. Coba ulangi atau isi koordinat manual.';
const GPS_MSG_NO_GEO = 'Geolokasi tidak tersedia di perangkat ini. Isi koordinat manual.';
// The browser's failure, by its code (its own message is English): 1 refused,
// 2 no position, 3 timed out.
const GPS_ERROR_TEXT = {
  1: 'izin lokasi ditolak di browser (izinkan lokasi untuk halaman ini di pengaturan situs browser)',
  2: 'posisi perangkat tidak dapat ditentukan (periksa GPS atau layanan lokasi perangkat)',
  3: 'posisi tidak diperoleh dalam 30 detik',
};
const GPS_ERROR_OTHER = 'browser tidak dapat memberi lokasi';

export function loadCityData() {
  const block = $('cityData');
  setCityRows(parseCityTable(block ? block.textContent : ''));
}

// Rebuilds the list and the line under the search (nothing found, and what
// to try; spellings only near; one match for Enter); never touches the fields
// and never calculates.
export function fillCities(term) {
  const text = term == null ? '' : String(term);
  const list = $('city');
  const kept = list.value;
  const options = [new Option(cityKey(text) === '' ? CITY_PROMPT_ALL : CITY_PROMPT_MATCH, 'manual')];
  const rows = cityRows();
  const found = citySearch(rows, text);
  for (const i of found.matches) options.push(new Option(rows[i].label, String(i)));
  list.replaceChildren(...options);
  list.value = options.some((o) => o.value === kept) ? kept : 'manual';
  dropNamedCity();
  const note = $('citySearchNote');
  if (!note) return;
  const lines = [];
  // An empty table (unreadable) says nothing, as before.
  if (rows.length && found.how === 'none') lines.push(t('search.none', { term: text.trim() }));
  if (found.how === 'near') lines.push(t('search.near', { term: text.trim() }));
  if (found.how !== 'all' && found.matches.length === 1) lines.push(t('search.one'));
  note.textContent = lines.join(' ');
  note.hidden = lines.length === 0;
}

function setCity() {
  setDeviceFix(null);
  const value = $('city').value;
  if (value === '' || value === 'manual') {
    setPlaceNamed(null);
    return;
  }
  const row = cityRows()[Number(value)];
  if (!row) return;
  $('lat').value = numText(row.lat);
  $('lon').value = numText(row.lon);
  // The city's zone gives the offset of the chosen date (summer time included).
  setPlaceZone(row.zone && zoneKnown(row.zone) ? row.zone : null);
  $('tz').value = numText(cityOffset(row, $('day').value));
  $('elev').value = numText(row.elev);
  zoneFieldShow();
  setPlaceNamed({ how: 'city', row, km: 0, lat: row.lat, lon: row.lon });
  requestRun();
}

// Enter in the search picks its only match.
function pickOnlyMatch(e) {
  if (e.key !== 'Enter') return;
  const found = citySearch(cityRows(), $('citySearch').value);
  if (found.how === 'all' || found.matches.length !== 1) return;
  e.preventDefault();
  $('city').value = String(found.matches[0]);
  setCity();
}

export function acceptDeviceFix(lat, lon, accuracy, timestamp, alt = null, altAccuracy = null) {
  if (!gpsFixUsable(lat, lon, accuracy, timestamp, Date.now())) throw inputFailure(GPS_MSG_REFUSED);
  setDeviceFix({ lat, lon, accuracy });
  $('city').value = 'manual';
  $('lat').value = lat.toFixed(7);
  $('lon').value = lon.toFixed(7);
  // The nearest kab/kota (or city) names the place and gives its height and zone.
  const near = nearestCity(cityRows(), Number($('lat').value), Number($('lon').value));
  setPlaceNamed({ how: 'device', row: near && near.row, km: near && near.km, lat: Number($('lat').value),
    lon: Number($('lon').value) });
  const day = $('day').value;
  if (near && near.row.zone && zoneKnown(near.row.zone)) {
    setPlaceZone(near.row.zone);
    $('tz').value = numText(cityOffset(near.row, day));
    zoneFieldShow();
  } else {
    useDeviceZone();
  }
  const trusted = gpsAltitudeTrusted(alt, altAccuracy);
  $('elev').value = trusted ? alt.toFixed(1) : near ? numText(near.row.elev) : '0';
  let info = 'Lokasi perangkat: ' + lat.toFixed(6) + '°, ' + lon.toFixed(6) + '°, akurasi ±' + Math.round(accuracy) + ' m. ';
  if (near) {
    const km = near.km < 10 ? Math.round(near.km * 10) / 10 : Math.round(near.km);
    const noon = /^\d{4}-\d{2}-\d{2}$/.test(day) ? Date.parse(day + 'T12:00:00Z') : Date.now();
    info += t('gps.near', { label: near.row.label, km: numText(km), elev: numText(near.row.elev), trusted,
      zone: zoneShortName(Number($('tz').value), near.row.zone, noon) || near.row.zone });
  } else {
    info += (trusted ? 'Elevasi GPS.' : 'Elevasi 0 m sementara; ubah sesuai data terpercaya.') + ' Periksa zona waktu.';
  }
  $('gpsInfo').textContent = info;
  requestRun();
}

// The device's own zone (and its offset on the chosen date) for the place.
export function useDeviceZone() {
  const zone = deviceZone();
  const day = $('day').value;
  setPlaceZone(zone);
  $('tz').value = numText(zone && /^\d{4}-\d{2}-\d{2}$/.test(day) ? zoneOffset(zone, day) : deviceOffsetAtNoon(day));
  zoneFieldShow();
}

function gpsBridgePresent() {
  return typeof NativeGeo !== 'undefined' && NativeGeo !== null && typeof NativeGeo.getPosition === 'function';
}

// One poll of the bridge; polls counts this one. noFix(text) reports that no
// usable position came.
function pollGpsBridge(polls, noFix) {
  let answer;
  try {
    answer = NativeGeo.getPosition();
  } catch (e) {
    noFix(GPS_MSG_BRIDGE_FAILED + (e && e.message ? e.message : String(e)));
    return;
  }
  if (answer === 'denied') {
    noFix(GPS_MSG_DENIED);
    return;
  }
  if (typeof answer === 'string' && answer !== '' && answer !== 'waiting') {
    const [lat, lon, accuracy, timestamp] = bridgeFix(answer);
    try {
      acceptDeviceFix(lat, lon, accuracy, timestamp);
      return;
    } catch (e) {
      $('gpsInfo').textContent = failureShown(e);
    }
  }
  if (polls < GPS_MAX_POLLS) {
    setTimeout(() => pollGpsBridge(polls + 1, noFix), GPS_POLL_MS);
  } else {
    noFix(GPS_MSG_NO_FIX);
  }
}

// Asks for the device's position; onNoFix (optional) runs once when none
// usable comes (refused, unavailable, too inaccurate or too old).
export function requestGPS(onNoFix = null) {
  const noFix = (text) => {
    $('gpsInfo').textContent = text;
    if (onNoFix) onNoFix();
  };
  $('gpsInfo').textContent = GPS_MSG_ASKING;
  if (gpsBridgePresent()) {
    pollGpsBridge(1, noFix);
    return;
  }
  const geo = typeof navigator !== 'undefined' ? navigator.geolocation : undefined;
  if (geo && typeof geo.getCurrentPosition === 'function') {
    geo.getCurrentPosition((pos) => {
      const c = pos.coords;
      try {
        acceptDeviceFix(c.latitude, c.longitude, c.accuracy, pos.timestamp, c.altitude, c.altitudeAccuracy);
      } catch (e) {
        noFix(failureShown(e));
      }
    }, (err) => {
      noFix('Izin/lokasi tidak tersedia: ' + (GPS_ERROR_TEXT[err && err.code] || GPS_ERROR_OTHER) +
        '. Masukkan koordinat manual.');
    }, GPS_OPTIONS);
    return;
  }
  noFix(GPS_MSG_NO_GEO);
}

// The place kept from the last visit, when the fields are still empty (no
// device position came and nothing was typed or chosen meanwhile): filled in,
// labelled "Lokasi tersimpan", and calculated. True when it was used.
export function useKeptPlace() {
  const p = keptPlace();
  if (!p || $('lat').value.trim() !== '' || $('lon').value.trim() !== '') return false;
  const rows = cityRows();
  const row = p.label === '' ? null : rows.find((r) => r.label === p.label) || null;
  const day = $('day').value;
  $('lat').value = numText(p.lat);
  $('lon').value = numText(p.lon);
  $('elev').value = numText(p.elev);
  if (p.zone && zoneKnown(p.zone)) {
    setPlaceZone(p.zone);
    $('tz').value = numText(/^\d{4}-\d{2}-\d{2}$/.test(day) ? zoneOffset(p.zone, day) : p.tz);
  } else {
    setPlaceZone(null);
    $('tz').value = numText(p.tz);
  }
  zoneFieldShow();
  setPlaceNamed({ how: 'saved', row, km: 0, label: p.label, kode: p.kode, lat: p.lat, lon: p.lon });
  requestRun();
  return true;
}

// A city the list no longer shows no longer names the place (a device fix or
// the kept place still do).
function dropNamedCity() {
  const n = placeNamed();
  if (n && n.how === 'city' && $('city').value === 'manual') setPlaceNamed(null);
}

// After a hand edit of the place fields the list shows a city only while the
// fields still hold it; otherwise it falls back to its first option, quietly
// (the device fix and the results stay), as the next label will say.
function dropEditedCity() {
  const list = $('city');
  const row = list.value === 'manual' ? null : cityRows()[Number(list.value)];
  if (!row) return;
  const [lat, lon, tz, elev] = ['lat', 'lon', 'tz', 'elev'].map((id) => Number($(id).value));
  if (!cityRowMatches(row, { lat, lon, tz, elev }, $('day').value)) list.value = 'manual';
  dropNamedCity();
}

// A closed list moves its choice at every arrow key; the city counts once it
// is chosen (Enter, or leaving the list), as one pick with the mouse does, so
// passing over cities neither calculates nor drops the device location.
function wireCityList() {
  const list = $('city');
  let steppedFrom = null;
  const choose = () => {
    if (steppedFrom === null) return;
    const from = steppedFrom;
    steppedFrom = null;
    if (list.value !== from) setCity();
  };
  list.addEventListener('keydown', (e) => {
    if (cityStepKey(e.key, e.altKey || e.ctrlKey || e.metaKey)) {
      if (steppedFrom === null) steppedFrom = list.value;
    } else if (e.key !== 'Tab') {
      choose(); // Enter, or a key that opens the list (whose own pick is one change)
    }
  });
  list.addEventListener('pointerdown', choose);
  list.addEventListener('blur', choose);
  list.addEventListener('change', () => { if (steppedFrom === null) setCity(); });
}

export function wireCitySearch() {
  const box = $('citySearch');
  box.addEventListener('input', () => fillCities(box.value));
  box.addEventListener('keydown', pickOnlyMatch);
  wireCityList();
  for (const id of ['lat', 'lon', 'tz', 'elev']) $(id).addEventListener('input', dropEditedCity);
  // A typed offset stays as typed: the place no longer follows a zone name.
  $('tz').addEventListener('input', () => {
    setPlaceZone(null);
    zoneFieldShow();
  });
  // Another date may have another offset (summer time).
  $('day').addEventListener('change', zoneFieldFollow);
}

export function wireGpsButton() {
  $('gpsButton').addEventListener('click', () => requestGPS());
}
