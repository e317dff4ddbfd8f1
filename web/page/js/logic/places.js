// logic/places: the nearest named place of the city table to a point, so a
// witness of the sample grid (often at sea) reads as somewhere a reader knows.

const EARTH_MEAN_RADIUS_KM = 6371.0088;
const DEG = Math.PI / 180;

/** Great-circle distance in km between two points given in degrees (haversine, mean Earth radius). */
export function placeDistance(lat1, lon1, lat2, lon2) {
  const dp = (lat2 - lat1) * DEG;
  const dl = (lon2 - lon1) * DEG;
  const h = Math.sin(dp / 2) ** 2 + Math.cos(lat1 * DEG) * Math.cos(lat2 * DEG) * Math.sin(dl / 2) ** 2;
  return 2 * EARTH_MEAN_RADIUS_KM * Math.asin(Math.min(1, Math.sqrt(h)));
}

/**
 * The row of rows ({label, lat, lon}, degrees) nearest to lat, lon (degrees):
 * { row, km }, or null for an empty table. The first of equally near rows wins.
 */
export function nearestPlace(rows, lat, lon) {
  let best = null;
  for (const row of rows) {
    const km = placeDistance(lat, lon, row.lat, row.lon);
    if (best === null || km < best.km) best = { row, km };
  }
  return best;
}

// Within this distance, km, a point is at its nearest place rather than near it.
const PLACE_AT_KM = 25;

/**
 * How a point reads beside its coordinates, a message: 'place.near' ("±1487 km
 * dari Chili — Antofagasta (Amerika Selatan) di -23.652°, -70.395°") with the
 * whole km, or within 25 km 'place.at' ("di Indonesia — Jakarta, -6.200°,
 * 106.817°"); the place's label and its coordinates as texts. '' for an empty table.
 */
export function placeNearText(rows, lat, lon) {
  const near = nearestPlace(rows, lat, lon);
  if (near === null) return '';
  const args = { label: near.row.label, lat: near.row.lat.toFixed(3), lon: near.row.lon.toFixed(3) };
  if (near.km < PLACE_AT_KM) return { key: 'place.at', args };
  return { key: 'place.near', args: { ...args, km: Math.round(near.km) } };
}
