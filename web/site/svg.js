// An SVG element with its attributes and text, for the charts.
const SVG = 'http://www.w3.org/2000/svg';

export function svg(name, attrs, text) {
  const el = document.createElementNS(SVG, name);
  for (const [k, v] of Object.entries(attrs)) el.setAttribute(k, String(v));
  if (text !== undefined) el.textContent = text;
  return el;
}
