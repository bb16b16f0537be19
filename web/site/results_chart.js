// The results over time as the desktop's statistics draws them: each training's
// points in percent of the possible, training by training, as a line.
// Drawn at the width it is given, so that its text keeps its size on a phone.

import { svg } from './svg.js';

const FONT = 13;
const COLOUR = 'rgb(0, 114, 178)';

// A text's width in this font, near enough for laying out the labels.
function textWidth(text) {
  return text.length * FONT * 0.56;
}

export function dayLabel(ms) {
  const d = new Date(ms);
  return `${d.getDate()}/${d.getMonth() + 1} ${d.getFullYear()}`;
}

// results: [{started (ms), percent}] in the order they were taken.
export function resultsChart(results, width) {
  const line = FONT * 1.3;
  const gap = FONT * 0.8;
  const height = Math.round(Math.min(320, Math.max(220, width * 0.5)));
  const labels = results.map((r) => dayLabel(r.started));
  const widest = Math.max(0, ...labels.map(textWidth));
  const titleColumn = line * 1.4;
  const left = titleColumn + textWidth('100 %') + gap;
  const right = Math.max(left + 1, width - Math.max(widest / 2, gap));
  const top = line * 0.6;
  const bottom = height - line * 1.4 - line * 1.4;
  const plotHeight = bottom - top;

  const chart = svg('svg', { width, height, viewBox: `0 0 ${width} ${height}`, class: 'line-chart' });
  // The value grid: 0 to 100 % every 25 %.
  for (let v = 0; v <= 100; v += 25) {
    const y = bottom - (plotHeight * v) / 100;
    chart.append(svg('line', { x1: left, y1: y, x2: right, y2: y, class: 'grid', 'data-value': v }));
    chart.append(svg('text', { x: left - gap / 2, y: y + FONT * 0.35, 'text-anchor': 'end', class: 'tick' }, `${v} %`));
  }
  chart.append(svg('line', { x1: left, y1: top, x2: left, y2: bottom, class: 'axis' }));
  chart.append(svg('text', { x: (left + right) / 2, y: height - line * 0.4, 'text-anchor': 'middle', class: 'axis-title' },
    'Træninger i den rækkefølge, du har taget dem'));
  chart.append(svg('text', { x: 0, y: 0, 'text-anchor': 'middle', class: 'axis-title',
    transform: `translate(${line * 0.8} ${(top + bottom) / 2}) rotate(-90)` }, 'Point i procent'));

  const n = results.length;
  const spacing = n > 1 ? (right - left) / (n - 1) : right - left;
  const points = results.map((r, i) => {
    // One training alone stands in the middle.
    const x = n === 1 ? (left + right) / 2 : left + spacing * i;
    const v = Math.min(100, Math.max(0, r.percent));
    return [x, bottom - (plotHeight * v) / 100];
  });

  // The dates under their points, as many as there is room for; a date the same as the last one shown is left out.
  const every = Math.max(1, Math.ceil((widest + gap) / Math.max(spacing, 1)));
  let last = '';
  for (let i = 0; i < n; i += every) {
    if (labels[i] === last) continue;
    last = labels[i];
    const [x] = points[i];
    chart.append(svg('line', { x1: x, y1: bottom, x2: x, y2: bottom + line * 0.25, class: 'axis' }));
    chart.append(svg('text', { x, y: bottom + line * 0.3 + FONT, 'text-anchor': 'middle', class: 'tick' }, labels[i]));
  }

  if (n > 1) {
    chart.append(svg('polyline', { points: points.map(([x, y]) => `${x.toFixed(1)},${y.toFixed(1)}`).join(' '),
      fill: 'none', stroke: COLOUR, 'stroke-width': 2, 'stroke-linejoin': 'round', 'stroke-linecap': 'round' }));
  }
  // Markers while they stand apart; thousands of trainings are a line.
  if (spacing >= 6 || n === 1) {
    results.forEach((r, i) => {
      const [x, y] = points[i];
      const dot = svg('circle', { cx: x.toFixed(1), cy: y.toFixed(1), r: 4, fill: COLOUR, stroke: '#fff', 'stroke-width': 1 });
      dot.append(svg('title', {}, `${labels[i]}: ${Math.round(r.percent)} %`));
      chart.append(dot);
    });
  }
  return chart;
}
