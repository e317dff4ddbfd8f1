'use strict';
// The hilal visibility map in the served page: drawn in both themes and at
// phone width, cell values under the pointer equal to the engine's own calls,
// the download, computing with the launcher gone, and cancellation.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startSession } = require('./support/harness');
const { calculate } = require('./support/page');
const { pageModule } = require('../js/support/load.js');

const { HILAL_COLORS } = pageModule('ui/map/painter.js');
const { digits, signed } = pageModule('logic/format.js');
const { dateTimeText } = pageModule('logic/format.js');

const SHOTS = process.env.VK_SHOTS || path.join(require('node:os').tmpdir(), 'vk-hilal-shots');
const MARCH = { day: '2026-03-10', lat: '-6.2', lon: '106.8167', tz: '7', elev: '0' };

let s;
// One page with the map of 19 March 2026 computed, shared by the tests that only look.
let shared;
test.before(async () => {
  s = await startSession();
  shared = await s.openPage({ viewport: { width: 1280, height: 800 } });
  await run(shared.page);
  await mapDone(shared.page);
});
test.after(async () => { if (s) await s.close(); });

// The map starts once its section has been in view, as a reader scrolls to it.
async function mapDone(page) {
  await page.$eval('#hilalMapSection', (e) => e.scrollIntoView());
  await page.waitForFunction(() => /^Selesai/.test(document.getElementById('hilalMapStatus').textContent),
    null, { timeout: 300000 });
}

async function run(page, fields = MARCH) {
  await page.fill('#day', fields.day);
  const st = await calculate(page, fields);
  assert.equal(st.cls, 'ok', st.text);
  await page.$eval('#hilalMapSection', (e) => e.scrollIntoView());
}

// The canvas colour at a point of the globe, [r, g, b].
function pixelAt(page, lat, lon) {
  return page.evaluate(([la, lo]) => {
    const c = document.getElementById('hilalMapCanvas');
    const x = Math.floor((lo + 180) / 360 * c.width);
    const y = Math.floor((90 - la) / 180 * c.height);
    return Array.from(c.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3));
  }, [lat, lon]);
}

test('the map is drawn in both themes and at phone width, the witness in a KHGT cell', async () => {
  const { page, errors } = shared;
  fs.mkdirSync(SHOTS, { recursive: true });
  // The sampled PKG 1 witness of 1 Syawal 1447 H, (-25, -85).
  const result = await page.$eval('#hilalMapResult', (e) => e.textContent);
  assert.match(result, /PKG 1, awal bulan 20-03-2026; saksi -25\.000°, -85\.000°/);
  for (const [theme, width, height] of [['dark', 1280, 800], ['light', 1280, 800], ['dark', 390, 844], ['light', 390, 844]]) {
    await page.setViewportSize({ width, height });
    await page.selectOption('#theme', theme);
    // The witness is drawn as a ring over its cell: the cell shows just beside
    // the centre, in the KHGT colour of the theme once the cells are repainted.
    await page.waitForFunction((rgb) => {
      const c = document.getElementById('hilalMapCanvas');
      const x = Math.floor((-84.9 + 180) / 360 * c.width);
      const y = Math.floor((90 + 25) / 180 * c.height);
      return String(Array.from(c.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3))) === rgb;
    }, String(HILAL_COLORS[theme].khgt), { timeout: 60000 });
    // Nothing sticks out sideways at phone width.
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    assert.ok(overflow <= 0, `page wider than the viewport by ${overflow}px`);
    await page.$eval('#hilalMapSection', (e) => e.scrollIntoView());
    await page.screenshot({ path: path.join(SHOTS, `hilal-${theme}-${width}.png`) });
    await (await page.$('#hilalMapSection')).screenshot({ path: path.join(SHOTS, `hilal-section-${theme}-${width}.png`) });
  }
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.selectOption('#theme', 'dark');
  assert.deepEqual(errors, []);
});

