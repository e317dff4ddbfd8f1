// @ts-check
// logic/odeh: Odeh's crescent-visibility criterion, M. Sh. Odeh, "New
// criterion for lunar crescent visibility", Experimental Astronomy 18 (2004)
// 39–64. From 737 observations: at the best time (sunset + 4/9 lag),
//   V = ARCV − (−0.1018 W³ + 0.7319 W² − 6.3226 W + 7.1651)
// with ARCV the topocentric arc of vision (degrees) and W the topocentric
// crescent width (arc minutes). A visibility criterion, not a calendar rule.

/** Odeh's V for ARCV (degrees, topocentric) and W (arc minutes, topocentric). */
export function odehV(arcv, w) {
  return arcv - (((-0.1018 * w + 0.7319) * w - 6.3226) * w + 7.1651);
}

// Zones, best first: the lowest V of each (Odeh 2004, section 6).
export const ODEH_ZONES = Object.freeze([
  Object.freeze({ id: 'A', min: 5.65 }),
  Object.freeze({ id: 'B', min: 2 }),
  Object.freeze({ id: 'C', min: -0.96 }),
  Object.freeze({ id: 'D', min: -Infinity }),
]);

/** The zone (index into ODEH_ZONES) of a V value. */
export function odehZone(v) {
  return ODEH_ZONES.findIndex((z) => v >= z.min);
}
