'use strict';
// The page's catalogue: lookups with named arguments, messages from logic,
// and a switch of language that reaches the cards and the table heads the
// markup takes from it at start-up.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { ROOT, pageModule } = require('./support/load.js');

const { fillTexts, say, setCatalogue, t } = pageModule('text/text.js');
const en = pageModule('text/en.js').default;
const { SALAT } = pageModule('logic/prayers.js');

const HTML = fs.readFileSync(path.join(ROOT, 'web/page/index.html'), 'utf8');

// The markup's elements that take words from the catalogue, as stand-ins for
// the DOM's: {id, tag, dataset, textContent, attrs}; root answers the three
// selectors fillTexts asks.
function markup() {
  const found = [];
  for (const m of HTML.matchAll(/<(\w+)\b([^>]*)>/g)) {
    const attr = (name) => (new RegExp('\\s' + name + '="([^"]*)"').exec(m[2]) || [])[1];
    const dataset = { t: attr('data-t'), tUpper: attr('data-t-upper'), tHtml: attr('data-t-html'), tAttr: attr('data-t-attr') };
    if (!Object.values(dataset).some((v) => v !== undefined)) continue;
    const attrs = {};
    found.push({ tag: m[1], at: m.index, dataset, textContent: '', innerHTML: '', attrs, setAttribute: (a, v) => { attrs[a] = v; } });
  }
  const key = { '[data-t]': 't', '[data-t-upper]': 'tUpper', '[data-t-html]': 'tHtml', '[data-t-attr]': 'tAttr' };
  return { found, root: { querySelectorAll: (sel) => found.filter((el) => el.dataset[key[sel]] !== undefined) } };
}

// The caption of each card and the monthly table's heads, as fillTexts leaves them.
function shown() {
  const { found, root } = markup();
  fillTexts(root);
  const cards = SALAT.map((p) => {
    const strong = HTML.indexOf(`<strong id="${p.card}"`);
    return found.filter((el) => el.at < strong).pop().textContent;
  });
  const thead = HTML.indexOf('<tbody id="ttRows"');
  const heads = found.filter((el) => el.tag === 'th' && el.at < thead && el.at > HTML.indexOf('id="timetable"'))
    .map((el) => el.textContent);
  return { cards, heads, title: found.find((el) => el.tag === 'title').textContent };
}

test('a text takes its named arguments; a key the catalogue lacks is a fault', () => {
  assert.equal(t('tt.placeMethod', { place: 'Jakarta', method: 'Bawaan' }), 'Jakarta • Metode: Bawaan');
  // A missing argument stays visible rather than reading as a word.
  assert.equal(t('tt.placeMethod', { place: 'Jakarta' }), 'Jakarta • Metode: {method}');
  assert.throws(() => t('no.such.key'), /no text for key no\.such\.key/);
  assert.equal(t('list.and', { items: ['KHGT', 'Neo-MABIMS', 'Odeh'] }), 'KHGT, Neo-MABIMS dan Odeh');
  // A message from logic, with a message among its arguments, said as the page writes it.
  const note = { key: 'hl.limited', args: { times: ['subuh', 'isya'], rule: 'seventh' } };
  assert.equal(say({ key: 'tt.rowNote', args: { times: ['isya'], notes: [note] } }),
    'Waktu pengganti: Isya. Subuh dan Isya dibatasi menurut aturan sepertujuh malam: waktu sebenarnya jatuh di luar batas aturan itu.');
  assert.equal(say('teks'), 'teks');
});

test('the cards and the table heads follow the catalogue: one name per prayer', () => {
  try {
    const id = shown();
    assert.deepEqual(id.cards, ['SUBUH', 'ZUHUR', 'ASAR', 'MAGRIB', 'ISYA']);
    assert.deepEqual(id.heads.slice(1), ['Imsak', 'Subuh', 'Terbit', 'Dhuha', 'Zuhur', 'Asar', 'Magrib', 'Isya',
      'Tengah malam', 'Sepertiga malam terakhir']);
    assert.equal(id.title, 'Vendrakoli v1.3.8 GPS');
    setCatalogue(en);
    const english = shown();
    assert.deepEqual(english.cards, ['FAJR', 'DHUHR', 'ASR', 'MAGHRIB', 'ISHA']);
    assert.deepEqual(english.heads.slice(1), ['Imsak', 'Fajr', 'Sunrise', 'Duha', 'Dhuhr', 'Asr', 'Maghrib', 'Isha',
      'Tengah malam', 'Sepertiga malam terakhir']);
    // Keys the English catalogue lacks keep their Indonesian words.
    assert.equal(english.title, 'Vendrakoli v1.3.8 GPS');
    assert.equal(t('run.noCoords'), 'Belum ada koordinat lokasi. Izinkan GPS atau isi lintang dan bujur secara manual.');
  } finally {
    setCatalogue(null);
  }
  assert.equal(t('prayer.magrib'), 'Magrib');
});

test('every key the markup names is in the catalogue', () => {
  const { found } = markup();
  const keys = found.flatMap((el) => [el.dataset.t, el.dataset.tUpper, el.dataset.tHtml,
    ...(el.dataset.tAttr || '').split(';').map((p) => p.split(':')[1])]).filter((k) => k).map((k) => k.trim());
  assert.ok(keys.includes('prayer.magrib') && keys.includes('conj.khgtNote') && keys.includes('nav.tt'), keys.join(' '));
  for (const k of keys) assert.doesNotThrow(() => t(k), k);
});

test('the name Magrib is written once, beside the other prayers, apart from the fixed texts that quote it', () => {
  // The page's fixed texts, which keep their words as they stand.
  const fixed = ['Magrib / Syuruq • h', 'Magrib (lokal)', '; Magrib ', 'pada Magrib yang sama.',
    'Magrib mencakup refraksi', 'BERSAMA pada Magrib di lokasi saksi'];
  const src = fs.readFileSync(path.join(ROOT, 'web/page/js/text/id.js'), 'utf8');
  const lines = src.split('\n').filter((l) => /Magrib/.test(l) && !/^\s*\/\//.test(l));
  const loose = lines.filter((l) => !/magrib: 'Magrib'/.test(l) && !fixed.some((f) => l.includes(f)) &&
    l.replace(/\$\{PRAYER\.magrib\}|noMagrib/g, '').includes('Magrib'));
  assert.deepEqual(loose, []);
  assert.ok(lines.some((l) => /magrib: 'Magrib'/.test(l)));
});
