// @ts-check
// text/text: the lookup of the page's words. Every text the page writes comes
// from one catalogue by key, with named arguments: t('key', {name: value}).
// A catalogue value is a string with {name} places or a function of the
// arguments (plurals, joins); a key the chosen catalogue lacks falls back to
// the Indonesian one, and a key neither holds is a programming error.

import id from './id.js';

let catalogue = id;

// Switches the catalogue (a test shows the page in another language); none or
// null goes back to Indonesian.
export function setCatalogue(cat) {
  catalogue = cat || id;
}

// The catalogue's language tag ('id', 'en'), for Intl lists and dates.
export function lang() {
  return t('lang');
}

// The text of key, its {name} places filled from args.
export function t(key, args = {}) {
  const v = Object.hasOwn(catalogue, key) ? catalogue[key] : id[key];
  if (v === undefined) throw new Error('no text for key ' + key);
  if (typeof v === 'function') return v(args);
  return v.replace(/\{(\w+)\}/g, (m, name) => (Object.hasOwn(args, name) ? String(args[name]) : m));
}

// A text in capitals, as the cards show the prayers' names.
export function upper(text) {
  return text.toLocaleUpperCase(lang());
}

// The words of a message that logic returns ({key, args}; an argument that is
// a message, or a list of them, is said first); a text or a number stands as
// it is.
export function say(m) {
  if (m === null || typeof m !== 'object') return m;
  const args = {};
  for (const [name, v] of Object.entries(m.args || {})) {
    args[name] = Array.isArray(v) ? v.map((x) => (x && typeof x === 'object' && x.key ? say(x) : x)) :
      v && typeof v === 'object' && v.key ? say(v) : v;
  }
  return t(m.key, args);
}

// Fills the markup under root from the catalogue: data-t sets an element's
// text, data-t-upper the same in capitals, data-t-html its markup (catalogue
// texts with <b> or <abbr>), data-t-attr ("title:key; aria-label:key") its
// attributes.
export function fillTexts(root) {
  for (const el of root.querySelectorAll('[data-t]')) el.textContent = t(el.dataset.t);
  for (const el of root.querySelectorAll('[data-t-upper]')) el.textContent = upper(t(el.dataset.tUpper));
  for (const el of root.querySelectorAll('[data-t-html]')) el.innerHTML = t(el.dataset.tHtml);
  for (const el of root.querySelectorAll('[data-t-attr]')) {
    for (const pair of el.dataset.tAttr.split(';')) {
      const [attr, key] = pair.split(':').map((s) => s.trim());
      if (attr) el.setAttribute(attr, t(key));
    }
  }
}
