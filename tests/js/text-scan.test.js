'use strict';
// Every user-visible text lives in the page's catalogue (web/page/js/text/):
// the page's other modules, its markup and its style sheets hold no
// Indonesian words of their own.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { ROOT } = require('./support/load.js');

const PAGE = path.join(ROOT, 'web/page');

// Indonesian words the page's texts use: a literal holding one of them is a text.
const WORDS = new Set(`
ada agustus ahad akan akhir aktif aktifkan akurasi alam ambang anda angka antara april arah arahkan asar astronomis
atas atau aturan awal awalnya bagian baik barat baru batalkan bawaan bawah bayangan belakang belum benar benda berbeda
berbunyi berhasil berikutnya berlaku bermasalah bersama bersifat berubah besar besaran biasa bila bilangan bujur bukan
bulan bulanan bulat bumi cari catatan coba dahulu dalam dan dapat daratan dari dasar derajat desember desimal detik di
dibatalkan dibatasi dibuka dibulatkan dibunyikan dihentikan dihitung diisi dikenal dikurangi dilihat dimuat dimulai
dinilai dipakai dipastikan diperbarui diperhitungkan diperiksa diperoleh disesuaikan ditambah ditambahkan ditemukan
ditentukan diterapkan ditolak dhuha dua dulu dunia efemeris elevasi elongasi februari gagal geosentris gerhana gunakan
hal halaman hanya hari harian hasil hijriah hilal hisab hitung ihtiyat ijtimak imsak imsakiyah indikatif informasi ini
isi isian istikmal isya itu izin izinkan jadi jadikan jadwal jalur jam januari jarak jatuh jembatan jendela juga juli
jumadilakhir jumadilawal jumat jumlah juni kabupaten kalender kali kamis karena ke kedua kelas keputusan kesalahan
ketinggian ketuk kiblat kini koma kondisi konjungsi koordinat kosong kota kriteria kurang kustom lagi lain lalu lama
lambat langit lebar lebih lihat lintang lokal lokasi luar lusa magrib malam maret masehi masih masukan masukkan
matahari mati mei melihat melintasi memakai membelakangi memberi membutuhkan memenuhi meminta memperoleh mencari
mendukung menemukan menggambar menghitung mengikuti menit menjadi menunggu menurut metode minggu muharam mulai muncul
mungkin nilai november numerik nyalakan oktober oleh pada padahal paling panjangnya paralaks pengaturan pengganti
pengguna pengingat penuh penyesuaian perangkat perata perbaiki perhitungan periksa perlu peta petang pilih posisi pukul
pun pusat rabiulakhir rabiulawal rabu rajab ramadan rincian rinciannya saat sabtu safar salah salat sama sampai sampel
satu sebelum sebelumnya sebenarnya secara segar sejak sejati sekaligus sekarang sel selalu selama selasa selatan
selesai selisih seluruh sementara sempurna semua sendiri senin sepertujuh september sesuai sesudah sesudahnya setelah
setiap sidang sini subuh sudut sumber syakban syarat syawal syuruq tahun tampak tampil tampilkan tanggal tanpa tegak
tekan tempat tengah tepi terang terbaik terbenam terbit terbuka terhadap terjadi terkini terlihat termasuk terpenuhi
terpercaya terpilih tersedia tertinggi tetap tetapi tidak tinggi titik toposentris turun tutup ubah ufuk ulang ulangi
umur unduh untuk utama utara validasi waktu yang zona zuhur zulhijah zulkaidah
cetak gelap kelas konversi pemerintah penentu rukyat saksi sekilas tampilan tema terlihat wilayah
`.trim().split(/\s+/));

