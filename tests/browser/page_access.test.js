'use strict';
// The page as people use it: axe-core on the results in both themes at
// desktop and phone widths, what the first view shows on laptops, the lunar
// table's columns, the settings panel under a pinned header, the header clock
// on touch screens, the KHGT box, the section links, the city list by
// keyboard, and the inline icon.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startSession } = require('./support/harness');
const { calculate, placeDevice, status, tableRows, text } = require('./support/page');

const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const ROWS = require('../js/support/load.js').pageModule('logic/location.js').parseCityTable(fs.readFileSync(path.join(__dirname, '../../web/page/cities.json'), 'utf8'));
const DONE = { text: 'Perhitungan berhasil • JPL DE440s 2026–2076.', cls: 'ok' };
const START_STATUS = 'Lokasi belum dipastikan. Izinkan lokasi perangkat atau masukkan koordinat sendiri.';
const JAKARTA = { lat: '-6.2', lon: '106.8167', tz: '7', elev: '8', ihtiyat: '0' };
// 13:00 WIB on the day calculated: Zuhur is marked current and Asar next.
const NOON_WIB = new Date('2026-03-20T06:00:00Z');

const LAPTOPS = [{ width: 1280, height: 800 }, { width: 1366, height: 768 }];
const PHONE = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };
const TABLETS = [{ width: 1024, height: 768 }, { width: 768, height: 1024 }];

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

// The theme stored before the page starts, and no device location (unless
// geolocation is asked for: then the browser has it, without permission), so
// that nothing but the test fills the fields.
function setUp(theme, geolocation = false) {
  return (page) => page.addInitScript(([t, geo]) => {
    localStorage.setItem('vendrakoli_theme', t);
    if (!geo) Object.defineProperty(navigator, 'geolocation', { configurable: true, value: undefined });
  }, [theme, geolocation]);
}

async function open(theme, { geolocation, ...options } = {}) {
  return s.openPage({ ...options, before: async (page) => {
    await setUp(theme, geolocation)(page);
    if (options.clock) await page.clock.setFixedTime(options.clock);
  } });
}

// Fields written and the calculation started without Playwright scrolling
// anything into view, as a person who has not scrolled yet would see it.
async function calculateInPlace(page, fields) {
  await page.evaluate((f) => {
    for (const [id, v] of Object.entries(f)) document.getElementById(id).value = v;
    document.getElementById('calc').click();
  }, fields);
  return status(page);
}

async function axeFindings(page, only = null) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ content: AXE });
  return page.evaluate(async (sel) => {
    const res = await window.axe.run(sel ? { include: [sel] } : document, { resultTypes: ['violations'] });
    return res.violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ') + ' ' + n.failureSummary).join(' | '));
  }, only);
}

test('axe-core: no serious or critical finding on the results, both themes, desktop and phone', async () => {
  const sizes = [['desktop', { viewport: LAPTOPS[0] }], ['phone', PHONE]];
  for (const [size, options] of sizes) {
    for (const theme of ['dark', 'light']) {
      const { page, errors } = await open(theme, { ...options, clock: NOON_WIB });
      const label = size + ' ' + theme;
      assert.deepEqual(await calculateInPlace(page, { ...JAKARTA, day: '2026-03-20' }), DONE, label);
      // The marked cards are part of what is checked.
      assert.equal(await page.locator('.timeCard.is-current').count(), 1, label);
      assert.equal(await page.locator('.timeCard.is-next').count(), 1, label);
      assert.deepEqual(await axeFindings(page), [], label);
      // The error style of the status line.
      assert.equal((await calculateInPlace(page, { lat: '' })).cls, 'error', label);
      assert.deepEqual(await axeFindings(page, '#status'), [], label + ' error status');
      assert.deepEqual(errors, [], label);
      await page.context().close();
    }
  }
});

