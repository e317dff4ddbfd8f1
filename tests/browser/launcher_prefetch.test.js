'use strict';
// Only the user's own loads of the page keep the launcher alive: a page of
// another origin (another loopback port) whose speculation rules have the
// browser prefetch or prerender the page sends a navigation's request with
// Sec-Purpose, and that must not stamp the activity clock. The asset server
// here is the launcher's own, in a program that tells each stamp
// (tests/cpp/launcher/stamp_server.cpp).
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const http = require('node:http');
const path = require('node:path');
const readline = require('node:readline');
const { spawn } = require('node:child_process');
const { ROOT, launchBrowser } = require('./support/harness');

const STAMP_SERVER = process.env.VK_STAMP_SERVER || path.join(ROOT, 'build/tests/cpp/stamp_server');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(what, ok, ms = 20000) {
  const end = Date.now() + ms;
  while (!ok()) {
    if (Date.now() > end) throw new Error('timed out: ' + what);
    await sleep(20);
  }
}

let server; // { url, stamps(), stop() }
let other; // the other origin's server
let rules = {}; // what the other origin's page asks the browser to do
let browser;

before(async () => {
  const child = spawn(STAMP_SERVER, [], { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = [];
  const rl = readline.createInterface({ input: child.stdout });
  const first = new Promise((resolve) => rl.once('line', resolve));
  rl.on('line', (l) => lines.push(l));
  const m = /^port (\d+)$/.exec(await first);
  assert.ok(m, 'the stamp server named no port');
  server = {
    url: `http://127.0.0.1:${m[1]}/`,
    stamps: () => lines.filter((l) => l === 'stamp').length,
    stop: () => new Promise((resolve) => { child.once('exit', resolve); child.stdin.end(); }),
  };
  other = http.createServer((req, res) => {
    res.setHeader('Content-Type', 'text/html; charset=utf-8');
    res.end('<!doctype html><title>Another site</title><p>Another site.</p>' +
      `<script type="speculationrules">${JSON.stringify(rules)}</script>`);
  });
  await new Promise((resolve) => other.listen(0, '127.0.0.1', resolve));
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (other) other.close();
  if (server) await server.stop();
});

for (const action of ['prefetch', 'prerender']) {
  test(`a ${action} of the page by another origin does not count as a page load`, async () => {
    rules = { [action]: [{ source: 'list', urls: [server.url], eagerness: 'immediate' }] };
    const context = await browser.newContext();
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    let fetched = false;
    // The browser's own report that the page's answer has arrived.
    cdp.on('Preload.prefetchStatusUpdated', (e) => {
      if (e.prefetchUrl === server.url && e.status === 'Ready') fetched = true;
    });
    await cdp.send('Preload.enable');
    const stampsBefore = server.stamps();
    await page.goto(`http://127.0.0.1:${other.address().port}/`);
    await until(`the browser's ${action} of ${server.url}`, () => fetched);
    await sleep(300); // many times the stamp server's look-out period
    assert.equal(server.stamps(), stampsBefore, `the ${action} stamped the activity clock`);
    await context.close();
  });
}

// The look-out works: the user's own navigation to the page stamps.
test('the user\'s own load of the page does count', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const stampsBefore = server.stamps();
  await page.goto(server.url, { waitUntil: 'commit' });
  await until('a stamp for the navigation', () => server.stamps() > stampsBefore);
  await context.close();
});
