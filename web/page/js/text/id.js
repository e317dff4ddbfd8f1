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
  'eclipse.fig.gamma.note': 'Jarak terdekat sumbu bayangan dari pusat Bumi (lunar: dari pusat Bulan), dalam jari-jari Bumi; positif di utara',
  'eclipse.fig.total': 'Durasi total',
  'eclipse.fig.partial': 'Durasi umbra (U1–U4)',
  'eclipse.fig.penumbra': 'Durasi penumbra (P1–P4)',
  'eclipse.fig.magnitude': 'Magnitudo di lokasi Anda',
  'eclipse.fig.magnitude.note': 'Bagian diameter Matahari yang tertutup Bulan saat puncak; pada fase total/cincin: rasio diameter tampak Bulan dan Matahari',
  'eclipse.fig.obscuration': 'Obskurasi di lokasi Anda',
  'eclipse.fig.obscuration.note': 'Bagian luas piringan Matahari yang tertutup Bulan saat puncak',
  'eclipse.fig.localDuration': 'Durasi fase total/cincin di lokasi Anda',
  'eclipse.fig.span': 'Durasi gerhana di lokasi Anda (C1–C4)',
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
  'eclipse.csv.utc': 'UTC',
  'eclipse.csv.alt': 'Tinggi {contact} (°)',
  'eclipse.csv.altOne': 'Tinggi (°)',
  'eclipse.csv.az': 'Azimut (°)',
  'eclipse.csv.below': 'Di bawah ufuk',
  'eclipse.csv.visible': 'Terlihat',
  'eclipse.csv.prayerStart': 'Salat gerhana mulai',
  'eclipse.csv.prayerEnd': 'Salat gerhana selesai',
  'eclipse.csv.duration': 'Durasi (detik)',
  'eclipse.yes': 'ya',
  'eclipse.no': 'tidak',
  'eclipse.ics.calendar': 'Gerhana',
  'eclipse.ics.event': '{type}',
  'eclipse.ics.prayer': '{salat}: {type}',
  'eclipse.ics.contact': '{contact}: {time}',
  'eclipse.file': 'gerhana-{date}',
  'eclipse.all.title': 'Semua kabupaten/kota di Indonesia',
  'eclipse.all.meta': 'Keadaan gerhana terpilih di setiap kabupaten/kota Indonesia pada tabel kota: waktu kontak setempat, tinggi, magnitudo, durasi dan salat gerhana. Waktu bertanda * terjadi saat benda di bawah ufuk.',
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
  'eclipse.all.rise': 'Terbit',
  'eclipse.all.altMax': 'Tinggi saat puncak',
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
