'use strict';
// Calculation methods, rows of one parameter shape: the default is the schedule
// without a method; every method against npm adhan, an independent prayer-time library (Meeus-based
// Sun, its own refraction model), over a table of places and dates.
const test = require('node:test');
const assert = require('node:assert/strict');
const adhan = require('adhan');
const { bindPage, pageModule } = require('./support/load.js');

const { METHOD_MSG_ANGLE, METHOD_PRESETS, methodName, methodOptions, methodParse, methodPreset, methodText } =
  pageModule('logic/methods.js');
const { daySchedule } = pageModule('logic/schedule.js');
const { hm } = pageModule('logic/time.js');
const { failureText } = pageModule('logic/engine.js');
const { say } = pageModule('text/text.js');

const JPL = bindPage();
const options = methodOptions;
const minutes = (text) => Number(text.slice(0, 2)) * 60 + Number(text.slice(3, 5));

// source: places from the city table's rows (Jakarta, Makkah) and public
// coordinates of city centres; zones are the standard (winter) offsets.
const PLACES = [
  ['Jakarta', -6.2, 106.8167, 7],
  ['Kuala Lumpur', 3.139, 101.6869, 8],
  ['Singapura', 1.3521, 103.8198, 8],
  ['Makkah', 21.4225, 39.8262, 3],
  ['Kairo', 30.0444, 31.2357, 2],
  ['New York', 40.7128, -74.006, -5],
];
const DATES = ['2026-03-20', '2026-06-21', '2026-09-23', '2026-12-21'];

// The row's cross-check: adhan's method named in the row (its angles or
// interval the row's own, checked here), or 'Other' with the row's angles;
// its minute adjustments replaced by the row's (they are house rules of the
// library, not of the authority; Diyanet's are adhan's Turkey offsets, checked
// below) and no rounding. null: the row names no cross-check.
function adhanParams(row, choice) {
  if (row.adhan === null) return null;
  const M = adhan.CalculationMethod;
  const subuh = row.id === 'kustom' ? choice.subuh : row.subuh;
  const isya = row.id === 'kustom' ? choice.isya : row.isya;
  let p;
  if (row.adhan === 'Other') {
    p = new adhan.CalculationParameters('Other', subuh, isya);
    if (row.magrib !== null) p.maghribAngle = row.magrib;
  } else {
    assert.equal(typeof M[row.adhan], 'function',
      `method ${row.id}: adhan has no CalculationMethod.${row.adhan}; name one with the same angles, 'Other' or null`);
    p = M[row.adhan]();
    const theirs = [p.fajrAngle, p.ishaInterval ? p.ishaInterval + ' min' : p.ishaAngle, p.maghribAngle || null];
    const ours = [subuh, row.isyaAfter !== null ? row.isyaAfter + ' min' : isya, row.magrib];
    assert.deepEqual(theirs, ours, `method ${row.id}: adhan's ${row.adhan} is not the same method (Subuh, Isya, Magrib)`);
  }
  const a = row.adjust;
  p.methodAdjustments = { fajr: a.subuh || 0, sunrise: a.syuruq || 0, dhuhr: a.zuhur || 0, asr: a.asar || 0,
    maghrib: a.magrib || 0, isha: a.isya || 0 };
  p.rounding = adhan.Rounding.None;
  p.madhab = adhan.Madhab.Shafi;
  return p;
}

// Local minutes since midnight of an adhan Date at zone tz.
function localMinutes(date, day, tz) {
  return (date.getTime() - Date.parse(day + 'T00:00:00Z') + tz * 3600000) / 60000;
}

test('the default method gives no options: its run is the run without a method', () => {
  // That run and the engine's prayer agree: tests/js/schedule.test.js.
  assert.equal(options({ id: 'bawaan' }), null);
  assert.equal(options(null), null);
});

test('every row names its cross-check', () => {
  for (const row of METHOD_PRESETS) {
    assert.ok(row.adhan === null || typeof row.adhan === 'string',
      `method ${row.id}: name its cross-check in the row (adhan: a CalculationMethod name, 'Other' for its own angles, or null)`);
  }
});

