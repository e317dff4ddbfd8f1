// ui/month: the month's conjunctions, the Moon at Magrib on K0..K2 and the
// KHGT explanations; the second half of a calculation run.
const MSG_NO_EVENT = 'Tidak ada konjungsi dalam bulan terpilih.';

function lunarDayRow(n, k, day, ev, lat, lon, tz, elev, iht, asr) {
  const tr = prayer(day, lat, lon, tz, elev, iht, asr);
  const t = localInstant(day, tr.magMinutes, tz);
  const p = positions(t, lat, lon, elev);
  const age = (t - ev.when) / HOUR_MS;
  return [String(n), 'K' + k, idDate(day), tr.magrib, signed(p.geo), signed(p.topo), digits(p.elong),
    signed(age), age < 0 ? 'Sebelum konjungsi' : 'Setelah konjungsi'];
}

function renderMonth(day, lat, lon, tz, elev, iht, asr) {
  const events = monthEvents(day, tz);
  $('conjSummary').textContent = events.length + ' konjungsi pada bulan terpilih • ' + zoneText(tz);
  const conjRows = $('conjRows');
  const lunarRows = $('lunarRows');
  conjRows.textContent = '';
  lunarRows.textContent = '';
  let n = 0;
  const notes = [];
  events.forEach(function (ev) {
    newRow(conjRows, [localFormat(ev.when, tz), localFormat(ev.when, 0)]);
    const k0 = isoUTC(ev.local);
    for (let k = 0; k <= 2; k++) {
      const d = addDays(k0, k);
      n++;
      let cells;
      // One day the engine cannot do stays in its own row; the month goes on.
      try { cells = lunarDayRow(n, k, d, ev, lat, lon, tz, elev, iht, asr); } catch (e) {
        if (!engineFailure(e)) throw e;
        cells = [String(n), 'K' + k, idDate(d), '—', '—', '—', '—', '—', failureText(e)];
      }
      newRow(lunarRows, cells);
    }
    notes.push(khgtDescription(ev));
  });
  $('hijri').textContent = events.length ? notes.join('\n\n') : MSG_NO_EVENT;
  hilalMapShow(events, lat, lon, tz);
}
