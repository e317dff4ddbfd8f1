'use strict';
// The page logic with the daily-use parts (presets, timetable, Qibla,
// reminders) loaded beside the assembled ones until the page assembles them.
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const { ROOT, loadPageLogic } = require('./load.js');

const DAILY_PARTS = ['export.js', 'presets.js', 'timetable.js', 'qibla.js', 'reminders.js'];
const PROBE = { 'export.js': 'icsCalendar', 'presets.js': 'metodeOptions', 'timetable.js': 'ttRow',
  'qibla.js': 'qiblaBearing', 'reminders.js': 'reminderPlan' };

function loadDailyLogic(opts = {}) {
  const page = loadPageLogic(opts);
  for (const f of DAILY_PARTS) {
    if (page.get('typeof ' + PROBE[f]) !== 'undefined') continue;
    const file = path.join(ROOT, 'web/page/js/logic', f);
    vm.runInContext(fs.readFileSync(file, 'utf8'), page.ctx, { filename: file });
  }
  return page;
}

module.exports = { loadDailyLogic };
