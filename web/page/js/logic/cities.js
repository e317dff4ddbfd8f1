// @ts-check
// logic/cities: the city table's compact text (tools/cities/generate.js) read
// into the rows the page works with.

const DASH = ' \u2014 ';

/**
 * @typedef {{label:string, name:string, lat:number, lon:number, tz:number, elev:number, zone:string,
 *   country:string, place:string, region:?string, kode:string, kind:?string, alias:string[]}} CityRow
 * lat, lon in degrees; tz the zone's standard offset in hours; elev in metres;
 * kode the Kepmendagri code of a kabupaten/kota or of the one an extra point
 * belongs to ('' elsewhere); kind 'kota', 'kabupaten', 'titik' (an extra
 * point of the ministry's) or null; alias the other names the place is searched by.
 */

// The kind of an Indonesian row by its place name: "Kota …", "Kabupaten …",
// else one of the ministry's extra points ("Sofifi, Kota Tidore Kepulauan").
function kindOf(kode, place) {
  if (!kode) return null;
  if (/^Kota /.test(place)) return 'kota';
  if (/^Kabupaten /.test(place)) return 'kabupaten';
  return 'titik';
}

/** One compact row ([country, place, region, lat, lon, elev, zone, kode, alias]) of table t -> a CityRow. */
function cityRow(t, a) {
  const [c, place, r, lat, lon, elev, z, kode = '', alias = ''] = a;
  const country = t.countries[c];
  const region = r >= 0 ? t.regions[r] : null;
  const [zone, tz] = t.zones[z];
  return {
    label: region ? country + DASH + place + ' (' + region + ')' : country + DASH + place,
    name: place + DASH + (region || country),
    lat, lon, tz, elev, zone, country, place, region, kode, kind: kindOf(kode, place),
    alias: alias === '' ? [] : alias.split('|'),
  };
}

/**
 * The table's text -> its rows (CityRow). The compact form is an object with
 * zones, countries, regions and rows; a plain list of row objects is taken as
 * it is. Anything else reads as no table.
 */
export function readCityTable(text) {
  let t;
  try {
    t = JSON.parse(text);
  } catch (e) {
    return [];
  }
  if (Array.isArray(t)) return t;
  if (!t || !Array.isArray(t.rows) || !Array.isArray(t.zones) || !Array.isArray(t.countries)) return [];
  return t.rows.map((a) => cityRow(t, a));
}
