// @ts-check
// logic/search: finding places of the city table as people type them: case
// and accents folded, the Indonesian prefixes (Kota, Kab., Kabupaten) read as
// the kind of place, names written with or without their blanks
// ("Pelabuhan Ratu", "Pelabuhanratu"), other names ("Jogja", "Mekah"), and,
// when nothing else matches, names one or two letters off ("surabya").

export const SEARCH_MAX = 180;

const SPECIAL = { 'ı': 'i', 'ł': 'l', 'ø': 'o', 'ß': 'ss', 'đ': 'd', 'æ': 'ae', 'œ': 'oe', 'ð': 'd', 'þ': 'th' };

/** A text as the search compares it: lower case (Indonesian rules), no accents, words of letters and digits. */
export function fold(s) {
  return String(s).normalize('NFD').replace(/\p{M}/gu, '').toLocaleLowerCase('id')
    .replace(/[ıłøßđæœðþ]/g, (ch) => SPECIAL[ch]).replace(/[^a-z0-9]+/g, ' ').trim();
}

const compact = (s) => s.replace(/ /g, '');

// The words in front of a kab/kota's name and the kind of place they ask for.
const KIND_WORDS = { kota: 'kota', kotamadya: 'kota', kodya: 'kota', kab: 'kabupaten', kabupaten: 'kabupaten' };
const ADMIN_WORDS = new Set(['administrasi', 'adm']);

// A query -> {kind, q}: the kind its first word asks for (null for none) and
// the folded rest.
export function searchQuery(term) {
  const words = fold(term).split(' ').filter((w) => w !== '');
  let kind = null;
  if (words.length > 1 && KIND_WORDS[words[0]]) kind = KIND_WORDS[words.shift()];
  while (kind && words.length > 1 && ADMIN_WORDS.has(words[0])) words.shift();
  return { kind, q: words.join(' ') };
}

// The names a row is found by (its place without "Kabupaten"/"Kota", the place
// itself, an extra point's own name, the other names) and the text searched
// for parts of words (label and other names); a name's blanks may be left out.
function rowKeys(row) {
  const place = typeof row.place === 'string' ? row.place : (row.name || row.label).split(' \u2014 ')[0];
  const names = new Set([fold(place)]);
  const core = fold(place.split(', ')[0].replace(/^(Kabupaten|Kota)( Administrasi)? /, ''));
  names.add(core);
  for (const a of row.alias || []) names.add(fold(a));
  names.delete('');
  const list = [...names];
  const hay = fold(row.label + ' ' + (row.alias || []).join(' '));
  return { names: list, compact: list.map(compact), hay };
}

const KEYS = new WeakMap();
function keysOf(rows) {
  let k = KEYS.get(rows);
  if (!k || k.length !== rows.length) {
    k = rows.map(rowKeys);
    KEYS.set(rows, k);
  }
  return k;
}

// Edit distance of a and b (insertions, deletions, substitutions and swaps of
// neighbours), or max + 1 once it must exceed max.
function editDistance(a, b, max) {
  if (Math.abs(a.length - b.length) > max) return max + 1;
  let prev2 = null;
  let prev = Array.from({ length: b.length + 1 }, (_, j) => j);
  for (let i = 1; i <= a.length; i++) {
    const cur = [i];
    let low = i;
    for (let j = 1; j <= b.length; j++) {
      let d = Math.min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] === b[j - 1] ? 0 : 1));
      if (prev2 && i > 1 && j > 1 && a[i - 1] === b[j - 2] && a[i - 2] === b[j - 1]) d = Math.min(d, prev2[j - 2] + 1);
      cur.push(d);
      if (d < low) low = d;
    }
    if (low > max) return max + 1;
    prev2 = prev;
    prev = cur;
  }
  return prev[b.length];
}

// Letters a misspelling may be off by: none under 4 letters, one up to 7, two from 8.
function allowedSlips(q) {
  return q.length < 4 ? 0 : q.length < 8 ? 1 : 2;
}

// The least distance from q to a name, to one of its words, or to its start
// as long as q (a name still being typed).
function nameDistance(q, name, max) {
  let best = editDistance(q, name, max);
  for (const w of name.split(' ')) if (best > 0) best = Math.min(best, editDistance(q, w, max));
  if (best > 0 && name.length > q.length) best = Math.min(best, editDistance(q, name.slice(0, q.length), max));
  return best;
}

// Kabupaten/kota named exactly by the term: the kota first, as people mean
// the city by its bare name ("Bandung"), then the kabupaten, the extra
// points, then the rest of the world.
const KIND_ORDER = { kota: 0, kabupaten: 1, titik: 2 };
const kindRank = (row) => (row.kind in KIND_ORDER ? KIND_ORDER[row.kind] : 3);

/**
 * The rows (CityRow-like: label, place, kind, alias) the term finds, at most
 * SEARCH_MAX: {matches: row indices, how}. how is 'all' for an empty term
 * (the first rows in table order), 'found' (the places named by the term,
 * then those whose names begin with it, then those whose label holds it),
 * 'near' (nothing holds it: the names a letter or two off, nearest first) or
 * 'none'.
 */
export function citySearch(rows, term) {
  const { kind, q } = searchQuery(term);
  // A name that itself begins with "Kota" (the seat Kota Pinang) is still found.
  const found = findIn(rows, kind, q);
  if (kind === null || found.how === 'found') return found;
  const whole = findIn(rows, null, fold(term));
  return whole.how === 'found' ? whole : found;
}

// The search for the folded q among the rows of kind (null: any).
function findIn(rows, kind, q) {
  const ok = (i) => kind === null || rows[i].kind === kind;
  if (q === '' && kind === null) {
    return { matches: Array.from({ length: Math.min(rows.length, SEARCH_MAX) }, (_, i) => i), how: 'all' };
  }
  const keys = keysOf(rows);
  const qc = compact(q);
  const tiers = [[], [], []];
  for (let i = 0; i < rows.length; i++) {
    if (!ok(i)) continue;
    const k = keys[i];
    if (q === '' || k.names.includes(q) || k.compact.includes(qc)) tiers[0].push(i);
    else if (k.names.some((n) => n.startsWith(q)) || k.compact.some((n) => n.startsWith(qc))) tiers[1].push(i);
    else if (k.hay.includes(q) || k.compact.some((n) => n.includes(qc))) tiers[2].push(i);
  }
  tiers[0].sort((a, b) => kindRank(rows[a]) - kindRank(rows[b]) || a - b);
  const found = tiers.flat();
  if (found.length) return { matches: found.slice(0, SEARCH_MAX), how: 'found' };
  const max = allowedSlips(qc);
  if (max === 0) return { matches: [], how: 'none' };
  const near = [];
  for (let i = 0; i < rows.length; i++) {
    if (!ok(i)) continue;
    let d = max + 1;
    for (const n of keys[i].names) {
      d = Math.min(d, nameDistance(q, n, max));
      if (d === 0) break;
    }
    if (d <= max) near.push([d, i]);
  }
  near.sort((a, b) => a[0] - b[0] || kindRank(rows[a[1]]) - kindRank(rows[b[1]]) || a[1] - b[1]);
  return near.length ? { matches: near.slice(0, SEARCH_MAX).map(([, i]) => i), how: 'near' } : { matches: [], how: 'none' };
}
