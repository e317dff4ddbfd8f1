// ui/kemenagoffer: beside the times of an Indonesian kabupaten/kota, while no
// method has ever been chosen, the ministry's own method in one click
// ("Jadwal resmi Kemenag RI untuk tempat ini"). The default method stays.

import { $ } from './dom.js';
import { namedInFields } from './place.js';
import { loadSetting } from './store.js';

const KEMENAG = 'kemenag';

// Shows the offer for the place in the fields (degrees), or hides it (lat null).
export function kemenagOfferShow(lat, lon) {
  const box = $('kemenagOffer');
  if (!box) return;
  const n = lat === null ? null : namedInFields(lat, lon);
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
