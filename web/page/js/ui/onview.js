// @ts-check
// ui/onview: work that waits until its section is looked at, so the schedule
// never shares the cores with a map or a year table nobody has scrolled to.
// A section counts as looked at once it comes within half a screen of the
// view (scrolled to, or reached through the section links); from then on its
// work starts at once.

const AHEAD = '50% 0px';

const seen = new WeakSet();
const waiting = new Map();
let observer = null;
// While the page scrolls itself to a section (ui/landing), only that one
// counts as looked at; null otherwise.
let only = null;

function look(el) {
  seen.add(el);
  if (observer !== null) observer.unobserve(el);
  const start = waiting.get(el);
  waiting.delete(el);
  if (start) start();
}

function arrived(entries) {
  for (const e of entries) {
    if (e.isIntersecting && (only === null || e.target === only)) look(e.target);
  }
}

/** The page is on its way to el: el's work starts now, the sections passed wait. @param {Element} el */
export function lookOnly(el) {
  only = el;
  look(el);
}

/** The page has stopped where it went: whatever is near the view now counts as looked at. */
export function lookAll() {
  if (only === null) return;
  only = null;
  // Observing again reports each waiting section as it lies now.
  if (observer !== null) for (const el of waiting.keys()) { observer.unobserve(el); observer.observe(el); }
}

// Runs start now if el has been in view, else when it first is; a later call
// for the same element replaces a start still waiting.
export function whenInView(el, start) {
  if (seen.has(el) || typeof IntersectionObserver !== 'function') {
    start();
    return;
  }
  if (observer === null) observer = new IntersectionObserver(arrived, { rootMargin: AHEAD });
  if (!waiting.has(el)) observer.observe(el);
  waiting.set(el, start);
}
