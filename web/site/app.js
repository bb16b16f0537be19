// The page of Zentora's browser edition. It owns the pupil's session (the
// library's, through the binding), sends it what the pupil does, and after
// every command draws each screen from the session's view. Every rule comes
// from the library: the page decides none, and never reads the page to learn
// the session's state.
import createZentora from './zentora.js';
import { $, notice, announce } from './page.js';
import { readLink, makeLink } from './links.js';
import { openHistory, keepAnswer } from './history.js';
import * as settings from './settings.js';
import * as exercise from './exercise.js';
import * as review from './review.js';
import * as topTen from './topten.js';
import * as historyScreen from './history_screen.js';
import * as lists from './lists.js';
import { connectLms } from './lms.js';

const app = {
  Z: null,
  session: null,
  view: null,
  seed: 0,
  // The page's own screen over the session's phase: 'history', or null.
  pageScreen: null,
  // The screen on show and the keyboard's place when it was last drawn.
  shown: null,
  keyboard: null,
  level: 0,
  lastTick: 0,
  db: null,
  saving: null,
  historyWarned: false,
  // The learning platform the page reports to, when it runs inside one.
  lms: null,

  // Runs a command of the session, draws the screens and returns the view.
  act(command) {
    command(app.session);
    return render();
  },
  showScreen(screen) {
    app.pageScreen = screen;
    render();
  },
  // The history opens once the first answer is kept, or after the first
  // exercise is up if that comes first.
  historyDb() {
    app.db ??= openHistory(app.Z);
    return app.db;
  },
  keep(training, answer) {
    app.saving = keepAnswer(app.historyDb(), app.Z, training, answer).catch(historyFailed);
  },
};

function historyFailed(error) {
  if (app.historyWarned) return;
  app.historyWarned = true;
  notice('Historikken kan ikke gemmes i denne browser; træningen fortsætter uden.');
  console.error(error);
}

// The screen the phase shows: a window of the session's over the work area,
// else the page's own, else the work area.
const OVERLAYS = { choosingSettings: 'settings', review: 'review', topTen: 'topTen' };
const SECTIONS = { settings: 'start', review: 'oversigt', topTen: 'topti', history: 'historik' };

function screenOf(v) {
  return OVERLAYS[v.phase] ?? app.pageScreen ?? 'work';
}

// Where the keyboard goes when a screen opens, or its place changes on one.
function focusOn(screen, v) {
  if (screen === 'settings') settings.focus();
  else if (screen === 'review') review.focus();
  else if (screen === 'topTen') topTen.focus(v);
  else if (screen === 'history') historyScreen.focus();
  else exercise.focus(v);
}

function render() {
  const v = app.session.view();
  app.view = v;
  // A window of the session's closes the page's own screen.
  if (OVERLAYS[v.phase]) app.pageScreen = null;
  const screen = screenOf(v);
  const opened = screen !== app.shown;
  if (opened && screen === 'settings') settings.fill(v);
  if (opened && screen === 'topTen') topTen.opened();
  exercise.render(v);
  review.render(v.review);
  topTen.render(v);
  for (const [name, id] of Object.entries(SECTIONS)) $(id).hidden = screen !== name;
  $('arbejde').hidden = screen !== 'work';
  $('indhold').dataset.phase = v.phase;
  $('indhold').dataset.practice = String(v.inPractice);
  $('vis-start').disabled = !v.controls.openSettings;
  $('vis-oversigt').disabled = !v.controls.openReview;
  $('vis-topti').disabled = !v.controls.openTopTen;
  $('vis-historik').disabled = screen !== 'work' && screen !== 'history';
  const level = screen === 'settings' ? settings.chosen().level : v.settings.level;
  if (level !== app.level) showLevel(level);
  if (opened || v.controls.keyboard !== app.keyboard) focusOn(screen, v);
  app.shown = screen;
  app.keyboard = v.controls.keyboard;
  lists.place();
  app.lms?.update();
  return v;
}

