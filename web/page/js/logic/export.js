// @ts-check
// logic/export: calendar (iCalendar, RFC 5545) and table (CSV, RFC 4180) text.
// Pure text builders; the download itself is wired in the ui/ part that uses them.
//
// icsCalendar({ name, description, events, stamp, prodId }) -> text of one VCALENDAR.
//   name    calendar name shown by calendar programs (X-WR-CALNAME), optional.
//   description  the calendar's note (X-WR-CALDESC), optional.
//   stamp   Instant (ms) written as every event's DTSTAMP; default now.
//   prodId  PRODID text; default ICS_PRODID.
//   events  list, each { uid, summary, description?, location?, categories?,
//           alarm? (minutes before the start: a VALARM that shows the summary) } and
//           either a whole-day span { date: 'YYYY-MM-DD', endDate?: 'YYYY-MM-DD' }
//             (endDate exclusive; default the day after date)
//           or a timed span { start, end } as Instants (ms)
//             with tz? hours east of UTC: times written at that fixed offset through
//             a VTIMEZONE named ICS_TZ_PREFIX + '+0700' (tzName?: its TZNAME, e.g.
//             'WIB' or 'CEST'; default the TZID); without tz, in UTC ("Z").
//   uid must be unique across calendars (e.g. 'khgt-1447-09@vendrakoli').
//   Throws TypeError on an event without uid or summary, a malformed date, a
//   non-finite time or an end before its start.
//
// csvText(rows) -> text: rows is a list of lists of cells (text or numbers);
//   a text cell that a spreadsheet would read as a formula (it begins with =, +,
//   -, −, @, a tab or CR) gets a leading single quote; numbers are data and stay
//   as they are (-5 is written -5). Cells holding a comma, a double quote, CR or
//   LF are quoted, quotes doubled; lines end in CRLF.
//
// csvCommaLocale(text) -> the same table for spreadsheets with a decimal comma
//   (semicolons between cells, decimal commas in number cells).

import { addDays, fmt2, isoUTC, localFormat, tUTC } from './time.js';

// The product identifier calendar programs record (not shown to readers).
const ICS_PRODID = '-//Vendrakoli//Vendrakoli//ID';
const ICS_TZ_PREFIX = 'UTC';
const ICS_LINE_OCTETS = 75;

// TEXT value escaping: backslash, semicolon, comma and line breaks.
export function icsEscape(s) {
  return String(s)
    .replace(/\\/g, '\\\\')
    .replace(/;/g, '\\;')
    .replace(/,/g, '\\,')
    .replace(/\r\n|\r|\n/g, '\\n');
}

