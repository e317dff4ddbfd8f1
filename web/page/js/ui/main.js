// @ts-check
// ui/main: the page's entry, run once per page load: loads the kernel into the
// engine script (JPL, a classic script before this one), then wires the
// sections. The one place that connects them: which control starts a run is
// each section's own (requestRun), what follows a run is listed here (onRun).

import { bindEngine } from '../logic/engine.js';
import { isoUTC } from '../logic/time.js';
import { wireCalendar } from './calendar.js';
import { tickClock } from './clock.js';
import { compute, wireCalculation } from './compute.js';
import { monthRun, wireConjunctions } from './conjunctions.js';
import { dailyRun, dailySetup } from './daily.js';
import { $ } from './dom.js';
import { eclipseSetup, eclipseShow } from './eclipse.js';
import { ephemerisSetup } from './ephemeris.js';
import { glanceSetup, glanceShow } from './glance.js';
import { hijriChoiceSetup } from './hijrichoice.js';
import { hisabSetup } from './hisab.js';
import { isbatSetup } from './isbat.js';
import { wireHilalMap } from './map/section.js';
import { kemenagOfferSetup, kemenagOfferShow } from './kemenagoffer.js';
import {
  fillCities, loadCityData, requestGPS, useDeviceZone, useKeptPlace, wireCitySearch, wireGpsButton
} from './location.js';
import { methodSetup } from './method.js';
import { originNoticeSetup } from './origin.js';
import { rememberPlace } from './place.js';
import { qiblaRender } from './qibla.js';
import { reminderCleared, reminderReplan, reminderSetup } from './reminders.js';
import { onRun, serveRuns } from './run.js';
import { highLatSetup } from './schedule.js';
import { buildSectionNav } from './sections.js';
import { themeSetup } from './theme.js';
import { ttSetup, ttShow } from './timetable.js';
import { kernelLoad } from './kernel.js';
import { csvFormatSetup } from './download.js';
import { fillTexts, t } from '../text/text.js';

const GPS_DELAY_MS = 450;
const CLOCK_MS = 1000;

// The device's local date as YYYY-MM-DD, from the Date's own fields: a
// locale's date text would load its data on the way to ready.
function deviceToday() {
  const d = new Date();
  return isoUTC(Date.UTC(d.getFullYear(), d.getMonth(), d.getDate()));
}

// The markup's texts from the catalogue, first: they stand even when the kernel
// fails. The sections held back while the data was on its way are laid out from here on.
fillTexts(document);
document.querySelector('main').removeAttribute('data-loading');
// Settings live per address: say so when this is not the usual one.
originNoticeSetup();

// The kernel first, checked; a kernel that cannot be loaded or is not the one
// shipped says so in the status line, and nothing else is wired.
const kernelText = window.__DE440_B64;
window.__DE440_B64 = null;
kernelLoad(JPL, kernelText).then(() => {
  bindEngine(JPL);
  wirePage();
}, (e) => {
  console.error(e);
  $('status').textContent = t('kernel.failed');
  $('status').className = 'error';
});

function wirePage() {
  // A run and what follows it, in this order: the month (conjunctions, hilal
  // map, hisab), the times under the cards, the Qibla, the reminders' plan,
  // the month table and the eclipses. A failed run stops every reminder and
  // countdown of the last place; its other results stay.
  serveRuns(compute);
  onRun(monthRun);
  onRun(dailyRun);
  onRun((run) => { if (run !== null) qiblaRender(run); });
  onRun((run) => { if (run !== null) reminderReplan(run); else reminderCleared(); });
  onRun((run) => { if (run !== null) ttShow(run); });
  onRun((run) => { if (run !== null) eclipseShow(run); });
  onRun((run) => { if (run !== null) glanceShow(run.day); });
  // The place of a shown schedule is kept for the next visit; the ministry's method offered for a kab/kota.
  onRun((run) => { if (run !== null) rememberPlace(run); });
  onRun(kemenagOfferShow);

  // Before anything shows a Hijri date: the chosen calendar and the sidang isbat's moves.
  hijriChoiceSetup();
  loadCityData();
  wireCalculation();
  wireCitySearch();
  themeSetup();
  csvFormatSetup();
  highLatSetup();
  wireGpsButton();
  wireHilalMap();
  wireConjunctions();
  buildSectionNav();
  methodSetup();
  reminderSetup();
  ttSetup();
  dailySetup();
  hisabSetup();
  eclipseSetup();
  kemenagOfferSetup();

  fillCities();
  $('day').value = deviceToday();
  useDeviceZone();
  $('lat').value = '';
  $('lon').value = '';
  $('elev').value = '0';
  tickClock();
  window.setInterval(tickClock, CLOCK_MS);
  $('status').textContent = t('page.statusStart');
  // Without a device position the place kept from the last visit is used.
  window.setTimeout(function () { requestGPS(useKeptPlace); }, GPS_DELAY_MS);
  // The Hijri calendar starts its own sliced work once the page is up.
  wireCalendar();
  isbatSetup();
  ephemerisSetup();
  glanceSetup();
}
