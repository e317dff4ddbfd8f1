// @ts-check
// ui/run: how the page asks for a calculation run and hears of it. A control
// that changes the place, the day or the method asks requestRun(); ui/main
// gives the run itself to serveRuns() and each section that follows a run to
// onRun(). No section imports another to start or follow a run.

/**
 * A calculation run's record: its place (the fields' lat, lon, elev, the
 * day's offset tz and the zone), the day, the ihtiyat (minutes) and Asr
 * factor, the method's options, the schedule's options and the schedule, and
 * the place's name where it is a row of the city table (null: coordinates).
 * @typedef {import('../logic/location.js').Place & {day: string, iht: number, asr: number, opts: ?object,
 *   sched: import('../logic/schedule.js').ScheduleOptions, times: object, name?: ?string}} Run
 */

/** @type {null | (() => void)} */
let runner = null;
/** @type {Array<(run: ?Run) => void>} */
const listeners = [];

/** The run itself (ui/compute's compute): set once, by ui/main. */
export function serveRuns(fn) {
  runner = fn;
}

/** Asks for a run now, with the fields as they are. */
export function requestRun() {
  runner();
}

/**
 * Follows every run: fn(run) after one that succeeded, run being the
 * calculation's record (Run), fn(null) after one that failed. Listeners are
 * called in the order given; one that throws fails the run.
 * @param {(run: ?Run) => void} fn
 */
export function onRun(fn) {
  listeners.push(fn);
}

/** Tells every listener of a run's record, or of a failed run (null); the run's own call. @param {?Run} run */
export function announceRun(run) {
  for (const fn of listeners) fn(run);
}