test('every preset agrees with the adhan method its row names, to the rounding minute', () => {
  let worst = 0;
  for (const row of METHOD_PRESETS) {
    const id = row.id;
    const choice = { id, subuh: 19, isya: 17 };
    const params = adhanParams(row, choice);
    if (params === null) continue;
    for (const [name, lat, lon, tz] of PLACES) {
      for (const day of DATES) {
        const ours = daySchedule(day, { lat, lon, tz, elev: 0 }, { ...options(choice), iht: 0, asr: 1 });
        const [y, m, d] = day.split('-').map(Number);
        const ref = new adhan.PrayerTimes(new adhan.Coordinates(lat, lon), new Date(Date.UTC(y, m - 1, d, 12)), params);
        const pairs = [['subuh', ref.fajr], ['zuhur', ref.dhuhr], ['asar', ref.asr], ['isya', ref.isha]];
        // A row with a horizon of its own (Kemenag's whole degrees) is checked
        // against its published timetables instead (method-fixtures.test.js).
        if (methodPreset(id).horizonStep === null) pairs.push(['magrib', ref.maghrib]);
        if (methodPreset(id).rounding !== 'safe' && methodPreset(id).horizonStep === null) pairs.push(['syuruq', ref.sunrise]);
        for (const [k, when] of pairs) {
          // Ours is rounded up: it lies in [exact, exact + 1); a quarter minute
          // of model difference is allowed on either side. Asr gets a minute
          // more: adhan takes the declination for the shadow rule at 0h UT of
          // the date (for New York a day before the Asr instant), ours at the
          // instant itself; near the equinoxes the declination moves 0.4° a
          // day, which moves Asr by up to a minute (New York 2026-03-20: 59 s,
          // 12 s once our search takes adhan's declination).
          const slack = k === 'asar' ? 1.25 : 0.25;
          const diff = minutes(ours[k]) - localMinutes(when, day, tz);
          if (k !== 'asar') worst = Math.max(worst, Math.abs(diff - 0.5));
          assert.ok(diff > -0.5 - slack && diff < 1.5 + slack, `${id} ${name} ${day} ${k}: ours ${ours[k]}, adhan ${when.toISOString()} (${diff.toFixed(2)} min)`);
        }
      }
    }
  }
  assert.ok(worst <= 0.75, `largest difference beside rounding: ${worst}`);
});

test('Kemenag: ihtiyat 2 minutes after every time, sunrise 2 minutes earlier, rounded down', () => {
  const p = methodPreset('kemenag');
  assert.equal(p.iht, 2);
  const o = options({ id: 'kemenag' });
  const day = '2026-03-20';
  const J = JPL;
  const base = Date.parse(day + 'T00:00:00Z') - 7 * 3600000;
  const raw = J.prayer(day, -6.2, 106.8167, 7, 8, 0, 1, o);
  const withIht = J.prayer(day, -6.2, 106.8167, 7, 8, 2, 1, o);
  const rise = J.crossing(day, -6.2, 106.8167, 7, raw.magAlt, 'rise', 10, 8);
  const dawn = J.crossing(day, -6.2, 106.8167, 7, -20, 'rise', 10, 8);
  assert.equal(withIht.syuruq, hm(Math.floor((rise - base) / 60000 - 2)));
  assert.equal(withIht.subuh, hm(Math.ceil((dawn - base) / 60000 + 2)));
  assert.equal(minutes(withIht.magrib) - minutes(raw.magrib) >= 1, true);
});

