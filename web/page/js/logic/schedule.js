// @ts-check
// logic/schedule: the daily schedule of one local date, and the high-latitude
// rules that stand in for a time whose event does not happen on that date and,
// by default, beyond 48° of latitude also limit a real Subuh or Isya that lies
// beyond the rule's value (so the times move smoothly through the year); every replaced or
// limited time is marked and explained. A run reads its options, finds the
// events, substitutes what is missing, then rounds.

import { dayEvents } from './engine.js';
import { PRAYERS, PRAYER_IDS } from './prayers.js';
import { seasonalMinutes } from './seasonal.js';
import { DAY_MS, addDays, hm } from './time.js';
import { RAMADAN, ummAlQuraMonth } from './ummalqura.js';

// Rules of the "Lintang tinggi" control. portion(h) is the part of the night
// (Magrib to the next Syuruq) that lies between Subuh and Syuruq, or between
// Magrib and Isya, for a twilight altitude h in degrees.
// source: the night portions of npm adhan's HighLatitudeRule (SeventhOfTheNight,
// MiddleOfTheNight, TwilightAngle = angle/60).
// The keys are the values of the control's options and name the rule in the notes.
export const HIGH_LAT_RULES = {
  seventh: { portion: () => 1 / 7 },
  middle: { portion: () => 1 / 2 },
  angle: { portion: (h) => Math.abs(h) / 60 },
  none: { portion: null },
};
export const HIGH_LAT_DEFAULT = 'seventh';
// The rule limits real times only beyond this latitude (degrees, either
// hemisphere): nearer the equator the twilight ends every night of the year
// and the authorities publish the real times, which a seventh of a short
// summer night would otherwise cut (Cairo, Istanbul, New York in June).
// source: npm adhan's HighLatitudeRule.recommended (SeventhOfTheNight above 48°).
const HIGH_LAT_LIMIT_FROM = 48;
// Where the Sun neither rises nor sets, the nearest latitude on the same meridian
// that has both is looked for in steps of half a degree toward the equator
// (the step of adhan's AqrabBalad resolution).
const NEAREST_LAT_STEP = 0.5;
const SCHEDULE_KEYS = PRAYER_IDS;
export const NO_TIME = '—';

// Whole minutes from local midnight, the margin k (minutes) added before rounding up.
function upMinutes(t, base, k) {
  return Math.ceil((t - base) / 60000 + k - 1e-9);
}

// A day with a sunrise, a sunset and the night that follows it.
function fullDay(e) {
  return e.sunrise !== null && e.sunset !== null && e.nightEnd !== null;
}

function asrDay(e) {
  return e.asr !== null;
}

// Events at the nearest latitude toward the equator, on the same meridian, whose
// day passes the test; null when none does.
function nearestDay(day, lat, lon, tz, elev, o, test) {
  const dir = lat >= 0 ? 1 : -1;
  for (let k = 1; k * NEAREST_LAT_STEP <= Math.abs(lat); k++) {
    const l = lat - dir * k * NEAREST_LAT_STEP;
    const e = dayEvents(day, l, lon, tz, elev, o.asr, o.subuhAlt, o.isyaAlt, undefined, o.sky);
    if (test(e)) return { lat: l, events: e };
  }
  return null;
}

// Why the Sun's own events are missing: 'neither' (no rise, no set), 'noSet',
// 'noRise', or 'noRiseAfter' (no rise after this sunset).
function sunReason(e) {
  if (e.sunrise === null && e.sunset === null) return 'neither';
  if (e.sunset === null) return 'noSet';
  if (e.sunrise === null) return 'noRise';
  return 'noRiseAfter';
}

// The twilight altitudes (degrees) the Sun does not reach, one per time of keys.
function twilightAlts(keys, o) {
  return keys.map((k) => (k === 'subuh' ? o.subuhAlt : o.isyaAlt));
}

