'use strict';
// Page loads at the descriptor limit: with the launcher started at a limit of
// 256 descriptors and a crowd of 1,000 idle and 1,000 slowloris connections
// coming back as fast as they are closed (support/crowd.js), every page load
// in Chromium is whole: the data script arrives to its last byte and the page
// starts. Connections that wait on their client make room; an answer in
// flight never does.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { establishedOn, startSession } = require('./support/harness');
const { startCrowd } = require('./support/crowd');

const LIMIT = 256;
const IDLE = 1000;
const SLOWLORIS = 1000;
const LOADS = 4;

let s;
let crowd;
before(async () => { s = await startSession({ fileLimit: LIMIT }); });
after(async () => {
  if (crowd) await crowd.stop();
  if (s) await s.close();
});

test(`${LOADS} page loads against ${IDLE} idle and ${SLOWLORIS} slowloris connections at ${LIMIT} descriptors`, async () => {
  const port = Number(new URL(s.url).port);
  crowd = startCrowd(port, IDLE, SLOWLORIS);
  await crowd.ready;
  // The fixture shows the case: the server holds about as many connections
  // as its limit lets it.
  assert.ok(establishedOn(port) > LIMIT / 2, `only ${establishedOn(port)} connections held`);
  for (let i = 0; i < LOADS; i++) {
    const failed = [];
    const scripts = [];
    const { context } = await s.openPage({
      before: (p) => {
        p.on('requestfailed', (r) => failed.push(`${r.url()}: ${r.failure()?.errorText}`));
        p.on('response', (r) => {
          if (r.url().endsWith('.js')) {
            scripts.push(r.body().then((b) => ({ url: r.url(), got: b.length, sent: Number(r.headers()['content-length']) })));
          }
        });
      },
    });
    // The page started: the engine took the whole kernel (a cut one stops it).
    assert.deepEqual(failed, [], `load ${i}`);
    const bodies = await Promise.all(scripts);
    assert.equal(bodies.length, 2, `load ${i}: ${JSON.stringify(bodies)}`);
    for (const b of bodies) assert.equal(b.got, b.sent, `load ${i}: ${b.url}`);
    await context.close();
  }
});
