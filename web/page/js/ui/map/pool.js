// @ts-check
// ui/map/pool: the Workers that compute the hilal map's blocks of rows. Each
// is built from the engine and the map Worker bundle this page already holds
// (nothing is asked of the server); the kernel's bytes are shared by all of
// them where the page may share memory with its Workers, else each gets its
// own copy. The page itself stands in when the browser cannot start one.
// Whoever serves the pool (poolServe) hands out the requests and takes the
// answers; the pool can be let go (poolRelease) and starts again when served.

import { engine } from '../../logic/engine.js';
import { hilalLand, hilalMapBlock } from '../../logic/hilalmap.js';
import { KHGT_AMERICA } from '../../logic/khgt.js';
import { failureShown } from '../dom.js';
import { t } from '../../text/text.js';

const POOL_MAX_WORKERS = 4;
// Requests in flight per Worker (some 10 ms of work at 720 cells each): a
// Worker keeps busy while the page's thread is held by another section's
// slice, and a cancelled map still costs it little.
const POOL_DEPTH = 6;

// Slots { worker (null: the page itself), ids: requests in flight, dead }, once started.
let slots = null;
// The Workers' script, as a blob URL, while the pool is started.
let url = null;
// The kernel's bytes once in shared memory, for every Worker, or null.
let sharedKernel = null;
// { next: () => the next request or null, answer: (out) => void }, or null.
let source = null;

// The Worker bundle, built from worker/map.js and kept by the page in a
// non-running script block.
function mapWorkerSource() {
  const block = document.getElementById('mapWorkerSource');
  if (!block || !block.textContent) throw new Error('no map Worker bundle');
  return block.textContent;
}

/** Starts the Workers (once until let go), one per core up to four; each loads its engine and kernel on its own thread. */
export function poolStart() {
  if (slots !== null) return slots;
  slots = [];
  try {
    url = URL.createObjectURL(new Blob([engine().source(), mapWorkerSource()], { type: 'text/javascript' }));
    const n = Math.max(1, Math.min(POOL_MAX_WORKERS, navigator.hardwareConcurrency || 2));
    for (let k = 0; k < n; k++) addWorker();
  } catch (e) {
    if (slots.length === 0) slots = [{ worker: null, ids: [] }];
  }
  return slots;
}

// The kernel for one more Worker: the shared bytes where the page is
// isolated enough to share memory (they are posted, not moved), else a copy
// of its own to move there.
function kernelFor() {
  if (globalThis.crossOriginIsolated === true && typeof SharedArrayBuffer === 'function') {
    if (sharedKernel === null) {
      const bytes = engine().kernelBytes();
      sharedKernel = new SharedArrayBuffer(bytes.byteLength);
      new Uint8Array(sharedKernel).set(bytes);
    }
    return { kernel: sharedKernel, move: [] };
  }
  const own = engine().kernelBytes().buffer;
  return { kernel: own, move: [own] };
}

function addWorker() {
  const w = new Worker(url);
  const { kernel, move } = kernelFor();
  w.postMessage({ kernel, rings: hilalLand().america, points: KHGT_AMERICA }, move);
  const slot = { worker: w, ids: [], dead: false };
  w.onmessage = (e) => answer(slot, e.data);
  w.onerror = () => {
    slot.dead = true;
    for (const id of slot.ids.slice()) answer(slot, { id, error: t('map.poolFailed') });
  };
  slots.push(slot);
}

/** Serves the pool from src ({ next, answer }), replacing any before, and starts it if it was let go; null stops handing out. */
export function poolServe(src) {
  source = src;
  if (src !== null) poolStart();
  poolPump();
}

/**
 * Lets the Workers go, their memory with them, when none has a request in
 * flight; the next poolServe starts new ones. Returns whether they are gone.
 */
export function poolRelease() {
  if (slots === null) return true;
  if (slots.some((s) => s.ids.length > 0)) return false;
  for (const s of slots) if (s.worker !== null) s.worker.terminate();
  slots = null;
  sharedKernel = null;
  if (url !== null) URL.revokeObjectURL(url);
  url = null;
  return true;
}

/** The Workers running now (0 once let go). */
export function poolWorkers() {
  return slots === null ? 0 : slots.filter((s) => s.worker !== null && !s.dead).length;
}

/** Hands the next requests of the source to the slots with room. */
function poolPump() {
  if (source === null || slots === null) return;
  for (const slot of slots) {
    const depth = slot.worker === null ? 1 : POOL_DEPTH;
    while (!slot.dead && slot.ids.length < depth) {
      const req = source.next();
      if (req === null) return;
      slot.ids.push(req.id);
      if (slot.worker !== null) {
        slot.worker.postMessage(req);
      } else {
        // No Worker: one block per task on the page's own engine.
        setTimeout(() => {
          let out;
          try {
            out = hilalMapBlock(engine(), req, { rings: hilalLand().america, points: KHGT_AMERICA });
            out.id = req.id;
          } catch (e) {
            out = { id: req.id, error: failureShown(e) };
          }
          answer(slot, out);
        }, 0);
      }
    }
  }
}

// One block back: to the source, which drops what it no longer wants.
function answer(slot, out) {
  const at = slot.ids.indexOf(out.id);
  if (at >= 0) slot.ids.splice(at, 1);
  if (source !== null) source.answer(out);
  poolPump();
}
