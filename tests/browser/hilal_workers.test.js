'use strict';
// The hilal map's Workers: let go once the map has been out of view for a
// while, kept while it is looked at, started again for the next map; and
// the map's own status line timing the map from the user's action.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startSession } = require('./support/harness');
const { calculate } = require('./support/page');

const MARCH = { day: '2026-03-10', lat: '-6.2', lon: '106.8167', tz: '7', elev: '0' };
// Longer than the page waits before it lets the Workers go (60 s).
const PAST_LET_GO = '01:05';

let s;
test.before(async () => { s = await startSession(); });
test.after(async () => { if (s) await s.close(); });

// Counts the Workers alive in window.__alive, and all ever started in window.__started.
function countWorkers(page) {
  return page.addInitScript(() => {
    window.__alive = 0;
    window.__started = 0;
    const BrowserWorker = window.Worker;
    window.Worker = class extends BrowserWorker {
      constructor(...args) {
        super(...args);
        window.__alive++;
        window.__started++;
      }

      terminate() {
        window.__alive--;
        super.terminate();
      }
    };
  });
}

const workers = (page) => page.evaluate(() => ({ alive: window.__alive, started: window.__started }));
const mapDone = (page) => page.waitForFunction(
  () => /^Selesai/.test(document.getElementById('hilalMapStatus').textContent), null, { timeout: 300000 });

test('the Workers go once the map has been out of view a minute, stay while it is seen, and come back for the next map', async () => {
  // The page's clock is Playwright's, so a minute passes at once; it runs on its own otherwise.
  const { page, errors } = await s.openPage({ viewport: { width: 1280, height: 800 },
    before: async (p) => { await countWorkers(p); await p.clock.install(); } });
  assert.equal((await calculate(page, MARCH)).cls, 'ok');
  assert.equal((await workers(page)).started, 0, 'no Worker before the map is looked at');
  await page.$eval('#hilalMapSection', (e) => e.scrollIntoView());
  await mapDone(page);
  const first = await workers(page);
  assert.ok(first.alive >= 1, 'Workers made the map');
  // Looked at for more than a minute: they stay.
  await page.clock.fastForward(PAST_LET_GO);
  assert.equal((await workers(page)).alive, first.alive, 'the map in view keeps its Workers');
  // Scrolled away: after a minute they are gone.
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.waitForTimeout(300);
  await page.clock.fastForward(PAST_LET_GO);
  assert.deepEqual(await workers(page), { alive: 0, started: first.started }, 'out of view, the Workers are let go');
  // Back at the map, the other evening is a new map on new Workers.
  await page.$eval('#hilalMapSection', (e) => e.scrollIntoView());
  await page.click('#hilalMapEve1');
  await mapDone(page);
  const again = await workers(page);
  assert.ok(again.alive >= 1 && again.started > first.started, JSON.stringify(again));
  assert.match(await page.$eval('#hilalMapResult', (el) => el.textContent), /\S/);
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('a map computing out of view keeps its Workers until it is done', async () => {
  const { page } = await s.openPage({ viewport: { width: 1280, height: 800 },
    before: async (p) => { await countWorkers(p); await p.clock.install(); } });
  assert.equal((await calculate(page, MARCH)).cls, 'ok');
  await page.$eval('#hilalMapSection', (e) => e.scrollIntoView());
  await mapDone(page);
  // The layer that needs the visibility figures makes the map again; the
  // reader scrolls away at once and the let-go time passes while it computes.
  await page.selectOption('#hilalMapLayer', 'odeh');
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.waitForTimeout(100);
  await page.clock.fastForward(PAST_LET_GO);
  await mapDone(page);
  const done = await page.$eval('#hilalMapStatus', (el) => el.textContent);
  assert.match(done, /^Selesai: resolusi 0\.5°/);
  await page.clock.fastForward(PAST_LET_GO);
  assert.equal((await workers(page)).alive, 0);
  await page.context().close();
});

test('the status line times the map from the scroll that brought it into view', async () => {
  const { page } = await s.openPage({ viewport: { width: 1280, height: 800 } });
  assert.equal((await calculate(page, MARCH)).cls, 'ok');
  await page.waitForTimeout(300);
  const [seen, said] = await page.evaluate(() => new Promise((resolve) => {
    const status = document.getElementById('hilalMapStatus');
    const t0 = performance.now();
    document.getElementById('hilalMapSection').scrollIntoView();
    const poll = () => {
      if (!/^Selesai/.test(status.textContent)) { setTimeout(poll, 5); return; }
      resolve([performance.now() - t0, Number(/(\d+) ms/.exec(status.textContent)[1])]);
    };
    poll();
  }));
  // The section's own work (the Workers' start, the layer, the outlines) counts;
  // at most the frame between the scroll and the observer's report does not.
  assert.ok(said <= seen + 1 && said >= seen - 60, `status ${said} ms, seen ${seen.toFixed(0)} ms`);
  await page.context().close();
});

test('where the page may share memory with its Workers, they share one copy of the kernel', async () => {
  // The launcher's page is not cross-origin isolated; these two headers on
  // the document (added on its way in) make it so, as a server sending them would.
  const { page, errors } = await s.openPage({ viewport: { width: 1280, height: 800 }, before: async (p) => {
    await p.route(s.url, async (route) => {
      const response = await route.fetch();
      await route.fulfill({ response, headers: { ...response.headers(),
        'cross-origin-opener-policy': 'same-origin', 'cross-origin-embedder-policy': 'require-corp' } });
    });
    await p.addInitScript(() => {
      window.__kernels = [];
      const post = Worker.prototype.postMessage;
      Worker.prototype.postMessage = function (msg, ...rest) {
        if (msg && msg.kernel) window.__kernels.push(msg.kernel);
        return post.call(this, msg, ...rest);
      };
    });
  } });
  assert.equal(await page.evaluate(() => window.crossOriginIsolated), true);
  assert.equal((await calculate(page, MARCH)).cls, 'ok');
  await page.$eval('#hilalMapSection', (e) => e.scrollIntoView());
  await mapDone(page);
  const kernels = await page.evaluate(() => ({
    n: window.__kernels.length,
    shared: window.__kernels.every((k) => k instanceof SharedArrayBuffer),
    one: window.__kernels.every((k) => k === window.__kernels[0]),
    bytes: window.__kernels[0].byteLength === JPL.kernelBytes().byteLength,
  }));
  assert.ok(kernels.n >= 1, 'Workers were started');
  assert.deepEqual({ ...kernels, n: undefined }, { n: undefined, shared: true, one: true, bytes: true });
  // The map is whole and reads as the unshared one does (the tests above compare it with the engine).
  assert.match(await page.$eval('#hilalMapResult', (el) => el.textContent), /Pencarian 0\.5° memberi aturan dan tanggal yang sama/);
  assert.deepEqual(errors, []);
  await page.context().close();
});
