// @ts-check
// ui/map/pool: the Workers that compute the hilal map's blocks of rows. Each
// is built from the engine and the map Worker bundle this page already holds
// (nothing is asked of the server) and gets its own copy of the kernel; the
// page itself stands in when the browser cannot start one. Whoever serves
// the pool (poolServe) hands out the requests and takes the answers.

import { engine } from '../../logic/engine.js';
import { hilalLand, hilalMapBlock } from '../../logic/hilalmap.js';
import { KHGT_AMERICA } from '../../logic/khgt.js';
import { failureShown } from '../dom.js';
import { t } from '../../text/text.js';

const POOL_MAX_WORKERS = 4;

// Slots { worker (null: the page itself), busy, id, dead }, once started.
let slots = null;
// { next: () => the next request or null, answer: (out) => void }, or null.
let source = null;
// The Workers' script (a blob: URL), while they run.
let url = null;

// The Worker bundle, built from worker/map.js and kept by the page in a
// non-running script block.
function mapWorkerSource() {
  const block = document.getElementById('mapWorkerSource');
  if (!block || !block.textContent) throw new Error('no map Worker bundle');
  return block.textContent;
}

/** Starts the Workers (once): the first now, one more per task up to the cores. */
export function poolStart() {
  if (slots !== null) return slots;
  slots = [];
  try {
    url = URL.createObjectURL(new Blob([engine().source(), mapWorkerSource()], { type: 'text/javascript' }));
    addWorker(url);
  } catch (e) {
    slots = [{ worker: null, busy: false }];
    return slots;
  }
  const n = Math.max(1, Math.min(POOL_MAX_WORKERS, navigator.hardwareConcurrency || 2));
  const mine = slots;
  const more = () => {
    if (slots !== mine || slots.length >= n) return;
    addWorker(url);
    poolPump();
    setTimeout(more, 0);
  };
  setTimeout(more, 0);
  return slots;
}

function addWorker(url) {
  const w = new Worker(url);
  const kernel = engine().kernelBytes();
  w.postMessage({ kernel: kernel.buffer, rings: hilalLand().america, points: KHGT_AMERICA }, [kernel.buffer]);
  const slot = { worker: w, busy: false };
  w.onmessage = (e) => answer(slot, e.data);
  w.onerror = () => {
    slot.dead = true;
    answer(slot, { id: slot.id, error: t('map.poolFailed') });
  };
  slots.push(slot);
}

/**
 * Ends every Worker when none is busy, giving back their memory (each holds
 * its own copy of the kernel); the next request starts them again. Returns
 * whether the pool is now empty.
 */
export function poolRelease() {
  if (slots === null) return true;
  if (slots.some((slot) => slot.busy && !slot.dead)) return false;
  for (const slot of slots) if (slot.worker !== null) slot.worker.terminate();
  if (url !== null) URL.revokeObjectURL(url);
  url = null;
  slots = null;
  return true;
}

/** Serves the pool from src ({ next, answer }), replacing any before; null stops handing out. */
export function poolServe(src) {
  source = src;
  poolPump();
}

/** Hands the next requests of the source to the idle slots. */
function poolPump() {
  if (source === null) return;
  for (const slot of poolStart()) {
    if (slot.busy || slot.dead) continue;
    const req = source.next();
    if (req === null) return;
    slot.busy = true;
    slot.id = req.id;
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

// One block back: to the source, which drops what it no longer wants.
function answer(slot, out) {
  slot.busy = false;
  if (source !== null) source.answer(out);
  poolPump();
}
