'use strict';
// What the sections that work in the background (the hilal map's Workers, the
// Hijri year) cost the daily schedule, side by side in one run: a cold
// calculation in a new month and a warm one (the next day) on a fresh page
// whose map and calendar sections have never been in view, and on one where
// they have (so their work runs beside the schedule, as it did on every page
// before they waited to be looked at). The calculation is timed inside the
// page around the button's click.
// Run by hand (the launcher binds 127.0.0.1:8753):
//   VK_LAUNCHER=build/launcher/main node bench/background.bench.js [runs]
const { startSession } = require('../tests/browser/support/harness');

const RUNS = Number(process.argv[2] || 5);
const PLACE = { lat: '-6.2', lon: '106.8167', tz: '7', elev: '8', ihtiyat: '0' };
const DAY = '2026-03-20';
const NEXT = '2026-03-21';

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const fmt = (xs) => `median ${median(xs).toFixed(1)} ms (min ${Math.min(...xs).toFixed(1)}, max ${Math.max(...xs).toFixed(1)})`;

async function setFields(page, fields) {
  await page.evaluate((f) => { for (const [id, v] of Object.entries(f)) document.getElementById(id).value = v; }, fields);
}

// The click in a task of its own, as a person's would be.
function timedCompute(page) {
  return page.evaluate(() => new Promise((resolve) => setTimeout(() => {
    const t0 = performance.now();
    document.getElementById('calc').click();
    resolve({ ms: performance.now() - t0, status: document.getElementById('status').className });
  }, 0)));
}

async function scrollTo(page, id) {
  await page.$eval('#' + id, (e) => e.scrollIntoView());
  await page.waitForTimeout(50);
}

// viewed: the map and calendar sections were scrolled to before the runs.
async function once(s, viewed) {
  const { page } = await s.openPage({ viewport: { width: 1280, height: 800 } });
  try {
    if (viewed) {
      await scrollTo(page, 'hilalMapSection');
      await scrollTo(page, 'hijriCalendar');
      await scrollTo(page, 'pengaturan');
    }
    await setFields(page, { ...PLACE, day: DAY });
    const cold = await timedCompute(page);
    // The background work of the first run is under way when the next day is asked for.
    await page.waitForTimeout(200);
    await setFields(page, { day: NEXT });
    const warm = await timedCompute(page);
    if (cold.status !== 'ok' || warm.status !== 'ok') throw new Error('calculation failed');
    return { cold: cold.ms, warm: warm.ms };
  } finally {
    await page.context().close();
  }
}

(async () => {
  const s = await startSession();
  try {
    const out = { no: { cold: [], warm: [] }, yes: { cold: [], warm: [] } };
    for (let i = 0; i < RUNS; i++) {
      for (const viewed of [false, true]) {
        const r = await once(s, viewed);
        const o = out[viewed ? 'yes' : 'no'];
        o.cold.push(r.cold);
        o.warm.push(r.warm);
      }
    }
    console.log(`sections never in view: cold month ${fmt(out.no.cold)}; warm next day ${fmt(out.no.warm)}`);
    console.log(`map and calendar in view: cold month ${fmt(out.yes.cold)}; warm next day ${fmt(out.yes.warm)}`);
  } finally {
    await s.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
