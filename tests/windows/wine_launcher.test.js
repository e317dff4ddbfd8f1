'use strict';
// main.exe under Wine, seen from Linux over loopback: it serves its embedded
// assets, survives oversized requests and descriptor exhaustion, a start right
// after a killed one keeps the fixed port, a holder of the fixed port whose
// user it cannot name sends it to the first fallback port, and the browser is
// opened by the system's rundll32.exe only.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const net = require('node:net');
const wine = require('./support/wine');

const MAIN = wine.required('VK_WIN_MAIN');
const FIXED = 8753;
const FALLBACK = 8754;
const VERSION = '1.3.8-khgt-notes-20261021';
const OPENER = 'url.dll,FileProtocolHandler';
const SYSTEM = wine.SYSTEM_RUNDLL32;

// Sends raw bytes on a new connection; resolves to everything received until
// the server closes (a reset ends it too).
function rawExchange(port, bytes, ms = 30_000) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    const sock = net.connect({ host: '127.0.0.1', port }, () => sock.write(bytes));
    const done = () => { clearTimeout(timer); resolve(Buffer.concat(chunks).toString('latin1')); };
    const timer = setTimeout(() => { sock.destroy(); reject(new Error('no close from the server')); }, ms);
    sock.on('data', (c) => chunks.push(c));
    sock.on('end', () => { sock.end(); done(); });
    sock.on('error', done);
  });
}

const files = {
  page: fs.readFileSync(wine.required('VK_PAGE_HTML')),
  engine: fs.readFileSync(wine.required('VK_ENGINE_JS')),
  data: fs.readFileSync(wine.required('VK_DATA_JS')),
};

before(() => wine.stopWine());
after(() => { wine.killAll(); wine.stopWine(); });

describe('first and second start', () => {
  let first;
  let firstDir;

  before(async () => {
    firstDir = wine.stage('first', MAIN);
    first = wine.start(firstDir, 'main.exe');
    await wine.waitListening(FIXED, first);
  });
  after(async () => {
    first.child.kill('SIGKILL');
    await first.exited;
    await wine.waitClosed(FIXED);
  });

  test('version route: status, header and 25-byte body', async () => {
    const r = await wine.fetch(FIXED, '/__vendrakoli_version');
    assert.equal(r.status, 200);
    assert.equal(r.headers['x-vendrakoli'], VERSION);
    assert.equal(r.headers['content-type'], 'text/plain; charset=utf-8');
    assert.equal(r.body.toString('latin1'), VERSION);
  });

  test('the three assets come out of the image byte for byte', async () => {
    const cases = [
      { path: '/', type: 'text/html; charset=utf-8', body: files.page },
      { path: '/de440s-engine.js', type: 'text/javascript; charset=utf-8', body: files.engine },
      { path: '/de440s-data.js', type: 'text/javascript; charset=utf-8', body: files.data },
    ];
    for (const c of cases) {
      const r = await wine.fetch(FIXED, c.path);
      assert.equal(r.status, 200, c.path);
      assert.equal(r.headers['content-type'], c.type, c.path);
      assert.equal(r.headers['cache-control'], 'no-store', c.path);
      assert.equal(r.headers['x-content-type-options'], 'nosniff', c.path);
      assert.equal(r.headers['cross-origin-resource-policy'], 'same-origin', c.path);
      assert.equal(r.body.length, c.body.length, c.path);
      assert.ok(r.body.equals(c.body), `${c.path}: body differs from ${c.body.length}-byte file`);
    }
  });

  test('the first start opened the browser on itself, with null standard handles', async () => {
    const recs = await wine.waitStubRecords(firstDir, 1);
    assert.deepEqual(recs, [{ stdio: 'null', program: SYSTEM, args: [OPENER, `http://127.0.0.1:${FIXED}/`] }]);
  });

  test('one oversized request ends only its own connection', async () => {
    const host = `Host: 127.0.0.1:${FIXED}\r\n`;
    const big = 'a'.repeat(70_000);
    const chunked = `POST / HTTP/1.1\r\n${host}Transfer-Encoding: chunked\r\n\r\n`;
    const cases = [
      { name: 'field value', raw: `GET / HTTP/1.1\r\n${host}X-Big: ${big}\r\n\r\n`, status: 431 },
      { name: 'field name', raw: `GET / HTTP/1.1\r\n${host}${big}: 1\r\n\r\n`, status: 431 },
      { name: 'path', raw: `GET //${big} HTTP/1.1\r\n${host}\r\n`, status: 431 },
      { name: 'trailer field', raw: `${chunked}1\r\nx\r\n0\r\nX-T: ${big}\r\n\r\n`, status: 413 },
      { name: 'chunk extension', raw: `${chunked}1;e=${big}\r\n`, status: 413 },
      { name: 'declared body', raw: `POST / HTTP/1.1\r\n${host}Content-Length: 2000000\r\n\r\n`, status: 413 },
      { name: 'another host', raw: 'GET / HTTP/1.1\r\nHost: evil.example\r\n\r\n', status: 421 },
      { name: 'not HTTP', raw: 'THIS IS NOT HTTP\r\n\r\n', status: 400 },
    ];
    for (const c of cases) {
      const answer = await rawExchange(FIXED, c.raw);
      assert.match(answer, new RegExp(`^HTTP/1\\.1 ${c.status} `), c.name);
      const r = await wine.fetch(FIXED, '/__vendrakoli_version');
      assert.equal(r.status, 200, `after ${c.name}`);
      assert.equal(r.body.toString('latin1'), VERSION, `after ${c.name}`);
    }
  });

  // Wine's TCP table names no owning process for any socket (Wine 8.0), so a
  // second start cannot tell that the first runs as its own user: it does not
  // hand over but serves on a port of its own. On Windows the table names the
  // first main.exe, whose token is this user's.
  test('a second start, unable to name the holder\'s user under Wine, serves on the first fallback port', async () => {
    const dir = wine.stage('second', MAIN);
    const second = wine.start(dir, 'main.exe');
    try {
      const recs = await wine.waitStubRecords(dir, 1, 60_000);
      assert.equal(recs.length, 1, `no browser start recorded; stderr: ${second.stderr()}`);
      assert.equal(recs[0].args[1], `http://127.0.0.1:${FALLBACK}/`);
      const own = await wine.fetch(FALLBACK, '/__vendrakoli_version');
      assert.equal(own.headers['x-vendrakoli'], VERSION);
      // The first instance serves on, and opened nothing more.
      const r = await wine.fetch(FIXED, '/__vendrakoli_version');
      assert.equal(r.headers['x-vendrakoli'], VERSION);
      assert.equal(wine.stubRecords(firstDir).length, 1);
    } finally {
      second.child.kill('SIGKILL');
      await second.exited;
    }
  });
});

