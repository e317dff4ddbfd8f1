'use strict';
// npm adhan as an independent peer: its times for a solar day, as Instants (ms).
const adhan = require('adhan');

const RULES = { seventh: 'SeventhOfTheNight', middle: 'MiddleOfTheNight', angle: 'TwilightAngle' };

// utcDay: the UTC date whose solar day adhan computes (YYYY-MM-DD). Twilight angles
// (default 18°),
// Shafi'i Asr, no rounding, nearest latitude (AqrabBalad) where the Sun does not
// rise or set; rule: a key of the page's high-latitude rules.
function adhanTimes(utcDay, lat, lon, rule = 'seventh', madhab = 1, fajrAngle = 18, ishaAngle = 18) {
  const params = adhan.CalculationMethod.Other();
  params.fajrAngle = fajrAngle;
  params.ishaAngle = ishaAngle;
  params.madhab = madhab === 2 ? adhan.Madhab.Hanafi : adhan.Madhab.Shafi;
  params.highLatitudeRule = adhan.HighLatitudeRule[RULES[rule]];
  params.polarCircleResolution = adhan.PolarCircleResolution.AqrabBalad;
  params.rounding = adhan.Rounding.None;
  const [y, m, d] = utcDay.split('-').map(Number);
  // adhan reads the calendar fields of the Date it is given.
  const p = new adhan.PrayerTimes(new adhan.Coordinates(lat, lon), new Date(y, m - 1, d), params);
  const ms = (x) => x.getTime();
  return {
    subuh: ms(p.fajr), syuruq: ms(p.sunrise), zuhur: ms(p.dhuhr), asar: ms(p.asr),
    magrib: ms(p.maghrib), isya: ms(p.isha),
  };
}

module.exports = { adhanTimes };