test('a cell under the pointer shows the engine\'s own sunset, altitude and elongation', async () => {
  const { page } = shared;
  await page.$eval('#hilalMapCanvas', (e) => e.scrollIntoView());
  const box = await (await page.$('#hilalMapCanvas')).boundingBox();
  // The point (-30.0, -60.0), at the centre of its 0.5° cell.
  await page.mouse.move(box.x + (120 / 360) * box.width, box.y + (120 / 180) * box.height);
  const info = await page.$eval('#hilalMapInfo', (e) => e.textContent);
  // The engine in the page, the page's number forms in Node.
  const [t, p] = await page.evaluate(() => {
    const sunset = JPL.scanSunset('2026-03-19', -30, -60);
    return [sunset, JPL.positions(sunset, -30, -60, 0)];
  });
  const want = { utc: dateTimeText(t, 0), local: dateTimeText(t, 7), geo: signed(p.geo), elong: digits(p.elong) };
  assert.ok(info.startsWith('Sel 0.5° • lintang -30°, bujur -60° • Magrib ' + want.utc + ' UTC • ' + want.local + ' WIB'), info);
  assert.ok(info.includes('tinggi ' + want.geo + '° • elongasi ' + want.elong + '°'), info);
});

test('"Unduh PNG" saves the map with its title as a PNG', async () => {
  const { page } = shared;
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#hilalMapPng')]);
  assert.equal(download.suggestedFilename(), 'peta-hilal-2026-03-19.png');
  const file = path.join(SHOTS, 'peta-hilal-2026-03-19.png');
  fs.mkdirSync(SHOTS, { recursive: true });
  await download.saveAs(file);
  const bytes = fs.readFileSync(file);
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  // Width 1440 and a title band above the 720-pixel map (PNG IHDR, big-endian).
  assert.equal(bytes.readUInt32BE(16), 1440);
  assert.ok(bytes.readUInt32BE(20) > 720);
});

// Counts the blocks handed to the map's Workers and not answered yet
// (window.__blocksOut), through the browser's Worker wrapped before the page
// loads; the first message to each Worker (the kernel) asks for no answer.
function countBlocks(page) {
  return page.addInitScript(() => {
    window.__blocksOut = 0;
    const BrowserWorker = window.Worker;
    window.Worker = class extends BrowserWorker {
      constructor(...args) {
        super(...args);
        this.addEventListener('message', () => { window.__blocksOut--; });
      }

      postMessage(message, ...rest) {
        if (message && message.id !== undefined) window.__blocksOut++;
        return super.postMessage(message, ...rest);
      }
    };
  });
}

// The whole canvas as a PNG data URL, and how many of its pixels have the
// exact colour of a cell class (below the horizon, Neo-MABIMS, KHGT).
function canvasState(page, colors) {
  return page.evaluate((cls) => {
    const c = document.getElementById('hilalMapCanvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let cells = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (cls.some(([r, g, b]) => d[i] === r && d[i + 1] === g && d[i + 2] === b)) cells++;
    }
    return { png: c.toDataURL(), cells };
  }, [colors.below, colors.mabims, colors.khgt]);
}