// Holders of the fixed port that are not this program.
const holders = [
  {
    name: 'an HTTP server without the version header',
    onConnection(sock) {
      sock.once('data', () => sock.end('HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok'));
    },
  },
  {
    name: 'a listener that accepts and never answers',
    onConnection() {},
  },
  {
    // Not a Windows process: no owning process whose user could be ours.
    name: 'a program of no known user that answers like this version',
    onConnection(sock) {
      sock.once('data', () => sock.end(`HTTP/1.1 200 OK\r\nX-Vendrakoli: ${VERSION}\r\nContent-Length: ${VERSION.length}\r\nConnection: close\r\n\r\n${VERSION}`));
    },
  },
];

describe('fixed port held by something else', () => {
  for (const h of holders) {
    test(`held by ${h.name}: serves on the first fallback port`, async () => {
      const sockets = new Set();
      const holder = net.createServer((s) => { sockets.add(s); s.on('error', () => {}); h.onConnection(s); });
      await new Promise((resolve, reject) => {
        holder.once('error', reject);
        holder.listen({ host: '127.0.0.1', port: FIXED }, resolve);
      });
      const dir = wine.stage('fallback', MAIN);
      const proc = wine.start(dir, 'main.exe');
      try {
        const recs = await wine.waitStubRecords(dir, 1, 60_000);
        assert.equal(recs.length, 1, `no browser start recorded; stderr: ${proc.stderr()}`);
        assert.equal(recs[0].stdio, 'null');
        assert.equal(recs[0].program, SYSTEM);
        assert.equal(recs[0].args[0], OPENER);
        assert.equal(recs[0].args[1], `http://127.0.0.1:${FALLBACK}/`);
        const port = FALLBACK;
        const r = await wine.fetch(port, '/__vendrakoli_version');
        assert.equal(r.status, 200);
        assert.equal(r.headers['x-vendrakoli'], VERSION);
        const page = await wine.fetch(port, '/');
        assert.ok(page.body.equals(files.page), 'page from the fallback port');
      } finally {
        proc.child.kill('SIGKILL');
        await proc.exited;
        for (const s of sockets) s.destroy();
        await new Promise((resolve) => holder.close(resolve));
      }
    });
  }
});

