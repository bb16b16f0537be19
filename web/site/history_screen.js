// The history screen: the results over time, the substances missed most,
// "Øv svage stoffer" and the CSV export. It is the page's own screen over
// the session: the training goes on beneath it.
import { $, announce } from './page.js';
import { formulaNode } from './formula.js';
import { readHistory, missedMost, boxesForChoice, csvText } from './history.js';
import { practise } from './review.js';

let app = null;
let chart = null;
let results = [];
let history = null;

function textCells(tr, texts) {
  for (const text of texts) {
    const td = document.createElement('td');
    if (text instanceof Node) td.append(text); else td.textContent = text;
    tr.append(td);
  }
}

// Drawn at the width the screen gives it, again when that changes.
function drawResults() {
  const box = $('resultatgraf');
  if ($('historik').hidden || !chart || !results.length || !box.clientWidth) return;
  if (box.dataset.width === String(box.clientWidth) && box.dataset.count === String(results.length)) return;
  box.dataset.width = String(box.clientWidth);
  box.dataset.count = String(results.length);
  box.replaceChildren(chart.resultsChart(results, box.clientWidth));
}

async function open() {
  await app.saving;
  // The chart's code is fetched the first time it is wanted.
  chart ??= await import('./results_chart.js');
  history = await readHistory(await app.historyDb());
  results = history.trainings.filter((tr) => !tr.practice && tr.pointsPossible > 0)
    .map((tr) => ({ ...tr, percent: (100 * tr.pointsEarned) / tr.pointsPossible }));
  $('resultattabel').querySelector('tbody').replaceChildren(...results.map((tr) => {
    const row = document.createElement('tr');
    const when = new Date(tr.started).toLocaleString('da-DK', { day: 'numeric', month: 'short', year: 'numeric', hour: '2-digit', minute: '2-digit' });
    textCells(row, [when, String(tr.settings.level), String(tr.exercises), `${tr.pointsEarned} af ${tr.pointsPossible}`,
      `${Math.round(tr.percent)} %`]);
    return row;
  }));
  $('missettabel').querySelector('tbody').replaceChildren(...missedMost(app.Z, history.answers).map((m) => {
    const row = document.createElement('tr');
    textCells(row, [formulaNode(app.Z, m.formula), m.name, m.direction === 'formula' ? 'formel' : 'navn', String(m.misses),
      m.message]);
    return row;
  }));
  $('historik-tom').hidden = history.answers.length > 0;
  $('svage-besked').textContent = '';
  $('resultater').hidden = results.length === 0;
  $('resultatgraf-tom').hidden = results.length > 0;
  $('resultatgraf-tekst').textContent = results.map((r) => `${chart.dayLabel(r.started)}: ${Math.round(r.percent)} %`).join(', ');
  delete $('resultatgraf').dataset.width;
  app.showScreen('history');
  drawResults();
}

async function practiseWeak() {
  const count = await practise((s, agreed) => s.practiseWeak(boxesForChoice(history), agreed));
  if (count === null) return;
  if (count > 0) {
    app.showScreen(null);
  } else {
    $('svage-besked').textContent = 'Ingen svage stoffer at øve med disse startindstillinger lige nu.';
    announce($('svage-besked').textContent);
  }
}

async function exportCsv() {
  const kept = await readHistory(await app.historyDb());
  const blob = new Blob([csvText(app.Z, kept)], { type: 'text/csv;charset=utf-8' });
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = 'zentora-historik.csv';
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

export function focus() {
  $('historik-titel').focus();
}

export function setUp(appState) {
  app = appState;
  $('vis-historik').addEventListener('click', open);
  new ResizeObserver(drawResults).observe($('resultatgraf'));
  $('oev-svage').addEventListener('click', practiseWeak);
  $('eksport').addEventListener('click', exportCsv);
  $('luk-historik').addEventListener('click', () => app.showScreen(null));
}