// Every state a person meets, in order on one page: the start (location
// refused), a run, the month timetable as imsakiyah, the hilal map drawn, the
// Hijri calendar, and a refused run with the earlier results still shown.
test('axe-core: nothing serious or critical in any state, 1280 and 390 px, both themes', async () => {
  const sizes = [['desktop', { viewport: LAPTOPS[0] }], ['phone', PHONE]];
  for (const [size, options] of sizes) {
    for (const theme of ['dark', 'light']) {
      const { page, errors } = await open(theme, { ...options, geolocation: true });
      const check = async (state) => assert.deepEqual(await axeFindings(page), [], `${size} ${theme} ${state}`);
      await page.waitForFunction(() => /koordinat manual/.test(document.getElementById('gpsInfo').textContent));
      await check('start');
      assert.deepEqual(await calculateInPlace(page, { ...JAKARTA, day: '2026-02-20' }), DONE);
      await page.waitForSelector('#ttPrint:not([disabled])', { timeout: 60000 });
      await check('after a run');
      await page.selectOption('#ttMode', 'hijriah');
      await page.waitForFunction(() => document.querySelectorAll('#ttRows tr').length === 30 &&
        !document.getElementById('ttRows').textContent.includes('…'), null, { timeout: 60000 });
      await check('imsakiyah');
      await page.$eval('#hilalMapSection', (e) => e.scrollIntoView());
      const drawn = await page.waitForFunction(() => /^Selesai/.test(document.getElementById('hilalMapStatus').textContent),
        null, { timeout: 120000 }).then(() => true, () => false);
      assert.ok(drawn, `${size} ${theme}: map ${await page.$eval('#hilalMapStatus', (e) => e.textContent)}`);
      await check('map drawn');
      await page.$eval('#hijriCalendar', (e) => e.scrollIntoView());
      await page.waitForFunction(() => document.getElementById('hcalRows').children.length === 12, null, { timeout: 120000 });
      await check('calendar');
      await page.evaluate(() => window.scrollTo(0, 0));
      assert.equal((await calculateInPlace(page, { lat: "6°55' BT" })).cls, 'error');
      assert.equal(await page.$eval('#lat', (el) => el.getAttribute('aria-invalid')), 'true');
      await check('refused run');
      assert.deepEqual(errors, [], size + ' ' + theme);
      await page.context().close();
    }
  }
});

async function inFirstView(page, id) {
  return page.evaluate((i) => {
    const el = document.getElementById(i);
    const r = el.getBoundingClientRect();
    const x = r.left + r.width / 2;
    const y = r.top + Math.min(r.height / 2, 8);
    const hit = document.elementFromPoint(x, y);
    return {
      inside: r.top >= 0 && r.bottom <= window.innerHeight && r.left >= 0 && r.right <= window.innerWidth && r.height > 0,
      // Not scrolled away inside its panel, nor covered by anything.
      seen: hit !== null && (hit === el || el.contains(hit)),
      scrollY: window.scrollY,
    };
  }, id);
}

test('laptops: the calculate and today buttons and the status line are in the first view', async () => {
  for (const viewport of LAPTOPS) {
    for (const theme of ['dark', 'light']) {
      const { page } = await open(theme, { viewport });
      const label = `${viewport.width}×${viewport.height} ${theme}`;
      assert.equal((await status(page)).text, START_STATUS);
      for (const id of ['calc', 'today', 'status']) {
        assert.deepEqual(await inFirstView(page, id), { inside: true, seen: true, scrollY: 0 }, label + ' #' + id);
      }
      // An error, too, shows where the eye already is.
      assert.equal((await calculateInPlace(page, { lat: '' })).cls, 'error');
      assert.deepEqual(await inFirstView(page, 'status'), { inside: true, seen: true, scrollY: 0 }, label + ' error');
      await page.context().close();
    }
  }
});

