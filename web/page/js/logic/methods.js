// @ts-check
// logic/methods: the calculation methods ("Metode"), one table; every method is
// one row of the same parameter shape:
//   subuh, isya   the Sun's depression below the horizon, degrees (null: none)
//   isyaAfter     Isya that many minutes after Magrib instead of an angle (null: by angle)
//   iht           the ihtiyat in minutes the authority publishes (null: it publishes none, 0)
//   asr           the shadow factor the authority fixes (null: the user's control stands)
//   rule          the high-latitude rule it fixes, a key of HIGH_LAT_RULES (null: the user's)
//   adjust        minutes added to a time before rounding, by prayer id ({} for none)
//   rounding      'up': every time after its ihtiyat, up to the whole minute, Syuruq
//                 without ihtiyat; 'safe': the same, but Syuruq minus the ihtiyat and
//                 rounded down, as the end of Subuh is on the safe side
//   imsak         Imsak that many minutes before the shown Subuh
//   dhuha         Dhuha at the Sun's altitude after sunrise, degrees (ihtiyat added, rounded up)
//   horizonStep   Syuruq and Magrib with the Sun's centre at the horizon of the elevation
//                 (−50′ less the dip, 1.76′ √metres) taken down to a whole multiple of this
//                 many degrees (null: that horizon as it is)
//   horizonMax    Syuruq and Magrib no lower than this many degrees; each degree the
//                 horizon of the elevation falls below it makes Subuh and Isya that much
//                 deeper instead (null: none)
//   asrDay        true: the Asr shadow from one declination for the day, the Sun's at
//                 0h UT of the date (false: the declination of each instant)
//   geo           true: the Sun's altitude seen from the Earth's centre (false: from the place)
//   lagDates      dates ('MM-DD') whose times, Dhuha's aside, follow the Sun of the day
//                 before at the same clock times, Asar's shadow still from the date's own
//                 declination ([]: none)
//   magrib        Magrib when the Sun is that many degrees below the horizon after
//                 sunset (null: at sunset), as the Shia authorities reckon it
//   seasonal      the Moonsighting Committee's seasonal Subuh and Isya (logic/seasonal.js):
//                 the shafaq its Isya follows, 'general', 'ahmer' or 'abyad' (null: none)
//   isyaRamadan   with isyaAfter: Isya that many minutes after Magrib on the days of
//                 Ramadan of the Umm al-Qura calendar (null: isyaAfter all year)
//   nearest       true where the authority rounds its times to the nearest minute:
//                 the page then offers that rounding beside its own rounding up
//   adhan         the method of npm adhan's CalculationMethod with the same angles or
//                 interval, the tests' cross-check ('Other': the row's own angles; null:
//                 none, say why beside the row)
// The label in the control is built from these values; each row's name, and
// what the authority publishes and where, are the page's texts
// 'method.<id>.name' and 'method.<id>.source'. A row's published timetables, where there are
// any, are tests/js/fixtures/methods/<id>/ (README.md there).

import { inputFailure } from './engine.js';
import { DHUHA_ALT, IMSAK_BEFORE } from './schedule.js';

const NONE = {
  iht: null, asr: null, rule: null, adjust: {}, rounding: 'up', isyaAfter: null, imsak: IMSAK_BEFORE, dhuha: DHUHA_ALT,
  horizonStep: null, horizonMax: null, asrDay: false, geo: false, lagDates: [], magrib: null, seasonal: null,
  isyaRamadan: null, nearest: false,
};

// Kemenag's conventions, which Muhammadiyah's timetables share but for Subuh.
const KEMENAG = {
  ...NONE, subuh: 20, isya: 18, iht: 2, rounding: 'safe', adjust: { zuhur: 1 }, horizonStep: 1, horizonMax: 2,
  asrDay: true, geo: true,
};

/**
 * One row of the table (the header says what each field is); label, the
 * control's text as a message, is built from the values below the table.
 * @typedef {typeof NONE & {id: string, subuh: ?number, isya: ?number, adhan: ?string, isyaWord?: string,
 *   label?: {key: string, args: object}}} MethodRow
 */

