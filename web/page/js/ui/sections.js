// @ts-check
// ui/sections: the row of links to the page's sections. Every section of the
// page that names itself (an id and an aria-label) gets a link, the results
// first and the settings last; data-nav gives a shorter link text.

import { $ } from './dom.js';

function pageSections() {
  const named = Array.from(document.querySelectorAll('main section[id][aria-label]'))
    .filter((el) => !el.parentElement.closest('section[id][aria-label]'));
  const settings = named.filter((el) => el.contains($('calc')));
  return named.filter((el) => !settings.includes(el)).concat(settings);
}

const SECTION_GAP = 10;
// How many times a scroll to a section is set right after it ends.
const SECTION_RETRIES = 4;
// Ends the settling of the last section shown, if it still runs.
let stopShowing = () => {};

// Where the view must scroll to for el to sit at its top (below the header
// where the header is pinned).
function sectionTop(el) {
  const header = document.querySelector('header');
  const pinned = header && getComputedStyle(header).position === 'sticky';
  const top = window.scrollY + el.getBoundingClientRect().top -
    (pinned ? header.getBoundingClientRect().height : 0) - SECTION_GAP;
  return Math.max(0, Math.min(top, document.documentElement.scrollHeight - window.innerHeight));
}

// Brings a section to the top of the view and moves the keyboard there. The
// sections passed on the way fill in as they come into view and push el
// down, so each scroll that ends short is set right, until the reader
// scrolls or types for themself.
function showSection(el) {
  stopShowing();
  const still = window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches;
  let left = SECTION_RETRIES;
  const stop = () => {
    left = 0;
    document.removeEventListener('scrollend', settle);
    for (const type of ['wheel', 'touchstart', 'keydown']) window.removeEventListener(type, stop, true);
  };
  function settle() {
    const top = sectionTop(el);
    if (left-- <= 0 || Math.abs(top - window.scrollY) <= 1) {
      stop();
      return;
    }
    window.scrollTo({ top, behavior: still ? 'auto' : 'smooth' });
  }
  stopShowing = stop;
  document.addEventListener('scrollend', settle);
  for (const type of ['wheel', 'touchstart', 'keydown']) window.addEventListener(type, stop, true);
  window.scrollTo({ top: sectionTop(el), behavior: still ? 'auto' : 'smooth' });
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
