'use strict';
// The monthly timetable in headless Chromium against the real launcher: after a
// calculation for Jakarta, the month's table built from scratch on a fresh page
// (cold: the other days' Sun places and the neighbouring months' KHGT decisions
// not yet cached) and built again for the same month (warm): start of the build
// to the rows written, and to the table complete with its KHGT Hijri dates; and
// the longest main-thread task while it builds.
// Run by hand (the launcher binds 127.0.0.1:8753):
//   unshare -n bash -c 'ip link set lo up && VK_LAUNCHER=build/launcher/main node bench/timetable.bench.js [runs]'
const { startSession } = require('../tests/browser/support/harness');

const RUNS = Number(process.argv[2] || 5);
const JAKARTA = { lat: '-6.2', lon: '106.8167', tz: '7', elev: '8', ihtiyat: '0' };
const MONTHS = [['March 2026 (Gregorian)', '2026-03-20', 'masehi'], ['Ramadan 1447 (imsakiyah)', '2026-03-20', 'hijriah']];

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const fmt = (xs) => `median ${median(xs).toFixed(1)} ms, min ${Math.min(...xs).toFixed(1)}, max ${Math.max(...xs).toFixed(1)}`;

// Builds the table for the run on display and resolves when it is written,
// with the build time and the longest task the Long Tasks API saw (0: none over 50 ms).
// run: [fields, mode] to calculate first, in the same task: the run starts its
// own table in slices, and the timed build cancels it before its first slice.
async function timedTable(page, run = null) {
  return page.evaluate((r) => new Promise((resolve) => {
    const tasks = [];
    const obs = new PerformanceObserver((list) => { for (const e of list.getEntries()) tasks.push(e); });
    obs.observe({ type: 'longtask' });
    if (r !== null) {
      const [f, m] = r;
      for (const [id, v] of Object.entries(f)) document.getElementById(id).value = v;
      document.getElementById('ttMode').value = m;
      document.getElementById('ttHijriPick').hidden = m !== 'hijriah';
      document.getElementById('calc').click();
    }
    const t0 = performance.now();
    // A change of the month list builds the table again for the run on display.
    document.getElementById('ttHijriMonth').dispatchEvent(new Event('change'));
    // This task also holds the calculation: of it, only the build's own start counts.
    const start = performance.now() - t0;
    const longest = () => Math.max(0, start >= 50 ? start : 0,
      ...tasks.filter((e) => e.startTime > t0).map((e) => e.duration));
    let rowsMs = null;
    const poll = () => {
      if (rowsMs === null && document.getElementById('ttRows').rows.length > 0) rowsMs = performance.now() - t0;
      if (!document.getElementById('ttPrint').disabled) {
        const ms = performance.now() - t0;
        setTimeout(() => { obs.disconnect(); resolve({ ms, rowsMs, longest: longest(), rows: document.getElementById('ttRows').rows.length }); }, 100);
      } else setTimeout(poll, 1);
    };
    poll();
  }), run);
}

(async () => {
  const s = await startSession();
  try {
    for (const [name, day, mode] of MONTHS) {
      const cold = [];
      const coldRows = [];
      const warm = [];
      const longest = [];
      for (let i = 0; i < RUNS; i++) {
        const { page } = await s.openPage();
        const c = await timedTable(page, [{ ...JAKARTA, day }, mode]);
        cold.push(c.ms);
        coldRows.push(c.rowsMs);
        longest.push(c.longest);
        const w = await timedTable(page);
        warm.push(w.ms);
        if (c.rows < 29 || w.rows !== c.rows) throw new Error('table not written: ' + name);
        await page.context().close();
      }
      console.log(`month table cold, ${name}, rows written: ${fmt(coldRows)}`);
      console.log(`month table cold, ${name}, complete with Hijri dates: ${fmt(cold)}`);
      console.log(`  longest main-thread task while building (0 = none over 50 ms): ${fmt(longest)}`);
      console.log(`month table warm, same month again: ${fmt(warm)}`);
    }
  } finally {
    await s.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
