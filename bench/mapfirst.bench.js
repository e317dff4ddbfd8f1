'use strict';
// The first hilal map of a page against the cells' own time, in headless
// Chromium on the real launcher: Jakarta, the month of 19 March 2026 (1
// Syawal 1447 H), the page's default refinement (2° → 1° → 0.5° over ±90°).
//   first map: a calculation run with the map's section out of view (the map
//     waits), then the section scrolled into view; from the scroll to the
//     frame that shows the map whole ("Selesai" in its status), Workers
//     started on the way; beside it the figure the status line itself gives,
//     and the longest main-thread task meanwhile;
//   cells, fresh Workers: the same three levels' blocks (the page's 720-cell
//     blocks) on as many Workers as the page started, made as the page makes
//     them (its engine and map Worker texts), from their creation to the last
//     block back: what the Workers alone need for a first map;
//   cells, warm Workers: the same once each has loaded the kernel and answered once;
//   map again: the same evening asked for again on the same page (its
//     button, after the other evening's), the Workers warm and the neighbouring sections' work done, against the
//     cells on warm Workers: the map's own share of the page's thread.
// Several builds side by side (see bench/support/sides.js):
//   unshare -n bash -c 'ip link set lo up && VK_LAUNCHERS=before=/tmp/old/main,after=build/launcher/main node bench/mapfirst.bench.js [rounds] [loads]'
const { watchWorkers } = require('./support/map');
const { sideBySideMain } = require('./support/sides');
const { pageModule } = require('../tests/js/support/load.js');

const { hilalAmericaRings, hilalLandRings } = pageModule('logic/hilalmap.js');
const { KHGT_AMERICA } = pageModule('logic/khgt.js');
const { LAND_RINGS } = pageModule('logic/land.js');
const AMERICA = { rings: hilalAmericaRings(hilalLandRings(LAND_RINGS)), points: KHGT_AMERICA };

const DAY = '2026-03-19';
const STEPS = [2, 1, 0.5];
const LAT = 90;
const BLOCK_CELLS = 720;

// The page's map, from the scroll that brings its section into view (or the
// click on the button sel) to the frame that shows it whole.
function timedMap(page, sel = null) {
  return page.evaluate((button) => new Promise((resolve) => {
    const tasks = [];
    const obs = new PerformanceObserver((list) => { for (const e of list.getEntries()) tasks.push(e.duration); });
    obs.observe({ type: 'longtask' });
    const status = document.getElementById('hilalMapStatus');
    setTimeout(() => {
      const t0 = performance.now();
      if (button) document.querySelector(button).click();
      else document.getElementById('hilalMapSection').scrollIntoView();
      const poll = () => {
        if (!/^Selesai/.test(status.textContent)) { setTimeout(poll, 2); return; }
        requestAnimationFrame(() => {
          const ms = performance.now() - t0;
          const said = Number((/(\d+) ms/.exec(status.textContent) || [])[1]);
          setTimeout(() => { obs.disconnect(); resolve({ ms, said, longest: Math.max(0, ...tasks) }); }, 100);
        });
      };
      poll();
    }, 50);
  }), sel);
}

// The default levels' blocks on n Workers made as the page makes them;
// timed from their creation (fresh) and again after each has answered once (warm).
function cells(page, n, conj) {
  return page.evaluate(([count, day, conj, steps, latMax, blockCells, america]) => new Promise((resolve, reject) => {
    const blocks = [];
    for (const res of steps) {
      const rows = Math.round(2 * latMax / res) + 1;
      const per = Math.max(1, Math.floor(blockCells / Math.round(360 / res)));
      for (let i0 = 0; i0 < rows; i0 += per) blocks.push({ day, res, latMax, conj, vis: false, i0, i1: Math.min(rows, i0 + per) });
    }
    const url = window.__mapWorkerUrl();
    const round = (workers, t0, done) => {
      let next = 0;
      let left = blocks.length;
      const ask = (w) => { const b = blocks[next]; w.postMessage({ ...b, id: String(next++) }); };
      for (const w of workers) {
        w.onmessage = (e) => {
          if (e.data.error) { reject(new Error(e.data.error)); return; }
          if (--left === 0) done(performance.now() - t0);
          else if (next < blocks.length) ask(w);
        };
      }
      for (const w of workers) if (next < blocks.length) ask(w);
    };
    const t0 = performance.now();
    const workers = window.__mapWorkers(url, count, america);
    round(workers, t0, (fresh) => round(workers, performance.now(), (warm) => {
      for (const w of workers) w.terminate();
      resolve({ fresh, warm });
    }));
  }), [n, DAY, conj, STEPS, LAT, BLOCK_CELLS, AMERICA]);
}

async function sitting(loads) {
  const { startSession } = require('../tests/browser/support/harness');
  const s = await startSession();
  const out = { 'first map, from the scroll to the frame': [], 'first map, as its status line says': [],
    'longest main-thread task meanwhile': [], 'cells, fresh Workers': [], 'cells, warm Workers': [],
    'ratio first map / cells, fresh Workers': [], 'map again (the same evening, after the other), same Workers': [],
    'ratio map again / cells, warm Workers': [] };
  try {
    for (let i = 0; i < loads; i++) {
      const { page, context } = await s.openPage({ viewport: { width: 1280, height: 800 }, before: watchWorkers });
      for (const [id, v] of Object.entries({ day: '2026-03-10', lat: '-6.2', lon: '106.8167', tz: '7', elev: '0' })) await page.fill('#' + id, v);
      await page.click('#calc');
      await page.waitForFunction(() => document.getElementById('status').className === 'ok');
      await page.evaluate(() => window.scrollTo(0, 0));
      await page.waitForTimeout(300);
      const m = await timedMap(page);
      await timedMap(page, '#hilalMapEve1');
      const again = await timedMap(page, '#hilalMapEve0');
      const n = await page.evaluate(() => window.__workers);
      const conj = await page.evaluate((day) => JPL.conj(Date.parse(day + 'T12:00:00Z')), DAY);
      const c = await cells(page, n, conj);
      await context.close();
      out['first map, from the scroll to the frame'].push(m.ms);
      out['first map, as its status line says'].push(m.said);
      out['longest main-thread task meanwhile'].push(m.longest);
      out['cells, fresh Workers'].push(c.fresh);
      out['cells, warm Workers'].push(c.warm);
      out['ratio first map / cells, fresh Workers'].push(m.ms / c.fresh);
      out['map again (the same evening, after the other), same Workers'].push(again.ms);
      out['ratio map again / cells, warm Workers'].push(again.ms / c.warm);
    }
  } finally {
    await s.close();
  }
  return out;
}

sideBySideMain(__filename, sitting);
