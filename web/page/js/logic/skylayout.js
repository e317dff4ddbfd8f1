// @ts-check
// logic/skylayout: where the sky chart's labels go. Each label tries its
// places around its body in turn and takes the first that stays inside the
// plot and clear of every box already placed (bodies, axis labels, other
// labels); when none is clear it takes the one that overlaps least. Boxes are
// { x, y, w, h } in the chart's units, y downwards.

/** Overlap area of two boxes (0 when apart or only touching). */
export function boxOverlap(a, b) {
  const w = Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x);
  const h = Math.min(a.y + a.h, b.y + b.h) - Math.max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Area of a box outside the bounds.
function outside(b, bounds) {
  const w = Math.max(0, Math.min(b.x + b.w, bounds.x + bounds.w) - Math.max(b.x, bounds.x));
  const h = Math.max(0, Math.min(b.y + b.h, bounds.y + bounds.h) - Math.max(b.y, bounds.y));
  return b.w * b.h - w * h;
}

/**
 * Places labels. labels: [{ cx, cy, r (the body's radius), w, h (the text's
 * box) }]; fixed: boxes already on the chart; bounds: the box labels must
 * stay in; gap: space between a body and its label. Returns, per label,
 * { x, y, w, h, anchor: 'middle'|'start'|'end', tx, ty } with (tx, ty) the
 * text's anchor point on its baseline.
 */
export function placeLabels(labels, fixed, bounds, gap = 3) {
  const placed = [...fixed];
  return labels.map((l) => {
    const spots = [
      { x: l.cx - l.w / 2, y: l.cy + l.r + gap },
      { x: l.cx - l.w / 2, y: l.cy - l.r - gap - l.h },
      { x: l.cx + l.r + gap, y: l.cy - l.h / 2 },
      { x: l.cx - l.r - gap - l.w, y: l.cy - l.h / 2 },
      { x: l.cx + l.r + gap, y: l.cy + l.r },
      { x: l.cx - l.r - gap - l.w, y: l.cy + l.r },
      { x: l.cx + l.r + gap, y: l.cy - l.r - l.h },
      { x: l.cx - l.r - gap - l.w, y: l.cy - l.r - l.h },
    ].map((s) => ({ ...s, w: l.w, h: l.h }));
    let best = null;
    let bestCost = Infinity;
    for (const s of spots) {
      // Inside the plot first; a label slid along the edge before one cut off.
      s.x = Math.min(Math.max(s.x, bounds.x), bounds.x + bounds.w - s.w);
      s.y = Math.min(Math.max(s.y, bounds.y), bounds.y + bounds.h - s.h);
      const cost = placed.reduce((c, b) => c + boxOverlap(s, b), 0) * 10 + outside(s, bounds);
      if (cost < bestCost) { best = s; bestCost = cost; }
      if (cost === 0) break;
    }
    placed.push(best);
    return { ...best, anchor: 'start', tx: best.x, ty: best.y + best.h * 0.8 };
  });
}
