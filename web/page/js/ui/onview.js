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

function arrived(entries) {
  for (const e of entries) {
    if (!e.isIntersecting) continue;
    seen.add(e.target);
    observer.unobserve(e.target);
    const start = waiting.get(e.target);
    waiting.delete(e.target);
    if (start) start();
  }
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
