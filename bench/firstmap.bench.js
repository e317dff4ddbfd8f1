'use strict';
// The first hilal map of a page against its cells' own time, and the
// renderer's memory with the map viewed and left, in headless Chromium
// against the real launcher. For the evening of 19 March 2026 at Jakarta,
// with the map section in view: from the press of "Hitung Jadwal" to the
// frame after "Selesai" in the map's status (and the figure the status
// itself gives); then the same three grids (2°, 1°, 0.5° over ±90°, the
// page's default refinement) as cells only, on as many Workers as the page
// started, built from the page's own engine and Worker texts and fed the
// page's 720-cell blocks. Memory: the resident size of the renderer
// processes after the calculation with the map never seen, once the map is
// drawn, and 35 s after scrolling away from it. With a second argument, an
// assembled page of another build (build/web/index.html of a checkout) is
// measured beside the launcher's own in the same run, answered for the
// page's URL. Run by hand (the launcher binds 127.0.0.1:8753):
//   unshare -n bash -c 'ip link set lo up && VK_LAUNCHER=build/launcher/main node bench/firstmap.bench.js [runs] [other index.html]'
const fs = require('node:fs');
const { startSession } = require('../tests/browser/support/harness');
const { pageModule } = require('../tests/js/support/load.js');

const { hilalAmericaRings, hilalGrid, hilalLandRings } = pageModule('logic/hilalmap.js');
const { KHGT_AMERICA } = pageModule('logic/khgt.js');
const { LAND_RINGS } = pageModule('logic/land.js');

const RUNS = Number(process.argv[2] || 3);
const OTHER = process.argv[3] ? fs.readFileSync(process.argv[3], 'utf8') : null;
const DAY = '2026-03-19';
const CONJ = Date.parse('2026-03-19T01:23:22.5Z');
const AMERICA = { rings: hilalAmericaRings(hilalLandRings(LAND_RINGS)), points: KHGT_AMERICA };
const BLOCK_CELLS = 720;
const LEVELS = [[2, 90], [1, 90], [0.5, 90]];
const LEFT_MS = 35000;
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const fmt = (xs, unit = 'ms') => `median ${median(xs).toFixed(0)} ${unit} (${Math.min(...xs).toFixed(0)}–${Math.max(...xs).toFixed(0)})`;

// Resident size of Chromium's renderer processes, MiB.
function rendererMiB() {
  let kb = 0;
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!cmd.includes('--type=renderer')) continue;
      const m = /VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (m) kb += Number(m[1]);
    } catch (e) { /* gone meanwhile */ }
  }
  return kb / 1024;
}

function countWorkers(page) {
  return page.addInitScript(() => {
    window.__workers = 0;
    const BrowserWorker = window.Worker;
    window.Worker = class extends BrowserWorker {
      constructor(...args) {
        super(...args);
        window.__workers++;
      }
    };
  });
}

// From the press of "Hitung Jadwal" (map in view) to the frame after "Selesai".
function timedFirstMap(page) {
  return page.evaluate(() => new Promise((resolve) => {
    document.getElementById('hilalMapSection').scrollIntoView();
    setTimeout(() => {
      const status = document.getElementById('hilalMapStatus');
      const t0 = performance.now();
      document.getElementById('calc').click();
      const poll = () => {
        if (!/^Selesai/.test(status.textContent)) { setTimeout(poll, 2); return; }
        requestAnimationFrame(() => resolve({ ms: performance.now() - t0, said: Number(/(\d+) ms/.exec(status.textContent)[1]) }));
      };
      poll();
    }, 300);
  }));
}

