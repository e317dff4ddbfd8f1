#!/usr/bin/env python3
"""Reads an iCalendar text on stdin with Debian's python3-icalendar, a reader
independent of ical.js, and prints its events as JSON: summary, start (UTC,
ISO 8601), the start's wall time as written, description, and the alarms'
triggers in seconds (negative: before the start)."""
import json
import sys

import icalendar

cal = icalendar.Calendar.from_ical(sys.stdin.buffer.read())
out = {"name": str(cal.get("X-WR-CALNAME", "")), "description": str(cal.get("X-WR-CALDESC", "")), "events": []}
for ev in cal.walk("VEVENT"):
    start = ev.decoded("DTSTART")
    alarms = [a.decoded("TRIGGER").total_seconds() for a in ev.walk("VALARM")]
    out["events"].append({
        "uid": str(ev.get("UID")),
        "summary": str(ev.get("SUMMARY")),
        "start": start.astimezone(__import__("datetime").timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ"),
        "wall": start.strftime("%H:%M"),
        "description": str(ev.get("DESCRIPTION", "")),
        "alarms": alarms,
        "alarmActions": [str(a.get("ACTION")) for a in ev.walk("VALARM")],
    })
print(json.dumps(out))
