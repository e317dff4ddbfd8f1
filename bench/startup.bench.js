'use strict';
// Start-up of the served page against its floor, in headless Chromium on the
// real launcher. The floor is a page that only loads the engine and its data
// from the same launcher and decodes the kernel (the two scripts and
// JPL.loadBase64, nothing else); both documents pass through the same route
// interception, so they pay the same for it. Figures, each a fresh context:
//   ready: navigation start to DOMContentLoaded (the end of the main script
//     and whatever the browser does before the event);
//   style and layout before the data: the main thread's style recalculation
//     and layout between the navigation and the main script (from a trace);
//   main script: the page's inline script's own task (from the same trace);
//   header Hijri date after ready: DOMContentLoaded to today's Hijri date in
//     the header;
//   first schedule after ready: DOMContentLoaded to the cards of the device's
//     place (geolocation granted: the page asks for it itself at start-up).
// Several builds side by side (see bench/support/sides.js):
//   unshare -n bash -c 'ip link set lo up && VK_LAUNCHERS=before=/tmp/old/main,after=build/launcher/main node bench/startup.bench.js [rounds] [loads]'
const { sideBySideMain } = require('./support/sides');

const FLOOR = '<!doctype html><html><head><meta charset="utf-8"><title>floor</title></head><body>' +
  '<script src="de440s-data.js"></script><script src="de440s-engine.js"></script>' +
  '<script>JPL.loadBase64(window.__DE440_B64); window.__DE440_B64 = null;</script></body></html>';
const JAKARTA = { latitude: -6.2, longitude: 106.8167, accuracy: 20 };

const dcl = (page) => page.evaluate(() => performance.getEntriesByType('navigation')[0].domContentLoadedEventStart);

// Marks, in the page's clock, when the header's Hijri date and the status line's success appear.
function watchMarks(page) {
  return page.addInitScript(() => {
    document.addEventListener('DOMContentLoaded', () => {
      const mark = (id, seen, name) => {
        const el = document.getElementById(id);
        if (!el) return;
        const look = () => { if (window[name] === undefined && seen(el)) window[name] = performance.now(); };
        new MutationObserver(look).observe(el, { childList: true, subtree: true, characterData: true, attributes: true });
        look();
      };
      mark('hijriToday', (el) => el.textContent.trim() !== '', '__hijriAt');
      mark('status', (el) => el.className === 'ok', '__scheduleAt');
    });
  });
}

async function sitting(loads) {
  const { startSession } = require('../tests/browser/support/harness');
  const s = await startSession();
  const out = { 'floor ready': [], 'page ready': [], 'ratio ready / floor': [], 'header Hijri date after ready': [],
    'first schedule after ready (device place)': [], 'style and layout before the data': [], 'main script task': [],
    'style and layout after the main script, before DOMContentLoaded': [] };
  const viewport = { width: 1280, height: 800 };
  try {
    for (let i = 0; i < loads; i++) {
      const floor = await s.openPage({
        ready: false, viewport,
        before: (p) => p.route(s.url, (route) => route.fulfill({ contentType: 'text/html; charset=utf-8', body: FLOOR })),
      });
      await floor.page.waitForFunction(() => document.readyState !== 'loading' && typeof JPL === 'object');
      const f = await dcl(floor.page);
      await floor.context.close();

      const real = await s.openPage({ viewport, before: async (p) => { await p.route(s.url, (route) => route.continue()); await watchMarks(p); } });
      const r = await dcl(real.page);
      await real.page.waitForFunction(() => window.__hijriAt !== undefined, null, { timeout: 10000 });
      out['header Hijri date after ready'].push(await real.page.evaluate(() => window.__hijriAt) - r);
      await real.context.close();
      out['floor ready'].push(f);
      out['page ready'].push(r);
      out['ratio ready / floor'].push(r / f);

      const fix = await s.openPage({ viewport, geolocation: JAKARTA, permissions: ['geolocation'], before: watchMarks });
      const fr = await dcl(fix.page);
      await fix.page.waitForFunction(() => window.__scheduleAt !== undefined, null, { timeout: 10000 });
      out['first schedule after ready (device place)'].push(await fix.page.evaluate(() => window.__scheduleAt) - fr);
      await fix.context.close();

      Object.entries(await traced(s, viewport)).forEach(([k, v]) => out[k].push(v));
    }
  } finally {
    await s.close();
  }
  return out;
}

// One traced load: the main thread's style and layout before the main script,
// the main script's task, and style and layout after it until DOMContentLoaded.
async function traced(s, viewport) {
  const { page, context } = await s.openPage({
    ready: false, viewport,
    before: (p) => s.browser.startTracing(p, { categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] }),
  });
  const url = page.url();
  await page.waitForFunction(() => document.getElementById('clock-face').textContent !== '--:--:--');
  await page.waitForTimeout(200);
  const trace = JSON.parse((await s.browser.stopTracing()).toString('utf8')).traceEvents;
  await context.close();
  const main = trace.find((e) => e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain' &&
    trace.some((x) => x.pid === e.pid && x.name === 'EvaluateScript' && x.args.data && x.args.data.url === url));
  const on = trace.filter((e) => e.pid === main.pid && e.tid === main.tid);
  const sent = trace.find((e) => e.name === 'ResourceSendRequest' && e.args.data && e.args.data.url === url);
  const script = on.find((e) => e.name === 'EvaluateScript' && e.args.data && e.args.data.url === url && e.ts >= sent.ts);
  const ready = on.find((e) => e.name === 'MarkDOMContent' && e.ts > script.ts);
  const layout = on.filter((e) => e.ph === 'X' && (e.name === 'UpdateLayoutTree' || e.name === 'Layout') && e.ts >= sent.ts);
  const sum = (xs) => xs.reduce((a, e) => a + e.dur / 1000, 0);
  return {
    'style and layout before the data': sum(layout.filter((e) => e.ts < script.ts)),
    'main script task': script.dur / 1000,
    'style and layout after the main script, before DOMContentLoaded': sum(layout.filter((e) => e.ts > script.ts && e.ts < ready.ts)),
  };
}

sideBySideMain(__filename, sitting);
