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
  'search.none': 'Tidak ada lokasi yang cocok dengan “{term}”. Coba nama kabupaten/kota tanpa awalan (Sleman, ' +
    'Bandung), nama ibu kotanya (Pelabuhan Ratu), nama kota dunia (Tokyo, Kuala Lumpur) atau periksa ejaannya; ' +
    'lintang dan bujur juga dapat diisi sendiri.',
  'search.near': 'Tidak ada yang persis cocok dengan “{term}”; daftar memuat nama dengan ejaan yang mirip.',
  'search.one': 'Satu lokasi cocok: tekan Enter untuk memilihnya.',
  'place.saved': 'Lokasi tersimpan',
  'place.savedNamed': 'Lokasi tersimpan • {label}',
  'place.near': '{km} km dari {label}',
  'place.deviceNear': 'Lokasi perangkat • ±{acc} m • {km} km dari {label}',
  'gps.near': ({ label, km, elev, zone, trusted }) => 'Terdekat: ' + label + ', ' + km + ' km; ' +
    (trusted ? 'elevasi dari GPS' : 'elevasi ' + elev + ' m') + ' dan zona ' + zone + ' dari tabel lokasi.',
  'kemenag.offer': 'Jadwal resmi Kemenag RI untuk tempat ini',
  'reminder.noSchedule': 'Pengingat aktif, tetapi belum ada jadwal yang diikuti: pilih lokasi atau izinkan lokasi ' +
    'perangkat. Tidak ada yang dibunyikan.',

  // --- methods and corrections ---

  // --- calendars ---

  // --- page notices (kernel check, port, links) ---
};
