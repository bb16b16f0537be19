// The top ten, kept in the browser. The place a total takes is the engine's rule.
const KEY = 'zentora.topti';

export function loadTopTen() {
  try {
    const list = JSON.parse(localStorage.getItem(KEY) || '[]');
    if (Array.isArray(list)) {
      return list.filter((e) => e && typeof e.name === 'string' && Number.isFinite(e.score)).slice(0, 10);
    }
  } catch {
    // A damaged entry is an empty list.
  }
  return [];
}

function scoresOf(list) {
  const scores = list.map((e) => e.score);
  while (scores.length < 10) scores.push(0);
  return scores;
}

export function placeOf(Z, total) {
  return Z.topTenPlace(scoresOf(loadTopTen()), total);
}

// -> the list with the name at its place.
export function enterTopTen(place, name, score) {
  const list = loadTopTen();
  list.splice(place - 1, 0, { name, score });
  const kept = list.slice(0, 10);
  localStorage.setItem(KEY, JSON.stringify(kept));
  return kept;
}
