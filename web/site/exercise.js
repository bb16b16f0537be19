// The exercise screen: the exercise posed, the answer field, the feedback on
// the last answer, the status line and the table of the training so far, all
// drawn from the session's view. The formula field types as the desktop's
// formula editor: the library's buffer decides each character.
import { $, setText, announce } from './page.js';
import { formulaNode, piecesNode, setFormula, spokenFormula, editedFormula } from './formula.js';

let app = null;
let insertMode = true;  // the formula field inserts; Insert switches to overwriting, as on the desktop
let shownEdit = '';     // what the formula preview last drew
let shownTable = '';    // the table last drawn
let shownFeedback = ''; // the feedback last drawn
let formulaAsked = false;
const touchScreen = matchMedia('(pointer: coarse)');
// The library's notice on a character it cannot read, shown beneath the
// answer until the answer changes or the session is told something.
let refused = '';

// Whether the view has an exercise to show: one open or settled, not one stopped.
export function exerciseShown(v) {
  return v.exercise !== null && (v.exercise.state === 'open' || v.exercise.state === 'settled');
}

// ---- The formula field -------------------------------------------------------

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
  if (shown === shownEdit && preview.firstChild) return;
  shownEdit = shown;
  preview.replaceChildren(editedFormula(app.Z, field.text, field.edit));
}
const previewField = () => updatePreview();

// The notice goes once the answer changes.
function forgetRefusal() {
  if (!refused) return;
  refused = '';
  render(app.view);
}

// Whether the text holds a character the program cannot read: if so it is
// not taken, and the line beneath the answer names it.
function refuseForeign(text) {
  const notice = app.Z.foreignCharacterNotice(text);
  if (!notice) return false;
  refused = notice;
  setText($('svar-vejledning'), notice);
  announce(notice);
  return true;
}

function typeFormula(typed) {
  if (refuseForeign(typed)) return;
  forgetRefusal();
  const input = $('svar');
  const backward = input.selectionDirection === 'backward';
  const anchor = backward ? input.selectionEnd : input.selectionStart;
  const caret = backward ? input.selectionStart : input.selectionEnd;
  const old = input.value;
  const edit = app.Z.formulaType(old, anchor, caret, typed, insertMode);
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
  if (!formulaAsked || !event.inputType.startsWith('insert')) return;
  // Enter submits; a composition cannot be cancelled and is checked once it is in.
  if (['insertLineBreak', 'insertParagraph', 'insertCompositionText'].includes(event.inputType)) return;
  event.preventDefault();
  typeFormula(event.data ?? event.dataTransfer?.getData('text/plain') ?? '');
}

