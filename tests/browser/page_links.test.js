'use strict';
// Finding one's way on the served page: every header link lands on its
// section while the sections above it fill, a phone's city pick shows the
// cards, the date field runs on Enter, and no page error through every
// section and at dates far outside the kernel.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startSession } = require('./support/harness');
const { calculate, noGeolocation, cardTimes, status } = require('./support/page');
const { PAGE } = require('../js/support/check.js');

const ROWS = require('../js/support/load.js').pageModule('logic/location.js').parseCityTable(
  fs.readFileSync(path.join(__dirname, '../../web/page/cities.json'), 'utf8'));
const JAKARTA = { day: '2026-03-20', lat: '-6.2', lon: '106.8167', tz: '7', elev: '8' };
const LAPTOP = { viewport: { width: 1280, height: 800 } };
const PHONE = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
// A link has landed once its section's top has stayed put this long.
const SETTLE_MS = 1500;

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });


async function navLinks(page) {
  return page.$$eval('#sectionNav a', (as) => as.map((a) => [a.textContent, a.getAttribute('href').slice(1)]));
}

// The section's top, in px from the top of the view, once it has not moved
// for SETTLE_MS (or after 20 s).
async function settledTop(page, id) {
  const top = () => page.$eval('#' + id, (el) => Math.round(el.getBoundingClientRect().top));
  let last = await top();
  let still = Date.now();
  const end = Date.now() + 20000;
  while (Date.now() < end && Date.now() - still < SETTLE_MS) {
    await page.waitForTimeout(100);
    const now = await top();
    if (Math.abs(now - last) > 1) { last = now; still = Date.now(); }
  }
  return last;
}

for (const [name, device] of [['1280×800', LAPTOP], ['390×844', PHONE]]) {
  test(`every header link lands with its section in the first third at ${name}`, async () => {
    const { page: first } = await s.openPage({ ...device, before: noGeolocation });
    const links = await navLinks(first);
    await first.context().close();
    assert.ok(links.length >= 10, 'the header lists the sections');
    const missed = [];
    // Each link on a fresh page, just after a calculation, when every section
    // above the target still has its work ahead of it.
    for (const [label, id] of links) {
      const { page, errors } = await s.openPage({ ...device, before: noGeolocation });
      assert.deepEqual(await calculate(page, JAKARTA), { text: PAGE.DONE, cls: 'ok' });
      await page.click(`#sectionNav a[href="#${id}"]`);
      const top = await settledTop(page, id);
      const height = device.viewport.height;
      const header = await page.$eval('header', (h) => getComputedStyle(h).position === 'sticky' ? h.getBoundingClientRect().height : 0);
      if (top < header - 1 || top > height / 3) missed.push(`${label}: ${top} px`);
      // Its work has started: the section is not left waiting to be seen.
      assert.deepEqual(errors, [], label);
      await page.context().close();
    }
    assert.deepEqual(missed, [], 'sections whose top is not in the first third of the view');
  });
}

test('the map started by a link says it is working, not that it was stopped', async () => {
  const { page } = await s.openPage({ ...LAPTOP, before: noGeolocation });
  await calculate(page, JAKARTA);
  // An edit stops the map; the next calculation asks for it again.
  await page.fill('#lat', '-6.3');
  await calculate(page);
  assert.doesNotMatch(await page.$eval('#hilalMapStatus', (e) => e.textContent), /dihentikan/);
  await page.click('#sectionNav a[href="#hilalMapSection"]');
  await page.waitForFunction(() => /^Selesai: /.test(document.getElementById('hilalMapStatus').textContent), null, { timeout: 60000 });
  await page.context().close();
});

test('on a phone, choosing a city brings the cards into view', async () => {
  const { page } = await s.openPage({ ...PHONE, before: noGeolocation });
  await page.fill('#day', JAKARTA.day);
  const semarang = String(ROWS.findIndex((r) => r.label === 'Indonesia — Kota Semarang (Jawa Tengah)'));
  await page.fill('#citySearch', 'Semarang');
  await page.selectOption('#city', semarang);
  await page.waitForFunction(() => document.getElementById('timeSubuh').textContent !== '--:--');
  await page.waitForTimeout(SETTLE_MS);
  const cards = await page.$$eval('.timeCard', (cs) => cs.map((c) => {
    const r = c.getBoundingClientRect();
    return [Math.round(r.top), Math.round(r.bottom)];
  }));
  // The first card wholly on screen, below the pinned header.
  const header = await page.$eval('header', (h) => h.getBoundingClientRect().bottom);
  assert.ok(cards[0][0] >= header - 1 && cards[0][1] <= 844, `first card at ${cards[0]} (header ends ${header})`);
});

test('Enter and a completed date in the date field recalculate', async () => {
  const { page } = await s.openPage({ ...LAPTOP, before: noGeolocation });
  await calculate(page, JAKARTA);
  const march = await cardTimes(page);
  // A completed date: the browser's change once every part is filled.
  await page.fill('#day', '2026-06-20');
  await page.waitForFunction((m) => document.getElementById('timeSubuh').textContent !== m, march[0]);
  const june = await cardTimes(page);
  assert.notDeepEqual(june, march);
  // Enter runs again with the fields as they are (here: a new longitude).
  await page.fill('#lon', '110.4');
  await page.focus('#day');
  await page.keyboard.press('Enter');
  assert.deepEqual(await status(page), { text: PAGE.DONE, cls: 'ok' });
  assert.notDeepEqual(await cardTimes(page), june);
  await page.context().close();
});

test('no page error through every section, and the dates far outside the kernel', async () => {
  const { page, errors } = await s.openPage({ ...LAPTOP, before: noGeolocation });
  const consoleErrors = [];
  page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
  await calculate(page, JAKARTA);
  for (const [, id] of await navLinks(page)) {
    await page.click(`#sectionNav a[href="#${id}"]`);
    await page.waitForTimeout(800);
  }
  await page.waitForFunction(() => /^Selesai: /.test(document.getElementById('hilalMapStatus').textContent), null, { timeout: 60000 });
  const outside = 'Tanggal di luar rentang hisab: 01-01-2026 s.d. 31-12-2075.';
  for (const day of ['1900-01-01', '2100-12-31']) {
    assert.deepEqual(await calculate(page, { day }), { text: outside, cls: 'error' }, day);
    // Stepping back into the range runs again.
    await page.fill('#day', day === '1900-01-01' ? '2026-01-01' : '2075-12-31');
    await page.keyboard.press('Enter');
    assert.equal((await status(page)).cls, 'ok', day);
  }
  assert.deepEqual(await page.$eval('#day', (el) => [el.min, el.max]), ['2026-01-01', '2075-12-31']);
  await page.waitForTimeout(1500);
  assert.deepEqual(errors.map(String), []);
  assert.deepEqual(consoleErrors, []);
  await page.context().close();
});
