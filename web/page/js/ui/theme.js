// @ts-check
// ui/theme: the dark/light/system choice ("Tema tampilan"), kept between visits
// in ui/store like the other settings.

import { $ } from './dom.js';
import { loadSetting, saveSetting } from './store.js';

const THEME_QUERY = '(prefers-color-scheme:light)';

function themeSystem() {
  return window.matchMedia && window.matchMedia(THEME_QUERY).matches ? 'light' : 'dark';
}

function themeApply() {
  const choice = $('theme').value;
  document.documentElement.setAttribute('data-theme', choice === 'system' ? themeSystem() : choice);
  saveSetting('theme', choice);
}

export function themeSetup() {
  const select = $('theme');
  select.addEventListener('change', themeApply);
  select.value = loadSetting('theme');
  themeApply();
  if (window.matchMedia) {
    const query = window.matchMedia(THEME_QUERY);
    // Only "system" changes anything; the others just store the same choice again.
    if (query.addEventListener) query.addEventListener('change', themeApply);
    else if (query.addListener) query.addListener(themeApply);
  }
}
