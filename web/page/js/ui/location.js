// @ts-check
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



const GPS_POLL_MS = 1500;
const GPS_MAX_POLLS = 40;
const GPS_OPTIONS = { enableHighAccuracy: true, maximumAge: 0, timeout: 30000 };

// The browser's failures by their codes (its own message is English): 1
// refused, 2 no position, 3 timed out.
const GPS_ERROR_CODES = [1, 2, 3];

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
  const options = [new Option(cityKey(text) === '' ? t('place.promptAll') : t('place.promptMatch'), 'manual')];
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

function acceptDeviceFix(lat, lon, accuracy, timestamp, alt = null, altAccuracy = null) {
  if (!gpsFixUsable(lat, lon, accuracy, timestamp, Date.now())) throw inputFailure(t('gps.refused'));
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
  const at = { lat: lat.toFixed(6), lon: lon.toFixed(6), accuracy: Math.round(accuracy) };
  if (near) {
    const km = near.km < 10 ? Math.round(near.km * 10) / 10 : Math.round(near.km);
    const noon = /^\d{4}-\d{2}-\d{2}$/.test(day) ? Date.parse(day + 'T12:00:00Z') : Date.now();
    $('gpsInfo').textContent = t('gps.fixAt', at) + ' ' + t('gps.near', { label: near.row.label, km: numText(km),
      elev: numText(near.row.elev), trusted, zone: zoneShortName(Number($('tz').value), near.row.zone, noon) || near.row.zone });
  } else {
    $('gpsInfo').textContent = t('gps.fix', { ...at, elev: t(trusted ? 'gps.elevGps' : 'gps.elevZero') });
  }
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
    noFix(t('gps.bridgeFailed') + (e && e.message ? e.message : String(e)));
    return;
  }
  if (answer === 'denied') {
    noFix(t('gps.denied'));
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
    noFix(t('gps.noFix'));
  }
}

// Asks for the device's position; onNoFix (optional) runs once when none
// usable comes (refused, unavailable, too inaccurate or too old).
export function requestGPS(onNoFix = null) {
  const noFix = (text) => {
    $('gpsInfo').textContent = text;
    if (onNoFix) onNoFix();
  };
  $('gpsInfo').textContent = t('gps.asking');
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
      const code = err && GPS_ERROR_CODES.includes(err.code) ? err.code : 'other';
      const why = t('gps.error.' + code, { seconds: GPS_OPTIONS.timeout / 1000 });
      noFix(t('gps.unavailable', { why }));
    }, GPS_OPTIONS);
    return;
  }
  noFix(t('gps.noGeo'));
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
