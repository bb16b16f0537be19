// "Klassens resultater": the teacher opens the pupils' hand-ins and sees the
// class. The files are read here and handed to the library whole; the table,
// the errors, the substances missed and the spreadsheet's text are the
// library's. Nothing leaves the browser.
import { $, announce } from './page.js';
import { formulaNode, piecesNode } from './formula.js';
import { errorChart } from './review.js';

const ADDRESS = '#klasse';

let app = null;
let results = null;
let view = null;
// The column the table is sorted by and which way; the library's order until one is chosen.
let sortColumn = 0;
let descending = false;

function cell(tag, content, className) {
  const el = document.createElement(tag);
  if (content instanceof Node) el.append(content); else el.textContent = content;
  if (className) el.className = className;
  return el;
}

// The class view's engine, a module of its own: fetched when the screen first opens.
let engine = null;
function classEngine() {
  engine ??= import('./klasse/zentora_class.js').then((module) => module.default()).catch((error) => {
    engine = null;
    $('klasse-meddelelser').replaceChildren(cell('p', 'Klassens resultater kunne ikke indlæses. Prøv igen.', 'problem'));
    throw error;
  });
  return engine;
}

async function classResults() {
  const Z = await classEngine();
  results ??= new Z.ClassResults();
  return results;
}

// ---- Reading the files ------------------------------------------------------

async function addFiles(fileList) {
  const files = [...fileList];
  if (files.length === 0) return;
  const read = await Promise.all(files.map(async (f) => ({ name: f.name, text: await f.text() })));
  const notices = (await classResults()).add(read);
  const before = view?.count ?? 0;
  refresh();
  const loaded = view.count - before;
  const lines = [`${loaded} ${loaded === 1 ? 'aflevering' : 'afleveringer'} indlæst.`, ...notices];
  // A live region: read out as it is written.
  $('klasse-meddelelser').replaceChildren(...lines.map((text, i) => cell('p', text, i > 0 ? 'problem' : '')));
}

async function useLink(event) {
  event.preventDefault();
  const problem = (await classResults()).setLink($('klasse-link').value);
  $('klasse-link-fejl').textContent = problem;
  $('klasse-link').setAttribute('aria-invalid', String(Boolean(problem)));
  refresh();
  if (problem) announce(problem);
}

function clearAll() {
  results?.delete();
  results = null;
  view = null;
  $('klasse-link').value = '';
  $('klasse-link-fejl').textContent = '';
  $('klasse-meddelelser').replaceChildren();
  $('klasse-fil').value = '';
  refresh();
  $('klasse-fil').focus();
}

// ---- The class --------------------------------------------------------------

function refresh() {
  view = results ? results.view() : null;
  const any = Boolean(view && view.count > 0);
  $('klasse-tom').hidden = any;
  $('klasse-resultater').hidden = !any;
  $('klasse-elev').hidden = true;
  if (!any) return;
  if (sortColumn >= view.columns.length) sortColumn = 0;
  renderTable();
  $('klasse-fejl').replaceChildren(errorChart(view.categories));
  renderMissed();
}

function renderTable() {
  const head = $('klassetabel').querySelector('thead tr');
  head.replaceChildren(...view.columns.map((column, i) => {
    const th = document.createElement('th');
    th.scope = 'col';
    if (column.number) th.className = 'num';
    if (i === sortColumn) th.setAttribute('aria-sort', descending ? 'descending' : 'ascending');
    const button = cell('button', column.heading, 'sort');
    button.type = 'button';
    button.addEventListener('click', () => sortBy(i));
    th.append(button);
    return th;
  }));
  // The library's order breaks ties, so that a sort is the same every time.
  const rows = view.rows.map((row, order) => ({ row, order }));
  const sign = descending ? -1 : 1;
  rows.sort((a, b) => sign * (a.row.cells[sortColumn].sort - b.row.cells[sortColumn].sort) || a.order - b.order);
  $('klassetabel').querySelector('tbody').replaceChildren(...rows.map(({ row }) => {
    const tr = document.createElement('tr');
    row.cells.forEach((c, i) => {
      const td = cell('td', c.text, view.columns[i].number ? 'num' : '');
      td.dataset.label = view.columns[i].heading;
      if (view.columns[i].key === 'pupil') {
        const button = cell('button', c.text, 'link-button');
        button.type = 'button';
        button.append(cell('span', ' – se træningen', 'visually-hidden'));
        button.addEventListener('click', () => showPupil(row.handIn));
        td.replaceChildren(button);
      }
      tr.append(td);
    });
    return tr;
  }));
}

function sortBy(column) {
  descending = column === sortColumn ? !descending : false;
  sortColumn = column;
  renderTable();
  $('klassetabel').querySelectorAll('thead button')[column].focus();
}

// An answer as typed: a formula drawn as the page draws formulas.
function typedNode(direction, typed) {
  return direction === 'formula' && typed ? formulaNode(app.Z, typed) : document.createTextNode(typed);
}

// What the program told the pupil: the message and the hint beneath it.
function toldNode(shown) {
  const span = cell('span', '', 'verdict');
  span.append(': ', piecesNode(app.Z, shown.messagePieces));
  if (shown.hint) span.append(' ', piecesNode(app.Z, shown.hintPieces));
  return span;
}

