'use strict';
// The Hijri calendar in headless Chromium against the real launcher: a cold
// year (12 months + the next, KHGT and Neo-MABIMS, on a fresh page) and the
// same year warm, each driven by the page's own sliced runner; wall time to
// the finished table, the longest main-thread task (Long Tasks API, 50 ms and
// over) and the number of slices.
// Run by hand (the launcher binds 127.0.0.1:8753):
//   unshare -n bash -c 'ip link set lo up && VK_LAUNCHER=build/launcher/main node bench/calendar.bench.js [runs]'
const { startSession } = require('../tests/browser/support/harness');

const RUNS = Number(process.argv[2] || 5);
// Years no start-up job touches (those compute the current year).
const YEARS = [1460, 1475, 1490];

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const fmt = (xs) => `median ${median(xs).toFixed(1)} ms, min ${Math.min(...xs).toFixed(1)}, max ${Math.max(...xs).toFixed(1)}`;

async function timedYear(page, year) {
  return page.evaluate((y) => new Promise((resolve) => {
    const tasks = [];
    const obs = new PerformanceObserver((list) => { for (const e of list.getEntries()) tasks.push(e.duration); });
    obs.observe({ type: 'longtask' });
    let slices = 0;
    const t0 = performance.now();
    hijriRun(hijriYearSteps(y), {
      schedule: (f) => setTimeout(() => { slices++; f(); }, 0),
      done: (t) => {
        const ms = performance.now() - t0;
        setTimeout(() => {
          obs.disconnect();
          resolve({ ms, slices, longest: Math.max(0, ...tasks), months: t.months.filter((m) => m.khgt && m.mabims).length });
        }, 200);
      },
      fail: (e) => resolve({ error: String(e) }),
    });
  }), year);
}

(async () => {
  const s = await startSession();
  try {
    const cold = [];
    const warm = [];
    const longest = [];
    const slices = [];
    for (let i = 0; i < RUNS; i++) {
      const year = YEARS[i % YEARS.length];
      const { page } = await s.openPage();
      // Let the start-up jobs (header date, this year's table) finish first.
      await page.waitForFunction(() => document.getElementById('hcalRows').children.length === 12, null, { timeout: 60000 });
      const c = await timedYear(page, year);
      if (c.error || c.months !== 12) throw new Error('cold year failed: ' + JSON.stringify(c));
      cold.push(c.ms);
      longest.push(c.longest);
      slices.push(c.slices);
      const w = await timedYear(page, year);
      warm.push(w.ms);
      await page.context().close();
    }
    console.log(`cold year: ${fmt(cold)} (${median(slices)} slices)`);
    console.log(`  longest main-thread task (0 = none of 50 ms or more): ${fmt(longest)}`);
    console.log(`warm year: ${fmt(warm)}`);
  } finally {
    await s.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
