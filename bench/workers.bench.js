'use strict';
// The renderer's memory around the hilal map, in headless Chromium on the
// real launcher (Linux: the renderer process's resident set from /proc, and
// its proportional share, which splits pages shared with other processes).
// Jakarta, 10 March 2026; the page's clock is Playwright's, so the minute
// after which the map's Workers may be let go passes at once:
//   after a calculation: the map never in view (no Worker started);
//   map viewed: its section scrolled into view and the map done;
//   map left: scrolled back to the top, a minute and five seconds on.
// Several builds side by side (see bench/support/sides.js):
//   unshare -n bash -c 'ip link set lo up && VK_LAUNCHERS=before=/tmp/old/main,after=build/launcher/main node bench/workers.bench.js [rounds] [loads]'
const fs = require('node:fs');
const { sideBySideMain } = require('./support/sides');

const MIB = 1024 * 1024;
const MARCH = { day: '2026-03-10', lat: '-6.2', lon: '106.8167', tz: '7', elev: '0' };

// { rss, pss } in MiB of process pid.
function memory(pid) {
  const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
  const rss = Number(/VmRSS:\s+(\d+) kB/.exec(status)[1]) * 1024 / MIB;
  let pss = NaN;
  try { pss = Number(/Pss:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))[1]) * 1024 / MIB; } catch (e) { /* older kernels */ }
  return { rss, pss };
}

// The renderer of the one page open: the renderer process with the largest resident set.
async function renderer(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  const pids = processInfo.filter((p) => p.type === 'renderer').map((p) => p.id);
  return pids.map((pid) => ({ pid, ...memory(pid) })).sort((a, b) => b.rss - a.rss)[0];
}

async function sitting(loads) {
  const { startSession } = require('../tests/browser/support/harness');
  const s = await startSession();
  const cdp = await s.browser.newBrowserCDPSession();
  const out = {};
  const add = (k, v) => { (out[k] = out[k] || []).push(v); };
  try {
    for (let i = 0; i < loads; i++) {
      const { page, context } = await s.openPage({ viewport: { width: 1280, height: 800 }, before: (p) => p.clock.install() });
      for (const [id, v] of Object.entries(MARCH)) await page.fill('#' + id, v);
      await page.click('#calc');
      await page.waitForFunction(() => document.getElementById('status').className === 'ok');
      await page.waitForTimeout(1500);
      const calc = await renderer(cdp);
      await page.$eval('#hilalMapSection', (e) => e.scrollIntoView());
      await page.waitForFunction(() => /^Selesai/.test(document.getElementById('hilalMapStatus').textContent), null, { timeout: 300000 });
      await page.waitForTimeout(1500);
      const viewed = await renderer(cdp);
      await page.evaluate(() => window.scrollTo(0, 0));
      await page.waitForTimeout(300);
      await page.clock.fastForward('01:05');
      await page.waitForTimeout(3000);
      const left = await renderer(cdp);
      await context.close();
      for (const [name, m] of [['after a calculation, map never in view', calc], ['map viewed', viewed], ['map left a minute', left]]) {
        add(name + ' (RSS)', m.rss);
        add(name + ' (PSS)', m.pss);
      }
    }
  } finally {
    await s.close();
  }
  return out;
}

sideBySideMain(__filename, sitting, { rounds: 2, loads: 2, unit: 'MiB' });
