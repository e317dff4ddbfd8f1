// @ts-check
// ui/store: the settings kept between visits, over localStorage. Each has a
// key, a default and a reader that takes the stored text or refuses it; a
// missing, unreadable, oversized or refused value reads as the default, and a
// write the browser refuses (storage off or full) leaves the choice for this
// page only.

import { HIJRI_CALENDAR, HIJRI_GOVERNMENT, HIJRI_PRIMARY } from '../logic/criteria.js';
import { hijriIsbatTable } from '../logic/hijri.js';
import { savedPlace } from '../logic/location.js';
import { NOTATIONS, NOTATION_DEFAULT } from '../logic/notation.js';

// Far more than any setting writes; a longer value is not ours.
export const STORED_MAX = 4096;

function jsonObject(text) {
  let v = null;
  try {
    v = JSON.parse(text);
  } catch (e) {
    return null;
  }
  return v !== null && typeof v === 'object' && !Array.isArray(v) ? v : null;
}

function jsonArray(text) {
  try {
    const v = JSON.parse(text);
    return Array.isArray(v) ? v : null;
  } catch (e) {
    return null;
  }
}

const SETTINGS = {
  // How the CSV downloads separate cells: 'comma' (RFC 4180) or 'semicolon'
  // (decimal commas, for spreadsheets under Indonesian regional settings).
  csv: { key: 'vendrakoli_csv', fallback: 'comma', read: (t) => (['comma', 'semicolon'].includes(t) ? t : null), write: String },
  theme: {
    key: 'vendrakoli_theme',
    fallback: 'dark',
    read: (t) => (['dark', 'light', 'system'].includes(t) ? t : null),
    write: String,
  },
  // The method's own parser judges the text and gives its default.
  metode: { key: 'vendrakoli_metode', fallback: null, read: (t) => t, write: String },
  pengingat: { key: 'vendrakoli_pengingat', fallback: null, read: jsonObject, write: JSON.stringify },
  // The printed timetable's title line, as typed (a mosque's name).
  judul: { key: 'vendrakoli_judul', fallback: '', read: (t) => (t.length <= 80 ? t : null), write: String },
  // Where the night of "Tengah malam" ends: the next Subuh or the next sunrise.
  malam: { key: 'vendrakoli_malam', fallback: 'subuh', read: (t) => (['subuh', 'syuruq'].includes(t) ? t : null), write: String },
  // The minute corrections and the rounding; logic/corrections reads the text.
  koreksi: { key: 'vendrakoli_koreksi', fallback: null, read: (t) => t, write: String },
  // How the "Lintang tinggi" rule applies: "batas" (a limit) or "kosong" (only
  // for a time that does not happen).
  lintang: {
    key: 'vendrakoli_lintang',
    fallback: 'batas',
    read: (t) => (['batas', 'kosong'].includes(t) ? t : null),
    write: String,
  },
  // The "Kalender Hijriah" choice: a calendar entry of the criteria registry.
  kalender: {
    key: 'vendrakoli_kalender',
    fallback: HIJRI_PRIMARY.id,
    read: (t) => (HIJRI_CALENDAR.some((c) => c.id === t) ? t : null),
    write: String,
  },
  // The last place a schedule was shown for (logic/location's SavedPlace).
  tempat: { key: 'vendrakoli_tempat', fallback: null, read: (t) => savedPlace(jsonObject(t)), write: JSON.stringify },
  // The year table's calendar columns: ids of calendar entries, the government's and KHGT by default.
  kolom: {
    key: 'vendrakoli_kolom',
    fallback: [HIJRI_GOVERNMENT.id, HIJRI_PRIMARY.id],
    read: (t) => {
      const v = jsonArray(t);
      const ids = v && HIJRI_CALENDAR.map((c) => c.id).filter((id) => v.includes(id));
      return ids && ids.length ? ids : null;
    },
    write: JSON.stringify,
  },
  // The sidang isbat's moves of the government's month starts, { lunation: ±1 }.
  isbat: {
    key: 'vendrakoli_isbat',
    fallback: new Map(),
    read: (t) => { const v = jsonObject(t); return v && hijriIsbatTable(v); },
    write: (table) => JSON.stringify(table),
  },
  // How the hisab figures are written: "dms" (2° 37′ 30″, 0 j 10 m 18 d) or "decimal".
  notasi: {
    key: 'vendrakoli_notasi',
    fallback: NOTATION_DEFAULT,
    read: (t) => (NOTATIONS.includes(t) ? t : null),
    write: String,
  },
};

function setting(name) {
  const s = SETTINGS[name];
  if (!s) throw new Error('unknown setting: ' + name);
  return s;
}

export function loadSetting(name) {
  const s = setting(name);
  let text = null;
  try {
    text = window.localStorage.getItem(s.key);
  } catch (e) {
    return s.fallback;
  }
  if (typeof text !== 'string' || text.length > STORED_MAX) return s.fallback;
  const v = s.read(text);
  return v === null || v === undefined ? s.fallback : v;
}

// True when the browser kept it.
export function saveSetting(name, value) {
  const s = setting(name);
  try {
    window.localStorage.setItem(s.key, s.write(value));
    return true;
  } catch (e) {
    return false;
  }
}
