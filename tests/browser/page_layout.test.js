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
      header: box(header),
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
      assert.ok(g.right.left > g.left.left, width + ': side by side');
      // From 1200 px the settings run the full height beside the header;
      // narrower, both columns start under it.
      const top = width >= 1200 ? g.header.top : g.right.top;
      assert.ok(Math.abs(g.left.top - top) < 1, width + ': settings top ' + g.left.top + ', expected ' + top);
      // Wide screens give the settings room for their lists' texts.
      assert.ok(g.left.width <= (width >= 1200 ? 380 : 330), width + ': settings width ' + g.left.width);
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

const LAPTOPS = [{ width: 1280, height: 800 }, { width: 1366, height: 768 }];
const TABLET = { viewport: { width: 1024, height: 768 }, hasTouch: true };

// Whether an element is in the first view, seen (not covered by the pinned
// buttons, not scrolled away inside the panel) at its centre and its top.
async function seen(page, id) {
  return page.evaluate((i) => {
    const el = document.getElementById(i);
    const r = el.getBoundingClientRect();
    const hitAt = (y) => { const h = document.elementFromPoint(r.left + r.width / 2, y); return h !== null && (h === el || el.contains(h)); };
    return r.height > 0 && r.top >= 0 && r.bottom <= window.innerHeight && hitAt(r.top + 4) && hitAt(r.top + r.height / 2) &&
      hitAt(r.bottom - 3);
  }, id);
}

// The page as it stands when the device refuses its location (a headless
// browser has no permission): it asks for the coordinates by hand.
async function refusedLocation(options) {
  const { page } = await s.openPage(options);
  await page.waitForFunction(() => /koordinat manual/.test(document.getElementById('gpsInfo').textContent));
  return page;
}

test('laptops and a tablet: the coordinates (and on laptops "Metode") usable in the first view', async () => {
  for (const options of [...LAPTOPS.map((viewport) => ({ viewport })), TABLET]) {
    const page = await refusedLocation(options);
    const label = options.viewport.width + '×' + options.viewport.height;
    const ids = options.hasTouch ? ['lat', 'lon', 'calc'] : ['lat', 'lon', 'metode', 'calc', 'today'];
    for (const id of ids) assert.ok(await seen(page, id), label + ' #' + id + ' in the first view');
    // Usable where it is: typed into without anything scrolling.
    await page.locator('#lat').pressSequentially('-6,2');
    assert.equal(await page.$eval('#lat', (el) => el.value), '-6,2');
    assert.equal(await page.evaluate(() => window.scrollY + document.querySelector('.left').scrollTop), 0, label);
    // "Metode" leads the calculation settings.
    const order = await page.$$eval('#pengaturan select, #pengaturan input', (els) => els.map((el) => el.id));
    assert.ok(order.indexOf('metode') < Math.min(order.indexOf('asr'), order.indexOf('highLat'), order.indexOf('ihtiyat')), label + ' ' + order);
    await page.context().close();
  }
});

// Text width of each list's chosen option against the room its closed box gives.
async function closedLists(page) {
  return page.$$eval('.left select, #ttMode', (lists) => {
    const ctx = document.createElement('canvas').getContext('2d');
    // A list not shown (the rounding of a method whose authority rounds up) shows no text to cut.
    return lists.filter((el) => el.getClientRects().length > 0).map((el) => {
      const cs = getComputedStyle(el);
      ctx.font = cs.fontWeight + ' ' + cs.fontSize + ' ' + cs.fontFamily;
      ctx.letterSpacing = cs.letterSpacing === 'normal' ? '0px' : cs.letterSpacing;
      const text = el.options[el.selectedIndex].textContent;
      const room = el.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight) - 20;
      return { id: el.id, text, fits: ctx.measureText(text).width <= room };
    });
  });
}

