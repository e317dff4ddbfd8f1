'use strict';
// A crowd of connections that hold a server's descriptors, run as a program
// of its own (it needs more descriptors than a test process may have):
//
//   node crowd.js PORT IDLE SLOWLORIS      or   startCrowd(port, idle, slowloris)
//
// IDLE connections sit idle (every other one after one answered request, as
// a kept-alive browser connection does; the rest never send a byte);
// SLOWLORIS ones send a head one field line at a time, 2 s apart, and never
// finish it. Every connection the server closes comes back a second later,
// as such clients do. Prints "ready" once each has connected or failed once,
// then "open N" every second; ends when its standard input closes, and after
// ten minutes whatever happens.
const net = require('node:net');
const readline = require('node:readline');
const { spawn } = require('node:child_process');

const COME_BACK_MS = 1000;
const DRIBBLE_MS = 2000;
const LIFETIME_MS = 10 * 60 * 1000;

function run(port, idle, slowloris) {
  const HOST = `Host: 127.0.0.1:${port}\r\n`;
  let open = 0;
  let stopping = false;

  function connect(kind, i, first) {
    const s = net.connect({ host: '127.0.0.1', port });
    let timer = null;
    let connected = false;
    s.on('connect', () => {
      connected = true;
      open++;
      first?.();
      if (kind === 'idle' && i % 2 === 0) s.write(`GET /__vendrakoli_version HTTP/1.1\r\n${HOST}\r\n`);
      if (kind === 'slowloris') {
        s.write(`GET / HTTP/1.1\r\n${HOST}`);
        timer = setInterval(() => s.write(`X-${i}: ${Date.now()}\r\n`), DRIBBLE_MS);
      }
    });
    s.on('data', () => {});
    s.on('error', () => {});
    s.on('close', () => {
      if (timer) clearInterval(timer);
      if (connected) open--;
      else first?.();
      if (!stopping) setTimeout(() => connect(kind, i), COME_BACK_MS);
    });
  }

  let pending = idle + slowloris;
  const started = () => { if (--pending === 0) console.log('ready'); };
  for (let i = 0; i < idle; i++) connect('idle', i, started);
  for (let i = 0; i < slowloris; i++) connect('slowloris', i, started);
  if (pending === 0) console.log('ready');

  setInterval(() => console.log(`open ${open}`), 1000).unref();
  const end = () => { stopping = true; process.exit(0); };
  process.stdin.on('end', end);
  process.stdin.on('close', end);
  process.stdin.resume();
  setTimeout(end, LIFETIME_MS).unref();
}

// Starts the crowd against 127.0.0.1:port with as many descriptors as the
// system lets it have. ready resolves once each connection has been tried;
// open() is how many are connected, as last told; stop() ends it.
function startCrowd(port, idle, slowloris) {
  const child = spawn('/bin/sh', ['-c', 'ulimit -n "$(ulimit -H -n)" && exec "$0" "$@"',
    process.execPath, __filename, String(port), String(idle), String(slowloris)],
  { stdio: ['pipe', 'pipe', 'inherit'] });
  const rl = readline.createInterface({ input: child.stdout });
  let open = 0;
  const ready = new Promise((resolve, reject) => {
    rl.on('line', (l) => {
      if (l === 'ready') resolve();
      const m = /^open (\d+)$/.exec(l);
      if (m) open = Number(m[1]);
    });
    child.once('exit', (code) => reject(new Error(`the crowd ended (${code})`)));
  });
  ready.catch(() => {});
  const stop = () => new Promise((resolve) => {
    if (child.exitCode !== null) return resolve();
    child.once('exit', resolve);
    child.stdin.end();
  });
  return { ready, open: () => open, stop };
}

if (require.main === module) run(...process.argv.slice(2).map(Number));

module.exports = { startCrowd };
