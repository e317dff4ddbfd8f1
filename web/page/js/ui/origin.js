// @ts-check
// ui/origin: the note under the header when the page is not on its usual
// address, so the user knows why saved settings are missing.

import { FIXED_PORT, otherPort } from '../logic/origin.js';
import { t } from '../text/text.js';
import { $ } from './dom.js';

// Shows or hides the note for the page's own port.
export function originNoticeSetup(port = window.location.port) {
  const other = otherPort(port);
  const note = $('originNotice');
  note.hidden = other === null;
  note.textContent = other === null ? '' : t('notice.port', { port: other, fixed: FIXED_PORT });
}
