'use strict';
// The Windows executable under Wine next to the Linux build: image size,
// start-to-listening (process start until 127.0.0.1:8753 accepts a connection)
// and hand-over (a second start, with the first serving, until it exits).
// Both programs open the browser through a recording stub, never a real one.
// Run by hand inside a private network namespace (both bind 127.0.0.1:8753):
//   unshare -n bash -c 'ip link set lo up && node bench/windows.bench.js [build-dir] [runs]'
// build-dir defaults to build/ (needs the native tests built: the cross-built
// main.exe and the stub rundll32.exe live under tests/windows there).
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const BUILD = path.resolve(process.argv[2] || 'build');
const RUNS = Number(process.argv[3] || 10);
const NATIVE = path.join(BUILD, 'launcher/main');
const WIN = path.join(BUILD, 'tests/windows/cross/launcher/main.exe');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vk-bench-win-'));

process.env.VK_WINE ||= 'wine';
process.env.VK_WINESERVER ||= 'wineserver';
process.env.VK_WINE_PREFIX ||= path.join(BUILD, 'tests/windows/prefix-wine_launcher');
process.env.VK_WIN_STUB ||= path.join(BUILD, 'tests/windows/rundll32.exe');
process.env.VK_WIN_WORK = path.join(scratch, 'win');
const wine = require('../tests/windows/support/wine');

// The Linux build opens the browser with xdg-open from PATH: a stub that does nothing.
const stubBin = path.join(scratch, 'bin');
fs.mkdirSync(stubBin);
fs.writeFileSync(path.join(stubBin, 'xdg-open'), '#!/bin/sh\nexit 0\n', { mode: 0o755 });

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const fmt = (xs) => `median ${median(xs).toFixed(0)} ms, min ${Math.min(...xs).toFixed(0)}, max ${Math.max(...xs).toFixed(0)}`;
const now = () => Number(process.hrtime.bigint()) / 1e6;

function nativeStart() {
  const child = spawn(NATIVE, [], {
    stdio: 'ignore', env: { ...process.env, PATH: `${stubBin}:${process.env.PATH}` },
  });
  const exited = new Promise((resolve) => child.on('close', (code, signal) => resolve({ code, signal, stderr: '' })));
  return { child, exited };
}

const targets = {
  linux: { file: NATIVE, start: nativeStart },
  wine: {
    file: WIN,
    start() {
      const dir = wine.stage(`run-${Math.random().toString(36).slice(2)}`, WIN);
      return wine.start(dir, 'main.exe');
    },
  },
};

async function measure(t) {
  const listen = [];
  const handover = [];
  for (let i = 0; i < RUNS; i++) {
    const t0 = now();
    const first = t.start();
    await wine.waitListening(8753, first, 60_000, 2);
    listen.push(now() - t0);

    const t1 = now();
    const second = t.start();
    const end = await second.exited;
    handover.push(now() - t1);
    if (end.code !== 0) throw new Error(`hand-over ended with ${end.code}`);

    first.child.kill('SIGKILL');
    await first.exited;
    await wine.waitClosed(8753);
  }
  return { listen, handover };
}

(async () => {
  for (const f of [NATIVE, WIN, process.env.VK_WIN_STUB]) {
    if (!fs.existsSync(f)) throw new Error(`missing ${f}: build the tests first`);
  }
  wine.stopWine();
  wine.createPrefix();
  // The first start with no wineserver running is reported on its own; the
  // runs then find one running, as on a desktop where Wine is in use.
  const t0 = now();
  const cold = wine.start(wine.stage('cold', WIN), 'main.exe');
  await wine.waitListening(8753, cold, 60_000, 2);
  const coldMs = now() - t0;
  cold.child.kill('SIGKILL');
  await cold.exited;
  await wine.waitClosed(8753);
  wine.stopWine();
  spawnSync(process.env.VK_WINESERVER, ['--persistent'], {
    env: { ...process.env, WINEPREFIX: process.env.VK_WINE_PREFIX }, stdio: 'ignore',
  });

  const strip = spawnSync('x86_64-w64-mingw32-strip', ['-o', path.join(scratch, 'stripped.exe'), WIN]);
  console.log(`runs: ${RUNS}`);
  console.log(`size: main.exe ${fs.statSync(WIN).size} bytes` +
    (strip.status === 0 ? ` (stripped, as dist/ gets it: ${fs.statSync(path.join(scratch, 'stripped.exe')).size})` : '') +
    `; Linux main ${fs.statSync(NATIVE).size} bytes`);
  for (const [name, t] of Object.entries(targets)) {
    const r = await measure(t);
    console.log(`${name}: start-to-listening ${fmt(r.listen)}; hand-over ${fmt(r.handover)}`);
  }
  console.log(`wine: first start with no wineserver running: ${coldMs.toFixed(0)} ms`);
  wine.stopWine();
  fs.rmSync(scratch, { recursive: true, force: true });
})().catch((e) => { wine.killAll(); wine.stopWine(); console.error(e); process.exit(1); });
