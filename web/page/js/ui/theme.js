// ui/theme: the dark/light/system choice, the only setting kept between visits.

import { $ } from './dom.js';
const THEME_KEY = 'vendrakoli_theme';
const THEME_QUERY = '(prefers-color-scheme:light)';

function themeSystem() {
  return window.matchMedia && window.matchMedia(THEME_QUERY).matches ? 'light' : 'dark';
}

function themeApply() {
  const choice = $('theme').value;
  document.documentElement.setAttribute('data-theme', choice === 'system' ? themeSystem() : choice);
  // Storage may be disabled or full; the choice still holds for this page.
  try { localStorage.setItem(THEME_KEY, choice); } catch (e) { /* not remembered */ }
}

export function themeSetup() {
  const select = $('theme');
  select.addEventListener('change', themeApply);
  let stored = null;
  try { stored = localStorage.getItem(THEME_KEY); } catch (e) { /* unreadable: first option */ }
  select.value = stored || 'dark';
  themeApply();
  if (window.matchMedia) {
    const query = window.matchMedia(THEME_QUERY);
    // Only "system" changes anything; the others just store the same choice again.
    if (query.addEventListener) query.addEventListener('change', themeApply);
    else if (query.addListener) query.addListener(themeApply);
  }
}
