// What every screen of the page uses: elements by id, texts written only
// when they change, notices, announcements for screen readers, and the
// question asked before a practice round pauses the training.

export const $ = (id) => document.getElementById(id);

// The clock renders every second: a text written only when it changed leaves
// the page's layout alone in between.
export function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

export function notice(text) {
  const p = document.createElement('p');
  p.textContent = text;
  $('meddelelser').append(p);
  return p;
}

let announceTimer = 0;
export function announce(text) {
  // Emptied first so that the same text twice is read twice, and again after a while,
  // so that reading the page line by line does not meet the feedback twice.
  const live = $('annonce');
  live.textContent = '';
  clearTimeout(announceTimer);
  announceTimer = setTimeout(() => {
    live.textContent = text;
    announceTimer = setTimeout(() => { live.textContent = ''; }, 7000);
  }, 50);
}

// A yes/no question in a modal dialog: true for "Ja"; "Nej", Escape and the
// dialog's close are no.
export function ask(question) {
  const dialog = $('spoergsmaal');
  $('spoergsmaal-tekst').textContent = question;
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => resolve(dialog.returnValue === 'ja'), { once: true });
    dialog.returnValue = '';
    dialog.showModal();
    $('spoergsmaal-ja').focus();
  });
}