// Per table wrapper: its width, the width of its content, and whether every
// head cell lies inside it.
async function tableFit(page) {
  return page.$$eval('.tablewrap', (wraps) => wraps.map((w) => {
    const box = w.getBoundingClientRect();
    const heads = Array.from(w.querySelectorAll('th'), (th) => th.getBoundingClientRect());
    return { clipped: w.scrollWidth > w.clientWidth + 1, headsInside: heads.every((h) => h.right <= box.right + 1) };
  }));
}

test('the lunar table shows every column without sideways scrolling from 1280 px on', async () => {
  // Two conjunctions; then a day without nightfall, whose row carries the engine's message.
  const cases = [
    { ...JAKARTA, day: '2033-01-15' },
    { day: '2026-06-15', lat: '46.3', lon: '10', tz: '2', elev: '0', ihtiyat: '0' },
  ];
  for (const width of [1280, 1366, 1920]) {
    const { page } = await open('dark', { viewport: { width, height: 900 } });
    for (const fields of cases) {
      assert.deepEqual(await calculateInPlace(page, fields), DONE);
      // Every table on the page, the two lunar ones first among them.
      const fit = await tableFit(page);
      assert.ok(fit.length >= 2, `${width} px, ${fields.day}: tables found`);
      for (const f of fit) assert.deepEqual(f, { clipped: false, headsInside: true }, `${width} px, ${fields.day}`);
    }
    await page.context().close();
  }
});

test('phone: the lunar table is a named, focusable region the keyboard scrolls to its last column', async () => {
  const { page } = await open('dark', PHONE);
  assert.deepEqual(await calculateInPlace(page, { ...JAKARTA, day: '2026-03-20' }), DONE);
  const wrap = page.locator('.tablewrap', { has: page.locator('#lunarRows') });
  const info = await wrap.evaluate((w) => ({
    role: w.getAttribute('role'), name: w.getAttribute('aria-label'), tabIndex: w.tabIndex, wider: w.scrollWidth > w.clientWidth,
  }));
  assert.equal(info.role, 'region');
  assert.ok(info.name && info.name.length > 0, 'named');
  assert.equal(info.tabIndex, 0);
  assert.ok(info.wider, 'the phone cannot show all nine columns at once');
  await wrap.focus();
  for (let i = 0; i < 3; i++) await page.keyboard.press('ArrowRight');
  await page.waitForFunction(() => {
    const w = document.getElementById('lunarRows').closest('.tablewrap');
    return w.scrollLeft > 0;
  });
  await wrap.evaluate((w) => { w.scrollLeft = w.scrollWidth; });
  const last = await wrap.evaluate((w) => {
    const box = w.getBoundingClientRect();
    const th = w.querySelector('thead th:last-child').getBoundingClientRect();
    return th.left >= box.left - 1 && th.right <= box.right + 1;
  });
  assert.ok(last, 'the Status column can be brought into view');
  await page.context().close();
});

test('touch tablets: the sticky settings panel stays clear of the pinned header', async () => {
  for (const viewport of TABLETS) {
    const { page } = await open('dark', { viewport, isMobile: true, hasTouch: true });
    assert.deepEqual(await calculateInPlace(page, { ...JAKARTA, day: '2026-03-20' }), DONE);
    for (const y of [0, 400, 1200, 3000]) {
      await page.evaluate((top) => window.scrollTo(0, top), y);
      const g = await page.evaluate(() => ({
        header: document.querySelector('header').getBoundingClientRect().bottom,
        panel: document.querySelector('.left').getBoundingClientRect(),
        vh: window.innerHeight,
      }));
      assert.ok(g.panel.top >= g.header - 0.5, `${viewport.width}×${viewport.height} at ${y}: panel ${g.panel.top} under header ${g.header}`);
      if (viewport.width >= 721) assert.ok(g.panel.bottom <= g.vh + 0.5, 'panel inside the viewport: ' + g.panel.bottom);
    }
    await page.context().close();
  }
});