// A lone lower-case token is a code (an option value, an id, a catalogue
// key), and so are capitals (a rule's code: 'PKG 1', 'ISTIKMAL / LUSA') and a
// CSS selector ('.hilal-legend li', 'option[value="hijriah"]'); a module path
// or a long run without blanks is data (the land outlines), not a text.
const CODE = /^(?:-?[a-z][\w.-]*|[A-Z][A-Z\d]*(?: [A-Z\d/]+)*|[.#][\w-]+(?:[\s>.#]+[\w-]+)*|[\w.#-]*\[[\w-]+(?:="[\w-]*")?\]|\.\.?\/\S*|\S{60,})$/;

// The string literals of a JavaScript source with their lines, comments
// skipped; a template literal gives its fixed parts.
function literals(src) {
  const out = [];
  const templates = []; // brace depth at each open ${ of a template
  let i = 0;
  let line = 1;
  let depth = 0;
  let prev = ''; // what came before: decides whether a slash opens a regular expression
  const n = src.length;
  while (i < n) {
    const c = src[i];
    if (c === '\n') { line++; i++; continue; }
    if (/\s/.test(c)) { i++; continue; }
    if (c === '/' && src[i + 1] === '/') { while (i < n && src[i] !== '\n') i++; continue; }
    if (c === '/' && src[i + 1] === '*') {
      const end = src.indexOf('*/', i + 2);
      line += src.slice(i, end).split('\n').length - 1;
      i = end + 2;
      continue;
    }
    if (c === '\'' || c === '"') {
      let j = i + 1;
      let s = '';
      while (j < n && src[j] !== c) {
        if (src[j] === '\\') { s += src[j + 1]; j += 2; } else s += src[j++];
      }
      out.push({ text: s, line });
      i = j + 1;
      prev = 'value';
      continue;
    }
    if (c === '`' || (c === '}' && templates.length && templates[templates.length - 1] === depth)) {
      if (c === '}') templates.pop();
      const at = line;
      let j = i + 1;
      let s = '';
      while (j < n && src[j] !== '`' && !(src[j] === '$' && src[j + 1] === '{')) {
        if (src[j] === '\\') { s += src[j + 1]; j += 2; } else { if (src[j] === '\n') line++; s += src[j++]; }
      }
      out.push({ text: s, line: at });
      if (src[j] === '$') { templates.push(depth); i = j + 2; prev = '('; } else { i = j + 1; prev = 'value'; }
      continue;
    }
    if (c === '/' && (prev === '' || prev === 'keyword' || /[(,=:[!&|?{};+\-*%<>~^]/.test(prev))) {
      let j = i + 1;
      let cls = false;
      while (j < n && (src[j] !== '/' || cls)) {
        if (src[j] === '\\') j++;
        else if (src[j] === '[') cls = true;
        else if (src[j] === ']') cls = false;
        j++;
      }
      i = j + 1;
      while (/[a-z]/.test(src[i] || '')) i++;
      prev = 'value';
      continue;
    }
    if (/[\w$]/.test(c)) {
      let j = i;
      while (j < n && /[\w$]/.test(src[j])) j++;
      prev = /^(return|typeof|case|in|of|delete|void|throw|new|else|do)$/.test(src.slice(i, j)) ? 'keyword' : 'value';
      i = j;
      continue;
    }
    if (c === '{') depth++;
    if (c === '}') depth--;
    prev = c;
    i++;
  }
  return out;
}

// Whether a piece of text holds one of the Indonesian words.
function indonesian(text) {
  return (text.match(/\p{L}+/gu) || []).some((w) => WORDS.has(w.toLowerCase()));
}

// The engine's own messages stay the engine's: the page may repeat one where it
// stands in for the engine (before the kernel is bound).
const ENGINE_TEXTS = new Set(literals(fs.readFileSync(path.join(ROOT, 'web/engine/de440s-engine.js'), 'utf8'))
  .map((l) => l.text));

// The texts of a JavaScript file: its literals with an Indonesian word.
function jsTexts(src) {
  return literals(src).filter((l) => !CODE.test(l.text) && !ENGINE_TEXTS.has(l.text) && indonesian(l.text))
    .map((l) => `${l.line}: ${l.text}`);
}

// The texts of the markup: any letters in a text node or a shown attribute
// (the catalogue fills them through data-t, data-t-html and data-t-attr).
function htmlTexts(src) {
  const out = [];
  const body = src.replace(/<!--[\s\S]*?-->/g, '').replace(/<(script|style)\b[\s\S]*?<\/\1>/g, '');
  for (const m of body.matchAll(/>([^<]+)</g)) if (/\p{L}/u.test(m[1])) out.push(m[1].trim());
  for (const m of body.matchAll(/\s(title|placeholder|aria-label|alt|data-nav)="([^"]*)"/g)) {
    if (/\p{L}/u.test(m[2])) out.push(`${m[1]}="${m[2]}"`);
  }
  return out;
}

// The texts of a style sheet: content: with letters in quotes.
function cssTexts(src) {
  return [...src.matchAll(/content:\s*([^;}]*)/g)].map((m) => m[1])
    .filter((v) => [...v.matchAll(/(["'])(.*?)\1/g)].some((q) => /\p{L}/u.test(q[2])));
}

// The page's files under web/page other than the catalogue, by path from web/page.
function pageFiles() {
  const found = [];
  const walk = (dir) => {
    for (const e of fs.readdirSync(path.join(PAGE, dir), { withFileTypes: true })) {
      const rel = dir ? `${dir}/${e.name}` : e.name;
      if (e.isDirectory()) { if (rel !== 'js/text') walk(rel); } else if (/\.(js|html|css)$/.test(e.name)) found.push(rel);
    }
  };
  walk('');
  return found.sort();
}

function textsOf(rel) {
  const src = fs.readFileSync(path.join(PAGE, rel), 'utf8');
  if (rel.endsWith('.html')) return htmlTexts(src);
  if (rel.endsWith('.css')) return cssTexts(src);
  return jsTexts(src);
}

test('the reading of the sources finds texts and only texts', () => {
  const js = [
    "const a = 'Waktu Subuh'; // 'Isya di komentar'",
    'const b = `Hari ${`Senin ${x}`} lagi`, re = /tidak \\/ ada/g;',
    "el.className = 'jadwal'; f(\"Pilih lokasi\"); /* 'Bulan' */ const c = x / 2 / 'bulan lalu';",
    "t('tt.hijri.head'); q('option[value=\"hijriah\"]'); q('[data-t=\"Bulan lalu\"]'); r = 'ISTIKMAL / LUSA'; q('.hilal-legend li');",
  ].join('\n');
  assert.deepEqual(jsTexts(js), ['1: Waktu Subuh', '2: Hari ', '2: Senin ', '2:  lagi', '3: Pilih lokasi', '3: bulan lalu',
    '4: [data-t="Bulan lalu"]']);
  const html = '<p title="Waktu">x</p><h2 data-t="a"></h2><b>K0 / K1</b><script>"Subuh"</script><i>‹ −</i>';
  assert.deepEqual(htmlTexts(html), ['x', 'K0 / K1', 'title="Waktu"']);
  assert.ok(ENGINE_TEXTS.has('Kernel DE440s belum dimuat'));
  assert.deepEqual(cssTexts('a::before { content: "Imsak"; } b::after { content: \' · \' attr(data-x); } i { content: "*" }'),
    ['"Imsak"']);
});

test('no user-visible text outside the catalogue', () => {
  const files = pageFiles();
  assert.ok(files.includes('index.html') && files.includes('js/ui/main.js'), files.join(' '));
  // A criterion's name is a proper name, the same in every language ('Wujudul Hilal' holds a word only by its origin).
  const names = new Set(require('./support/load.js').pageModule('logic/criteria.js').HIJRI_CRITERIA.map((c) => c.name));
  const found = [];
  for (const rel of files) {
    for (const text of textsOf(rel)) if (!(rel === 'js/logic/criteria.js' && names.has(text.replace(/^\d+: /, '')))) found.push(`${rel}:${text}`);
  }
  assert.deepEqual(found, []);
});
