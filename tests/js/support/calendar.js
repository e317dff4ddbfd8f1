'use strict';
// The page logic with the calendar parts, whether or not the page assembles
// them yet (those not listed among its parts are run after the listed ones).
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const { ROOT, loadPageLogic, logicFiles } = require('./load.js');

const CALENDAR_PARTS = ['export.js', 'mabims.js', 'hijri.js'].map((f) => path.join(ROOT, 'web/page/js/logic', f));

// more: further part files (absolute paths) to run after the calendar's when unlisted.
function loadCalendarLogic(opts, more = []) {
  const page = loadPageLogic(opts);
  const listed = new Set(logicFiles());
  for (const f of CALENDAR_PARTS.concat(more)) {
    if (!listed.has(f)) vm.runInContext(fs.readFileSync(f, 'utf8'), page.ctx, { filename: f });
  }
  return page;
}

module.exports = { loadCalendarLogic };
