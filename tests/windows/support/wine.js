'use strict';
// Running the cross-built Windows programs under Wine from the Node tests: one
// private, headless prefix whose system rundll32.exe is the stub that records
// how it was started; each run in a folder of its own, where the stub's records
// go.
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const path = require('node:path');

const { required } = require('./env');

const WINE = required('VK_WINE');
const WINESERVER = required('VK_WINESERVER');
const PREFIX = required('VK_WINE_PREFIX');
const WORK = required('VK_WIN_WORK');
const READY = path.join(PREFIX, 'vk-ready');
// The system folder of a 64-bit program, and the stub installed there.
const SYSTEM_RUNDLL32 = 'C:\\windows\\system32\\rundll32.exe';
const SYSTEM_RUNDLL32_FILE = path.join(PREFIX, 'drive_c', 'windows', 'system32', 'rundll32.exe');

// No display and the null graphics driver: nothing may try to open a window.
// No Mono or Gecko installer prompts, no desktop menu entries written.
function wineEnv() {
  const env = {
    ...process.env,
    WINEPREFIX: PREFIX,
    WINEARCH: 'win64',
    WINEDEBUG: '-all',
    WINEDLLOVERRIDES: 'mscoree,mshtml=;winemenubuilder.exe=d',
  };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  return env;
}

function runSync(cmd, args) {
  const r = spawnSync(cmd, args, { env: wineEnv(), encoding: 'utf8', timeout: 300_000 });
  if (r.error) throw r.error;
  if (r.status !== 0) throw new Error(`${cmd} ${args.join(' ')} gave ${r.status}: ${r.stderr}`);
}

function createPrefix() {
  if (fs.existsSync(READY)) return;
  fs.rmSync(PREFIX, { recursive: true, force: true });
  fs.mkdirSync(path.dirname(PREFIX), { recursive: true });
  runSync(WINE, ['wineboot', '--init']);
  runSync(WINE, ['reg', 'add', 'HKCU\\Software\\Wine\\Drivers', '/v', 'Graphics', '/d', 'null', '/f']);
  runSync(WINESERVER, ['--wait']);
  fs.writeFileSync(READY, 'prefix made by tests/windows/support/prefix.js\n');
}

// Puts the stub in place of the prefix's own rundll32.exe (again each run, as
// the stub may have been rebuilt).
function installSystemStub() {
  fs.copyFileSync(required('VK_WIN_STUB'), SYSTEM_RUNDLL32_FILE);
}

// Ends this prefix's wineserver and every Windows process in it. Sockets are
// opened by the wineserver, so a server left over from a run in another network
// namespace must not serve this one.
function stopWine() {
  spawnSync(WINESERVER, ['--kill'], { env: wineEnv(), timeout: 30_000 });
  spawnSync(WINESERVER, ['--wait'], { env: wineEnv(), timeout: 30_000 });
}

// A fresh folder holding a copy of `exe`.
function stage(name, exe) {
  const dir = path.join(WORK, name);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  if (exe) fs.copyFileSync(exe, path.join(dir, path.basename(exe)));
  return dir;
}

// Puts a copy of the stub, named rundll32.exe, into `dir`: a planted program.
function plant(dir) {
  fs.copyFileSync(required('VK_WIN_STUB'), path.join(dir, 'rundll32.exe'));
}

const running = new Set();

