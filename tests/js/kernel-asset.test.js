'use strict';
// The shipped data script and the kernel inside it, read by an independent
// reader (Debian's python3-jplephem, through tests/oracle/spk_read.py), held
// against the layout table and the reference positions the system describes.
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

const ROOT = path.resolve(__dirname, '../..');
const DATA = path.join(ROOT, 'web/data/de440s-data.js');
const text = fs.readFileSync(DATA, 'latin1');
const lines = text.split('\n');
const kernel = Buffer.from(lines[1].slice(20, -2), 'base64');

const ET0 = 820497600; // 2026-01-01 00:00:00 TDB
const read = (() => {
  const r = spawnSync('/usr/bin/python3', [path.join(ROOT, 'tests/oracle/spk_read.py'), DATA, String(ET0)],
    { encoding: 'utf8', maxBuffer: 1 << 26 });
  if (r.status !== 0) throw new Error(`spk_read.py failed: ${r.stderr}`);
  return JSON.parse(r.stdout);
})();

test('the data script is two lines: the digest comment and the base64 assignment', () => {
  assert.equal(Buffer.byteLength(text, 'latin1'), 7345633);
  assert.match(text, /^[\x20-\x7e\n]*$/, 'ASCII without carriage returns');
  assert.equal(lines.length, 3);
  assert.equal(lines[2], '');
  assert.match(lines[0], /^\/\* Exact BSP bytes, base64 encoding, SHA-256: [0-9a-f]{64} \*\/$/);
  assert.equal(lines[0].length, 113);
  assert.equal(lines[1].length, 7345518);
  assert.ok(lines[1].startsWith("window.__DE440_B64='") && lines[1].endsWith("';"));
  const b64 = lines[1].slice(20, -2);
  assert.equal(b64.length, 7345496);
  assert.match(b64, /^[A-Za-z0-9+/]+==$/);
  assert.equal(kernel.length, 5509120);
  assert.equal(kernel.toString('base64'), b64, 'canonical encoding');
});

test('line 1 carries the digest of the decoded kernel bytes', () => {
  const digest = crypto.createHash('sha256').update(kernel).digest('hex');
  assert.equal(lines[0].slice(46, 110), digest);
  assert.equal(read.sha256, digest);
  assert.equal(read.bytes, 5509120);
});

test('file record', () => {
  const f = read.file;
  assert.equal(f.idword, 'DAF/SPK ');
  assert.deepEqual([f.nd, f.ni, f.fward, f.bward, f.free], [2, 6, 62, 62, 688561]);
  assert.equal(f.locfmt, 'LTL-IEEE');
  assert.ok(f.ftp, 'transfer-check string');
  assert.ok(f.prenul_zero && f.pstnul_zero, 'zero fill around the transfer-check string');
});

// source: the summary records of JPL's published de440s.bsp, whose layout the
// stand-in kernel copies (web/data/README.md).
// Target, centre, start word, end word, INIT, INTLEN, RSIZE, N, data end (ET).
const TABLE = [
  [1, 0, 8065, 108520, 820411200, 691200, 44, 2283, 2398420800],
  [2, 0, 108521, 145068, 820411200, 1382400, 32, 1142, 2399112000],
  [3, 0, 145069, 191894, 820411200, 1382400, 41, 1142, 2399112000],
  [4, 0, 191895, 211883, 820411200, 2764800, 35, 571, 2399112000],
  [5, 0, 211884, 226733, 820411200, 2764800, 26, 571, 2399112000],
  [6, 0, 226734, 239870, 820411200, 2764800, 23, 571, 2399112000],
  [7, 0, 239871, 251294, 820411200, 2764800, 20, 571, 2399112000],
  [8, 0, 251295, 262718, 820411200, 2764800, 20, 571, 2399112000],
  [9, 0, 262719, 274142, 820411200, 2764800, 20, 571, 2399112000],
  [10, 0, 274143, 314116, 820411200, 1382400, 35, 1142, 2399112000],
  [301, 3, 314117, 501326, 820411200, 345600, 41, 4566, 2398420800],
  [399, 3, 501327, 688536, 820411200, 345600, 41, 4566, 2398420800],
  [199, 1, 688537, 688548, -4734072000, 9469440000, 8, 1, 4735368000],
  [299, 2, 688549, 688560, -4734072000, 9469440000, 8, 1, 4735368000],
];

