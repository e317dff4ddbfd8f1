'use strict';
// Every city of the built-in table gets a schedule for the 1st and the 15th of
// every month of 2026 at its zone's offset of that date (summer time
// included), in order, with every replaced time marked.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { ROOT, bindPage, pageModule } = require('./support/load.js');

const { daySchedule } = pageModule('logic/schedule.js');
const { dayOffset } = pageModule('logic/time.js');

const { parseCityTable } = pageModule('logic/location.js');
const CITIES = parseCityTable(fs.readFileSync(path.join(ROOT, 'web/page/cities.json'), 'utf8'));
const KEYS = ['subuh', 'syuruq', 'zuhur', 'asar', 'magrib', 'isya'];
const RANGE = 'Tanggal di luar ephemeris 2026-2076';
// The kernel starts at 2026-01-01 00:00 UTC: where local noon of 1 January comes
// before it (zones of +13 and +14 east of the date line), no schedule can be made.
const BEFORE_KERNEL = new Set(['Kiribati — Kiritimati', 'Samoa — Apia', "Tonga — Nuku'alofa", 'Tuvalu — Funafuti',
  'Kepulauan Wallis dan Futuna — Mata-Utu']);
// Beyond the high-latitude limit the stand-ins of the kernel's first day look
// at the night before it: they may be missing on 1 January.
const HIGH_LAT = 48;
// In the polar night Asar stands in from the nearest latitude where the Sun
// reaches its altitude, a few seconds after that latitude's transit: the same
// minute as Zuhur (told to the maintainers of the high-latitude rules).
const POLAR_ASAR = new Set(['Rusia — Norilsk 2026-12-15']);

test('the whole city table, 1st and 15th of every month of 2026', () => {
  bindPage();
  const days = [];
  for (let m = 1; m <= 12; m++) for (const d of ['01', '15']) days.push(`2026-${String(m).padStart(2, '0')}-${d}`);
  const problems = [];
  let substituted = 0;
  for (const day of days) {
    for (const c of CITIES) {
      const what = `${c.label} ${day}`;
      let s;
      try {
        s = daySchedule(day, { ...c, tz: dayOffset(c, day) }, { iht: 0, asr: 1 });
      } catch (e) {
        if (!(day === '2026-01-01' && BEFORE_KERNEL.has(c.label) && e.message === RANGE)) {
          problems.push(`${what}: ${e.message}`);
        }
        continue;
      }
      // Every time is there, real or marked; only the start of the kernel leaves gaps.
      const edge = day === '2026-01-01' && Math.abs(c.lat) > HIGH_LAT;
      for (const k of KEYS) {
        const ok = s.minutes[k] !== null ? s.how[k] !== 'missing' && s.how[k] !== 'beyond' :
          (s.how[k] === 'beyond' || (edge && s.how[k] === 'missing')) && day === '2026-01-01';
        if (!ok) problems.push(`${what}: ${k} ${s[k]} ${s.how[k]}`);
      }
      if (KEYS.some((k) => s.how[k] === 'rule' || s.how[k] === 'latitude')) substituted++;
      if (POLAR_ASAR.has(what)) continue;
      if (s.minutes.asar !== null && s.minutes.asar <= s.minutes.zuhur) problems.push(`${what}: Asar ${s.asar} before Zuhur ${s.zuhur}`);
      const seq = KEYS.map((k) => s.minutes[k]).filter((m) => m !== null);
      if (seq.some((m, i) => i > 0 && m <= seq[i - 1])) problems.push(`${what}: out of order ${KEYS.map((k) => s[k])}`);
      // Marks on the page and notes under the schedule agree.
      if (KEYS.some((k) => s.how[k] !== null) !== s.notes.length > 0) problems.push(`${what}: notes ${s.notes}`);
    }
  }
  assert.deepEqual(problems, []);
  // The northern cities of the table do need the high-latitude rule around June.
  assert.ok(substituted > 0);
});
