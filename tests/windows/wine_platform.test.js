'use strict';
// The Windows platform layer under Wine (platform_win_check.cpp does the socket
// checks): the browser command runs the system's rundll32.exe and gets its
// arguments exactly as given.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const wine = require('./support/wine');

before(() => wine.stopWine());
after(() => { wine.killAll(); wine.stopWine(); });

test('exclusive listening socket; browser command line arrives unchanged', async () => {
  const exe = wine.required('VK_WIN_PLATFORM_CHECK');
  const dir = wine.stage('platform', exe);
  const proc = wine.start(dir, path.basename(exe));
  const end = await wine.withTimeout(proc.exited, 120_000, 'platform check to exit');
  assert.equal(end.code, 0, end.stderr);
  // Two detached stubs: either may write its record first.
  const recs = (await wine.waitStubRecords(dir, 2)).sort((a, b) => a.args[1].localeCompare(b.args[1]));
  assert.deepEqual(recs, [
    { stdio: 'null', program: wine.SYSTEM_RUNDLL32, args: ['url.dll,FileProtocolHandler', 'http://127.0.0.1:8753/'] },
    { stdio: 'null', program: wine.SYSTEM_RUNDLL32, args: ['url.dll,FileProtocolHandler', 'x y\\"z\\\\" \u00e9\\'] },
  ]);
});
