// The page of Zentora's browser edition. Every rule comes from the engine;
// this file only shows what it returns and passes on what the pupil does.
import createZentora from './zentora.js';
import { formulaNode, setFormula, spokenFormula, editedFormula } from './formula.js';
import { readLink, makeLink, MINUTES } from './links.js';
import { fillTable, showReview } from './review.js';
import { loadTopTen, placeOf, enterTopTen } from './topten.js';
import { openHistory, keepAnswer, readHistory, missedMost, boxesForChoice, csvText } from './history.js';

const $ = (id) => document.getElementById(id);

const SETTING_PAGES = [
  { id: 'felt-niveau', field: 'level', factors: 'level', help: 'svaerhed',
    buttons: ['Kun de mest almindelige stoffer', 'Godt halvdelen af de mulige stoffer', 'Frit valg mellem alle de mulige stoffer'] },
  { id: 'felt-stoftype', field: 'substanceType', factors: 'substanceType', help: 'stoftype',
    buttons: ['Kun ionforbindelser', 'Kun kovalente forbindelser', 'Alle neutrale stoffer'] },
  { id: 'felt-opgavetype', field: 'taskType', factors: 'taskType', help: 'opgave',
    buttons: ['Du får en formel og skal skrive navnet', 'Du får et navn og skal skrive formlen', 'Tilfældig vekslen mellem begge typer'] },
  { id: 'felt-tid', field: 'time', factors: null, help: 'tiden',
    buttons: ['5 minutter', '10 minutter', '15 minutter'] },
];

const state = {
  Z: null,
  t: null,
  seed: 0,
  lastTick: 0,
  outcome: null,     // the last answer's outcome for the open exercise
  timeUpShown: false,
  topTenOpen: false,
  insertMode: true,  // the formula field inserts; Insert switches to overwriting, as on the desktop
  shownEdit: '',     // what the formula preview last drew
};

function notice(text) {
  const p = document.createElement('p');
  p.textContent = text;
  $('meddelelser').append(p);
}

function announce(text) {
  // Emptied first so that the same text twice is read twice, and again after a while,
  // so that reading the page line by line does not meet the feedback twice.
  const live = $('annonce');
  live.textContent = '';
  clearTimeout(state.announceTimer);
  state.announceTimer = setTimeout(() => {
    live.textContent = text;
    state.announceTimer = setTimeout(() => { live.textContent = ''; }, 7000);
  }, 50);
}