/** @type {MethodRow[]} */
export const METHOD_PRESETS = [
  { ...NONE, id: 'bawaan', subuh: 18, isya: 18, adhan: 'Karachi' },
  {
    // Fitted to the ministry's published 2026 timetables (tests/js/fixtures/methods/kemenag).
    ...KEMENAG, id: 'kemenag', lagDates: ['03-21', '03-22'], adhan: 'Singapore',
  },
  // Munas Tarjih XXXI (2020), in force from 2021: Subuh at −18°. Nothing else
  // changed, so the ministry's Isya, ihtiyat, rounding and Imsak stand.
  { ...KEMENAG, id: 'muhammadiyah', subuh: 18, adhan: 'Other' },
  { ...NONE, id: 'jakim', subuh: 18, isya: 18, adhan: 'Karachi' },
  { ...NONE, id: 'muis', subuh: 20, isya: 18, adhan: 'Singapore' },
  { ...NONE, id: 'mwl', subuh: 18, isya: 17, adhan: 'MuslimWorldLeague' },
  { ...NONE, id: 'ummalqura', subuh: 18.5, isya: null, isyaAfter: 90, isyaRamadan: 120, nearest: true, adhan: 'UmmAlQura' },
  { ...NONE, id: 'mesir', subuh: 19.5, isya: 17.5, adhan: 'Egyptian' },
  { ...NONE, id: 'isna', subuh: 15, isya: 15, adhan: 'NorthAmerica' },
  {
    // Diyanet's temkin is its per-time offsets; no ihtiyat beside them.
    ...NONE, id: 'diyanet', subuh: 18, isya: 17, iht: 0, adhan: 'Turkey',
    adjust: { syuruq: -7, zuhur: 5, asar: 4, magrib: 7 },
  },
  { ...NONE, id: 'karachi', subuh: 18, isya: 18, adhan: 'Karachi' },
  { ...NONE, id: 'kuwait', subuh: 18, isya: 17.5, adhan: 'Kuwait' },
  { ...NONE, id: 'qatar', subuh: 18, isya: null, isyaAfter: 90, adhan: 'Qatar' },
  { ...NONE, id: 'dubai', subuh: 18.2, isya: 18.2, adhan: 'Dubai' },
  // The Shia authorities set Magrib when the redness in the east has passed
  // overhead, by an angle after sunset; adhan has Tehran, not Qum.
  { ...NONE, id: 'tehran', subuh: 17.7, isya: 14, magrib: 4.5, adhan: 'Tehran' },
  { ...NONE, id: 'jafari', subuh: 16, isya: 14, magrib: 4, adhan: 'Other' },
  {
    // 18° bounded by the seasonal minutes; its timetables add 5 minutes to
    // Zuhur and 3 to Magrib, and give times to the nearest minute.
    ...NONE, id: 'moonsighting', subuh: 18, isya: 18, seasonal: 'general', adjust: { zuhur: 5, magrib: 3 },
    nearest: true, adhan: 'MoonsightingCommittee',
  },
  { ...NONE, id: 'uoif', subuh: 12, isya: 12, adhan: 'Other' },
  { ...NONE, id: 'rusia', subuh: 16, isya: 15, adhan: 'Other' },
  { ...NONE, id: 'kustom', subuh: null, isya: null, adhan: 'Other' },
];

// The control's text of a method, a message from its values ("Kemenag RI •
// Subuh −20°, Isya −18°, ihtiyat 2 menit"; a method without angles of its own
// gives its name).
function methodLabel(p) {
  return { key: 'method.label', args: {
    id: p.id, subuh: p.subuh, isya: p.isya, isyaAfter: p.isyaAfter, isyaRamadan: p.isyaRamadan, magrib: p.magrib,
    seasonal: p.seasonal, iht: p.iht, adjust: p.adjust,
  } };
}
for (const p of METHOD_PRESETS) p.label = methodLabel(p);

export const METHOD_DEFAULT = 'bawaan';
// Depressions the custom fields accept: twilight angles in use lie between 10° and 22°.
const METHOD_ANGLE_MIN = 0;
const METHOD_ANGLE_MAX = 30;
export const METHOD_MSG_ANGLE = { key: 'method.angleRange', args: { min: METHOD_ANGLE_MIN, max: METHOD_ANGLE_MAX } };

export function methodPreset(id) {
  return METHOD_PRESETS.find((p) => p.id === id) || null;
}

function methodAngleOk(a) {
  return typeof a === 'number' && isFinite(a) && a >= METHOD_ANGLE_MIN && a <= METHOD_ANGLE_MAX;
}

