// @ts-check
// ui/landing: the page's own scrolls (a section link; the cards after a run
// on a touch screen) land where they aim although the page keeps growing
// above the target as sections fill: the scroll aims again whenever the
// page's size changes, for a few seconds or until the user scrolls or
// presses a key, or another landing starts.

import { lookAll, lookOnly } from './onview.js';

// Space left between the pinned header (or the top of the view) and the target, px.
export const LAND_GAP = 10;
// How long the page holds the target in place unless the user scrolls first.
const LAND_HOLD_MS = 10000;
const USER_EVENTS = ['wheel', 'touchstart', 'pointerdown', 'keydown'];

/** @type {null | (() => void)} */
let stopCurrent = null;

// The height the pinned header covers at the top of the view (0 when it scrolls away).
function pinnedHeight() {
  const header = document.querySelector('header');
  return header && getComputedStyle(header).position === 'sticky' ? header.getBoundingClientRect().height : 0;
}

/** The scroll position that puts el's top LAND_GAP below the pinned header. @param {Element} el */
function aimAt(el) {
  return Math.max(0, window.scrollY + el.getBoundingClientRect().top - pinnedHeight() - LAND_GAP);
}

/** Ends the landing in progress, if any, where it is. */
export function landStop() {
  if (stopCurrent !== null) stopCurrent();
}

/**
 * Scrolls el's top to just below the pinned header and keeps it there while
 * the page above it grows. While it lands only el counts as looked at
 * (ui/onview): the sections passed on the way keep their work for when they
 * are seen. smooth: whether the first move is animated.
 * @param {Element} el
 * @param {boolean} smooth
 */
export function landOn(el, smooth) {
  landStop();
  lookOnly(el);
  let moving = smooth;
  let last = aimAt(el);
  const go = () => {
    last = aimAt(el);
    window.scrollTo({ top: last, behavior: moving ? 'smooth' : 'auto' });
  };
  const grown = () => {
    if (Math.abs(aimAt(el) - last) > 1) go();
  };
  // There: the sections near the view now start their work, and may grow.
  const arrived = () => {
    moving = false;
    lookAll();
    grown();
  };
  const observer = typeof ResizeObserver === 'function' ? new ResizeObserver(grown) : null;
  if (observer) observer.observe(document.body);
  const longest = window.setTimeout(() => stop(), LAND_HOLD_MS);
  const stop = () => {
    if (stopCurrent !== stop) return;
    stopCurrent = null;
    if (observer) observer.disconnect();
    window.clearTimeout(longest);
    window.removeEventListener('scrollend', arrived);
    for (const name of USER_EVENTS) window.removeEventListener(name, stop, true);
    lookAll();
  };
  stopCurrent = stop;
  for (const name of USER_EVENTS) window.addEventListener(name, stop, { capture: true, passive: true });
  go();
  // A jump, or a browser without scrollend: there at once.
  if (!moving || !('onscrollend' in window)) arrived();
  else window.addEventListener('scrollend', arrived, { once: true });
}
