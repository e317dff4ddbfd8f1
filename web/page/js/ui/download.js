// @ts-check
// ui/download: hands a text to the browser as a file download, without any
// server (the page keeps working after the launcher has quit).

import { csvCommaLocale } from '../logic/export.js';
import { $ } from './dom.js';
import { loadSetting, saveSetting } from './store.js';

const DOWNLOAD_TYPES = {
  ics: 'text/calendar;charset=utf-8',
  csv: 'text/csv;charset=utf-8',
};

/**
 * Saves text as a file named name (its extension picks the type from
 * DOWNLOAD_TYPES, else plain text). CSV gets a byte-order mark so that
 * spreadsheet programs read it as UTF-8, and the separators the "Format CSV"
 * setting chose (a csvText text, made for a decimal comma when asked).
 */
export function downloadText(name, text) {
  const ext = name.slice(name.lastIndexOf('.') + 1).toLowerCase();
  const type = DOWNLOAD_TYPES[ext] || 'text/plain;charset=utf-8';
  if (ext === 'csv' && loadSetting('csv') === 'semicolon') text = csvCommaLocale(text);
  downloadBlob(name, new Blob([ext === 'csv' ? '\ufeff' + text : text], { type }));
}

/** Saves blob (a PNG, a text) as a file named name. */
export function downloadBlob(name, blob) {
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  a.style.display = 'none';
  document.body.appendChild(a);
  a.click();
  a.remove();
  // Revoked only after the browser has taken the file.
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

/** The "Format CSV" control: kept between visits like the theme. */
export function csvFormatSetup() {
  const select = $('csvFormat');
  select.value = loadSetting('csv');
  select.addEventListener('change', () => saveSetting('csv', select.value));
}
