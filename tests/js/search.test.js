'use strict';
// Finding a place as people type it (logic/search), on the committed city
// table: folding, the Indonesian prefixes, other names, names written without
// their blanks, near spellings, the order of what is found.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { ROOT, pageModule } = require('./support/load.js');

const { parseCityTable } = pageModule('logic/location.js');
const { citySearch, fold, searchQuery, SEARCH_MAX } = pageModule('logic/search.js');

const ROWS = parseCityTable(fs.readFileSync(path.join(ROOT, 'web/page/cities.json'), 'utf8'));
const found = (term) => {
  const r = citySearch(ROWS, term);
  return { how: r.how, labels: r.matches.map((i) => ROWS[i].label) };
};

const BANDUNG = 'Indonesia — Kota Bandung (Jawa Barat)';
const SLEMAN = 'Indonesia — Kabupaten Sleman (DI Yogyakarta)';
const SURABAYA = 'Indonesia — Kota Surabaya (Jawa Timur)';
const YOGYA = 'Indonesia — Kota Yogyakarta (DI Yogyakarta)';
const MAKKAH = 'Arab Saudi — Makkah';

test('the cases people type: the place they mean comes first', () => {
  // term, how, the first labels of the list
  const cases = [
    ['bandung', 'found', [BANDUNG, 'Indonesia — Kabupaten Bandung (Jawa Barat)', 'Indonesia — Kabupaten Bandung Barat (Jawa Barat)']],
    ['Bandung', 'found', [BANDUNG]],
    ['Kota Bandung', 'found', [BANDUNG]],
    ['kota  BANDUNG ', 'found', [BANDUNG]],
    ['Kabupaten Bandung', 'found', ['Indonesia — Kabupaten Bandung (Jawa Barat)', 'Indonesia — Kabupaten Bandung Barat (Jawa Barat)']],
    ['Kota Surabaya', 'found', [SURABAYA]],
    ['surabaya', 'found', [SURABAYA]],
    ['surabya', 'near', [SURABAYA]],
    ['Kab. Sleman', 'found', [SLEMAN]],
    ['kab sleman', 'found', [SLEMAN]],
    ['Kabupaten Sleman', 'found', [SLEMAN]],
    ['Sleman', 'found', [SLEMAN]],
    ['Jogja', 'found', [YOGYA]],
    ['yogya', 'found', [YOGYA]],
    ['Yogyakarta', 'found', [YOGYA]],
    ['Pelabuhan Ratu', 'found', ['Indonesia — Kabupaten Sukabumi (Jawa Barat)']],
    ['pelabuhanratu', 'found', ['Indonesia — Kabupaten Sukabumi (Jawa Barat)']],
    ['Mekah', 'found', [MAKKAH]],
    ['Makkah', 'found', [MAKKAH]],
    ['mekkah', 'found', [MAKKAH]],
    ['Madinah', 'found', ['Arab Saudi — Madinah']],
    ['jakarta selatan', 'found', ['Indonesia — Kota Administrasi Jakarta Selatan (DKI Jakarta)']],
    ['Kota Administrasi Jakarta Selatan', 'found', ['Indonesia — Kota Administrasi Jakarta Selatan (DKI Jakarta)']],
    ['jakarta', 'found', ['Indonesia — Kota Administrasi Jakarta Pusat (DKI Jakarta)']],
    ['Solo', 'found', ['Indonesia — Kota Surakarta (Jawa Tengah)']],
    ['Baubau', 'found', ['Indonesia — Kota Bau Bau (Sulawesi Tenggara)']],
    ['Sofifi', 'found', ['Indonesia — Sofifi, Kota Tidore Kepulauan (Maluku Utara)']],
    ['Kuala Lumpur', 'found', ['Malaysia — Kuala Lumpur']],
    ['Zürich', 'found', ['Swiss — Zurich']],
    ['São Paulo', 'found', ['Brasil — Sao Paulo']],
    ['sao paulo', 'found', ['Brasil — Sao Paulo']],
    ['Doha', 'found', ['Qatar — Doha']],
    ['Bandar Seri Begawan', 'found', ['Brunei — Bandar Seri Begawan']],
    ['zzqx', 'none', []],
    ['qxj', 'none', []],
  ];
  for (const [term, how, first] of cases) {
    const got = found(term);
    assert.equal(got.how, how, term);
    assert.deepEqual(got.labels.slice(0, first.length), first, term);
  }
});

test('the Indonesian prefixes ask for the kind of place; alone they are a name', () => {
  assert.deepEqual(searchQuery('Kab. Sleman'), { kind: 'kabupaten', q: 'sleman' });
  assert.deepEqual(searchQuery('KOTA ADMINISTRASI Jakarta Barat'), { kind: 'kota', q: 'jakarta barat' });
  assert.deepEqual(searchQuery('kota'), { kind: null, q: 'kota' });
  // "Kota Sleman" is no place: the kabupaten is not offered in its stead.
  assert.deepEqual(found('Kota Sleman').labels, []);
  const kota = found('kota bogor').labels;
  assert.deepEqual(kota, ['Indonesia — Kota Bogor (Jawa Barat)']);
  const bogor = found('bogor').labels;
  assert.deepEqual(bogor.slice(0, 2), ['Indonesia — Kota Bogor (Jawa Barat)', 'Indonesia — Kabupaten Bogor (Jawa Barat)']);
});

test('folding: case, accents, punctuation and blanks', () => {
  const cases = [['  São   Paulo ', 'sao paulo'], ['ŁÓDŹ', 'lodz'], ['Kab. Sleman', 'kab sleman'], ["Nuku'alofa", 'nuku alofa'],
    ['İSTANBUL', 'istanbul'], ['Straße', 'strasse'], ['Toli-Toli', 'toli toli'], ['', '']];
  for (const [text, want] of cases) assert.equal(fold(text), want, text);
});

test('on a small table: exact names first (kota before kabupaten), then beginnings, then the rest, then near spellings', () => {
  const rows = [
    { label: 'X — Kabupaten Malang (Jawa Timur)', place: 'Kabupaten Malang', kind: 'kabupaten', alias: [] },
    { label: 'X — Malangbong', place: 'Malangbong', kind: null, alias: [] },
    { label: 'X — Kota Malang (Jawa Timur)', place: 'Kota Malang', kind: 'kota', alias: [] },
    { label: 'X — Sumber Malang', place: 'Sumber Malang', kind: null, alias: [] },
    { label: 'X — Melang', place: 'Melang', kind: null, alias: [] },
    { label: 'X — Tokyo', place: 'Tokyo', kind: null, alias: ['Edo'] },
  ];
  const cases = [
    ['malang', [2, 0, 1, 3], 'found'],
    // One letter off within seven letters, two from eight; nothing under four.
    ['malamg', [2, 0, 1, 3], 'near'],
    ['tokio', [5], 'near'],
    ['tokioo', [], 'none'],
    ['edo', [5], 'found'],
    ['edp', [], 'none'],
    ['', [0, 1, 2, 3, 4, 5], 'all'],
  ];
  for (const [term, matches, how] of cases) assert.deepEqual(citySearch(rows, term), { matches, how }, term);
});

test('every list holds at most 180 rows', () => {
  assert.equal(SEARCH_MAX, 180);
  for (const term of ['', 'a', 'kota', 'kab a', 'e']) assert.ok(citySearch(ROWS, term).matches.length <= SEARCH_MAX, term);
  assert.equal(citySearch(ROWS, 'a').matches.length, SEARCH_MAX);
});