test('custom angles are checked; stored choices read back, anything else gives the default', () => {
  assert.deepEqual({ ...options({ id: 'kustom', subuh: 19.5, isya: 17 }) },
    { subuh: -19.5, isya: -17, isyaAfter: null, isyaRamadan: null, magrib: null, seasonal: null, syuruqBack: false,
      nearest: false, adjust: {}, imsak: 10, dhuha: 4.5, horizonStep: null, horizonMax: null, asrDay: false, geo: false, lagDates: [] });
  for (const bad of [[-1, 18], [18, 31], [NaN, 18], ['18', 18]]) {
    assert.throws(() => options({ id: 'kustom', subuh: bad[0], isya: bad[1] }),
      (e) => say(failureText(e)) === 'Sudut Subuh dan Isya 0…30° di bawah ufuk.' && e.words === METHOD_MSG_ANGLE);
  }
  const parse = (t) => ({ ...methodParse(t) });
  assert.deepEqual(parse(methodText({ id: 'ummalqura', subuh: 18, isya: 18 })), { id: 'ummalqura', subuh: 18, isya: 18 });
  assert.deepEqual(parse(methodText({ id: 'kustom', subuh: 19.5, isya: 16 })), { id: 'kustom', subuh: 19.5, isya: 16 });
  for (const junk of [null, '', '{', '"kemenag"', '{"id":"rahasia"}', '[]']) {
    assert.equal(parse(junk).id, 'bawaan', String(junk));
  }
  assert.deepEqual(parse('{"id":"kustom","subuh":99,"isya":-4}'), { id: 'kustom', subuh: 18, isya: 18 });
});

test('Umm al-Qura: Isya 90 minutes after Magrib, ihtiyat added once', () => {
  const o = options({ id: 'ummalqura' });
  for (const iht of [0, 2, 2.5]) {
    const t = daySchedule('2026-12-21', { lat: 21.4225, lon: 39.8262, tz: 3, elev: 0 }, { ...o, iht, asr: 1 });
    const diff = minutes(t.isya) - minutes(t.magrib);
    assert.ok(diff === 90 || diff === 91, `iht ${iht}: ${t.magrib} → ${t.isya}`);
  }
});

test('Diyanet against adhan\'s Turkey method, its offsets and its rounding included', () => {
  // The row's offsets are adhan's methodAdjustments under our prayer ids.
  const turkey = adhan.CalculationMethod.Turkey();
  const ids = { fajr: 'subuh', sunrise: 'syuruq', dhuhr: 'zuhur', asr: 'asar', maghrib: 'magrib', isha: 'isya' };
  const adjust = methodPreset('diyanet').adjust;
  for (const [a, k] of Object.entries(ids)) assert.equal(adjust[k] || 0, turkey.methodAdjustments[a], k);
  assert.deepEqual([methodPreset('diyanet').subuh, methodPreset('diyanet').isya], [turkey.fajrAngle, turkey.ishaAngle]);
  // source: public coordinates of the city centres; zones are the civil offsets
  // on those dates (Turkey keeps UTC+3 all year).
  const places = [
    ['Istanbul', 41.0082, 28.9784, 3], ['Ankara', 39.9334, 32.8597, 3], ['Jakarta', -6.2, 106.8167, 7],
  ];
  const days = ['2026-01-15', '2026-06-21', '2026-09-23', '2026-12-21'];
  const o = options({ id: 'diyanet' });
  for (const [name, lat, lon, tz] of places) {
    for (const day of days) {
      const ours = daySchedule(day, { lat, lon, tz, elev: 0 }, { ...o, iht: methodPreset('diyanet').iht, asr: 1 });
      const [y, m, d] = day.split('-').map(Number);
      const p = adhan.CalculationMethod.Turkey();
      p.madhab = adhan.Madhab.Shafi;
      const ref = new adhan.PrayerTimes(new adhan.Coordinates(lat, lon), new Date(Date.UTC(y, m - 1, d, 12)), p);
      for (const [a, k] of Object.entries(ids)) {
        // adhan rounds to the nearest minute, ours up: a minute apart at most.
        const diff = minutes(ours[k]) - localMinutes(ref[a], day, tz);
        assert.ok(Math.abs(diff) <= 1, `${name} ${day} ${k}: ours ${ours[k]}, adhan ${ref[a].toISOString()} (${diff} min)`);
      }
    }
  }
});