function showLevel(level) {
  app.level = level;
  lists.showLevel(level);
}

// The library counts seconds; the page gives it one tick per second that
// has passed while its clock runs, also when the browser has slowed the timer down.
function onTimer() {
  const now = Date.now();
  if (!app.view.clockRunning) {
    app.lastTick = now;
    return;
  }
  if (now - app.lastTick < 1000) return;
  // What the clock tells a pupil who cannot see it ("1 minut tilbage", the
  // time up), said once as the library says it; the last of a slowed batch.
  let said = '';
  while (now - app.lastTick >= 1000) {
    app.lastTick += 1000;
    said = app.session.tick() || said;
  }
  render();
  if (said) announce(said);
}

// ---- Sharing ---------------------------------------------------------------

async function shareTraining() {
  const link = makeLink(window.location, app.seed, app.view.settings);
  let text;
  try {
    await navigator.clipboard.writeText(link);
    text = 'Linket til denne træning er kopieret. Alle, der åbner det, får de samme opgaver.';
  } catch {
    text = `Kopiér linket til denne træning: ${link}`;
  }
  $('meddelelser').replaceChildren();
  const p = notice(text);
  const a = document.createElement('a');
  a.href = link;
  a.textContent = link;
  a.className = 'share-link';
  p.append(' ', a);
}

// ---- Keys --------------------------------------------------------------------

function onKey(event) {
  const v = app.view;
  if (event.key === 'F1') {
    // The rule behind the last answer, the exercise's rules, or the program's help.
    event.preventDefault();
    window.open(`help/${v.helpPage}`, '_blank', 'noopener');
    return;
  }
  if (event.key !== 'Escape' || $('spoergsmaal').open || $('aflevering').open) return;
  // Escape closes what is open, as the desktop's windows do.
  if (lists.isOpen()) lists.toggle(false);
  else if (v.phase === 'choosingSettings') app.act((s) => s.cancelSettings());
  else if (v.phase === 'review') app.act((s) => s.closeReview());
  else if (v.phase === 'topTen') app.act((s) => s.closeTopTen());
  else if (app.pageScreen) app.showScreen(null);
  // In the answer it stops the exercise, as in the desktop's exercise dialogs.
  else if (event.target === $('svar') && v.controls.stop) app.act((s) => s.stop());
}

// ---- Start -------------------------------------------------------------------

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
  app.Z = Z;
  const probe = new Z.Session(0);
  const defaults = { ...probe.view().settings, ...settings.savedSettings(Z) };
  probe.delete();
  const link = readLink(window.location.search, defaults);
  link.notices.forEach(notice);
  app.seed = link.seed ?? crypto.getRandomValues(new Uint32Array(1))[0];
  app.session = new Z.Session(app.seed, link.settings);
  app.lms = connectLms(Z, app.session);

  lists.setUp(Z, () => focusOn(screenOf(app.view), app.view));
  settings.setUp(app);
  exercise.setUp(app);
  review.setUp(app);
  topTen.setUp(app);
  historyScreen.setUp(app);
  $('vis-start').addEventListener('click', () => app.act((s) => s.openSettings()));
  $('vis-oversigt').addEventListener('click', () => app.act((s) => s.openReview()));
  $('vis-topti').addEventListener('click', () => app.act((s) => s.openTopTen()));
  $('del').addEventListener('click', shareTraining);
  document.addEventListener('keydown', onKey);

  $('indlaeser').hidden = true;
  $('indhold').hidden = false;
  // The start settings come first.
  app.act((s) => s.openSettings());
  app.lastTick = Date.now();
  setInterval(onTimer, 250);
  document.documentElement.dataset.ready = 'true';

  // What the first exercise does not need waits until it is on the screen.
  requestAnimationFrame(() => setTimeout(() => {
    app.historyDb();
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  }));
}

main().catch((error) => {
  $('indlaeser').textContent = 'Programmet kunne ikke starte i denne browser.';
  console.error(error);
});
