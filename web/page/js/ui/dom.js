// @ts-check
// ui/dom: the page's element lookup, the builders of its metric lists and table
// rows, and the one way a failure reaches the user.

import { failureText, knownFailure } from '../logic/engine.js';
import { say } from '../text/text.js';

/**
 * The element with this id. Typed loosely: each caller knows which control
 * its id names (an input's value, a canvas's context).
 * @param {string} id
 * @returns {any}
 */
export function $(id) {
  return document.getElementById(id);
}

// A new element with its class and text, where given.
export function el(tag, cls, text) {
  const e = document.createElement(tag);
  if (cls) e.className = cls;
  if (text !== undefined) e.textContent = text;
  return e;
}

// The text a catch-all shows for e; a fault in the code also goes to the
// console, whole, for whoever looks into it.
export function failureShown(e) {
  if (!knownFailure(e)) console.error(e);
  return say(failureText(e));
}

export function outMetrics(items, id) {
  const box = $(id);
  box.replaceChildren();
  for (const [label, value, note] of items) {
    const row = document.createElement('div');
    row.className = 'metric';
    const l = document.createElement('span');
    l.textContent = String(label);
    // A technical term carries its plain meaning.
    if (note) {
      l.title = note;
      l.className = 'term';
    }
    const v = document.createElement('b');
    v.textContent = String(value);
    row.append(l, v);
    box.appendChild(row);
  }
}

// Appends one option per item to a list: pairs of [value, text].
export function addOptions(sel, pairs) {
  for (const [value, text] of pairs) {
    const o = document.createElement('option');
    o.value = String(value);
    o.textContent = text;
    sel.appendChild(o);
  }
}

// target: the table body element, or its id.
export function newRow(target, values) {
  const body = typeof target === 'string' ? $(target) : target;
  const tr = document.createElement('tr');
  for (const value of values) {
    const td = document.createElement('td');
    td.textContent = String(value);
    tr.appendChild(td);
  }
  body.appendChild(tr);
}