test('labels are built from the values of each row', () => {
  const cases = [
    ['bawaan', 'Bawaan • Subuh −18°, Isya −18°'],
    ['kemenag', 'Kemenag RI • Subuh −20°, Isya −18°, ihtiyat 2 menit, Zuhur +1 menit'],
    ['jakim', 'JAKIM Malaysia • Subuh −18°, Isyak −18°'],
    ['ummalqura', 'Umm al-Qura • Subuh −18.5°, Isya 90 menit setelah Magrib (120 menit selama Ramadan)'],
    ['mesir', 'Mesir (EGAS) • Subuh −19.5°, Isya −17.5°'],
    ['diyanet', 'Diyanet Turki • Subuh −18°, Isya −17°, Terbit −7, Zuhur +5, Asar +4, Magrib +7 menit'],
    ['kustom', 'Sudut sendiri'],
    ['muhammadiyah', 'Muhammadiyah • Subuh −18°, Isya −18°, ihtiyat 2 menit, Zuhur +1 menit'],
    ['tehran', 'Teheran • Subuh −17.7°, Magrib −4.5°, Isya −14°'],
    ['qatar', 'Qatar • Subuh −18°, Isya 90 menit setelah Magrib'],
  ];
  for (const [id, label] of cases) assert.equal(say(methodPreset(id).label), label, id);
});

test('Umm al-Qura: Isya 120 minutes after Magrib on the days of Ramadan of the Umm al-Qura calendar, 90 on the others', () => {
  // source: the Umm al-Qura calendar's Ramadan 1447 H, 1 Ramadan = Wednesday
  // 18 February 2026, 1 Syawal = Friday 20 March 2026 (Saudi Arabia's Idulfitri).
  const o = options({ id: 'ummalqura' });
  const cases = [['2026-02-17', 90], ['2026-02-18', 120], ['2026-03-05', 120], ['2026-03-19', 120], ['2026-03-20', 90]];
  for (const [day, after] of cases) {
    const t = daySchedule(day, { lat: 21.4225, lon: 39.8262, tz: 3, elev: 0 }, { ...o, iht: 0, asr: 1 });
    const diff = minutes(t.isya) - minutes(t.magrib);
    assert.ok(diff === after || diff === after + 1, `${day}: ${t.magrib} → ${t.isya}`);
  }
});

test('Moonsighting Committee: the seasonal Subuh and Isya at London and Toronto through a year, against adhan', () => {
  // adhan's MoonsightingCommittee takes 18° bounded by the committee's seasonal
  // minutes: an independent reading of the same published formula. Its house
  // adjustments (Zuhur +5, Magrib +3) are the row's; rounding off on its side.
  const places = [['London', 51.5074, -0.1278, 0], ['Toronto', 43.6532, -79.3832, -5]];
  const o = options({ id: 'moonsighting' });
  let worst = 0;
  let bound = 0;
  for (const [name, lat, lon, tz] of places) {
    for (let n = 0; n < 365; n++) {
      const date = new Date(Date.UTC(2026, 0, 1 + n, 12));
      const day = date.toISOString().slice(0, 10);
      const ours = daySchedule(day, { lat, lon, tz, elev: 0 }, { ...o, iht: 0, asr: 1 });
      const plain = daySchedule(day, { lat, lon, tz, elev: 0 }, { ...o, seasonal: null, limit: false, iht: 0, asr: 1 });
      const p = adhan.CalculationMethod.MoonsightingCommittee();
      p.rounding = adhan.Rounding.None;
      p.madhab = adhan.Madhab.Shafi;
      const ref = new adhan.PrayerTimes(new adhan.Coordinates(lat, lon), date, p);
      for (const [k, when] of [['subuh', ref.fajr], ['isya', ref.isha]]) {
        const diff = minutes(ours[k]) - localMinutes(when, day, tz);
        worst = Math.max(worst, Math.abs(diff - 0.5));
        assert.ok(diff > -0.75 && diff < 1.75, `${name} ${day} ${k}: ours ${ours[k]}, adhan ${when.toISOString()} (${diff.toFixed(2)} min)`);
        if (ours[k] !== plain[k]) bound++;
      }
    }
  }
  // The bound is what the rule is about: it must have acted on many days.
  assert.ok(bound > 200, `days the seasonal minutes decided: ${bound}`);
  assert.ok(worst <= 0.75, `largest difference beside rounding: ${worst}`);
});

