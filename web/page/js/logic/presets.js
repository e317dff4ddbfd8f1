// logic/presets: the calculation presets ("Metode"), one table. Angles are the
// Sun's depression below the horizon in degrees; isyaAfter is minutes after
// sunset (Isya by interval instead of angle); iht is the ihtiyat in minutes that
// the authority publishes (null: the user's field stands); syuruqBack puts the
// ihtiyat before sunrise, rounded down, as the end of Subuh is on the safe side.
// source is shown under the control; the same definitions are in npm adhan's
// CalculationMethod (MuslimWorldLeague, Egyptian, UmmAlQura, NorthAmerica,
// Singapore), which the tests compare against.

import { inputFailure } from './engine.js';
export const METODE_PRESETS = [
  {
    id: 'bawaan', label: 'Bawaan • Subuh −18°, Isya −18°', subuh: 18, isya: 18, isyaAfter: null, iht: null,
    syuruqBack: false,
    source: 'Jadwal bawaan program ini: fajar dan akhir senja pada 18° di bawah ufuk (senja astronomis).',
  },
  {
    id: 'kemenag', label: 'Kemenag RI • Subuh −20°, Isya −18°, ihtiyat 2 menit', subuh: 20, isya: 18, isyaAfter: null,
    iht: 2, syuruqBack: true,
    source: 'Kriteria jadwal salat Kementerian Agama RI: Subuh −20°, Isya −18°, ihtiyat +2 menit pada setiap ' +
      'waktu, Terbit −2 menit, Dhuha 4,5° setelah terbit, Imsak 10 menit sebelum Subuh.',
  },
  {
    id: 'jakim', label: 'JAKIM Malaysia • Subuh −18°, Isyak −18°', subuh: 18, isya: 18, isyaAfter: null, iht: null,
    syuruqBack: false,
    source: 'Muzakarah Jawatankuasa Majlis Kebangsaan Hal Ehwal Ugama Islam Malaysia ke-116 (20–21 November ' +
      '2019): Subuh pada 18° di bawah ufuk (sebelumnya 20°, Subuh 8 menit lebih lambat sejak 2020); Isyak 18°.',
  },
  {
    id: 'muis', label: 'MUIS Singapura • Subuh −20°, Isyak −18°', subuh: 20, isya: 18, isyaAfter: null, iht: null,
    syuruqBack: false,
    source: 'Majlis Ugama Islam Singapura: Subuh 20°, Isyak 18°.',
  },
  {
    id: 'mwl', label: 'Liga Muslim Dunia (MWL) • Subuh −18°, Isya −17°', subuh: 18, isya: 17, isyaAfter: null,
    iht: null, syuruqBack: false,
    source: 'Muslim World League (Rabithah Alam Islami): Subuh 18°, Isya 17°.',
  },
  {
    id: 'ummalqura', label: 'Umm al-Qura • Subuh −18,5°, Isya 90 menit setelah Magrib', subuh: 18.5, isya: null,
    isyaAfter: 90, iht: null, syuruqBack: false,
    source: 'Universitas Umm al-Qura, Makkah: Subuh 18,5°, Isya 90 menit setelah Magrib (kalender resminya ' +
      'memakai 120 menit selama Ramadan; tidak diterapkan di sini).',
  },
  {
    id: 'mesir', label: 'Mesir (EGAS) • Subuh −19,5°, Isya −17,5°', subuh: 19.5, isya: 17.5, isyaAfter: null,
    iht: null, syuruqBack: false,
    source: 'Egyptian General Authority of Survey: Subuh 19,5°, Isya 17,5°.',
  },
  {
    id: 'isna', label: 'ISNA Amerika Utara • Subuh −15°, Isya −15°', subuh: 15, isya: 15, isyaAfter: null,
    iht: null, syuruqBack: false,
    source: 'Islamic Society of North America: Subuh 15°, Isya 15°.',
  },
  {
    id: 'kustom', label: 'Sudut sendiri', subuh: null, isya: null, isyaAfter: null, iht: null, syuruqBack: false,
    source: 'Sudut Subuh dan Isya diisi sendiri (derajat di bawah ufuk, koma atau titik desimal).',
  },
];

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

// Choice {id, subuh, isya} -> the schedule options of the engine's prayer, or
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
    syuruqBack: p.syuruqBack,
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