function renderMissed() {
  $('klasse-missede-tom').hidden = view.missed.length > 0;
  $('klasse-missede').replaceChildren(...view.missed.map((m) => {
    const li = document.createElement('li');
    const title = cell('p', formulaNode(app.Z, m.formula), 'missed-title');
    title.append(` ${m.name} `, cell('span', `(${m.askedText} spurgt)`, 'muted'));
    const counts = cell('p', `${m.pupils} ${m.pupils === 1 ? 'elev' : 'elever'}, ${m.wrongAnswers} forkerte svar. Typiske svar:`, 'muted');
    const typical = document.createElement('ul');
    typical.className = 'answers';
    for (const t of m.typical) {
      const item = document.createElement('li');
      item.append(typedNode(m.direction, t.typed), ` (${t.count}×)`, toldNode(t));
      typical.append(item);
    }
    li.append(title, counts, typical);
    return li;
  }));
}

// ---- One pupil ----------------------------------------------------------------

function showPupil(index) {
  const p = results.pupil(index);
  $('klasse-elev-titel').textContent = `${p.pupil}, ${p.date}`;
  $('klasse-elev-fil').textContent = `${p.file} (${p.program})`;
  $('klasse-elev-indstillinger').replaceChildren(...p.settingsLines.map((line) => cell('li', line)));
  $('klasse-elev-resultat').textContent = p.result;
  $('klasse-elev-fejl').replaceChildren(errorChart(p.categories));
  const headings = [...$('elevtabel').querySelectorAll('thead th')].map((th) => th.textContent);
  $('elevtabel').querySelector('tbody').replaceChildren(...p.exercises.map((e) => {
    const tr = document.createElement('tr');
    const [number, formula, name, asked, result, points] = e.cells;
    const answers = document.createElement('ul');
    answers.className = 'answers';
    for (const a of e.answers) {
      const li = cell('li', typedNode(e.direction, a.typed));
      if (!a.accepted) li.append(toldNode(a));
      answers.append(li);
    }
    const cells = [cell('td', number, 'num'), cell('td', formula ? formulaNode(app.Z, formula) : ''), cell('td', name),
      cell('td', asked), cell('td', answers), cell('td', result, `result-${e.result}`), cell('td', points, 'num')];
    cells.forEach((td, i) => { td.dataset.label = headings[i]; });
    tr.append(...cells);
    return tr;
  }));
  $('klasse-resultater').hidden = true;
  $('klasse-elev').hidden = false;
  $('klasse-elev-titel').focus();
}

function backToClass() {
  $('klasse-elev').hidden = true;
  $('klasse-resultater').hidden = false;
  $('klasse-tabel-titel').focus();
}

// ---- Out of the page ------------------------------------------------------------

function exportCsv() {
  const blob = new Blob([results.csv()], { type: 'text/csv;charset=utf-8' });
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = 'klassens-resultater.csv';
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

// ---- The screen ----------------------------------------------------------------

function open() {
  // The session's start settings give way: a teacher came for the class.
  if (app.view.phase === 'choosingSettings') app.act((s) => s.cancelSettings());
  else if (app.view.phase === 'review') app.act((s) => s.closeReview());
  else if (app.view.phase === 'topTen') app.act((s) => s.closeTopTen());
  app.showScreen('class');
  classEngine().catch(() => {});
}

function close() {
  if (window.location.hash === ADDRESS) history.replaceState(null, '', window.location.pathname + window.location.search);
  app.showScreen(null);
}

function followAddress() {
  if (window.location.hash === ADDRESS) open();
  else if (app.pageScreen === 'class') app.showScreen(null);
}

export function focus() {
  $('klasse-titel').focus();
}

export function setUp(appState) {
  app = appState;
  $('vis-klasse').addEventListener('click', (event) => {
    event.preventDefault();
    if (window.location.hash !== ADDRESS) history.pushState(null, '', ADDRESS);
    open();
  });
  window.addEventListener('popstate', followAddress);
  window.addEventListener('hashchange', followAddress);
  $('klasse-fil').addEventListener('change', (event) => addFiles(event.target.files));
  $('klasse-link-form').addEventListener('submit', useLink);
  $('klasse-csv').addEventListener('click', exportCsv);
  $('klasse-udskriv').addEventListener('click', () => window.print());
  $('klasse-ryd').addEventListener('click', clearAll);
  $('luk-klasse').addEventListener('click', close);
  $('klasse-elev-tilbage').addEventListener('click', backToClass);
  $('klasse-elev-udskriv').addEventListener('click', () => window.print());
  // Files dropped anywhere while the screen is up; elsewhere the browser would open them.
  const dropping = (event) => app.pageScreen === 'class' && event.dataTransfer?.types.includes('Files');
  document.addEventListener('dragover', (event) => {
    if (!dropping(event)) return;
    event.preventDefault();
    $('klasse-filer').classList.add('over');
  });
  document.addEventListener('dragleave', (event) => {
    if (!event.relatedTarget) $('klasse-filer').classList.remove('over');
  });
  document.addEventListener('drop', (event) => {
    if (!dropping(event)) return;
    event.preventDefault();
    $('klasse-filer').classList.remove('over');
    addFiles(event.dataTransfer.files);
  });
  // A printout of the class view is the class, not the review.
  window.addEventListener('beforeprint', () => document.body.classList.toggle('print-class', app.pageScreen === 'class'));
}

// A bookmarked address opens the class at once.
export function openFromAddress() {
  if (window.location.hash === ADDRESS) open();
}