// The browser keeps its connections open: a main.exe killed meanwhile leaves
// its side of them behind (TIME_WAIT once the browser closes), and the next
// start must still listen on the fixed port, the page's origin.
test('a start right after one killed with a connection open listens on the fixed port', async () => {
  const firstDir = wine.stage('killed', MAIN);
  const first = wine.start(firstDir, 'main.exe');
  await wine.waitListening(FIXED, first);
  const open = net.connect({ host: '127.0.0.1', port: FIXED });
  open.on('error', () => {});
  const closed = new Promise((resolve) => open.once('close', resolve));
  await new Promise((resolve) => {
    open.once('data', resolve);
    open.write(`GET /__vendrakoli_version HTTP/1.1\r\nHost: 127.0.0.1:${FIXED}\r\n\r\n`);
  });
  first.child.kill('SIGKILL');
  await first.exited;
  open.end();
  await closed;
  const dir = wine.stage('restarted', MAIN);
  const next = wine.start(dir, 'main.exe');
  try {
    const recs = await wine.waitStubRecords(dir, 1, 60_000);
    assert.equal(recs.length, 1, `no browser start recorded; stderr: ${next.stderr()}`);
    assert.equal(recs[0].args[1], `http://127.0.0.1:${FIXED}/`);
  } finally {
    next.child.kill('SIGKILL');
    await next.exited;
    await wine.waitClosed(FIXED);
  }
});

// Opens `n` connections that each send a request head announcing a body that
// never comes; resolves once each is connected or has failed.
async function holdStalledBodies(port, n) {
  const head = `POST / HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nContent-Length: 100\r\n\r\n`;
  const sockets = [];
  const settled = [];
  for (let i = 0; i < n; i++) {
    const s = net.connect({ host: '127.0.0.1', port });
    s.on('error', () => {});
    settled.push(new Promise((resolve) => {
      s.once('connect', () => { s.write(head); resolve(); });
      s.once('close', resolve);
    }));
    sockets.push(s);
  }
  await Promise.all(settled);
  return sockets;
}

// Running out of descriptors (or of sockets, as Windows reports it) is waited
// out: it never ends main.exe, and it serves again as soon as some are free.
test('descriptor exhaustion: main.exe survives and serves again after', async () => {
  wine.stopWine();
  const dir = wine.stage('exhaustion', MAIN);
  const proc = wine.start(dir, 'main.exe', dir, { fileLimit: 512 });
  let ended = null;
  proc.exited.then((e) => { ended = e; });
  try {
    await wine.waitListening(FIXED, proc);
    const held = await holdStalledBodies(FIXED, 700);
    await wine.sleep(3000);
    assert.equal(ended, null, `main.exe ended while the connections were held: ${JSON.stringify(ended)}`);
    for (const s of held) s.destroy();
    const r = await wine.fetch(FIXED, '/');
    assert.equal(r.status, 200);
    assert.ok(r.body.equals(files.page), 'the page after the connections were let go');
    assert.equal(ended, null);
  } finally {
    proc.child.kill('SIGKILL');
    await proc.exited;
    wine.stopWine();
    await wine.waitClosed(FIXED);
  }
});

// A rundll32.exe planted beside main.exe and in the current directory (a
// Downloads folder, say) must never run: only the system's own does.
test('a planted rundll32.exe beside main.exe or in the current directory never runs', async () => {
  const dir = wine.stage('planted', MAIN);
  const cwd = wine.stage('planted-cwd');
  wine.plant(dir);
  wine.plant(cwd);
  const proc = wine.start(dir, 'main.exe', cwd);
  try {
    await wine.waitListening(FIXED, proc);
    const recs = await wine.waitStubRecords(dir, 1);
    // Any planted copy that ran would have recorded its own path here too.
    await wine.sleep(1000);
    assert.deepEqual(wine.stubRecords(dir), [
      { stdio: 'null', program: SYSTEM, args: [OPENER, `http://127.0.0.1:${FIXED}/`] },
    ], JSON.stringify(recs));
  } finally {
    proc.child.kill('SIGKILL');
    await proc.exited;
    await wine.waitClosed(FIXED);
  }
});
