// The review of a training, as the session gives it: the settings it ran
// with, its result line, the wrong answers by category as a chart, and every
// exercise with every answer. Printed from any screen.
import { $, setText, ask, announce } from './page.js';
import { formulaNode } from './formula.js';
import { tableRow, clearAnswer } from './exercise.js';
import { svg } from './svg.js';

// Wrong answers by category as horizontal bars, drawn the same on screen and paper.
function errorChart(categories) {
  const shown = categories.filter((c) => c.count > 0);
  const box = document.createElement('div');
  if (shown.length === 0) {
    const p = document.createElement('p');
    p.textContent = 'Ingen forkerte svar.';
    box.append(p);
    return box;
  }
  // The label above its bar, so that long category names fit on a phone too.
  const rowH = 46, barW = 330, width = 400;
  const max = Math.max(...shown.map((c) => c.count));
  const chart = svg('svg', { viewBox: `0 0 ${width} ${shown.length * rowH + 4}`, role: 'img', class: 'bars' });
  const spoken = shown.map((c) => `${c.label}: ${c.count}`).join(', ');
  chart.setAttribute('aria-label', `Fejl fordelt på slags: ${spoken}`);
  chart.append(svg('title', {}, `Fejl fordelt på slags: ${spoken}`));
  shown.forEach((c, i) => {
    const y = 2 + i * rowH;
    const w = Math.max(2, Math.round((c.count / max) * barW));
    chart.append(svg('text', { x: 0, y: y + 15, class: 'bar-label' }, c.label));
    chart.append(svg('rect', { x: 0, y: y + 21, width: w, height: 18, class: 'bar' }));
    chart.append(svg('text', { x: w + 6, y: y + 35, class: 'bar-count' }, String(c.count)));
  });
  box.append(chart);
  return box;
}

// The answers of one exercise in full: each as typed, a miss with what it was told.
function answersNode(Z, row) {
  const list = document.createElement('ul');
  list.className = 'answers';
  for (const a of row.answers) {
    const li = document.createElement('li');
    const typed = a.typed.trim();
    li.append(row.direction === 'formula' ? formulaNode(Z, typed) : typed);
    if (!a.outcome.accepted) {
      const why = document.createElement('span');
      why.className = 'verdict';
      why.textContent = `: ${a.verdict}`;
      li.append(why);
    }
    list.append(li);
  }
  return list;
}

let app = null;
// The file the review's training was handed in as: {started, file}.
let handedIn = null;

// "Aflever…": the pupil's name, then the training as a file to hand in,
// named as the library names it.
function handIn() {
  const dialog = $('aflevering');
  const name = $('aflevering-navn');
  name.value ||= localStorage.getItem('zentora-navn') ?? '';
  dialog.returnValue = '';
  dialog.addEventListener('close', () => {
    $('aflever').focus();
    const pupil = name.value.trim();
    if (dialog.returnValue !== 'gem' || !pupil) return;
    localStorage.setItem('zentora-navn', pupil);
    const review = app.session.review();
    const day = new Date(review.started);
    const file = app.Z.handInFileName(pupil, day.getFullYear(), day.getMonth() + 1, day.getDate());
    const blob = new Blob([app.session.handIn(pupil, app.seed)], { type: 'application/json' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = file;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    handedIn = { started: review.started, file };
    shownReview = '';
    render(app.view.review);
    announce(`Træningen er gemt som ${file}`);
  }, { once: true });
  dialog.showModal();
  name.select();
}
let shownReview = '';

// review: the view's review, or the session's review() for a printout.
export function render(review) {
  if (!review) return;
  const key = JSON.stringify(review);
  if (key === shownReview) return;
  shownReview = key;
  const Z = app.Z;
  setText($('oversigt-dato'), new Date(review.started).toLocaleDateString('da-DK', { day: 'numeric', month: 'long', year: 'numeric' }));
  $('oversigt-indstillinger').replaceChildren(...review.settingsLines.map((line) => {
    const li = document.createElement('li');
    li.textContent = line;
    return li;
  }));
  setText($('oversigt-resultat'), review.result);
  const given = handedIn?.started === review.started ? handedIn.file : '';
  setText($('oversigt-afleveret'), given && `Afleveret som »${given}«.`);
  $('oversigt-afleveret').hidden = !given;
  $('fejldiagram').replaceChildren(errorChart(review.categories));
  $('oversigtstabel').querySelector('tbody').replaceChildren(...review.rows.map((row) =>
    tableRow(Z, row, row.answers.length ? answersNode(Z, row) : null)));
  setText($('oev-besked'), review.practiseMissedText);
  $('oev-missede').disabled = !review.practiseMissed;
  setText($('luk-oversigt'), review.close);
}

export function focus() {
  $('oversigt-titel').focus();
}

// A practice round pauses a running training only when the pupil agrees:
// null when not. command(session, pauseAgreed) starts it and gives whether
// (or how many) it holds; what was typed in the exercise beneath goes only
// once a round has started.
export async function practise(command) {
  const asks = app.view.controls.practiceAsksFirst;
  if (asks && !(await ask(app.view.pauseQuestion))) return null;
  let started = 0;
  app.act((s) => {
    started = command(s, asks);
    if (started) clearAnswer();
  });
  return started;
}

export function setUp(appState) {
  app = appState;
  $('oev-missede').addEventListener('click', () => practise((s, agreed) => s.practiseMissed(agreed)));
  $('udskriv').addEventListener('click', () => window.print());
  $('aflever').addEventListener('click', handIn);
  $('luk-oversigt').addEventListener('click', () => app.act((s) => s.closeReview()));
  // Printing from any screen prints the review of the training so far.
  window.addEventListener('beforeprint', () => render(app.session.review()));
  window.addEventListener('afterprint', () => render(app.view.review));
}
