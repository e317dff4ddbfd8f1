'use strict';
// The page logic with the calendar parts and the daily-use parts (presets,
// timetable, Qibla, reminders), whether or not the page assembles them yet.
const path = require('node:path');
const { ROOT } = require('./load.js');
const { loadCalendarLogic } = require('./calendar.js');

const DAILY_PARTS = ['presets.js', 'timetable.js', 'qibla.js', 'reminders.js'].map((f) => path.join(ROOT, 'web/page/js/logic', f));

function loadDailyLogic(opts) {
  return loadCalendarLogic(opts, DAILY_PARTS);
}

module.exports = { loadDailyLogic };
