// @ts-check
// ui/reminders: the reminders ("Pengingat"): the switch, the lead minutes,
// the permission, the chime and the plan for the schedule on display.

import { REMINDER_LEAD_MAX, reminderDue, reminderLead, reminderPlan } from '../logic/reminders.js';
import { HOUR_MS, isoUTC } from '../logic/time.js';
import { $ } from './dom.js';
import { loadSetting, saveSetting } from './store.js';
import { say, t } from '../text/text.js';

// The run the plan was made for, as the daily sections received it; null when none.
let reminderRun = null;
let reminderPlanNow = [];
let reminderOn = false;
let reminderAudio = null;

export function reminderInfo(text) {
  $('reminderInfo').textContent = text;
}

// The plan for the run on display (null: none).
export function reminderReplan(run) {
  reminderRun = run;
  reminderPlanNow = [];
  if (!reminderOn) return;
  const lead = reminderLead($('reminderLead').value);
  if (lead === null) {
    reminderInfo(t('rem.badLead', { max: REMINDER_LEAD_MAX }));
    return;
  }
  if (!run) {
    reminderInfo(t('reminder.noSchedule'));
    return;
  }
  if (isoUTC(Date.now() + run.tz * HOUR_MS) !== run.day) {
    reminderInfo(t('rem.notToday'));
    return;
  }
  reminderPlanNow = reminderPlan(run.day, run.tz, run.times.minutes, lead);
  reminderInfo(t('rem.on'));
}

/** The minutes before each time a calendar file's alarm rings: the reminder's lead, 0 when it has none or cannot be read. */
export function reminderAlarm() {
  return reminderLead($('reminderLead').value) || 0;
}

function reminderStore() {
  saveSetting('pengingat', { on: reminderOn, lead: $('reminderLead').value });
}

// A short two-tone chime made in the page; no audio file.
function reminderChime() {
  const Ctx = window.AudioContext || window.webkitAudioContext;
  if (!Ctx) return;
  if (!reminderAudio) reminderAudio = new Ctx();
  const a = reminderAudio;
  if (a.state === 'suspended' && a.resume) a.resume();
  [[880, 0], [660, 0.35]].forEach(([f, t0]) => {
    const osc = a.createOscillator();
    const gain = a.createGain();
    osc.frequency.value = f;
    gain.gain.setValueAtTime(0.0001, a.currentTime + t0);
    gain.gain.exponentialRampToValueAtTime(0.25, a.currentTime + t0 + 0.03);
    gain.gain.exponentialRampToValueAtTime(0.0001, a.currentTime + t0 + 0.3);
    osc.connect(gain).connect(a.destination);
    osc.start(a.currentTime + t0);
    osc.stop(a.currentTime + t0 + 0.32);
  });
}

function reminderFire(r) {
  if ('Notification' in window && Notification.permission === 'granted') {
    try {
      new Notification(t('rem.title', { place: $('location').textContent }), { body: say(r.text), tag: 'vendrakoli-' + r.key });
    } catch (e) {
      // some platforms allow notifications only from a service worker: the chime still sounds
    }
  }
  reminderChime();
}

function reminderSet(on) {
  reminderOn = on;
  $('reminderToggle').checked = on;
  reminderStore();
  if (!on) {
    reminderPlanNow = [];
    reminderInfo(t('rem.off'));
    return;
  }
  reminderReplan(reminderRun);
}

function reminderToggled() {
  if (!$('reminderToggle').checked) {
    reminderSet(false);
    return;
  }
  // The click is the user's gesture: the only moment a browser lets sound start.
  const Ctx = window.AudioContext || window.webkitAudioContext;
  if (Ctx && !reminderAudio) reminderAudio = new Ctx();
  if (!('Notification' in window)) {
    reminderSet(true);
    reminderInfo(t('rem.noApi'));
    return;
  }
  if (Notification.permission === 'granted') {
    reminderSet(true);
    return;
  }
  if (Notification.permission === 'denied') {
    reminderSet(false);
    reminderInfo(t('rem.denied'));
    return;
  }
  reminderInfo(t('rem.asking'));
  const answered = (p) => {
    if (p === 'granted') reminderSet(true);
    else {
      reminderSet(false);
      reminderInfo(t('rem.denied'));
    }
  };
  const asked = Notification.requestPermission(answered);
  if (asked && asked.then) asked.then(answered);
}

export function reminderSetup() {
  const saved = loadSetting('pengingat');
  if (saved && typeof saved.lead === 'string' && reminderLead(saved.lead) !== null) $('reminderLead').value = saved.lead;
  // Turned on before and still allowed: on again, without asking anything.
  const allowed = 'Notification' in window && Notification.permission === 'granted';
  reminderOn = !!(saved && saved.on === true && allowed);
  $('reminderToggle').checked = reminderOn;
  // At start-up no schedule is shown yet: an active reminder says it has none to follow.
  reminderInfo(reminderOn ? t('reminder.noSchedule') : t('rem.off'));
  $('reminderToggle').addEventListener('change', reminderToggled);
  $('reminderLead').addEventListener('change', () => {
    reminderStore();
    reminderReplan(reminderRun);
  });
}

// Fires the reminders due in (prev, now].
export function reminderTick(prev, now) {
  if (reminderOn) for (const r of reminderDue(reminderPlanNow, prev, now)) reminderFire(r);
}

// A failed run: nothing of the last place may fire.
export function reminderCleared() {
  reminderRun = null;
  reminderPlanNow = [];
  if (reminderOn) reminderInfo(t('reminder.noSchedule'));
}
