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
  // The sky chart at sunset.
  'efemeris.chart.sun': 'Matahari {alt}',
  'efemeris.chart.moon': 'Bulan {alt}',
  'efemeris.chart.horizon': 'ufuk barat',
  'efemeris.chart.lag': 'Lag {lag} menit • Bulan terbenam {moonset}',
  'efemeris.chart.nomoonset': 'Bulan tidak terbenam dalam 14 jam',
  'efemeris.chart.sunset': 'terbenam {time}',
  'efemeris.chart.illum': 'iluminasi {geo}% geosentris, {topo}% toposentris',
  'efemeris.chart.width': 'lebar {w}′',
  'efemeris.chart.aria': 'Langit barat saat Matahari terbenam {day}: Bulan {alt} dari ufuk, azimut {az}',

  // --- kabupaten/kota and search ---

  // --- methods and corrections ---

  // --- calendars ---

  // --- page notices (kernel check, port, links) ---
};