/**
 * The options of one day's schedule: the user's ihtiyat and Asr factor, one
 * method's parameters (methodOptions gives them) and the high-latitude rule;
 * every field may be left out (scheduleOptions says what each does).
 * @typedef {object} ScheduleOptions
 * @property {number} [iht]          ihtiyat, minutes (default 0)
 * @property {number} [asr]          shadow factor: 1 Jumhur, 2 Hanafi (default 1)
 * @property {?number} [subuh]       Subuh's altitude, degrees (default −18)
 * @property {?number} [isya]        Isya's altitude, degrees (default −18)
 * @property {?number} [isyaAfter]   Isya this many minutes after Magrib instead
 * @property {?number} [isyaRamadan] with isyaAfter: the minutes in Umm al-Qura's Ramadan
 * @property {?number} [magrib]      Magrib at this altitude after sunset, degrees (null: sunset)
 * @property {?string} [seasonal]    the seasonal Subuh and Isya, the shafaq of logic/seasonal (null: none)
 * @property {boolean} [nearest]     times to the nearest minute instead of up
 * @property {boolean} [syuruqBack]  Syuruq minus the ihtiyat, rounded down
 * @property {Object<string, number>} [adjust]  minutes added before rounding, by prayer id
 * @property {number} [imsak]        minutes before the shown Subuh
 * @property {number} [dhuha]        the Sun's altitude after sunrise, degrees
 * @property {?number} [horizonStep] Syuruq and Magrib altitude taken down to a multiple of this, degrees
 * @property {?number} [horizonMax]  Syuruq and Magrib no lower than this, degrees; Subuh and Isya deeper instead
 * @property {boolean} [asrDay]      the shadow rule with one declination for the day
 * @property {boolean} [geo]         altitudes seen from the Earth's centre
 * @property {string[]} [lagDates]   dates ('MM-DD') whose times but Dhuha follow the Sun of the day before
 * @property {string} [rule]         a key of HIGH_LAT_RULES (default "seventh")
 * @property {boolean} [limit]       the rule also as a limit of real times (default true)
 */

// The options of a run, read from opts (ScheduleOptions or null): iht (minutes),
// asr (shadow factor) and one method's parameters (subuh, isya: altitudes
// in degrees, default −18; isyaAfter: Isya that many minutes after Magrib;
// syuruqBack: Syuruq minus the ihtiyat, rounded down; adjust: minutes added to
// a time before rounding, by prayer id; dhuha: altitude in degrees for a dhuha
// time; imsak: minutes before the shown Subuh for an Imsak time; horizonStep:
// degrees, the Syuruq and Magrib altitude of the elevation taken down to a whole
// multiple of it; asrDay: true for the shadow rule with one declination for the
// day, the Sun's at 0h UT of the date; geo: true for altitudes seen from the
// Earth's centre; lagDates: dates ('MM-DD') on which every time but Dhuha
// follows the Sun of the day before (see sunEvents); rule: a key of HIGH_LAT_RULES, default "seventh"; limit: the
// rule also as a limit, Subuh no earlier and Isya no later than its value,
// unless false, which replaces only a time whose event does not happen).
// Throws for an unknown rule.
function scheduleOptions(opts) {
  const o = {
    iht: opts && typeof opts.iht === 'number' ? opts.iht : 0,
    asr: opts && typeof opts.asr === 'number' ? opts.asr : 1, rule: HIGH_LAT_DEFAULT, subuhAlt: -18, isyaAlt: -18, isyaAfter: null, syuruqBack: false,
    dhuha: undefined, imsak: undefined, adjust: {}, limit: true, sky: undefined, lagDates: [],
    isyaRamadan: null, magribAlt: null, seasonal: null, nearest: false,
  };
  if (opts) {
    if (typeof opts.subuh === 'number') o.subuhAlt = opts.subuh;
    if (typeof opts.isya === 'number') o.isyaAlt = opts.isya;
    if (typeof opts.isyaAfter === 'number') o.isyaAfter = opts.isyaAfter;
    if (typeof opts.isyaRamadan === 'number') o.isyaRamadan = opts.isyaRamadan;
    if (typeof opts.magrib === 'number') o.magribAlt = opts.magrib;
    if (typeof opts.seasonal === 'string') o.seasonal = opts.seasonal;
    o.nearest = opts.nearest === true;
    if (typeof opts.dhuha === 'number') o.dhuha = opts.dhuha;
    if (typeof opts.imsak === 'number') o.imsak = opts.imsak;
    // The engine's own conventions stand unless a method sets one of these.
    if (typeof opts.horizonStep === 'number' || opts.asrDay === true || opts.geo === true || o.magribAlt !== null) {
      o.sky = { horizonStep: opts.horizonStep, asrDay: opts.asrDay === true, geo: opts.geo === true };
      if (typeof opts.horizonMax === 'number') o.sky.horizonMax = opts.horizonMax;
      if (o.magribAlt !== null) o.sky.dusk = o.magribAlt;
    }
    if (Array.isArray(opts.lagDates)) o.lagDates = opts.lagDates;
    if (opts.rule !== undefined) o.rule = opts.rule;
    if (opts.adjust) o.adjust = opts.adjust;
    o.syuruqBack = !!opts.syuruqBack;
    o.limit = opts.limit !== false;
  }
  if (!HIGH_LAT_RULES[o.rule]) throw new Error('unknown high-latitude rule: ' + o.rule);
  return o;
}