test('a cancelled map leaves no stale drawing', async () => {
  const { page } = await s.openPage({ viewport: { width: 1280, height: 800 }, before: countBlocks });
  const colors = HILAL_COLORS.dark;
  await run(page);
  // Cancel while blocks are out: editing a field stops the map.
  await page.waitForFunction(() => window.__blocksOut > 0, null, { timeout: 60000 });
  await page.fill('#lat', '-7');
  assert.match(await page.$eval('#hilalMapStatus', (e) => e.textContent), /^Peta dihentikan/);
  const cancelled = await canvasState(page, colors);
  assert.equal(cancelled.cells, 0, 'cells left on the canvas by the cancel');
  // Answers still in flight are dropped: once they are back and two frames
  // are drawn, the canvas is still as the cancel left it.
  await page.waitForFunction(() => window.__blocksOut === 0, null, { timeout: 60000 });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const later = await canvasState(page, colors);
  assert.equal(later.cells, 0, 'cells painted after the cancel');
  assert.ok(later.png === cancelled.png, 'the canvas changed after the cancel');
  assert.deepEqual(await pixelAt(page, -25, -84.9), colors.none);
  assert.equal(await page.$eval('#hilalMapResult', (e) => e.textContent), '');
  // Switching the evening mid-map: only the new evening's cells are painted.
  await calculate(page);
  await page.click('#hilalMapEve1');
  await mapDone(page);
  assert.equal(await page.$eval('#hilalMapEve1', (e) => e.getAttribute('aria-pressed')), 'true');
  // One line, the next evening's: the conjunction evening's starts with the sampled decision.
  assert.match(await page.$eval('#hilalMapResult', (e) => e.textContent), /^Peta 0\.5°: [^\n]*$/);
  // The map kept is of the evening after the conjunction date.
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#hilalMapPng')]);
  assert.equal(download.suggestedFilename(), 'peta-hilal-2026-03-20.png');
  await page.context().close();
});

// A pick with the mouse or a finger fires input and change on the list, as
// selectOption does; by keyboard the pick counts at Enter. Each is one run.
test('a city chosen from the list draws the map, by mouse and by keyboard', async () => {
  for (const how of ['pointer', 'keyboard']) {
    const { page, errors } = await s.openPage({ viewport: { width: 1280, height: 800 } });
    await page.fill('#day', MARCH.day);
    await page.fill('#citySearch', 'semarang');
    const value = await page.$eval('#city', (el) => el.options[1].value);
    if (how === 'pointer') {
      await page.selectOption('#city', value);
    } else {
      await page.focus('#city');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Enter');
    }
    assert.equal(await page.$eval('#city', (el) => el.value), value, how);
    assert.equal(await page.$eval('#status', (el) => el.className), 'ok', how);
    await mapDone(page);
    assert.match(await page.$eval('#hilalMapResult', (e) => e.textContent), /PKG 1, awal bulan 20-03-2026/, how);
    assert.deepEqual(errors, [], how);
    await page.context().close();
  }
});

// Last: it stops the session's own launcher (a second launcher would only hand
// over to the first and exit, proving nothing).
test('the map computes after the launcher has been stopped', async () => {
  const { page, errors } = await s.openPage({ viewport: { width: 1280, height: 800 } });
  await s.launcher.stop();
  assert.equal(await page.evaluate(() => fetch('/').then(() => 'served', () => 'gone')), 'gone');
  await run(page, { ...MARCH, day: '2026-02-10' });
  await mapDone(page);
  const result = await page.$eval('#hilalMapResult', (e) => e.textContent);
  assert.match(result, /PKG 2, awal bulan 18-02-2026/);
  assert.deepEqual(errors, []);
});

