'use strict';
// The line that tells why the user's own K0 Moon, clear of both thresholds,
// is no KHGT witness: the decision records come from the cache, the K0
// values are written here, so only the windows and the wording are tested.
const test = require('node:test');
const assert = require('node:assert/strict');
const { bindPage, inWords, pageModule, stubEngine } = require('./support/load.js');

const { KHGT_CACHE, khgtDescription, khgtLocalNote } = pageModule('logic/khgt.js');
// The explanation as the page writes it.
const described = (...args) => inWords(khgtDescription(...args)).join('\n');

// Only the cached decision is read: no engine call may be needed.
bindPage(stubEngine());

const HOUR = 3600000;
const WHEN = Date.UTC(2026, 4, 16, 20, 1); // a conjunction, 2026-05-16 20:01 UTC
const MIDNIGHT = Date.UTC(2026, 4, 17);
const JAKARTA = [-6.2, 106.8167];
const LIMA = [-12.0464, -77.0428]; // one of the PKG 2 sample points

const HIT = { date: '2026-05-17', rule: 'PKG 1', hit: { utc: MIDNIGHT - HOUR, lat: -25, lon: -85, geo: 5.1, elong: 9 }, dawn: null, dawnOk: null };
const LUSA = (dawnOk) => ({ date: '2026-05-18', rule: 'ISTIKMAL / LUSA', hit: null, dawn: WHEN + HOUR, dawnOk });

// The decision for WHEN as the cache holds it, replacing the one before.
function decided(decision) {
  KHGT_CACHE.clear();
  KHGT_CACHE.set(String(WHEN), decision);
}

function noteFor(decision, k0) {
  decided(decision);
  return inWords(khgtLocalNote({ k: 0, when: WHEN, local: WHEN + 7 * HOUR }, k0));
}

const k0 = (utc, [lat, lon], geo = 5.66, elong = 10.07) => ({ utc, lat, lon, geo, elong });
const PREFIX = 'Magrib K0 di lokasi pengguna (17-05-2026 10:44 UTC) memenuhi kedua ambang, tetapi di luar jendela penentu: ';

test('the line appears only when a clear K0 Magrib lies outside every window of a decision without witness', () => {
  const magrib = Date.UTC(2026, 4, 17, 10, 44);
  const cases = [
    ['no K0 row (the engine failed that day)', LUSA(true), null, null],
    ['altitude under 5°', LUSA(true), k0(magrib, JAKARTA, 4.99), null],
    ['elongation under 8°', LUSA(true), k0(magrib, JAKARTA, 5.66, 7.99), null],
    ['Magrib before the conjunction', LUSA(true), k0(WHEN - HOUR, JAKARTA), null],
    ['the decision has a witness', HIT, k0(magrib, JAKARTA), null],
    ['Magrib inside the PKG 1 window', LUSA(true), k0(MIDNIGHT - 1, JAKARTA), null],
    ['an American sample place inside the PKG 2 window', LUSA(true), k0(MIDNIGHT + 11 * HOUR, LIMA), null],
    ['after 00:00 UTC away from America', LUSA(true), k0(magrib, JAKARTA),
      PREFIX + 'setelah 00:00 UTC 17-05-2026 (batas PKG 1) hanya daratan utama Amerika yang dinilai (PKG 2).'],
    ['after 00:00 UTC, the conjunction not before the Gisborne dawn', LUSA(false), k0(magrib, JAKARTA),
      PREFIX + 'setelah 00:00 UTC 17-05-2026 (batas PKG 1), dan PKG 2 tidak berlaku karena ijtimak tidak sebelum fajar Gisborne.'],
    ['an American place after 12:00 UTC', LUSA(true), k0(MIDNIGHT + 12 * HOUR, LIMA),
      'Magrib K0 di lokasi pengguna (17-05-2026 12:00 UTC) memenuhi kedua ambang, tetapi di luar jendela penentu: ' +
      'setelah 12:00 UTC 17-05-2026 (batas PKG 2).'],
    ['an American place when PKG 2 does not apply', LUSA(false), k0(MIDNIGHT + HOUR, LIMA),
      'Magrib K0 di lokasi pengguna (17-05-2026 01:00 UTC) memenuhi kedua ambang, tetapi di luar jendela penentu: ' +
      'setelah 00:00 UTC 17-05-2026 (batas PKG 1), dan PKG 2 tidak berlaku karena ijtimak tidak sebelum fajar Gisborne.'],
  ];
  for (const [name, decision, row, expected] of cases) assert.equal(noteFor(decision, row), expected, name);
});

test('the description carries the line before its closing sentence', () => {
  decided(LUSA(true));
  const ev = { k: 0, when: WHEN, local: WHEN + 7 * HOUR };
  const plain = described(ev).split('\n');
  const withNote = described(ev, 'CATATAN').split('\n');
  assert.deepEqual(withNote, [...plain.slice(0, -1), 'CATATAN', plain[plain.length - 1]]);
});
