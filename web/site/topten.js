// The top ten as the session shows it: the result line, its message, the name
// field where the score takes a place, and the list. The list is kept in this
// browser's localStorage and handed to the session when the page opens.
import { $, setText, announce } from './page.js';

const KEY = 'zentora.topti';

// The list as kept: [{name, score}] from place 1 down.
export function loadTopTen() {
  try {
    const list = JSON.parse(localStorage.getItem(KEY) || '[]');
    if (Array.isArray(list)) {
      return list.filter((e) => e && typeof e.name === 'string' && Number.isFinite(e.score)).slice(0, 10);
    }
  } catch {
    // A damaged entry is an empty list.
  }
  return [];
}

function saveTopTen(list) {
  try {
    localStorage.setItem(KEY, JSON.stringify(list.map(({ name, score }) => ({ name, score }))));
  } catch {
    // A browser that keeps nothing keeps the list for this visit only.
  }
}

let app = null;
let shownList = '';

export function render(v) {
  const top = v.topTen;
  if (!top) return;
  setText($('topti-score'), top.result);
  setText($('topti-besked'), top.message);
  $('topti-form').hidden = !v.controls.enterTopTenName;
  const key = JSON.stringify([top.list, top.enteredPlace]);
  if (key === shownList) return;
  shownList = key;
  $('topti-tabel').querySelector('tbody').replaceChildren(...top.list.map((e) => {
    const tr = document.createElement('tr');
    for (const text of [`${e.place}.`, e.name, String(e.score)]) {
      const td = document.createElement('td');
      td.textContent = text;
      tr.append(td);
    }
    if (e.place === top.enteredPlace) {
      // The name just entered, marked where the keyboard goes.
      tr.className = 'entered';
      tr.tabIndex = -1;
      tr.setAttribute('aria-current', 'true');
    }
    return tr;
  }));
}

// Where the keyboard belongs: the name field, the name just entered, or "Luk".
export function focus(v) {
  const place = v.controls.keyboard;
  if (place === 'topTenName') $('topti-navn').focus();
  else if (place === 'topTenList') $('topti-tabel').querySelector('tr.entered')?.focus();
  else $('luk-topti').focus();
}

export function setUp(appState) {
  app = appState;
  app.session.loadTopTen(loadTopTen());
  $('topti-form').addEventListener('submit', (event) => {
    event.preventDefault();
    let result = '';
    const name = $('topti-navn').value;
    const v = app.act((s) => { result = s.enterTopTenName(name); });
    if (result === 'entered') saveTopTen(v.topTen.list);
    announce(v.topTen.message);
  });
  $('luk-topti').addEventListener('click', () => app.act((s) => s.closeTopTen()));
}

// A new name field for each time the top ten opens.
export function opened() {
  $('topti-navn').value = '';
}
