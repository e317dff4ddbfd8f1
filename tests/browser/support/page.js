'use strict';
// Small readers and writers for the served page, shared by the browser suites.

const PRAYERS = ['Subuh', 'Zuhur', 'Asar', 'Magrib', 'Isya'];

// Writes the given settings fields (ids as keys, texts as values) as a user would.
async function fillFields(page, fields) {
  for (const [id, value] of Object.entries(fields)) {
    if (id === 'asr') await page.selectOption('#asr', value);
    else await page.fill('#' + id, value);
  }
}

// Fills the fields, presses "Hitung Jadwal" and returns the status line.
async function calculate(page, fields = {}) {
  await fillFields(page, fields);
  await page.click('#calc');
  return status(page);
}

async function status(page) {
  return page.$eval('#status', (el) => ({ text: el.textContent, cls: el.className }));
}

async function cardTimes(page) {
  return page.evaluate((names) => names.map((n) => document.getElementById('time' + n).textContent), PRAYERS);
}

// The caption of the card marked is-current and is-next (null when none).
async function marks(page) {
  return page.evaluate(() => {
    const cap = (cls) => {
      const all = document.querySelectorAll('.timeCard.' + cls);
      if (all.length > 1) return 'several';
      return all.length ? all[0].firstElementChild.textContent : null;
    };
    return { current: cap('is-current'), next: cap('is-next') };
  });
}

// [[label, value], ...] of a metric list.
async function metricRows(page, id) {
  return page.$$eval('#' + id + ' .metric', (rows) =>
    rows.map((r) => [r.firstElementChild.textContent, r.lastElementChild.textContent]));
}

// Cell texts of a table body, row by row.
async function tableRows(page, id) {
  return page.$$eval('#' + id + ' tr', (rows) =>
    rows.map((r) => Array.from(r.cells, (c) => c.textContent)));
}

async function text(page, id) {
  return page.$eval('#' + id, (el) => el.textContent);
}

// Gives the device a position as the browser would: once the page's own
// request at start-up has been refused (no permission yet), grants the
// permission, places the device, presses the GPS button and waits until the
// page has taken the position. coords: {latitude, longitude, accuracy}.
async function placeDevice(page, coords) {
  await page.waitForFunction(() => /^Izin\/lokasi tidak tersedia: /.test(document.getElementById('gpsInfo').textContent));
  await page.context().grantPermissions(['geolocation']);
  await page.context().setGeolocation(coords);
  await page.click('#gpsButton');
  await page.waitForFunction(() => /^Lokasi perangkat: /.test(document.getElementById('gpsInfo').textContent));
}

// How a section sits on a phone (390 × 844, then back to the default size):
// overflow, how far the page scrolls sideways; outside, what runs past the
// screen's edge outside any box that scrolls; tall, the row labels and cells
// whose text takes more than two lines.
async function phoneFit(page, sel) {
  await page.setViewportSize({ width: 390, height: 844 });
  const fit = await page.$eval(sel, (root) => {
    const scrolled = (el) => {
      for (let p = el.parentElement; p && p !== document.body; p = p.parentElement) {
        if (['auto', 'scroll', 'hidden'].includes(getComputedStyle(p).overflowX)) return true;
      }
      return false;
    };
    const lines = (el) => {
      const r = document.createRange();
      r.selectNodeContents(el);
      return new Set([...r.getClientRects()].filter((x) => x.width > 0).map((x) => Math.round(x.bottom))).size;
    };
    const outside = [...root.querySelectorAll('*')].filter((el) => {
      const r = el.getBoundingClientRect();
      return r.width > 0 && r.right > window.innerWidth + 1 && !scrolled(el);
    }).map((el) => el.tagName + (el.id ? '#' + el.id : '') + ' ' + el.textContent.slice(0, 40));
    const tall = [...root.querySelectorAll('th, td')].filter((c) => lines(c) > 2).map((c) => c.textContent);
    return { overflow: document.documentElement.scrollWidth - window.innerWidth, outside, tall };
  });
  await page.setViewportSize({ width: 1280, height: 720 });
  return fit;
}

// For openPage's `before`: a browser with no geolocation at all, so the place
// is the one the test types.
function noGeolocation(page) {
  return page.addInitScript(() => {
    Object.defineProperty(navigator, 'geolocation', { configurable: true, value: undefined });
  });
}

module.exports = { PRAYERS, noGeolocation, phoneFit, fillFields, calculate, status, cardTimes, marks, metricRows, tableRows, text, placeDevice };
