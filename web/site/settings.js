// The start settings: four groups of choices, filled from the session's
// settings each time they open. OK hands the choice to the session
// (changeSettings), Annuller and Escape change nothing (cancelSettings).
import { $ } from './page.js';

const PAGES = [
  { id: 'felt-niveau', field: 'level', factors: 'level', help: 'svaerhed',
    buttons: ['Kun de mest almindelige stoffer', 'Godt halvdelen af de mulige stoffer', 'Frit valg mellem alle de mulige stoffer'] },
  { id: 'felt-stoftype', field: 'substanceType', factors: 'substanceType', help: 'stoftype',
    buttons: ['Kun ionforbindelser', 'Kun kovalente forbindelser', 'Alle neutrale stoffer'] },
  { id: 'felt-opgavetype', field: 'taskType', factors: 'taskType', help: 'opgave',
    buttons: ['Du får en formel og skal skrive navnet', 'Du får et navn og skal skrive formlen', 'Tilfældig vekslen mellem begge typer'] },
  // The time's choices come from the library, the last without a time limit.
  { id: 'felt-tid', field: 'time', factors: null, help: 'tiden', buttons: null },
];
const FIELDS = PAGES.map((p) => p.field);

const KEY = 'zentora.startindstillinger';

// The settings last chosen in this browser, those that are one of the choices.
export function savedSettings(Z) {
  const choices = { time: Z.settingFactors().timeChoices.length };
  try {
    const saved = JSON.parse(localStorage.getItem(KEY) || '{}');
    const out = {};
    for (const field of FIELDS) {
      if (Number.isInteger(saved[field]) && saved[field] >= 1 && saved[field] <= (choices[field] ?? 3)) out[field] = saved[field];
    }
    return out;
  } catch {
    return {};
  }
}

function save(settings) {
  try {
    localStorage.setItem(KEY, JSON.stringify(settings));
  } catch {
    // A browser that keeps nothing starts from the defaults.
  }
}

// The form's choice now.
export function chosen() {
  const form = new FormData($('startform'));
  return Object.fromEntries(FIELDS.map((f) => [f, Number(form.get(f))]));
}

// app: { Z, act(command), showLevel(level) }.
export function setUp(app) {
  const factors = app.Z.settingFactors();
  for (const page of PAGES) {
    const set = $(page.id);
    (page.buttons ?? factors.timeChoices).forEach((text, i) => {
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
  $('startform').addEventListener('submit', (event) => {
    event.preventDefault();
    const c = chosen();
    const v = app.act((s) => s.changeSettings(c.level, c.substanceType, c.taskType, c.time));
    // Remembered for the next visit, as the desktop keeps its start settings.
    save(v.settings);
  });
  $('start-annuller').addEventListener('click', () => app.act((s) => s.cancelSettings()));
  // The lists beside show the level being chosen.
  $('startform').addEventListener('change', () => app.showLevel(chosen().level));
}

// Opened: the session's settings checked.
export function fill(v) {
  for (const field of FIELDS) {
    const input = document.querySelector(`input[name="${field}"][value="${v.settings[field]}"]`);
    if (input) input.checked = true;
  }
}

export function focus() {
  document.querySelector('input[name="level"]:checked')?.focus();
}
