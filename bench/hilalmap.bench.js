'use strict';
// The hilal map in headless Chromium against the real launcher, for the evening
// of 19 March 2026 (1 Syawal 1447 H): the page's own map (Workers, drawn) with
// its default 2° -> 1° -> 0.5° refinement, first on a fresh page (Workers
// started on the way) and again (the evening asked for once more), with the
// longest main-thread task of each; the cells alone of 1° over latitudes ±60°
// (43,560 cells), 0.5° over ±60° and over the whole globe, on as many Workers
// as the page starts, built from the page's own engine and map Worker texts and
// fed the page's blocks (no drawing); then the same 1° cells on one thread in
// Node with our engine and with npm astronomy-engine (sunset search, then the
// Moon's horizon altitude and elongation), as a ratio. Run by hand (the
// launcher binds 127.0.0.1:8753):
//   unshare -n bash -c 'ip link set lo up && VK_LAUNCHER=build/launcher/main node bench/hilalmap.bench.js [runs]'
const A = require('astronomy-engine');
const { startSession } = require('../tests/browser/support/harness');
const { watchWorkers } = require('./support/map');
const { bindPage, freshEngine, pageModule } = require('../tests/js/support/load.js');

const { hilalAmericaRings, hilalColLon, hilalGrid, hilalLandRings, hilalMapBlock, hilalRowLat } = pageModule('logic/hilalmap.js');
const { KHGT_AMERICA } = pageModule('logic/khgt.js');
const { LAND_RINGS } = pageModule('logic/land.js');

const RUNS = Number(process.argv[2] || 3);
const DAY = '2026-03-19';
const CONJ = Date.parse('2026-03-19T01:23:22.5Z');
const AMERICA = { rings: hilalAmericaRings(hilalLandRings(LAND_RINGS)), points: KHGT_AMERICA };
// Cells per block, as the page hands them to its Workers.
const BLOCK_CELLS = 720;
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const fmt = (xs) => `median ${median(xs).toFixed(0)} ms (min ${Math.min(...xs).toFixed(0)}, max ${Math.max(...xs).toFixed(0)})`;

// The page's map from the click on button (in a task of its own) to the frame
// that shows it whole ("Selesai" in its status); the longest main-thread task
// after the click's own.
function timedPageMap(page, button) {
  return page.evaluate((sel) => new Promise((resolve) => {
    const tasks = [];
    const obs = new PerformanceObserver((list) => { for (const e of list.getEntries()) tasks.push(e.duration); });
    obs.observe({ type: 'longtask' });
    const status = document.getElementById('hilalMapStatus');
    // The map is drawn once its section is in view.
    document.getElementById('hilalMapSection').scrollIntoView();
    setTimeout(() => {
      document.querySelector(sel).click();
      const t0 = performance.now();
      const poll = () => {
        if (!/^Selesai/.test(status.textContent)) { setTimeout(poll, 2); return; }
        requestAnimationFrame(() => {
          const ms = performance.now() - t0;
          // The starting task (a calculation run, or the map's own start) is left out.
          setTimeout(() => { obs.disconnect(); resolve({ ms, longest: Math.max(0, ...tasks.slice(1)) }); }, 100);
        });
      };
      poll();
    }, 50);
  }), button);
}

// The cells of one grid on n Workers made as the page makes its own (the
// engine's text, then the map Worker's), one block of rows at a time per
// Worker; timed after each Worker has loaded the kernel and answered once.
function timedCells(page, res, latMax, n, vis = false) {
  const g = hilalGrid(res, latMax);
  const per = Math.max(1, Math.floor(BLOCK_CELLS / g.cols));
  const blocks = [];
  for (let i0 = 0; i0 < g.rows; i0 += per) blocks.push([i0, Math.min(g.rows, i0 + per)]);
  const req = { day: DAY, res, latMax, conj: CONJ, vis };
  return page.evaluate(([bl, rq, america, count]) => new Promise((resolve, reject) => {
    const workers = window.__mapWorkers(window.__mapWorkerUrl(), count, america);
    const ask = (w, id, [i0, i1]) => w.postMessage({ ...rq, id, i0, i1 });
    let warm = 0;
    let t0 = 0;
    let next = 0;
    let left = bl.length;
    const answer = (w) => (e) => {
      if (e.data.error) { reject(new Error(e.data.error)); return; }
      if (e.data.id === 'warm') {
        if (++warm < count) return;
        t0 = performance.now();
        for (const x of workers) if (next < bl.length) ask(x, String(next), bl[next++]);
        return;
      }
      if (--left === 0) {
        const ms = performance.now() - t0;
        for (const x of workers) x.terminate();
        resolve({ ms });
      } else if (next < bl.length) {
        ask(w, String(next), bl[next++]);
      }
    };
    for (const w of workers) {
      w.onmessage = answer(w);
      ask(w, 'warm', [0, 1]);
    }
  }), [blocks, req, AMERICA, n]);
}

