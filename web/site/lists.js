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

export function toggle(open) {
  const aside = $('lister');
  const show = open ?? !isOpen();
  aside.classList.toggle('open', show);
  $('vis-lister').setAttribute('aria-expanded', String(show));
  // Closed, the sheet gives the keyboard back to the exercise, with what was typed.
  if (show) $('luk-lister').focus(); else placeKeyboard();
}

export function setUp(engine, keyboardBack) {
  Z = engine;
  placeKeyboard = keyboardBack;
  $('vis-lister').addEventListener('click', () => toggle());
  $('luk-lister').addEventListener('click', () => toggle(false));
}
