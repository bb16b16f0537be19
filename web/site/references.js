// The three reference lists of the level: positive ions, negative ions, substances with trivial names.
import { formulaNode, chargeText } from './formula.js';

export function renderReferences(Z, root, level) {
  if (root.dataset.level === String(level)) return;
  root.dataset.level = String(level);
  const sections = ['positive', 'negative', 'trivial'].map((which, i) => {
    const list = Z.referenceList(which, level);
    const details = document.createElement('details');
    details.open = i === 0;
    const summary = document.createElement('summary');
    summary.textContent = list.title;
    const table = document.createElement('table');
    table.className = 'reference';
    const head = document.createElement('tr');
    for (const text of ['Formel', 'Navn']) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = text;
      head.append(th);
    }
    const thead = document.createElement('thead');
    thead.append(head);
    const tbody = document.createElement('tbody');
    for (const row of list.rows) {
      const tr = document.createElement('tr');
      const f = document.createElement('td');
      f.append(formulaNode(Z, row.formula));
      if (row.charge) {
        const sup = document.createElement('sup');
        sup.textContent = chargeText(row.charge);
        f.append(sup);
      }
      const n = document.createElement('td');
      n.textContent = row.name;
      tr.append(f, n);
      tbody.append(tr);
    }
    table.append(thead, tbody);
    details.append(summary, table);
    return details;
  });
  root.replaceChildren(...sections);
}
