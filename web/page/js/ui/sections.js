// @ts-check
// ui/sections: the row of links to the page's sections. Every section of the
// page that names itself (an id and an aria-label) gets a link, the results
// first and the settings last; data-nav gives a shorter link text.

import { $ } from './dom.js';
import { landOn } from './landing.js';

function pageSections() {
  const named = Array.from(document.querySelectorAll('main section[id][aria-label]'))
    .filter((el) => !el.parentElement.closest('section[id][aria-label]'));
  const settings = named.filter((el) => el.contains($('calc')));
  return named.filter((el) => !settings.includes(el)).concat(settings);
}

// Brings a section to the top of the view (below the header where the header
// is pinned), starts its work and moves the keyboard there.
function showSection(el) {
  const still = window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches;
  landOn(el, !still);
  if (!el.hasAttribute('tabindex')) el.setAttribute('tabindex', '-1');
  el.focus({ preventScroll: true });
}

export function buildSectionNav() {
  const nav = $('sectionNav');
  nav.replaceChildren(...pageSections().map((el) => {
    const a = document.createElement('a');
    a.href = '#' + el.id;
    a.textContent = el.getAttribute('data-nav') || el.getAttribute('aria-label');
    a.addEventListener('click', (e) => {
      e.preventDefault();
      showSection(el);
    });
    return a;
  }));
}