// The cells of the given grids on n Workers made as the page makes its own,
// timed after each has loaded the kernel and answered once.
function timedCells(page, n) {
  const blocks = [];
  for (const [res, latMax] of LEVELS) {
    const g = hilalGrid(res, latMax);
    const per = Math.max(1, Math.floor(BLOCK_CELLS / g.cols));
    for (let i0 = 0; i0 < g.rows; i0 += per) blocks.push({ day: DAY, res, latMax, conj: CONJ, vis: false, i0, i1: Math.min(g.rows, i0 + per) });
  }
  return page.evaluate(([bl, america, count]) => new Promise((resolve, reject) => {
    const url = URL.createObjectURL(new Blob([JPL.source(), document.getElementById('mapWorkerSource').textContent],
      { type: 'text/javascript' }));
    const workers = [];
    for (let k = 0; k < count; k++) {
      const w = new Worker(url);
      const kernel = JPL.kernelBytes();
      w.postMessage({ kernel: kernel.buffer, rings: america.rings, points: america.points }, [kernel.buffer]);
      workers.push(w);
    }
    let warm = 0;
    let t0 = 0;
    let next = 0;
    let left = bl.length;
    const ask = (w) => { w.postMessage({ ...bl[next], id: String(next) }); next++; };
    const answer = (w) => (e) => {
      if (e.data.error) { reject(new Error(e.data.error)); return; }
      if (e.data.id === 'warm') {
        if (++warm < count) return;
        t0 = performance.now();
        for (const x of workers) if (next < bl.length) ask(x);
        return;
      }
      if (--left === 0) {
        for (const x of workers) x.terminate();
        resolve(performance.now() - t0);
      } else if (next < bl.length) {
        ask(w);
      }
    };
    for (const w of workers) {
      w.onmessage = answer(w);
      w.postMessage({ ...bl[0], i1: bl[0].i0 + 1, id: 'warm' });
    }
  }), [blocks, AMERICA, n]);
}

(async () => {
  const s = await startSession();
  try {
    const variants = OTHER === null ? [['this build', null]] : [['other build', OTHER], ['this build', null]];
    const out = variants.map(() => ({ first: [], said: [], cells: [], ratio: [], mem: [] }));
    for (let r = 0; r < RUNS; r++) {
      for (const [n, [, html]] of variants.entries()) {
        const { page, context } = await s.openPage({
          viewport: { width: 1280, height: 800 },
          before: async (p) => {
            await countWorkers(p);
            if (html !== null) await p.route(s.url, (route) => route.fulfill({ contentType: 'text/html; charset=utf-8', body: html }));
          },
        });
        await page.evaluate((d) => {
          for (const [id, v] of Object.entries({ day: d, lat: '-6.2', lon: '106.8167', tz: '7', elev: '0' })) document.getElementById(id).value = v;
        }, DAY);
        const o = out[n];
        // Memory once per variant, on the first run: the calculation with the map never seen, then drawn, then left.
        if (r === 0) {
          await page.click('#calc');
          await page.waitForTimeout(2000);
          const unseen = rendererMiB();
          const m = await timedFirstMap(page);
          await page.waitForTimeout(1000);
          const viewed = rendererMiB();
          await page.evaluate(() => window.scrollTo(0, 0));
          await page.waitForTimeout(LEFT_MS);
          o.mem = [unseen, viewed, rendererMiB()];
          o.first.push(m.ms);
          o.said.push(m.said);
        } else {
          const m = await timedFirstMap(page);
          o.first.push(m.ms);
          o.said.push(m.said);
        }
        const workers = await page.evaluate(() => window.__workers);
        const cells = await timedCells(page, Math.max(1, workers));
        o.cells.push(cells);
        o.ratio.push(o.first[o.first.length - 1] / cells);
        await context.close();
      }
    }
    for (const [n, [name]] of variants.entries()) {
      const o = out[n];
      console.log(`${name}: first map from the press ${fmt(o.first)}, its status says ${fmt(o.said)}; ` +
        `cells only ${fmt(o.cells)}; first map / cells median ${median(o.ratio).toFixed(2)}; ` +
        `renderer ${o.mem.map((x) => x.toFixed(0)).join(' / ')} MiB (map never seen / drawn / 35 s after leaving it)`);
    }
  } finally {
    await s.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
