'use strict';
// The hilal map's layer control: each layer draws a cell in the colour of its
// own class, its legend lists its classes, in both themes and at phone width;
// switching back needs no new computation.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startSession } = require('./support/harness');
const { calculate } = require('./support/page');
const { pageModule, freshEngine } = require('../js/support/load.js');

const { HIJRI_JUDGED, HIJRI_VISIBILITY } = pageModule('logic/criteria.js');
const { t } = pageModule('text/text.js');
const { HILAL_COLORS } = pageModule('ui/map/painter.js');
const { crescentFigures } = pageModule('logic/crescent.js');

const SHOTS = process.env.VK_SHOTS || path.join(require('node:os').tmpdir(), 'vk-hilal-shots');
const MARCH = { day: '2026-03-10', lat: '-6.2', lon: '106.8167', tz: '7', elev: '0' };
// A cell of the evening of 19 March 2026 well inside the KHGT region, read
// just beside its centre (the sampled witness's ring covers the centre).
const CELL = { lat: -25, lon: -85, day: '2026-03-19' };
// One that meets Neo-MABIMS and not KHGT (geocentric 4.2°, elongation 11°).
const MABIMS_ONLY = { lat: -25, lon: -40, day: '2026-03-19' };

// The class colour each visibility layer should show there, from the engine in Node.
function expectedColors() {
  const J = freshEngine();
  const f = crescentFigures(J, J.scanSunset(CELL.day, CELL.lat, CELL.lon), CELL.lat, CELL.lon);
  const out = {};
  for (const c of HIJRI_VISIBILITY) {
    const k = c.classes[c.classOf(c.value(f))];
    out[c.id] = { dark: String(k.colors.dark), light: String(k.colors.light) };
  }
  for (const id of ['khgt', 'mabims', 'nu', 'persis', 'mabims238', 'wujud']) out[id] = { dark: String(HILAL_COLORS.dark[id]), light: String(HILAL_COLORS.light[id]) };
  return out;
}

async function mapDone(page) {
  await page.waitForFunction(() => /^Selesai/.test(document.getElementById('hilalMapStatus').textContent),
    null, { timeout: 600000 });
}