test('phone: the header clock shows the zone it runs on, and its name does not claim the device\'s time', async () => {
  const { page } = await open('dark', PHONE);
  await page.fill('#tz', '9');
  await page.waitForFunction(() => document.getElementById('clock-zone').textContent === 'UTC+9 · WIT • ');
  const clock = await page.evaluate(() => {
    const zone = document.getElementById('clock-zone');
    const r = zone.getBoundingClientRect();
    const mid = (el) => { const b = el.getBoundingClientRect(); return (b.top + b.bottom) / 2; };
    const title = document.querySelector('header h1');
    return {
      shown: getComputedStyle(zone).display !== 'none' && r.width > 0 && r.right <= window.innerWidth,
      oneLine: Math.abs(mid(title) - mid(zone)) < 8 && Math.abs(mid(title) - mid(document.getElementById('clock-face'))) < 8,
      name: document.getElementById('clock').getAttribute('aria-label'),
    };
  });
  assert.ok(clock.shown, 'zone label visible');
  assert.ok(clock.oneLine, 'title, zone and time on one line');
  assert.doesNotMatch(clock.name, /perangkat/);
  assert.equal(await page.getByRole('timer', { name: clock.name }).count(), 1);
  await page.context().close();
});

test('KHGT box: the decision line stands out, and two conjunctions are grouped', async () => {
  const { page } = await open('dark', { viewport: LAPTOPS[0] });
  assert.deepEqual(await calculateInPlace(page, { ...JAKARTA, day: '2033-01-15' }), DONE);
  const box = await page.evaluate(() => {
    const hijri = document.getElementById('hijri');
    const groups = Array.from(hijri.querySelectorAll('.khgt-group'));
    return {
      groups: groups.map((g) => {
        const first = g.querySelector('.khgt-decision');
        return {
          decision: first ? first.textContent : null,
          bold: first ? Number(getComputedStyle(first).fontWeight) : 0,
          body: Number(getComputedStyle(g).fontWeight),
          top: g.getBoundingClientRect().top,
        };
      }),
    };
  });
  const notes = (await text(page, 'hijri')).split('\n\n');
  assert.equal(box.groups.length, 2);
  box.groups.forEach((g, i) => {
    assert.equal(g.decision, notes[i].split('\n')[0], 'the decision line is the first line of its text');
    assert.ok(g.bold >= 700 && g.body < 700, 'bold decision, normal explanation');
  });
  // The second conjunction's rows start a visibly separate group.
  const tops = await page.$$eval('#lunarRows tr', (rows) => rows.map((r) => parseFloat(getComputedStyle(r.cells[0]).borderTopWidth) || 0));
  assert.deepEqual(tops.map((w) => w >= 2), [false, false, false, true, false, false]);
  await page.context().close();
});

// Reads the K0 row of the (only) conjunction and the decision text.
async function k0AndDecision(page) {
  const rows = await tableRows(page, 'lunarRows');
  const hijri = await text(page, 'hijri');
  return { k0: rows[0], hijri };
}

test('KHGT box: a K0 that meets both thresholds but is no witness says why in one line', async () => {
  const { page } = await open('dark', { viewport: LAPTOPS[0] });
  // May 2026 at Jakarta: the conjunction is on the 16th at 20:00 UTC, 03:00 WIB on the 17th.
  assert.deepEqual(await calculateInPlace(page, { ...JAKARTA, day: '2026-05-17' }), DONE);
  let { k0, hijri } = await k0AndDecision(page);
  // Jakarta's Magrib of the 17th comes well after 00:00 UTC, when PKG 1 has
  // closed, with the Moon clear of both thresholds (about +5.7° and 10°).
  assert.ok(Number(k0[4]) >= 5 && Number(k0[6]) >= 8, k0.join(' '));
  assert.match(hijri, /^Dasar ISTIKMAL/m);
  const lines = hijri.split('\n');
  const note = lines.filter((l) => /Magrib K0/.test(l));
  assert.equal(note.length, 1, hijri);
  // The line names the K0 Magrib in UTC: 17:xx WIB is 10:xx UTC the same day.
  const utc = String(Number(k0[3].slice(0, 2)) - 7).padStart(2, '0') + k0[3].slice(2);
  assert.ok(note[0].includes('17-05-2026 ' + utc + ' UTC'), note[0]);
  assert.ok(lines.indexOf(note[0]) < lines.length - 1, 'before the closing line');
  // A decision with a witness (March 2026, PKG 1) adds nothing.
  assert.deepEqual(await calculateInPlace(page, { ...JAKARTA, day: '2026-03-20' }), DONE);
  ({ hijri } = await k0AndDecision(page));
  assert.doesNotMatch(hijri, /Magrib K0/);
  await page.context().close();
});

