'use strict';
// Start-up of the served page against its floor, in headless Chromium against
// the real launcher: the floor is a page that only loads the engine and data
// scripts and the kernel (the same two scripts, served by the launcher, under
// a page of three script tags that Playwright answers for the page's URL);
// the page is ready when its clock first shows a time. Also: when today's
// Hijri date reaches the header, after ready. Each run is a fresh context
// (no cache). With a second argument, an assembled page of another build
// (build/web/index.html of a checkout) is timed beside the launcher's own in
// the same run, answered for the page's URL as the floor is.
// Run by hand (the launcher binds 127.0.0.1:8753):
//   unshare -n bash -c 'ip link set lo up && VK_LAUNCHER=build/launcher/main node bench/startup.bench.js [runs] [other index.html]'
const { startSession } = require('../tests/browser/support/harness');

const RUNS = Number(process.argv[2] || 7);
const OTHER = process.argv[3] ? require('node:fs').readFileSync(process.argv[3], 'utf8') : null;
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const fmt = (xs) => `median ${median(xs).toFixed(1)} ms (${Math.min(...xs).toFixed(1)}–${Math.max(...xs).toFixed(1)})`;

const FLOOR_PAGE = '<!doctype html><html><head><meta charset="utf-8"></head><body>' +
  '<script src="de440s-data.js"></script><script src="de440s-engine.js"></script>' +
  '<script>JPL.loadBase64(window.__DE440_B64); window.__DE440_B64 = null; window.__ready = performance.now();</script>' +
  '</body></html>';

// Records, from the page's own clock (ms since navigation start), when the
// clock face first shows a time and when the header's Hijri date appears.
function watchMarks(page) {
  return page.addInitScript(() => {
    window.__marks = {};
    const watch = () => {
      const face = document.getElementById('clock-face');
      const hijri = document.getElementById('hijriToday');
      if (!face || !hijri) { requestAnimationFrame(watch); return; }
      new MutationObserver(() => {
        if (window.__marks.ready === undefined && face.textContent !== '--:--:--') window.__marks.ready = performance.now();
      }).observe(face, { childList: true, characterData: true, subtree: true });
      new MutationObserver(() => {
        if (window.__marks.hijri === undefined && hijri.textContent !== '') window.__marks.hijri = performance.now();
      }).observe(hijri, { childList: true, characterData: true, subtree: true });
    };
    document.addEventListener('DOMContentLoaded', watch);
  });
}

(async () => {
  const s = await startSession();
  try {
    const floor = [];
    const pages = OTHER === null ? [['this build', null]] : [['other build', OTHER], ['this build', null]];
    const ready = pages.map(() => []);
    const hijri = pages.map(() => []);
    for (let r = 0; r < RUNS; r++) {
      // The floor and the pages alternate, so a busy spell of the machine falls on all.
      {
        const { page, context } = await s.openPage({
          ready: false,
          before: (p) => p.route(s.url, (route) => route.fulfill({ contentType: 'text/html; charset=utf-8', body: FLOOR_PAGE })),
        });
        await page.waitForFunction(() => window.__ready !== undefined, null, { timeout: 30000 });
        floor.push(await page.evaluate(() => window.__ready));
        await context.close();
      }
      for (const [n, [, html]] of pages.entries()) {
        const { page, context } = await s.openPage({
          ready: false,
          before: async (p) => {
            await watchMarks(p);
            if (html !== null) await p.route(s.url, (route) => route.fulfill({ contentType: 'text/html; charset=utf-8', body: html }));
          },
        });
        await page.waitForFunction(() => window.__marks.ready !== undefined && window.__marks.hijri !== undefined, null, { timeout: 30000 });
        const m = await page.evaluate(() => window.__marks);
        ready[n].push(m.ready);
        hijri[n].push(m.hijri - m.ready);
        await context.close();
      }
    }
    console.log(`floor (engine + data + kernel only): ${fmt(floor)}`);
    for (const [n, [name]] of pages.entries()) {
      console.log(`${name}: ready (clock shows a time) ${fmt(ready[n])}, ${(median(ready[n]) / median(floor)).toFixed(2)}× the floor; ` +
        `header Hijri date after ready ${fmt(hijri[n])}`);
    }
  } finally {
    await s.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
