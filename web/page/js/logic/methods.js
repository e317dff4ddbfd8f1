// logic/methods: the calculation methods ("Metode"), one table; every method is
// one row of the same parameter shape:
//   subuh, isya   the Sun's depression below the horizon, degrees (null: none)
//   isyaAfter     Isya that many minutes after Magrib instead of an angle (null: by angle)
//   iht           the ihtiyat in minutes the authority publishes (null: the user's field stands)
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
//   asrDay        true: the Asr shadow from one declination for the day, the Sun's at
//                 0h UT of the date (false: the declination of each instant)
//   geo           true: the Sun's altitude seen from the Earth's centre (false: from the place)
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
  horizonStep: null, asrDay: false, geo: false,
};

export const METODE_PRESETS = [
  { ...NONE, id: 'bawaan', subuh: 18, isya: 18, adhan: 'Karachi' },
  {
    // Fitted to the ministry's published 2026 timetables (tests/js/fixtures/methods/kemenag).
    ...NONE, id: 'kemenag', subuh: 20, isya: 18, iht: 2, rounding: 'safe',
    adjust: { zuhur: 1 }, horizonStep: 1, asrDay: true, geo: true, adhan: 'Singapore',
  },
  { ...NONE, id: 'jakim', subuh: 18, isya: 18, adhan: 'Karachi' },
  { ...NONE, id: 'muis', subuh: 20, isya: 18, adhan: 'Singapore' },
  { ...NONE, id: 'mwl', subuh: 18, isya: 17, adhan: 'MuslimWorldLeague' },
  { ...NONE, id: 'ummalqura', subuh: 18.5, isya: null, isyaAfter: 90, adhan: 'UmmAlQura' },
  { ...NONE, id: 'mesir', subuh: 19.5, isya: 17.5, adhan: 'Egyptian' },
  { ...NONE, id: 'isna', subuh: 15, isya: 15, adhan: 'NorthAmerica' },
  {
    // Diyanet's temkin is its per-time offsets; no ihtiyat beside them.
    ...NONE, id: 'diyanet', subuh: 18, isya: 17, iht: 0, adhan: 'Turkey',
    adjust: { syuruq: -7, zuhur: 5, asar: 4, magrib: 7 },
  },
  { ...NONE, id: 'kustom', subuh: null, isya: null, adhan: 'Other' },
];

// The control's text of a method, a message from its values ("Kemenag RI •
// Subuh −20°, Isya −18°, ihtiyat 2 menit"; a method without angles of its own
// gives its name).
export function metodeLabel(p) {
  return { key: 'method.label', args: { id: p.id, subuh: p.subuh, isya: p.isya, isyaAfter: p.isyaAfter, iht: p.iht, adjust: p.adjust } };
}
for (const p of METODE_PRESETS) p.label = metodeLabel(p);

export const METODE_DEFAULT = 'bawaan';
// Depressions the custom fields accept: twilight angles in use lie between 10° and 22°.
const METODE_ANGLE_MIN = 0;
const METODE_ANGLE_MAX = 30;
export const METODE_MSG_ANGLE = { key: 'method.angleRange', args: { min: METODE_ANGLE_MIN, max: METODE_ANGLE_MAX } };

export function metodePreset(id) {
  return METODE_PRESETS.find((p) => p.id === id) || null;
}

function metodeAngleOk(a) {
  return typeof a === 'number' && isFinite(a) && a >= METODE_ANGLE_MIN && a <= METODE_ANGLE_MAX;
}

// Choice {id, subuh, isya} -> the schedule options of daySchedule (altitudes
// in degrees, negative below the horizon; isyaAfter, syuruqBack, adjust), or
// null for the default (so the default run is exactly the run without presets).
// subuh/isya are the custom depressions in degrees, read only for 'kustom'.
// Throws METODE_MSG_ANGLE for custom angles out of range.
export function metodeOptions(choice) {
  const p = metodePreset(choice && choice.id) || metodePreset(METODE_DEFAULT);
  if (p.id === METODE_DEFAULT) return null;
  let subuh = p.subuh;
  let isya = p.isya;
  if (p.id === 'kustom') {
    subuh = choice.subuh;
    isya = choice.isya;
    if (!metodeAngleOk(subuh) || !metodeAngleOk(isya)) throw inputFailure(METODE_MSG_ANGLE);
  }
  return {
    subuh: -subuh,
    isya: p.isyaAfter === null ? -isya : null,
    isyaAfter: p.isyaAfter,
    syuruqBack: p.rounding === 'safe',
    adjust: p.adjust,
    imsak: p.imsak,
    dhuha: p.dhuha,
    horizonStep: p.horizonStep,
    asrDay: p.asrDay,
    geo: p.geo,
  };
}

// Short text of a choice for headings and notes, a message ("Kemenag RI • …",
// "Sudut sendiri • Subuh −19°, Isya −17°").
export function metodeName(choice) {
  const p = metodePreset(choice && choice.id) || metodePreset(METODE_DEFAULT);
  if (p.id === 'kustom') return { key: 'method.custom', args: { subuh: choice.subuh, isya: choice.isya } };
  return p.label;
}

// Stored text -> choice; anything unreadable gives the default.
export function metodeParse(text) {
  let v = null;
  try {
    v = JSON.parse(text);
  } catch (e) {
    v = null;
  }
  if (!v || typeof v !== 'object' || !metodePreset(v.id)) return { id: METODE_DEFAULT, subuh: 18, isya: 18 };
  const subuh = metodeAngleOk(v.subuh) ? v.subuh : 18;
  const isya = metodeAngleOk(v.isya) ? v.isya : 18;
  return { id: v.id, subuh, isya };
}

export function metodeText(choice) {
  return JSON.stringify({ id: choice.id, subuh: choice.subuh, isya: choice.isya });
}
