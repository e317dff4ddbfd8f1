'use strict';
// The registry of Hijri criteria: every entry has the one shape, and the
// calendar, the exports and the map read their entries and labels from it.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule, bindPage, stubEngine } = require('./support/load.js');

const { HIJRI_CALENDAR, HIJRI_CRITERIA, HIJRI_PLACED, HIJRI_PRIMARY, HIJRI_TESTED, HIJRI_VISIBILITY, criterion, criteriaNames } =
  pageModule('logic/criteria.js');
const { HIJRI_LUNATIONS, hijriCsvRows, hijriIcsEvents, hijriMajorDays, hijriYearTable } = pageModule('logic/hijri.js');
const { say, t: text } = pageModule('text/text.js');
const { hilalClassCriterion, hilalClassText, hilalCriterionClass } = pageModule('logic/hilalmap.js');

bindPage(stubEngine());

test('every entry has the one shape', () => {
  const ids = new Set();
  for (const c of HIJRI_CRITERIA) {
    assert.match(c.id, /^[a-z][a-z0-9]*$/, c.id);
    assert.ok(!ids.has(c.id), 'ids are unique: ' + c.id);
    ids.add(c.id);
    assert.ok(typeof c.name === 'string' && c.name.length > 0, c.id + ' name');
    assert.ok(text('crit.' + c.id + '.basis').length > 0, c.id + ' basis');
    const rgb = (colors, what) => {
      for (const theme of ['dark', 'light']) {
        assert.ok(colors[theme].length === 3 && colors[theme].every((v) => v >= 0 && v <= 255), what + ' ' + theme);
      }
    };
    assert.ok(['rule', 'threshold', 'graded'].includes(c.kind), c.id + ' kind ' + c.kind);
    if (c.kind === 'rule') {
      for (const key of ['steps', 'brief']) assert.equal(typeof c[key], 'function', c.id + ' ' + key);
      assert.ok(typeof c.choice === 'string' && c.choice.length > 0, c.id + ' choice');
      assert.ok(['sidang', 'global', 'hisab', 'table'].includes(c.judged), c.id + ' judged');
      // A rule whose authority meets on the 29th is decided on its own running month.
      assert.equal(Boolean(c.chained), c.judged === 'sidang' || c.judged === 'table', c.id + ' chained');
    }
    if (c.kind !== 'graded') {
      // A rule not judged place by place (a table) has no map layer; every other one has its test and colour.
      if (c.judged !== 'table') {
        assert.equal(typeof c.cellMet, 'function', c.id + ' cellMet');
        rgb(c.colors, c.id);
      } else {
        assert.equal(c.cellMet, undefined, c.id + ' cellMet');
      }
    } else {
      for (const key of ['value', 'classOf']) assert.equal(typeof c[key], 'function', c.id + ' ' + key);
      assert.ok(c.classes.length >= 2);
      for (const k of c.classes) {
        assert.ok(text('crit.class', { crit: c.id, cls: k.id }).length > 0, c.id + ' ' + k.id);
        rgb(k.colors, c.id + ' ' + k.id);
      }
    }
    assert.equal(criterion(c.id), c);
    assert.ok(Object.isFrozen(c));
  }
  assert.ok(HIJRI_CRITERIA.includes(HIJRI_PRIMARY));
  assert.throws(() => criterion('danjon'), /unknown Hijri criterion/);
  // Month starts stay with the calendar rules; the visibility criteria are information.
  assert.deepEqual(HIJRI_CALENDAR.map((c) => c.id), ['khgt', 'persis', 'mabims', 'nu', 'mabims238', 'wujud', 'ummalqura']);
  assert.deepEqual(HIJRI_VISIBILITY.map((c) => c.id), ['odeh', 'yallop']);
  assert.ok(HIJRI_CALENDAR.includes(HIJRI_PRIMARY));
  // A map cell's met mask: the rules' bits first, every rule and threshold once, within its 16 bits.
  assert.deepEqual(HIJRI_TESTED.slice(0, HIJRI_PLACED.length), HIJRI_PLACED);
  assert.deepEqual(HIJRI_PLACED, HIJRI_CALENDAR.filter((c) => c.cellMet));
  assert.deepEqual(new Set(HIJRI_TESTED), new Set(HIJRI_CRITERIA.filter((c) => c.kind !== 'graded' && c.cellMet)));
  assert.ok(HIJRI_TESTED.length <= 16);
});

test('the map has one class per calendar entry judged at a place, and each class names its entry', () => {
  const classes = HIJRI_PLACED.map((c) => hilalCriterionClass(c.id));
  assert.equal(new Set(classes).size, HIJRI_PLACED.length);
  assert.throws(() => hilalCriterionClass('ummalqura'), /unknown Hijri criterion/);
  HIJRI_PLACED.forEach((c, n) => {
    assert.equal(hilalClassCriterion(classes[n]), c);
    assert.ok(say(hilalClassText(classes[n])).startsWith(c.name + ' terpenuhi'));
  });
  assert.throws(() => hilalCriterionClass('odeh'), /unknown Hijri criterion/);
});

test('the calendar, its major days and its exports take their columns and names from the registry', () => {
  // A year whose lunations are set by hand: each criterion starts its months
  // one day after the one before it, with a basis text of its own.
  HIJRI_LUNATIONS.clear();
  const year = 1448;
  const { hijriLunation } = pageModule('logic/hijri.js');
  const k0 = hijriLunation(year, 0);
  const shift = (n) => n * 86400000;
  for (let k = k0; k <= k0 + 12; k++) {
    const rec = { k, conj: Date.UTC(2026, 5, 15) + (k - k0) * 2551443000 };
    HIJRI_CALENDAR.forEach((c, n) => {
      const date = new Date(rec.conj + shift(1 + n)).toISOString().slice(0, 10);
      rec[c.id] = { date, rule: c.id, hit: null, best: null };
    });
    HIJRI_LUNATIONS.set(k, rec);
  }
  const t = hijriYearTable(year);
  for (const m of t.months) {
    for (const c of HIJRI_CALENDAR) assert.ok(m[c.id] && m[c.id].date, c.id);
    assert.equal(m.differ, HIJRI_CALENDAR.length > 1);
  }
  const head = hijriCsvRows(t)[0].map(say);
  for (const c of HIJRI_CALENDAR) {
    assert.ok(head.includes(c.name + ' mulai') && head.includes(c.name + ' dasar'), c.name);
    const ev = hijriIcsEvents(t, c.id);
    assert.ok(ev.length >= 12 && ev.every((e) => say(e.summary).endsWith('(' + c.name + ')') && e.uid.startsWith(c.id + '-')));
  }
  // Four columns per criterion, then 'Beda' and the sidang isbat's note.
  assert.equal(head.length, 2 + 4 * HIJRI_CALENDAR.length + 2);
  for (const d of hijriMajorDays(year)) for (const c of HIJRI_CALENDAR) assert.ok(d[c.id], say(d.label) + ' ' + c.id);
  const named = (...names) => text('list.and', { items: criteriaNames(names.map((name) => ({ name }))) });
  assert.deepEqual([named('A'), named('A', 'B'), named('A', 'B', 'C')], ['A', 'A dan B', 'A, B dan C']);
});