// Fills the times of at that did not happen (own: the place's events) by the
// nearest latitude and the night rule of o; marks them in how and returns
// {notes, latitude}. A note is a message {key, args}: args.times the ids of the
// times it is about, with the rule, the latitude (degrees) and the reason (sun:
// a sunReason or 'asar'; alts: the twilight altitudes not reached).
function substitute(day, lat, lon, tz, elev, o, own, at, how) {
  const rule = HIGH_LAT_RULES[o.rule];
  const notes = [];
  let latitude = null;
  // At the ends of the kernel some searches cannot be made; nothing stands in for those.
  const beyond = PRAYERS.filter((p) => own.beyond.includes(p.event)).map((p) => p.id);
  for (const k of beyond) how[k] = 'beyond';
  if (beyond.length) notes.push({ key: 'hl.beyond', args: { times: beyond } });
  if (rule.portion && own.beyond.length === 0) {
    // Where the Sun does not rise or set: the nearest latitude where it does.
    const nearest = fullDay(own) ? null : nearestDay(day, lat, lon, tz, elev, o, fullDay);
    if (nearest) {
      const e = nearest.events;
      const byLat = [];
      const take = (k, t) => { if (at[k] === null && t !== null) { at[k] = t; byLat.push(k); } };
      take('syuruq', e.sunrise);
      take('magrib', e.sunset);
      if (o.isyaAfter !== null && at.isya === null && at.magrib !== null) {
        at.isya = at.magrib + o.isyaAfter * 60000;
        byLat.push('isya');
      }
      // Without a sunrise or a sunset here, the twilight there stands in when it happens.
      if (own.sunrise === null || own.sunset === null) {
        take('subuh', e.dawn);
        take('isya', e.nightfall);
      }
      for (const k of byLat) how[k] = 'latitude';
      if (byLat.length) {
        const times = SCHEDULE_KEYS.filter((k) => byLat.includes(k));
        notes.push({ key: 'hl.latitude', args: { times, lat: nearest.lat, sun: sunReason(own) } });
      }
      latitude = nearest.lat;
    }
    // The Sun stays below the shadow-rule altitude: Asar of the nearest latitude where it does not.
    if (at.asar === null) {
      const near = nearestDay(day, lat, lon, tz, elev, o, asrDay);
      if (near) {
        at.asar = near.events.asr;
        how.asar = 'latitude';
        notes.push({ key: 'hl.latitude', args: { times: ['asar'], lat: near.lat, sun: 'asar' } });
      }
    }
    // As a limit: a real Subuh earlier, or a real Isya later, than the rule's
    // value takes that value, so the times move smoothly into the season
    // without twilight. Isya by an interval follows Magrib and is not limited.
    // The seasonal rule is its authority's own bound and is not limited again.
    if (o.limit && o.seasonal === null && Math.abs(lat) > HIGH_LAT_LIMIT_FROM && fullDay(own)) {
      const length = own.nightEnd - own.sunset;
      const limited = [];
      const early = own.sunrise - rule.portion(o.subuhAlt) * length;
      if (how.subuh === null && at.subuh < early) { at.subuh = early; limited.push('subuh'); }
      const late = own.sunset + rule.portion(o.isyaAlt) * length;
      if (o.isyaAfter === null && how.isya === null && at.isya > late) { at.isya = late; limited.push('isya'); }
      for (const k of limited) how[k] = 'limit';
      if (limited.length) notes.push({ key: 'hl.limited', args: { times: limited, rule: o.rule } });
    }
    // The night rule: Magrib to the next Syuruq, here or else at the nearest latitude.
    const night = fullDay(own) ? own : nearest && nearest.events;
    const byRule = ['subuh', 'isya'].filter((k) => at[k] === null);
    if (night && byRule.length) {
      const length = night.nightEnd - night.sunset;
      if (at.subuh === null) {
        at.subuh = (own.sunrise !== null ? own.sunrise : night.sunrise) - rule.portion(o.subuhAlt) * length;
      }
      if (at.isya === null) {
        at.isya = (own.sunset !== null ? own.sunset : night.sunset) +
          rule.portion(o.isyaAlt) * length;
      }
      for (const k of byRule) how[k] = 'rule';
      notes.push({ key: 'hl.byRule', args: {
        times: byRule, rule: o.rule, lat: night === own ? null : nearest.lat, alts: twilightAlts(byRule, o) } });
    }
  }
  const left = SCHEDULE_KEYS.filter((k) => at[k] === null && how[k] !== 'beyond');
  if (left.length) {
    const sun = left.filter((k) => k === 'syuruq' || k === 'magrib');
    const dusk = left.filter((k) => k === 'subuh' || k === 'isya');
    if (sun.length) notes.push({ key: 'hl.missing', args: { times: sun, sun: sunReason(own) } });
    if (left.includes('asar')) notes.push({ key: 'hl.missing', args: { times: ['asar'], sun: 'asar' } });
    if (dusk.length) notes.push({ key: 'hl.missing', args: { times: dusk, alts: twilightAlts(dusk, o) } });
  }

  return { notes, latitude };
}

