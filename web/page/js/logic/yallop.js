// @ts-check
// logic/yallop: Yallop's crescent-visibility criterion, B. D. Yallop, "A
// method for predicting the first sighting of the new crescent Moon", NAO
// Technical Note 69 (1997, revised 1998). At the best time (sunset + 4/9 lag),
//   q = (ARCV − (11.8371 − 6.3226 W′ + 0.7319 W′² − 0.1018 W′³)) / 10
// with ARCV the geocentric arc of vision (degrees) and W′ the topocentric
// crescent width (arc minutes). A visibility criterion, not a calendar rule.

/** Yallop's q for ARCV (degrees, geocentric) and W′ (arc minutes, topocentric). */
export function yallopQ(arcv, w) {
  return (arcv - (((-0.1018 * w + 0.7319) * w - 6.3226) * w + 11.8371)) / 10;
}

// Classes A..F: q above min (F: at or below −0.293), Yallop 1997 table 6.
export const YALLOP_CLASSES = Object.freeze([
  Object.freeze({ id: 'A', min: 0.216 }),
  Object.freeze({ id: 'B', min: -0.014 }),
  Object.freeze({ id: 'C', min: -0.160 }),
  Object.freeze({ id: 'D', min: -0.232 }),
  Object.freeze({ id: 'E', min: -0.293 }),
  Object.freeze({ id: 'F', min: -Infinity }),
]);

/** The class (index into YALLOP_CLASSES) of a q value: strictly above each limit. */
export function yallopClass(q) {
  return YALLOP_CLASSES.findIndex((c) => q > c.min);
}
