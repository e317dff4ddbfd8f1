// @ts-check
// ui/kemenagoffer: beside the times of an Indonesian kabupaten/kota, while no
// method has ever been chosen, the ministry's own method in one click
// ("Jadwal resmi Kemenag RI untuk tempat ini"). The default method stays.

import { $ } from './dom.js';
import { namedInFields } from './place.js';
import { loadSetting } from './store.js';

const KEMENAG = 'kemenag';

// After a run (its record, or null for a failed one): shows the offer for
// its place, or hides it.
/** @param {?import('./run.js').Run} run */
export function kemenagOfferShow(run) {
  const box = $('kemenagOffer');
  if (!box) return;
  const n = run === null ? null : namedInFields(run.lat, run.lon);
  const kabko = !!(n && n.row && n.row.kode);
  // A stored method is a choice made once; the offer never returns after it.
  const chosen = loadSetting('metode') !== null || $('metode').value === KEMENAG;
  box.hidden = !kabko || chosen;
}

export function kemenagOfferSetup() {
  const button = $('kemenagOfferButton');
  if (!button) return;
  button.addEventListener('click', () => {
    $('kemenagOffer').hidden = true;
    const list = $('metode');
    list.value = KEMENAG;
    // The method control applies the choice (its ihtiyat, storing it, the run).
    list.dispatchEvent(new Event('change'));
  });
}