// Starts a Windows program in `cwd` (default: its own folder); the stub records
// every browser start it causes in `dir`. `exited` resolves to { code, signal,
// stderr }. Its standard error goes to a file: a pipe would stay open for as
// long as any process that inherited it (Wine's own services) runs.
// `fileLimit` lowers the descriptor limit of the program and of the
// wineserver it starts (stop Wine first so that it starts one).
function start(dir, exeName, cwd = dir, { fileLimit } = {}) {
  const errFile = path.join(dir, `${exeName}.stderr`);
  const errFd = fs.openSync(errFile, 'w');
  const env = {
    ...wineEnv(),
    // The stub installed in the system folder runs, not Wine's own rundll32
    // (which setting up the prefix needs, so only here).
    WINEDLLOVERRIDES: `${wineEnv().WINEDLLOVERRIDES};rundll32.exe=n`,
    RUNDLL32_STUB_LOG: toWindowsPath(path.join(dir, 'rundll32.log')),
  };
  const command = fileLimit
    ? ['/bin/sh', ['-c', `ulimit -n ${Number(fileLimit)} && exec "$0" "$@"`, WINE, path.join(dir, exeName)]]
    : [WINE, [path.join(dir, exeName)]];
  const child = spawn(command[0], command[1], {
    cwd, env, stdio: ['ignore', 'ignore', errFd],
  });
  fs.closeSync(errFd);
  const stderr = () => fs.readFileSync(errFile, 'utf8');
  running.add(child);
  const exited = new Promise((resolve, reject) => {
    child.on('error', reject);
    child.on('exit', (code, signal) => { running.delete(child); resolve({ code, signal, stderr: stderr() }); });
  });
  return { child, exited, stderr };
}

// Wine maps the Unix root to drive Z:.
function toWindowsPath(p) {
  return `Z:${path.resolve(p).replace(/\//g, '\\')}`;
}

function killAll() {
  for (const c of running) c.kill('SIGKILL');
  running.clear();
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function withTimeout(promise, ms, what) {
  let timer;
  const t = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`timed out: ${what}`)), ms); });
  return Promise.race([promise, t]).finally(() => clearTimeout(timer));
}

function canConnect(port) {
  return new Promise((resolve) => {
    const s = net.connect({ host: '127.0.0.1', port });
    s.once('connect', () => { s.destroy(); resolve(true); });
    s.once('error', () => resolve(false));
  });
}

// How long a program may take to listen. A start in a stopped prefix brings
// up its wineserver and Wine's own services first: seconds when the machine
// is idle, past a minute when it is shared and loaded.
const LISTEN_MS = 180_000;

// Waits until something accepts connections on 127.0.0.1:port; fails early if
// the program it waits for has ended.
async function waitListening(port, proc, ms = LISTEN_MS, pollMs = 50) {
  const end = Date.now() + ms;
  let ended = null;
  proc.exited.then((e) => { ended = e; });
  while (Date.now() < end) {
    if (await canConnect(port)) return;
    if (ended) throw new Error(`program ended (${ended.code}) before listening: ${ended.stderr}`);
    await sleep(pollMs);
  }
  throw new Error(`nothing listens on ${port} after ${ms} ms`);
}

async function waitClosed(port, ms = 30_000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (!(await canConnect(port))) return;
    await sleep(50);
  }
  throw new Error(`port ${port} still accepts connections after ${ms} ms`);
}

function fetch(port, urlPath, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: urlPath, method, agent: false }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
      res.on('error', reject);
    });
    req.setTimeout(30_000, () => req.destroy(new Error(`no answer to ${method} ${urlPath}`)));
    req.on('error', reject);
    req.end();
  });
}

// The stub's records: one { stdio, program, args } per start, in order;
// `program` is the full path of the rundll32.exe that ran.
function stubRecords(dir) {
  const file = path.join(dir, 'rundll32.log');
  if (!fs.existsSync(file)) return [];
  return fs.readFileSync(file, 'utf8').split('\n').filter((l) => l !== '').map((l) => {
    const [stdio, program, ...args] = l.split('\t');
    return { stdio: stdio.replace(/^stdio=/, ''), program, args };
  });
}

// The stub runs detached from whoever started it, so its record may come later.
async function waitStubRecords(dir, n, ms = 30_000) {
  const end = Date.now() + ms;
  for (;;) {
    const recs = stubRecords(dir);
    if (recs.length >= n || Date.now() > end) return recs;
    await sleep(50);
  }
}

module.exports = {
  createPrefix, installSystemStub, stopWine, stage, plant, start, killAll, withTimeout, sleep,
  waitListening, waitClosed, fetch, stubRecords, waitStubRecords, required, SYSTEM_RUNDLL32,
};
