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
//   horizonMax    Syuruq and Magrib no lower than this many degrees; each degree the
//                 horizon of the elevation falls below it makes Subuh and Isya that much
//                 deeper instead (null: none)
//   asrDay        true: the Asr shadow from one declination for the day, the Sun's at
//                 0h UT of the date (false: the declination of each instant)
//   geo           true: the Sun's altitude seen from the Earth's centre (false: from the place)
//   lagDates      dates ('MM-DD') whose times, Dhuha's aside, follow the Sun of the day
//                 before at the same clock times, Asar's shadow still from the date's own
//                 declination ([]: none)
//   adhan         the method of npm adhan's CalculationMethod with the same angles or
//                 interval, the tests' cross-check ('Other': the row's own angles; null:
//                 none, say why beside the row)
// The label in the control is built from these values; source says what the
// authority publishes and where. A row's published timetables, where there are
// any, are tests/js/fixtures/methods/<id>/ (README.md there).

import { inputFailure } from './engine.js';
import { prayerOf } from './prayers.js';
import { DHUHA_ALT, IMSAK_BEFORE } from './schedule.js';

const NONE = {
  iht: null, asr: null, rule: null, adjust: {}, rounding: 'up', isyaAfter: null, imsak: IMSAK_BEFORE, dhuha: DHUHA_ALT,
  horizonStep: null, horizonMax: null, asrDay: false, geo: false, lagDates: [],
};

export const METODE_PRESETS = [
  {
    ...NONE, id: 'bawaan', name: 'Bawaan', subuh: 18, isya: 18, adhan: 'Karachi',
    source: 'Jadwal bawaan program ini: fajar dan akhir senja pada 18° di bawah ufuk (senja astronomis).',
  },
  {
    // Fitted to the ministry's published 2026 timetables (tests/js/fixtures/methods/kemenag).
    ...NONE, id: 'kemenag', name: 'Kemenag RI', subuh: 20, isya: 18, iht: 2, rounding: 'safe',
    adjust: { zuhur: 1 }, horizonStep: 1, horizonMax: 2, asrDay: true, geo: true, lagDates: ['03-21', '03-22'],
    adhan: 'Singapore',
    source: 'Kriteria jadwal salat Kementerian Agama RI: Subuh −20°, Isya −18°, Terbit dan Magrib −1° ' +
      '(−2° bila ketinggian tempat lebih dari 32 m; di atas 1581 m Subuh −21° dan Isya −19°), Zuhur 1 menit setelah kulminasi, Asar dengan deklinasi ' +
      'pukul 00 UT, ihtiyat +2 menit pada setiap waktu, Terbit −2 menit, Dhuha 4,5° setelah terbit, ' +
      'Imsak 10 menit sebelum Subuh.',
  },
  {
    ...NONE, id: 'jakim', name: 'JAKIM Malaysia', isyaWord: 'Isyak', subuh: 18, isya: 18, adhan: 'Karachi',
    source: 'Muzakarah Jawatankuasa Majlis Kebangsaan Hal Ehwal Ugama Islam Malaysia ke-116 (20–21 November ' +
      '2019): Subuh pada 18° di bawah ufuk (sebelumnya 20°, Subuh 8 menit lebih lambat sejak 2020); Isyak 18°.',
  },
  {
    ...NONE, id: 'muis', name: 'MUIS Singapura', isyaWord: 'Isyak', subuh: 20, isya: 18, adhan: 'Singapore',
    source: 'Majlis Ugama Islam Singapura: Subuh 20°, Isyak 18°.',
  },
  {
    ...NONE, id: 'mwl', name: 'Liga Muslim Dunia (MWL)', subuh: 18, isya: 17, adhan: 'MuslimWorldLeague',
    source: 'Muslim World League (Rabithah Alam Islami): Subuh 18°, Isya 17°.',
  },
  {
    ...NONE, id: 'ummalqura', name: 'Umm al-Qura', subuh: 18.5, isya: null, isyaAfter: 90, adhan: 'UmmAlQura',
    source: 'Universitas Umm al-Qura, Makkah: Subuh 18,5°, Isya 90 menit setelah Magrib (kalender resminya ' +
      'memakai 120 menit selama Ramadan; tidak diterapkan di sini).',
  },
  {
    ...NONE, id: 'mesir', name: 'Mesir (EGAS)', subuh: 19.5, isya: 17.5, adhan: 'Egyptian',
    source: 'Egyptian General Authority of Survey: Subuh 19,5°, Isya 17,5°.',
  },
  {
    ...NONE, id: 'isna', name: 'ISNA Amerika Utara', subuh: 15, isya: 15, adhan: 'NorthAmerica',
    source: 'Islamic Society of North America: Subuh 15°, Isya 15°.',
  },
  {
    // Diyanet's temkin is its per-time offsets; no ihtiyat beside them.
    ...NONE, id: 'diyanet', name: 'Diyanet Turki', subuh: 18, isya: 17, iht: 0, adhan: 'Turkey',
    adjust: { syuruq: -7, zuhur: 5, asar: 4, magrib: 7 },
    source: 'Diyanet İşleri Başkanlığı, Turki: Subuh 18°, Isya 17°, dengan temkin Terbit −7, Zuhur +5, ' +
      'Asar +4 dan Magrib +7 menit.',
  },
  {
    ...NONE, id: 'kustom', name: 'Sudut sendiri', subuh: null, isya: null, adhan: 'Other',
    source: 'Sudut Subuh dan Isya diisi sendiri (derajat di bawah ufuk, koma atau titik desimal).',
  },
];

// Degrees as the control writes them: "−18,5°".
function angleText(a) {
  return '−' + String(a).replace('.', ',') + '°';
}

// The control's text of a method, from its values: "Kemenag RI • Subuh −20°,
// Isya −18°, ihtiyat 2 menit"; a method without angles of its own gives its name.
export function metodeLabel(p) {
  if (p.subuh === null) return p.name;
  const isya = p.isyaWord || 'Isya';
  const parts = ['Subuh ' + angleText(p.subuh),
    isya + ' ' + (p.isyaAfter !== null ? p.isyaAfter + ' menit setelah Magrib' : angleText(p.isya))];
  if (p.iht) parts.push('ihtiyat ' + p.iht + ' menit');
  const adj = Object.keys(p.adjust);
  if (adj.length) {
    parts.push(adj.map((k) => prayerOf(k).label + ' ' + (p.adjust[k] < 0 ? '−' : '+') + Math.abs(p.adjust[k]))
      .join(', ') + ' menit');
  }
  return p.name + ' • ' + parts.join(', ');
}
for (const p of METODE_PRESETS) p.label = metodeLabel(p);

export const METODE_DEFAULT = 'bawaan';
// Depressions the custom fields accept: twilight angles in use lie between 10° and 22°.
const METODE_ANGLE_MIN = 0;
const METODE_ANGLE_MAX = 30;
export const METODE_MSG_ANGLE = 'Sudut Subuh dan Isya 0…30° di bawah ufuk.';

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
    horizonMax: p.horizonMax,
    asrDay: p.asrDay,
    geo: p.geo,
    lagDates: p.lagDates,
  };
}

// Short text of a choice for headings and notes ("Kemenag RI", "Sudut sendiri 19°/17°").
export function metodeName(choice) {
  const p = metodePreset(choice && choice.id) || metodePreset(METODE_DEFAULT);
  if (p.id === 'kustom') return 'Sudut sendiri • Subuh −' + choice.subuh + '°, Isya −' + choice.isya + '°';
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
