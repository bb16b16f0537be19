// The reference lists of the level: beside the exercise on a wide screen, a
// sheet from the toolbar on a narrow one. Their code is fetched after the
// first exercise is on the screen, and drawn again only for another level.
import { $ } from './page.js';

let Z = null;
// Gives the keyboard back where the session says it belongs.
let placeKeyboard = null;

export function showLevel(level) {
  requestAnimationFrame(() => setTimeout(async () => {
    const { renderReferences } = await import('./references.js');
    renderReferences(Z, $('lister-indhold'), level);
  }));
}

export function isOpen() {
  return $('lister').classList.contains('open');
}

// On a narrow screen the lists are a sheet. Opened beside an exercise, the
// sheet starts under the answer, so that the given formula or name and the
// answer stay in view and the pupil goes on typing while looking up an ion.
const narrow = matchMedia('(max-width: 999px)');

function besideExercise() {
  return narrow.matches && !$('arbejde').hidden && !$('svar').disabled;
}

// The visible part of the page, which a phone's keyboard shrinks.
function visible() {
  const view = window.visualViewport;
  return view ? { top: view.offsetTop, bottom: view.offsetTop + view.height } : { top: 0, bottom: window.innerHeight };
}

// Lays the open sheet out under the answer, or as a sheet from the bottom.
export function place() {
  const style = $('lister').style;
  if (!isOpen() || !besideExercise()) {
    style.top = style.bottom = style.maxHeight = '';
    return;
  }
  const { top, bottom } = visible();
  const preview = $('formel-visning');
  const answerBottom = Math.max($('svar').getBoundingClientRect().bottom, preview.hidden ? 0 : preview.getBoundingClientRect().bottom);
  // The sheet keeps at least two fifths of what is visible.
  const sheetTop = Math.min(Math.max(answerBottom + 8, top), top + 0.6 * (bottom - top));
  style.top = `${sheetTop}px`;
  style.bottom = `${window.innerHeight - bottom}px`;
  style.maxHeight = 'none';
}

export function toggle(open) {
  const aside = $('lister');
  const show = open ?? !isOpen();
  aside.classList.toggle('open', show);
  $('vis-lister').setAttribute('aria-expanded', String(show));
  if (show && besideExercise()) {
    // The exercise to the top of what is visible, the sheet under the answer.
    const given = $('givet-tekst').getBoundingClientRect().top - visible().top - 4;
    if (Math.abs(given) > 1) window.scrollBy({ top: given, behavior: 'instant' });
    place();
    placeKeyboard();
    return;
  }
  place();
  // Closed, the sheet gives the keyboard back to the exercise, with what was typed.
  if (show) $('luk-lister').focus(); else placeKeyboard();
}

export function setUp(engine, keyboardBack) {
  Z = engine;
  placeKeyboard = keyboardBack;
  $('vis-lister').addEventListener('click', () => toggle());
  $('luk-lister').addEventListener('click', () => toggle(false));
  for (const target of [window.visualViewport ?? window, window]) {
    target.addEventListener('resize', place);
    target.addEventListener('scroll', place, { passive: true });
  }
}
