'use strict';
// The daily schedule at high latitudes: real times where the events happen,
// marked substitutes by the chosen rule where they do not.
const test = require('node:test');
const assert = require('node:assert/strict');
const { bindPage, pageModule } = require('./support/load.js');
const { adhanTimes } = require('./support/adhan.js');

const { daySchedule } = pageModule('logic/schedule.js');
const { say } = pageModule('text/text.js');
const JPL = bindPage();
const KEYS = ['subuh', 'syuruq', 'zuhur', 'asar', 'magrib', 'isya'];
const MIN = 60000;

function schedule(day, lat, lon, tz, elev, opts) {
  return daySchedule(day, { lat, lon, tz, elev }, { ...opts, iht: 0, asr: 1 });
}

// The Instant of a schedule's minute count (its ihtiyat is 0 in these tests).
function instant(s, k, day, tz) {
  return Date.parse(day) - tz * 3600000 + s.minutes[k] * MIN;
}

// The one check that the engine's own prayer and the page's schedule stay in
// step: where every event happens, the same record for the default method,
// the default angles stated explicitly, and other methods' options passed
// through (Kemenag: Subuh −20°, Isya −18°, ihtiyat 2, Syuruq back, Dhuha 4.5°;
// MWL; Umm al-Qura: Isya 90 minutes after Magrib), whatever the night rule.
test('the engine\'s prayer and the page\'s schedule agree where every event happens', () => {
  const DEFAULT = [undefined, null, { subuh: -18, isya: -18 }];
  const rows = [
    // source of the places: the city table's rows (Jakarta, Makkah) and public city-centre coordinates.
    ...[[-6.2, 106.8167, 7], [3.139, 101.6869, 8], [1.3521, 103.8198, 8], [21.4225, 39.8262, 3],
      [30.0444, 31.2357, 2], [40.7128, -74.006, -5]].map(([lat, lon, tz]) => [['2026-03-20', lat, lon, tz, 8, 0, 1], DEFAULT]),
    [['2026-03-20', -6.2, 106.8167, 7, 8, 0, 1], DEFAULT], [['2026-12-21', 21.4225, 39.8262, 3, 277, 0, 1], DEFAULT],
    [['2026-03-20', 51.5085, -0.1257, 0, 0, 0, 1], DEFAULT], [['2026-06-10', 45, 10, 2, 0, 0, 1], DEFAULT],
    [['2026-12-21', 66.0, 20, 1, 0, 0, 1], DEFAULT],
    [['2026-03-20', -6.2, 106.8167, 7, 8, 2, 1], [{ subuh: -20, isya: -18, syuruqBack: true, dhuha: 4.5 }]],
    [['2026-12-21', 21.4225, 39.8262, 3, 277, 0, 2], [{ subuh: -18, isya: -17 }]],
    [['2026-12-21', 21.4225, 39.8262, 3, 277, 0, 1], [{ subuh: -18.5, isyaAfter: 90 }]],
  ];
  const FIELDS = [...KEYS, 'magMinutes', 'dec', 'eot', 'transit', 'magAlt', 'asrAlt', 'dhuha'];
  for (const [args, optsList] of rows) {
    const plain = JPL.prayer(...args);
    for (const opts of optsList) {
      const p = JPL.prayer(...args, opts);
      if (optsList === DEFAULT) assert.deepEqual(p, plain, `${args.join(' ')} ${JSON.stringify(opts)}`);
      for (const rule of ['seventh', 'middle', 'angle', 'none']) {
        // The rule only where an event does not happen ("hanya bila tidak terjadi"):
        // London's equinox lies within the limit's season.
        const [day, lat, lon, tz, elev, iht, asr] = args;
        const s = daySchedule(day, { lat, lon, tz, elev }, { ...opts, iht, asr, rule, limit: false });
        const what = `${args[0]} ${args[1]} ${JSON.stringify(opts)} ${rule}`;
        for (const k of FIELDS) assert.equal(s[k], p[k], `${what} ${k}`);
        for (const k of KEYS) assert.equal(s.how[k], null, `${what} ${k}`);
        assert.deepEqual(s.notes.map(say), [], what);
      }
    }
  }
});