test('the 14 segments of the layout table, in summary order', () => {
  assert.equal(read.segments.length, 14);
  TABLE.forEach(([target, center, start, end, init, intlen, rsize, n, dataEnd], j) => {
    const s = read.segments[j];
    const label = `summary ${j} (${target})`;
    assert.deepEqual([s.target, s.center, s.frame, s.type, s.start, s.end],
      [target, center, 1, 2, start, end], label);
    assert.deepEqual([s.lo, s.hi], [820497600, 2398334520], label);
    assert.deepEqual([s.init, s.intlen, s.rsize, s.n], [init, intlen, rsize, n], label);
    assert.equal(s.init + s.n * s.intlen, dataEnd, label);
    assert.ok(s.mid_radius_exact, `${label}: MID = INIT + (k+1/2)·INTLEN, RADIUS = INTLEN/2`);
  });
  for (const s of read.segments.slice(12)) {
    assert.deepEqual([s.mid_first, s.radius_first, s.coefficients_zero], [648000, 4734720000, true]);
  }
});

const record = (r) => kernel.subarray(1024 * (r - 1), 1024 * r);

test('comment area: records 2-61, 1000 characters each, ended by EOT, zero after', () => {
  const chars = [];
  for (let r = 2; r <= 61; r++) {
    const rec = record(r);
    assert.ok(rec.subarray(1000).every((b) => b === 0), `last 24 bytes of record ${r}`);
    chars.push(...rec.subarray(0, 1000));
  }
  const eot = chars.indexOf(4);
  assert.ok(eot > 0, 'EOT present');
  assert.ok(chars.slice(eot + 1).every((b) => b === 0), 'zero after EOT');
  assert.ok(chars.slice(0, eot).every((b) => b === 0 || (b >= 32 && b < 127)), 'printable lines, NUL-separated');
  // The stand-in says what it is.
  const comment = read.comments;
  assert.match(comment, /NOT A JPL PRODUCT/);
  assert.match(comment, /Swiss\s+Ephemeris/);
  assert.match(comment, /DE431/);
});

test('names record and the zero tail after FREE', () => {
  const names = record(63);
  const name = names.subarray(0, 40).toString('latin1');
  for (let j = 0; j < 14; j++) {
    assert.equal(names.subarray(40 * j, 40 * j + 40).toString('latin1'), name, `name ${j}`);
    assert.equal(read.segments[j].name, name.trimEnd());
  }
  assert.ok(names.subarray(560, 1000).every((b) => b === 0x20), 'blanks to character 1000');
  assert.ok(names.subarray(1000).every((b) => b === 0), '24 zero bytes');
  assert.ok(kernel.subarray(8 * 688560).every((b) => b === 0), 'zero from word FREE on');
  // A stand-in must not carry the published names.
  assert.doesNotMatch(name, /DE-0440LE-0440/);
  assert.match(read.file.name, /DE431/);
});

test('records meet: the jump at each record boundary stays below 1e-7 km', () => {
  for (const body of ['3', '10', '301', '399']) {
    assert.ok(read.jumps[body] < 1e-7, `${body}: ${read.jumps[body]} km`);
  }
});

const sub = (a, b) => a.map((v, i) => v - b[i]);
const norm = (a) => Math.hypot(...a);

test('reference positions at 2026-01-01 00:00 TDB: the geocentric Moon and Sun', () => {
  const p = read.positions[`${ET0}.0`];
  const moonEarth = sub(p['301'], p['399']);
  // source: DE440, the published vectors for this instant (km, three decimals).
  // The published values differ from the stand-in's DE431 source by about a
  // metre for the Moon and 0.3 km for the Sun.
  const want = sub([142572.088, 286065.540, 158212.898], [-1753.642, -3518.617, -1946.025]);
  moonEarth.forEach((v, i) => assert.ok(Math.abs(v - want[i]) < 0.002, `Moon−Earth ${i}: ${v} vs ${want[i]}`));
  assert.ok(Math.abs(norm(moonEarth) - 361026.011) < 0.001, `Earth–Moon distance ${norm(moonEarth)}`);

  const sunEarth = sub(p['10'], p['3'].map((v, i) => v + p['399'][i]));
  const wantSun = sub([-458863.967, -767304.104, -311195.587], [-26531002.416, 132064399.546, 57268703.375]);
  sunEarth.forEach((v, i) => assert.ok(Math.abs(v - wantSun[i]) < 1, `Sun−Earth ${i}: ${v} vs ${wantSun[i]}`));
  assert.ok(Math.abs(norm(sunEarth) - 147103578.007) < 1, `Sun–Earth distance ${norm(sunEarth)}`);
});

test("the Moon's offset from the barycentre is the Earth's times minus the source's mass ratio", () => {
  // The Swiss Ephemeris library's Earth/Moon mass ratio (its EARTH_MOON_MRAT).
  const ratio = 1 / 0.0123000383;
  const p = read.positions[`${ET0}.0`];
  const miss = norm(p['301'].map((v, i) => v + ratio * p['399'][i]));
  assert.ok(miss / norm(p['301']) < 1e-12, `relative miss ${miss / norm(p['301'])}`);
});
