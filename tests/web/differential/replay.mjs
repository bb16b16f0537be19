// Replays the native library's table (answer_table.cpp) through the
// WebAssembly binding's Session and compares every field the table holds
// with what the binding's view() and commands give.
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
let checks = 0;

function check(what, got, want) {
  checks += 1;
  if (JSON.stringify(got) === JSON.stringify(want)) return true;
  differences.push(`line ${lineNo}: ${what}\n    wasm:   ${JSON.stringify(got)}\n    native: ${JSON.stringify(want)}`);
  return false;
}

// The fields of a view object in the table's order, so that a field the
// table does not hold is not counted as a difference.
function pick(object, fields) {
  if (object === null || object === undefined) return object ?? null;
  const picked = {};
  for (const f of fields) picked[f] = object[f];
  return picked;
}

// What every step of the table shows: the phase, the keyboard's place, the
// status line, the instruction, "Hvorfor?", F1, the review and the top ten.
function checkShown(step, v) {
  check('phase', [v.phase, v.controls.keyboard], [step.phase, step.keyboard]);
  check('status', [v.status.time, v.status.possibleScore, v.status.totalScore], step.status);
  check('instruction', v.instruction, step.instruction);
  check('why and F1', [v.whyTopic, v.helpTopic], [step.why, step.help]);
  check('review', v.review && pick(v.review, ['result', 'close', 'practiseMissedText']), step.review);
  check('top ten', v.topTen && pick(v.topTen, ['result', 'message']), step.topTen);
}

let session = null;
// The answers the page would keep in its history since the record began.
let kept = [];
for (const line of readFileSync(tablePath, 'utf8').split('\n')) {
  lineNo += 1;
  if (!line) continue;
  const step = JSON.parse(line);
  switch (step.op) {
    case 'session':
      if (session) session.delete();
      session = new Z.Session(step.seed);
      session.openSettings();
      session.changeSettings(...step.settings);
      kept = [];
      check('settings', Object.values(session.view().settings), step.settings);
      break;
    case 'new': {
      session.nextExercise();
      const e = session.view().exercise;
      check('nextExercise', { formula: e.formula, name: e.name, possibleScore: e.possibleScore },
        { formula: step.formula, name: step.name, possibleScore: step.possibleScore });
      break;
    }
    case 'submit': {
      answers += 1;
      const judged = session.submit(step.answer);
      const v = session.view();
      if (judged) kept.push(v.lastAnswer);
      check(`judged ${JSON.stringify(step.answer)}`, judged, step.judged);
      check(`outcome of ${JSON.stringify(step.answer)}`, step.outcome ? pick(v.outcome, Object.keys(step.outcome)) : v.outcome, step.outcome);
      check('totals', [v.training.totalScore, v.training.totalPossible], [step.totalScore, step.totalPossible]);
      check('points the history keeps', [v.training.pointsEarned, v.training.pointsPossible], step.kept);
      break;
    }
    case 'stop':
      session.stop();
      break;
    case 'record': {
      const v = session.view();
      check('table', [v.table.heading, v.table.rows.map((r) => r.cells)], [step.heading, step.rows]);
      check('typed answers kept', kept.map((a) => a.typed), step.typed);
      // The CSV rows the page writes from the answers it kept.
      const csv = kept.map((a) => Z.csvRow({ ...a, training: 1, time: '2026-01-01 08:00:00' }));
      check('CSV rows', csv, step.csv);
      break;
    }
    case 'openReview':
      session.openReview();
      break;
    case 'practiseMissed':
      check('practiseMissed', session.practiseMissed(true), step.started);
      if (step.started) kept = [];
      break;
    case 'endPractice':
      session.endPractice();
      kept = [];
      break;
    case 'closeReview':
      session.closeReview();
      break;
    case 'tick': {
      const said = [];
      for (let i = 0; i < step.count; i++) {
        const text = session.tick();
        if (text) said.push(text);
      }
      check('seconds left', session.view().secondsLeft, step.secondsLeft);
      check('what the clock said', said, step.said);
      break;
    }
    case 'openTopTen':
      session.openTopTen();
      break;
    case 'name':
      check('top-ten name', session.enterTopTenName(step.text), step.entered ? 'entered' : 'notAllowed');
      break;
    case 'closeTopTen':
      session.closeTopTen();
      kept = [];
      break;
    default:
      differences.push(`line ${lineNo}: unknown step ${step.op}`);
  }
  if ('phase' in step) checkShown(step, session.view());
  if (differences.length >= 5) break;
}
if (session) session.delete();

// The edge itself: what a learner types arrives as the desktop's field
// passes it on, and comes back in the kept answer as UTF-8.
{
  const cases = [
    ['æøåÆØÅ', 'æøåÆØÅ'],
    ['Fe₂O₃', 'Fe2O3'],            // subscript digits are the counts they stand for
    ['Li⁺F⁻', 'Li+F-'],            // superscript signs the signs
    ['Ca⁴', 'Ca?'],                // anything else one '?' per character, so the caret stays right
    ['natriumchłorid', 'natriumchlorid'],  // a letter with a diacritic code page 1252 lacks
    ['Ω😀中', '???'],
    ['a\u2212b\u2003c', 'a-b c'],  // the minus sign and an em space
    ['é\u0301€', 'é?€'],
  ];
  const s = new Z.Session(1);
  const got = [];
  for (const [typed] of cases) {
    if (s.view().exercise?.state !== 'open') s.nextExercise();
    got.push(s.submit(typed) ? s.view().lastAnswer.typed : null);
  }
  check('the edge of code page 1252', got, cases.map(([, want]) => want));
  s.delete();
}

for (const d of differences.slice(0, 5)) console.error(d);
const failed = differences.length;
console.log(`wasm engine against native: ${answers} answers compared, ${failed ? 'differences found' : 'no differences'}`);
console.log(`web-differential: ${checks - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
