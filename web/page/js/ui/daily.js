// ui/daily: the preset control ("Metode"), the Qibla lines of the daily data,
// the reminders ("Pengingat") and the roll-over at the place's midnight.
// compute() asks metodeCurrentOptions() for its schedule options and reports
// each run to dailyShown() or dailyCleared().

import { engine, engineFailure } from '../logic/engine.js';
import { numText, zoneText } from '../logic/format.js';
import {
  METODE_DEFAULT, METODE_PRESETS, metodeName, metodeOptions, metodeParse,
  metodePreset, metodeText
} from '../logic/methods.js';
import { qiblaBearing, qiblaDistance, rashdulNext } from '../logic/qibla.js';
import { reminderDue, reminderLead, reminderPlan, rolloverDay } from '../logic/reminders.js';
import { HOUR_MS, idDate, isoUTC, localFormat } from '../logic/time.js';
import { TT_EMPTY } from '../logic/timetable.js';
import { compute } from './compute.js';
import { $, outMetrics } from './dom.js';
import { shownSchedule } from './state.js';
import { loadSetting, saveSetting } from './store.js';
import { ttSetup, ttShow } from './timetable.js';

const REMINDER_TICK_MS = 1000;
const REMINDER_MSG_OFF = 'Pengingat mati.';
const REMINDER_MSG_ON = 'Pengingat aktif untuk jadwal hari ini selama halaman ini terbuka.';
const REMINDER_MSG_NOT_TODAY = 'Pengingat aktif, tetapi jadwal yang tampil bukan hari ini di lokasi itu: tidak ada yang dibunyikan.';
const REMINDER_MSG_ASKING = 'Meminta izin notifikasi…';
const REMINDER_MSG_DENIED = 'Izin notifikasi ditolak oleh browser, jadi pengingat tidak dapat tampil. ' +
  'Izinkan notifikasi untuk halaman ini di pengaturan situs browser, lalu nyalakan lagi.';
const REMINDER_MSG_NO_API = 'Browser ini tidak mendukung notifikasi: pengingat hanya berbunyi selama halaman ini terbuka.';
const REMINDER_MSG_BAD_LEAD = 'Menit sebelum waktu salat: bilangan bulat 0…120.';
const METODE_NOTE_PREFIX = 'Sumber: ';
const METODE_HEADER = 'Hisab Falak • ';

// The run on display, as dailyShown() received it; null when none.
let dailyRun = null;
let reminderPlanNow = [];
let reminderOn = false;
let reminderAudio = null;
let dailyLastTick = null;
// {day, list}: the next rashdul kiblat passages as found on that UTC date.
let qiblaRashdul = null;

export function metodeChoice() {
  return {
    id: $('metode').value,
    subuh: metodeAngleField('metodeSubuh'),
    isya: metodeAngleField('metodeIsya'),
  };
}

// A custom angle as typed: decimal point or comma; anything else gives NaN.
function metodeAngleField(id) {
  const t = $(id).value.trim().replace(',', '.');
  return /^\d+(\.\d+)?$/.test(t) ? Number(t) : NaN;
}

// Schedule options for compute(); throws the angle message for bad custom angles.
export function metodeCurrentOptions() {
  return metodeOptions(metodeChoice());
}

// The altitude rows of the astronomical details for the options in force.
export function metodeAngleText(opts, key) {
  if (opts && key === 'isya' && opts.isyaAfter !== null) return 'Magrib + ' + opts.isyaAfter + ' menit';
  const a = opts ? opts[key] : -18;
  return '−' + Math.abs(a).toFixed(4) + '°';
}

function metodeShow() {
  const p = metodePreset($('metode').value) || metodePreset(METODE_DEFAULT);
  $('metodeCustom').hidden = p.id !== 'kustom';
  $('metodeNote').textContent = METODE_NOTE_PREFIX + p.source;
  // The header names the dawn angle; it follows the method chosen.
  const sub = document.querySelector('.header-copy p');
  if (sub) sub.textContent = METODE_HEADER + (p.id === METODE_DEFAULT ? 'Subuh −18°' : metodeName(metodeChoice()));
}

function metodeStore() {
  const c = metodeChoice();
  const angles = { subuh: isFinite(c.subuh) ? c.subuh : 18, isya: isFinite(c.isya) ? c.isya : 18 };
  saveSetting('metode', metodeText({ id: c.id, ...angles }));
}

function metodeChanged() {
  const p = metodePreset($('metode').value);
  // The authority's own ihtiyat, Asr factor and rule go into their controls, where they can still be changed.
  if (p && p.iht !== null) $('ihtiyat').value = numText(p.iht);
  if (p && p.asr !== null) $('asr').value = String(p.asr);
  if (p && p.rule !== null) $('highLat').value = p.rule;
  metodeShow();
  metodeStore();
  if (shownSchedule() !== null) compute();
}

function metodeSetup() {
  const list = $('metode');
  for (const p of METODE_PRESETS) {
    const o = document.createElement('option');
    o.value = p.id;
    o.textContent = p.label;
    list.appendChild(o);
  }
  const c = metodeParse(loadSetting('metode'));
  list.value = c.id;
  $('metodeSubuh').value = numText(c.subuh);
  $('metodeIsya').value = numText(c.isya);
  metodeShow();
  list.addEventListener('change', metodeChanged);
  for (const id of ['metodeSubuh', 'metodeIsya']) {
    $(id).addEventListener('change', () => {
      metodeStore();
      if (shownSchedule() !== null) compute();
    });
  }
}

