// @ts-check
// text/id: the page's words in Indonesian, by key. Strings take {name} places
// (t('key', {name})); functions build plurals and joins. The texts the page
// quotes from its authorities (KHGT, Kemenag) are kept here character for
// character. Keys are grouped by section; each group has its own block so
// additions in one section never touch another's lines.

// "A, B dan C": the page's one way of joining a list (Intl's Indonesian list
// puts a comma before "dan").
function and(items) {
  return items.length < 2 ? items.join('') : items.slice(0, -1).join(', ') + ' dan ' + items[items.length - 1];
}

// One name per time of the day, by PRAYERS' ids (and the timetable's Imsak
// and Dhuha): the cards, the tables, the notes and the files all take these.
const PRAYER = {
  imsak: 'Imsak', subuh: 'Subuh', syuruq: 'Terbit', dhuha: 'Dhuha', zuhur: 'Zuhur', asar: 'Asar', magrib: 'Magrib',
  isya: 'Isya',
};
// "Subuh", "Subuh dan Isya", "Terbit, Asar dan Magrib".
const names = (ids) => and(ids.map((id) => PRAYER[id]));

// A field's bounds [a, b] with the typographic minus: "−90…90".
const range = ([a, b]) => [a, b].map((n) => (n < 0 ? '−' + -n : String(n))).join('…');

// An altitude in whole or decimal degrees with a typographic minus: −18°, −17.5°.
const deg = (h) => (h < 0 ? '−' : '') + String(Math.abs(h)) + '°';

// Time left as the countdown counts it ({h, m}): "1 j 12 m"; in words "1 jam 12 menit".
const until = ({ h, m }) => (h === 0 ? `${m} m` : m === 0 ? `${h} j` : `${h} j ${m} m`);
const untilWords = ({ h, m }) => (h === 0 ? `${m} menit` : m === 0 ? `${h} jam` : `${h} jam ${m} menit`);

// The methods' names by their ids, and the word some authorities use for Isya.
const METHOD_NAME = {
  bawaan: 'Bawaan',
  kemenag: 'Kemenag RI',
  jakim: 'JAKIM Malaysia',
  muis: 'MUIS Singapura',
  mwl: 'Liga Muslim Dunia (MWL)',
  ummalqura: 'Umm al-Qura',
  mesir: 'Mesir (EGAS)',
  isna: 'ISNA Amerika Utara',
  diyanet: 'Diyanet Turki',
  muhammadiyah: 'Muhammadiyah',
  karachi: 'Karachi (UIS)',
  kuwait: 'Kuwait',
  qatar: 'Qatar',
  dubai: 'Dubai',
  tehran: 'Teheran',
  jafari: 'Jafari (Qum)',
  moonsighting: 'Moonsighting Committee',
  uoif: 'UOIF Prancis',
  rusia: 'Rusia (DUM)',
  kustom: 'Sudut sendiri',
};
// The shafaq the seasonal Isya follows, by the values of the rule.
const SHAFAQ = { general: 'syafak umum', ahmer: 'syafak ahmar', abyad: 'syafak abyad' };
const METHOD_ISYA = { jakim: 'Isyak', muis: 'Isyak' };
// A method's angles, interval, ihtiyat and per-time minutes: "Subuh −20°, Isya −18°, ihtiyat 2 menit".
function methodParts({ id, subuh, isya, isyaAfter, isyaRamadan = null, magrib = null, seasonal = null, iht, adjust }) {
  const angle = (a) => '−' + String(a) + '°';
  const ramadan = isyaRamadan !== null ? ` (${isyaRamadan} menit selama Ramadan)` : '';
  const parts = [`${PRAYER.subuh} ${angle(subuh)}`];
  if (magrib !== null) parts.push(`${PRAYER.magrib} ${angle(magrib)}`);
  parts.push(`${METHOD_ISYA[id] || PRAYER.isya} ${isyaAfter !== null ? `${isyaAfter} menit setelah ${PRAYER.magrib}${ramadan}` : angle(isya)}`);
  if (seasonal !== null) parts.push(`dibatasi menit musiman (${SHAFAQ[seasonal]})`);
  if (iht) parts.push(`ihtiyat ${iht} menit`);
  const adj = Object.keys(adjust);
  if (adj.length) parts.push(adj.map((k) => `${PRAYER[k]} ${adjust[k] < 0 ? '−' : '+'}${Math.abs(adjust[k])}`).join(', ') + ' menit');
  return parts.join(', ');
}

// Whole minutes with their sign, a typographic minus: "+3", "−2".
const signedMinutes = (n) => (n < 0 ? '−' : '+') + Math.abs(n);

// The major days' own names, by the keys of the Hijri calendar's table.
const FEAST = {
  newYear: 'Tahun Baru Islam', asyura: 'Asyura', maulid: 'Maulid Nabi', isra: "Isra Mi'raj", nisfu: 'Nisfu Syakban',
  nuzul: "Nuzulul Qur'an", fitri: 'Idulfitri', arafah: 'Arafah', adha: 'Iduladha',
};

// The visibility classes' texts, by criterion and class.
const CLASS = {
  odeh: {
    A: 'Terlihat dengan mata telanjang',
    B: 'Perlu alat optik untuk menemukan, lalu terlihat mata telanjang',
    C: 'Hanya terlihat dengan alat optik',
    D: 'Tidak terlihat',
  },
  yallop: {
    A: 'A: mudah terlihat mata telanjang',
    B: 'B: terlihat dalam kondisi sempurna',
    C: 'C: mungkin perlu alat optik untuk menemukan',
    D: 'D: hanya terlihat dengan alat optik',
    E: 'E: di bawah batas teleskop biasa',
    F: 'F: tidak terlihat (di bawah batas Danjon)',
  },
};

// A class after its letter, as Yallop's are written ("C: hanya terlihat dengan alat optik"), for Odeh's too.
const lettered = (crit, cls) => {
  const text = CLASS[crit][cls].replace(/^\w: /, '');
  return `${cls}: ${text[0].toLowerCase()}${text.slice(1)}`;
};

// The high-latitude rules by their keys, and why the Sun's own events are missing.
// What decided a month under a rule judged at its places (logic/sidang's codes).
const SIDANG_RULE = {
  MABIMS: 'Memenuhi', IRNU: 'Imkan rukyah NU', QATHI: 'Qath’iy rukyah', PERSIS: 'Memenuhi', MABIMS238: 'Memenuhi',
  WUJUD: 'Wujud', RULE: 'Memenuhi', ISTIKMAL: 'ISTIKMAL',
};
// A rule's thresholds in a few words, for the month-start lines.
const CRIT_SHORT = {
  mabims: 'tinggi ≥3° dan elongasi ≥6.4° (Neo-MABIMS)',
  nu: 'imkan rukyah NU (tinggi mar’i ≥3°, elongasi ≥6.4°)',
  persis: 'beda tinggi ≥4° dan elongasi toposentris ≥6.4° (Persis)',
  mabims238: 'tinggi ≥2° dengan elongasi ≥3° atau umur ≥8 jam (MABIMS 2-3-8)',
  wujud: 'wujudul hilal',
};
// A YYYY-MM-DD date as the page writes it, DD-MM-YYYY.
const dmy = (day) => day.split('-').reverse().join('-');
const RULE = { seventh: 'sepertujuh malam', middle: 'tengah malam', angle: 'sudut/60', none: 'tanpa pengganti' };
const SUN = {
  neither: 'Matahari tidak terbit dan tidak terbenam pada tanggal ini',
  noSet: 'Matahari tidak terbenam pada tanggal ini',
  noRise: 'Matahari tidak terbit pada tanggal ini',
  noRiseAfter: `Matahari tidak terbit lagi sesudah ${PRAYER.magrib} ini`,
  asar: 'Matahari tidak turun sampai ketinggian Asar',
};
// The twilight altitudes the Sun does not reach tonight.
function dusk(alts) {
  if (alts.length === 2 && alts[0] !== alts[1]) {
    return `Matahari tidak turun sampai ${deg(alts[0])} (${PRAYER.subuh}) dan ${deg(alts[1])} (${PRAYER.isya}) malam ini`;
  }
  return `Matahari tidak turun sampai ${deg(alts[0])} malam ini`;
}

