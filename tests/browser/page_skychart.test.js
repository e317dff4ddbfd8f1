'use strict';
// The sky chart at sunset on every kind of evening: the Moon below the
// horizon (08-03-2027 at Surabaya), at it, beside the Sun, and high up. Its
// texts never overlap each other or the discs, the plot's stay out of the
// caption band, the band's stay inside it, and the altitude scale reaches
// below the horizon when a body is under it. Both themes; the real layout's
// text boxes (getBBox), not estimates.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession } = require('./support/harness');
const { calculate } = require('./support/page');

const SURABAYA = { lat: '-7.2575', lon: '112.7521', tz: '7', elev: '5', ihtiyat: '0' };
// The month's conjunction and what its two evenings show at Surabaya (logic/hisab.js).
const EVENINGS = [
  ['2027-03-08', 'K0: Moon 2.5° below the horizon, the Sun 0.9° below'],
  ['2027-04-07', 'K0: Moon 0.7° up, at the horizon'],
  ['2026-11-09', 'K0: Moon beside the Sun, both just below the horizon'],
  ['2026-01-19', 'K0: Moon straight above the Sun; K1 at 16.5°'],
  ['2026-08-13', 'K1: Moon 20° up'],
];

let s;
let page;
before(async () => { s = await startSession(); ({ page } = await s.openPage()); });
after(async () => { if (s) await s.close(); });

function overlap(a, b) {
  const w = Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x);
  const h = Math.min(a.y + a.h, b.y + b.h) - Math.max(a.y, b.y);
  return w > 0.5 && h > 0.5;
}

async function charts() {
  return page.$$eval('#hisabReport .hisab-chart svg', (list) => list.map((svg) => {
    const box = (el) => { const b = el.getBBox(); return { x: b.x, y: b.y, w: b.width, h: b.height }; };
    const band = svg.querySelector('.sky-band');
    const discs = [...svg.querySelectorAll('.sky-plot circle')].map((c) => {
      // The Moon's disc sits in a translated group.
      const m = c.getCTM(), r = Number(c.getAttribute('r'));
      const root = svg.getCTM().inverse().multiply(m);
      return { x: root.e + Number(c.getAttribute('cx')) - r, y: root.f + Number(c.getAttribute('cy')) - r, w: 2 * r, h: 2 * r };
    });
    return {
      width: svg.viewBox.baseVal.width,
      band: box(band),
      plotTexts: [...svg.querySelectorAll('.sky-plot text')].map((t) => ({ text: t.textContent, ...box(t) })),
      captions: [...svg.querySelectorAll('.sky-caption')].map((t) => ({ text: t.textContent, ...box(t) })),
      labels: [...svg.querySelectorAll('.sky-label')].map((t) => ({ text: t.textContent, ...box(t) })),
      discs,
    };
  }));
}

for (const theme of ['dark', 'light']) {
  for (const [day, what] of EVENINGS) {
    test(`${theme}, ${day} (${what}): no text over another, nothing in the caption band`, async () => {
      await page.evaluate((th) => document.documentElement.setAttribute('data-theme', th), theme);
      const before = await page.$eval('#hisabReport', (b) => b.textContent);
      await calculate(page, { ...SURABAYA, day });
      await page.$eval('#hisabSection', (e) => e.scrollIntoView());
      await page.waitForFunction((t) => document.querySelector('#hisabReport .hisab-chart svg') &&
        document.getElementById('hisabReport').textContent !== t, before);
      const all = await charts();
      assert.equal(all.length, 2);
      for (const c of all) {
        const texts = [...c.plotTexts, ...c.captions];
        for (let i = 0; i < texts.length; i++) {
          for (let j = i + 1; j < texts.length; j++) {
            assert.ok(!overlap(texts[i], texts[j]), `"${texts[i].text}" over "${texts[j].text}"`);
          }
        }
        for (const l of c.labels) for (const d of c.discs) assert.ok(!overlap(l, d), `"${l.text}" over a disc`);
        for (const tx of c.plotTexts) assert.ok(tx.y + tx.h <= c.band.y + 0.5 && tx.x >= 0 && tx.x + tx.w <= c.width, `"${tx.text}" out of the plot`);
        for (const d of c.discs) assert.ok(d.y + d.h <= c.band.y, 'a disc in the caption band');
        for (const tx of c.captions) {
          assert.ok(tx.y >= c.band.y && tx.y + tx.h <= c.band.y + c.band.h && tx.x + tx.w <= c.width, `"${tx.text}" outside the band`);
        }
        assert.equal(c.labels.length, 2);
        // A body under the horizon: the scale goes below 0°.
        const below = c.labels.some((l) => /^(Matahari|Bulan) -/.test(l.text));
        if (below) assert.ok(c.plotTexts.some((tx) => /^-\d+°$/.test(tx.text)), 'no scale below the horizon');
      }
    });
  }
}
