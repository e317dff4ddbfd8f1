'use strict';
// The theme selector and its stored choice under "vendrakoli_theme".
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startSession, waitForStartup } = require('./support/harness');

const DARK_BG = 'rgb(16, 29, 48)'; // #101d30
const LIGHT_BG = 'rgb(234, 241, 247)'; // #eaf1f7

let s;
before(async () => { s = await startSession(); });
after(async () => { if (s) await s.close(); });

async function look(page) {
  return page.evaluate(() => {
    const sel = document.getElementById('theme');
    return {
      choice: sel.value,
      shown: sel.options[sel.selectedIndex].textContent,
      theme: document.documentElement.getAttribute('data-theme'),
      stored: localStorage.getItem('vendrakoli_theme'),
      bg: getComputedStyle(document.body).backgroundColor,
      scheme: getComputedStyle(document.documentElement).colorScheme,
    };
  });
}

// A media change reaches the page as an event, a moment after the emulation.
async function settles(page, theme) {
  await page.waitForFunction((t) => document.documentElement.getAttribute('data-theme') === t, theme, { timeout: 20000 })
    .catch(() => {});
  return look(page);
}

test('first visit: dark, and "dark" is stored', async () => {
  const { page } = await s.openPage({ colorScheme: 'light' });
  assert.deepEqual(await look(page),
    { choice: 'dark', shown: 'Gelap', theme: 'dark', stored: 'dark', bg: DARK_BG, scheme: 'dark' });
  await page.context().close();
});

test('"light" applies at once and survives a reload, whatever the device does', async () => {
  const { page } = await s.openPage({ colorScheme: 'dark' });
  await page.selectOption('#theme', 'light');
  assert.deepEqual(await look(page),
    { choice: 'light', shown: 'Terang', theme: 'light', stored: 'light', bg: LIGHT_BG, scheme: 'light' });
  await page.reload();
  await waitForStartup(page);
  assert.deepEqual(await look(page),
    { choice: 'light', shown: 'Terang', theme: 'light', stored: 'light', bg: LIGHT_BG, scheme: 'light' });
  await page.emulateMedia({ colorScheme: 'dark' });
  assert.equal((await settles(page, 'dark')).theme, 'light');
  await page.context().close();
});

test('"system" follows the device\'s colour scheme live', async () => {
  const { page } = await s.openPage({ colorScheme: 'light' });
  await page.selectOption('#theme', 'system');
  assert.deepEqual(await look(page),
    { choice: 'system', shown: 'Sesuai sistem', theme: 'light', stored: 'system', bg: LIGHT_BG, scheme: 'light' });
  await page.emulateMedia({ colorScheme: 'dark' });
  const dark = await settles(page, 'dark');
  assert.deepEqual([dark.theme, dark.bg, dark.stored], ['dark', DARK_BG, 'system']);
  await page.emulateMedia({ colorScheme: 'light' });
  assert.equal((await settles(page, 'light')).theme, 'light');
  // Kept across a reload, and read afresh from the device.
  await page.emulateMedia({ colorScheme: 'dark' });
  await page.reload();
  await waitForStartup(page);
  assert.deepEqual(await look(page),
    { choice: 'system', shown: 'Sesuai sistem', theme: 'dark', stored: 'system', bg: DARK_BG, scheme: 'dark' });
  await page.context().close();
});

test('"dark" ignores the device\'s scheme', async () => {
  const { page } = await s.openPage({ colorScheme: 'dark' });
  await page.selectOption('#theme', 'light');
  await page.selectOption('#theme', 'dark');
  await page.emulateMedia({ colorScheme: 'light' });
  assert.deepEqual(await settles(page, 'light'),
    { choice: 'dark', shown: 'Gelap', theme: 'dark', stored: 'dark', bg: DARK_BG, scheme: 'dark' });
  await page.context().close();
});

test('storage that refuses every access: dark, and the choice still works', async () => {
  const { page, errors } = await s.openPage({
    colorScheme: 'light',
    before: (p) => p.addInitScript(() => {
      const refuse = () => { throw new DOMException('refused', 'SecurityError'); };
      Storage.prototype.getItem = refuse;
      Storage.prototype.setItem = refuse;
    }),
  });
  const state = () => page.evaluate(() => [document.getElementById('theme').value, document.documentElement.getAttribute('data-theme')]);
  assert.deepEqual(await state(), ['dark', 'dark']);
  await page.selectOption('#theme', 'system');
  assert.deepEqual(await state(), ['system', 'light']);
  assert.equal(await page.$eval('#status', (el) => el.textContent !== ''), true, 'start-up went on');
  assert.deepEqual(errors, []);
  await page.context().close();
});
