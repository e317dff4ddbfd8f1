'use strict';
// Responsive layout: columns, the sticky settings panel, the pinned header on
// touch devices and the scroll to the schedule after a calculation.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession } = require('./support/harness');
const { calculate } = require('./support/page');

const JAKARTA = { day: '2026-03-20', lat: '-6.2', lon: '106.8167', tz: '7', elev: '8', ihtiyat: '0' };
const PHONE = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

async function geometry(page) {
  return page.evaluate(() => {
    const box = (el) => { const r = el.getBoundingClientRect(); return { top: r.top, left: r.left, bottom: r.bottom, width: r.width }; };
    const cards = Array.from(document.querySelectorAll('.timeCard'), box);
    const header = document.querySelector('header');
    return {
      left: box(document.querySelector('.left')),
      right: box(document.querySelector('.right')),
      cards,
      // Distinct card rows and the cards on the first row.
      cardRows: new Set(cards.map((c) => Math.round(c.top))).size,
      perRow: cards.filter((c) => Math.round(c.top) === Math.round(cards[0].top)).length,
      leftPosition: getComputedStyle(document.querySelector('.left')).position,
      headerPosition: getComputedStyle(header).position,
      subtitle: getComputedStyle(header.querySelector('p')).display,
      zoneLabel: getComputedStyle(document.getElementById('clock-zone')).display,
      scrollY: window.scrollY,
    };
  });
}

// Width, then columns side by side, cards per row, card rows.
const WIDTHS = [
  [1280, true, 5, 1],
  [721, true, 5, 1],
  [720, false, 3, 2],
  [371, false, 3, 2],
  [370, false, 2, 3],
];

test('columns and prayer cards by width', async () => {
  for (const [width, twoColumns, perRow, rows] of WIDTHS) {
    const { page } = await s.openPage({ viewport: { width, height: 900 } });
    const g = await geometry(page);
    if (twoColumns) {
      assert.ok(g.right.left > g.left.left && Math.abs(g.right.top - g.left.top) < 1, width + ': side by side');
      assert.ok(g.left.width <= 330, width + ': settings at most 330 px');
      assert.equal(g.leftPosition, 'sticky');
    } else {
      assert.ok(g.right.top >= g.left.bottom, width + ': settings above the results');
      assert.equal(g.leftPosition, 'static');
    }
    assert.deepEqual([g.perRow, g.cardRows], [perRow, rows], width + ': prayer cards');
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), width + ': no sideways page scroll');
    await page.context().close();
  }
});

test('desktop: the settings stay in view, nothing scrolls by itself', async () => {
  const { page } = await s.openPage({ viewport: { width: 1280, height: 700 } });
  // Clicking may scroll the button into view; after that, nothing moves.
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  const y = await page.evaluate(() => window.scrollY);
  await page.waitForTimeout(900);
  let g = await geometry(page);
  assert.equal(g.scrollY, y);
  assert.equal(g.headerPosition, 'static');
  assert.equal(g.subtitle, 'block');
  await page.evaluate(() => window.scrollTo(0, 900));
  g = await geometry(page);
  assert.ok(Math.abs(g.left.top - 10) < 1, 'settings panel 10 px from the top: ' + g.left.top);
  await page.context().close();
});

test('a desktop window 1000 px wide keeps the full header', async () => {
  const { page } = await s.openPage({ viewport: { width: 1000, height: 800 } });
  const g = await geometry(page);
  assert.deepEqual([g.headerPosition, g.subtitle, g.zoneLabel], ['static', 'block', 'inline']);
  await page.context().close();
});

// The gap between the header and the schedule once the page has brought the
// schedule under the header and holds it there: within 4 px of 10 px and the
// same over 20 frames in a row. Waits on that condition however long a loaded
// machine takes (the page's smooth scroll and its own re-check run on its
// timers); when the wait runs out, the last gap seen, for the message.
async function settledGap(page) {
  const read = () => page.evaluate(() => document.querySelector('.right > .panel').getBoundingClientRect().top -
    document.querySelector('header').getBoundingClientRect().bottom);
  await page.evaluate(() => { window.__gapFrames = { gap: null, same: 0 }; });
  await page.waitForFunction(() => {
    const gap = document.querySelector('.right > .panel').getBoundingClientRect().top -
      document.querySelector('header').getBoundingClientRect().bottom;
    const seen = window.__gapFrames;
    seen.same = Math.abs(gap - 10) <= 4 && gap === seen.gap ? seen.same + 1 : 0;
    seen.gap = gap;
    return seen.same >= 20;
  }, null, { polling: 'raf', timeout: 120000 }).catch(() => {});
  return read();
}

test('phone: pinned one-line header, and the schedule brought under it', async () => {
  const { page } = await s.openPage(PHONE);
  let g = await geometry(page);
  // The zone label stays: the clock runs on the zone in the field.
  assert.deepEqual([g.headerPosition, g.subtitle, g.zoneLabel], ['sticky', 'none', 'inline']);
  assert.equal(g.scrollY, 0);
  assert.equal((await calculate(page, JAKARTA)).cls, 'ok');
  // The smooth scroll, then the page's own check 650 ms later.
  const gap = await settledGap(page);
  assert.ok(Math.abs(gap - 10) <= 4, 'schedule 10 px below the header: ' + gap);
  g = await geometry(page);
  assert.ok(g.scrollY > 500, 'scrolled past the settings');
  assert.ok(await page.evaluate(() => document.querySelector('header').getBoundingClientRect().top) >= 0, 'header pinned');

  // Scrolled away and calculated again: back under the header.
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.click('#calc');
  const again = await settledGap(page);
  assert.ok(Math.abs(again - 10) <= 4, 'again: ' + again);
  await page.context().close();
});