function answerInput() {
  const input = $('svar');
  forgetRefusal();
  if (formulaAsked) {
    // Whatever came in past beforeinput is typed again from an empty field.
    const edit = app.Z.formulaType('', 0, 0, input.value, true);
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
  if (!formulaAsked) return;
  // A key that moves the caret is shown in the same frame; selectionchange comes a frame later.
  requestAnimationFrame(previewField);
  if (event.key !== 'Insert') return;
  event.preventDefault();
  insertMode = !insertMode;
  $('skrivemaade').hidden = insertMode;
  announce(insertMode ? 'Indsæt' : 'Overskriv');
}

// ---- Commands ----------------------------------------------------------------

// "Nyt stof" and every way to a new exercise begin with an empty field.
export function clearAnswer() {
  $('svar').value = '';
  refused = '';
  shownEdit = '';
}

function submitAnswer(event) {
  event.preventDefault();
  const typed = $('svar').value;
  if (refuseForeign(typed)) {
    // The caret just before the character, as after a miss.
    const input = $('svar');
    let at = 0;
    for (const ch of typed) {
      if (app.Z.foreignCharacterNotice(ch)) break;
      at += ch.length;
    }
    input.focus();
    input.setSelectionRange(at, at);
    return;
  }
  let judged = false;
  const v = app.act((s) => { judged = s.submit(typed); });
  if (!judged) {
    // Not judged: the line beneath the answer says why.
    announce(v.instruction);
    return;
  }
  app.keep(v.training, v.lastAnswer);
  announce(spokenOutcome(v));
  keepVerdictInView();
  // After a miss the caret goes where the desktop's fields put it, just before the error.
  if (v.controls.submit && v.outcome) {
    const input = $('svar');
    const at = Math.min(v.outcome.caretAt, input.value.length);
    input.focus();
    input.setSelectionRange(at, at);
  }
}

// The verdict, its hint and "Hvorfor?" brought into the visible part of the
// page, which the on-screen keyboard of a phone shrinks, by the least scroll
// that keeps the exercise's given formula or name in view above them.
function keepVerdictInView() {
  const view = window.visualViewport;
  if (!view) return;
  const bottom = $('tilbagemelding').getBoundingClientRect().bottom;
  const visibleBottom = view.offsetTop + view.height;
  if (bottom <= visibleBottom) return;
  const roomAbove = $('givet-tekst').getBoundingClientRect().top - view.offsetTop;
  const by = Math.min(bottom - visibleBottom + 8, Math.max(0, roomAbove));
  if (by > 0) window.scrollBy({ top: by, behavior: 'instant' });
}

// The feedback read aloud: the formulas as their symbols, as on the screen.
function spokenOutcome(v) {
  const o = v.outcome;
  let spoken = o.drawnAsFormula ? `${o.lead}${spokenFormula(o.symbol)}` : o.message;
  const hint = o.hint;
  if (hint) {
    const said = hint.lead ? `${hint.lead}${hint.formula ? spokenFormula(hint.formula) : ''}${hint.name || ''}` : hint.text;
    spoken += `. ${said}`;
  }
  if (o.solutionShown) {
    const ex = v.exercise;
    spoken += `. ${$('loesning-titel').textContent} ${ex.direction === 'name' ? ex.name : spokenFormula(ex.formula)}.`;
    if (o.lastDiagnosis) spoken += ` Dit svar: ${o.lastDiagnosis}`;
  }
  return spoken;
}

export function setUp(appState) {
  app = appState;
  // The keyboard opening or closing moves the visible part: a verdict shown stays in it.
  window.visualViewport?.addEventListener('resize', () => {
    if (document.activeElement === $('svar') && $('besked').textContent) keepVerdictInView();
  });
  touchScreen.addEventListener('change', () => app.view && render(app.view));
  $('svarform').addEventListener('submit', submitAnswer);
  $('svar').addEventListener('beforeinput', beforeAnswerInput);
  $('svar').addEventListener('input', answerInput);
  $('svar').addEventListener('keydown', answerKey);
  for (const type of ['select', 'selectionchange', 'keyup', 'mouseup', 'focus', 'blur']) $('svar').addEventListener(type, previewField);
  document.addEventListener('selectionchange', previewField);
  $('nyt-stof').addEventListener('click', () => {
    clearAnswer();
    app.act((s) => s.nextExercise());
  });
  $('stop').addEventListener('click', () => app.act((s) => s.stop()));
  $('afslut-oevelse').addEventListener('click', () => app.act((s) => s.endPractice()));
}

// ---- Drawing -----------------------------------------------------------------

function renderFeedback(v, shown) {
  const o = shown ? v.outcome : null;
  const key = JSON.stringify([o, shown && v.whyPage, shown && v.exercise]);
  if (key === shownFeedback) return;
  shownFeedback = key;
  const message = $('besked');
  message.className = o ? `message ${o.accepted ? 'right' : 'wrong'}` : 'message';
  if (!o) message.replaceChildren();
  else if (o.drawnAsFormula) message.replaceChildren(o.lead, formulaNode(app.Z, o.symbol));
  else message.replaceChildren(piecesNode(app.Z, o.messagePieces));

  // The hint of this answer only; "Hvorfor?" where the session has a rule to explain.
  const hint = o?.hint;
  const line = $('hint-tekst');
  if (!hint) line.replaceChildren();
  else if (hint.lead) line.replaceChildren(piecesNode(app.Z, hint.leadPieces), ...(hint.formula ? [formulaNode(app.Z, hint.formula)] : []), hint.name || '');
  else line.replaceChildren(hint.text);
  const why = shown && v.whyTopic !== '';
  $('hvorfor').hidden = !why;
  if (why) $('hvorfor').href = `help/${v.whyPage}`;
  $('hint').hidden = !hint && !why;

  const solution = Boolean(o?.solutionShown);
  $('loesning').hidden = !solution;
  if (solution) {
    const nameAsked = v.exercise.direction === 'name';
    $('loesning-titel').textContent = nameAsked ? 'Det rigtige svar er:' : 'Den rigtige formel er:';
    if (nameAsked) $('loesning-svar').textContent = v.exercise.name; else setFormula(app.Z, $('loesning-svar'), v.exercise.formula);
    $('dit-svar').textContent = o.lastDiagnosis ? `Dit svar: ${o.lastDiagnosis}` : '';
  } else {
    $('loesning-svar').replaceChildren();
  }
}

const HEADINGS = ['Nr.', 'Formel', 'Navn', 'Spurgt', 'Dine svar', 'Resultat', 'Point'];

// A row of a record's table: the library's cells, formulas drawn with their
// subscripts. answers: what goes in the answers' cell in place of its text.
export function tableRow(Z, row, answers = null) {
  const tr = document.createElement('tr');
  const formulaAnswers = row.direction === 'formula';
  row.cells.forEach((text, i) => {
    const td = document.createElement('td');
    // Named for the narrow layout, where each row is a card of its own.
    td.dataset.label = HEADINGS[i];
    if (i === 0 || i === 6) td.className = 'num';
    if (i === 5) td.className = `result-${row.result}`;
    if (i === 4 && answers) td.append(answers);
    else if ((i === 1 || (i === 4 && formulaAnswers)) && text) td.append(formulaNode(Z, text));
    else td.textContent = text;
    tr.append(td);
  });
  return tr;
}

function renderTable(v) {
  const key = JSON.stringify(v.table);
  if (key === shownTable) return;
  shownTable = key;
  setText($('traeningen-titel'), v.table.heading);
  $('traeningstabel').querySelector('tbody').replaceChildren(...v.table.rows.map((row) => tableRow(app.Z, row)));
}

export function render(v) {
  const shown = exerciseShown(v);
  if (!v.controls.submit) refused = '';
  const ex = shown ? v.exercise : null;
  const nameAsked = ex?.direction === 'name';
  formulaAsked = ex?.direction === 'formula';
  // A practice round is named by the table's heading and the status line.
  setText($('opgave-titel'), ex ? (nameAsked ? 'Skriv navnet' : 'Skriv formlen') : 'Opgave');
  if (!ex) {
    setText($('givet-tekst'), '');
    $('givet').replaceChildren();
    if ($('svar').value) clearAnswer();
  } else if (nameAsked) {
    setText($('givet-tekst'), 'Formlen for stoffet er:');
    if ($('givet').textContent !== ex.formula) setFormula(app.Z, $('givet'), ex.formula);
  } else {
    setText($('givet-tekst'), 'Navnet for stoffet er:');
    // A long name breaks where Danish hyphenates it, between its parts (natrium-|dihydrogenphosphat).
    setText($('givet'), ex.nameParts.join('\u00AD'));
  }
  setText($('svar-label'), nameAsked ? 'Skriv navnet for stoffet' : 'Skriv formlen for stoffet');
  $('svar').classList.toggle('formula-input', formulaAsked);
  $('formel-visning').hidden = !formulaAsked;
  $('skrivemaade').hidden = !formulaAsked || insertMode;
  $('svar').disabled = !v.controls.submit;
  $('test').disabled = !v.controls.submit;
  $('stop').disabled = !v.controls.stop;
  $('nyt-stof').disabled = !v.controls.nextExercise;
  $('afslut-oevelse').hidden = !v.controls.endPractice;
  setText($('svar-vejledning'), refused || (touchScreen.matches ? v.touchInstruction : v.instruction));
  renderFeedback(v, shown);
  setText($('tid'), v.status.time);
  setText($('mulig'), v.status.possibleScore);
  setText($('total'), v.status.totalScore);
  updatePreview();
  renderTable(v);
}

// Where the keyboard belongs on this screen: the answer, with what was typed, or "Nyt stof".
export function focus(v) {
  if (v.controls.keyboard === 'answer') $('svar').focus();
  else $('nyt-stof').focus();
}
