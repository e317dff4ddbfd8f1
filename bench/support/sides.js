'use strict';
// Builds measured side by side in one run. Each build's launcher is named in
// VK_LAUNCHERS ("before=/tmp/old/main,after=build/launcher/main"; default:
// VK_LAUNCHER or build/launcher/main alone). Two launchers cannot share one
// run's browser session (a second launch hands over to the first), so every
// round runs the bench's one-sitting part in a child process per build, in
// alternating order, and collects what each prints as JSON on its last line.
const { spawnSync } = require('node:child_process');
const path = require('node:path');

const ROOT = path.resolve(__dirname, '../..');

function sides() {
  const list = process.env.VK_LAUNCHERS;
  if (!list) return [['this build', path.resolve(process.env.VK_LAUNCHER || path.join(ROOT, 'build/launcher/main'))]];
  return list.split(',').map((pair) => {
    const at = pair.indexOf('=');
    return [pair.slice(0, at), path.resolve(pair.slice(at + 1))];
  });
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

// Runs `node script --sitting args...` rounds times per build; returns
// { name: { figure: [values...] } } with every sitting's figures gathered.
function sideBySide(script, rounds, args = []) {
  const builds = sides();
  const out = Object.fromEntries(builds.map(([name]) => [name, {}]));
  for (let r = 0; r < rounds; r++) {
    const order = r % 2 === 0 ? builds : [...builds].reverse();
    for (const [name, launcher] of order) {
      const run = spawnSync(process.execPath, [script, '--sitting', ...args], {
        env: { ...process.env, VK_LAUNCHER: launcher }, encoding: 'utf8', maxBuffer: 64 << 20,
      });
      if (run.status !== 0) throw new Error(name + ': sitting failed\n' + run.stderr);
      const last = run.stdout.trim().split('\n').pop();
      for (const [k, v] of Object.entries(JSON.parse(last))) (out[name][k] = out[name][k] || []).push(...[].concat(v));
    }
  }
  return out;
}

// A table: one row per figure, one column per build, "median (min–max)".
function report(out, unit = 'ms', digits = 1) {
  const names = Object.keys(out);
  const figures = [...new Set(names.flatMap((n) => Object.keys(out[n])))];
  const cell = (xs) => (xs && xs.length
    ? `${median(xs).toFixed(digits)} (${Math.min(...xs).toFixed(digits)}–${Math.max(...xs).toFixed(digits)})` : '');
  const lines = [`| ${unit} | ${names.join(' | ')} |`, `|---|${names.map(() => '---|').join('')}`];
  for (const f of figures) lines.push(`| ${f} | ${names.map((n) => cell(out[n][f])).join(' | ')} |`);
  return lines.join('\n');
}

// A side-by-side bench's entry: with --sitting, one sitting in this process
// (its figures as JSON on the last line); else rounds of sittings per build
// and their table. Arguments: [rounds] [loads].
function sideBySideMain(script, sitting, { rounds = 3, loads = 3, unit = 'ms' } = {}) {
  if (process.argv[2] === '--sitting') {
    sitting(Number(process.argv[3] || loads))
      .then((out) => console.log(JSON.stringify(out)))
      .catch((e) => { console.error(e); process.exit(1); });
  } else {
    const r = Number(process.argv[2] || rounds);
    const l = Number(process.argv[3] || loads);
    console.log(report(sideBySide(script, r, [String(l)]), unit));
  }
}

module.exports = { sides, sideBySide, sideBySideMain, report, median };
