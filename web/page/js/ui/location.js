// @ts-check
// ui/location: the city list and the device location wired to the page; the
// rules they follow live in logic/location.

import { inputFailure } from '../logic/engine.js';
import { numText } from '../logic/format.js';
import {
  bridgeFix, cityKey, cityMatches, cityOffset, cityRowMatches, cityStepKey, deviceOffsetAtNoon,
  gpsAltitudeTrusted, gpsFixUsable, parseCityTable
} from '../logic/location.js';
import { deviceZone, zoneKnown, zoneOffset } from '../logic/time.js';
import { zoneFieldFollow, zoneFieldShow } from './clock.js';
import { $, failureShown } from './dom.js';
import { requestRun } from './run.js';
import { cityRows, setCityRows, setDeviceFix, setPlaceZone } from './state.js';
import { t } from '../text/text.js';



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

// Rebuilds the list; never touches the fields and never calculates.
export function fillCities(term) {
  const text = term == null ? '' : String(term);
  const list = $('city');
  const kept = list.value;
  const options = [new Option(cityKey(text) === '' ? t('place.promptAll') : t('place.promptMatch'), 'manual')];
  const rows = cityRows();
  for (const i of cityMatches(rows, text)) options.push(new Option(rows[i].label, String(i)));
  list.replaceChildren(...options);
  list.value = options.some((o) => o.value === kept) ? kept : 'manual';
}

function setCity() {
  setDeviceFix(null);
  const value = $('city').value;
  if (value === '' || value === 'manual') return;
  const row = cityRows()[Number(value)];
  if (!row) return;
  $('lat').value = numText(row.lat);
  $('lon').value = numText(row.lon);
  // The city's zone gives the offset of the chosen date (summer time included).
  setPlaceZone(row.zone && zoneKnown(row.zone) ? row.zone : null);
  $('tz').value = numText(cityOffset(row, $('day').value));
  $('elev').value = numText(row.elev);
  zoneFieldShow();
  requestRun();
}

function acceptDeviceFix(lat, lon, accuracy, timestamp, alt = null, altAccuracy = null) {
  if (!gpsFixUsable(lat, lon, accuracy, timestamp, Date.now())) throw inputFailure(t('gps.refused'));
  setDeviceFix({ lat, lon, accuracy });
  $('city').value = 'manual';
  $('lat').value = lat.toFixed(7);
  $('lon').value = lon.toFixed(7);
  useDeviceZone();
  const trusted = gpsAltitudeTrusted(alt, altAccuracy);
  $('elev').value = trusted ? alt.toFixed(1) : '0';
  $('gpsInfo').textContent = t('gps.fix', { lat: lat.toFixed(6), lon: lon.toFixed(6), accuracy: Math.round(accuracy),
    elev: t(trusted ? 'gps.elevGps' : 'gps.elevZero') });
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

// One poll of the bridge; polls counts this one.
function pollGpsBridge(polls) {
  let answer;
  try {
    answer = NativeGeo.getPosition();
  } catch (e) {
    $('gpsInfo').textContent = t('gps.bridgeFailed') + (e && e.message ? e.message : String(e));
    return;
  }
  if (answer === 'denied') {
    $('gpsInfo').textContent = t('gps.denied');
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
    setTimeout(() => pollGpsBridge(polls + 1), GPS_POLL_MS);
  } else {
    $('gpsInfo').textContent = t('gps.noFix');
  }
}

export function requestGPS() {
  $('gpsInfo').textContent = t('gps.asking');
  if (gpsBridgePresent()) {
    pollGpsBridge(1);
    return;
  }
  const geo = typeof navigator !== 'undefined' ? navigator.geolocation : undefined;
  if (geo && typeof geo.getCurrentPosition === 'function') {
    geo.getCurrentPosition((pos) => {
      const c = pos.coords;
      try {
        acceptDeviceFix(c.latitude, c.longitude, c.accuracy, pos.timestamp, c.altitude, c.altitudeAccuracy);
      } catch (e) {
        $('gpsInfo').textContent = failureShown(e);
      }
    }, (err) => {
      const code = err && GPS_ERROR_CODES.includes(err.code) ? err.code : 'other';
      const why = t('gps.error.' + code, { seconds: GPS_OPTIONS.timeout / 1000 });
      $('gpsInfo').textContent = t('gps.unavailable', { why });
    }, GPS_OPTIONS);
    return;
  }
  $('gpsInfo').textContent = t('gps.noGeo');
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