test('substitutes by each rule against an independent library', () => {
  // source: npm adhan 4.4.6 with the same rule (SeventhOfTheNight, MiddleOfTheNight,
  // TwilightAngle), the same twilight angles, Shafi'i Asr and AqrabBalad for polar
  // days, run on the UTC date of the transit. Compared only where the twilight does
  // not happen at all: adhan also moves a real dawn that comes earlier than its
  // substitute, which this schedule never does. Differences stay under two minutes
  // (adhan's low-precision Sun and its own sunrise model). Asar is not compared:
  // on a polar day adhan takes it from the nearest latitude even where it happens here.
  const rows = [
    // place, day, lat, lon, tz, replaced by the rule, replaced from the nearest latitude
    ['London', '2026-06-21', 51.5085, -0.1257, 1, ['subuh', 'isya'], []],
    ['Paris', '2026-06-21', 48.8534, 2.3488, 2, ['subuh', 'isya'], []],
    ['Berlin', '2026-07-01', 52.5244, 13.4105, 2, ['subuh', 'isya'], []],
    ['Moscow', '2026-06-01', 55.7522, 37.6156, 3, ['subuh', 'isya'], []],
    ['Saint Petersburg', '2026-06-21', 59.9386, 30.3141, 3, ['subuh', 'isya'], []],
    ['Anchorage', '2026-06-21', 61.2181, -149.9003, -8, ['subuh', 'isya'], []],
    ['Tromsø', '2026-06-21', 69.6496, 18.956, 2, ['subuh', 'isya'], ['syuruq', 'magrib']],
    ['Tromsø', '2026-12-21', 69.6496, 18.956, 1, [], ['syuruq', 'magrib']],
  ];
  for (const [name, day, lat, lon, tz, byRule, byLat] of rows) {
    for (const rule of ['seventh', 'middle', 'angle']) {
      const s = schedule(day, lat, lon, tz, 0, { rule });
      const peer = adhanTimes(new Date(instant(s, 'zuhur', day, tz)).toISOString().slice(0, 10), lat, lon, rule);
      for (const k of [...byRule, ...byLat]) {
        const what = `${name} ${day} ${rule} ${k}`;
        assert.equal(s.how[k], byRule.includes(k) ? 'rule' : 'latitude', what);
        const d = instant(s, k, day, tz) - peer[k];
        assert.ok(Math.abs(d) < 2 * MIN, `${what}: ${s[k]} vs adhan, ${d / 1000} s`);
      }
      for (const k of KEYS.filter((x) => !byRule.includes(x) && !byLat.includes(x) && x !== 'asar')) {
        assert.equal(s.how[k], null, `${name} ${day} ${rule} ${k}`);
      }
    }
  }
});

test('the angle rule follows the twilight angles it is given, Subuh and Isya apart', () => {
  // source: npm adhan 4.4.6, TwilightAngle with a 20° dawn and an 18° nightfall.
  const [day, lat, lon, tz] = ['2026-06-21', 51.5085, -0.1257, 1];
  const s = schedule(day, lat, lon, tz, 0, { rule: 'angle', subuh: -20, isya: -18 });
  const peer = adhanTimes(day, lat, lon, 'angle', 1, 20, 18);
  for (const k of ['subuh', 'isya']) {
    assert.equal(s.how[k], 'rule');
    assert.ok(Math.abs(instant(s, k, day, tz) - peer[k]) < 2 * MIN, `${k} ${s[k]}`);
  }
  // Syuruq − Subuh is 20/60 of the night, Isya − Magrib 18/60 of it.
  const night = s.minutes.syuruq + 1440 - s.minutes.magrib;
  assert.ok(Math.abs(s.minutes.syuruq - s.minutes.subuh - night / 3) <= 1.5);
  assert.ok(Math.abs(s.minutes.isya - s.minutes.magrib - night * 0.3) <= 1.5);
  assert.match(s.notes.map(say).join(' '), /−20° \(Subuh\) dan −18° \(Isya\)/);
});

