// @ts-check
// ui/qibla: the Qibla lines of the daily data: direction, distance, the
// day's bayang kiblat and the next two rashdul kiblat.

import { engine, engineFailure } from '../logic/engine.js';
import { dateText, zoneLabel, zoneShort } from '../logic/format.js';
import { qiblaBearing, qiblaDistance, qiblaShadows, rashdulClock, rashdulNext } from '../logic/qibla.js';
import { dayOffset, isoUTC, localFormat, zoneOffsetAt } from '../logic/time.js';
import { TT_EMPTY } from '../logic/timetable.js';
import { t } from '../text/text.js';
import { outMetrics } from './dom.js';

// The day's bayang kiblat lines: [label, text] each, or the one "none" line.
function shadowRows(run) {
  const tz = dayOffset({ tz: run.tz, zone: run.zone || null }, run.day);
  let list;
  try {
    list = qiblaShadows(engine(), run.day, run.lat, run.lon, tz, run.elev);
  } catch (e) {
    if (!engineFailure(e)) throw e;
    return [];
  }
  const today = localFormat(Date.now(), tz).slice(0, 10) === run.day;
  const label = today ? t('efemeris.qibla.today') : t('efemeris.qibla.day', { date: dateText(run.day) });
  if (qiblaBearing(run.lat, run.lon) === null) return [];
  if (!list.length) return [[label, t('efemeris.qibla.none')]];
  return list.map((s) => {
    const at = run.zone ? zoneOffsetAt(run.zone, s.when) : tz;
    return [label, t(s.sun === 'qibla' ? 'efemeris.qibla.away' : 'efemeris.qibla.toward', {
      time: rashdulClock(s.when, at).slice(11, 16), zone: zoneShort(at, run.zone || null, s.when), alt: s.alt.toFixed(1) })];
  });
}

// {day, list}: the next rashdul kiblat passages as found on that UTC date.
let qiblaRashdul = null;

// Qibla direction, distance and the next two rashdul kiblat, under the daily data.
export function qiblaRender(run) {
  const b = qiblaBearing(run.lat, run.lon);
  const rows = [
    [t('qibla.bearing'), b === null ? TT_EMPTY : t('tt.qiblaBearing', { deg: b.toFixed(2) })],
    [t('qibla.distance'), t('qibla.km', { km: Math.round(qiblaDistance(run.lat, run.lon)) })],
  ];
  rows.push(...shadowRows(run));
  // The passages change once a year or so: computed again only on a new UTC date.
  const today = isoUTC(Date.now());
  if (!qiblaRashdul || qiblaRashdul.day !== today) {
    let list = [];
    try {
      list = rashdulNext(engine(), Date.now(), 2);
    } catch (e) {
      if (!engineFailure(e)) throw e;
    }
    qiblaRashdul = { day: today, list };
  }
  const next = qiblaRashdul.list.filter((p) => p.when >= Date.now());
  next.forEach((p, i) => {
    // The offset in force at that instant: a place with a zone name may keep summer time then.
    const tz = run.zone ? zoneOffsetAt(run.zone, p.when) : run.tz;
    const local = rashdulClock(p.when, tz);
    const sunUp = engine().alt(p.when, 10, run.lat, run.lon, run.elev) > 0;
    rows.push([t('qibla.rashdul', { n: i + 1 }), t(sunUp ? 'qibla.rashdulShadow' : 'qibla.rashdulDark', {
      when: dateText(local.slice(0, 10)) + ' ' + local.slice(11, 16) + ' ' + zoneLabel(tz, run.zone || null, p.when) })]);
  });
  outMetrics(rows, 'qiblaMetrics');
}

