// ui/qibla: the Qibla lines of the daily data: direction, distance and the
// next two rashdul kiblat.

import { engine, engineFailure } from '../logic/engine.js';
import { dateText, zoneLabel } from '../logic/format.js';
import { qiblaBearing, qiblaDistance, rashdulClock, rashdulNext } from '../logic/qibla.js';
import { isoUTC, zoneOffsetAt } from '../logic/time.js';
import { TT_EMPTY } from '../logic/timetable.js';
import { outMetrics } from './dom.js';
import { t } from '../text/text.js';

// {day, list}: the next rashdul kiblat passages as found on that UTC date.
let qiblaRashdul = null;

// Qibla direction, distance and the next two rashdul kiblat, under the daily data.
export function qiblaRender(run) {
  const b = qiblaBearing(run.lat, run.lon);
  const rows = [
    [t('qibla.bearing'), b === null ? TT_EMPTY : t('tt.qiblaBearing', { deg: b.toFixed(2) })],
    [t('qibla.distance'), t('qibla.km', { km: Math.round(qiblaDistance(run.lat, run.lon)) })],
  ];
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