// The 1° cells over ±60° on one thread in Node: our engine, then astronomy-engine.
function oneThread() {
  const J = freshEngine();
  bindPage(J);
  const g = hilalGrid(1, 60);
  let t0 = performance.now();
  const ours = hilalMapBlock(J, { day: DAY, res: 1, latMax: 60, i0: 0, i1: g.rows, conj: CONJ }, AMERICA);
  const oursMs = performance.now() - t0;
  const dt0 = Date.parse(DAY + 'T00:00:00Z');
  let n = 0;
  let maxDiff = 0;
  t0 = performance.now();
  for (let i = 0; i < g.rows; i++) {
    const lat = hilalRowLat(g, i);
    for (let j = 0; j < g.cols; j++) {
      const lon = hilalColLon(g, j);
      const obs = new A.Observer(lat, lon, 0);
      // From the local morning of the date, the next sunset.
      const from = A.MakeTime(new Date(dt0 + (6 - lon / 15) * 3600000));
      const set = A.SearchRiseSet(A.Body.Sun, obs, -1, from, 1);
      if (set === null) continue;
      const eq = A.Equator(A.Body.Moon, set, obs, true, true);
      const hor = A.Horizon(set, obs, eq.ra, eq.dec);
      const el = A.AngleFromSun(A.Body.Moon, set);
      n++;
      const x = i * g.cols + j;
      if (hor.altitude + el > -1e9 && ours.sunset[x] === ours.sunset[x]) {
        maxDiff = Math.max(maxDiff, Math.abs(set.date.getTime() - ours.sunset[x]));
      }
    }
  }
  return { oursMs, aeMs: performance.now() - t0, n, maxDiff };
}

(async () => {
  const s = await startSession();
  try {
    const rows = {};
    const add = (k, v) => { (rows[k] = rows[k] || []).push(v); };
    for (let r = 0; r < RUNS; r++) {
      const { page } = await s.openPage({ viewport: { width: 1280, height: 800 }, before: watchWorkers });
      // The first map of the page (Workers started on the way), timed from the
      // end of the calculation run, which asks for it.
      await page.evaluate((d) => {
        for (const [id, v] of Object.entries({ day: d, lat: '-6.2', lon: '106.8167', tz: '7', elev: '0' })) {
          document.getElementById(id).value = v;
        }
      }, '2026-03-10');
      const cold = await timedPageMap(page, '#calc');
      add('first map of the page, default refinement (Workers started)', cold.ms);
      add('first map of the page, default refinement (Workers started) longest task', cold.longest);
      const again = await timedPageMap(page, '#hilalMapEve0');
      add('2° -> 1° -> 0.5° over ±90° again (the page\'s default)', again.ms);
      add('2° -> 1° -> 0.5° over ±90° again (the page\'s default) longest task', again.longest);
      const workers = await page.evaluate(() => window.__workers);
      for (const [name, res, latMax, vis] of [
        ['cells only, 1° over ±60° (43,560 cells)', 1, 60, false],
        ['cells only, 1° over ±60°, with the Odeh/Yallop figures', 1, 60, true],
        ['cells only, 0.5° over ±60° (173,520 cells)', 0.5, 60, false],
        ['cells only, 0.5° over ±90° (259,920 cells)', 0.5, 90, false],
      ]) {
        add(name, (await timedCells(page, res, latMax, workers, vis)).ms);
      }
      const last = (k) => rows[k][rows[k].length - 1];
      add('ratio Odeh/Yallop / calendar cells, 1° over ±60°',
        last('cells only, 1° over ±60°, with the Odeh/Yallop figures') / last('cells only, 1° over ±60° (43,560 cells)'));
      await page.context().close();
      const one = oneThread();
      add('one thread in Node, our engine', one.oursMs);
      add('one thread in Node, astronomy-engine', one.aeMs);
      add('ratio astronomy-engine / ours', one.aeMs / one.oursMs);
      rows.workers = [workers];
      rows.sunsetDiff = [one.maxDiff];
    }
    console.log(`Workers: ${rows.workers[0]}; largest sunset difference ours vs astronomy-engine: ${(rows.sunsetDiff[0] / 1000).toFixed(0)} s`);
    for (const [k, v] of Object.entries(rows)) {
      if (k === 'workers' || k === 'sunsetDiff') continue;
      console.log(k.startsWith('ratio') ? `${k}: median ${median(v).toFixed(2)}` : `${k}: ${fmt(v)}`);
    }
  } finally {
    await s.close();
  }
})();
