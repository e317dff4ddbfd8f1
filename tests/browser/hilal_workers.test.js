'use strict';
// The hilal map's Workers let go: they end once the map has been out of view
// for a while with nothing to compute, and start again when a map is asked for.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession } = require('./support/harness');
const { calculate } = require('./support/page');

const JAKARTA = { day: '2026-03-20', lat: '-6.2', lon: '106.8167', tz: '7', elev: '8' };
// The page's wait before the Workers go, and a margin.
const LET_GO_MS = 30000;

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

// Counts the Workers started and ended (window.__workers = {started, ended}).
function countWorkers(page) {
  return page.addInitScript(() => {
    window.__workers = { started: 0, ended: 0 };
    const BrowserWorker = window.Worker;
    window.Worker = class extends BrowserWorker {
      constructor(...args) {
        super(...args);
        window.__workers.started++;
      }

      terminate() {
        window.__workers.ended++;
        super.terminate();
      }
    };
  });
}

const workers = (page) => page.evaluate(() => ({ ...window.__workers }));
const mapDone = (page) => page.waitForFunction(() => /^Selesai: /.test(document.getElementById('hilalMapStatus').textContent),
  null, { timeout: 60000 });

test('the Workers end when the map has been out of view a while, and come back for the next map', async () => {
  const { page, errors } = await s.openPage({
    viewport: { width: 1280, height: 800 },
    before: async (p) => { await p.clock.install(); await countWorkers(p); },
  });
  await calculate(page, JAKARTA);
  await page.click('#sectionNav a[href="#hilalMapSection"]');
  await mapDone(page);
  const running = await workers(page);
  assert.ok(running.started >= 1 && running.ended === 0, JSON.stringify(running));
  // In view, however long: they stay.
  await page.clock.fastForward(LET_GO_MS + 5000);
  assert.equal((await workers(page)).ended, 0);
  // Out of view: gone after the wait, every one of them.
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.waitForTimeout(300);
  await page.clock.fastForward(LET_GO_MS - 5000);
  assert.equal((await workers(page)).ended, 0, 'ended before the wait was over');
  await page.clock.fastForward(10000);
  await page.waitForFunction((n) => window.__workers.ended === n, running.started);
  // The next map starts them again and is drawn whole.
  await page.click('#sectionNav a[href="#hilalMapSection"]');
  await page.click('#hilalMapEve1');
  await mapDone(page);
  const again = await workers(page);
  assert.ok(again.started > running.started, JSON.stringify(again));
  assert.deepEqual(errors, []);
  await page.context().close();
});
