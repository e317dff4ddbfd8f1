'use strict';
// The hilal map in headless Chromium against the real launcher, for the evening
// of 19 March 2026 (1 Syawal 1447 H): the page's own map (Workers, drawn) at 1°
// over latitudes ±60° (43,560 cells), at 0.5° over ±60° and over the whole
// globe, the default 2° -> 1° -> 0.5° refinement, with the longest main-thread
// task of each; then the same 1° cells on one thread with our engine and with
// npm astronomy-engine (sunset search, then the Moon's horizon altitude and
// elongation), as a ratio. Run by hand (the launcher binds 127.0.0.1:8753):
//   unshare -n bash -c 'ip link set lo up && VK_LAUNCHER=build/launcher/main node bench/hilalmap.bench.js [runs]'
const path = require('node:path');
const { startSession } = require('../tests/browser/support/harness');

const RUNS = Number(process.argv[2] || 3);
const DAY = '2026-03-19';
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const fmt = (xs) => `median ${median(xs).toFixed(0)} ms (min ${Math.min(...xs).toFixed(0)}, max ${Math.max(...xs).toFixed(0)})`;

// One map of the page, timed from its start to the frame that shows it whole.
function timedMap(page, steps, latMax) {
  return page.evaluate(([st, lm]) => new Promise((resolve) => {
    const tasks = [];
    const obs = new PerformanceObserver((list) => { for (const e of list.getEntries()) tasks.push(e.duration); });
    obs.observe({ type: 'longtask' });
    setTimeout(() => {
      const t0 = performance.now();
      const m = hilalStart(st, lm);
      const poll = () => {
        if (m.finished === null) { setTimeout(poll, 2); return; }
        requestAnimationFrame(() => {
          const ms = performance.now() - t0;
          setTimeout(() => { obs.disconnect(); resolve({ ms, cells: m.levels.at(-1).g.size, longest: Math.max(0, ...tasks) }); }, 100);
        });
      };
      poll();
    }, 50);
  }), [steps, latMax]);
}

(async () => {
  const s = await startSession();
  try {
    const rows = {};
    const add = (k, v) => { (rows[k] = rows[k] || []).push(v); };
    for (let r = 0; r < RUNS; r++) {
      const { page } = await s.openPage({ viewport: { width: 1280, height: 800 } });
      // The first map of the page (Workers started on the way), timed from the
      // end of the calculation run, which asks for it.
      const cold = await page.evaluate((d) => new Promise((resolve) => {
        const tasks = [];
        const obs = new PerformanceObserver((list) => { for (const e of list.getEntries()) tasks.push(e.duration); });
        obs.observe({ type: 'longtask' });
        for (const [id, v] of Object.entries({ day: d, lat: '-6.2', lon: '106.8167', tz: '7', elev: '0' })) {
          document.getElementById(id).value = v;
        }
        setTimeout(() => {
          compute();
          const t0 = performance.now();
          const poll = () => {
            if (!hilalMap || hilalMap.finished === null) { setTimeout(poll, 2); return; }
            const ms = performance.now() - t0;
            // The calculation run itself is a task of its own; the map's tasks come after it.
            setTimeout(() => { obs.disconnect(); resolve({ ms, longest: Math.max(0, ...tasks.slice(1)) }); }, 100);
          };
          poll();
        }, 50);
      }), '2026-03-10');
      add('first map of the page, default refinement (Workers started)', cold.ms);
      add('first map of the page, default refinement (Workers started) longest task', cold.longest);
      const workers = await page.evaluate(() => hilalPool.length);
      for (const [name, steps, latMax] of [
        ['1° over ±60° (43,560 cells)', [1], 60],
        ['0.5° over ±60° (173,520 cells)', [0.5], 60],
        ['0.5° over ±90° (259,920 cells)', [0.5], 90],
        ['2° -> 1° -> 0.5° over ±90° (the page\'s default)', [2, 1, 0.5], 90],
      ]) {
        const t = await timedMap(page, steps, latMax);
        add(name, t.ms);
        add(name + ' longest task', t.longest);
      }
      // One thread: our engine, then astronomy-engine, on the same 1° ±60° cells.
      await page.addScriptTag({ path: path.join(__dirname, '../node_modules/astronomy-engine/astronomy.browser.min.js') });
      const one = await page.evaluate((day) => {
        const g = hilalGrid(1, 60);
        const america = { rings: hilalLandData().america, points: KHGT_AMERICA };
        let t0 = performance.now();
        const ours = hilalMapBlock(JPL, { day, res: 1, latMax: 60, i0: 0, i1: g.rows, conj: Date.parse('2026-03-19T01:23:22.5Z') }, america);
        const oursMs = performance.now() - t0;
        const A = Astronomy;
        const dt0 = Date.parse(day + 'T00:00:00Z');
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
      }, DAY);
      add('one thread, our engine', one.oursMs);
      add('one thread, astronomy-engine', one.aeMs);
      add('ratio astronomy-engine / ours', one.aeMs / one.oursMs);
      rows.workers = [workers];
      rows.sunsetDiff = [one.maxDiff];
      await page.context().close();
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