function icsOctets(ch) {
  const c = ch.codePointAt(0);
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Folds one content line at 75 octets; a continuation starts with one blank,
// which counts towards its 75. Never splits a UTF-8 sequence.
function icsFold(line) {
  const out = [];
  let cur = '';
  let n = 0;
  for (const ch of line) {
    const o = icsOctets(ch);
    if (n + o > ICS_LINE_OCTETS) {
      out.push(cur);
      cur = ' ';
      n = 1;
    }
    cur += ch;
    n += o;
  }
  out.push(cur);
  return out.join('\r\n');
}

function icsCheckDate(s) {
  if (typeof s !== 'string' || !/^\d{4}-\d{2}-\d{2}$/.test(s) || isoUTC(tUTC(s)) !== s) {
    throw new TypeError('icsCalendar: bad date ' + s);
  }
  return s.replace(/-/g, '');
}

// Instant -> YYYYMMDDTHHMMSS of its reading at tz hours (seconds cut).
function icsStamp(ms, tz) {
  return localFormat(ms, tz).replace(/[-:]/g, '').replace(' ', 'T');
}

// +0700 style offset of tz hours (whole minutes); no colon, so it also serves
// unquoted as a TZID parameter value.
function icsOffset(tz) {
  const m = Math.round(Math.abs(tz) * 60);
  return (tz < 0 ? '-' : '+') + fmt2(Math.floor(m / 60)) + fmt2(m % 60);
}

export function icsCalendar({ name = '', description = '', events, stamp = Date.now(), prodId = ICS_PRODID }) {
  const lines = ['BEGIN:VCALENDAR', 'VERSION:2.0', 'PRODID:' + prodId, 'CALSCALE:GREGORIAN', 'METHOD:PUBLISH'];
  if (name) lines.push('X-WR-CALNAME:' + icsEscape(name));
  if (description) lines.push('X-WR-CALDESC:' + icsEscape(description));
  const zones = new Map();
  const body = [];
  for (const ev of events) {
    if (!ev || !ev.uid || !ev.summary) throw new TypeError('icsCalendar: event without uid or summary');
    body.push('BEGIN:VEVENT', 'UID:' + icsEscape(ev.uid), 'DTSTAMP:' + icsStamp(stamp, 0) + 'Z');
    if (ev.date !== undefined) {
      const a = icsCheckDate(ev.date);
      const b = icsCheckDate(ev.endDate === undefined ? addDays(ev.date, 1) : ev.endDate);
      if (b <= a) throw new TypeError('icsCalendar: end before start');
      body.push('DTSTART;VALUE=DATE:' + a, 'DTEND;VALUE=DATE:' + b, 'TRANSP:TRANSPARENT');
    } else {
      if (!Number.isFinite(ev.start) || !Number.isFinite(ev.end)) throw new TypeError('icsCalendar: bad time');
      if (ev.end < ev.start) throw new TypeError('icsCalendar: end before start');
      if (ev.tz === undefined || ev.tz === null) {
        body.push('DTSTART:' + icsStamp(ev.start, 0) + 'Z', 'DTEND:' + icsStamp(ev.end, 0) + 'Z');
      } else {
        if (!Number.isFinite(ev.tz)) throw new TypeError('icsCalendar: bad zone');
        const id = ICS_TZ_PREFIX + icsOffset(ev.tz);
        if (!zones.has(id) || ev.tzName) zones.set(id, { tz: ev.tz, name: ev.tzName || id });
        body.push('DTSTART;TZID=' + id + ':' + icsStamp(ev.start, ev.tz), 'DTEND;TZID=' + id + ':' + icsStamp(ev.end, ev.tz));
      }
    }
    body.push('SUMMARY:' + icsEscape(ev.summary));
    if (ev.description) body.push('DESCRIPTION:' + icsEscape(ev.description));
    if (ev.location) body.push('LOCATION:' + icsEscape(ev.location));
    if (ev.categories) body.push('CATEGORIES:' + icsEscape(ev.categories));
    if (ev.alarm !== undefined && ev.alarm !== null) {
      if (!Number.isInteger(ev.alarm) || ev.alarm < 0) throw new TypeError('icsCalendar: bad alarm');
      body.push('BEGIN:VALARM', 'ACTION:DISPLAY', 'DESCRIPTION:' + icsEscape(ev.summary),
        'TRIGGER:' + (ev.alarm === 0 ? 'PT0M' : '-PT' + ev.alarm + 'M'), 'END:VALARM');
    }
    body.push('END:VEVENT');
  }
  // A fixed offset has no daylight saving: one STANDARD rule from 1970 on.
  for (const [id, { tz, name }] of zones) {
    const off = icsOffset(tz);
    lines.push('BEGIN:VTIMEZONE', 'TZID:' + id, 'BEGIN:STANDARD', 'DTSTART:19700101T000000',
      'TZOFFSETFROM:' + off, 'TZOFFSETTO:' + off, 'TZNAME:' + icsEscape(name), 'END:STANDARD', 'END:VTIMEZONE');
  }
  lines.push(...body, 'END:VCALENDAR');
  return lines.map(icsFold).join('\r\n') + '\r\n';
}

// The first characters by which spreadsheet programs start a formula (OWASP's
// CSV injection list, with the typographic minus).
const CSV_FORMULA_START = /^[=+\-\u2212@\t\r]/;

function csvCell(v) {
  let s = String(v);
  if (typeof v !== 'number' && CSV_FORMULA_START.test(s)) s = "'" + s;
  return /[",\r\n]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s;
}

export function csvText(rows) {
  return rows.map((r) => r.map(csvCell).join(',')).join('\r\n') + '\r\n';
}

// A decimal number as csvText writes a number cell.
const CSV_DECIMAL = /^-?\d+\.\d+$/;

// The cells of a csvText text, row by row (RFC 4180: quoted cells, doubled quotes).
function csvRows(text) {
  const rows = [];
  let row = [];
  let cell = '';
  let quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { cell += '"'; i++; } else if (c === '"') quoted = false; else cell += c;
    } else if (c === '"') {
      quoted = true;
    } else if (c === ',') {
      row.push(cell);
      cell = '';
    } else if (c === '\r' && text[i + 1] === '\n') {
      row.push(cell);
      rows.push(row);
      row = [];
      cell = '';
      i++;
    } else {
      cell += c;
    }
  }
  if (cell !== '' || row.length) rows.push([...row, cell]);
  return rows;
}

/**
 * csvCommaLocale(text) -> text: a csvText text as spreadsheets set to a
 * decimal comma (Excel or LibreOffice under Indonesian regional settings)
 * read it: the same cells with a semicolon between them, each decimal number
 * cell with a decimal comma; a cell holding a semicolon, a double quote, CR
 * or LF is quoted. Lines end in CRLF.
 */
export function csvCommaLocale(text) {
  return csvRows(text).map((r) => r.map((c) => {
    const s = CSV_DECIMAL.test(c) ? c.replace('.', ',') : c;
    return /[";\r\n]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s;
  }).join(';')).join('\r\n') + '\r\n';
}