function pixelAt(page, cell) {
  return page.evaluate(([lat, lon]) => {
    const c = document.getElementById('hilalMapCanvas');
    const x = Math.floor((lon + 0.1 + 180) / 360 * c.width);
    const y = Math.floor((90 - lat) / 180 * c.height);
    return String(Array.from(c.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, [cell.lat, cell.lon]);
}

function cellColor(page, rgb, cell = CELL) {
  return page.waitForFunction(([want, lat, lon]) => {
    const c = document.getElementById('hilalMapCanvas');
    const x = Math.floor((lon + 0.1 + 180) / 360 * c.width);
    const y = Math.floor((90 - lat) / 180 * c.height);
    return String(Array.from(c.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3))) === want;
  }, [rgb, cell.lat, cell.lon], { timeout: 60000 });
}

test('each layer draws its classes with its own legend, in both themes', async () => {
  const want = expectedColors();
  const s = await startSession();
  try {
    const { page, errors } = await s.openPage({ viewport: { width: 1280, height: 800 } });
    await page.fill('#day', MARCH.day);
    const st = await calculate(page, MARCH);
    assert.equal(st.cls, 'ok', st.text);
    await page.$eval('#hilalMapSection', (e) => e.scrollIntoView());
    await mapDone(page);
    const options = await page.$$eval('#hilalMapLayer option', (os) => os.map((o) => [o.value, o.textContent]));
    // One layer per registry entry, the first (KHGT) shown at start.
    assert.deepEqual(options, HIJRI_JUDGED.map((c) => [c.id, c.name]));
    assert.deepEqual(options.map(([id]) => id), ['khgt', 'persis', 'mabims', 'nu', 'mabims238', 'wujud', 'odeh', 'yallop']);
    fs.mkdirSync(SHOTS, { recursive: true });
    for (const layer of ['odeh', 'yallop', 'wujud', 'persis', 'nu', 'mabims238', 'mabims', 'khgt']) {
      await page.selectOption('#hilalMapLayer', layer);
      await mapDone(page);
      const legend = await page.$$eval('.hilal-legend li[data-layer]', (ls) => ls.map((l) => l.textContent));
      const crit = HIJRI_VISIBILITY.find((c) => c.id === layer);
      if (crit) {
        assert.equal(legend.length, crit.classes.length + 1, layer);
        assert.ok(legend[0].startsWith(crit.name + ': '), legend[0]);
        crit.classes.forEach((k, n) => assert.equal(legend[n + 1], t('crit.class', { crit: crit.id, cls: k.id })));
      } else {
        const name = HIJRI_JUDGED.find((c) => c.id === layer).name;
        assert.ok(legend.length === 1 && legend[0].startsWith(name + ': '), legend.join('|'));
      }
      for (const [theme, width, height] of [['dark', 1280, 800], ['light', 1280, 800], ['dark', 390, 844], ['light', 390, 844]]) {
        await page.setViewportSize({ width, height });
        await page.selectOption('#theme', theme);
        await cellColor(page, want[layer][theme]);
        // A cell short of KHGT that meets Neo-MABIMS: coloured on that layer only.
        if (layer === 'mabims') {
          await cellColor(page, want.mabims[theme], MABIMS_ONLY);
          // A KHGT cell read on this layer says Neo-MABIMS holds there too.
          await page.$eval('#hilalMapCanvas', (e) => e.scrollIntoView({ block: 'center' }));
          const box = await (await page.$('#hilalMapCanvas')).boundingBox();
          await page.mouse.move(box.x + (CELL.lon + 0.1 + 180) / 360 * box.width, box.y + (90 - CELL.lat - 0.1) / 180 * box.height);
          assert.match(await page.$eval('#hilalMapInfo', (e) => e.textContent), /KHGT terpenuhi • Neo-MABIMS juga terpenuhi( •|$)/);
        }
        // A threshold's layer reads its own verdict beside the cell's class.
        if (layer === 'mabims238') {
          await page.$eval('#hilalMapCanvas', (e) => e.scrollIntoView({ block: 'center' }));
          const box = await (await page.$('#hilalMapCanvas')).boundingBox();
          await page.mouse.move(box.x + (CELL.lon + 0.1 + 180) / 360 * box.width, box.y + (90 - CELL.lat - 0.1) / 180 * box.height);
          assert.match(await page.$eval('#hilalMapInfo', (e) => e.textContent), /KHGT terpenuhi • MABIMS 2-3-8 juga terpenuhi( •|$)/);
        }
        if (layer === 'khgt') {
          const px = await pixelAt(page, MABIMS_ONLY);
          assert.ok(px !== want.khgt[theme] && px !== want.mabims[theme], px);
        }
        // The legend's swatches follow the theme.
        const sw = await page.$$eval('.hilal-legend li[data-layer] .hilal-sw', (es) => es.map((e) => e.style.background));
        assert.ok(sw.every((b) => /^rgb\(/.test(b)), sw.join('|'));
        await (await page.$('#hilalMapSection')).screenshot({ path: path.join(SHOTS, `layer-${layer}-${theme}-${width}.png`) });
      }
      await page.setViewportSize({ width: 1280, height: 800 });
      await page.selectOption('#theme', 'dark');
    }
    // Back to a visibility layer: repainted from the figures held, no new map.
    await page.selectOption('#hilalMapLayer', 'yallop');
    assert.match(await page.$eval('#hilalMapStatus', (e) => e.textContent), /^Selesai/);
    await cellColor(page, want.yallop.dark);
    assert.deepEqual(errors, []);
  } finally {
    await s.close();
  }
});