// For a newcomer: a sentence for Indonesia, the witness by a place's name,
// a region to zoom to, cell values by keyboard, the whole legend in the PNG.
test('the map for a newcomer: Indonesia in one sentence, named witness, zoom, keyboard, full PNG legend', async () => {
  const { page } = shared;
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.selectOption('#theme', 'dark');
  // source: the announced 1 Syawal 1447 H, Sabtu 21-03-2026 (sidang isbat 19-03-2026, no place meeting
  // Neo-MABIMS), and Muhammadiyah's KHGT, Jumat 20-03-2026.
  const summary = await page.$eval('#hilalMapSummary', (e) => e.textContent);
  assert.ok(summary.startsWith('Di Indonesia, Magrib 29 Ramadan, Kamis, 19-03-2026: hilal belum memenuhi kriteria Neo-MABIMS'), summary);
  assert.ok(summary.includes('menurut KHGT 1 Syawal 1447 H jatuh pada Jumat, 20-03-2026, menurut Neo-MABIMS ' +
    '(hisab pemerintah) pada Sabtu, 21-03-2026.'), summary);

  // The witness (-25, -85) named by the nearest row of the city table, found
  // here by the spherical law of cosines.
  const cities = require('../js/support/load.js').pageModule('logic/location.js').parseCityTable(fs.readFileSync(path.join(__dirname, '../../web/page/cities.json'), 'utf8'));
  const R = Math.PI / 180;
  const arc = (a, b) => Math.acos(Math.min(1, Math.sin(a.lat * R) * Math.sin(b.lat * R) +
    Math.cos(a.lat * R) * Math.cos(b.lat * R) * Math.cos((a.lon - b.lon) * R)));
  const w = { lat: -25, lon: -85 };
  const nearest = cities.reduce((best, c) => (arc(w, c) < arc(w, best) ? c : best));
  const result = await page.$eval('#hilalMapResult', (e) => e.textContent);
  assert.ok(result.includes('saksi -25.000°, -85.000° [±'), result);
  assert.ok(result.includes(' km dari ' + nearest.label + ' di ' + nearest.lat.toFixed(3) + '°, ' + nearest.lon.toFixed(3) + '°]'), result);

  // Zoom to Indonesia (92° E to 144° E, 26° of latitude about 2.5° S): the
  // canvas shows that region, and the pointer over Jakarta reads Jakarta's cell.
  await page.selectOption('#hilalMapZoom', 'indonesia');
  const at = await page.evaluate(() => {
    const c = document.getElementById('hilalMapCanvas').getBoundingClientRect();
    return { x: c.left + (106.8167 - 92) / 52 * c.width, y: c.top + (10.5 + 6.2) / 26 * c.height };
  });
  await page.mouse.move(at.x, at.y);
  assert.match(await page.$eval('#hilalMapInfo', (e) => e.textContent), /^Sel 0\.5° • lintang -6(\.5)?°, bujur 10[67](\.5)?° • /);
  // The canvas itself is redrawn for the region: the place marker (red) sits over Jakarta.
  await page.waitForFunction(([x, y]) => {
    const c = document.getElementById('hilalMapCanvas');
    const r = c.getBoundingClientRect();
    const px = Math.floor((x - r.left) / r.width * c.width);
    const py = Math.floor((y - r.top) / r.height * c.height);
    const [red, green, blue] = c.getContext('2d').getImageData(px, py, 1, 1).data;
    return red > 180 && green < 90 && blue < 90;
  }, [at.x, at.y], { timeout: 5000 });

  // Keyboard: the first arrow reads the place's cell, the next moves one cell east.
  await page.focus('#hilalMapCanvas');
  await page.keyboard.press('ArrowUp');
  const first = await page.$eval('#hilalMapInfo', (e) => e.textContent);
  await page.keyboard.press('ArrowRight');
  const second = await page.$eval('#hilalMapInfo', (e) => e.textContent);
  const lonOf = (t) => Number(t.match(/bujur (-?[\d.]+)°/)[1]);
  assert.match(first, /^Sel 0\.5° • lintang -6(\.5)?°, bujur 10[67](\.5)?° • Magrib /);
  // The cell is named by the nearest place of the city table, as the witness is.
  assert.match(first, / • (di |±[\d.]+ km dari )Indonesia — [^•]+ -?\d+\.\d{3}°, \d+\.\d{3}°$/, first);
  assert.equal(lonOf(second) - lonOf(first), 0.5, second);
  await page.selectOption('#hilalMapZoom', 'world');

  // The PNG: every legend line of the page, wrapped in rows under the map.
  const lines = await page.$$eval('.hilal-legend li', (l) => l.filter((li) => li.style.display !== 'none').length);
  assert.ok(lines >= 9, String(lines));
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#hilalMapPng')]);
  const file = path.join(SHOTS, 'newcomer.png');
  await download.saveAs(file);
  const bytes = fs.readFileSync(file);
  // Title band 120, map 720, at least three legend rows of 36 px.
  assert.ok(bytes.readUInt32BE(20) >= 120 + 720 + 20 + 3 * 36, String(bytes.readUInt32BE(20)));
});
