// ui/daily: what follows each calculation run beside the cards (the Qibla
// lines, the reminders' plan, the month table) and the roll-over at the
// place's midnight. compute() reports each run to dailyShown() or dailyCleared().

import { rolloverDay } from '../logic/reminders.js';
import { compute } from './compute.js';
import { $ } from './dom.js';
import { metodeSetup } from './method.js';
import { qiblaRender } from './qibla.js';
import { reminderCleared, reminderReplan, reminderSetup, reminderTick } from './reminders.js';
import { shownSchedule } from './state.js';
import { ttSetup, ttShow } from './timetable.js';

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
    compute();
  }
}

// A successful run: run {day, lat, lon, tz, elev, iht, asr, opts, times}.
export function dailyShown(run) {
  qiblaRender(run);
  reminderReplan(run);
  ttShow(run);
}

// A failed run: nothing of the last place may fire. Its results, the month
// table included, stay as the failed run found them.
export function dailyCleared() {
  reminderCleared();
}

export function dailySetup() {
  metodeSetup();
  reminderSetup();
  ttSetup();
  window.setInterval(dailyTick, DAILY_TICK_MS);
}
