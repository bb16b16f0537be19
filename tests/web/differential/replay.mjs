// Replays the native engine's table (answer_table.cpp) through the
// WebAssembly binding and compares every field the page shows.
// Usage: node replay.mjs NODE_BUILD/zentora.js TABLE.jsonl
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

const [modulePath, tablePath] = process.argv.slice(2);
const require = createRequire(import.meta.url);
const createZentora = require(resolve(modulePath));
const Z = await createZentora();

const differences = [];
let answers = 0;
let lineNo = 0;

function same(a, b) {
  return JSON.stringify(a) === JSON.stringify(b);
}

let checks = 0;
function check(what, got, want) {
  checks += 1;
  if (same(got, want)) return true;
  differences.push(`line ${lineNo}: ${what}\n    wasm:   ${JSON.stringify(got)}\n    native: ${JSON.stringify(want)}`);
  return false;
}

// The outcome's fields in the native table's order, so that an extra field
// of the binding does not count as a difference.
function pick(outcome, fields) {
  const picked = {};
  for (const f of fields) picked[f] = outcome[f];
  return picked;
}

let t = null;
for (const line of readFileSync(tablePath, 'utf8').split('\n')) {
  lineNo += 1;
  if (!line) continue;
  const step = JSON.parse(line);
  switch (step.op) {
    case 'training':
      if (t) t.delete();
      t = new Z.Training(step.seed);
      check('applySettings', t.applySettings(...step.settings), step.restarted);
      check('settings', Object.values(t.settings()),
        [step.settings[0], step.settings[1], step.settings[2], step.settings[3]]);
      break;
    case 'new': {
      const result = t.newExercise();
      const e = t.exercise();
      check('newExercise', { result, formula: e.formula, name: e.name, possibleScore: t.possibleScore() },
        { result: step.result, formula: step.formula, name: step.name, possibleScore: step.possibleScore });
      break;
    }
    case 'submit': {
      answers += 1;
      const out = t.submit(step.answer);
      check(`submit ${JSON.stringify(step.answer)}`, pick(out, Object.keys(step.expect)), step.expect);
      check('totals', [t.totalScore(), t.totalPossible()], [step.totalScore, step.totalPossible]);
      break;
    }
    case 'stop':
      t.stop();
      break;
    case 'record': {
      const typed = t.record().exercises.flatMap((e) => e.answers.map((a) => a.typed));
      check('typed answers in the record', typed, step.typed);
      // The CSV rows the page writes from the record.
      const record = t.record();
      const csv = record.exercises.flatMap((e) => e.answers.map((a, i) => Z.csvRow({
        training: 1, time: '2026-01-01 08:00:00', practice: record.practice, level: e.settings.level, rows: e.rows,
        attempt: i + 1, typed: a.typed, accepted: a.outcome.accepted, diagnosis: a.outcome.diagnosis,
        caret: a.outcome.caret, category: a.outcome.category,
        points: a.outcome.accepted ? a.outcome.possibleScore : 0,
      })));
      check('CSV rows', csv, step.csv);
      break;
    }
    case 'missedPractice':
      check('startMissedPractice', t.startMissedPractice(), step.total);
      break;
    case 'endPractice':
      t.endPractice();
      break;
    case 'tick': {
      let ended = false;
      for (let i = 0; i < step.count; i++) ended = t.tick();
      check('tick', [ended, t.secondsLeft()], [step.ended, step.secondsLeft]);
      break;
    }
    case 'closeTopTen':
      check('closeTopTen', t.closeTopTen(false), step.restarted);
      break;
    default:
      differences.push(`line ${lineNo}: unknown step ${step.op}`);
  }
  if (differences.length >= 5) break;
}
if (t) t.delete();

// The edge itself: what a learner types arrives as the desktop's field
// passes it on, and comes back in the record as UTF-8.
{
  const cases = [
    ['æøåÆØÅ', 'æøåÆØÅ'],
    ['Fe₂O₃', 'Fe?O?'],            // one '?' per character, so the caret stays right
    ['natriumchłorid', 'natriumchlorid'],  // a letter with a diacritic code page 1252 lacks
    ['Ω😀中', '???'],
    ['a\u2212b\u2003c', 'a-b c'],  // the minus sign and an em space
    ['é\u0301€', 'é?€'],
  ];
  const e = new Z.Training(1);
  const got = [];
  for (const [typed] of cases) {
    if (e.exercise().state !== 'open') e.newExercise();
    e.submit(typed);
    const answers = e.record().exercises.at(-1).answers;
    got.push(answers.at(-1).typed);
  }
  check('the edge of code page 1252', got, cases.map(([, want]) => want));
  e.delete();
}

for (const d of differences.slice(0, 5)) console.error(d);
const failed = differences.length;
console.log(`wasm engine against native: ${answers} answers compared, ${failed ? 'differences found' : 'no differences'}`);
console.log(`web-differential: ${checks - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
