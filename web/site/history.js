// The pupil's history in the browser's IndexedDB: every answer, each training's
// points, and each substance's box for "Øv svage stoffer". The rules (the box
// after an answer, the choice of weak substances, the CSV format) are the engine's.

const DB = 'zentora';
const VERSION = 1;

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

export async function openHistory() {
  if (!('indexedDB' in self)) return null;
  const open = indexedDB.open(DB, VERSION);
  open.onupgradeneeded = () => {
    const db = open.result;
    // Version 1: the first schema. A later version adds a step here, never changes this one.
    if (!db.objectStoreNames.contains('trainings')) db.createObjectStore('trainings', { keyPath: 'id' });
    if (!db.objectStoreNames.contains('answers')) db.createObjectStore('answers', { keyPath: 'id', autoIncrement: true });
    if (!db.objectStoreNames.contains('boxes')) db.createObjectStore('boxes', { keyPath: 'key' });
  };
  try {
    return await request(open);
  } catch {
    return null;
  }
}

export function rowsKey(rows) {
  return [rows.kind, rows.direction, rows.cation, rows.anion, rows.molecule].join('|');
}

// The learner's local time as the desktop's CSV writes it: 2026-12-15 17:04:05.
function localTime(ms) {
  const d = new Date(ms);
  const p = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())} ${p(d.getHours())}:${p(d.getMinutes())}:${p(d.getSeconds())}`;
}

// One answer, its training's points and the substance's box, in one transaction.
// opened: the history, or the promise of it while it opens. What is kept is
// read at once, so a history that opens late keeps the answer as it was given.
export async function keepAnswer(opened, Z, t, exercise, typed, outcome) {
  const record = t.record();
  const practice = record.practice;
  const id = record.started;
  const now = Date.now();
  const settings = t.settings();
  const training = {
    id,
    started: record.started,
    practice,
    weak: record.weak,
    settings: record.settings,
    exercises: record.exercises.length,
    pointsEarned: practice ? 0 : t.totalScore(),
    pointsPossible: practice ? 0 : t.totalPossible(),
  };
  const posed = record.exercises[record.exercises.length - 1];
  const rows = posed.rows;
  const answer = {
    training: id,
    time: localTime(now),
    at: now,
    practice,
    level: settings.level,
    rows,
    formula: exercise.formula,
    name: exercise.name,
    direction: exercise.direction,
    attempt: outcome.attempt,
    typed,
    accepted: outcome.accepted,
    message: outcome.verdictMessage,
    diagnosis: outcome.diagnosis,
    caret: outcome.caret,
    category: outcome.category,
    points: outcome.accepted && !practice ? outcome.possibleScore : 0,
  };
  const db = await opened;
  if (!db) return;
  const tx = db.transaction(['trainings', 'answers', 'boxes'], 'readwrite');
  const boxes = tx.objectStore('boxes');
  tx.objectStore('trainings').put(training);
  tx.objectStore('answers').add(answer);
  const key = rowsKey(rows);
  const old = await request(boxes.get(key));
  boxes.put({
    key,
    rows,
    formula: exercise.formula,
    name: exercise.name,
    box: Z.boxAfterAnswer(old ? old.box : 1, outcome.attempt, outcome.accepted),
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

// The substances missed most: wrong answers counted by substance and direction.
export function missedMost(answers, count = 10) {
  const by = new Map();
  for (const a of answers) {
    if (a.accepted) continue;
    const key = rowsKey(a.rows);
    const entry = by.get(key) || { formula: a.formula, name: a.name, direction: a.direction, misses: 0 };
    entry.misses += 1;
    by.set(key, entry);
  }
  return [...by.values()].sort((a, b) => b.misses - a.misses).slice(0, count);
}

// The boxes as the engine's choice wants them: with the trainings begun since each was last answered.
export function boxesForChoice(history) {
  const begun = history.trainings.filter((tr) => !tr.practice).map((tr) => tr.started);
  return history.boxes.map((b) => ({
    rows: b.rows,
    box: b.box,
    trainingsSince: begun.filter((s) => s > b.lastAt).length,
    lastTraining: b.lastAt,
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
