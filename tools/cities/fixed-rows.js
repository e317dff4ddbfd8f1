'use strict';
// Rows of the city table whose values are fixed, not drawn from the
// gazetteer, and the other names people search places by.

// Rows with fixed values, replacing the gazetteer's row of the same place:
// Gisborne is also the KHGT dawn point, Kiritimati has the largest zone a
// calculation accepts (+14), Adelaide a half-hour zone, Makkah the Kaaba.
const TELLING = [
  { cc: 'NZ', place: 'Gisborne', lat: -38.6623, lon: 178.0176 },
  { cc: 'SA', place: 'Makkah', lat: 21.4225, lon: 39.8262 },
  { cc: 'KI', place: 'Kiritimati', lat: 1.8709, lon: -157.3962 },
  { cc: 'AU', place: 'Adelaide', lat: -34.9285, lon: 138.6007 },
];

// Gazetteer names replaced by the names Indonesian readers use.
const RENAME = {
  SA: { Mecca: 'Makkah', Medina: 'Madinah' },
};

// Other names of a place, searched as its own: by country code and place
// (the world) or by Kepmendagri code (kabupaten/kota).
const ALIASES = {
  'SA|Makkah': ['Mekah', 'Mekkah', 'Makkah al-Mukarramah', 'Mecca'],
  'SA|Madinah': ['Madinah al-Munawwarah', 'Medina', 'Madinah'],
  '34.71': ['Jogja', 'Yogya', 'Jogjakarta', 'Djogjakarta'],
  '33.72': ['Solo'],
  '31.71': ['Jakarta'],
  '21.71': ['Batam'],
  '74.72': ['Baubau'],
  '19.71': ['Pangkalpinang'],
  '62.71': ['Palangka Raya'],
};

module.exports = { TELLING, RENAME, ALIASES };
