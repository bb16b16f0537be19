// Formulas drawn with real subscripts, and read as text by screen readers.

// "Na2SO4" -> "Na 2 S O 4": each element symbol and each number a word of its own.
export function spokenFormula(text) {
  const words = String(text).match(/[A-ZÆØÅ][a-zæøå]*|\d+|[^\sA-Za-z0-9]|[a-zæøå]+/g);
  return words ? words.join(' ') : '';
}

// The formula as the engine composes it: its parts, some of them subscript.
export function formulaNode(Z, text, { spoken = true } = {}) {
  const span = document.createElement('span');
  span.className = 'formula';
  for (const part of Z.formulaParts(text)) {
    if (part.sub) {
      const sub = document.createElement('sub');
      sub.textContent = part.text;
      span.append(sub);
    } else {
      span.append(document.createTextNode(part.text));
    }
  }
  if (spoken) {
    span.setAttribute('role', 'img');
    span.setAttribute('aria-label', spokenFormula(text));
  }
  return span;
}

export function setFormula(Z, element, text) {
  element.replaceChildren(text ? formulaNode(Z, text) : '');
}