function clockText(seconds) {
  const s = Math.max(0, seconds);
  return `Tid: ${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
}

function showOnly(section) {
  for (const id of ['start', 'oversigt', 'topti', 'historik']) $(id).hidden = id !== section;
  $('arbejde').hidden = section !== null;
}

// ---- Start settings ------------------------------------------------------

const SETTINGS_KEY = 'zentora.startindstillinger';

// The settings last chosen here, where each is a setting 1..3.
function savedSettings() {
  try {
    const saved = JSON.parse(localStorage.getItem(SETTINGS_KEY) || '{}');
    const out = {};
    for (const field of ['level', 'substanceType', 'taskType', 'time']) {
      if ([1, 2, 3].includes(saved[field])) out[field] = saved[field];
    }
    return out;
  } catch {
    return {};
  }
}

function buildSettings() {
  const factors = state.Z.settingFactors();
  for (const page of SETTING_PAGES) {
    const set = $(page.id);
    page.buttons.forEach((text, i) => {
      const label = document.createElement('label');
      label.className = 'choice';
      const input = document.createElement('input');
      input.type = 'radio';
      input.name = page.field;
      input.value = String(i + 1);
      const caption = document.createElement('span');
      caption.className = 'caption';
      caption.textContent = text;
      label.append(input, caption);
      if (page.factors) {
        const points = document.createElement('span');
        points.className = 'points';
        points.textContent = `${factors[page.factors][i]} p`;
        label.append(points);
      }
      set.append(label);
    });
    const help = document.createElement('a');
    help.href = `help/${page.help}.html`;
    help.target = '_blank';
    help.rel = 'noopener';
    help.className = 'small-link';
    help.textContent = `Hjælp om ${set.querySelector('legend').textContent.split(' – ')[0].toLowerCase()}`;
    set.append(help);
  }
}

function showSettings() {
  const s = state.t.settings();
  for (const page of SETTING_PAGES) {
    const input = document.querySelector(`input[name="${page.field}"][value="${s[page.field]}"]`);
    if (input) input.checked = true;
  }
  $('start-annuller').hidden = !state.started;
  showOnly('start');
  document.querySelector(`input[name="level"]:checked`)?.focus();
}

function applySettingsFromForm(event) {
  event.preventDefault();
  const form = new FormData($('startform'));
  const v = (k) => Number(form.get(k));
  state.t.applySettings(v('level'), v('substanceType'), v('taskType'), v('time'));
  // Remembered for the next visit, as the desktop keeps its start settings.
  try {
    localStorage.setItem(SETTINGS_KEY, JSON.stringify(state.t.settings()));
  } catch {
    // A browser that keeps nothing starts from the defaults.
  }
  state.started = true;
  showReferences(v('level'));
  showOnly(null);
  const ex = state.t.exercise();
  if (ex.state !== 'open') newExercise(); else showExercise();
  updateStatus();
}

// ---- The exercise ----------------------------------------------------------

function clearFeedback() {
  $('besked').textContent = '';
  $('besked').className = 'message';
  $('hint').hidden = true;
  $('hvorfor').hidden = true;
  $('loesning').hidden = true;
  state.outcome = null;
}

function showExercise() {
  const { Z, t } = state;
  const ex = t.exercise();
  const nameAsked = ex.direction === 'name';
  const inPractice = t.inPractice();
  $('opgave-titel').textContent = inPractice
    ? (t.record().weak ? 'Øvelse: svage stoffer' : 'Øvelse: de stoffer, du missede')
    : (nameAsked ? 'Skriv navnet' : 'Skriv formlen');
  if (ex.state === 'none') {
    $('givet-tekst').textContent = '';
    $('givet').replaceChildren();
  } else if (nameAsked) {
    $('givet-tekst').textContent = 'Formlen for stoffet er:';
    setFormula(Z, $('givet'), ex.formula);
  } else {
    $('givet-tekst').textContent = 'Navnet for stoffet er';
    $('givet').textContent = ex.name;
  }
  $('svar-label').textContent = nameAsked ? 'Skriv navnet for stoffet' : 'Skriv formlen for stoffet';
  $('svar').classList.toggle('formula-input', !nameAsked);
  $('formel-visning').hidden = nameAsked;
  $('skrivemaade').hidden = nameAsked || state.insertMode;
  const open = ex.state === 'open';
  $('svar').disabled = !open;
  $('test').disabled = !open;
  $('stop').disabled = !open;
  // A new exercise once this one is settled, as on the desktop.
  $('nyt-stof').disabled = open && (inPractice || t.secondsLeft() > 0);
  $('afslut-oevelse').hidden = !inPractice;
  $('praktik').hidden = !inPractice;
  updatePreview();
  updateStatus();
  renderTable();
}

function newExercise() {
  const { t } = state;
  if (state.topTenOpen) return;
  const result = t.newExercise();
  clearFeedback();
  $('svar').value = '';
  if (result === 'timeUp') {
    showExercise();
    openTimeUp();
    return;
  }
  if (result === 'practiceOver') {
    showExercise();
    const text = 'Øvelsen er slut: du har svaret rigtigt første gang på alle stofferne. Tryk Nyt stof for at gå videre.';
    $('besked').textContent = text;
    $('besked').className = 'message right';
    announce(text);
    t.endPractice();
    $('afslut-oevelse').hidden = true;
    $('praktik').hidden = true;
    $('nyt-stof').focus();
    return;
  }
  showExercise();
  $('svar').focus();
}

// The answer field's text, with its selection and caret while it has the focus.
function fieldState() {
  const input = $('svar');
  if (document.activeElement !== input || input.disabled) return { text: input.value, edit: null };
  const backward = input.selectionDirection === 'backward';
  const edit = { start: input.selectionStart, end: input.selectionEnd, caret: backward ? input.selectionStart : input.selectionEnd };
  return { text: input.value, edit };
}

// The answer drawn as a formula below the field, with the field's caret and
// selection while it has the focus; drawn again only when one of them changed.
function updatePreview(field = fieldState()) {
  const preview = $('formel-visning');
  if (preview.hidden) return;
  const shown = JSON.stringify([field.text, field.edit]);
  if (shown === state.shownEdit && preview.firstChild) return;
  state.shownEdit = shown;
  preview.replaceChildren(editedFormula(state.Z, field.text, field.edit));
}
const previewField = () => updatePreview();

function formulaAsked() {
  return !$('formel-visning').hidden;
}

// Typing in the formula field follows the desktop editor: the engine's buffer
// takes or ignores each character, keeps the answer within its length and
// overwrites in overwrite mode.
function typeFormula(typed) {
  const input = $('svar');
  const backward = input.selectionDirection === 'backward';
  const anchor = backward ? input.selectionEnd : input.selectionStart;
  const caret = backward ? input.selectionStart : input.selectionEnd;
  const old = input.value;
  const edit = state.Z.formulaType(old, anchor, caret, typed, state.insertMode);
  if (!edit.changed) return;
  // The preview is drawn before the field changes: the field's new selection
  // lays the page out at once, and so lays out both in one go.
  updatePreview({ text: edit.text, edit: { start: edit.caret, end: edit.caret, caret: edit.caret } });
  // Only the characters that changed are replaced: setting the whole value costs the field more.
  const text = edit.text;
  let same = 0;
  while (same < old.length && same < text.length && old[same] === text[same]) same += 1;
  let tail = 0;
  while (tail < old.length - same && tail < text.length - same && old.at(-1 - tail) === text.at(-1 - tail)) tail += 1;
  input.setRangeText(text.slice(same, text.length - tail), same, old.length - tail);
  input.setSelectionRange(edit.caret, edit.caret);
}

function beforeAnswerInput(event) {
  if (!formulaAsked() || !event.inputType.startsWith('insert')) return;
  // Enter submits; a composition cannot be cancelled and is checked once it is in.
  if (['insertLineBreak', 'insertParagraph', 'insertCompositionText'].includes(event.inputType)) return;
  event.preventDefault();
  typeFormula(event.data ?? event.dataTransfer?.getData('text/plain') ?? '');
}

function answerInput() {
  const input = $('svar');
  if (formulaAsked()) {
    // Whatever came in past beforeinput is typed again from an empty field.
    const edit = state.Z.formulaType('', 0, 0, input.value, true);
    const text = edit.changed ? edit.text : '';
    if (text !== input.value) {
      const caret = Math.min(input.selectionStart, text.length);
      input.value = text;
      input.setSelectionRange(caret, caret);
    }
  }
  updatePreview();
}

function answerKey(event) {
  if (!formulaAsked()) return;
  // A key that moves the caret is shown in the same frame; selectionchange comes a frame later.
  requestAnimationFrame(previewField);
  if (event.key !== 'Insert') return;
  event.preventDefault();
  state.insertMode = !state.insertMode;
  $('skrivemaade').hidden = state.insertMode;
  announce(state.insertMode ? 'Indsæt' : 'Overskriv');
}

function submitAnswer(event) {
  event.preventDefault();
  const { Z, t } = state;
  if (t.exercise().state !== 'open') {
    $('nyt-stof').click();
    return;
  }
  const typed = $('svar').value;
  const o = t.submit(typed);
  if (o.repeated) {
    const text = 'Svaret er ikke ændret: det tæller ikke som et nyt forsøg';
    $('besked').textContent = text;
    $('besked').className = 'message wrong';
    announce(text);
    return;
  }
  state.outcome = o;
  const asked = t.exercise();
  state.saving = keepAnswer(historyDb(), Z, t, asked, typed, o).catch(historyFailed);
  showOutcome(o, typed);
  updateStatus();
  renderTable();
}

function showOutcome(o, typed) {
  const { Z, t } = state;
  const ex = t.exercise();
  const message = $('besked');
  message.className = `message ${o.accepted ? 'right' : 'wrong'}`;
  message.replaceChildren();
  let spoken = '';
  if (o.drawnAsFormula) {
    message.append(o.lead, formulaNode(Z, o.symbol));
    spoken = `${o.lead}${spokenFormula(o.symbol)}`;
  } else {
    message.textContent = o.message;
    spoken = o.message;
  }
  const hint = o.hint;
  if (hint) {
    const line = $('hint-tekst');
    line.replaceChildren(hint.lead || '');
    if (hint.formula) line.append(formulaNode(Z, hint.formula));
    if (hint.name) line.append(hint.name);
    if (!hint.lead && hint.text) line.textContent = hint.text;
    $('hint').hidden = false;
    // The formula in the hint read as its symbols, as on the screen.
    const said = hint.lead ? `${hint.lead}${hint.formula ? spokenFormula(hint.formula) : ''}${hint.name || ''}` : hint.text;
    spoken += `. ${said || line.textContent}`;
  } else {
    $('hint').hidden = true;
  }
  if (!o.accepted && o.helpTopic) {
    $('hvorfor').href = `help/${Z.helpPage(o.helpTopic)}`;
    $('hvorfor').hidden = false;
    $('hint').hidden = false;
  }
  if (o.solutionShown) {
    const nameAsked = ex.direction === 'name';
    $('loesning-titel').textContent = nameAsked ? 'Det rigtige svar er' : 'Den rigtige formel er:';
    if (nameAsked) $('loesning-svar').textContent = ex.name; else setFormula(Z, $('loesning-svar'), ex.formula);
    $('dit-svar').textContent = o.lastDiagnosis ? `Dit svar: ${o.lastDiagnosis}` : '';
    $('loesning').hidden = false;
    spoken += `. ${$('loesning-titel').textContent} ${nameAsked ? ex.name : spokenFormula(ex.formula)}.`;
    if (o.lastDiagnosis) spoken += ` Dit svar: ${o.lastDiagnosis}`;
  }
  announce(spoken);
  if (o.settled) {
    $('svar').disabled = true;
    $('test').disabled = true;
    $('stop').disabled = true;
    $('nyt-stof').disabled = false;
    $('svar-vejledning').textContent = 'Tryk <RETUR> for at få en ny opgave';
    $('nyt-stof').focus();
  } else {
    const input = $('svar');
    // The caret as the desktop's fields place it, just before the error.
    const at = ex.direction === 'formula'
      ? state.Z.formulaCaretAfterError(typed, o.caret)
      : Math.min(state.Z.nameCaretAfterError(typed, o.caret), input.value.length);
    input.focus();
    input.setSelectionRange(at, at);
  }
}

function stopExercise() {
  state.t.stop();
  showExercise();
  $('nyt-stof').focus();
}

// ---- Status, clock and table ----------------------------------------------

// The clock updates the status four times a second: a text written only when
// it changed leaves the page's layout alone in between.
function setText(id, text) {
  const element = $(id);
  if (element.textContent !== text) element.textContent = text;
}

function updateStatus() {
  const { t } = state;
  setText('svar-vejledning', t.exercise().state === 'open'
    ? 'Tryk <RETUR> for at teste svaret' : 'Tryk <RETUR> for at få en ny opgave');
  if (t.inPractice()) {
    setText('tid', t.practiceLeft() === 0 ? 'Alle rigtige' : `${t.practiceLeft()} af ${t.practiceTotal()} tilbage`);
    setText('mulig', 'Uden point og uden tid');
    setText('total', '');
    setText('praktik', 'Øv dem, til du svarer rigtigt første gang');
    return;
  }
  const left = t.secondsLeft();
  setText('tid', left <= 0 && state.started && t.totalPossible() > 0 ? 'Tiden er gået – tryk Nyt stof' : clockText(left));
  setText('mulig', `Mulig score nu: ${t.possibleScore()}`);
  setText('total', `Totalscore: ${t.totalScore()}`);
}

function renderTable() {
  fillTable(state.Z, $('traeningstabel').querySelector('tbody'), state.t.record());
}

// The engine counts seconds; the page gives it one tick per second that has passed,
// also when the browser has slowed the timer down.
function onTimer() {
  const { t } = state;
  const now = Date.now();
  if (!t || !t.clockRunning()) {
    state.lastTick = now;
    return;
  }
  let ended = false;
  while (now - state.lastTick >= 1000 && !ended) {
    state.lastTick += 1000;
    ended = t.tick();
    if (t.secondsLeft() === 60) announce('1 minut tilbage');
  }
  if (ended) {
    state.lastTick = now;
    announce('Tiden er gået');
    showExercise();
  }
  updateStatus();
}

// ---- Time up, review, top ten ---------------------------------------------

function openReview() {
  showReview(state.Z, state.t, document);
  $('oev-besked').textContent = '';
  showOnly('oversigt');
  $('oversigt-titel').focus();
}

function openTimeUp() {
  openReview();
  state.topTenPending = true;
  $('luk-oversigt').textContent = 'Videre til top-ti-listen';
}

function closeReview() {
  showOnly(null);
  if (state.topTenPending) {
    state.topTenPending = false;
    $('luk-oversigt').textContent = 'Luk';
    openTopTen(true);
    return;
  }
  showExercise();
  $('nyt-stof').focus();
}

function renderTopTenTable() {
  const list = loadTopTen();
  $('topti-tabel').querySelector('tbody').replaceChildren(...list.map((e, i) => {
    const tr = document.createElement('tr');
    for (const text of [`${i + 1}.`, e.name, String(e.score)]) {
      const td = document.createElement('td');
      td.textContent = text;
      tr.append(td);
    }
    return tr;
  }));
}

// atEnd: the training's time is up and its total may go on the list.
function openTopTen(atEnd) {
  const { Z, t } = state;
  state.topTenOpen = true;
  state.topTenAtEnd = atEnd;
  state.nameEntered = false;
  renderTopTenTable();
  $('topti-plads').textContent = '';
  $('topti-form').hidden = true;
  if (atEnd) {
    const total = t.totalScore();
    const possible = t.totalPossible();
    $('topti-score').textContent = total > 0
      ? `Du scorede i alt ${total} point ud af ${possible} mulige. Det svarer til ${Math.round((100 * total) / Math.max(1, possible))} %`
      : 'Du har intet scoret.';
    state.place = total > 0 ? placeOf(Z, total) : 0;
    if (state.place > 0) {
      $('topti-form').hidden = false;
      $('topti-navn').value = '';
    } else if (total > 0) {
      $('topti-plads').textContent = 'Du er ikke på top-ti-listen';
    }
  } else {
    $('topti-score').textContent = '';
  }
  showOnly('topti');
  if (!$('topti-form').hidden) $('topti-navn').focus(); else $('luk-topti').focus();
}

function enterName(event) {
  event.preventDefault();
  const name = $('topti-navn').value.trim();
  if (!name || state.nameEntered) return;
  enterTopTen(state.place, name, state.t.totalScore());
  state.nameEntered = true;
  $('topti-form').hidden = true;
  const text = `Du står nu som nr. ${state.place} på top-ti-listen.`;
  $('topti-plads').textContent = text;
  announce(text);
  renderTopTenTable();
  $('luk-topti').focus();
}

function closeTopTen() {
  const { t } = state;
  state.topTenOpen = false;
  showOnly(null);
  if (state.topTenAtEnd) {
    t.closeTopTen(state.nameEntered);
    state.topTenAtEnd = false;
    state.timeUpShown = false;
    clearFeedback();
    $('svar').value = '';
  }
  showExercise();
  $('nyt-stof').focus();
}

// ---- Practice --------------------------------------------------------------

function practiseMissed() {
  const n = state.t.startMissedPractice();
  if (n === 0) {
    $('oev-besked').textContent = 'Du har ingen stoffer at øve: du har svaret rigtigt første gang på dem alle.';
    announce($('oev-besked').textContent);
    return;
  }
  state.topTenPending = false;
  $('luk-oversigt').textContent = 'Luk';
  showOnly(null);
  newExercise();
}

function endPractice() {
  state.t.endPractice();
  clearFeedback();
  showExercise();
  $('nyt-stof').focus();
}

// ---- History -----------------------------------------------------------------

// The history opens once the first exercise is up, or at the first answer if
// that comes first: an answer given before it is open is kept once it is (keepAnswer).
function historyDb() {
  state.db ??= openHistory();
  return state.db;
}

function historyFailed(error) {
  if (state.historyWarned) return;
  state.historyWarned = true;
  notice('Historikken kan ikke gemmes i denne browser; træningen fortsætter uden.');
  console.error(error);
}

function textCells(tr, texts) {
  for (const text of texts) {
    const td = document.createElement('td');
    if (text instanceof Node) td.append(text); else td.textContent = text;
    tr.append(td);
  }
}

async function openHistoryScreen() {
  await state.saving;
  // The chart's code is fetched the first time it is wanted.
  state.chart ??= await import('./results_chart.js');
  const history = await readHistory(await historyDb());
  state.history = history;
  const results = history.trainings.filter((tr) => !tr.practice && tr.pointsPossible > 0)
    .map((tr) => ({ ...tr, percent: (100 * tr.pointsEarned) / tr.pointsPossible }));
  state.results = results;
  $('resultattabel').querySelector('tbody').replaceChildren(...results.map((tr) => {
    const row = document.createElement('tr');
    const when = new Date(tr.started).toLocaleString('da-DK', { day: 'numeric', month: 'short', year: 'numeric', hour: '2-digit', minute: '2-digit' });
    textCells(row, [when, String(tr.settings.level), String(tr.exercises), `${tr.pointsEarned} af ${tr.pointsPossible}`,
      `${Math.round(tr.percent)} %`]);
    return row;
  }));
  $('missettabel').querySelector('tbody').replaceChildren(...missedMost(history.answers).map((m) => {
    const row = document.createElement('tr');
    textCells(row, [formulaNode(state.Z, m.formula), m.name, m.direction === 'formula' ? 'formel' : 'navn', String(m.misses)]);
    return row;
  }));
  $('historik-tom').hidden = history.answers.length > 0;
  $('svage-besked').textContent = '';
  $('resultater').hidden = results.length === 0;
  $('resultatgraf-tom').hidden = results.length > 0;
  $('resultatgraf-tekst').textContent = results.map((r) => `${state.chart.dayLabel(r.started)}: ${Math.round(r.percent)} %`).join(', ');
  showOnly('historik');
  delete $('resultatgraf').dataset.width;
  drawResults();
  $('historik-titel').focus();
}

// Drawn at the width the screen gives it, again when that changes.
function drawResults() {
  const box = $('resultatgraf');
  if ($('historik').hidden || !state.chart || !state.results?.length || !box.clientWidth) return;
  if (box.dataset.width === String(box.clientWidth) && box.dataset.count === String(state.results.length)) return;
  box.dataset.width = String(box.clientWidth);
  box.dataset.count = String(state.results.length);
  box.replaceChildren(state.chart.resultsChart(state.results, box.clientWidth));
}

async function practiseWeak() {
  const { Z, t } = state;
  const history = state.history || await readHistory(await historyDb());
  const rows = Z.selectWeak(boxesForChoice(history), t.settings(), 10);
  if (!rows.length) {
    $('svage-besked').textContent = 'Ingen svage stoffer at øve med disse startindstillinger lige nu.';
    announce($('svage-besked').textContent);
    return;
  }
  t.startPractice(rows, true);
  showOnly(null);
  newExercise();
}

async function exportCsv() {
  const history = await readHistory(await historyDb());
  const blob = new Blob([csvText(state.Z, history)], { type: 'text/csv;charset=utf-8' });
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = 'zentora-historik.csv';
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

// ---- Sharing ---------------------------------------------------------------

async function shareTraining() {
  const link = makeLink(window.location, state.seed, state.t.settings());
  let text;
  try {
    await navigator.clipboard.writeText(link);
    text = 'Linket til denne træning er kopieret. Alle, der åbner det, får de samme opgaver.';
  } catch {
    text = `Kopiér linket til denne træning: ${link}`;
  }
  $('meddelelser').replaceChildren();
  notice(text);
  const a = document.createElement('a');
  a.href = link;
  a.textContent = link;
  a.className = 'share-link';
  $('meddelelser').lastChild.append(' ', a);
}

// ---- Reference lists -------------------------------------------------------

function toggleLists(open) {
  const aside = $('lister');
  const show = open ?? !aside.classList.contains('open');
  aside.classList.toggle('open', show);
  $('vis-lister').setAttribute('aria-expanded', String(show));
  if (show) $('luk-lister').focus(); else $('vis-lister').focus();
}

// ---- Start -------------------------------------------------------------------

// The lists are drawn after the frame that shows the exercise (their code
// fetched then), and again only for another level.
function showReferences(level) {
  requestAnimationFrame(() => setTimeout(async () => {
    const { renderReferences } = await import('./references.js');
    renderReferences(state.Z, $('lister-indhold'), level);
  }));
}

// The engine from the code index.html began to compile, or fetched and
// compiled here if that failed (a server that does not say application/wasm).
async function startEngine() {
  const code = await self.zentoraCode;
  if (!code) return createZentora();
  return new Promise((resolve, reject) => {
    createZentora({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(code, imports).then((instance) => receive(instance), reject);
        return {};
      },
    }).then(resolve, reject);
  });
}

async function main() {
  const Z = await startEngine();
  state.Z = Z;
  const probe = new Z.Training(0);
  const defaults = { ...probe.settings(), ...savedSettings() };
  probe.delete();
  const link = readLink(window.location.search, defaults);
  link.notices.forEach(notice);
  state.seed = link.seed ?? (crypto.getRandomValues(new Uint32Array(1))[0]);
  state.t = new Z.Training(state.seed);
  const s = link.settings;
  state.t.applySettings(s.level, s.substanceType, s.taskType, s.time);

  buildSettings();
  showReferences(s.level);

  $('startform').addEventListener('submit', applySettingsFromForm);
  $('start-annuller').addEventListener('click', () => { showOnly(null); showExercise(); });
  $('svarform').addEventListener('submit', submitAnswer);
  $('svar').addEventListener('beforeinput', beforeAnswerInput);
  $('svar').addEventListener('input', answerInput);
  $('svar').addEventListener('keydown', answerKey);
  for (const type of ['select', 'selectionchange', 'keyup', 'mouseup', 'focus', 'blur']) $('svar').addEventListener(type, previewField);
  document.addEventListener('selectionchange', previewField);
  $('nyt-stof').addEventListener('click', newExercise);
  $('stop').addEventListener('click', stopExercise);
  $('afslut-oevelse').addEventListener('click', endPractice);
  $('vis-start').addEventListener('click', showSettings);
  $('vis-oversigt').addEventListener('click', openReview);
  $('vis-topti').addEventListener('click', () => openTopTen(false));
  $('luk-oversigt').addEventListener('click', closeReview);
  $('udskriv').addEventListener('click', () => window.print());
  $('oev-missede').addEventListener('click', practiseMissed);
  $('topti-form').addEventListener('submit', enterName);
  $('luk-topti').addEventListener('click', closeTopTen);
  $('del').addEventListener('click', shareTraining);
  $('vis-historik').addEventListener('click', openHistoryScreen);
  new ResizeObserver(drawResults).observe($('resultatgraf'));
  $('oev-svage').addEventListener('click', practiseWeak);
  $('eksport').addEventListener('click', exportCsv);
  $('luk-historik').addEventListener('click', () => { showOnly(null); showExercise(); $('nyt-stof').focus(); });
  $('vis-lister').addEventListener('click', () => toggleLists());
  $('luk-lister').addEventListener('click', () => toggleLists(false));
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape') return;
    if ($('lister').classList.contains('open')) toggleLists(false);
    // As in the desktop's exercise dialogs, Escape in the answer stops the exercise.
    else if (e.target === $('svar') && state.t.exercise().state === 'open') stopExercise();
  });
  $('startform').addEventListener('change', () => {
    showReferences(Number(new FormData($('startform')).get('level')));
  });

  $('indlaeser').hidden = true;
  $('indhold').hidden = false;
  state.lastTick = Date.now();
  setInterval(onTimer, 250);
  // The start settings come first; the exercise is drawn when they close,
  // as on every way back to it.
  showSettings();
  document.documentElement.dataset.ready = 'true';

  // Printing from any screen prints the review of the training so far.
  window.addEventListener('beforeprint', () => showReview(Z, state.t, document));

  // What the first exercise does not need waits until it is on the screen.
  requestAnimationFrame(() => setTimeout(() => {
    historyDb();
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  }));
}

main().catch((error) => {
  $('indlaeser').textContent = 'Programmet kunne ikke starte i denne browser.';
  console.error(error);
});
