// @ts-check
// logic/engine: the page's one binding to the engine script (JPL). Until
// bindEngine runs, every astronomy function fails as the engine does before
// its kernel is loaded.

let bound = null;

// The engine names its own failures and gives each a kind (JPL.ERROR_NAME,
// JPL.ERROR_KINDS); anything else thrown is a fault in the code and must surface.
export const ENGINE_ERROR_NAME = 'JPLError';
export const FAILURE = Object.freeze({ RANGE: 'range', EVENT: 'event', ARGUMENT: 'argument', KERNEL: 'kernel' });

// The kind of an engine failure (one of FAILURE), or null when e is not one.
// The one place the page tells engine failures apart: never by message text.
export function failureKind(e) {
  const name = bound !== null && bound.ERROR_NAME ? bound.ERROR_NAME : ENGINE_ERROR_NAME;
  if (!e || e.name !== name) return null;
  return Object.values(FAILURE).includes(e.kind) ? e.kind : FAILURE.ARGUMENT;
}

export function engineFailure(e) {
  return failureKind(e) !== null;
}

/**
 * Words the page says, as logic hands them over: a key of the page's texts
 * and its named arguments (the UI turns it into words).
 * @typedef {{key: string, args?: Object<string, *>}} Message
 */

// The page's own refusal of what the user entered, told in the user's words:
// message a text, or a message {key, args} of the page's texts (kept as the
// error's words; its key is the error's message).
const INPUT_ERROR_NAME = 'InputError';

export function inputFailure(message) {
  const words = typeof message === 'object' && message !== null ? message : null;
  const e = /** @type {Error & {words?: object}} */ (new Error(words ? words.key : message));
  e.name = INPUT_ERROR_NAME;
  if (words) e.words = words;
  return e;
}

// A failure meant for the user: the engine's or the page's refusal of an
// input. Anything else is a fault in the page's code.
export function knownFailure(e) {
  return engineFailure(e) || (Boolean(e) && e.name === INPUT_ERROR_NAME);
}

// The message of a fault in the page's own code (the page's text 'page.internal').
export const MSG_INTERNAL = Object.freeze({ key: 'page.internal' });

// What a failure says to the user: its own words or message when it is meant
// for the user (a message or a text), else MSG_INTERNAL (the fault itself goes
// to the console).
export function failureText(e) {
  if (!knownFailure(e)) return MSG_INTERNAL;
  return e.words || String(e.message);
}

function engineUnbound() {
  const e = new Error('Kernel DE440s belum dimuat');
  e.name = ENGINE_ERROR_NAME;
  throw e;
}

// The engine's functions as the page calls them (its own doc comments say
// what each takes and gives).
/** @typedef {(...args: any[]) => any} EngineCall */
/** @type {EngineCall} */
export let solar = engineUnbound;
/** @type {EngineCall} */
export let positions = engineUnbound;
/** @type {EngineCall} */
export let scanSunset = engineUnbound;
/** @type {EngineCall} */
export let crossing = engineUnbound;
/** @type {EngineCall} */
export let conj = engineUnbound;
/** @type {EngineCall} */
export let dayEvents = engineUnbound;

export function bindEngine(J) {
  bound = J;
  solar = J.solar.bind(J);
  positions = J.positions.bind(J);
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
