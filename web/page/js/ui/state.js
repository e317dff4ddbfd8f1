// @ts-check
// ui/state: the one owner of what the page has on display: the city table,
// the device's last fix, and the day and zone of the schedule shown (with its
// Syuruq minute and the next day's Subuh, which the clock's marks need). Other parts ask it.

let cities = [];
let fix = null;
let shown = null;
let syuruq = null;
let nextSubuh = null;
let imsaks = { today: null, tomorrow: null };
let zone = null;
let named = null;

export function cityRows() {
  return cities;
}

export function setCityRows(rows) {
  cities = rows;
}

// {lat, lon, accuracy} of the device's last position, or null once the user
// chose or typed another place.
export function deviceFix() {
  return fix;
}

export function setDeviceFix(f) {
  fix = f;
}

// IANA zone of the place in the fields (a city's, or the device's), whose
// offset on the chosen date the zone field then holds; null once the user
// typed an offset, which then stays as typed.
export function placeZone() {
  return zone;
}

export function setPlaceZone(z) {
  zone = z || null;
}

// What the place in the fields is named after: {how, row, km, label, lat,
// lon}: how 'city' (a row chosen from the list), 'saved' (the place kept from
// the last visit) or 'device' (the row nearest to the device fix, km away, or
// no row); row the city table's row or null; label the saved place's label;
// lat, lon where the place was put in the fields. null for typed coordinates.
export function placeNamed() {
  return named;
}

export function setPlaceNamed(n) {
  named = n || null;
}

// {day, tz} of the schedule on display, or null when none is.
export function shownSchedule() {
  return shown;
}

export function setShownSchedule(day, tz) {
  shown = { day, tz };
}

export function clearShownSchedule() {
  shown = null;
}

// Sunrise minute of the schedule on display, for the marks; null when none.
export function shownSyuruq() {
  return syuruq;
}

export function setShownSyuruq(m) {
  syuruq = m;
}

// Subuh minute of the day after the schedule on display, for the countdown
// after Isya; null when none.
export function shownNextSubuh() {
  return nextSubuh;
}

export function setShownNextSubuh(m) {
  nextSubuh = m;
}

// Imsak minutes of the day shown and of the next day, for the countdown in
// Ramadan; null where unknown.
export function shownImsaks() {
  return imsaks;
}

export function setShownImsaks(today, tomorrow) {
  imsaks = { today, tomorrow };
}
