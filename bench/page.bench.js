'use strict';
// The served page in headless Chromium against the real launcher: page ready
// (navigation to the end of the main script, kernel decode included), the
// start-up's main-thread tasks over 50 ms by the script they ran (from a
// Chromium trace), the kernel decode with Uint8Array.fromBase64 and with the
// atob loop, a cold
// calculation in a new month (KHGT decisions computed) and a warm one (next
// day, same month), and the longest main-thread block during a cold run.
// Run by hand (the launcher binds 127.0.0.1:8753):
//   VK_LAUNCHER=build/launcher/main node bench/page.bench.js [runs]
const { startSession } = require('../tests/browser/support/harness');

const RUNS = Number(process.argv[2] || 5);
const JAKARTA = { lat: '-6.2', lon: '106.8167', tz: '7', elev: '8', ihtiyat: '0' };
// Months by how much of the KHGT search they need.
const MONTHS = [
  ['PKG 1 (March 2026)', '2026-03-20'],
  ['PKG 2 (February 2026)', '2026-02-20'],
  ['istikmal after both scans (October 2026)', '2026-10-05'],
];

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const fmt = (xs) => `median ${median(xs).toFixed(1)} ms, min ${Math.min(...xs).toFixed(1)}, max ${Math.max(...xs).toFixed(1)}`;

// Main-thread tasks of one page load longer than 50 ms, each named by the
// scripts it evaluated ('main' for the page's inline script), from a trace.
async function startupTasks(s) {
  const { page } = await s.openPage({
    ready: false,
    before: (p) => s.browser.startTracing(p, { categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] }),
  });
  const url = page.url();
  await page.waitForFunction(() => document.getElementById('clock-face').textContent !== '--:--:--');
  const trace = JSON.parse((await s.browser.stopTracing()).toString('utf8')).traceEvents;
  await page.context().close();
  const main = trace.find((e) => e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain' &&
    trace.some((x) => x.pid === e.pid && x.name === 'EvaluateScript'));
  const on = trace.filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === 'X');
  // From the request of the page on; earlier tasks belong to the blank page.
  const sent = trace.find((e) => e.name === 'ResourceSendRequest' && e.args.data && e.args.data.url === url);
  const named = on.filter((e) => e.name === 'EvaluateScript' || e.name === 'ParseHTML' || e.name === 'v8.compile');
  const label = (e) => {
    if (e.name === 'ParseHTML') return 'HTML';
    const u = (e.args.data && e.args.data.url) || '';
    return (e.name === 'v8.compile' ? 'compile ' : '') + (u === url || u === '' ? 'main' : u.split('/').pop());
  };
  return on.filter((e) => e.name === 'RunTask' && e.dur > 50000 && (!sent || e.ts >= sent.ts)).map((t) => {
    const inside = named.filter((e) => e.ts >= t.ts && e.ts < t.ts + t.dur && e.dur > 5000)
      .map((e) => label(e) + ' ' + (e.dur / 1000).toFixed(0));
    return { ms: t.dur / 1000, what: [...new Set(inside)].join(', ') || 'other' };
  });
}

async function setFields(page, fields) {
  await page.evaluate((f) => { for (const [id, v] of Object.entries(f)) document.getElementById(id).value = v; }, fields);
}

// One calculation timed inside the page, its button clicked in a task of its
// own (as a person's click would be) so that the Long Tasks API sees how long the page was blocked.
async function timedCompute(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const tasks = [];
    const obs = new PerformanceObserver((list) => { for (const e of list.getEntries()) tasks.push(e.duration); });
    obs.observe({ type: 'longtask' });
    setTimeout(() => {
      const t0 = performance.now();
      document.getElementById('calc').click();
      const ms = performance.now() - t0;
      const status = document.getElementById('status').className;
      setTimeout(() => { obs.disconnect(); resolve({ ms, status, longest: Math.max(0, ...tasks) }); }, 300);
    }, 0);
  }));
}

(async () => {
  const s = await startSession();
  try {
    const ready = [];
    const decode = [];
    const decodeLoop = [];
    for (let i = 0; i < RUNS; i++) {
      const { page } = await s.openPage();
      ready.push(await page.evaluate(() => performance.getEntriesByType('navigation')[0].domContentLoadedEventStart));
      // The kernel decode alone, on the same text the data script carries.
      // The kernel decode alone, on the same text the data script carries,
      // with the browser's decoder and with the atob loop it falls back to.
      const [fast, loop] = await page.evaluate(async () => {
        const text = await (await fetch('de440s-data.js')).text();
        const b64 = /'([A-Za-z0-9+/=]*)'/.exec(text)[1];
        const time = () => { const t0 = performance.now(); JPL.loadBase64(b64); return performance.now() - t0; };
        const a = time();
        const saved = Uint8Array.fromBase64;
        delete Uint8Array.fromBase64;
        try { return [a, time()]; } finally { if (saved) Uint8Array.fromBase64 = saved; }
      });
      decode.push(fast);
      decodeLoop.push(loop);
      await page.context().close();
    }
    console.log(`page ready (navigation start to end of main script): ${fmt(ready)}`);
    console.log(`  of which JPL.loadBase64 on the kernel text: ${fmt(decode)}`);
    console.log(`  the same with the atob loop instead of Uint8Array.fromBase64: ${fmt(decodeLoop)}`);
    const long = [];
    for (let i = 0; i < RUNS; i++) long.push(await startupTasks(s));
    for (const [i, tasks] of long.entries()) {
      console.log(`start-up tasks over 50 ms, load ${i + 1}: ` +
        (tasks.map((t) => `${t.what} ${t.ms.toFixed(1)} ms`).join(', ') || 'none'));
    }

    for (const [name, day] of MONTHS) {
      const cold = [];
      const warm = [];
      const longest = [];
      for (let i = 0; i < RUNS; i++) {
        const { page } = await s.openPage(); // fresh page: empty KHGT and place caches
        await setFields(page, { ...JAKARTA, day });
        const c = await timedCompute(page);
        if (c.status !== 'ok') throw new Error('cold run failed: ' + name);
        cold.push(c.ms);
        longest.push(c.longest);
        await setFields(page, { day: day.slice(0, 8) + String(Number(day.slice(8)) + 1).padStart(2, '0') });
        const w = await timedCompute(page);
        if (w.status !== 'ok') throw new Error('warm run failed: ' + name);
        warm.push(w.ms);
        await page.context().close();
      }
      console.log(`cold calculation, ${name}: ${fmt(cold)}`);
      console.log(`  longest main-thread task around it (0 = none over 50 ms): ${fmt(longest)}`);
      console.log(`warm calculation, next day: ${fmt(warm)}`);
    }
  } finally {
    await s.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