test('section links: named regions, results first, reached and followed by keyboard', async () => {
  for (const options of [{ viewport: LAPTOPS[0] }, PHONE]) {
    const { page } = await open('dark', options);
    const nav = await page.evaluate(() => {
      const links = Array.from(document.querySelectorAll('nav a[href^="#"]'));
      return links.map((a) => {
        const target = document.getElementById(a.getAttribute('href').slice(1));
        return {
          text: a.textContent.trim(),
          target: target ? target.id : null,
          named: !!target && target.tagName === 'SECTION' && !!(target.getAttribute('aria-label') || target.getAttribute('aria-labelledby')),
          schedule: !!target && target.contains(document.getElementById('timeSubuh')),
          settings: !!target && target.contains(document.getElementById('calc')),
          astro: !!target && target.contains(document.getElementById('astro')),
        };
      });
    });
    assert.ok(nav.length >= 4, JSON.stringify(nav));
    assert.ok(nav[0].schedule, 'the daily results come first');
    assert.ok(nav.some((l) => l.settings), 'the settings can be reached');
    for (const l of nav) assert.ok(l.text && l.target && l.named, JSON.stringify(l));
    assert.equal(await page.locator('main').count(), 1);

    // Tab from the top of the page reaches a section link; Enter follows it.
    const pick = nav.find((l) => l.astro);
    const link = page.locator(`nav a[href="#${pick.target}"]`);
    await page.keyboard.press('Tab');
    let tabs = 1;
    while (!(await link.evaluate((a) => a === document.activeElement)) && tabs < 40) {
      await page.keyboard.press('Tab');
      tabs++;
    }
    assert.ok(tabs < 40, 'link reached by Tab');
    // Judged where the view comes to rest (its scrollend), not on the way
    // there, however long a busy machine takes over it.
    await page.evaluate(() => {
      const scroll = { moved: false, resting: false };
      document.addEventListener('scroll', () => { scroll.moved = true; scroll.resting = false; });
      document.addEventListener('scrollend', () => { scroll.resting = true; });
      window.vkPlace = (id) => {
        const header = document.querySelector('header');
        const pinned = getComputedStyle(header).position === 'sticky';
        const r = document.getElementById(id).getBoundingClientRect();
        const g = { top: r.top, under: pinned ? header.getBoundingClientRect().bottom : 0, vh: window.innerHeight };
        return { ...g, rest: scroll.moved && scroll.resting, ok: g.top >= g.under - 1 && g.top < g.vh };
      };
    });
    await page.keyboard.press('Enter');
    await page.waitForFunction((id) => { const g = window.vkPlace(id); return g.rest && g.ok; }, pick.target, { timeout: 30000 })
      .catch(() => {});
    const g = await page.evaluate((id) => window.vkPlace(id), pick.target);
    assert.ok(g.rest && g.ok, `${pick.target} in view below the header, at rest: ${JSON.stringify(g)}`);
    await page.context().close();
  }
});

// Counts calculation runs: each run writes the status line once.
function countRuns(page) {
  return page.evaluate(() => {
    window.__runs = 0;
    new MutationObserver(() => { window.__runs++; }).observe(document.getElementById('status'), { childList: true });
  });
}

const runs = (page) => page.evaluate(() => window.__runs);
const indexOf = (label) => ROWS.findIndex((r) => r.label === label);

