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

// Rows per leaf of the index: below this a scan is cheaper than more splits.
const LEAF_ROWS = 8;

// A k-d tree over the rows' points on the unit sphere: the straight-line
// (chord) distance between two points grows with their great-circle distance,
// so a split plane's distance bounds every row beyond it.
function placeTree(rows) {
  const n = rows.length;
  const xyz = new Float64Array(3 * n);
  rows.forEach((r, k) => {
    const c = Math.cos(r.lat * DEG);
    xyz[3 * k] = c * Math.cos(r.lon * DEG);
    xyz[3 * k + 1] = c * Math.sin(r.lon * DEG);
    xyz[3 * k + 2] = Math.sin(r.lat * DEG);
  });
  const order = Array.from({ length: n }, (_, k) => k);
  const build = (lo, hi) => {
    if (hi - lo <= LEAF_ROWS) return { lo, hi };
    // Split on the axis of widest spread, at the median.
    let axis = 0;
    let widest = -1;
    for (let a = 0; a < 3; a++) {
      let min = Infinity;
      let max = -Infinity;
      for (let k = lo; k < hi; k++) {
        const v = xyz[3 * order[k] + a];
        if (v < min) min = v;
        if (v > max) max = v;
      }
      if (max - min > widest) { widest = max - min; axis = a; }
    }
    const part = order.slice(lo, hi).sort((p, q) => xyz[3 * p + axis] - xyz[3 * q + axis]);
    for (let k = lo; k < hi; k++) order[k] = part[k - lo];
    const mid = (lo + hi) >> 1;
    return { axis, at: xyz[3 * order[mid] + axis], left: build(lo, mid), right: build(mid, hi) };
  };
  return { rows, xyz, order, root: build(0, n) };
}

// One index per table: the table is replaced, never edited, when it grows.
const trees = new WeakMap();

/**
 * The row of rows ({label, lat, lon}, degrees) nearest to lat, lon (degrees):
 * { row, km }, or null for an empty table. The first of equally near rows
 * wins. The rows are indexed once per table (a k-d tree); the distances are
 * the haversine's, as placeDistance gives them.
 */
export function nearestPlace(rows, lat, lon) {
  if (rows.length === 0) return null;
  let tree = trees.get(rows);
  if (tree === undefined) {
    tree = placeTree(rows);
    trees.set(rows, tree);
  }
  const c = Math.cos(lat * DEG);
  const q = [c * Math.cos(lon * DEG), c * Math.sin(lon * DEG), Math.sin(lat * DEG)];
  let best = -1;
  let bestKm = Infinity;
  // The chord of the best distance so far, a little wide, so rounding never prunes a tie.
  let reach = Infinity;
  const visit = (node) => {
    if (node.axis === undefined) {
      for (let k = node.lo; k < node.hi; k++) {
        const i = tree.order[k];
        const km = placeDistance(lat, lon, rows[i].lat, rows[i].lon);
        if (km < bestKm || (km === bestKm && i < best)) {
          best = i;
          bestKm = km;
          reach = 2 * Math.sin(Math.min(Math.PI / 2, km / (2 * EARTH_MEAN_RADIUS_KM))) * (1 + 1e-9) + 1e-12;
        }
      }
      return;
    }
    const d = q[node.axis] - node.at;
    const [near, far] = d < 0 ? [node.left, node.right] : [node.right, node.left];
    visit(near);
    if (Math.abs(d) <= reach) visit(far);
  };
  visit(tree.root);
  return { row: rows[best], km: bestKm };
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
