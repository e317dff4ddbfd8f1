// ui/main: the page's entry, run once per page load: loads the kernel into the
// engine script (JPL, a classic script before this one), then wires the sections.

import { bindEngine } from '../logic/engine.js';
import { MINUTE_MS, isoUTC } from '../logic/time.js';
import { wireCalendar } from './calendar.js';
import { tickClock } from './clock.js';
import { wireCalculation } from './compute.js';
import { dailySetup } from './daily.js';
import { $ } from './dom.js';
import { hijriChoiceSetup } from './hijrichoice.js';
import { hisabSetup } from './hisab.js';
import { isbatSetup } from './isbat.js';
import { wireHilalMap } from './map/section.js';
import { kemenagOfferSetup } from './kemenagoffer.js';
import {
  fillCities, loadCityData, requestGPS, useDeviceZone, useKeptPlace, wireCitySearch, wireGpsButton
} from './location.js';
import { highLatSetup } from './schedule.js';
import { buildSectionNav } from './sections.js';
import { themeSetup } from './theme.js';
import { fillTexts } from '../text/text.js';

const STATUS_START = 'Lokasi belum dipastikan. Izinkan lokasi perangkat atau masukkan koordinat sendiri.';
const GPS_DELAY_MS = 450;
const CLOCK_MS = 1000;

// The device's local date as YYYY-MM-DD.
function deviceToday() {
  const text = new Date().toLocaleDateString('en-CA');
  if (/^\d{4}-\d{2}-\d{2}$/.test(text)) return text;
  return isoUTC(Date.now() - new Date().getTimezoneOffset() * MINUTE_MS);
}

// A kernel that cannot be loaded ends the script here, before anything is wired.
JPL.loadBase64(window.__DE440_B64);
window.__DE440_B64 = null;
bindEngine(JPL);

// The markup's texts from the catalogue, before any section writes its own.
fillTexts(document);

// Before anything shows a Hijri date: the chosen calendar and the sidang isbat's moves.
hijriChoiceSetup();
loadCityData();
wireCalculation();
wireCitySearch();
themeSetup();
highLatSetup();
wireGpsButton();
wireHilalMap();
buildSectionNav();
dailySetup();
hisabSetup();
kemenagOfferSetup();

fillCities();
$('day').value = deviceToday();
useDeviceZone();
$('lat').value = '';
$('lon').value = '';
$('elev').value = '0';
tickClock();
window.setInterval(tickClock, CLOCK_MS);
$('status').textContent = STATUS_START;
// Without a device position the place kept from the last visit is used.
window.setTimeout(function () { requestGPS(useKeptPlace); }, GPS_DELAY_MS);
// The Hijri calendar starts its own sliced work once the page is up.
wireCalendar();
isbatSetup();