test('city list by keyboard: arrows only move, Enter or leaving the list chooses once', async () => {
  const { page } = await open('dark', { viewport: LAPTOPS[0] });
  await page.fill('#day', '2026-10-12');
  await page.fill('#citySearch', 'bandung');
  await countRuns(page);
  const semarang = await page.$$eval('#city option', (os) => os.slice(1).map((o) => o.textContent));
  assert.equal(semarang.length, 3);

  await page.focus('#city');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.$eval('#city', (el) => el.value), String(indexOf(semarang[1])));
  assert.equal(await runs(page), 0, 'no run while moving');
  assert.equal((await status(page)).text, START_STATUS);
  await page.keyboard.press('Enter');
  assert.equal(await runs(page), 1);
  assert.deepEqual(await status(page), DONE);
  assert.equal(await text(page, 'location'), semarang[1]);

  // Moving on and leaving the list with Tab chooses the city it rests on.
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Tab');
  assert.equal(await runs(page), 2);
  assert.equal(await text(page, 'location'), semarang[2]);
  await page.context().close();
});

test('city list by keyboard: passing over cities and back keeps the device location', async () => {
  const { page } = await open('dark', { viewport: LAPTOPS[0], geolocation: true });
  await page.fill('#day', '2026-10-12');
  await placeDevice(page, { latitude: -6.9932, longitude: 110.4203, accuracy: 25 });
  const named = /^Lokasi perangkat • ±25 m • \d+(\.\d)? km dari Indonesia — Kota Semarang \(Jawa Tengah\)$/;
  assert.match(await text(page, 'location'), named);
  await countRuns(page);
  await page.fill('#citySearch', 'semarang');
  await page.focus('#city');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Tab');
  assert.equal(await page.$eval('#city', (el) => el.value), 'manual');
  assert.equal(await runs(page), 0);
  // The fix is still held: the next run names the device.
  assert.deepEqual(await calculate(page), DONE);
  assert.match(await text(page, 'location'), named);
  await page.context().close();
});

test('city list: a hand edit of the place fields drops the chosen city from the list', async () => {
  const { page } = await open('dark', { viewport: LAPTOPS[0] });
  await page.fill('#day', '2026-10-12');
  await page.fill('#citySearch', 'SEMARANG');
  const semarang = String(indexOf('Indonesia — Kota Semarang (Jawa Tengah)'));
  await page.selectOption('#city', semarang);
  assert.equal(await text(page, 'location'), 'Indonesia — Kota Semarang (Jawa Tengah)');
  // The same value typed again still is the city.
  await page.fill('#elev', String(ROWS[Number(semarang)].elev));
  assert.equal(await page.$eval('#city', (el) => el.value), semarang);
  for (const [id, value] of [['lat', '-6.97'], ['elev', '40']]) {
    await page.selectOption('#city', 'manual');
    await page.selectOption('#city', semarang);
    await page.fill('#' + id, value);
    assert.equal(await page.$eval('#city', (el) => el.value), 'manual', id);
    assert.deepEqual(await calculate(page), DONE);
    assert.equal(await text(page, 'location'), 'Koordinat manual');
  }
  await page.context().close();
});

test('the page carries its own icon and asks the server for none', async () => {
  const requests = [];
  const { page } = await s.openPage({
    before: (p) => { p.on('request', (r) => requests.push(new URL(r.url()).pathname)); },
  });
  await page.waitForTimeout(500);
  const icon = await page.evaluate(async () => {
    const link = document.querySelector('link[rel~="icon"]');
    if (!link) return null;
    const img = new Image();
    img.src = link.href;
    await img.decode();
    return { data: link.href.startsWith('data:'), width: img.naturalWidth };
  });
  assert.ok(icon && icon.data && icon.width > 0, JSON.stringify(icon));
  assert.ok(!requests.includes('/favicon.ico'), requests.join(' '));
  await page.context().close();
});
