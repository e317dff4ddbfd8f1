'use strict';
// The page logic with the calendar parts and the daily-use parts (presets,
// timetable, Qibla, reminders), whether or not the page assembles them yet.
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const { ROOT, logicFiles } = require('./load.js');
const { loadCalendarLogic } = require('./calendar.js');

const DAILY_PARTS = ['presets.js', 'timetable.js', 'qibla.js', 'reminders.js'].map((f) => path.join(ROOT, 'web/page/js/logic', f));

function loadDailyLogic(opts) {
  const page = loadCalendarLogic(opts);
  const listed = new Set(logicFiles());
  for (const f of DAILY_PARTS) {
    if (!listed.has(f)) vm.runInContext(fs.readFileSync(f, 'utf8'), page.ctx, { filename: f });
  }
  return page;
}

module.exports = { loadDailyLogic };
