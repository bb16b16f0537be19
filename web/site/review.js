// The review of a training: settings, result, the errors by category as a chart,
// and every exercise with every answer.
import { formulaNode } from './formula.js';
import { MINUTES } from './links.js';

const LEVELS = ['kun de mest almindelige stoffer', 'godt halvdelen af de mulige stoffer', 'alle de mulige stoffer'];
const SUBSTANCES = ['kun ionforbindelser', 'kun kovalente forbindelser', 'alle neutrale stoffer'];
const TASKS = ['formel givet, navnet skrives', 'navn givet, formlen skrives', 'begge veje'];

export function settingsLines(s) {
  return [
    `Niveau ${s.level}: ${LEVELS[s.level - 1]}`,
    `Stoftype: ${SUBSTANCES[s.substanceType - 1]}`,
    `Opgavetype: ${TASKS[s.taskType - 1]}`,
    `Tid: ${MINUTES[s.time - 1]} minutter`,
  ];
}

export const RESULTS = {
  rightFirstTime: 'Rigtigt første gang',
  rightLater: 'Rigtigt senere',
  solutionShown: 'Løsningen vist',
  stopped: 'Stoppet',
};

export function resultText(e) {
  if (e.result === 'open') return e.answers.length ? 'I gang' : 'Ikke besvaret';
  return RESULTS[e.result];
}

const SVG = 'http://www.w3.org/2000/svg';
// An SVG element with its attributes and text; the results chart draws with it too.
export function svg(name, attrs, text) {
  const el = document.createElementNS(SVG, name);
  for (const [k, v] of Object.entries(attrs)) el.setAttribute(k, String(v));
  if (text !== undefined) el.textContent = text;
  return el;
}

// Wrong answers by category as horizontal bars, drawn the same on screen and paper.
export function errorChart(categories) {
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
  const spoken = shown.map((c) => `${c.name}: ${c.count}`).join(', ');
  chart.setAttribute('aria-label', `Fejl fordelt på slags: ${spoken}`);
  chart.append(svg('title', {}, `Fejl fordelt på slags: ${spoken}`));
  shown.forEach((c, i) => {
    const y = 2 + i * rowH;
    const w = Math.max(2, Math.round((c.count / max) * barW));
    chart.append(svg('text', { x: 0, y: y + 15, class: 'bar-label' }, c.name));
    chart.append(svg('rect', { x: 0, y: y + 21, width: w, height: 18, class: 'bar' }));
    chart.append(svg('text', { x: w + 6, y: y + 35, class: 'bar-count' }, String(c.count)));
  });
  box.append(chart);
  return box;
}

const HEADINGS = ['Nr.', 'Formel', 'Navn', 'Spurgt', 'Dine svar', 'Resultat', 'Point'];

function cell(row, content, className) {
  const td = document.createElement('td');
  // Named for the narrow layout, where each row is a card of its own.
  td.dataset.label = HEADINGS[row.children.length];
  if (className) td.className = className;
  if (content instanceof Node) td.append(content); else td.textContent = content ?? '';
  row.append(td);
  return td;
}

// The answers of one exercise in full: each typed answer with the verdict of a miss.
function answersNode(Z, e) {
  const list = document.createElement('ul');
  list.className = 'answers';
  for (const a of e.answers) {
    const li = document.createElement('li');
    const typed = a.typed.trim();
    if (e.rows.direction === 'formula' && typed) li.append(formulaNode(Z, typed)); else li.append(typed || '(tomt)');
    if (!a.outcome.accepted) {
      const why = document.createElement('span');
      why.className = 'verdict';
      const hint = a.outcome.hint && a.outcome.hint.text ? `. ${a.outcome.hint.text}` : '';
      why.textContent = `: ${a.outcome.verdictMessage || a.outcome.message}${hint}`;
      li.append(why);
    }
    list.append(li);
  }
  return list;
}

// One row per exercise. While an exercise is open, the answer asked for stays hidden.
export function fillTable(Z, tbody, record, { full = false } = {}) {
  const rows = record.exercises.map((e, i) => {
    const tr = document.createElement('tr');
    const open = e.result === 'open';
    const formulaAsked = e.rows.direction === 'formula';
    cell(tr, String(i + 1), 'num');
    cell(tr, open && formulaAsked ? '' : formulaNode(Z, e.formula));
    cell(tr, open && !formulaAsked ? '' : e.name);
    cell(tr, formulaAsked ? 'formel' : 'navn');
    if (full) {
      cell(tr, answersNode(Z, e));
    } else if (formulaAsked) {
      const span = document.createElement('span');
      e.answers.forEach((a, k) => {
        if (k) span.append(', ');
        const typed = a.typed.trim();
        span.append(typed ? formulaNode(Z, typed) : '');
      });
      cell(tr, span);
    } else {
      cell(tr, e.answers.map((a) => a.typed.trim()).join(', '));
    }
    cell(tr, resultText(e), `result-${e.result}`);
    cell(tr, open ? '' : record.practice ? 'Uden point' : `${e.pointsEarned} af ${e.pointsPossible}`, 'num');
    return tr;
  });
  tbody.replaceChildren(...rows);
}

export function showReview(Z, t, root) {
  const record = t.trainingRecord();
  const summary = t.summary();
  const started = new Date(record.started || Date.now());
  root.querySelector('#oversigt-dato').textContent =
    started.toLocaleDateString('da-DK', { day: 'numeric', month: 'long', year: 'numeric' });
  root.querySelector('#oversigt-indstillinger').replaceChildren(...settingsLines(record.settings).map((line) => {
    const li = document.createElement('li');
    li.textContent = line;
    return li;
  }));
  root.querySelector('#oversigt-resultat').textContent =
    `Resultat: ${summary.pointsEarned} af ${summary.pointsPossible} point · ` +
    `${summary.rightFirstTime} af ${summary.exercises} rigtige første gang`;
  root.querySelector('#fejldiagram').replaceChildren(errorChart(summary.categories));
  fillTable(Z, root.querySelector('#oversigtstabel tbody'), record, { full: true });
}
