'use strict';
// Helpers shared by the JS and browser suites, each with one meaning, and the
// system's own message texts, written once.
const assert = require('node:assert/strict');

// Instant (ms since 1970 UTC) of an ISO 8601 text: iso('2026-03-20T11:00:00Z').
function iso(text) {
  const ms = Date.parse(text);
  if (Number.isNaN(ms)) throw new Error(`not an ISO date-time: ${text}`);
  return ms;
}

// ISO 8601 text of an Instant, to the millisecond: '2026-10-10T15:49:58.500Z'.
function isoText(ms) {
  return new Date(ms).toISOString();
}

// got lies within tol of want (tol in the unit of the values).
function near(got, want, tol, what) {
  assert.ok(Math.abs(got - want) <= tol, `${what}: ${got} vs ${want} (±${tol})`);
}

// got rounds to want as published with that many decimals: within half a unit
// of the last decimal.
function nearDecimals(got, want, decimals, what) {
  near(got, want, 0.5 * 10 ** -decimals + 1e-9, what);
}

// The engine's failure messages.
const ENGINE = {
  NOT_LOADED: 'Kernel DE440s belum dimuat',
  INVALID: 'Kernel JPL DE440s tidak valid',
  NDNI: 'Format SPK ND/NI tidak didukung',
  TYPE: 'Segmen bukan SPK Type-2 J2000',
  RANGE: 'Tanggal di luar ephemeris 2026-2076',
  BODY: 'Badan astronomi tidak didukung',
  RISE: 'Tidak ada rise Matahari di lokasi/tanggal ini',
  SET: 'Tidak ada set Matahari di lokasi/tanggal ini',
  NO_CONJ: 'Ijtimak tidak ditemukan',
  BRACKET: 'Akar tidak terkurung',
};

// The page's status lines.
const PAGE = {
  DONE: 'Perhitungan berhasil • JPL DE440s 2026–2076.',
  NO_COORDS: 'Belum ada koordinat lokasi. Izinkan GPS atau isi lintang dan bujur secara manual.',
  BAD_INPUT: 'Isi semua parameter numerik dan tanggal yang benar.',
  RANGE: 'Lintang −90…90, bujur −180…180, zona −12…14, elevasi −500…9000 m, ihtiyat 0…10.',
};

module.exports = { iso, isoText, near, nearDecimals, ENGINE, PAGE };
