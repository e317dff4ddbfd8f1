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

async function mapDone(page) {
  await page.waitForFunction(() => /^Selesai/.test(document.getElementById('hilalMapStatus').textContent),
    null, { timeout: 300000 });
}

async function run(page, fields = MARCH) {
  await page.fill('#day', fields.day);
  const st = await calculate(page, fields);
  assert.equal(st.cls, 'ok', st.text);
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
    await page.waitForFunction((t) => {
      const c = document.getElementById('hilalMapCanvas');
      const x = Math.floor((-84.9 + 180) / 360 * c.width);
      const y = Math.floor((90 + 25) / 180 * c.height);
      return String(Array.from(c.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3))) === String(HILAL_COLORS[t].khgt);
    }, theme, { timeout: 60000 });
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
  const want = await page.evaluate(() => {
    const t = JPL.scanSunset('2026-03-19', -30, -60);
    const p = JPL.positions(t, -30, -60, 0);
    return { utc: localFormat(t, 0).slice(0, 16), local: localFormat(t, 7).slice(0, 16), geo: signed(p.geo), elong: digits(p.elong) };
  });
  assert.ok(info.startsWith('Sel 0.5° • lintang -30°, bujur -60° • Magrib ' + want.utc + ' UTC • ' + want.local + ' UTC+7'), info);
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

test('a cancelled map leaves no stale drawing', async () => {
  const { page } = await s.openPage({ viewport: { width: 1280, height: 800 } });
  const colors = await page.evaluate(() => HILAL_COLORS.dark);
  await run(page);
  // Cancel while the first blocks are out: editing a field stops the map.
  await page.fill('#lat', '-7');
  assert.match(await page.$eval('#hilalMapStatus', (e) => e.textContent), /^Peta dihentikan/);
  // Answers still in flight are dropped: after they are back, the cells stay empty.
  await page.waitForFunction(() => hilalPool.every((w) => !w.busy));
  await page.waitForTimeout(200);
  const painted = await page.evaluate(() => hilalLayer.img.data.some((v, i) => i % 4 === 3 && v !== 0));
  assert.equal(painted, false);
  assert.deepEqual(await pixelAt(page, -25, -84.9), colors.none);
  assert.equal(await page.$eval('#hilalMapResult', (e) => e.textContent), '');
  // Switching the evening mid-map: only the new evening's cells are painted.
  await calculate(page);
  await page.click('#hilalMapEve1');
  await mapDone(page);
  assert.equal(await page.evaluate(() => hilalMap.evening), 1);
  const day = await page.evaluate(() => hilalMap.day);
  assert.equal(day, '2026-03-20');
  assert.match(await page.$eval('#hilalMapResult', (e) => e.textContent), /^Peta 0\.5°: /);
  await page.context().close();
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
