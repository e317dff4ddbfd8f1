// @ts-check
// ui/place: the place kept between visits ("Lokasi tersimpan") and the label
// of a place named after a row of the city table; asks state.js what the
// place in the fields is named after.

import { numText } from '../logic/format.js';
import { cityRowMatches } from '../logic/location.js';
import { t } from '../text/text.js';
import { placeNamed } from './state.js';
import { loadSetting, saveSetting } from './store.js';

// The fields hold a place put there with at most 7 decimals.
const PLACE_MATCH = 0.0000002;

// What the fields' place is named after, while they still hold it; else null.
export function namedInFields(lat, lon) {
  const n = placeNamed();
  return n && Math.abs(n.lat - lat) < PLACE_MATCH && Math.abs(n.lon - lon) < PLACE_MATCH ? n : null;
}

// Km written for a label: one decimal under 10 km, whole above.
function kmText(km) {
  return numText(km < 10 ? Math.round(km * 10) / 10 : Math.round(km));
}

// The location label of a named place in the fields, or null when the label
// is the caller's (a chosen row, a device fix with no row near, typed values).
export function namedLabel(lat, lon, tz, elev, day, fix) {
  const n = namedInFields(lat, lon);
  if (!n) return null;
  if (n.how === 'saved') return n.label ? t('place.savedNamed', { label: n.label }) : t('place.saved');
  if (n.how === 'device' && n.row && fix) {
    return t('place.deviceNear', { acc: Math.round(fix.accuracy), km: kmText(n.km), label: n.row.label });
  }
  if (n.how === 'city' && n.row && cityRowMatches(n.row, { lat, lon, tz, elev }, day)) return n.row.label;
  return null;
}

// Keeps the place of a shown schedule (a run's record: lat, lon, tz, elev,
// zone) for the next visit, with the name it goes by: the chosen row's
// label, the distance to the row nearest to a device fix, the kept name of a
// kept place, nothing for typed values.
/** @param {import('./run.js').Run} run */
export function rememberPlace({ lat, lon, tz, elev, zone }) {
  const n = namedInFields(lat, lon);
  let label = '';
  let kode = '';
  if (n && n.row) {
    label = n.how === 'device' ? t('place.nearKept', { km: kmText(n.km), label: n.row.label }) : n.row.label;
    kode = n.row.kode || '';
  } else if (n && n.how === 'saved') {
    label = n.label;
    kode = n.kode || '';
  }
  saveSetting('tempat', { lat, lon, tz, elev, zone: zone || null, label, kode });
}

// The place kept from the last visit (logic/location's SavedPlace), or null.
export function keptPlace() {
  return loadSetting('tempat');
}