test('the user\'s minutes go on top of the method\'s own; the nearest minute only where the authority rounds so', () => {
  const diy = options({ id: 'diyanet' }, { adjust: { magrib: 3, zuhur: -5, imsak: 0 }, nearest: true });
  assert.deepEqual(diy.adjust, { syuruq: -7, zuhur: 0, asar: 4, magrib: 10 });
  assert.equal(diy.nearest, false);
  assert.equal(options({ id: 'moonsighting' }, { adjust: {}, nearest: true }).nearest, true);
  // The default with nothing of the user's stays the run without a method.
  assert.equal(options({ id: 'bawaan' }, { adjust: { magrib: 0 }, nearest: true }), null);
  const bawaan = options({ id: 'bawaan' }, { adjust: { isya: 2 }, nearest: false });
  const place = { lat: -6.2, lon: 106.8167, tz: 7, elev: 0 };
  const a = daySchedule('2026-06-21', place, { iht: 0, asr: 1, imsak: 10, dhuha: 4.5 });
  const b = daySchedule('2026-06-21', place, { ...bawaan, iht: 0, asr: 1 });
  assert.equal(minutes(b.isya) - minutes(a.isya), 2);
  assert.equal(b.subuh, a.subuh);
  // Imsak and Dhuha take theirs: Imsak from the shown Subuh.
  const c = daySchedule('2026-06-21', place, { ...options({ id: 'bawaan' }, { adjust: { subuh: 1, imsak: -2, dhuha: 4 } }), iht: 0, asr: 1 });
  assert.equal(minutes(c.imsak), minutes(a.imsak) + 1 - 2);
  assert.equal(minutes(c.dhuha), minutes(a.dhuha) + 4);
  const label = (id, mine) => say(methodName({ id, subuh: 19, isya: 17 }, mine));
  assert.equal(label('mwl', { adjust: { magrib: 3, subuh: -2 }, nearest: false, iht: 0 }),
    'Liga Muslim Dunia (MWL) • Subuh −18°, Isya −17° • koreksi Magrib +3, Subuh −2 menit');
  assert.equal(label('kemenag', { adjust: {}, nearest: false, iht: 2 }), say(methodPreset('kemenag').label));
  assert.equal(label('mwl', { adjust: {}, nearest: false, iht: 2 }), 'Liga Muslim Dunia (MWL) • Subuh −18°, Isya −17° • ihtiyat sendiri 2 menit');
});

test('rounding to the nearest minute: each time the one rounded up or a minute before, within half a minute of adhan\'s exact one', () => {
  const o = options({ id: 'moonsighting' }, { adjust: {}, nearest: true });
  const up = daySchedule('2026-03-20', { lat: 51.5074, lon: -0.1278, tz: 0, elev: 0 }, { ...o, nearest: false, iht: 0, asr: 1 });
  const near = daySchedule('2026-03-20', { lat: 51.5074, lon: -0.1278, tz: 0, elev: 0 }, { ...o, iht: 0, asr: 1 });
  const p = adhan.CalculationMethod.MoonsightingCommittee();
  p.madhab = adhan.Madhab.Shafi;
  p.rounding = adhan.Rounding.None;
  const ref = new adhan.PrayerTimes(new adhan.Coordinates(51.5074, -0.1278), new Date(Date.UTC(2026, 2, 20, 12)), p);
  let differ = 0;
  for (const [k, a] of [['subuh', 'fajr'], ['syuruq', 'sunrise'], ['zuhur', 'dhuhr'], ['asar', 'asr'], ['magrib', 'maghrib'], ['isya', 'isha']]) {
    const d = minutes(up[k]) - minutes(near[k]);
    assert.ok(d === 0 || d === 1, k);
    if (d) differ++;
    // Within half a minute of adhan's exact time, a quarter minute of model difference allowed.
    const off = minutes(near[k]) - localMinutes(ref[a], '2026-03-20', 0);
    assert.ok(Math.abs(off) <= (k === 'asar' ? 1.25 : 0.75), `${k}: ${near[k]} vs adhan ${ref[a].toISOString()}`);
  }
  assert.ok(differ > 0);
});