// Qibla direction, distance and the next two rashdul kiblat, under the daily data.
function qiblaRender(run) {
  const b = qiblaBearing(run.lat, run.lon);
  const rows = [
    ['Arah kiblat', b === null ? TT_EMPTY : b.toFixed(2) + '° dari utara sejati'],
    ['Jarak ke Ka\'bah', Math.round(qiblaDistance(run.lat, run.lon)).toLocaleString('id-ID') + ' km'],
  ];
  // The passages change once a year or so: computed again only on a new UTC date.
  const today = isoUTC(Date.now());
  if (!qiblaRashdul || qiblaRashdul.day !== today) {
    let list = [];
    try {
      list = rashdulNext(engine(), Date.now(), 2);
    } catch (e) {
      if (!engineFailure(e)) throw e;
    }
    qiblaRashdul = { day: today, list };
  }
  const next = qiblaRashdul.list.filter((p) => p.when >= Date.now());
  next.forEach((p, i) => {
    const local = localFormat(p.when, run.tz);
    const sunUp = engine().alt(p.when, 10, run.lat, run.lon, run.elev) > 0;
    rows.push(['Rashdul kiblat ' + (i + 1), idDate(local.slice(0, 10)) + ' ' + local.slice(11, 16) + ' ' +
      zoneText(run.tz) + (sunUp ? ' • bayangan tegak membelakangi kiblat' : ' • Matahari di bawah ufuk di lokasi ini')]);
  });
  outMetrics(rows, 'qiblaMetrics');
}

export function reminderInfo(text) {
  $('reminderInfo').textContent = text;
}

function reminderReplan() {
  reminderPlanNow = [];
  if (!reminderOn) return;
  const lead = reminderLead($('reminderLead').value);
  if (lead === null) {
    reminderInfo(REMINDER_MSG_BAD_LEAD);
    return;
  }
  const run = dailyRun;
  if (!run || isoUTC(Date.now() + run.tz * HOUR_MS) !== run.day) {
    reminderInfo(REMINDER_MSG_NOT_TODAY);
    return;
  }
  reminderPlanNow = reminderPlan(run.day, run.tz, run.times, lead);
  reminderInfo(REMINDER_MSG_ON);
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
      new Notification('Vendrakoli • ' + $('location').textContent, { body: r.text, tag: 'vendrakoli-' + r.key });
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
    reminderInfo(REMINDER_MSG_OFF);
    return;
  }
  reminderReplan();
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
    reminderInfo(REMINDER_MSG_NO_API);
    return;
  }
  if (Notification.permission === 'granted') {
    reminderSet(true);
    return;
  }
  if (Notification.permission === 'denied') {
    reminderSet(false);
    reminderInfo(REMINDER_MSG_DENIED);
    return;
  }
  reminderInfo(REMINDER_MSG_ASKING);
  const answered = (p) => {
    if (p === 'granted') reminderSet(true);
    else {
      reminderSet(false);
      reminderInfo(REMINDER_MSG_DENIED);
    }
  };
  const asked = Notification.requestPermission(answered);
  if (asked && asked.then) asked.then(answered);
}

function reminderSetup() {
  const saved = loadSetting('pengingat');
  if (saved && typeof saved.lead === 'string' && reminderLead(saved.lead) !== null) $('reminderLead').value = saved.lead;
  // Turned on before and still allowed: on again, without asking anything.
  const allowed = 'Notification' in window && Notification.permission === 'granted';
  reminderOn = !!(saved && saved.on === true && allowed);
  $('reminderToggle').checked = reminderOn;
  reminderInfo(reminderOn ? REMINDER_MSG_ON : REMINDER_MSG_OFF);
  $('reminderToggle').addEventListener('change', reminderToggled);
  $('reminderLead').addEventListener('change', () => {
    reminderStore();
    reminderReplan();
  });
}

// Every second: due reminders, and the roll-over at the place's midnight.
function dailyTick() {
  const now = Date.now();
  const prev = dailyLastTick === null ? now : dailyLastTick;
  dailyLastTick = now;
  if (reminderOn) for (const r of reminderDue(reminderPlanNow, prev, now)) reminderFire(r);
  const shown = shownSchedule();
  const next = rolloverDay(shown ? shown.day : null, shown ? shown.tz : null, $('day').value, prev, now);
  if (next !== null) {
    $('day').value = next;
    compute();
  }
}

// A successful run: run {day, lat, lon, tz, elev, iht, asr, opts, times}.
export function dailyShown(run) {
  dailyRun = run;
  qiblaRender(run);
  reminderReplan();
  ttShow(run);
}

// A failed run: nothing of the last place may fire. Its results, the month
// table included, stay as the failed run found them.
export function dailyCleared() {
  dailyRun = null;
  reminderPlanNow = [];
  if (reminderOn) reminderInfo(REMINDER_MSG_NOT_TODAY);
}

export function dailySetup() {
  metodeSetup();
  reminderSetup();
  ttSetup();
  window.setInterval(dailyTick, REMINDER_TICK_MS);
}
