// "Klassens resultater" with a large class: 200 hand-ins opened at once.
// - in headless Chromium: from the file input's change event until the table
//   holds every row and is laid out (reading the files, the library, drawing);
// - in node: the library through the class view's binding alone (reading and the view).
// Writes its section at the end of bench/results/web.md (after web_bench.mjs).
// Usage: node bench/web/class_bench.mjs BUILD_WEB
import { createRequire } from 'node:module';
import { readFileSync, writeFileSync, existsSync, statSync } from 'node:fs';
import { join, resolve, dirname, extname, normalize } from 'node:path';
import { createServer } from 'node:http';
import { loadavg } from 'node:os';
import { fileURLToPath } from 'node:url';
import { engine, classEngine, classHandIns } from '../../tests/web/e2e/hand_ins.js';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..', '..');
const build = resolve(process.argv[2] ?? 'build-web');
const site = join(build, 'site');
const results = join(here, '..', 'results', 'web.md');

const Files = 200;
const BudgetMs = 1000;
const Runs = 9;
const SlowDown = 4;

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const load = () => loadavg().map((x) => x.toFixed(2)).join(' ');
const loadBefore = load();

const Z = await engine(build);
const C = await classEngine(build);
const class200 = classHandIns(Z, Files);
const files = class200.map((p, i) => ({ name: `${p.pupil}-${i}.zentora`, text: p.text }));
const bytes = files.reduce((n, f) => n + Buffer.byteLength(f.text), 0);

// ---- Node ----------------------------------------------------------------------

function nodeRun() {
  const start = process.hrtime.bigint();
  const results = new C.ClassResults();
  const notices = results.add(files);
  const view = results.view();
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  if (notices.length || view.rows.length !== Files) throw new Error(`read ${view.rows.length} of ${Files}: ${notices}`);
  results.delete();
  return ms;
}
nodeRun();
const nodeMs = median(Array.from({ length: Runs }, nodeRun));

// ---- Chromium -------------------------------------------------------------------

const Types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json' };

function serve() {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = normalize(join(site, path === '/' ? 'index.html' : path));
    if (!file.startsWith(site) || !existsSync(file) || !statSync(file).isFile()) {
      res.statusCode = 404;
      res.end();
      return;
    }
    res.setHeader('Content-Type', Types[extname(file)] || 'application/octet-stream');
    res.end(readFileSync(file));
  });
  return new Promise((ready) => server.listen(0, '127.0.0.1', () => ready({ server, url: `http://127.0.0.1:${server.address().port}/` })));
}

// In the page: the change event's time, and the moment the table has every row, laid out.
function marks(expected) {
  addEventListener('change', () => {
    window.classMark = { start: performance.now() };
    const body = document.querySelector('#klassetabel tbody');
    const check = () => {
      if (body.rows.length < expected) return;
      observer.disconnect();
      void document.body.offsetHeight;
      window.classMark.end = performance.now();
    };
    const observer = new MutationObserver(check);
    observer.observe(body, { childList: true });
  }, { capture: true });
}

async function chromium() {
  const executablePath = ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find((p) => existsSync(p));
  if (!executablePath) return { missing: 'no Chromium' };
  const pw = createRequire(join(root, 'web', 'package.json'))('playwright-core');
  const { server, url } = await serve();
  const browser = await pw.chromium.launch({ executablePath, headless: true });
  const payload = files.map((f) => ({ name: f.name, mimeType: 'application/json', buffer: Buffer.from(f.text, 'utf8') }));
  const runs = async (slowDown) => {
    const times = [];
    for (let r = 0; r <= Runs; r++) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 860 } });
      const page = await context.newPage();
      await page.addInitScript(marks, Files);
      if (slowDown > 1) await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: slowDown });
      await page.goto(`${url}#klasse`);
      await page.waitForSelector('html[data-ready="true"]');
      await page.locator('#klasse-fil').setInputFiles(payload);
      await page.waitForFunction(() => window.classMark?.end !== undefined, null, { timeout: 60000 });
      const mark = await page.evaluate(() => window.classMark);
      if (r > 0) times.push(mark.end - mark.start);  // the first warms the machine's caches
      await context.close();
    }
    return median(times);
  };
  try {
    return { version: browser.version(), fast: await runs(1), slow: await runs(SlowDown) };
  } finally {
    await browser.close();
    server.close();
  }
}
const chrome = await chromium();

// ---- The report -----------------------------------------------------------------------

const ms = (x) => x.toFixed(1);
const lines = [
  '## Klassens resultater',
  '',
  `${Files} hand-ins of scripted trainings (3 to 6 exercises each, ${(bytes / 1024).toFixed(0)} KB together), opened at once;`,
  `${chrome.missing ? chrome.missing : `headless Chromium ${chrome.version}`}; load average ${loadBefore} before, ${load()} after.`,
  '',
  '| what | measured | budget |',
  '| --- | --- | --- |',
  ...(chrome.missing ? [] : [
    `| ${Files} files chosen, until the class's table holds every row, laid out, 1280 × 860, median of ${Runs} | ${ms(chrome.fast)} ms | ${BudgetMs} ms${chrome.fast > BudgetMs ? ' **missed**' : ''} |`,
    `| the same with the CPU ${SlowDown} × slower | ${ms(chrome.slow)} ms | |`,
  ]),
  `| the library through the binding in node: the ${Files} files read, the view written, median of ${Runs} | ${ms(nodeMs)} ms | |`,
  '',
  'In the page: from the file input\'s change event (a listener in the capture phase) until a MutationObserver sees the',
  'table\'s last row and a layout is forced; the files\' texts are read by the page (File.text), handed to the library, and',
  'the table, the chart and the substances missed are drawn. Each run in a new browser context; the first run is left out.',
  'The class view\'s engine (klasse/zentora_class.wasm) is fetched when the screen opens, before the files are chosen.',
  '',
];
const text = lines.join('\n');
console.log(text);
const before = existsSync(results) ? readFileSync(results, 'utf8') : '';
const kept = before.split('\n## Klassens resultater')[0].replace(/\n*$/, '\n\n');
writeFileSync(results, kept + text);
