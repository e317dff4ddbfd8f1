'use strict';
// The page's address across restarts, as the browser sees it: settings live
// per address, so a relaunch must come back to the same one. A launcher
// killed while the browser holds a connection open (as it does) leaves its
// side in TIME_WAIT; another program on 8753 sends every launch to the same
// fallback port, and the page says it is not on the usual address.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const net = require('node:net');
const { establishedOn, startLauncher, launchBrowser, waitForStartup } = require('./support/harness');
const { pageModule } = require('../js/support/load.js');

const { t } = pageModule('text/text.js');

const FIXED_URL = 'http://127.0.0.1:8753/';
const FALLBACK_URL = 'http://127.0.0.1:8754/';

// The theme in force, and the note about the address when it is shown and
// on top where it stands (not under another part of the layout).
async function look(page) {
  return page.evaluate(() => {
    const note = document.getElementById('originNotice');
    const r = note.getBoundingClientRect();
    const seen = !note.hidden && r.height > 0 &&
      note.contains(document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2));
    return { theme: document.documentElement.getAttribute('data-theme'), notice: seen ? note.textContent : null };
  });
}

let browser;
const launchers = [];
before(async () => { browser = await launchBrowser(); });
after(async () => {
  for (const l of launchers) await l.stop();
  if (browser) await browser.close();
});

async function launch() {
  const l = await startLauncher();
  launchers.push(l);
  return l;
}

// Loads the page, chooses the light theme (stored for this address), then
// kills the launcher with the browser's connections still open and launches
// again; the same page reloaded must find its theme.
async function restartKeepsTheTheme(wantUrl) {
  const first = await launch();
  assert.equal(first.url, wantUrl);
  const context = await browser.newContext({ timezoneId: 'Asia/Jakarta', locale: 'id-ID', colorScheme: 'dark' });
  const page = await context.newPage();
  await page.goto(first.url);
  await waitForStartup(page);
  await page.selectOption('#theme', 'light');
  const before = await look(page);
  assert.equal(before.theme, 'light');
  const port = Number(new URL(wantUrl).port);
  assert.ok(establishedOn(port) > 0, 'the browser holds no connection open: the case is not shown');
  await first.kill();

  const second = await launch();
  assert.equal(second.url, wantUrl);
  await page.reload();
  await waitForStartup(page);
  const after = await look(page);
  assert.equal(after.theme, 'light');
  await context.close();
  await second.kill();
  return after;
}

test('a relaunch right after a killed launcher serves on 8753 and the page finds its saved theme', async () => {
  const seen = await restartKeepsTheTheme(FIXED_URL);
  assert.equal(seen.notice, null);
});

test('with another program on 8753, launches land on the same fallback port and the page says so', async () => {
  const other = net.createServer((s) => {
    s.on('error', () => {});
    s.once('data', () => s.end('HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok'));
  });
  await new Promise((resolve, reject) => {
    other.once('error', reject);
    other.listen({ host: '127.0.0.1', port: 8753 }, resolve);
  });
  try {
    const seen = await restartKeepsTheTheme(FALLBACK_URL);
    assert.equal(seen.notice, t('notice.port', { port: 8754, fixed: 8753 }));
  } finally {
    await new Promise((resolve) => other.close(resolve));
  }
});