// Choice {id, subuh, isya} and the user's own (ScheduleMine, or none) -> the
// schedule options of daySchedule (altitudes in degrees, negative below the
// horizon; isyaAfter, syuruqBack, adjust, …), or null for the default with
// nothing of the user's (so that run is exactly the run without presets).
// subuh/isya are the custom depressions in degrees, read only for 'kustom'.
// The user's minutes are added to the method's own; the nearest-minute
// rounding is taken only from a method whose authority rounds so.
// Throws METHOD_MSG_ANGLE for custom angles out of range.
/** @param {?{id: string, subuh?: number, isya?: number}} choice @param {?ScheduleMine} [mine] */
export function methodOptions(choice, mine) {
  const p = methodPreset(choice && choice.id) || methodPreset(METHOD_DEFAULT);
  const adjust = Object.assign({}, p.adjust);
  const own = (mine && mine.adjust) || {};
  for (const k of Object.keys(own)) if (own[k]) adjust[k] = (adjust[k] || 0) + own[k];
  const nearest = !!(mine && mine.nearest && p.nearest);
  if (p.id === METHOD_DEFAULT && Object.keys(adjust).length === 0) return null;
  let subuh = p.subuh;
  let isya = p.isya;
  if (p.id === 'kustom') {
    subuh = choice.subuh;
    isya = choice.isya;
    if (!methodAngleOk(subuh) || !methodAngleOk(isya)) throw inputFailure(METHOD_MSG_ANGLE);
  }
  return {
    subuh: -subuh,
    isya: p.isyaAfter === null ? -isya : null,
    isyaAfter: p.isyaAfter,
    isyaRamadan: p.isyaRamadan,
    magrib: p.magrib === null ? null : -p.magrib,
    seasonal: p.seasonal,
    syuruqBack: p.rounding === 'safe',
    nearest,
    adjust,
    imsak: p.imsak,
    dhuha: p.dhuha,
    horizonStep: p.horizonStep,
    horizonMax: p.horizonMax,
    asrDay: p.asrDay,
    geo: p.geo,
    lagDates: p.lagDates,
  };
}

/**
 * The user's own on top of a method: minutes added to each time (by time id,
 * whole minutes, zero left out) and the nearest-minute rounding where the
 * method's authority rounds so (logic/corrections.js reads and keeps them).
 * The ihtiyat in force (minutes) rides along for the label only: the
 * schedule takes it as its own option.
 * @typedef {{adjust: Object<string, number>, nearest: boolean, iht?: number}} ScheduleMine
 */

// Short text of a choice for headings and notes, a message ("Kemenag RI • …",
// "Sudut sendiri • Subuh −19°, Isya −17°").
// With the user's own (ScheduleMine), the message carries them too: "… •
// koreksi Magrib +3 menit", "… • ihtiyat sendiri 3 menit" (an ihtiyat other
// than the method's), "… • dibulatkan ke menit terdekat".
export function methodName(choice, mine) {
  const p = methodPreset(choice && choice.id) || methodPreset(METHOD_DEFAULT);
  const name = p.id === 'kustom' ? { key: 'method.custom', args: { subuh: choice.subuh, isya: choice.isya } } : p.label;
  const adjust = {};
  const own = (mine && mine.adjust) || {};
  for (const k of Object.keys(own)) if (own[k]) adjust[k] = own[k];
  const nearest = !!(mine && mine.nearest && p.nearest);
  // An ihtiyat typed beside the method's own is the user's, and said.
  const iht = mine && typeof mine.iht === 'number' && mine.iht !== (p.iht || 0) ? mine.iht : null;
  if (Object.keys(adjust).length === 0 && !nearest && iht === null) return name;
  return { key: 'method.withMine', args: { method: name, adjust, nearest, iht } };
}

// Stored text -> choice; anything unreadable gives the default.
export function methodParse(text) {
  let v = null;
  try {
    v = JSON.parse(text);
  } catch (e) {
    v = null;
  }
  if (!v || typeof v !== 'object' || !methodPreset(v.id)) return { id: METHOD_DEFAULT, subuh: 18, isya: 18 };
  const subuh = methodAngleOk(v.subuh) ? v.subuh : 18;
  const isya = methodAngleOk(v.isya) ? v.isya : 18;
  return { id: v.id, subuh, isya };
}

export function methodText(choice) {
  return JSON.stringify({ id: choice.id, subuh: choice.subuh, isya: choice.isya });
}