export default {
  lang: 'id',
  'list.and': ({ items }) => and(items),

  // --- page frame ---
  'page.internal':
    'Terjadi kesalahan internal pada halaman ini (rinciannya ada di konsol browser). Muat ulang halaman lalu coba lagi.',
  'nav.astro': 'Astronomi',
  'nav.cal': 'Kalender',
  'nav.conj': 'Konjungsi',
  'nav.day': 'Jadwal',
  'nav.hisab': 'Hisab hilal',
  'nav.map': 'Peta hilal',
  'nav.rem': 'Pengingat',
  'nav.set': 'Pengaturan',
  'nav.tt': 'Jadwal Bulanan',
  'page.clock.aria': 'Jam lokal zona terpilih',
  'page.csv': 'Unduh CSV',
  'page.footer': '© 2026 Vendrakoli • Hisab falak JPL DE440s. Hak cipta dilindungi.',
  'page.heading': 'JADWAL WAKTU SALAT',
  'page.ics': 'Unduh .ics',
  'page.pickDate': 'Pilih tanggal dan tekan Hitung Jadwal.',
  'page.sectionNav.aria': 'Bagian halaman',
  'page.tagline': 'Hisab Falak • Subuh −18°',
  'page.taglineMethod': 'Hisab Falak • {method}',
  'page.title': 'Vendrakoli v1.3.8 GPS',
  'page.yearH': 'Tahun (H)',
  'page.statusStart': 'Lokasi belum dipastikan. Izinkan lokasi perangkat atau masukkan koordinat sendiri.',

  // --- prayers (names from PRAYERS' ids) ---
  'prayer.imsak': PRAYER.imsak,
  'prayer.subuh': PRAYER.subuh,
  'prayer.syuruq': PRAYER.syuruq,
  'prayer.dhuha': PRAYER.dhuha,
  'prayer.zuhur': PRAYER.zuhur,
  'prayer.asar': PRAYER.asar,
  'prayer.magrib': PRAYER.magrib,
  'prayer.isya': PRAYER.isya,

  // --- settings ---
  'set.aria': 'Pengaturan hisab',
  'set.asr.1': 'Jumhur / Syafi\'i (bayangan 1×)',
  'set.asr.2': 'Hanafi (bayangan 2×)',
  'set.asr.label': 'Metode Asar',
  'set.calc': 'Hitung Jadwal',
  'set.city.aria': 'Daftar lokasi',
  'set.citySearch.label': 'Cari kota / lokasi (opsional)',
  'set.citySearch.placeholder': 'Cari Semarang, Makkah, Tokyo…',
  'set.day.label': 'Tanggal (lokasi)',
  'set.elev.label': 'Elevasi (m)',
  'set.elevNote':
    `Metode Kemenag RI: Terbit dan ${PRAYER.magrib} pada ufuk −1° sampai elevasi 32 m, −2° di atasnya. Kabupaten/kota dari daftar sudah membawa elevasi yang menghasilkan jadwal resmi Kemenag; untuk koordinat sendiri, isi ketinggian tempat Anda.`,
  'set.gpsButton': '📍 Gunakan lokasi perangkat (GPS)',
  'set.gpsInfo': 'Menunggu izin lokasi. Perhitungan tidak memakai lokasi kota tebakan.',
  'set.heading': 'Pengaturan Hisab',
  'set.highLat.angle': 'Sudut/60',
  'set.highLat.label': 'Lintang tinggi',
  'set.highLat.middle': 'Tengah malam',
  'set.highLat.none': 'Tanpa pengganti (—)',
  'set.highLat.seventh': 'Sepertujuh malam',
  'set.highLatMode.batas': 'sebagai batas',
  'set.highLatMode.kosong': 'hanya bila tidak terjadi',
  'set.highLatMode.label': 'Penerapan aturan lintang tinggi',
  'set.highLatNote':
    'Sebagai batas: di atas lintang 48° Subuh tidak lebih awal dan Isya tidak lebih lambat daripada nilai aturan, sehingga waktunya bergeser halus sepanjang tahun. Waktu yang tidak terjadi pada tanggal itu (malam musim panas di lintang tinggi, hari tanpa terbit atau terbenam) selalu diganti; waktu pengganti diberi tanda *. Subuh diganti dengan awal bagian akhir malam, Isya dengan akhir bagian awal malam, sebesar: sepertujuh malam; separuh malam (tengah malam); atau sudut Subuh/Isya dibagi 60 (Sudut/60: 18° → 18/60 malam).',
  'set.hijriCrit.label': 'Kalender Hijriah',
  'set.ihtiyat.label': 'Ihtiyat (menit)',
  'set.lat.label': 'Lintang (°)',
  'set.lon.label': 'Bujur (°)',
  'set.metode.label': 'Metode (sudut Subuh / Isya)',
  'set.metodeIsya.label': 'Isya (° di bawah ufuk)',
  'set.metodeSubuh.label': 'Subuh (° di bawah ufuk)',
  'set.next.aria': 'Hari berikutnya',
  'set.nightEnd.label': 'Malam untuk tengah malam dan sepertiga akhir',
  'set.nightEnd.subuh': `${PRAYER.magrib} sampai ${PRAYER.subuh} berikutnya (bawaan)`,
  'set.nightEnd.syuruq': `${PRAYER.magrib} sampai terbit berikutnya`,
  'set.adj.legend': 'Koreksi menit per waktu',
  'set.adj.note': 'Menit yang ditambahkan pada waktu metode (negatif: lebih awal), misalnya untuk menyamakan dengan jadwal masjid.',
  'set.rounding.label': 'Pembulatan',
  'set.rounding.up': 'ke atas (bawaan)',
  'set.rounding.nearest': 'ke menit terdekat, seperti jadwal otoritasnya',
  'set.note':
    'Magrib mencakup refraksi, semidiameter dan dip elevasi. Nilai koordinat atau zona waktu dapat disunting langsung.',
  'set.prev.aria': 'Hari sebelumnya',
  'set.csv.comma': 'Koma (standar)',
  'set.csv.label': 'Format CSV',
  'set.csv.note': 'Pilih titik koma bila Excel atau LibreOffice di komputer Anda memakai pengaturan wilayah Indonesia (desimal koma): tanpa itu satu baris terbaca sebagai satu kolom.',
  'set.csv.semicolon': 'Titik koma (Excel Indonesia)',
  'set.theme.dark': 'Gelap',
  'set.theme.label': 'Tema tampilan',
  'set.theme.light': 'Terang',
  'set.theme.system': 'Sesuai sistem',
  'set.today': 'Hari Ini',
  'set.tz.label': 'UTC ± jam',

  // --- daily schedule ---
  'run.noCoords': 'Belum ada koordinat lokasi. Izinkan GPS atau isi lintang dan bujur secara manual.',
  'run.badInput': 'Isi semua parameter numerik dan tanggal yang benar.',
  'run.range': ({ lat, lon, tz, elev, iht }) =>
    `Lintang ${range(lat)}, bujur ${range(lon)}, zona ${range(tz)}, elevasi ${range(elev)} m, ihtiyat ${range(iht)}.`,
  'run.done': 'Perhitungan berhasil • JPL DE440s 2026–2076.',
  'run.field.day': 'Tanggal Masehi: hari, bulan dan tahun.',
  'run.field.lat': ({ lat }) =>
    `Lintang ${range(lat)}: desimal (−6.9167) atau derajat-menit-detik dengan LU/LS (6°55′ LS).`,
  'run.field.lon': ({ lon }) =>
    `Bujur ${range(lon)}: desimal (110.4203) atau derajat-menit-detik dengan BT/BB (110°25′ BT).`,
  'run.field.tz': ({ tz }) => `UTC ± jam ${range(tz)}: angka desimal (7 atau 5.5).`,
  'run.field.elev': ({ elev }) => `Elevasi ${range(elev)} m: angka desimal (8 atau 8.5).`,
  'run.field.ihtiyat': ({ iht }) => `Ihtiyat ${range(iht)} menit: angka desimal (0 atau 2).`,
  'run.manual': 'Koordinat manual',
  'run.device': 'Lokasi perangkat • ±{accuracy} m',
  'run.dateInfo': '{date} • {lat}°, {lon}° • {zone} • elevasi {elev} m',
  'metric.dec': 'Deklinasi Matahari',
  'metric.dec.note': 'Jarak sudut Matahari dari ekuator langit; positif di utara',
  'metric.eot': 'Perata waktu',
  'metric.eot.note':
    'Equation of time: selisih waktu Matahari hakiki terhadap waktu rata-rata; positif bila tengah hari hakiki lebih awal',
  'metric.transit': 'Transit / Zawal',
  'metric.transit.note': 'Matahari melintasi meridian (tengah hari hakiki); Zuhur dimulai sesudahnya',
  'metric.syuruq': 'Syuruq / Terbit',
  'metric.subuhAlt': 'Subuh • h',
  'metric.subuhAlt.note': 'h: tinggi pusat Matahari terhadap ufuk (negatif: di bawah ufuk)',
  'metric.isyaAlt': 'Isya • h',
  'metric.magAlt': 'Magrib / Syuruq • h',
  'metric.magAlt.note':
    'h: tinggi pusat Matahari terhadap ufuk (negatif: di bawah ufuk); termasuk refraksi, semidiameter dan kerendahan ufuk dari elevasi',
  'metric.asrAlt': 'Asar • h',
  'metric.asrAlt.note':
    'Tinggi Matahari saat bayangan benda sama dengan panjangnya (Hanafi: dua kali) ditambah bayangan tengah hari',
  'metric.asr': 'Metode Asar',
  'metric.iht': 'Ihtiyat',
  'metric.iht.note': 'Menit kehati-hatian yang ditambahkan pada waktu salat sebelum dibulatkan',
  'metric.magrib': 'Magrib (lokal)',
  'metric.sunTopo': 'Matahari toposentris',
  'metric.sunTopo.note': `Tinggi Matahari saat ${PRAYER.magrib} dilihat dari lokasi Anda (toposentris)`,
  'metric.moonGeo': 'Bulan geosentris',
  'metric.moonGeo.note': `Tinggi Bulan saat ${PRAYER.magrib} dilihat dari pusat Bumi (geosentris), dipakai KHGT`,
  'metric.moonTopo': 'Bulan toposentris',
  'metric.moonTopo.note': `Tinggi Bulan saat ${PRAYER.magrib} dilihat dari lokasi Anda (toposentris, paralaks diperhitungkan)`,
  'metric.elong': 'Elongasi geosentris',
  'metric.elong.note': 'Jarak sudut Bulan dari Matahari dilihat dari pusat Bumi',
  'metric.minutes': '{n} menit',
  'qibla.bearing': 'Arah kiblat',
  'qibla.distance': "Jarak ke Ka'bah",
  'qibla.km': '{km} km',
  'qibla.rashdul': 'Rashdul kiblat {n}',
  'qibla.rashdulShadow': '{when} • bayangan tegak membelakangi kiblat',
  'qibla.rashdulDark': '{when} • Matahari di bawah ufuk di lokasi ini',
  'clock.current': 'Sekarang',
  'clock.next': 'Berikutnya',
  'clock.until': until,
  'clock.untilWords': untilWords,
  // The line under the cards: "Sekarang Zuhur • Asar dalam 2 j 5 m"; spoken: the same in words.
  'clock.countdown': ({ current, imsak, next, left, spoken }) => {
    const u = spoken ? untilWords : until;
    return (current ? `Sekarang ${PRAYER[current]} • ` : '') + (imsak ? `${PRAYER.imsak} dalam ${u(imsak)} • ` : '') +
      `${PRAYER[next]} dalam ${u(left)}`;
  },
  'day.substTitle': 'Waktu pengganti: lihat catatan di bawah jadwal',
  'day.staleCaption': 'Hasil perhitungan sebelumnya',
  'day.staleNote':
    'Hasil di bawah masih milik perhitungan sebelumnya ({place} • {date}) dan belum diperbarui. Perbaiki isian, lalu hitung lagi.',
  'hl.beyond': ({ times }) => `${names(times)} tidak dapat dihitung: di luar rentang ephemeris (01-01-2026 00:00 s.d. 31-12-2075 23:59 UT).`,
  'hl.latitude': ({ times, lat, sun }) =>
    `${names(times)} memakai waktu lintang ${lat.toFixed(1)}° pada bujur yang sama: ${SUN[sun]}.`,
  'hl.limited': ({ times, rule }) =>
    `${names(times)} dibatasi menurut aturan ${RULE[rule]}: waktu sebenarnya jatuh di luar batas aturan itu.`,
  'hl.byRule': ({ times, rule, lat, alts }) => `${names(times)} waktu pengganti menurut aturan ${RULE[rule]}` +
    (lat === null ? '' : ` pada lintang ${lat.toFixed(1)}°`) + `: ${dusk(alts)}.`,
  'hl.missing': ({ times, sun, alts }) => `${names(times)} tidak ada: ${sun ? SUN[sun] : dusk(alts)}.`,
  'day.aria': 'Jadwal salat harian',
  'day.dataHeading': 'DATA HARIAN',
  'night.tengah': 'Tengah malam',
  'night.sepertiga': 'Sepertiga malam terakhir',
  'night.title': ({ end }) => `Dihitung dari ${PRAYER.magrib} sampai ${end === 'syuruq' ? 'terbit' : PRAYER.subuh} berikutnya, dibulatkan ke atas`,
  'day.dhuha.title': 'Awal waktu salat Dhuha: Matahari 4.5° di atas ufuk setelah terbit',
  'day.heading': 'Hasil Jadwal Salat',
  'day.imsak.title': 'Batas mulai menahan makan dan minum saat puasa: 10 menit sebelum Subuh',
  'day.minor.aria': 'Waktu lain hari ini',
  'day.terbit.title': 'Matahari terbit (syuruq): waktu Subuh berakhir',

  // --- monthly timetable, CSV and .ics ---
  'tt.busy': 'Menghitung jadwal bulanan…',
  'tt.ttMode.hijriah': ({ calendar = 'KHGT' }) => `Bulan Hijriah (${calendar}) • imsakiyah`,
  'tt.undecided': 'Awal atau akhir bulan Hijriah ini di luar jangkauan ephemeris (01-01-2026 s.d. 31-12-2075).',
  'tt.zoneFrom': 'mulai {date} {zone}',
  'tt.zoneStarts': 'Mulai hari ini: {zone}',
  'tt.place': '{place} • {lat}°, {lon}° • {zone} • elevasi {elev} m',
  'tt.placeMethod': '{place} • Metode: {method}',
  'tt.note': ({ syuruqBack, iht, asr, calendar, nearest = false }) => `${PRAYER.imsak} = ${PRAYER.subuh} − 10 menit. ` +
    `${PRAYER.dhuha} = Matahari 4.5° di atas ufuk setelah terbit. Ihtiyat ditambahkan pada ` +
    `${names(['subuh', 'dhuha', 'zuhur', 'asar', 'magrib', 'isya'])} (${PRAYER.imsak} mengikuti ${PRAYER.subuh}), ` +
    `lalu setiap waktu dibulatkan ${nearest ? 'ke menit terdekat' : 'ke atas ke menit penuh'}; ${PRAYER.syuruq} ` +
    (syuruqBack ? 'dikurangi ihtiyat dan dibulatkan ke bawah' : 'tanpa ihtiyat') +
    `. Ihtiyat ${iht} menit; ${PRAYER.asar} ${asr}. Tanggal Hijriah menurut ${calendar}.`,
  'tt.asr.jumhur': 'Jumhur 1×',
  'tt.asr.hanafi': 'Hanafi 2×',
  'tt.substNotes': '{mark} Waktu pengganti: {notes}',
  'tt.headline.label': 'Judul cetak (opsional)',
  'tt.headline.placeholder': 'mis. Masjid Al-Ikhlas, Kota Bandung',
  'tt.night.label': 'Kolom tengah malam dan sepertiga malam terakhir',
  'tt.printCoords': 'Jadwal Salat {lat}°, {lon}°',
  'tt.isbatImsakiyah':
    '1 Ramadan dan 1 Syawal mengikuti keputusan sidang isbat Pemerintah: tanggal awal dan akhir di sini adalah hisab sebelum sidang dan dapat bergeser sehari.',
  'tt.adjNote': ({ adjust }) => 'Koreksi ' + Object.keys(adjust).map((k) => `${PRAYER[k]} ${signedMinutes(adjust[k])}`).join(', ') + ' menit dari waktu metode.',
  'tt.notes': ({ notes }) => notes.join(' '),
  'tt.rowNote': ({ times, notes }) => `Waktu pengganti: ${times.map((k) => PRAYER[k]).join(', ')}. ${notes.join(' ')}`,
  'tt.fullDate': '{weekday}, {day} {month}',
  'tt.printInfo': '{lat}°, {lon}° • {zone} • elevasi {elev} m • Arah kiblat {qibla}',
  'tt.qiblaBearing': '{deg}° dari utara sejati',
  'tt.printMethod': ({ method, source }) => 'Metode: ' + method + (source ? ' — ' + source : ''),
  'tt.title.gregorian': 'Jadwal Salat {month}',
  'tt.title.month': 'Jadwal Salat {month} • {calendar}',
  'tt.title.imsakiyah': 'Imsakiyah {month} • {calendar}',
  'tt.file.month': 'jadwal-salat-{month}',
  'tt.file.imsakiyah': 'imsakiyah-{month}',
  'tt.hijriMonth': '{month} {year} H',
  'tt.isbatStart': 'Awal {month} {note}.',
  'tt.isbatEnd': 'Akhir {month} mengikuti awal {next} yang {note}.',
  'tt.csv.date': 'Tanggal',
  'tt.csv.weekday': 'Hari',
  'tt.csv.hijri': 'Hijriah ({calendar})',
  'tt.csv.zone': 'Zona',
  'tt.csv.note': 'Catatan',
  'tt.aria': 'Jadwal Bulanan',
  'tt.head.date': 'Tanggal',
  'tt.head.hijri': 'Hijriah',
  'tt.heading': 'Jadwal Bulanan',
  'tt.table.aria': 'Tabel jadwal bulanan',
  'tt.ttHijriMonth.label': 'Bulan Hijriah',
  'tt.ttMode.label': 'Tampilkan',
  'tt.ttMode.masehi': 'Bulan Masehi dari tanggal',
  'tt.ttPlace': 'Pilih lokasi dan tekan Hitung Jadwal.',
  'tt.ttPrint': 'Cetak / PDF',
  'tt.ttTitle': 'JADWAL BULANAN',

  // --- reminders ---
  'rem.aria': 'Pengingat waktu salat',
  'rem.heading': 'Pengingat',
  'rem.note': 'Pengingat hanya berjalan selama halaman ini terbuka, untuk jadwal hari ini di lokasi yang ditampilkan.',
  'rem.reminderLead.label': 'Juga ingatkan sekian menit sebelumnya (0 = tidak)',
  'rem.reminderToggle.label': 'Ingatkan saya pada waktu salat (notifikasi + bunyi singkat)',
  'rem.off': 'Pengingat mati.',
  'rem.on': 'Pengingat aktif untuk jadwal hari ini selama halaman ini terbuka.',
  'rem.notToday': 'Pengingat aktif, tetapi jadwal yang tampil bukan hari ini di lokasi itu: tidak ada yang dibunyikan.',
  'rem.asking': 'Meminta izin notifikasi…',
  'rem.denied':
    'Izin notifikasi ditolak oleh browser, jadi pengingat tidak dapat tampil. Izinkan notifikasi untuk halaman ini di pengaturan situs browser, lalu nyalakan lagi.',
  'rem.noApi': 'Browser ini tidak mendukung notifikasi: pengingat hanya berbunyi selama halaman ini terbuka.',
  'rem.badLead': 'Menit sebelum waktu salat: bilangan bulat 0…{max}.',
  'rem.title': 'Vendrakoli • {place}',
  'rem.at': ({ time, clock }) => `Waktu ${PRAYER[time]} • ${clock}`,
  'rem.before': ({ lead, time, clock }) => `${lead} menit lagi ${PRAYER[time]} • ${clock}`,

  // --- conjunctions and KHGT ---
  'khgt.start': '{month} = {date}',
  'khgt.main': 'SYARAT UTAMA: Tinggi hilal geosentris ≥5° DAN elongasi geosentris ≥8° pada Magrib yang sama.',
  'khgt.basisLabel': 'Dasar {rule}:',
  'khgt.basis': ({ rule, witness: w }) => `Dasar ${rule}: ` + (w ? `Sampel ${w.lat}°, ${w.lon}°; Magrib ${w.utc}` +
    ` UTC; TINGGI HILAL GEOSENTRIS ${w.geo}° (≥5°: MEMENUHI) DAN ELONGASI GEOSENTRIS ${w.elong}` +
    '° (≥8°: MEMENUHI). Kedua ambang terpenuhi bersama pada Magrib yang sama.' :
    'Dalam titik sampel yang diperiksa, tidak ditemukan saksi yang sekaligus memenuhi TINGGI HILAL GEOSENTRIS ≥5° ' +
    'DAN ELONGASI GEOSENTRIS ≥8° dalam jendela PKG 1 atau PKG 2; keputusan LUSA bersifat indikatif.'),
  'khgt.dawn': ({ dawn, ok }) => `Fajar Gisborne ${dawn} UTC; ijtimak sebelum fajar: ${ok ? 'YA' : 'TIDAK'}.`,
  'khgt.caveat': 'Hasil indikatif dari titik sampel; validasi dengan KHGT resmi.',
  'khgt.local': ({ utc, next, why }) => `${PRAYER.magrib} K0 di lokasi pengguna (${utc} UTC) memenuhi kedua ambang, tetapi di luar jendela penentu: ` +
    {
      noPkg2: `setelah 00:00 UTC ${next} (batas PKG 1), dan PKG 2 tidak berlaku karena ijtimak tidak sebelum fajar Gisborne.`,
      late: `setelah 12:00 UTC ${next} (batas PKG 2).`,
      notAmerica: `setelah 00:00 UTC ${next} (batas PKG 1) hanya daratan utama Amerika yang dinilai (PKG 2).`,
    }[why],
  'crit.class': ({ crit, cls }) => CLASS[crit][cls],
  // One criterion's verdict at one place: met or not, or a graded figure with its class.
  'verdict.met': 'Memenuhi',
  'verdict.notMet': 'Belum memenuhi',
  'verdict.moonFirst': 'Bulan terbenam sebelum Matahari',
  'verdict.graded': ({ symbol, value, crit, cls }) =>
    `${symbol} = ${value} • ${lettered(crit, cls)}`,
  'crit.khgt.basis': 'tinggi geosentris ≥5° & elongasi ≥8°',
  'crit.mabims.basis': 'tinggi toposentris + refraksi ≥3° & elongasi ≥6.4°',
  'crit.mabims238.basis': 'tinggi toposentris + refraksi ≥2° & (elongasi ≥3° atau umur Bulan ≥8 jam) (kriteria pemerintah sebelum 1443 H)',
  'crit.odeh.basis': 'V = ARCV toposentris − (−0.1018W³ + 0.7319W² − 6.3226W + 7.1651), pada waktu terbaik',
  'crit.yallop.basis': 'q = (ARCV geosentris − (11.8371 − 6.3226W′ + 0.7319W′² − 0.1018W′³)) / 10, pada waktu terbaik',
  'crit.khgt.brief': ({ rule, lat, lon }) => (lat === null ? rule : `${rule} • ${lat}°, ${lon}°`),
  'crit.mabims.brief': ({ hit, best, evening, judged }) => {
    const fig = (p) => `${p.name} ${p.alt}° / ${p.elong}°`;
    if (hit) return 'Memenuhi • ' + fig(hit);
    if (best) return 'ISTIKMAL • tertinggi ' + fig(best);
    return `ISTIKMAL • ijtimak setelah ${PRAYER.magrib}` + (judged === 'day29' ? ` tgl 29 (${dmy(evening)})` : '');
  },
  'conj.aria': 'Konjungsi bulanan dan awal bulan Hijriah',
  'conj.geo': 'Geo',
  'conj.geo.title': 'Tinggi Bulan geosentris: dilihat dari pusat Bumi',
  'conj.gloss.elongDef': 'jarak sudut Bulan dari Matahari.',
  'conj.gloss.geoTopo': 'Geo, Topo',
  'conj.gloss.geoTopoDef':
    'tinggi Bulan dilihat dari pusat Bumi (geosentris) dan dari lokasi Anda (toposentris, lebih rendah sekitar 1° karena paralaks).',
  'conj.gloss.ijtimak': 'Ijtimak',
  'conj.gloss.ijtimakDef': 'konjungsi: Bulan dan Matahari pada bujur ekliptika yang sama; bulan baru astronomis.',
  'conj.gloss.k': 'K0, K1, K2',
  'conj.gloss.kDef': 'hari ijtimak di zona Anda, lalu satu dan dua hari sesudahnya.',
  'conj.gloss.lusa': 'LUSA, istikmal',
  'conj.gloss.lusaDef':
    'tanpa saksi, bulan berjalan digenapkan 30 hari: awal bulan jatuh dua hari setelah tanggal ijtimak.',
  'conj.gloss.pkg': 'PKG 1, PKG 2',
  'conj.gloss.pkgDef':
    'dua jalur keputusan KHGT: PKG 1 bila di mana pun kedua ambang terpenuhi sebelum 00:00 UTC; PKG 2 bila terpenuhi sesudahnya di daratan utama Amerika, dengan ijtimak sebelum fajar di Gisborne (Selandia Baru).',
  'conj.gloss.saksi': 'Saksi',
  'conj.gloss.saksiDef': `tempat (titik sampel) yang ${PRAYER.magrib}nya memenuhi kedua ambang; keputusan bersandar padanya.`,
  'conj.head.age': 'Umur',
  'conj.head.day': 'Hari',
  'conj.head.elong': 'Elongasi',
  'conj.head.local': 'Konjungsi lokal',
  'conj.head.no': 'No',
  'conj.head.status': 'Status',
  'conj.head.utc': 'Konjungsi UTC',
  'conj.heading': 'Konjungsi Bulanan',
  'conj.k.title': 'K0: hari ijtimak; K1, K2: satu dan dua hari sesudahnya',
  'conj.k0_k1_k2': 'K0 / K1 / K2',
  'conj.khgt': 'KHGT',
  'conj.khgt.title': 'Kalender Hijriah Global Tunggal',
  'conj.khgtHeading': 'AWAL BULAN HIJRIAH •',
  'conj.khgtHeadingGlobal': 'GLOBAL',
  'conj.khgtDetail': 'Rincian KHGT:',
  'conj.startsBusy': 'Menghitung awal bulan menurut pemerintah dan kalender pilihan…',
  'conj.khgtNote':
    '<b>SYARAT PENENTU AWAL BULAN: TINGGI HILAL GEOSENTRIS ≥5° DAN ELONGASI GEOSENTRIS ≥8° wajib tercapai BERSAMA pada Magrib di lokasi saksi yang sama.</b> Tabel K0/K1/K2 hanya menunjukkan posisi Bulan di lokasi pengguna, bukan penentu tanggal global. PKG 1 berlaku sebelum 00:00 UTC di seluruh bumi. PKG 2 berlaku pada/setelah 00:00 UTC di daratan utama Amerika, dengan syarat tambahan ijtimak sebelum fajar Gisborne. Jika kedua jalur tidak menemukan saksi yang memenuhi dua ambang tersebut, hasilnya <abbr title="Lusa: awal bulan jatuh dua hari setelah tanggal ijtimak (UTC), karena bulan berjalan digenapkan 30 hari">LUSA</abbr> (istikmal), berdasarkan titik sampel yang harus divalidasi dengan KHGT resmi.',
  'conj.lunarHeading': 'BULAN SAAT MAGRIB •',
  'conj.lunarNote':
    'Tabel dapat digeser ke kanan. Tinggi (Geo, Topo) dan elongasi dalam derajat; umur dalam jam sejak ijtimak.',
  'conj.lunarTable.aria': `Tabel Bulan saat ${PRAYER.magrib} K0/K1/K2`,
  'conj.pkg.title':
    'Dua jalur keputusan KHGT (parameter kalender global): PKG 1 sebelum 00:00 UTC di mana pun, PKG 2 sesudahnya di daratan Amerika',
  'conj.pkg_1_pkg': 'PKG 1 / PKG 2',
  'conj.table.aria': 'Tabel konjungsi',
  'conj.topo': 'Topo',
  'conj.topo.title': 'Tinggi Bulan toposentris: dilihat dari lokasi Anda',
  'conj.noEvent': 'Tidak ada konjungsi dalam bulan terpilih.',
  'conj.noMagrib': `Tidak ada ${PRAYER.magrib} pada tanggal ini`,
  'conj.before': 'Sebelum konjungsi',
  'conj.after': 'Setelah konjungsi',
  'conj.summary': '{n} konjungsi pada bulan terpilih • {zone}',

  // --- hisab hilal ---
  'hisab.ref.aria': 'Semua kriteria di titik acuan',
  'hisab.ref.moonFirst': 'Bulan terbenam lebih dulu di semua titik (informasi, bukan awal bulan)',
  'hisab.ref.best': ({ place, symbol, value, crit, cls }) =>
    `terbaik di ${place}, ${symbol} = ${value} (${lettered(crit, cls)}); informasi, bukan awal bulan`,
  'hisab.conj': 'Ijtimak {local} • {utc}',
  'hisab.head.quantity': 'Besaran',
  'hisab.table.aria': 'Data hisab hilal di lokasi Anda',
  'hisab.chart.title': 'Langit barat saat Matahari terbenam • K{n} {date} • {lat}°, {lon}°',
  'hisab.chart.moon': 'Bulan: geo {geo}, topo {topo}, tampak {apparent} • elongasi {elongGeo} geo / {elongTopo} topo',
  'hisab.chart.figures': ({ age, illum, illumTopo, width, daz, north, limb }) =>
    `Umur ${age} • iluminasi ${illum} % geo / ${illumTopo} % topo • lebar ${width} • DAZ ${daz} ` +
    `(${north ? 'di utara' : 'di selatan'} Matahari) • tepi terang ${limb} dari utara`,
  'hisab.chart.times': 'Terbenam {sunset} • Bulan terbenam {moonset} • waktu terbaik {best}',
  'hisab.chart.png': 'Unduh PNG K{n}',
  'hisab.chart.file': 'langit-hilal-{day}.png',
  'hisab.gov.title': ({ date, running }) =>
    `Neo-MABIMS di titik acuan Indonesia • ` + (running ? `${PRAYER.magrib} 29 ${running}, ${date} (petang sidang isbat)` : date),
  'hisab.gov.decision': ({ month, date, met, none }) => `Hisab pemerintah: ${month} = ${date}. ` + (none
    ? `Ijtimak terjadi setelah ${PRAYER.magrib} di semua titik acuan, hilal belum ada: bulan digenapkan 30 hari (istikmal).`
    : met ? 'Kriteria terpenuhi petang itu: tanggal 1 esok harinya.' : 'Kriteria belum terpenuhi petang itu: bulan digenapkan 30 hari (istikmal).'),
  'hisab.gov.range': ({ alt0, alt1, elong0, elong1, met }) =>
    `Tinggi hilal ${alt0} s.d. ${alt1}; elongasi ${elong0} s.d. ${elong1}. ` + (met.length ?
      `Memenuhi tinggi ≥3° dan elongasi ≥6.4°: ${met.join(', ')}.` : 'Tidak ada titik yang memenuhi tinggi ≥3° dan elongasi ≥6.4°.'),
  'hisab.gov.after': `Sebagai informasi, ${PRAYER.magrib} pertama setelah ijtimak ({date}) di titik acuan:`,
  'hisab.gov.notYet': 'Belum',
  'hisab.gov.details': 'Rincian {n} titik acuan',
  'hisab.gov.head.place': 'Tempat',
  'hisab.gov.head.alt': 'Tinggi',
  'hisab.gov.aria': 'Neo-MABIMS di titik acuan',
  'hisab.waiting': 'Menunggu bagian ini dibuka…',
  'hisab.aria': 'Data Hisab Hilal',
  'hisab.heading': 'Data Hisab Hilal',
  'hisab.hisabPrint': 'Cetak',
  'hisab.note':
    `Untuk setiap ijtimak bulan terpilih: Bulan dan Matahari saat ${PRAYER.magrib} di lokasi Anda pada K0 (hari ijtimak) dan K1, pandangan Neo-MABIMS di titik acuan Indonesia, dan peta langit barat. Terbenam: pusat Matahari −50′ (seperti jadwal); tinggi tampak memakai refraksi standar; elongasi geosentris dan toposentris.`,

  // --- hilal map ---
  'map.indonesia': ({ evening, running, places, met, istikmal, alt, elong, month, khgt, mabims, same }) => {
    const moon = places === 0 ? 'ijtimak terjadi setelah Matahari terbenam di semua titik acuan, hilal belum ada' : met.length ?
      `hilal memenuhi kriteria Neo-MABIMS (tinggi ≥3°, elongasi ≥6.4°) di ${met.length} dari ${places} titik acuan, antara lain ${met[0]}` :
      `hilal belum memenuhi kriteria Neo-MABIMS (tinggi ${alt[0]}° s.d. ${alt[1]}°, elongasi ${elong[0]}° s.d. ${elong[1]}°; ` +
      'syaratnya tinggi ≥3° dan elongasi ≥6.4°)';
    const then = istikmal ? ', maka bulan digenapkan 30 hari (istikmal)' : '';
    const starts = same ? `menurut KHGT dan Neo-MABIMS (hisab pemerintah) ${month} jatuh pada ${khgt}` :
      `menurut KHGT ${month} jatuh pada ${khgt}, menurut Neo-MABIMS (hisab pemerintah) pada ${mabims}`;
    const when = running ? `${PRAYER.magrib} 29 ${running}, ${evening}` : `${PRAYER.magrib} ${evening}`;
    return `Di Indonesia, ${when}: ${moon}${then}; ${starts}. Keputusan resmi pemerintah menunggu sidang isbat.`;
  },
  'map.idle': 'Peta muncul setelah perhitungan jadwal.',
  'map.cancelled': 'Peta dihentikan karena masukan berubah. Tekan Hitung Jadwal untuk menggambar ulang.',
  'map.starting': 'Menghitung resolusi {res} …',
  'map.busy': 'Menghitung resolusi {res} … {percent}%',
  'map.done': 'Selesai: resolusi {res} • {cells} sel • {ms} ms',
  'map.pointHint': 'Arahkan atau ketuk peta untuk melihat nilai satu sel.',
  'map.layerVerdict': ({ name, met, also }) => `${name} ` + (met ? (also ? 'juga terpenuhi' : 'terpenuhi') : 'belum terpenuhi'),
  'map.conjOption': '{month} • ijtimak {when}',
  'map.evening0': `${PRAYER.magrib} {date} • PKG 1`,
  'map.evening1': `${PRAYER.magrib} {date} • istikmal`,
  'map.region.world': 'Dunia',
  'map.region.indonesia': 'Indonesia',
  'map.region.mecca': 'Timur Tengah',
  'map.region.america': 'Amerika (PKG 2)',
  'map.witness': ({ lat, lon, place, utc, local, geo, elong }) => `${lat}°, ${lon}°` + (place ? ` [${place}]` : '') +
    `; ${PRAYER.magrib} ${utc} UTC (${local}); tinggi ${geo}°, elongasi ${elong}°`,
  'map.next': ({ res, witness }) => (witness ? `Peta ${res}: ${PRAYER.magrib} paling awal yang memenuhi KHGT sebelum 00:00 UTC di ${witness}.` :
    `Peta ${res}: tidak ada sel yang memenuhi KHGT sebelum 00:00 UTC.`),
  'map.sampled': ({ rule, date, witness }) => `Keputusan titik sampel (grid 5° dan titik Amerika): ${rule}, awal bulan ${date}` +
    (witness ? `; saksi ${witness}` : '; tanpa saksi') + '.',
  'map.finest': ({ res, rule, witness }) => `Peta ${res}: ` + (witness ?
    `${PRAYER.magrib} paling awal yang memenuhi KHGT (${rule}) di ${witness}.` : 'tidak ada sel yang memenuhi KHGT dalam jendela PKG 1 atau PKG 2.'),
  'map.changed': 'BERBEDA: pencarian {res} memberi {rule}, awal bulan {date}, bukan {was}, {wasDate} dari titik sampel.',
  'map.same': 'Pencarian {res} memberi aturan dan tanggal yang sama ({rule}, {date}).',
  'map.class': ({ cls }) => ['Matahari tidak terbenam hari itu', `Bulan di bawah ufuk atau ${PRAYER.magrib} sebelum ijtimak`,
    'Bulan di atas ufuk, kriteria belum terpenuhi'][cls],
  'map.classMet': ({ name, before }) => `${name} terpenuhi` + (before.length ? ` (belum ${before.join(', ')})` : ''),
  'map.visibilityNone': '{name}: Bulan terbenam lebih dulu atau di bawah ufuk',
  'map.visibility': ({ name, symbol, value, crit, cls }) => `${name} ${symbol} = ${value}: ${CLASS[crit][cls]}`,
  'map.cell': ({ res, lat, lon, utc, local, geo, elong, late, cls }) => `Sel ${res} • lintang ${lat}°, bujur ${lon}°` +
    (utc ? ` • ${PRAYER.magrib} ${utc} • ${local} • tinggi ${geo}° • elongasi ${elong}°` + (late ? ' • setelah 00:00 UTC' : '') : '') +
    ` • ${cls}`,
  'map.png.title': `Peta Visibilitas Hilal • {month} • ${PRAYER.magrib} {date}`,
  'map.png.conj': ({ local, utc, res }) => `Ijtimak ${local} (${utc} UTC)` + (res ? ` • resolusi ${res}` : ''),
  'map.png.criterion': 'Kriteria {name}: {basis}',
  'map.aria': 'Peta Visibilitas Hilal',
  'map.heading': 'Peta Visibilitas Hilal',
  'map.hilalMapCanvas.aria': `Peta dunia visibilitas hilal: warna sel menurut tinggi dan elongasi Bulan saat ${PRAYER.magrib}`,
  'map.hilalMapConj.label': 'Konjungsi',
  'map.hilalMapKeys':
    'Dengan papan ketik: fokus pada peta, lalu tombol panah memindah sel (Shift: 5 sel), nilainya tampil di bawah.',
  'map.hilalMapLayer.label': 'Kriteria peta',
  'map.hilalMapPng': 'Unduh PNG',
  'map.hilalMapZoom.label': 'Wilayah',
  'map.legend.above': 'Di atas ufuk, belum memenuhi (makin terang makin tinggi)',
  'map.legend.america': 'Daratan utama Amerika (PKG 2)',
  'map.legend.below': `Di bawah ufuk, atau ${PRAYER.magrib} sebelum ijtimak`,
  'map.legend.finest': `${PRAYER.magrib} paling awal yang memenuhi KHGT di peta`,
  'map.legend.late': `Arsir (garis miring): ${PRAYER.magrib} setelah 00:00 UTC hari berikutnya, di luar jendela PKG 1`,
  'map.legend.none': 'Matahari tidak terbenam',
  'map.legend.place': 'Lokasi Anda',
  'map.legend.witness': `Saksi keputusan titik sampel: tempat yang ${PRAYER.magrib}nya memenuhi kriteria`,
  'map.note':
    `Bulan saat ${PRAYER.magrib} (pusat Matahari −50′, elevasi 0) di setiap sel peta: tinggi dan elongasi Bulan, dan kriteria yang terpenuhi, dinilai seperti kriteria itu menilai satu tempat (tinggi yang tercantum: geosentris). Sel dihitung bertahap 2° → 1° → 0.5°; keputusan resmi di atas memakai titik sampel 5° dan titik Amerika.`,
  'map.poolFailed': 'Perhitungan peta di latar belakang gagal.',

  // --- Hijri calendar and sidang isbat ---
  // The calendars' names in the "Kalender Hijriah" choice.
  'crit.khgt.choice': 'KHGT',
  'crit.mabims.choice': 'Pemerintah (Neo-MABIMS)',
  'isbat.done': ({ month, calendar, date, moved, dropped }) => `Awal ${month} menurut ${calendar}: ${date}` +
    (moved ? ' • disesuaikan.' : ', sesuai hisab.') +
    (dropped ? ' Penyesuaian bulan di sebelahnya ikut dibatalkan karena tidak lagi 29 atau 30 hari.' : ''),
  'isbat.item': ({ month, later, start, hisab }) => `${month}: 1 hari lebih ${later ? 'lambat' : 'awal'}` +
    (start ? ` • mulai ${start} (hisab: ${hisab})` : ''),
  'isbat.undo': 'Batalkan',
  'isbat.undoAria': 'Batalkan penyesuaian {month}',
  'cal.busy': 'Menghitung awal bulan tahun {year} H…',
  'cal.diffs': '{n} bulan berbeda awalnya antara {names}.',
  'cal.noDiffs': '{names} sepakat untuk seluruh bulan yang dihitung.',
  'cal.head.month': 'Bulan',
  'cal.head.start': 'Awal {calendar}',
  'cal.head.length': 'Jumlah hari',
  'cal.head.day': 'Hari',
  'cal.hisabWas': 'Hisab: {date} • {brief}',
  'cal.isbatMarkTitle': 'Disesuaikan dengan keputusan sidang isbat',
  'cal.refHead': `Di {n} titik acuan Indonesia, ${PRAYER.magrib} {date} (WIB):`,
  'cal.refAfter': `${PRAYER.magrib} {judged}, petang yang dinilai pemerintah: ijtimak terjadi setelah Matahari terbenam di semua titik ` +
    `acuan (istikmal). Sebagai informasi, di {n} titik acuan Indonesia, ${PRAYER.magrib} pertama setelah ijtimak {date} (WIB):`,
  'cal.visibilityHead': 'Kriteria visibilitas (informasi, bukan penentu awal bulan):',
  'cal.detailTitle': 'Rincian {month} {year} H',
  'cal.ijtimak': 'Ijtimak',
  'cal.detailStart': ({ month, date, hisab, brief, days }) => `1 ${month} = ${date}` +
    (hisab ? ` • disesuaikan (hisab: ${hisab})` : '') + ` • ${brief}` + (days === null ? '' : ` • ${days} hari`),
  'cal.verdictsBusy': 'Menghitung kriteria di titik acuan Indonesia…',
  'cal.keep': 'Jadwal harian tetap untuk {date}.',
  'cal.showMap': 'Lihat peta hilal petang itu',
  'cal.mapNeedsPlace': 'Peta membutuhkan lokasi: tekan Hitung Jadwal dahulu.',
  'cal.makeMain': 'Jadikan tanggal utama',
  'cal.mainNow': 'Tanggal utama kini {date}: jadwal harian, pengingat dan hasil konjungsi mengikuti tanggal ini.',
  'cal.close': 'Tutup',
  'cal.conjAt': 'Ijtimak {when}',
  'cal.spread': 'Beda {days} hari',
  'cal.rowTitle': 'Tampilkan rincian bulan ini',
  'cal.years': 'Tahun {first}–{last} H.',
  'cal.file': 'kalender-hijriah-{year}',
  'cal.icsName': 'Kalender Hijriah {year} H • {calendar}',
  // The reference places' verdicts: how many places meet a rule, the best place of a graded figure.
  'ref.met': ({ met, count }) => (met.length === 0 ? 'tidak terpenuhi di titik mana pun' :
    met.length === count ? `terpenuhi di semua ${count} titik` : `terpenuhi di ${met.length} dari ${count} titik: ${met.join(', ')}`),
  'ref.moonFirst': 'Bulan terbenam lebih dulu di semua titik',
  'ref.best': ({ place, symbol, value, crit, cls, first, met, count }) =>
    `terbaik di ${place}, ${symbol} = ${value} (${lettered(crit, cls)})` +
    (met ? `; kelas ${first} di ${met} dari ${count} titik` : ''),
  'hijri.out': 'di luar ephemeris',
  'hijri.isbatMark': 'disesuaikan',
  'hijri.moved': '{date} (disesuaikan)',
  'hijri.isbatNote': ({ later, hisab }) =>
    `disesuaikan dengan keputusan sidang isbat, 1 hari lebih ${later ? 'lambat' : 'awal'} dari hisab (${hisab})`,
  'hijri.isbat.outside': 'Awal {month} {year} H di luar jangkauan ephemeris.',
  'hijri.isbat.length': 'Tidak dapat disesuaikan: {month} {year} H akan menjadi {days} hari, padahal bulan Hijriah selalu 29 atau 30 hari.',
  'hijri.dayRange': 'Tanggal Hijriah 1–30.',
  'hijri.monthLength': '{month} {year} H hanya {days} hari.',
  'hijri.majorDay': ({ day, month, feast }) => `${day} ${month}` + (feast ? ` (${FEAST[feast]})` : ''),
  'hijri.ics.summary': ({ day, year, calendar, moved }) => `${day} ${year} H (${calendar})` + (moved ? ' • disesuaikan' : ''),
  'hijri.ics.note': ({ moved, text }) => [moved && `Awal bulan ${moved}.`, text].filter((x) => x).join('\n'),
  'hijri.csv.month': 'Bulan',
  'hijri.csv.year': 'Tahun',
  'hijri.csv.start': '{calendar} mulai',
  'hijri.csv.pasaran': '{calendar} hari pasaran',
  'hijri.csv.length': '{calendar} jumlah hari',
  'hijri.csv.basis': '{calendar} dasar',
  'hijri.csv.differ': 'Beda',
  'hijri.csv.isbat': 'Sidang isbat ({calendar})',
  'hijri.csv.yes': 'ya',
  'hijri.csv.major': 'Hari besar',
  'cal.aria': 'Kalender Hijriah',
  'cal.convHeading': 'KONVERSI TANGGAL',
  'cal.criteriaNote':
    'KHGT: keputusan global PKG 1 / PKG 2 / istikmal seperti pada hasil konjungsi. Neo-MABIMS: tinggi hilal toposentris dengan refraksi ≥3° dan elongasi geosentris ≥6.4° saat Matahari terbenam pada petang pertama setelah ijtimak, di salah satu dari 46 titik Sabang–Merauke; jika tidak terpenuhi, bulan digenapkan 30 hari. Ini hisab, bukan keputusan sidang isbat, yang juga mempertimbangkan hasil rukyat.',
  'cal.hcalGreg.label': 'Tanggal Masehi',
  'cal.hcalHDay.aria': 'Hari Hijriah',
  'cal.hcalHDay.label': 'Tanggal Hijriah (hari, bulan, tahun)',
  'cal.hcalHMonth.aria': 'Bulan Hijriah',
  'cal.hcalHYear.aria': 'Tahun Hijriah',
  'cal.hcalYear.label': 'Tahun Hijriah',
  'cal.heading': 'Kalender Hijriah',
  'cal.majorHeading': 'HARI BESAR',
  'cal.majorTable.aria': 'Tabel hari besar',
  'cal.note':
    'Ketuk baris bulan untuk melihat rinciannya: ijtimak, keputusan tiap kriteria dan hilal di titik acuan Indonesia. Tanggal jadwal harian tidak berubah.',
  'cal.table.aria': 'Tabel awal bulan Hijriah',
  'isbat.isbatEarlier': '1 hari lebih awal',
  'isbat.isbatLater': '1 hari lebih lambat',
  'isbat.isbatMonth.label': 'Bulan',
  'isbat.isbatReset': 'Kembali ke hisab',
  'isbat.note':
    'Untuk kalender Pemerintah (Neo-MABIMS): bila sidang isbat menetapkan awal bulan satu hari berbeda dari hisab, geser awal bulan itu di sini. Penyesuaian disimpan di peramban ini dan berlaku di tanggal Hijriah di kepala halaman, jadwal bulanan, imsakiyah, konversi dan unduhan.',
  'isbat.summary': 'Sesuaikan dengan keputusan sidang isbat',

  // --- astronomical details ---
  'astro.aria': 'Rincian astronomis',
  'astro.caveat':
    'Hasil dapat berbeda dari edisi lain sistem ini yang memakai metode lain. Data Bulan dan Hijriah wajib divalidasi sebelum dijadikan rujukan keputusan resmi.',
  'astro.formula':
    'Transit = 12 + zona − bujur/15 − perata waktu/60 (jam); perata waktu (equation of time) dalam menit. Sudut jam: cos H = (sin h − sin φ sin δ)/(cos φ cos δ). Jadwal dibulatkan ke atas ke menit berikutnya.',
  'astro.formulaHeading': 'RUMUS INTI • DE440s',
  'astro.heading': 'Rincian Astronomis',

  // --- gerhana (eclipses) ---
  'eclipse.section': 'Gerhana Matahari dan Bulan',
  'eclipse.nav': 'Gerhana',
  'eclipse.title': 'Gerhana Matahari dan Bulan',
  'eclipse.meta': 'Gerhana berikutnya sejak tanggal terpilih dan keadaannya di lokasi Anda. Gerhana Bulan: kontak geosentris (sama di semua tempat), bayangan Bumi diperbesar 1/50 (Chauvenet). Gerhana Matahari: kontak toposentris di lokasi Anda, jari-jari Bulan k = 0.272488 (kontak luar) dan 0.272281 (total/cincin), seperti kanon NASA. Tinggi: pusat benda, toposentris, tanpa refraksi; di bawah ufuk: tepi atas di bawah ufuk dengan refraksi 34′. ΔT menurut Espenak & Meeus.',
  'eclipse.waiting': 'Pilih tanggal dan tekan Hitung Jadwal.',
  'eclipse.computing': 'Menghitung gerhana…',
  'eclipse.none': 'Tidak ada gerhana dalam rentang ephemeris sesudah tanggal ini.',
  'eclipse.list.label': 'Gerhana berikutnya',
  'eclipse.list.date': 'Tanggal (puncak)',
  'eclipse.list.type': 'Jenis',
  'eclipse.list.here': 'Di lokasi Anda',
  'eclipse.list.choose': 'Tampilkan rincian gerhana {date}',
  'eclipse.kind.lunar': 'Gerhana Bulan',
  'eclipse.kind.solar': 'Gerhana Matahari',
  'eclipse.type.lunar.total': 'Gerhana Bulan Total',
  'eclipse.type.lunar.partial': 'Gerhana Bulan Sebagian',
  'eclipse.type.lunar.penumbral': 'Gerhana Bulan Penumbra',
  'eclipse.type.solar.total': 'Gerhana Matahari Total',
  'eclipse.type.solar.annular': 'Gerhana Matahari Cincin',
  'eclipse.type.solar.hybrid': 'Gerhana Matahari Hibrida',
  'eclipse.type.solar.partial': 'Gerhana Matahari Sebagian',
  'eclipse.noncentral': 'tidak sentral',
  'eclipse.visible': 'Terlihat',
  'eclipse.invisible': 'Tidak terlihat',
  'eclipse.visible.long': 'Terlihat dari lokasi Anda',
  'eclipse.invisible.long': 'Tidak terlihat dari lokasi Anda',
  'eclipse.contact.P1': 'P1 · awal gerhana penumbra',
  'eclipse.contact.U1': 'U1 · awal gerhana sebagian',
  'eclipse.contact.U2': 'U2 · awal gerhana total',
  'eclipse.contact.max': 'Puncak gerhana',
  'eclipse.contact.U3': 'U3 · akhir gerhana total',
  'eclipse.contact.U4': 'U4 · akhir gerhana sebagian',
  'eclipse.contact.P4': 'P4 · akhir gerhana penumbra',
  'eclipse.contact.C1': 'C1 · awal gerhana',
  'eclipse.contact.C2': 'C2 · awal fase total/cincin',
  'eclipse.contact.C3': 'C3 · akhir fase total/cincin',
  'eclipse.contact.C4': 'C4 · akhir gerhana',
  'eclipse.col.contact': 'Kontak',
  'eclipse.col.time': 'Waktu ({zone})',
  'eclipse.col.alt.moon': 'Tinggi Bulan',
  'eclipse.col.alt.sun': 'Tinggi Matahari',
  'eclipse.col.az': 'Azimut',
  'eclipse.col.note': 'Keterangan',
  'eclipse.below': 'di bawah ufuk',
  'eclipse.table.label': 'Waktu kontak gerhana di lokasi Anda',
  'eclipse.rise.moon': 'Bulan terbit dalam keadaan gerhana',
  'eclipse.set.moon': 'Bulan terbenam dalam keadaan gerhana',
  'eclipse.rise.sun': 'Matahari terbit dalam keadaan gerhana',
  'eclipse.set.sun': 'Matahari terbenam dalam keadaan gerhana',
  'eclipse.sunrise.moon': 'Matahari terbit sebelum gerhana berakhir',
  'eclipse.at': '{what} pukul {time}',
  'eclipse.prayer.khusuf': 'Salat gerhana (khusuf)',
  'eclipse.prayer.kusuf': 'Salat gerhana (kusuf)',
  'eclipse.prayer.span': '{start} – {end}',
  'eclipse.prayer.none': 'tidak ada: fase gerhana tidak terlihat dari lokasi ini',
  'eclipse.prayer.penumbral': 'tidak ada: gerhana penumbra hampir tidak tampak',
  'eclipse.fig.umbral': 'Magnitudo umbra',
  'eclipse.fig.penumbral': 'Magnitudo penumbra',
  'eclipse.fig.gamma': 'Gamma',
  'eclipse.fig.gamma.note': 'Jarak terdekat sumbu bayangan dari pusat Bumi (gerhana Bulan: pusat Bulan dari sumbu bayangan Bumi), dalam jari-jari Bumi; positif di utara',
  'eclipse.fig.total': 'Durasi total',
  // A word joiner after each dash keeps a contact span such as C1–C4 on one line.
  'eclipse.fig.partial': 'Durasi umbra (U1–\u2060U4)',
  'eclipse.fig.penumbra': 'Durasi penumbra (P1–\u2060P4)',
  'eclipse.fig.magnitude': 'Magnitudo di lokasi Anda',
  'eclipse.fig.magnitude.note': 'Bagian diameter Matahari yang tertutup Bulan saat puncak; pada fase total/cincin: rasio diameter tampak Bulan dan Matahari',
  'eclipse.fig.obscuration': 'Obskurasi di lokasi Anda',
  'eclipse.fig.obscuration.note': 'Bagian luas piringan Matahari yang tertutup Bulan saat puncak',
  'eclipse.fig.localDuration': 'Durasi fase total/cincin di lokasi Anda',
  'eclipse.fig.span': 'Durasi gerhana di lokasi Anda (C1–\u2060C4)',
  'eclipse.fig.greatest': 'Magnitudo terbesar (global)',
  'eclipse.fig.greatestDuration': 'Durasi terlama (titik gerhana terbesar)',
  'eclipse.fig.point': 'Titik gerhana terbesar',
  'eclipse.fig.peakUtc': 'Puncak (UTC)',
  'eclipse.fig.none': '—',
  'eclipse.point': '{lat}°, {lon}°',
  'eclipse.diagram.lunar': 'Lintasan Bulan melalui bayangan Bumi (utara di atas, timur di kiri): penumbra, umbra, dan Bulan saat P1, puncak dan P4',
  'eclipse.diagram.solar': 'Piringan Matahari dan Bulan saat puncak di lokasi Anda (arah zenit di atas)',
  'eclipse.diagram.solar.none': 'Gerhana ini tidak terjadi di lokasi Anda.',
  'eclipse.print': 'Cetak',
  'eclipse.csv': 'Unduh CSV',
  'eclipse.ics': 'Unduh .ics',
  'eclipse.csv.local': 'Waktu lokal',
  'eclipse.csv.localOf': 'Waktu lokal {contact}',
  'eclipse.csv.utc': 'UTC',
  'eclipse.csv.alt': 'Tinggi {contact} (°)',
  'eclipse.csv.altOne': 'Tinggi (°)',
  'eclipse.csv.az': 'Azimut (°)',
  'eclipse.csv.below': 'Di bawah ufuk',
  'eclipse.csv.visible': 'Terlihat',
  'eclipse.csv.prayerStart': 'Salat gerhana mulai',
  'eclipse.csv.prayerEnd': 'Salat gerhana selesai',
  'eclipse.csv.duration': 'Durasi (detik)',
  'eclipse.csv.obscuration': 'Obskurasi (pecahan)',
  'eclipse.csv.max': 'Puncak',
  'eclipse.yes': 'ya',
  'eclipse.no': 'tidak',
  'eclipse.ics.calendar': 'Gerhana',
  'eclipse.ics.event': '{type}',
  'eclipse.ics.prayer': '{salat}: {type}',
  'eclipse.ics.contact': '{contact}: {time}',
  'eclipse.file': 'gerhana-{date}',
  'eclipse.all.title': 'Semua kabupaten/kota di Indonesia',
  'eclipse.all.meta': 'Keadaan gerhana terpilih di setiap kabupaten/kota Indonesia pada tabel kota: waktu kontak setempat, terbit dan terbenam selama gerhana, tinggi, magnitudo, durasi dan salat gerhana. Waktu bertanda * terjadi saat benda di bawah ufuk.',
  'eclipse.all.run': 'Hitung semua kab/kota',
  'eclipse.all.cancel': 'Batalkan',
  'eclipse.all.csv': 'Unduh CSV kab/kota',
  'eclipse.all.progress': 'Menghitung {done} dari {total} tempat…',
  'eclipse.all.done': '{total} tempat dihitung dalam {seconds} detik; terlihat di {visible} tempat.',
  'eclipse.all.cancelled': 'Dibatalkan setelah {done} dari {total} tempat.',
  'eclipse.all.unseen': 'Gerhana ini tidak terlihat dari Indonesia.',
  'eclipse.all.empty': 'Tabel kota tidak memuat tempat di Indonesia.',
  'eclipse.all.place': 'Tempat',
  'eclipse.all.zone': 'Zona',
  'eclipse.all.rise.moon': 'Bulan terbit',
  'eclipse.all.set.moon': 'Bulan terbenam',
  'eclipse.all.rise.sun': 'Matahari terbit',
  'eclipse.all.set.sun': 'Matahari terbenam',
  'eclipse.all.altMax': 'Tinggi saat puncak',
  // Each row is a place: its own magnitude, obscuration and duration.
  'eclipse.all.magnitude': 'Magnitudo',
  'eclipse.all.obscuration': 'Obskurasi',
  'eclipse.all.duration': 'Durasi total/cincin',
  'eclipse.all.label': 'Gerhana di setiap kabupaten/kota Indonesia',
  'eclipse.all.file': 'gerhana-{date}-kabkota',

  // --- efemeris (ephemeris tables, hisab notation) ---
  // The hisab report's quantities, each with its convention (HISAB_QUANTITIES).
  'efemeris.q.sunset': 'Matahari terbenam (tepi atas di ufuk, refraksi 34′)',
  'efemeris.q.moonset': 'Bulan terbenam (tepi atas di ufuk, refraksi 34′)',
  'efemeris.q.lag': 'Lama hilal (lag)',
  'efemeris.q.best': 'Waktu terbaik (terbenam + 4/9 lag)',
  'efemeris.q.geo': 'Tinggi Bulan geosentris (pusat, tanpa refraksi)',
  'efemeris.q.topo': 'Tinggi Bulan toposentris (pusat, tanpa refraksi)',
  'efemeris.q.apparent': 'Tinggi Bulan tampak (pusat, dengan refraksi)',
  'efemeris.q.sunDepression': 'Depresi Matahari (pusat, toposentris, tanpa refraksi)',
  'efemeris.q.elongGeo': 'Elongasi geosentris (pusat ke pusat)',
  'efemeris.q.elongTopo': 'Elongasi toposentris (pusat ke pusat)',
  'efemeris.q.age': 'Umur Bulan sejak ijtimak',
  'efemeris.q.illumGeo': 'Iluminasi geosentris (dari pusat Bumi)',
  'efemeris.q.illumTopo': 'Iluminasi toposentris (dari lokasi)',
  'efemeris.q.sd': 'Semidiameter Bulan (toposentris)',
  'efemeris.q.width': 'Lebar sabit (toposentris)',
  'efemeris.q.sunAz': 'Azimut Matahari (toposentris, dari utara)',
  'efemeris.q.moonAz': 'Azimut Bulan (toposentris, dari utara)',
  'efemeris.q.daz': 'Selisih azimut Matahari − Bulan (DAZ)',
  'efemeris.q.side': 'Posisi Bulan',
  'efemeris.q.limbPA': 'Sudut posisi tepi terang (dari utara langit)',
  'efemeris.q.distance': 'Jarak Bulan (geosentris)',
  // Units of the CSV's headers, by quantity kind.
  'efemeris.unit.time': '{zone}',
  'efemeris.unit.angle': '°',
  'efemeris.unit.minutes': 'menit',
  'efemeris.unit.hours': 'jam',
  'efemeris.unit.percent': '%',
  'efemeris.unit.arcmin': '′',
  'efemeris.unit.km': 'km',
  'efemeris.unit.side': '+1 utara, -1 selatan',
  'efemeris.header': '{label} ({unit})',
  'efemeris.col.month': 'Bulan Hijriah',
  'efemeris.col.place': 'Tempat',
  'efemeris.col.lat': 'Lintang (°)',
  'efemeris.col.lon': 'Bujur (°)',
  'efemeris.col.elev': 'Elevasi (m)',
  'efemeris.col.evening': 'Petang',
  'efemeris.col.day': 'Tanggal petang',
  'efemeris.col.conj': 'Ijtimak (UTC)',
  'efemeris.col.crit': 'Kriteria {name}',
  // Figures on screen.
  'efemeris.side.north': 'di utara Matahari',
  'efemeris.side.south': 'di selatan Matahari',
  'efemeris.minutes': '{v} menit',
  'efemeris.hours': '{v} jam',
  'efemeris.km': '{v} km',
  'efemeris.nosunset': 'Matahari tidak terbenam',
  // The report's title: the month it decides, the place, the evenings.
  'efemeris.month': '{name} {year} H',
  'efemeris.report.title': '{month} • {place}',
  'efemeris.report.evenings': 'Petang K0 {k0} • K1 {k1}',
  'efemeris.place.coords': '{lat}°, {lon}°, {elev} m',
  'efemeris.notation': 'Notasi',
  'efemeris.notation.dms': '° ′ ″ (derajat, menit, detik)',
  'efemeris.notation.decimal': 'Desimal',
  'efemeris.csv.file': 'data-hisab-hilal-{month}.csv',
  // The Ephemeris section: the hourly tables of the Sun and the Moon.
  'efemeris.section': 'Efemeris Matahari dan Bulan',
  'efemeris.nav': 'Efemeris',
  'efemeris.heading': 'Efemeris Matahari dan Bulan',
  'efemeris.intro': 'Tabel per jam seperti buku Ephemeris Hisab Rukyat: posisi tampak geosentris (DE440s, aberasi, presesi IAU 1976, nutasi IAU 1980), ekliptika terhadap kemiringan sejati, dalam derajat, menit dan detik busur.',
  'efemeris.day': 'Tanggal',
  'efemeris.zone': 'Jam',
  'efemeris.zone.ut': 'UT (0 jam sampai 23 jam)',
  'efemeris.zone.local': 'Zona waktu lokasi',
  'efemeris.calc': 'Hitung efemeris',
  'efemeris.print': 'Cetak',
  'efemeris.csv': 'Unduh CSV',
  'efemeris.noday': 'Pilih tanggal untuk efemeris.',
  'efemeris.title': 'Efemeris {day} • jam {zone}',
  'efemeris.col.hour': 'Jam ({zone})',
  'efemeris.col.utc': 'Waktu (UTC)',
  'efemeris.sun.title': 'Matahari',
  'efemeris.sun.lon': 'Bujur ekliptika tampak',
  'efemeris.sun.lonRate': 'Gerak bujur per jam',
  'efemeris.sun.lat': 'Lintang ekliptika',
  'efemeris.sun.ra': 'Asensio rekta tampak',
  'efemeris.sun.dec': 'Deklinasi tampak',
  'efemeris.sun.dist': 'Jarak geosentris (AU)',
  'efemeris.sun.sd': 'Semidiameter',
  'efemeris.sun.obliquity': 'Kemiringan ekliptika sejati',
  'efemeris.sun.eot': 'Perata waktu',
  'efemeris.moon.title': 'Bulan',
  'efemeris.moon.lon': 'Bujur ekliptika tampak',
  'efemeris.moon.lonRate': 'Gerak bujur per jam',
  'efemeris.moon.lat': 'Lintang ekliptika tampak',
  'efemeris.moon.ra': 'Asensio rekta tampak',
  'efemeris.moon.dec': 'Deklinasi tampak',
  'efemeris.moon.hp': 'Paralaks horizontal',
  'efemeris.moon.sd': 'Semidiameter',
  'efemeris.moon.brightLimb': 'Sudut tepi terang',
  'efemeris.moon.illumination': 'Fraksi iluminasi',
  'efemeris.csv.sun.lon': 'Matahari bujur ekliptika tampak (°)',
  'efemeris.csv.sun.lonRate': 'Matahari gerak bujur per jam (°)',
  'efemeris.csv.sun.lat': 'Matahari lintang ekliptika (°)',
  'efemeris.csv.sun.ra': 'Matahari asensio rekta tampak (°)',
  'efemeris.csv.sun.dec': 'Matahari deklinasi tampak (°)',
  'efemeris.csv.sun.dist': 'Matahari jarak geosentris (AU)',
  'efemeris.csv.sun.sd': 'Matahari semidiameter (°)',
  'efemeris.csv.sun.obliquity': 'Kemiringan ekliptika sejati (°)',
  'efemeris.csv.sun.eot': 'Perata waktu (menit)',
  'efemeris.csv.moon.lon': 'Bulan bujur ekliptika tampak (°)',
  'efemeris.csv.moon.lonRate': 'Bulan gerak bujur per jam (°)',
  'efemeris.csv.moon.lat': 'Bulan lintang ekliptika tampak (°)',
  'efemeris.csv.moon.ra': 'Bulan asensio rekta tampak (°)',
  'efemeris.csv.moon.dec': 'Bulan deklinasi tampak (°)',
  'efemeris.csv.moon.hp': 'Bulan paralaks horizontal (°)',
  'efemeris.csv.moon.sd': 'Bulan semidiameter (°)',
  'efemeris.csv.moon.brightLimb': 'Bulan sudut tepi terang (°)',
  'efemeris.csv.moon.illumination': 'Bulan fraksi iluminasi (0-1)',
  'efemeris.csv.name': 'efemeris-{day}-utc{zone}.csv',
  // Indonesia at a glance: the evening over the whole country.
  'efemeris.glance.section': 'Indonesia sekilas: hilal di seluruh Indonesia',
  'efemeris.glance.nav': 'Indonesia',
  'efemeris.glance.heading': 'Indonesia Sekilas',
  'efemeris.glance.intro': 'Pada petang yang diuji pemerintah untuk setiap ijtimak bulan terpilih: nilai terendah dan tertinggi setiap besaran di 46 titik acuan dan di setiap kabupaten/kota daftar lokasi, dengan tempatnya, serta beberapa tempat berdampingan. Waktu dalam WIB; terbenam dan besaran seperti pada Data Hisab Hilal.',
  'efemeris.glance.pick': 'Tempat berdampingan (pilih beberapa)',
  'efemeris.glance.ref': '{name} (titik acuan)',
  'efemeris.glance.print': 'Cetak',
  'efemeris.glance.csv': 'Unduh CSV semua tempat',
  'efemeris.glance.file': 'indonesia-sekilas-{day}.csv',
  'efemeris.glance.waiting': 'Menunggu bagian ini dibuka…',
  'efemeris.glance.working': 'Menghitung {n} tempat…',
  'efemeris.glance.none': 'Tidak ada konjungsi dalam bulan terpilih.',
  'efemeris.glance.title': '{month} • petang {day} • {n} tempat',
  'efemeris.glance.quantity': 'Besaran',
  'efemeris.glance.min': 'Terendah',
  'efemeris.glance.max': 'Tertinggi',
  'efemeris.glance.where': 'Tempat',
  'efemeris.glance.ranges': 'Rentang setiap besaran di Indonesia',
  'efemeris.glance.side': 'Tempat berdampingan',
  'efemeris.glance.pickNone': 'Pilih satu tempat atau lebih di daftar.',
  // The day's bayang kiblat, under the Qibla direction.
  'efemeris.qibla.today': 'Bayang kiblat hari ini',
  'efemeris.qibla.day': 'Bayang kiblat {date}',
  'efemeris.qibla.toward': '{time} {zone} • bayangan tegak mengarah ke kiblat • tinggi Matahari {alt}°',
  'efemeris.qibla.away': '{time} {zone} • Matahari di arah kiblat, bayangan tegak membelakangi kiblat • tinggi Matahari {alt}°',
  'efemeris.qibla.none': 'tidak terjadi: selama di atas ufuk Matahari tidak melintasi arah kiblat atau kebalikannya',
  // The sky chart at sunset.
  'efemeris.chart.sun': 'Matahari {alt}',
  'efemeris.chart.moon': 'Bulan {alt}',
  'efemeris.chart.horizon': 'ufuk barat',
  'efemeris.chart.lag': 'Lag {lag} • Bulan terbenam {moonset}',
  'efemeris.chart.nomoonset': 'Bulan tidak terbenam dalam 14 jam',
  'efemeris.chart.sunset': 'terbenam {time}',
  'efemeris.chart.illum': 'iluminasi {geo} % geosentris, {topo} % toposentris',
  'efemeris.chart.width': 'lebar {w}',
  'efemeris.chart.aria': 'Langit barat saat Matahari terbenam {day}: Bulan {alt} dari ufuk, azimut {az}',

  // --- kabupaten/kota and search ---
  'place.at': 'di {label}, {lat}°, {lon}°',
  'place.near': '±{km} km dari {label} di {lat}°, {lon}°',
  'place.promptAll': 'Pilih lokasi — atau gunakan input manual',
  'place.promptMatch': 'Pilih lokasi yang sesuai…',
  'gps.refused': 'Akurasi lokasi kurang baik atau GPS tidak segar. Pastikan lokasi perangkat aktif, lalu coba lagi.',
  'gps.asking': 'Meminta izin, mencari koordinat lokasi perangkat…',
  'gps.bridgeFailed': 'Jembatan GPS Android bermasalah: ',
  'gps.denied': 'Izin lokasi ditolak. Aktifkan izin lokasi di Pengaturan Android atau isi koordinat manual.',
  'gps.noFix': 'GPS belum memperoleh posisi terkini. Coba ulangi atau isi koordinat manual.',
  'gps.noGeo': 'Geolokasi tidak tersedia di perangkat ini. Isi koordinat manual.',
  'gps.error.1': 'izin lokasi ditolak di browser (izinkan lokasi untuk halaman ini di pengaturan situs browser)',
  'gps.error.2': 'posisi perangkat tidak dapat ditentukan (periksa GPS atau layanan lokasi perangkat)',
  'gps.error.3': 'posisi tidak diperoleh dalam {seconds} detik',
  'gps.error.other': 'browser tidak dapat memberi lokasi',
  'gps.unavailable': 'Izin/lokasi tidak tersedia: {why}. Masukkan koordinat manual.',
  'gps.fix': 'Lokasi perangkat: {lat}°, {lon}°, akurasi ±{accuracy} m. {elev} Periksa zona waktu.',
  'gps.elevGps': 'Elevasi GPS.',
  'gps.elevZero': 'Elevasi 0 m sementara; ubah sesuai data terpercaya.',
  'search.none': 'Tidak ada lokasi yang cocok dengan “{term}”. Coba nama kabupaten/kota tanpa awalan (Sleman, ' +
    'Bandung), nama ibu kotanya (Pelabuhan Ratu), nama kota dunia (Tokyo, Kuala Lumpur) atau periksa ejaannya; ' +
    'lintang dan bujur juga dapat diisi sendiri.',
  'search.near': 'Tidak ada yang persis cocok dengan “{term}”; daftar memuat nama dengan ejaan yang mirip.',
  'search.one': 'Satu lokasi cocok: tekan Enter untuk memilihnya.',
  'place.saved': 'Lokasi tersimpan',
  'place.savedNamed': 'Lokasi tersimpan • {label}',
  'place.nearKept': '{km} km dari {label}',
  'place.deviceNear': 'Lokasi perangkat • ±{acc} m • {km} km dari {label}',
  'gps.fixAt': 'Lokasi perangkat: {lat}°, {lon}°, akurasi ±{accuracy} m.',
  'gps.near': ({ label, km, elev, zone, trusted }) => 'Terdekat: ' + label + ', ' + km + ' km; ' +
    (trusted ? 'elevasi dari GPS' : 'elevasi ' + elev + ' m') + ' dan zona ' + zone + ' dari tabel lokasi.',
  'kemenag.offer': 'Jadwal resmi Kemenag RI untuk tempat ini',
  'reminder.noSchedule': 'Pengingat aktif, tetapi belum ada jadwal yang diikuti: pilih lokasi atau izinkan lokasi ' +
    'perangkat. Tidak ada yang dibunyikan.',

  // --- methods and corrections ---
  'method.label': (m) => (m.subuh === null ? METHOD_NAME[m.id] : `${METHOD_NAME[m.id]} • ${methodParts(m)}`),
  'method.def': (m) => (m.subuh === null ? '' : methodParts(m)),
  'method.name': ({ id }) => METHOD_NAME[id],
  'method.isyaAfter': `${PRAYER.magrib} + {minutes} menit`,
  'method.custom': ({ subuh, isya }) => `${METHOD_NAME.kustom} • ${PRAYER.subuh} −${subuh}°, ${PRAYER.isya} −${isya}°`,
  // A method with the user's own minutes, rounding or ihtiyat beside its own.
  'method.withMine': ({ method, adjust, nearest, iht }) => {
    const mine = [];
    const keys = Object.keys(adjust);
    if (keys.length) mine.push('koreksi ' + keys.map((k) => `${PRAYER[k]} ${signedMinutes(adjust[k])}`).join(', ') + ' menit');
    if (iht !== null) mine.push(`ihtiyat sendiri ${iht} menit`);
    if (nearest) mine.push('dibulatkan ke menit terdekat');
    return `${method} • ${mine.join(' • ')}`;
  },
  'method.angleRange': `Sudut ${PRAYER.subuh} dan ${PRAYER.isya} {min}…{max}° di bawah ufuk.`,
  'method.sourcePrefix': 'Sumber: {source}',
  'method.adj.field': ({ max }) => `Bilangan bulat −${max}…${max} menit.`,
  'method.adj.range': ({ max }) => `Koreksi menit harus bilangan bulat −${max} sampai ${max}.`,
  'method.bawaan.source': 'Jadwal bawaan program ini: fajar dan akhir senja pada 18° di bawah ufuk (senja astronomis).',
  'method.kemenag.source':
    `Kriteria jadwal salat Kementerian Agama RI: Subuh −20°, Isya −18°, Terbit dan ${PRAYER.magrib} −1° (−2° bila ketinggian tempat lebih dari 32 m; di atas 1581 m Subuh −21° dan Isya −19°), Zuhur 1 menit setelah kulminasi, Asar dengan deklinasi pukul 00 UT, ihtiyat +2 menit pada setiap waktu, Terbit −2 menit, Dhuha 4.5° setelah terbit, Imsak 10 menit sebelum Subuh; pada 21 dan 22 Maret waktu mengikuti Matahari hari sebelumnya, seperti jadwal resminya.`,
  'method.jakim.source':
    'Muzakarah Jawatankuasa Majlis Kebangsaan Hal Ehwal Ugama Islam Malaysia ke-116 (20–21 November 2019): Subuh pada 18° di bawah ufuk (sebelumnya 20°, Subuh 8 menit lebih lambat sejak 2020); Isyak 18°.',
  'method.muis.source': 'Majlis Ugama Islam Singapura: Subuh 20°, Isyak 18°.',
  'method.mwl.source': 'Muslim World League (Rabithah Alam Islami): Subuh 18°, Isya 17°.',
  'method.ummalqura.source':
    `Universitas Umm al-Qura, Makkah: Subuh 18.5°, Isya 90 menit setelah ${PRAYER.magrib}, 120 menit pada hari-hari Ramadan menurut kalender Umm al-Qura (kalender resmi Arab Saudi, dari tabel yang dibawa peramban).`,
  'method.mesir.source': 'Egyptian General Authority of Survey: Subuh 19.5°, Isya 17.5°.',
  'method.isna.source': 'Islamic Society of North America: Subuh 15°, Isya 15°.',
  'method.diyanet.source':
    `Diyanet İşleri Başkanlığı, Turki: Subuh 18°, Isya 17°, dengan temkin Terbit −7, Zuhur +5, Asar +4 dan ${PRAYER.magrib} +7 menit.`,
  'method.kustom.source': 'Sudut Subuh dan Isya diisi sendiri (derajat di bawah ufuk, koma atau titik desimal).',
  'method.muhammadiyah.source':
    `Putusan Musyawarah Nasional Tarjih Muhammadiyah XXXI (2020), berlaku sejak 2021: Subuh pada 18° di bawah ufuk (sebelumnya 20°, Subuh sekitar 8 menit lebih lambat). Selebihnya mengikuti kriteria Kemenag RI: Isya −18°, ihtiyat 2 menit, ${PRAYER.syuruq} dikurangi ihtiyat dan dibulatkan ke bawah, waktu lain dibulatkan ke atas, Imsak 10 menit sebelum Subuh.`,
  'method.karachi.source': 'University of Islamic Sciences, Karachi: Subuh 18°, Isya 18°.',
  'method.kuwait.source': 'Kementerian Wakaf dan Urusan Islam Kuwait: Subuh 18°, Isya 17.5°.',
  'method.qatar.source': `Kementerian Wakaf dan Urusan Islam Qatar: Subuh 18°, Isya 90 menit setelah ${PRAYER.magrib} sepanjang tahun.`,
  'method.dubai.source': 'Departemen Urusan Islam dan Kegiatan Amal (IACAD) Dubai: Subuh 18.2°, Isya 18.2°.',
  'method.tehran.source':
    `Institut Geofisika Universitas Teheran: Subuh 17.7°, ${PRAYER.magrib} saat Matahari 4.5° di bawah ufuk (hilangnya mega merah di timur), Isya 14°.`,
  'method.jafari.source':
    `Lembaga Penelitian Leva, Qum (mazhab Jafari): Subuh 16°, ${PRAYER.magrib} saat Matahari 4° di bawah ufuk, Isya 14°.`,
  'method.moonsighting.source':
    `Moonsighting Committee Worldwide (Khalid Shaukat, "Fajr and Isha"): Subuh dan Isya pada 18°, tetapi Subuh tidak lebih awal dan Isya tidak lebih lambat daripada menit musiman rumusnya dari terbit dan terbenam (menurut lintang dan hari sejak titik balik musim dingin; Isya menurut syafak umum); ${PRAYER.zuhur} +5 dan ${PRAYER.magrib} +3 menit.`,
  'method.uoif.source': "Union des Organisations Islamiques de France (kini Musulmans de France): Subuh 12°, Isya 12°.",
  'method.rusia.source': 'Spiritual Administration of Muslims of Russia (DUM RF): Subuh 16°, Isya 15°.',

  // --- calendars ---
  // A month's start under one calendar, with its basis (logic/monthstart).
  'start.line': ({ calendar, date, basis, isbat }) => `${calendar}: ${date}. ${basis}` + (isbat ? ` (${isbat}.)` : ''),
  'start.out': ({ calendar }) => `${calendar}: di luar ephemeris.`,
  'start.khgt': ({ rule, witness: w }) => ({
    'PKG 1': () => `Kalender global: pada ${PRAYER.magrib} di ${w.lat}°, ${w.lon}° (${w.utc} UTC, sebelum 00:00 UTC) hilal ` +
      `${w.geo}° di atas ufuk dan ${w.elong}° dari Matahari (geosentris), memenuhi 5° dan 8° (PKG 1): ` +
      'tanggal 1 berlaku di seluruh dunia esok harinya.',
    'PKG 2': () => `Kalender global: pada ${PRAYER.magrib} di daratan Amerika, ${w.lat}°, ${w.lon}° (${w.utc} UTC, setelah 00:00 UTC), ` +
      `hilal ${w.geo}° di atas ufuk dan ${w.elong}° dari Matahari (geosentris), dengan ijtimak sebelum fajar Gisborne (PKG 2): ` +
      'tanggal 1 berlaku di seluruh dunia esok harinya.',
  }[rule] || (() => 'Kalender global: tidak ada titik yang memenuhi 5° dan 8° (geosentris) dalam jendela PKG 1 atau PKG 2, ' +
    'maka bulan berjalan digenapkan dan tanggal 1 jatuh lusa.'))(),
  'start.evening': ({ crit, who, judged, evening, running, rule, hit, best, conjAfter }) => {
    const fig = (p) => `${p.name} ${p.alt}° / ${p.elong}°`;
    const by = { isbat: 'sidang isbat', nu: 'LF PBNU', persis: 'Dewan Hisab dan Rukyat Persis' }[who];
    const when = judged === 'day29'
      ? `${PRAYER.magrib} 29 ${running} (${evening}), saat ${by} menilai hilal`
      : judged === 'conj' ? `${PRAYER.magrib} hari ijtimak (${evening})`
        : `${PRAYER.magrib} pertama setelah ijtimak (${evening}; awal ${running} di luar jangkauan ephemeris)`;
    const region = crit === 'wujud' ? 'di Indonesia' : 'di titik acuan Indonesia';
    if (rule === 'QATHI') {
      return `Dinilai pada ${when}: elongasi ${hit.elong}° di ${hit.name} mencapai batas qath’iy rukyah 9.9°, ` +
        'maka bulan tidak digenapkan 30 hari walau tanpa laporan rukyah; tanggal 1 esok harinya.';
    }
    if (rule === 'IRNU') {
      return `Dinilai pada ${when}: ${fig(hit)} memenuhi ${CRIT_SHORT[crit]} tetapi di bawah batas qath’iy rukyah 9.9°: ` +
        'laporan rukyah diterima, dan dengannya (seperti almanak NU) tanggal 1 esok harinya.';
    }
    if (hit) {
      const what = crit === 'wujud' ? `ijtimak sebelum ${PRAYER.magrib} dan Bulan terbenam setelah Matahari di ${hit.name}`
        : `${fig(hit)} memenuhi ${CRIT_SHORT[crit]}`;
      return `Dinilai pada ${when}: ${what}; tanggal 1 esok harinya.`;
    }
    if (conjAfter) {
      return `Dinilai pada ${when}: ijtimak terjadi setelah ${PRAYER.magrib} di semua titik acuan Indonesia, ` +
        `maka ${running} digenapkan 30 hari (istikmal).`;
    }
    return `Dinilai pada ${when}: ${CRIT_SHORT[crit]} belum terpenuhi ${region}` + (best ? ` (tertinggi ${fig(best)})` : '') +
      (crit === 'wujud' ? ', maka tanggal 1 jatuh lusa.' : `, maka ${running} digenapkan 30 hari (istikmal).`);
  },
  'start.table': ({ table, same, computed, evening, running }) => (table
    ? 'Tabel resmi Umm al-Qura. ' : 'Tanpa tabel resmi di peramban ini: dihitung dengan aturannya. ') +
    `Aturannya (29 ${running}, ${evening}, di Makkah: ijtimak sebelum ${PRAYER.magrib} dan Bulan terbenam setelah Matahari) ` +
    (same ? 'memberi tanggal yang sama.' : `memberi ${computed}.`),
  'crit.nu.choice': 'Nahdlatul Ulama (imkan rukyah NU)',
  'crit.persis.choice': 'Persis (imkan rukyah Persis)',
  'crit.mabims238.choice': 'MABIMS 2-3-8 (pemerintah sebelum 1443 H)',
  'crit.wujud.choice': 'Wujudul Hilal',
  'crit.ummalqura.choice': 'Umm al-Qura (Arab Saudi)',
  'cal.cols.legend': 'Kalender yang dibandingkan',
  'crit.nu.basis': 'tinggi mar’i (toposentris + refraksi) ≥3° & elongasi geosentris ≥6.4°, atau elongasi geosentris ≥9.9° (qath’iy rukyah)',
  'crit.persis.basis': 'beda tinggi Bulan–Matahari (toposentris, tanpa refraksi) ≥4° & elongasi toposentris ≥6.4°',
  'crit.wujud.basis': `ijtimak sebelum ${PRAYER.magrib} & Bulan terbenam setelah Matahari`,
  'crit.ummalqura.basis': `tabel resmi Umm al-Qura; aturannya: tanggal 29, ijtimak sebelum ${PRAYER.magrib} & Bulan terbenam setelah Matahari di Makkah`,
  // What decided a month under a rule judged at Indonesia's places (logic/sidang's codes).
  'crit.sidang.rule': ({ rule }) => SIDANG_RULE[rule],
  'crit.sidang.brief': ({ rule, hit, best, evening, judged }) => {
    const fig = (p) => `${p.name} ${p.alt}° / ${p.elong}°`;
    const words = SIDANG_RULE[rule];
    const when = judged === 'day29' ? `${PRAYER.magrib} tgl 29 (${dmy(evening)})` : `${PRAYER.magrib} ${dmy(evening)}`;
    if (hit) return `${words} • ${fig(hit)} • ${when}`;
    return `${words} • ` + (best ? `tertinggi ${fig(best)} • ${when}` : `ijtimak setelah ${when}`);
  },
  'crit.ummalqura.brief': ({ table, computed, same }) => (table ? 'Tabel resmi' : 'Aturan (tanpa tabel)') +
    (table ? (same ? ' • aturan sama' : ` • aturan: ${dmy(computed)}`) : ''),

  // --- page notices (kernel check, port, links) ---
  'map.waiting': 'Peta digambar begitu bagian ini terlihat.',
  'kernel.failed':
    'Data ephemeris DE440s rusak atau tidak lengkap, jadi tidak ada yang dapat dihitung. Pasang ulang Vendrakoli, lalu buka halaman ini lagi.',
  'run.dayKernel': 'Tanggal di luar rentang hisab: {first} s.d. {last}.',
  'run.field.dayKernel': 'Tanggal Masehi {first} s.d. {last}.',
  'notice.port': 'Halaman ini terbuka di alamat 127.0.0.1:{port}, bukan di alamat biasanya 127.0.0.1:{fixed}, ' +
    'karena port {fixed} sedang dipakai program lain. Pengaturan disimpan per alamat: tema, metode, lokasi, dan ' +
    'pilihan lain yang tersimpan di alamat biasa tidak berlaku di sini, dan yang diubah di sini tersimpan terpisah.',
};
