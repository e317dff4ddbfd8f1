// @ts-check
// ui/daily: what follows each calculation run beside the cards (Imsak, Terbit
// and Dhuha under them, the next Subuh and Imsak of the countdown) and the
// roll-over at the place's midnight. ui/main gives it every run (dailyRun).

import { nightTimes } from '../logic/night.js';
import { rolloverDay } from '../logic/reminders.js';
import { ttRow } from '../logic/timetable.js';
import { addDays, hm } from '../logic/time.js';
import { refreshPrayerCards } from './clock.js';
import { $ } from './dom.js';
import { reminderTick } from './reminders.js';
import { requestRun } from './run.js';
import { scheduleText } from './schedule.js';
import { setShownImsaks, setShownNextSubuh, shownSchedule } from './state.js';
import { loadSetting, saveSetting } from './store.js';
import { t } from '../text/text.js';

const DAILY_TICK_MS = 1000;
let dailyLastTick = null;

// Every second: due reminders, and the roll-over at the place's midnight.
function dailyTick() {
  const now = Date.now();
  const prev = dailyLastTick === null ? now : dailyLastTick;
  dailyLastTick = now;
  reminderTick(prev, now);
  const shown = shownSchedule();
  const next = rolloverDay(shown ? shown.day : null, shown ? shown.tz : null, $('day').value, prev, now);
  if (next !== null) {
    $('day').value = next;
    requestRun();
  }
}

// Imsak and Dhuha as the month table has them (its own row for the day), and
// the next day's Subuh for the countdown after Isya.
function minorTimesShow(run) {
  const row = ttRow(run.day, run, run.sched || run.opts);
  const cell = (k) => (row.error ? '—' : row[k] + (row.replaced.includes(k) ? '*' : ''));
  $('timeImsak').textContent = cell('imsak');
  $('timeTerbit').textContent = scheduleText(run.times, 'syuruq');
  $('timeDhuha').textContent = cell('dhuha');
  const next = ttRow(addDays(run.day, 1), run, run.sched || run.opts);
  const minute = (r, k) => (r.error || !r.minutes || r.minutes[k] === null ? null : r.minutes[k]);
  // The night from this Magrib to the next Subuh (or sunrise), as the setting says.
  const end = $('nightEnd').value;
  const night = row.error || next.error ? null : nightTimes(row.minutes, next.minutes, end);
  $('timeTengahMalam').textContent = night ? hm(night.tengah) : '—';
  $('timeSepertigaMalam').textContent = night ? hm(night.sepertiga) : '—';
  for (const id of ['nightMiddleItem', 'nightThirdItem']) $(id).title = t('night.title', { end });
  setShownNextSubuh(minute(next, 'subuh'));
  setShownImsaks(minute(row, 'imsak'), minute(next, 'imsak'));
  refreshPrayerCards();
}

/**
 * After each run (ui/run's record) the times under the cards; after a failed
 * one (null) no next Subuh or Imsak: nothing of the last place may count
 * down. Its results stay as the failed run found them.
 */
export function dailyRun(run) {
  if (run !== null) {
    minorTimesShow(run);
    return;
  }
  setShownNextSubuh(null);
  setShownImsaks(null, null);
}

export function dailySetup() {
  $('nightEnd').value = loadSetting('malam');
  $('nightEnd').addEventListener('change', () => {
    saveSetting('malam', $('nightEnd').value);
    if (shownSchedule() !== null) requestRun();
  });
  window.setInterval(dailyTick, DAILY_TICK_MS);
}