test('marks and notes name each replaced time, its rule and the reason', () => {
  const rows = [
    [['2026-06-21', 51.5085, -0.1257, 1, 0, { rule: 'seventh' }],
      { subuh: 'rule', isya: 'rule' }, ['Subuh dan Isya waktu pengganti menurut aturan sepertujuh malam: ' +
        'Matahari tidak turun sampai −18° malam ini.']],
    [['2026-06-21', 51.5085, -0.1257, 1, 0, { rule: 'middle' }],
      { subuh: 'rule', isya: 'rule' }, ['Subuh dan Isya waktu pengganti menurut aturan tengah malam: ' +
        'Matahari tidak turun sampai −18° malam ini.']],
    [['2026-06-21', 51.5085, -0.1257, 1, 0, { rule: 'none' }],
      { subuh: 'missing', isya: 'missing' }, ['Subuh dan Isya tidak ada: Matahari tidak turun sampai −18° malam ini.']],
    [['2026-06-21', 69.6496, 18.956, 2, 0, { rule: 'seventh' }],
      { subuh: 'rule', syuruq: 'latitude', magrib: 'latitude', isya: 'rule' }, [
        'Terbit dan Magrib memakai waktu lintang 65.6° pada bujur yang sama: Matahari tidak terbit dan tidak ' +
        'terbenam pada tanggal ini.',
        'Subuh dan Isya waktu pengganti menurut aturan sepertujuh malam pada lintang 65.6°: Matahari tidak turun ' +
        'sampai −18° malam ini.']],
    [['2026-12-21', 66.4, 20, 1, 0, { rule: 'angle' }],
      { asar: 'latitude' }, ['Asar memakai waktu lintang 65.9° pada bujur yang sama: Matahari tidak turun sampai ' +
        'ketinggian Asar.']],
    [['2026-12-21', 69.6496, 18.956, 1, 0, { rule: 'none' }],
      { syuruq: 'missing', asar: 'missing', magrib: 'missing' }, [
        'Terbit dan Magrib tidak ada: Matahari tidak terbit dan tidak terbenam pada tanggal ini.',
        'Asar tidak ada: Matahari tidak turun sampai ketinggian Asar.']],
  ];
  for (const [args, marks, notes] of rows) {
    const s = schedule(...args);
    const what = args.join(' ');
    for (const k of KEYS) {
      assert.equal(s.how[k], marks[k] || null, `${what} ${k}`);
      assert.equal(s[k] === '—', s.how[k] === 'missing', `${what} ${k}: ${s[k]}`);
      assert.equal(s.minutes[k] === null, s.how[k] === 'missing', `${what} ${k}`);
    }
    assert.deepEqual(s.notes.map(say), notes, what);
  }
});

test('a schedule for every day: the lunar rows need only a real Magrib', () => {
  const rows = [
    // day, lat, lon, tz: Magrib happens, Magrib does not (polar day, polar night)
    ['2026-06-21', 48.6, 10, 2, true], ['2026-06-16', 46.3, 10, 2, true], ['2026-06-21', 51.5085, -0.1257, 1, true],
    ['2026-06-21', 69.6496, 18.956, 2, false], ['2026-12-21', 69.6496, 18.956, 1, false],
    ['2026-12-21', 67.4, 20, 1, false],
  ];
  for (const [day, lat, lon, tz, real] of rows) {
    const s = schedule(day, lat, lon, tz, 0, {});
    assert.equal(s.magMinutes !== null, real, `${day} ${lat}`);
    assert.ok(KEYS.every((k) => s.minutes[k] !== null), `${day} ${lat}: ${KEYS.map((k) => s[k])}`);
  }
});

test('Isya is the nightfall of the same evening, also when it falls after midnight', () => {
  // source: the −18° settings of the published edge cases: at 46.3° N, 10° E, zone +2,
  // 23:59:49 on 2026-06-15 and 00:00:36 on 2026-06-17 (the evening of the 16th);
  // the others are the first −18° setting of the next local date by the engine's
  // own day search, which finds the previous evening's crossing there.
  const rows = [
    ['2026-06-15', 46.3, 10, 2, 1440], ['2026-06-16', 46.3, 10, 2, 1441],
    ['2026-06-17', 46.3, 10, 2, '2026-06-18'], ['2026-06-21', 47.5, 10, 2, '2026-06-22'],
  ];
  for (const [day, lat, lon, tz, want] of rows) {
    const s = schedule(day, lat, lon, tz, 0, {});
    let m = want;
    if (typeof want === 'string') {
      const t = JPL.crossing(want, lat, lon, tz, -18, 'set', 10, 0);
      m = 1440 + Math.ceil((t - (Date.parse(want) - tz * 3600000)) / MIN - 1e-9);
    }
    assert.equal(s.minutes.isya, m, day);
    assert.equal(s.how.isya, null, day);
    assert.ok(s.minutes.isya > s.minutes.magrib);
  }
});

test('an unknown rule is refused', () => {
  assert.throws(() => schedule('2026-03-20', -6.2, 106.8167, 7, 8, { rule: 'sepertiga' }),
    { message: 'unknown high-latitude rule: sepertiga' });
});

test('with Isya by interval, only Subuh needs the rule in a short summer night', () => {
  const s = schedule('2026-06-21', 51.5085, -0.1257, 1, 0, { subuh: -18.5, isyaAfter: 90 });
  assert.equal(s.how.subuh, 'rule');
  assert.equal(s.how.isya, null);
  assert.equal(s.minutes.isya - s.minutes.magrib, 90);
  assert.deepEqual(s.notes.map(say), ['Subuh waktu pengganti menurut aturan sepertujuh malam: ' +
    'Matahari tidak turun sampai −18.5° malam ini.']);
});
