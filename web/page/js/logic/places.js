// @ts-check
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

// A table longer than this is searched through its tree.
const TREE_MIN_ROWS = 32;
// Trees by table: the city table is one array for the page's life.
const TREES = new WeakMap();

// The rows as points on the unit sphere and a 3-d tree over them: the
// nearest by straight-line (chord) distance is the nearest on the globe.
function placeTree(rows) {
  let tree = TREES.get(rows);
  if (tree) return tree;
  const n = rows.length;
  const xyz = new Float64Array(3 * n);
  rows.forEach((r, i) => {
    const c = Math.cos(r.lat * DEG);
    xyz[3 * i] = c * Math.cos(r.lon * DEG);
    xyz[3 * i + 1] = c * Math.sin(r.lon * DEG);
    xyz[3 * i + 2] = Math.sin(r.lat * DEG);
  });
  // Nodes in an implicit layout: order[mid] splits order[lo, hi) on axis depth % 3.
  const order = Array.from({ length: n }, (_, i) => i);
  const build = (lo, hi, axis) => {
    if (hi - lo < 2) return;
    const part = order.slice(lo, hi).sort((a, b) => xyz[3 * a + axis] - xyz[3 * b + axis] || a - b);
    for (let k = 0; k < part.length; k++) order[lo + k] = part[k];
    const mid = (lo + hi) >> 1;
    build(lo, mid, (axis + 1) % 3);
    build(mid + 1, hi, (axis + 1) % 3);
  };
  build(0, n, 0);
  tree = { xyz, order };
  TREES.set(rows, tree);
  return tree;
}

// Index of the row nearest to the unit vector q; the first of equally near ones.
function treeNearest(tree, q) {
  const { xyz, order } = tree;
  let best = -1;
  let bestD = Infinity;
  const visit = (lo, hi, axis) => {
    if (lo >= hi) return;
    const mid = (lo + hi) >> 1;
    const i = order[mid];
    const dx = xyz[3 * i] - q[0];
    const dy = xyz[3 * i + 1] - q[1];
    const dz = xyz[3 * i + 2] - q[2];
    const d = dx * dx + dy * dy + dz * dz;
    if (d < bestD || (d === bestD && i < best)) { best = i; bestD = d; }
    const diff = q[axis] - xyz[3 * i + axis];
    const next = (axis + 1) % 3;
    const [nearLo, nearHi, farLo, farHi] = diff < 0 ? [lo, mid, mid + 1, hi] : [mid + 1, hi, lo, mid];
    visit(nearLo, nearHi, next);
    // Equal distances count too, so the first row of a tie is found.
    if (diff * diff <= bestD) visit(farLo, farHi, next);
  };
  visit(0, order.length, 0);
  return best;
}

/**
 * The row of rows ({label, lat, lon}, degrees) nearest to lat, lon (degrees):
 * { row, km }, or null for an empty table. The first of equally near rows
 * wins. A long table is searched through a tree built once per table (the
 * table must not change afterwards).
 */
export function nearestPlace(rows, lat, lon) {
  if (rows.length === 0) return null;
  if (rows.length >= TREE_MIN_ROWS) {
    const c = Math.cos(lat * DEG);
    const row = rows[treeNearest(placeTree(rows), [c * Math.cos(lon * DEG), c * Math.sin(lon * DEG), Math.sin(lat * DEG)])];
    return { row, km: placeDistance(lat, lon, row.lat, row.lon) };
  }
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
