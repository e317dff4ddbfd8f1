'use strict';
// The page under the launcher's Content-Security-Policy: the headers arrive,
// and every section works with nothing refused: the schedule, the monthly
// timetable, the hilal map drawn by its blob: Workers and saved as a PNG, and
// the Hijri calendar. Any violation the browser reports fails the test.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession } = require('./support/harness');
const { calculate } = require('./support/page');

const MARCH = { day: '2026-03-10', lat: '-6.2', lon: '106.8167', tz: '7', elev: '0' };

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

// Records every violation the page (or one of its Workers, reported to it)
// sees, and every console message that names the policy.
async function watchPolicy(page, context) {
  await context.addInitScript(() => {
    window.__violations = [];
    // Workers the page starts and the answers they send back.
    window.__workerAnswers = 0;
    const BrowserWorker = window.Worker;
    window.Worker = class extends BrowserWorker {
      constructor(...args) {
        super(...args);
        this.addEventListener('message', () => { window.__workerAnswers++; });
      }
    };
    document.addEventListener('securitypolicyviolation', (e) => {
      window.__violations.push(`${e.violatedDirective} ${e.blockedURI}`);
    });
  });
  const consoleReports = [];
  page.on('console', (m) => {
    if (/Content.Security.Policy|Refused to/i.test(m.text())) consoleReports.push(m.text());
  });
  return consoleReports;
}

test('every section works under the page\'s policy, with nothing refused', async () => {
  let consoleReports = [];
  let response = null;
  const { page, errors } = await s.openPage({
    viewport: { width: 1280, height: 800 },
    before: async (p, context) => {
      consoleReports = await watchPolicy(p, context);
      p.on('response', (r) => { if (r.url() === s.url) response = r; });
    },
  });
  assert.ok(response, 'the page load was seen');
  const headers = response.headers();
  assert.match(headers['content-security-policy'], /frame-ancestors 'none'/);
  assert.equal(headers['x-frame-options'], 'DENY');
  assert.equal(headers['cross-origin-resource-policy'], 'same-origin');

  // The schedule.
  const st = await calculate(page, MARCH);
  assert.equal(st.cls, 'ok', st.text);

  // The monthly timetable.
  await page.$eval('#timetable', (e) => e.scrollIntoView());
  await page.waitForFunction(() => document.getElementById('ttRows').children.length >= 28, null, { timeout: 120000 });

  // The hilal map, drawn by Workers started from a blob: URL, and its PNG.
  await page.$eval('#hilalMapSection', (e) => e.scrollIntoView());
  await page.waitForFunction(() => /^Selesai/.test(document.getElementById('hilalMapStatus').textContent),
    null, { timeout: 300000 });
  assert.ok(await page.evaluate(() => window.__workerAnswers > 0), 'the map ran in Workers');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#hilalMapPng')]);
  const png = await download.createReadStream();
  const head = await new Promise((resolve) => png.once('readable', () => resolve(png.read(8))));
  assert.deepEqual([...head], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

  // The Hijri calendar.
  await page.$eval('#hijriCalendar', (e) => e.scrollIntoView());
  await page.waitForFunction(
    () => document.getElementById('hcalRows').children.length === 12 && !document.getElementById('hcalIcs').disabled,
    null, { timeout: 120000 });

  assert.deepEqual(await page.evaluate(() => window.__violations), []);
  assert.deepEqual(consoleReports, []);
  assert.deepEqual(errors.map(String), []);
});

// The policy is what stops it: another origin's page cannot frame the page.
test('another origin cannot frame the page', async () => {
  const { page } = await s.openPage({ ready: false });
  const blocked = new Promise((resolve) => {
    page.on('console', (m) => { if (/frame-ancestors|X-Frame-Options/i.test(m.text())) resolve(true); });
  });
  await page.setContent(`<iframe id="f" src="${s.url}"></iframe>`);
  assert.equal(await Promise.race([blocked, new Promise((r) => setTimeout(() => r(false), 20000))]), true);
  const framed = page.frames().find((f) => f !== page.mainFrame());
  // A refused frame holds the browser's error page, never the launcher's page.
  assert.equal(await framed.$('#calc').catch(() => null), null);
});
