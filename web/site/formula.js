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

// A line of the library's text in its pieces (FormulaPieces): its formulas
// drawn, an ion's charge raised (Li⁺, PO₄³⁻). The text stays as written, for
// reading aloud and copying: the style sheet draws the raised charge, and the
// charge as written stands unseen beside it.
export function piecesNode(Z, pieces) {
  const line = document.createDocumentFragment();
  for (const piece of pieces) {
    if (!piece.formula) {
      line.append(piece.text);
      continue;
    }
    line.append(formulaNode(Z, piece.text));
    if (!piece.charge) continue;
    const charge = document.createElement('span');
    charge.className = 'charge';
    charge.dataset.charge = piece.charge.replace('-', '\u2212');
    const written = document.createElement('span');
    written.className = 'visually-hidden';
    written.textContent = piece.written;
    charge.append(written);
    line.append(charge);
  }
  return line;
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

// The formula field's text as drawn, with the field's selection and caret
// (0-based positions), for the preview below the field. The caret stands
// between runs of the drawing, never inside a subscript, so it keeps the
// line's full height.
export function editedFormula(Z, text, edit) {
  const span = document.createElement('span');
  span.className = 'formula formula-edit';
  let selected = null;
  let caretPlaced = !edit;
  const caretAt = (position) => {
    if (caretPlaced || position !== edit.caret) return;
    const caret = document.createElement('span');
    caret.className = 'caret';
    span.append(caret);
    selected = null;
    caretPlaced = true;
  };
  let at = 0;
  for (const part of text ? Z.formulaParts(text) : []) {
    const length = part.text.length;
    const cuts = edit ? [edit.start, edit.end, edit.caret].filter((c) => c > at && c < at + length).map((c) => c - at) : [];
    let from = 0;
    for (const to of [...new Set(cuts)].sort((a, b) => a - b).concat(length)) {
      caretAt(at + from);
      const piece = part.text.slice(from, to);
      let node;
      if (part.sub || part.sup) {
        node = document.createElement(part.sub ? 'sub' : 'sup');
        node.textContent = piece;
      } else {
        node = document.createTextNode(piece);
      }
      if (edit && at + from >= edit.start && at + from < edit.end) {
        if (!selected) {
          selected = document.createElement('span');
          selected.className = 'selected';
          span.append(selected);
        }
        selected.append(node);
      } else {
        selected = null;
        span.append(node);
      }
      from = to;
    }
    at += length;
  }
  caretAt(at);
  return span;
}
