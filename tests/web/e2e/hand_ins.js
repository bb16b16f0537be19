// Hand-ins as a class would make them: scripted trainings played through the
// WebAssembly engine in node, each written by the session's handIn. The
// class test and the class benchmark read them.
import { createRequire } from 'node:module';
import { join } from 'node:path';

// The engines for node of a build of the browser edition (build-web): the
// pupil's, and the class view's.
export async function engine(build, name = 'zentora.js') {
  const load = createRequire(join(build, 'web', 'node', 'package.json'));
  return load(join(build, 'web', 'node', name))();
}
export const classEngine = (build) => engine(build, 'zentora_class.js');

// The training the teacher gave the class; the first pupils take it.
export const TEACHER = { seed: 2024, settings: { level: 2, substanceType: 3, taskType: 3, time: 2 } };
export const TEACHER_LINK = 'https://skole.example/zentora/?seed=2024&niveau=2&stoftype=3&opgavetype=3&tid=10';
const OWN = { level: 1, substanceType: 1, taskType: 3, time: 1 };

export const WRONG = { name: ['qqq', 'qqqx', 'qqqy'], formula: ['Qq', 'Qq2', 'Qq3'] };

const NAMES = ['Ada', 'Bo', 'Cecilie', 'Dennis', 'Ebba', 'Frederik', 'Gustav', 'Hannah', 'Ida', 'Jonas',
  'Karla', 'Lukas', 'Maja', 'Noah', 'Olivia', 'Pelle', 'Rasmus', 'Sofie', 'Tobias', 'Ulla',
  'Victor', 'William', 'Yasmin', 'Zenia', 'Ærbo', 'Øjvind', 'Åse', 'Emil', 'Freja', 'Malthe'];

export function pupilName(i) {
  return i < NAMES.length ? NAMES[i] : `${NAMES[i % NAMES.length]} ${Math.floor(i / NAMES.length) + 1}`;
}

// How pupil i answers exercise k: 0 right at once, 1 one miss, 3 three misses
// (the solution shown). The first ten miss their first exercise once.
function misses(i, k) {
  if (k === 0 && i < 10) return 1;
  return [0, 1, 3, 0][(i + k) % 4];
}

// -> [{pupil, seed, follows, text, exercises: [{formula, name, direction, typed: [{text, accepted}]}],
//      pointsEarned, pointsPossible, rightFirstTime, ended, result, settingsLines}]
export function classHandIns(Z, count = 30) {
  const out = [];
  for (let i = 0; i < count; i++) {
    const follows = i < 20;
    const seed = follows ? TEACHER.seed : 5000 + i;
    const session = new Z.Session(seed, follows ? TEACHER.settings : OWN);
    const exercises = [];
    let rightFirstTime = 0;
    for (let k = 0; k < 3 + (i % 4); k++) {
      session.nextExercise();
      const e = session.view().exercise;
      const typed = [];
      const wrong = misses(i, k);
      for (let m = 0; m < wrong; m++) {
        session.submit(WRONG[e.direction][m]);
        typed.push({ text: WRONG[e.direction][m], accepted: false });
      }
      if (wrong < 3) {
        const right = e.direction === 'name' ? e.name : e.formula;
        session.submit(right);
        typed.push({ text: right, accepted: true });
      }
      if (wrong === 0) rightFirstTime++;
      exercises.push({ formula: e.formula, name: e.name, direction: e.direction, typed });
    }
    const v = session.view();
    const review = session.review();
    out.push({
      pupil: pupilName(i), seed, follows, exercises, rightFirstTime, ended: exercises.length,
      pointsEarned: v.training.pointsEarned, pointsPossible: v.training.pointsPossible,
      result: review.result, settingsLines: review.settingsLines,
      text: session.handIn(pupilName(i), seed),
    });
    session.delete();
  }
  return out;
}
