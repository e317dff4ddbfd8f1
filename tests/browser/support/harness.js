'use strict';
// Shared harness for the browser suites: starts the real launcher in a temp
// directory with a recording `xdg-open` first on PATH, reads the URL that the
// launcher asked to open, and drives Debian's Chromium on it.
//
//   const { startSession } = require('./support/harness');
//   const s = await startSession();              // launcher + browser
//   const { page, context, errors } = await s.openPage({ timezoneId: 'Asia/Jakarta' });
//   ...
//   await s.close();                             // browser, launcher, temp dir
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '../../..');
// Resolved here because the launcher is started from a temporary directory.
const LAUNCHER = path.resolve(process.env.VK_LAUNCHER || path.join(ROOT, 'build/launcher/main'));
const CHROMIUM = process.env.VK_CHROMIUM || '/usr/bin/chromium';
const CHROMIUM_ARGS = ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }

// The stub records each argument on its own line, one block per call.
function writeOpenStub(binDir, recordFile) {
  const script = '#!/bin/sh\nfor a in "$@"; do printf \'%s\\n\' "$a"; done >> "' + recordFile + '"\n';
  for (const name of ['xdg-open', 'open']) {
    fs.writeFileSync(path.join(binDir, name), script, { mode: 0o755 });
  }
}

function recordedUrls(recordFile) {
  if (!fs.existsSync(recordFile)) return [];
  return fs.readFileSync(recordFile, 'utf8').split('\n').filter((l) => /^https?:\/\//.test(l));
}

// Starts the launcher and waits until it has asked to open its page; the
// suite then uses that URL, whatever port it names. fileLimit: the descriptor
// limit (soft and hard) the launcher starts with.
async function startLauncher({ timeoutMs = 20000, fileLimit } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vk-launcher-'));
  const bin = path.join(dir, 'bin');
  fs.mkdirSync(bin);
  const record = path.join(dir, 'opened.txt');
  writeOpenStub(bin, record);

  const [cmd, args] = fileLimit
    ? ['/bin/sh', ['-c', `ulimit -n ${Number(fileLimit)} && exec "$0"`, LAUNCHER]]
    : [LAUNCHER, []];
  const child = spawn(cmd, args, {
    cwd: dir,
    env: { ...process.env, PATH: bin + path.delimiter + (process.env.PATH || '') },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  let exited = null;
  const exit = new Promise((resolve) => child.on('exit', (code, signal) => {
    exited = { code, signal };
    resolve(exited);
  }));

  // kill(): ends it at once, as an idle ending does (no clean-up), and keeps
  // the folder for a later launch.
  async function kill() {
    if (exited === null) child.kill('SIGKILL');
    await exit;
  }

  async function stop() {
    if (exited === null) {
      child.kill('SIGTERM');
      const done = await Promise.race([exit, sleep(5000).then(() => null)]);
      if (done === null) { child.kill('SIGKILL'); await exit; }
    }
    fs.rmSync(dir, { recursive: true, force: true });
  }

  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const urls = recordedUrls(record);
    if (urls.length) return { url: urls[0], dir, child, stop, kill, stderr: () => stderr, opened: () => recordedUrls(record) };
    if (exited !== null || Date.now() > deadline) {
      await stop();
      throw new Error('launcher opened no URL (' + (exited ? 'exit ' + JSON.stringify(exited) : 'timeout') +
        '); stderr: ' + stderr);
    }
    await sleep(25);
  }
}

// How many connections have their local end on 127.0.0.1:port (the server's
// side), from the kernel's table (/proc/net/tcp; state 01 is ESTABLISHED).
function establishedOn(port) {
  const local = '0100007F:' + port.toString(16).toUpperCase().padStart(4, '0');
  return fs.readFileSync('/proc/net/tcp', 'utf8').split('\n').slice(1)
    .map((l) => l.trim().split(/\s+/))
    .filter((w) => w.length > 3 && w[1] === local && w[3] === '01').length;
}

function launchBrowser() {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: CHROMIUM_ARGS });
}

// Resolves once the page's main script has run to its end (the clock ticked).
async function waitForStartup(page) {
  await page.waitForFunction(() => {
    const face = document.getElementById('clock-face');
    return face && face.textContent !== '--:--:--';
  });
}

// Installs the page's fake clock and stops it at the Instant t. It starts a
// second earlier: pausing at the very Instant of installing fails whenever
// the installed clock has already moved on, which a busy machine makes likely.
async function pauseClockAt(page, t) {
  const ms = t instanceof Date ? t.getTime() : t;
  await page.clock.install({ time: ms - 1000 });
  await page.clock.pauseAt(ms);
}

// Launcher plus one browser; each openPage gets a fresh context (own storage).
// launcherOptions: as for startLauncher.
async function startSession(launcherOptions = {}) {
  const launcher = await startLauncher(launcherOptions);
  let browser;
  try {
    browser = await launchBrowser();
  } catch (e) {
    await launcher.stop();
    throw e;
  }
  const contexts = new Set();

  // options: Playwright context options (timezoneId defaults to Asia/Jakarta);
  // before(page, context): runs ahead of navigation (clock, routes, init scripts);
  // ready: false skips waiting for the main script's end.
  async function openPage({ before, ready = true, ...contextOptions } = {}) {
    const context = await browser.newContext({ timezoneId: 'Asia/Jakarta', locale: 'id-ID', ...contextOptions });
    contexts.add(context);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e));
    if (before) await before(page, context);
    await page.goto(launcher.url);
    if (ready) await waitForStartup(page);
    return { page, context, errors };
  }

  async function close() {
    for (const c of contexts) await c.close().catch(() => {});
    await browser.close().catch(() => {});
    await launcher.stop();
  }

  return { url: launcher.url, launcher, browser, openPage, close };
}

module.exports = { ROOT, LAUNCHER, CHROMIUM, CHROMIUM_ARGS, establishedOn, startLauncher, launchBrowser, waitForStartup, startSession, pauseClockAt };
