// text/id: the page's words in Indonesian, by key. Strings take {name} places
// (t('key', {name})); functions build plurals and joins. The texts the page
// quotes from its authorities (KHGT, Kemenag) are kept here character for
// character. Keys are grouped by section; each group has its own block so
// additions in one section never touch another's lines.

// "A, B dan C": the page's one way of joining a list.
const LIST = new Intl.ListFormat('id', { style: 'long', type: 'conjunction' });

export default {
  lang: 'id',
  'list.and': ({ items }) => LIST.format(items),

  // --- page frame ---

  // --- prayers (names from PRAYERS' ids) ---
  'prayer.subuh': 'Subuh',
  'prayer.syuruq': 'Terbit',
  'prayer.zuhur': 'Zuhur',
  'prayer.asar': 'Asar',
  'prayer.magrib': 'Magrib',
  'prayer.isya': 'Isya',
  'prayer.imsak': 'Imsak',
  'prayer.dhuha': 'Dhuha',

  // --- settings ---

  // --- daily schedule ---

  // --- monthly timetable, CSV and .ics ---

  // --- reminders ---

  // --- conjunctions and KHGT ---

  // --- hisab hilal ---

  // --- hilal map ---

  // --- Hijri calendar and sidang isbat ---

  // --- gerhana (eclipses) ---

  // --- efemeris (ephemeris tables, hisab notation) ---

  // --- kabupaten/kota and search ---

  // --- methods and corrections ---

  // --- calendars ---

  // --- page notices (kernel check, port, links) ---
  'notice.port': 'Halaman ini terbuka di alamat 127.0.0.1:{port}, bukan di alamat biasanya 127.0.0.1:{fixed}, ' +
    'karena port {fixed} sedang dipakai program lain. Pengaturan disimpan per alamat: tema, metode, lokasi, dan ' +
    'pilihan lain yang tersimpan di alamat biasa tidak berlaku di sini, dan yang diubah di sini tersimpan terpisah.',
};
