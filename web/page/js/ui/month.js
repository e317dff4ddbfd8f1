// ui/month: the month's conjunctions, the Moon at Magrib on K0..K2 and the
// KHGT explanations; the second half of a calculation run.
var MSG_NO_EVENT = 'Tidak ada konjungsi dalam bulan terpilih.';

function lunarDayRow(n, k, day, ev, lat, lon, tz, elev, iht, asr) {
  var tr = prayer(day, lat, lon, tz, elev, iht, asr);
  var t = tUTC(day) + tr.magMinutes * 60000 - tz * 3600000;
  var p = positions(t, lat, lon, elev);
  var age = (t - ev.when) / 3600000;
  return [String(n), 'K' + k, idDate(day), tr.magrib, signed(p.geo), signed(p.topo), digits(p.elong),
    signed(age), age < 0 ? 'Sebelum konjungsi' : 'Setelah konjungsi'];
}

function renderMonth(day, lat, lon, tz, elev, iht, asr) {
  var events = monthEvents(day, tz);
  $('conjSummary').textContent = events.length + ' konjungsi pada bulan terpilih • ' + zoneText(tz);
  var conjRows = $('conjRows');
  var lunarRows = $('lunarRows');
  conjRows.textContent = '';
  lunarRows.textContent = '';
  var n = 0;
  var notes = [];
  events.forEach(function (ev) {
    newRow(conjRows, [localFormat(ev.when, tz), localFormat(ev.when, 0)]);
    var k0 = isoUTC(ev.local);
    for (var k = 0; k <= 2; k++) {
      var d = addDays(k0, k);
      n++;
      var cells;
      // One day the engine cannot do stays in its own row; the month goes on.
      try { cells = lunarDayRow(n, k, d, ev, lat, lon, tz, elev, iht, asr); } catch (e) {
        cells = [String(n), 'K' + k, idDate(d), '—', '—', '—', '—', '—', failureText(e)];
      }
      newRow(lunarRows, cells);
    }
    notes.push(khgtDescription(ev));
  });
  $('hijri').textContent = events.length ? notes.join('\n\n') : MSG_NO_EVENT;
}
