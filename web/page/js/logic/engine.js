// logic/engine: the page's one binding to the engine script (JPL). Until
// bindEngine runs, every astronomy function fails as the engine does before
// its kernel is loaded.

// The engine names its own failures (outside the kernel, no crossing, no
// conjunction); anything else thrown is a fault in the code and must surface.
export const ENGINE_ERROR_NAME = 'JPLError';

export function engineFailure(e) {
  return Boolean(e) && e.name === ENGINE_ERROR_NAME;
}

// What a failure says to the user: its message, else the thrown value itself.
export function failureText(e) {
  return e && e.message ? String(e.message) : String(e);
}

function engineUnbound() {
  const e = new Error('Kernel DE440s belum dimuat');
  e.name = ENGINE_ERROR_NAME;
  throw e;
}

export let bound = null;
export let solar = engineUnbound;
export let positions = engineUnbound;
export let prayer = engineUnbound;
export let scanSunset = engineUnbound;
export let crossing = engineUnbound;
export let conj = engineUnbound;
export let dayEvents = engineUnbound;

export function bindEngine(J) {
  bound = J;
  solar = J.solar.bind(J);
  positions = J.positions.bind(J);
  prayer = J.prayer.bind(J);
  scanSunset = J.scanSunset.bind(J);
  crossing = J.crossing.bind(J);
  conj = J.conj.bind(J);
  dayEvents = J.dayEvents.bind(J);
}

// The bound engine itself, for the few callers that need more of it (the
// Qibla's transits, the map's Workers); fails like the others until bound.
export function engine() {
  if (bound === null) engineUnbound();
  return bound;
}
