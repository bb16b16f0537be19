// The browser edition's budgets: the gzip size of what the first visit loads
// (the site's top level with the engine; the help pages load on demand) and
// the time of judging one answer through the binding, in node and, where
// Chromium is installed, in headless Chromium.
// Usage: node bench/web/web_bench.mjs BUILD_WEB
import { createRequire } from 'node:module';
import { readFileSync, readdirSync, statSync, writeFileSync, mkdirSync, existsSync } from 'node:fs';
import { join, resolve, dirname, extname } from 'node:path';
import { gzipSync } from 'node:zlib';
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { fileURLToPath } from 'node:url';
import { judgeTimes } from './judge.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const build = resolve(process.argv[2] ?? 'build-web');
const site = join(build, 'site');

const SizeBudget = 250 * 1024;
const JudgeBudgetUs = 20;

// The first visit: every file at the site's top level (the page, its
// scripts and styles, the engine, the icon and the manifest).
let gzipBytes = 0;
const files = [];
for (const name of readdirSync(site).sort()) {
  const path = join(site, name);
  if (!statSync(path).isFile()) continue;
  const gz = gzipSync(readFileSync(path), { level: 9 }).length;
  files.push([name, gz]);
  gzipBytes += gz;
}

const require = createRequire(import.meta.url);
const createZentora = require(join(build, 'web', 'node', 'zentora.js'));
const Z = await createZentora();
const nowUs = () => Number(process.hrtime.bigint()) / 1000;
judgeTimes(Z, nowUs, 10);  // warm up
const node = judgeTimes(Z, nowUs);

// Node's clock is fine enough for one call: the median of single answers.
function singleCalls() {
  const trainings = [];
  for (let i = 0; i < 250; i++) {
    const t = new Z.Training(4711 + i);
    t.applySettings(3, 3, 3, 3);
    trainings.push(t);
  }
  const times = [];
  for (let round = 0; round < 40; round++) {
    for (const t of trainings) {
      t.newExercise();
      const e = t.exercise();
      const right = e.direction === 'name' ? e.name : e.formula;
      const answer = round % 2 ? right : right.slice(0, 1) + right.slice(2);
      const start = process.hrtime.bigint();
      t.submit(answer);
      const time = Number(process.hrtime.bigint() - start) / 1000;
      if (round >= 4) times.push(time);
    }
  }
  for (const t of trainings) t.delete();
  times.sort((a, b) => a - b);
  return { median: times[times.length >> 1], p90: times[Math.floor(times.length * 0.9)], answers: times.length };
}
const single = singleCalls();

// Headless Chromium: a page served from here runs the same loop and posts
// its result back.
const Types = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.wasm': 'application/wasm' };
async function chromiumTimes() {
  const chromium = ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find((p) => existsSync(p));
  if (!chromium) return null;
  const page = `<!doctype html><meta charset="utf-8"><title>bench</title>
<script type="module">
import createZentora from './zentora.js';
import { judgeTimes } from './judge.mjs';
const Z = await createZentora();
const now = () => performance.now() * 1000;
judgeTimes(Z, now, 10);
fetch('/result', { method: 'POST', body: JSON.stringify(judgeTimes(Z, now)) });
</script>`;
  const files = { '/zentora.js': join(site, 'zentora.js'), '/zentora.wasm': join(site, 'zentora.wasm'),
    '/judge.mjs': join(here, 'judge.mjs') };
  let browser;
  const result = new Promise((resolveResult) => {
    const server = createServer((req, res) => {
      if (req.method === 'POST' && req.url === '/result') {
        let body = '';
        req.on('data', (d) => (body += d));
        req.on('end', () => { res.end(); server.close(); resolveResult(JSON.parse(body)); });
        return;
      }
      const file = files[req.url];
      res.setHeader('Content-Type', file ? Types[extname(file)] : 'text/html');
      res.end(file ? readFileSync(file) : page);
    });
    server.listen(0, '127.0.0.1', () => {
      const url = `http://127.0.0.1:${server.address().port}/`;
      browser = spawn(chromium, ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
        `--user-data-dir=${join(build, 'bench-chromium')}`, url], { stdio: 'ignore' });
    });
    setTimeout(() => { server.close(); resolveResult(null); }, 120000).unref();
  });
  const r = await result;
  if (browser) browser.kill();
  return r;
}
const chrome = await chromiumTimes();

const kb = (b) => (b / 1024).toFixed(1);
const us = (x) => x.toFixed(2);
const lines = [
  `# Browser edition (${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC)`,
  '',
  '| what | measured | budget |',
  '| --- | --- | --- |',
  `| first visit, gzip (${files.map(([n]) => n).join(', ')}) | ${kb(gzipBytes)} KB | ${kb(SizeBudget)} KB |`,
  `| judging one answer through the binding, node, median of ${single.answers} single answers (90th percentile) | ${us(single.median)} µs (${us(single.p90)}) | ${JudgeBudgetUs} µs |`,
  `| judging one answer through the binding, node, median batch of ${node.answers / 40} (wrong; right) | ${us(node.median)} µs (${us(node.wrong)}; ${us(node.right)}) | ${JudgeBudgetUs} µs |`,
  chrome
    ? `| judging one answer through the binding, headless Chromium, median batch of ${chrome.answers / 40} (wrong; right) | ${us(chrome.median)} µs (${us(chrome.wrong)}; ${us(chrome.right)}) | ${JudgeBudgetUs} µs |`
    : '| judging one answer, headless Chromium | not measured: no Chromium | |',
  '',
  'Judging: the mean time per answer of a batch of 250 answers, each to an exercise of its own (a slip of the right',
  'answer, or the right answer, in turn), 40 batches; the median batch, and the median of the wrong and the right',
  'batches apart. A browser times no single call finer than 100 µs, hence the batches.',
  '',
  'Per file, gzip: ' + files.map(([n, b]) => `${n} ${kb(b)} KB`).join(', '),
  '',
];
const text = lines.join('\n');
console.log(text);
mkdirSync(join(here, '..', 'results'), { recursive: true });
writeFileSync(join(here, '..', 'results', 'web.md'), text);
