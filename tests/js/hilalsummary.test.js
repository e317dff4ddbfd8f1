'use strict';
// The hilal map's sentence for Indonesia: Neo-MABIMS at the reference places
// on the evening the government's decision judges (the 29th of its running
// month, when the sidang isbat meets), what follows, and the month start by
// KHGT and by Neo-MABIMS.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule, bindPage } = require('./support/load.js');

const { hilalIndonesiaText } = pageModule('logic/hilalsummary.js');
const { say } = pageModule('text/text.js');
const { monthEvents } = pageModule('logic/lunar.js');
bindPage();

// source: Kemenag's sidang isbat of 17-02-2026 (29 Syakban 1447 H: the
// conjunction at 19:01 WIB, after sunset everywhere in Indonesia, istikmal)
// and of 19-03-2026 (29 Ramadan: height 0.91°–3.13°, elongation 4.54°–6.10°,
// not met, istikmal); the announced starts 1 Ramadan Kamis 19-02-2026 and 1
// Syawal Sabtu 21-03-2026; Muhammadiyah's KHGT 1447 H: 18-02-2026 and
// 20-03-2026. Ramadan 1448 H: 29 Syakban = 06-02-2027, the conjunction at
// 22:56 WIB (astronomy-engine: 2027-02-06 15:56 UTC), after every sunset.
const CASES = [
  { day: '2026-02-20', evening: '29 Syakban, Selasa, 17-02-2026', moon: 'ijtimak terjadi setelah Matahari terbenam di semua titik acuan',
    starts: 'menurut KHGT 1 Ramadan 1447 H jatuh pada Rabu, 18-02-2026, menurut Neo-MABIMS (hisab pemerintah) pada Kamis, 19-02-2026.' },
  { day: '2026-03-20', evening: '29 Ramadan, Kamis, 19-03-2026', moon: 'hilal belum memenuhi kriteria Neo-MABIMS',
    starts: 'menurut KHGT 1 Syawal 1447 H jatuh pada Jumat, 20-03-2026, menurut Neo-MABIMS (hisab pemerintah) pada Sabtu, 21-03-2026.',
    alt: [0.91, 3.13], elong: [4.54, 6.10] },
  { day: '2027-02-08', evening: '29 Syakban, Sabtu, 06-02-2027', moon: 'ijtimak terjadi setelah Matahari terbenam di semua titik acuan',
    starts: 'menurut KHGT dan Neo-MABIMS (hisab pemerintah) 1 Ramadan 1448 H jatuh pada Senin, 08-02-2027.' },
];

for (const c of CASES) {
  test(`the sentence for ${c.evening}`, () => {
    const text = say(hilalIndonesiaText(monthEvents(c.day, 7)[0]));
    assert.ok(text.startsWith(`Di Indonesia, Magrib ${c.evening}: ${c.moon}`), text);
    // Every one of these evenings ends the month at 30 days, and says so.
    assert.ok(text.includes(', maka bulan digenapkan 30 hari (istikmal); ' + c.starts), text);
    const range = (name) => text.match(new RegExp(name + ' ([+-]?[\\d.]+)° s\\.d\\. ([+-]?[\\d.]+)°')).slice(1).map(Number);
    // The published ranges, to their two decimals.
    for (const [k, name] of [['alt', 'tinggi'], ['elong', 'elongasi']]) {
      if (c[k]) range(name).forEach((v, i) => assert.ok(Math.abs(v - c[k][i]) < 0.02, `${name} ${v} vs ${c[k][i]}`));
    }
  });
}
