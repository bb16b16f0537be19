// The time of judging one answer through the binding, and of the view the
// page draws after it. A browser's clock is coarse (100 µs without
// cross-origin isolation), so answers are timed in batches: many trainings
// each pose an exercise (untimed), then one answer to each is timed
// together, then the view of each. The median of the batches' mean per
// answer; the views grow with the training's table (up to 40 rows).
export function judgeTimes(Z, now, batches = 40, size = 250) {
  const trainings = [];
  for (let i = 0; i < size; i++) {
    trainings.push(new Z.Session(2024 + i, { level: 3, substanceType: 3, taskType: 3, time: 3 }));
  }
  const slip = (s) => (s.length > 2 ? s.slice(0, 1) + s.slice(2) : s + 'x');
  const means = [];
  const views = [];
  const byKind = [[], []];
  for (let b = 0; b < batches; b++) {
    const answers = trainings.map((t) => {
      t.nextExercise();
      const e = t.view().exercise;
      const right = e.direction === 'name' ? e.name : e.formula;
      // Wrong and right answers in turn: a slip of the answer, or the answer.
      return b % 2 === 0 ? slip(right) : right;
    });
    const start = now();
    for (let i = 0; i < size; i++) trainings[i].submit(answers[i]);
    const mean = (now() - start) / size;
    means.push(mean);
    byKind[b % 2].push(mean);
    const drawn = now();
    for (let i = 0; i < size; i++) trainings[i].view();
    views.push((now() - drawn) / size);
  }
  for (const t of trainings) t.delete();
  const median = (xs) => xs.sort((a, b) => a - b)[xs.length >> 1];
  return { median: median(means), max: Math.max(...means), wrong: median(byKind[0]), right: median(byKind[1]),
    view: median(views), answers: batches * size };
}
