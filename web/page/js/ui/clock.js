// @ts-check
// ui/clock: the header clock at the zone in the field, the current and next
// prayer marks with their names and the countdown to the next time, and the
// touch-device scroll to the schedule.

import { zoneLabel } from '../logic/format.js';
import { gregorianToHijri } from '../logic/hijri.js';
import { prayerMarks, secondsToImsak, secondsToNext, untilParts } from '../logic/marks.js';
import { parseDecimal } from '../logic/numbers.js';
import { SALAT } from '../logic/prayers.js';
import { HOUR_MS, addDays, isoUTC, localFormat, localInstant, tUTC, zoneOffset, zoneOffsetAt } from '../logic/time.js';
import { $ } from './dom.js';
import { landOn } from './landing.js';
import { hijriChoice } from './hijrichoice.js';
import { placeZone, shownImsaks, shownNextSubuh, shownSchedule, shownSyuruq } from './state.js';
import { t } from '../text/text.js';

// Ramadan's index among the Hijri months (0: Muharam).
const RAMADAN = 8;
const TOUCH_QUERY = '(max-width:1024px) and (pointer:coarse)';

export function zoneFieldValue() {
  return parseDecimal($('tz').value); // an empty field gives 0, "5,5" gives 5.5
}

// The offset in force now at the place: its zone's when it has one, else
// the typed offset in the field.
export function clockOffset(now) {
  const zone = placeZone();
  return zone ? zoneOffsetAt(zone, now) : zoneFieldValue();
}

// After the place or the date changed: a place with a zone name gets its
// zone's offset on the chosen date in the field; then the field's label.
export function zoneFieldFollow() {
  const zone = placeZone();
  const day = $('day').value;
  if (zone && /^\d{4}-\d{2}-\d{2}$/.test(day)) $('tz').value = String(zoneOffset(zone, day));
  zoneFieldShow();
}

// The label beside the zone field: the offset in force on the chosen date
// and the zone's short name ("UTC+1 · BST"), with the zone's name when the
// offset follows one.
export function zoneFieldShow() {
  const box = $('tzLabel');
  if (!box) return;
  const tz = zoneFieldValue();
  const zone = placeZone();
  const day = $('day').value;
  if (!isFinite(tz)) {
    box.textContent = '';
    return;
  }
  let at = Date.now();
  if (/^\d{4}-\d{2}-\d{2}$/.test(day)) at = localInstant(day, 720, tz);
  let text;
  try { text = zoneLabel(tz, zone, at); } catch (e) { text = ''; }
  box.textContent = text + (zone && text ? ' (' + zone + ')' : '');
  clockZoneShow(Date.now());
}

// The header clock's zone label for the place as it is at Instant now.
function clockZoneShow(now) {
  $('clock-zone').textContent = zoneLabel(clockOffset(now), placeZone(), now) + ' • ';
}

function prayerCards() {
  return SALAT.map((p) => $(p.card).parentNode);
}

export function tickClock() {
  const now = Date.now();
  const z = clockOffset(now);
  clockZoneShow(now);
  let face;
  // A zone absurd enough to leave the platform's date range shows no time.
  try { face = localFormat(now, z).slice(11); } catch (e) { face = '--:--:--'; }
  $('clock-face').textContent = face;
  refreshPrayerCards();
}

// Seconds to the Imsak before the next Subuh when that Subuh falls in Ramadan
// by the chosen Hijri calendar (as far as its months are decided), else null.
function ramadanImsakLeft(day, second, subuh) {
  const subuhDay = second < subuh * 60 ? day : addDays(day, 1);
  const h = gregorianToHijri(subuhDay, hijriChoice());
  if (!h || h.month !== RAMADAN) return null;
  const im = shownImsaks();
  return secondsToImsak(second, subuh, im.today, im.tomorrow);
}

function setMark(card, cls, text) {
  card.classList.add(cls);
  card.querySelector('.card-mark').textContent = text;
}

function hideCountdown() {
  const line = $('prayerCountdown');
  line.hidden = true;
  line.textContent = '';
  line.removeAttribute('aria-label');
}

export function refreshPrayerCards() {
  const cards = prayerCards();
  cards.forEach(function (card) {
    card.classList.remove('is-current', 'is-next');
    card.querySelector('.card-mark').textContent = '';
  });
  hideCountdown();
  const shown = shownSchedule();
  if (shown === null) return;
  const instant = Date.now();
  const z = clockOffset(instant);
  if (!isFinite(z)) return;
  // The cards read in the day's offset (at its noon); the clock's date in the
  // offset in force now. They differ in the night of a summer-time change, so
  // the seconds count from the day's midnight in the cards' offset (below 0
  // or past 86400 that night), which keeps every interval true.
  const zone = placeZone();
  if ((zone ? zoneOffset(zone, shown.day) : z) !== shown.tz) return;
  if (isoUTC(instant + z * HOUR_MS) !== shown.day) return;
  const second = Math.floor((instant + shown.tz * HOUR_MS - tUTC(shown.day)) / 1000);

  const starts = SALAT.map(function (p) {
    const m = /^(\d\d):(\d\d)$/.exec($(p.card).textContent);
    return m ? Number(m[1]) * 60 + Number(m[2]) : null;
  });
  const marks = prayerMarks(starts, shownSyuruq(), Math.floor(second / 60));
  if (marks === null) return;
  if (marks.current >= 0) setMark(cards[marks.current], 'is-current', t('clock.current'));
  setMark(cards[marks.next], 'is-next', t('clock.next'));

  const left = secondsToNext(starts, marks.next, second, shownNextSubuh());
  if (left === null) return;
  // In Ramadan the fast begins at Imsak: before the next Subuh, its Imsak first.
  const imsak = marks.next === 0 ? ramadanImsakLeft(shown.day, second, starts[0]) : null;
  const words = { current: marks.current >= 0 ? SALAT[marks.current].id : null, next: SALAT[marks.next].id,
    imsak: imsak === null ? null : untilParts(imsak), left: untilParts(left) };
  const line = $('prayerCountdown');
  line.textContent = t('clock.countdown', words);
  line.setAttribute('aria-label', t('clock.countdown', { ...words, spoken: true }));
  line.hidden = false;
}

export function revealPrayerResultsOnTouch() {
  if (!window.matchMedia || !window.matchMedia(TOUCH_QUERY).matches) return;
  const panel = document.querySelector('.right > .panel');
  if (!panel) return;
  window.requestAnimationFrame(() => landOn(panel, true));
}