test('laptops: "Hitung Jadwal" on one line, closed lists show their whole text', async () => {
  for (const viewport of LAPTOPS) {
    const page = await refusedLocation({ viewport });
    const label = viewport.width + '×' + viewport.height;
    // One line box per button text.
    const lines = await page.$$eval('#calc, #today', (els) => els.map((el) => {
      const range = document.createRange();
      range.selectNodeContents(el);
      return new Set(Array.from(range.getClientRects(), (r) => Math.round(r.top))).size;
    }));
    assert.deepEqual(lines, [1, 1], label + ' lines of the buttons');
    for (const metode of await page.$$eval('#metode option', (os) => os.map((o) => o.value))) {
      await page.selectOption('#metode', metode);
      for (const l of await closedLists(page)) assert.ok(l.fits, `${label} #${l.id}: "${l.text}" cut off`);
    }
    // The method's angles are said under the list.
    await page.selectOption('#metode', 'kemenag');
    assert.match(await page.$eval('#metodeDef', (el) => el.textContent), /^Subuh −20°, Isya −18°/);
    await page.context().close();
  }
});

test('phone: the city list shows its whole prompt', async () => {
  const page = await refusedLocation(PHONE);
  const city = (await closedLists(page)).find((l) => l.id === 'city');
  assert.equal(city.text, 'Pilih lokasi — atau gunakan input manual');
  assert.ok(city.fits, `#city: "${city.text}" cut off`);
  await page.context().close();
});

// The table's last column (head and first row) within its box and the window,
// and the box not scrollable sideways.
async function timetableFit(page) {
  return page.evaluate(() => {
    const wrap = document.querySelector('#timetable .tablewrap');
    const box = wrap.getBoundingClientRect();
    const row = document.querySelector('#ttRows tr');
    const last = [document.querySelector('#timetable thead th:last-child'), row.cells[row.cells.length - 1]];
    return {
      scrolls: wrap.scrollWidth > wrap.clientWidth + 1,
      inside: last.every((c) => { const r = c.getBoundingClientRect(); return r.right <= box.right + 1 && r.right <= window.innerWidth; }),
    };
  });
}

async function imsakiyah(page) {
  assert.equal((await calculate(page, { ...JAKARTA, day: '2026-02-20' })).cls, 'ok');
  await page.selectOption('#ttMode', 'hijriah');
  await page.waitForFunction(() => document.querySelectorAll('#ttRows tr').length === 30, null, { timeout: 60000 });
  await page.$eval('#timetable', (el) => el.scrollIntoView());
}

test('the month timetable: every column in view on desktops', async () => {
  for (const viewport of [...LAPTOPS, { width: 1920, height: 1080 }]) {
    const { page } = await s.openPage({ viewport });
    await imsakiyah(page);
    assert.deepEqual(await timetableFit(page), { scrolls: false, inside: true }, viewport.width + ' px');
    await page.context().close();
  }
});

test('phone: a card per day shows Imsak, Subuh and Magrib at once; the reminder box is a 24 px target', async () => {
  const { page } = await s.openPage(PHONE);
  await imsakiyah(page);
  const day = await page.evaluate(() => {
    const tr = document.querySelector('#ttRows tr');
    tr.scrollIntoView({ block: 'center' });
    const wrap = document.querySelector('#timetable .tablewrap');
    const cell = (n) => {
      const td = tr.cells[n];
      const r = td.getBoundingClientRect();
      const hit = document.elementFromPoint(r.left + 4, r.bottom - 4);
      return { name: getComputedStyle(td, '::before').content, time: td.textContent, seen: r.left >= 0 && r.right <= window.innerWidth && hit === td };
    };
    return { scrolls: wrap.scrollWidth > wrap.clientWidth + 1 || document.documentElement.scrollWidth > window.innerWidth,
      imsak: cell(2), subuh: cell(3), magrib: cell(8) };
  });
  assert.equal(day.scrolls, false);
  for (const [k, name] of [['imsak', 'Imsak'], ['subuh', 'Subuh'], ['magrib', 'Magrib']]) {
    assert.equal(day[k].name, JSON.stringify(name), k);
    assert.match(day[k].time, /^\d\d:\d\d$/, k);
    assert.ok(day[k].seen, k + ' seen without scrolling');
  }
  const box = await page.$eval('#reminderToggle', (el) => el.getBoundingClientRect());
  assert.ok(box.width >= 24 && box.height >= 24, 'reminder box ' + box.width + '×' + box.height);
  await page.context().close();
});
