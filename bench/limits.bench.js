'use strict';
// Page loads in headless Chromium against the real launcher at a descriptor
// limit of 4,096, with no crowd and with crowds of idle and slowloris
// connections that come back as fast as they are closed
// (tests/browser/support/crowd.js): the time from navigation to page ready
// (the main script's end, the whole kernel decoded), and whether every load
// was whole. Run by hand inside a private network namespace:
//   unshare -n bash -c 'ip link set lo up && VK_LAUNCHER=build/launcher/main node bench/limits.bench.js [loads]'
const { startSession, establishedOn, waitForStartup } = require('../tests/browser/support/harness');
const { startCrowd } = require('../tests/browser/support/crowd');

const LOADS = Number(process.argv[2] || 8);
const LIMIT = 4096;
const CROWDS = [
  { name: 'no crowd', idle: 0, slowloris: 0 },
  { name: '6,000 idle', idle: 6000, slowloris: 0 },
  { name: '6,000 slowloris', idle: 0, slowloris: 6000 },
  { name: '3,000 idle + 3,000 slowloris', idle: 3000, slowloris: 3000 },
];

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

async function main() {
  for (const c of CROWDS) {
    const s = await startSession({ fileLimit: LIMIT });
    const port = Number(new URL(s.url).port);
    const crowd = startCrowd(port, c.idle, c.slowloris);
    await crowd.ready;
    const held = establishedOn(port);
    const times = [];
    let whole = 0;
    for (let i = 0; i < LOADS; i++) {
      let failed = 0;
      const t0 = Date.now();
      const { page, context } = await s.openPage({
        ready: false,
        before: (p) => { p.on('requestfailed', () => { failed++; }); },
      });
      await waitForStartup(page);
      times.push(Date.now() - t0);
      if (failed === 0) whole++;
      await context.close();
    }
    await crowd.stop();
    await s.close();
    console.log(`${c.name}: held ${held} connections; ${whole}/${LOADS} loads whole; ` +
      `ready median ${median(times)} ms, min ${Math.min(...times)}, max ${Math.max(...times)}`);
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
