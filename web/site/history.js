// The pupil's history in the browser's IndexedDB: every answer, each training's
// points, and each substance's box for "Øv svage stoffer". The rules (the
// substance an answer belongs to, the box after an answer, the choice of weak
// substances, the CSV format) are the library's.

const DB = 'zentora';
// An answer's field added later (shown) needs no new version: records are
// read as found, and a page cached from before still opens the store.
const VERSION = 2;

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

function done(tx) {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error);
  });
}

// The key of a substance asked one way: its essential rows, as the library gives them.
export function rowsKey(rows) {
  return [rows.kind, rows.direction, rows.cation, rows.anion, rows.molecule].join('|');
}

// Version 1 kept each answer under the rows its exercise was drawn with,
// leftovers of earlier exercises included, so one substance could have
// several boxes; and named a wrong answer's category by its Danish label.
// Each answer gets its substance's essential rows and its category's code;
// each substance one box, worked out again from its answers in the order
// they were given. Every answer is kept.
function mendVersion1(Z, tx) {
  const answers = tx.objectStore('answers');
  const boxes = tx.objectStore('boxes');
  const codes = new Map(Z.errorCategories().map((c) => [c.label, c.code]));
  const essential = (rows) => {
    try {
      return Z.essentialRows(rows);
    } catch {
      return rows;  // rows the tables do not hold are left as they are
    }
  };
  boxes.getAll().onsuccess = (readBoxes) => {
    const oldBoxes = readBoxes.target.result;
    answers.getAll().onsuccess = (readAnswers) => {
      const given = readAnswers.target.result.sort((a, b) => (a.at ?? 0) - (b.at ?? 0) || a.id - b.id);
      const merged = new Map();
      for (const a of given) {
        a.rows = essential(a.rows);
        if (typeof a.category === 'string' && codes.has(a.category)) a.category = codes.get(a.category);
        answers.put(a);
        const key = rowsKey(a.rows);
        const box = merged.get(key) ?? { key, rows: a.rows, box: 1 };
        box.box = Z.boxAfterAnswer(box.box, a.attempt, a.accepted);
        Object.assign(box, { formula: a.formula, name: a.name, lastAt: a.at });
        merged.set(key, box);
      }
      // A box without answers (none is written so) keeps its place, the lowest of its duplicates.
      const answered = new Set(merged.keys());
      for (const old of oldBoxes) {
        const rows = essential(old.rows);
        const key = rowsKey(rows);
        const kept = merged.get(key);
        if (!kept) merged.set(key, { ...old, key, rows });
        else if (!answered.has(key)) kept.box = Math.min(kept.box, old.box);
      }
      boxes.clear();
      for (const box of merged.values()) boxes.put(box);
    };
  };
}

// Z: the engine, for mending a history kept by an earlier version.
export async function openHistory(Z) {
  if (!('indexedDB' in self)) return null;
  const open = indexedDB.open(DB, VERSION);
  open.onupgradeneeded = (event) => {
    const db = open.result;
    // One step per version, each from the one before; a step is never changed.
    if (event.oldVersion < 1) {
      db.createObjectStore('trainings', { keyPath: 'id' });
      db.createObjectStore('answers', { keyPath: 'id', autoIncrement: true });
      db.createObjectStore('boxes', { keyPath: 'key' });
    }
    if (event.oldVersion === 1) mendVersion1(Z, open.transaction);
  };
  try {
    return await request(open);
  } catch {
    return null;
  }
}

// The learner's local time as the desktop's CSV writes it: 2026-12-15 17:04:05.
function localTime(ms) {
  const d = new Date(ms);
  const p = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())} ${p(d.getHours())}:${p(d.getMinutes())}:${p(d.getSeconds())}`;
}

// One answer, its training's points and the substance's box, in one transaction.
// opened: the history, or the promise of it while it opens. t, a: the
// view's training and its last answer as the history keeps it, taken when it
// was given, so a history that opens late keeps the answer as it was.
export async function keepAnswer(opened, Z, t, a) {
  const now = Date.now();
  const training = {
    id: t.started,
    started: t.started,
    practice: t.practice,
    weak: t.weak,
    settings: t.settings,
    exercises: t.exercises,
    pointsEarned: t.pointsEarned,
    pointsPossible: t.pointsPossible,
  };
  const answer = { training: t.started, time: localTime(now), at: now, ...a };
  const db = await opened;
  if (!db) return;
  const tx = db.transaction(['trainings', 'answers', 'boxes'], 'readwrite');
  const boxes = tx.objectStore('boxes');
  tx.objectStore('trainings').put(training);
  tx.objectStore('answers').add(answer);
  const key = rowsKey(a.rows);
  const old = await request(boxes.get(key));
  boxes.put({
    key,
    rows: a.rows,
    formula: a.formula,
    name: a.name,
    box: Z.boxAfterAnswer(old ? old.box : 1, a.attempt, a.accepted),
    lastAt: now,
  });
  await done(tx);
}

async function all(db, store) {
  return request(db.transaction(store).objectStore(store).getAll());
}

export async function readHistory(db) {
  if (!db) return { trainings: [], answers: [], boxes: [] };
  const [trainings, answers, boxes] = await Promise.all([all(db, 'trainings'), all(db, 'answers'), all(db, 'boxes')]);
  trainings.sort((a, b) => a.started - b.started);
  return { trainings, answers, boxes };
}

function toldOf(Z, a) {
  try {
    return Z.keptVerdictText(a);
  } catch {
    return '';  // an answer the library cannot read still counts as a miss
  }
}

// The substances missed most: wrong answers counted by substance and direction,
// each with what the pupil was told most often (the library's text: the one
// shown, or for an answer kept before that was, its diagnosis's message; at a
// tie the later).
export function missedMost(Z, answers, count = 10) {
  const by = new Map();
  for (const a of answers) {
    if (a.accepted) continue;
    const key = rowsKey(a.rows);
    const entry = by.get(key) || { formula: a.formula, name: a.name, direction: a.direction, misses: 0, told: new Map() };
    const text = toldOf(Z, a);
    const told = entry.told.get(text) || { count: 0, latest: 0 };
    told.count += 1;
    told.latest = Math.max(told.latest, a.at ?? 0);
    entry.told.set(text, told);
    entry.misses += 1;
    by.set(key, entry);
  }
  const most = [...by.values()].sort((a, b) => b.misses - a.misses).slice(0, count);
  return most.map(({ told, ...m }) => {
    let message = '';
    let top = null;
    for (const [text, t] of told) {
      if (!top || t.count > top.count || (t.count === top.count && t.latest > top.latest)) {
        top = t;
        message = text;
      }
    }
    return { ...m, message };
  });
}

// The boxes as the library's choice wants them: with the trainings begun since each was last answered.
export function boxesForChoice(history) {
  const begun = history.trainings.filter((tr) => !tr.practice).map((tr) => tr.started);
  return history.boxes.map((b) => ({
    rows: b.rows,
    box: b.box,
    trainingsSince: begun.filter((s) => s > b.lastAt).length,
  }));
}

// The desktop's export: the header (with its byte order mark), then one line per answer.
// Trainings are numbered from 1 in the order they began, as the desktop's rows are.
export function csvText(Z, history) {
  const number = new Map(history.trainings.map((tr, i) => [tr.id, i + 1]));
  const header = Z.csvHeader();
  let text = header.startsWith('\uFEFF') ? header : `\uFEFF${header}`;
  for (const a of history.answers) text += Z.csvRow({ ...a, training: number.get(a.training) || 0 });
  return text;
}
