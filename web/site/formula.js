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
    if (part.sub || part.sup) {
      const el = document.createElement(part.sub ? 'sub' : 'sup');
      el.textContent = part.text;
      span.append(el);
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

// A signed ion charge as written after the formula: 2 -> "2+", -1 -> "-".
export function chargeText(charge) {
  if (!charge) return '';
  const size = Math.abs(charge);
  return `${size > 1 ? size : ''}${charge > 0 ? '+' : '-'}`;
}