// Whole minutes from local midnight, the margin k (minutes) added, rounded
// up or, with o.nearest, to the nearest minute.
function roundedMinutes(t, base, k, o) {
  return o.nearest ? Math.round((t - base) / 60000 + k) : upMinutes(t, base, k);
}

// Whole minutes from local midnight of each time of at (null where none): its
// adjustment and, where it applies, the ihtiyat added, then rounded (up unless
// o.nearest); Syuruq with syuruqBack goes back by the ihtiyat and is rounded down.
function roundMinutes(at, base, o) {
  const out = {};
  for (const p of PRAYERS) {
    const t = at[p.id];
    const adj = o.adjust[p.id] || 0;
    let m = null;
    if (t !== null) {
      m = p.iht ? roundedMinutes(t, base, o.iht + adj, o) :
        o.syuruqBack ? Math.floor((t - base) / 60000 - o.iht + adj + 1e-9) : roundedMinutes(t, base, adj, o);
    }
    out[p.id] = m;
  }
  return out;
}

// Imsak and Dhuha where a method fixes neither: Imsak 10 minutes before the
// shown Subuh, Dhuha the Sun 4.5° above the horizon after sunrise.
export const IMSAK_BEFORE = 10;
export const DHUHA_ALT = 4.5;

// opts (the schedule options, or null for the defaults) with Imsak and Dhuha
// asked for: the method's own values, else IMSAK_BEFORE and DHUHA_ALT. The
// timetable and the daily view both read Imsak and Dhuha from a run with these.
export function withImsakDhuha(opts) {
  const o = Object.assign({}, opts || {});
  if (typeof o.imsak !== 'number') o.imsak = IMSAK_BEFORE;
  if (typeof o.dhuha !== 'number') o.dhuha = DHUHA_ALT;
  return o;
}

// The events of the day for the options o. On one of o.lagDates the events
// but Dhuha are the previous day's at the same clock times, Asar's shadow
// length still from the date's own 0h UT declination: what the ministry's
// timetables give on 21 and 22 March (docs: "Kemenag RI").
function sunEvents(day, lat, lon, tz, elev, o) {
  const own = dayEvents(day, lat, lon, tz, elev, o.asr, o.subuhAlt, o.isyaAlt, o.dhuha, o.sky);
  if (!o.lagDates.includes(day.slice(5))) return own;
  const sky = Object.assign({}, o.sky, { asrDate: day });
  const e = dayEvents(addDays(day, -1), lat, lon, tz, elev, o.asr, o.subuhAlt, o.isyaAlt, undefined, sky);
  const next = (t) => (t === null ? null : t + DAY_MS);
  const out = Object.assign({}, own, { asrAlt: e.asrAlt, beyond: e.beyond.concat(own.beyond) });
  for (const k of ['transit', 'dawn', 'sunrise', 'asr', 'sunset', 'nightfall', 'nightEnd']) out[k] = next(e[k]);
  return out;
}

