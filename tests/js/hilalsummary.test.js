'use strict';
// The hilal map's sentence for Indonesia: Neo-MABIMS at the reference places
// on the Indonesian evening, and the month start by KHGT and by Neo-MABIMS.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule, bindPage } = require('./support/load.js');

const { hilalIndonesiaText } = pageModule('logic/hilalsummary.js');
const { say } = pageModule('text/text.js');
const { monthEvents } = pageModule('logic/lunar.js');
bindPage();

// source: Kemenag's hisab figures at the sidang isbat of 19-03-2026 (height
// 0.91°–3.13°, elongation 4.54°–6.10°: not met); on 17-02-2026 the conjunction
// (12:01 UTC) follows every reference place's sunset, so the evening tested is
// the 18th, which meets it; the announced starts 1 Ramadan Kamis 19-02-2026 and
// 1 Syawal Sabtu 21-03-2026; Muhammadiyah's KHGT 1447 H: 18-02-2026 and 20-03-2026.
const CASES = [
  { day: '2026-02-20', evening: 'Rabu, 18-02-2026', met: true, khgt: '1 Ramadan 1447 H jatuh pada Rabu, 18-02-2026',
    gov: 'Kamis, 19-02-2026' },
  { day: '2026-03-20', evening: 'Kamis, 19-03-2026', met: false, khgt: '1 Syawal 1447 H jatuh pada Jumat, 20-03-2026',
    gov: 'Sabtu, 21-03-2026', alt: [0.91, 3.13], elong: [4.54, 6.10] },
];

for (const c of CASES) {
  test(`the sentence for ${c.khgt}`, () => {
    const text = say(hilalIndonesiaText(monthEvents(c.day, 7)[0]));
    assert.ok(text.startsWith('Di Indonesia, Magrib ' + c.evening + ': hilal ' + (c.met ? '' : 'belum ') +
      'memenuhi kriteria Neo-MABIMS'), text);
    assert.ok(text.includes('menurut KHGT ' + c.khgt + ', menurut Neo-MABIMS (hisab pemerintah) pada ' + c.gov + '.'), text);
    const range = (name) => text.match(new RegExp(name + ' ([+-]?[\\d.]+)° s\\.d\\. ([+-]?[\\d.]+)°')).slice(1).map(Number);
    // The published ranges, to their two decimals.
    for (const [k, name] of [['alt', 'tinggi'], ['elong', 'elongasi']]) {
      if (c[k]) range(name).forEach((v, i) => assert.ok(Math.abs(v - c[k][i]) < 0.02, `${name} ${v} vs ${c[k][i]}`));
    }
  });
}