// The schedule of one local date: day (YYYY-MM-DD); place: its lat, lon
// (degrees), tz (the zone offset that day, hours) and elev (metres); opts: the
// ScheduleOptions (the ihtiyat, the Asr factor, the method, the rule) or null.
// The result has the fields of the engine's prayer record, with "—" for a time
// that is not there, plus: minutes (each time's minute count from local midnight,
// null where none); how (null: it happens; "rule": the night rule; "limit":
// the night rule as a limit of a real time; "latitude":
// the nearest latitude; "missing": not replaced; "beyond": past the ends of the
// kernel); notes (one line per kind of replacement); latitude (the one that
// stands in, or null); magMinutes is the minute of the real Magrib (ihtiyat
// added, no adjustment), or null; with opts.imsak and opts.dhuha (see
// withImsakDhuha) also imsak and dhuha (clock texts) and their minute counts.
/** @param {string} day @param {import('./location.js').Place} place @param {?ScheduleOptions} opts */
export function daySchedule(day, place, opts) {
  const { lat, lon, tz, elev } = place;
  const o = scheduleOptions(opts);
  const own = sunEvents(day, lat, lon, tz, elev, o);
  // Umm al-Qura's Isya waits longer on the days of Ramadan of its calendar.
  if (o.isyaAfter !== null && o.isyaRamadan !== null && ummAlQuraMonth(day) === RAMADAN) o.isyaAfter = o.isyaRamadan;
  // Isya by an interval follows Magrib wherever Magrib comes from.
  if (o.isyaAfter !== null) own.nightfall = own.sunset === null ? null : own.sunset + o.isyaAfter * 60000;
  const at = {};
  const how = {};
  for (const p of PRAYERS) {
    at[p.id] = p.id === 'magrib' && o.magribAlt !== null ? own.dusk : own[p.event];
    how[p.id] = at[p.id] === null ? 'missing' : null;
  }
  // The seasonal rule: Subuh no earlier, Isya no later than its minutes from
  // sunrise and sunset, and those minutes where the angle is not reached.
  if (o.seasonal !== null) {
    if (own.sunrise !== null) {
      const t = own.sunrise - seasonalMinutes('subuh', lat, day) * 60000;
      if (at.subuh === null || at.subuh < t) { at.subuh = t; how.subuh = null; }
    }
    if (own.sunset !== null) {
      const t = own.sunset + seasonalMinutes(o.seasonal, lat, day) * 60000;
      if (at.isya === null || at.isya > t) { at.isya = t; how.isya = null; }
    }
  }
  const { notes, latitude } = substitute(day, lat, lon, tz, elev, o, own, at, how);
  const out = {
    dec: own.dec, eot: own.eot, transit: own.meanNoon, magAlt: own.magAlt, asrAlt: own.asrAlt,
    minutes: roundMinutes(at, own.base, o), how: how, notes: notes, latitude: latitude,
  };
  for (const k of SCHEDULE_KEYS) out[k] = out.minutes[k] === null ? NO_TIME : hm(out.minutes[k]);
  out.magMinutes = how.magrib === null ? upMinutes(at.magrib, own.base, o.iht) : null;
  // Imsak and Dhuha, when asked for (minute counts beside the others, null
  // where there is none): Imsak before the shown Subuh, Dhuha with the
  // ihtiyat, rounded up, null where the Sun does not reach its altitude.
  if (o.imsak !== undefined) {
    out.minutes.imsak = out.minutes.subuh === null ? null : out.minutes.subuh - o.imsak + (o.adjust.imsak || 0);
    out.imsak = out.minutes.imsak === null ? NO_TIME : hm(out.minutes.imsak);
  }
  if (o.dhuha !== undefined) {
    out.minutes.dhuha = own.dhuha === null ? null : roundedMinutes(own.dhuha, own.base, o.iht + (o.adjust.dhuha || 0), o);
    out.dhuha = out.minutes.dhuha === null ? null : hm(out.minutes.dhuha);
  }
  return out;
}
