// The browser edition's budgets, measured in one run of headless Chromium
// (Debian's, driven by Playwright from web/node_modules):
// - the gzip size of the first visit, and the files a cold visit really loads;
// - from navigation to the first exercise ready for typing, against a blank page;
// - a key typed in the formula field, until the page is laid out again;
// - judging one answer through the binding (also in node).
// Usage: node bench/web/web_bench.mjs BUILD_WEB
import { createRequire } from 'node:module';
import { readFileSync, readdirSync, statSync, writeFileSync, mkdirSync, existsSync } from 'node:fs';
import { join, resolve, dirname, extname, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';
import { spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { loadavg, cpus } from 'node:os';
import { fileURLToPath } from 'node:url';
import { judgeTimes } from './judge.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..', '..');
const build = resolve(process.argv[2] ?? 'build-web');
const site = join(build, 'site');

const SizeBudget = 250 * 1024;
const ReadyBudgetMs = 300;
const SlowReadyBudgetMs = 1000;  // with the CPU slowed four times: a low-end phone or Chromebook
const SecondVisitBudget = 0.7;   // a second visit takes at most this share of the first
const SlowDown = 4;
// A phone's network as Lighthouse's mobile runs take it (slow 4G): what a
// visit that is not served from the cache waits for.
const PhoneNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
// A phone: what a pupil has in hand.
const Phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const KeyBudgetMs = 4;
const JudgeBudgetUs = 20;
const Loads = 15;
const KeyRounds = 12;

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const load = () => loadavg().map((x) => x.toFixed(2)).join(' ');
const loadBefore = load();

// ---- The first visit's files -------------------------------------------------

// Every file at the site's top level: the page, its scripts and style, the
// engine, the icon, the manifest and the service worker. The help pages
// (help/) are not counted: the service worker fetches them once the first
// exercise is up.
const counted = [];
let gzipBytes = 0;
for (const name of readdirSync(site).sort()) {
  const path = join(site, name);
  if (!statSync(path).isFile()) continue;
  const gz = gzipSync(readFileSync(path), { level: 9 }).length;
  counted.push([name, gz]);
  gzipBytes += gz;
}

// ---- Node ------------------------------------------------------------------------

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
    trainings.push(new Z.Session(4711 + i, { level: 3, substanceType: 3, taskType: 3, time: 3 }));
  }
  const times = [];
  for (let round = 0; round < 40; round++) {
    for (const t of trainings) {
      t.nextExercise();
      const e = t.view().exercise;
      const right = e.direction === 'name' ? e.name : e.formula;
      const answer = round % 2 ? right : right.slice(0, 1) + right.slice(2);
      const start = process.hrtime.bigint();
      t.submit(answer);
      const time = Number(process.hrtime.bigint() - start) / 1000;
      if (round >= 4) times.push(time);
    }
  }
  for (const t of trainings) t.delete();
  return { median: median(times), p90: percentile(times, 0.9), answers: times.length };
}
const single = singleCalls();

// ---- Chromium ----------------------------------------------------------------------

function playwright() {
  const from = createRequire(join(root, 'web', 'package.json'));
  try {
    return from('playwright-core');
  } catch {
    const npm = spawnSync('npm', ['ci', '--no-audit', '--no-fund', '--loglevel=error'], {
      cwd: join(root, 'web'), stdio: 'inherit', env: { ...process.env, PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD: '1' } });
    if (npm.status !== 0) return null;
    return from('playwright-core');
  }
}

const Types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
};
const Extra = {
  '/__blank.html': { type: Types['.html'], body: '<!doctype html><html lang="da"><meta charset="utf-8"><title>Tom side</title></html>' },
  '/__judge.html': { type: Types['.html'], body: `<!doctype html><meta charset="utf-8"><title>bench</title>
<script type="module">
import createZentora from './__zentora.js';
import { judgeTimes } from './__judge.mjs';
const Z = await createZentora();
const now = () => performance.now() * 1000;
judgeTimes(Z, now, 10);
window.judged = judgeTimes(Z, now);
</script>` },
  '/__judge.mjs': { type: Types['.mjs'], body: readFileSync(join(here, 'judge.mjs')) },
  // The engine's loader on its own (the site has it inside app.js); it finds zentora.wasm beside it.
  '/__zentora.js': { type: Types['.js'], body: readFileSync(join(build, 'web', 'zentora.js')) },
};

function serve() {
  const requested = [];
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    requested.push(path);
    const extra = Extra[path];
    if (extra) {
      res.setHeader('Content-Type', extra.type);
      res.end(extra.body);
      return;
    }
    const file = normalize(join(site, path === '/' ? 'index.html' : path));
    if (!file.startsWith(site) || !existsSync(file) || !statSync(file).isFile()) {
      res.statusCode = 404;
      res.end();
      return;
    }
    res.setHeader('Content-Type', Types[extname(file)] || 'application/octet-stream');
    res.end(readFileSync(file));
  });
  return new Promise((ready) => server.listen(0, '127.0.0.1', () => ready({ server, requested, url: `http://127.0.0.1:${server.address().port}/` })));
}

// Marks in the page: when the first exercise is ready for typing (the answer
// field focused and enabled with an exercise posed) and when the frame after
// it is done; on a blank page, the load event and the frame after it. The
// start settings are closed with OK as soon as the page is ready, and "Nyt
// stof" pressed, as a pupil who accepts them would, only at once.
function readyMarks() {
  const done = (at) => requestAnimationFrame(() => {
    void document.body.offsetHeight;
    window.readyMark = { at, painted: performance.now() };
  });
  if (location.pathname === '/__blank.html') {
    addEventListener('load', () => done(performance.now()));
    return;
  }
  new MutationObserver(() => {
    const ok = document.getElementById('start-ok');
    if (document.documentElement.dataset.ready === 'true' && ok && !window.okClicked) {
      window.okClicked = true;
      ok.click();
      document.getElementById('nyt-stof').click();
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-ready'] });
  document.addEventListener('focusin', (event) => {
    const field = event.target;
    if (window.readyMark || field.id !== 'svar' || field.disabled || !document.getElementById('givet').textContent) return;
    done(performance.now());
  }, true);
}

// One load in a page of its own, the CPU slowed down by the rate given, over
// the network given (as is when none).
async function loadIn(context, url, rate, network = null) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (rate > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', network);
  }
  await page.goto(url);
  await page.waitForFunction(() => window.readyMark, null, { timeout: 30000 });
  const mark = await page.evaluate(() => window.readyMark);
  return { page, mark };
}

async function coldLoad(browser, url, device = {}, rate = 1) {
  // A context of its own: an empty cache and no service worker.
  const context = await browser.newContext(device);
  await context.addInitScript(readyMarks);
  const { mark } = await loadIn(context, url, rate);
  await context.close();
  return mark;
}

// A first visit, then once the service worker keeps the site, a second one
// in the same browser (its caches and the worker as the first left them).
async function twoVisits(browser, url, device, rate, network) {
  const context = await browser.newContext(device);
  await context.addInitScript(readyMarks);
  const first = await loadIn(context, url, rate, network);
  await first.page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    while (registration.active?.state !== 'activated') await new Promise((r) => setTimeout(r, 20));
  });
  await first.page.close();
  const second = await loadIn(context, url, rate, network);
  const controlled = await second.page.evaluate(() => Boolean(navigator.serviceWorker.controller));
  await context.close();
  if (!controlled) throw new Error('the second visit was not served by the service worker');
  return { first: first.mark.at, second: second.mark.at };
}

async function loadTimes(browser, base, device = {}, rate = 1) {
  const app = [], blank = [];
  await coldLoad(browser, base, device, rate);  // the server and the browser warmed once
  for (let i = 0; i < Loads; i++) {
    blank.push(await coldLoad(browser, `${base}__blank.html`, device, rate));
    app.push(await coldLoad(browser, base, device, rate));
  }
  const m = (marks, key) => median(marks.map((x) => x[key]));
  return { app: m(app, 'at'), appPainted: m(app, 'painted'), blank: m(blank, 'at'), blankPainted: m(blank, 'painted') };
}

async function visitTimes(browser, base, device, rate, network = null) {
  const first = [], second = [];
  for (let i = 0; i < Math.ceil(Loads / 2); i++) {
    const visits = await twoVisits(browser, base, device, rate, network);
    first.push(visits.first);
    second.push(visits.second);
  }
  return { first: median(first), second: median(second) };
}

// Times of keys typed into the formula field, from the key event's time stamp
// (when the browser took the key). A key that edits: until the last of its
// input events has been handled (by the page, then by a listener here) and
// style and layout are forced. Every key: until the next frame's animation
// callbacks (the page's own first) and a forced layout, which waits for the frame.
function keyTimer() {
  window.editTimes = [];
  window.frameTimes = [];
  let key = null;
  addEventListener('keydown', (event) => { key = { start: event.timeStamp, edit: false }; }, true);
  const laidOut = () => {
    void document.body.offsetHeight;
    key.end = performance.now();
  };
  addEventListener('beforeinput', () => { key.edit = true; laidOut(); });
  addEventListener('input', laidOut);
  addEventListener('keydown', () => {
    const current = key;
    requestAnimationFrame(() => {
      void document.body.offsetHeight;
      window.frameTimes.push(performance.now() - current.start);
      if (current.edit) window.editTimes.push(current.end - current.start);
    });
  });
}

async function keyTimes(browser, base) {
  const context = await browser.newContext();
  const page = await context.newPage();
  // Every exercise asks for the formula.
  await page.goto(`${base}?seed=2024&niveau=1&stoftype=1&opgavetype=2&tid=15`);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  await page.click('#start-ok');
  await page.click('#nyt-stof');
  await page.waitForFunction(() => document.activeElement?.id === 'svar' && !document.getElementById('svar').disabled);
  await page.evaluate(keyTimer);
  const keys = [...'(NH4)2SO4', 'ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowRight', 'ArrowRight', 'ArrowRight',
    'Shift+Home', 'End', '|', ...Array(9).fill('Backspace')];
  let typed = 0;
  for (let round = 0; round < KeyRounds; round++) {
    for (const key of keys) {
      await page.keyboard.press(key);
      typed += 1;
      await page.waitForFunction((n) => window.frameTimes.length >= n, typed, { polling: 'raf' });
    }
  }
  const { editTimes: edit, frameTimes: frame } = await page.evaluate(() => ({ editTimes: window.editTimes, frameTimes: window.frameTimes }));
  await context.close();
  // The first round warms the page's code.
  const edits = keys.filter((k) => k.length === 1 || k === 'Backspace').length;
  const a = edit.slice(edits), f = frame.slice(keys.length);
  return { keys: a.length, median: median(a), p90: percentile(a, 0.9), frameKeys: f.length, frameMedian: median(f), frameP90: percentile(f, 0.9) };
}

async function judgeInChromium(browser, base) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${base}__judge.html`);
  await page.waitForFunction(() => window.judged, null, { timeout: 120000 });
  const r = await page.evaluate(() => window.judged);
  await context.close();
  return r;
}

// The files a cold visit loads until the first exercise is ready, and those
// the service worker fetches to keep the site for offline use.
async function firstVisitFiles(browser, served) {
  const context = await browser.newContext();
  const page = await context.newPage();
  served.requested.length = 0;
  await page.goto(served.url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  await page.evaluate(() => navigator.serviceWorker?.ready);
  const files = [...new Set(served.requested.map((p) => (p === '/' ? 'index.html' : p.slice(1))))].sort();
  await context.close();
  return files;
}

async function chromium() {
  const executablePath = ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find((p) => existsSync(p));
  if (!executablePath) return { missing: 'no Chromium' };
  const pw = playwright();
  if (!pw) return { missing: 'no Playwright (npm ci in web/ failed)' };
  const served = await serve();
  const browser = await pw.chromium.launch({ executablePath, headless: true });
  try {
    const version = browser.version();
    const loaded = await firstVisitFiles(browser, served);
    const loads = await loadTimes(browser, served.url);
    const phone = await loadTimes(browser, served.url, Phone);
    const slowPhone = await loadTimes(browser, served.url, Phone, SlowDown);
    const visits = await visitTimes(browser, served.url, Phone, 1, PhoneNetwork);
    const slowVisits = await visitTimes(browser, served.url, Phone, SlowDown, PhoneNetwork);
    const localVisits = await visitTimes(browser, served.url, Phone, 1);
    const slowLocalVisits = await visitTimes(browser, served.url, Phone, SlowDown);
    const keys = await keyTimes(browser, served.url);
    const judge = await judgeInChromium(browser, served.url);
    return { version, loaded, loads, phone, slowPhone, visits, slowVisits, localVisits, slowLocalVisits, keys, judge };
  } finally {
    await browser.close();
    served.server.close();
  }
}

const chrome = await chromium();

// ---- The report -------------------------------------------------------------------

const kb = (b) => (b / 1024).toFixed(1);
const us = (x) => x.toFixed(2);
const ms = (x) => x.toFixed(1);
const names = counted.map(([n]) => n);
const lines = [
  `# Browser edition (${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC)`,
  '',
  `Headless Chromium ${chrome.version ?? '(not run)'}, ${cpus().length} cores; load average (1, 5, 15 min) ${loadBefore} before, ${load()} after.`,
  '',
  '| what | measured | budget |',
  '| --- | --- | --- |',
  `| first visit, gzip (${names.join(', ')}) | ${kb(gzipBytes)} KB | ${kb(SizeBudget)} KB |`,
];
if (chrome.missing) {
  lines.push(`| headless Chromium | not measured: ${chrome.missing} | |`);
} else {
  const { loads, phone, slowPhone, visits, slowVisits, localVisits, slowLocalVisits, keys, judge } = chrome;
  const ready = (what, l, budget) =>
    `| ${what} | ${ms(l.app)} ms (${(l.app / l.blank).toFixed(1)} × a blank page's ${ms(l.blank)} ms) | ${budget} ms${l.app > budget ? ' **missed**' : ''} |`;
  const again = (what, v, budget = true) =>
    `| ${what} | ${ms(v.second)} ms after ${ms(v.first)} ms: ${(100 * (1 - v.second / v.first)).toFixed(0)} % faster | ${budget ? `${(100 * (1 - SecondVisitBudget)).toFixed(0)} % faster${v.second > SecondVisitBudget * v.first ? ' **missed**' : ''}` : ''} |`;
  lines.push(
    ready(`navigation to the first exercise ready for typing, 1280 × 720, median of ${Loads} cold loads`, loads, ReadyBudgetMs),
    `| the same to the end of the frame after it | ${ms(loads.appPainted)} ms (blank page ${ms(loads.blankPainted)} ms) | |`,
    ready(`the same on a phone (390 × 844, touch, 3 × pixels), median of ${Loads} cold loads`, phone, ReadyBudgetMs),
    ready(`the same on a phone with the CPU ${SlowDown} × slower, median of ${Loads} cold loads`, slowPhone, SlowReadyBudgetMs),
    again(`a second visit on a phone over a phone's network (150 ms, 1.6 Mbit/s), served by the service worker, against the first, medians of ${Math.ceil(Loads / 2)} pairs`, visits),
    again(`the same with the CPU ${SlowDown} × slower`, slowVisits),
    again('a second visit on a phone served from this machine as is, against the first', localVisits, false),
    again(`the same with the CPU ${SlowDown} × slower`, slowLocalVisits, false),
    `| a key typed in the formula field, handled and laid out, median of ${keys.keys} keys that edit (90th percentile) | ${ms(keys.median)} ms (${ms(keys.p90)}) | ${KeyBudgetMs} ms |`,
    `| a key to the layout of the next frame (waits for the frame), median of ${keys.frameKeys} keys, arrows too (90th percentile) | ${ms(keys.frameMedian)} ms (${ms(keys.frameP90)}) | |`,
    `| judging one answer through the binding, headless Chromium, median batch of ${judge.answers / 40} (wrong; right) | ${us(judge.median)} µs (${us(judge.wrong)}; ${us(judge.right)}) | ${JudgeBudgetUs} µs |`,
    `| the session's view drawn after an answer, headless Chromium, median batch of ${judge.answers / 40} | ${us(judge.view)} µs | |`,
  );
}
lines.push(
  `| judging one answer through the binding, node, median of ${single.answers} single answers (90th percentile) | ${us(single.median)} µs (${us(single.p90)}) | ${JudgeBudgetUs} µs |`,
  `| judging one answer through the binding, node, median batch of ${node.answers / 40} (wrong; right) | ${us(node.median)} µs (${us(node.wrong)}; ${us(node.right)}) | ${JudgeBudgetUs} µs |`,
  `| the session's view drawn after an answer, node, median batch of ${node.answers / 40} | ${us(node.view)} µs | |`,
  '',
  'First visit: every file at the top level of the site, gzipped at level 9 (the help pages come after the first exercise, kept by the service worker).',
);
if (!chrome.missing) {
  const extra = chrome.loaded.filter((f) => !names.includes(f));
  const unused = names.filter((f) => !chrome.loaded.includes(f));
  lines.push(
    `A cold visit in Chromium, until the service worker has kept the site, loaded: ${chrome.loaded.join(', ')}.`,
    extra.length ? `Loaded but not counted: ${extra.join(', ')}.` : 'Every file it loaded is counted.',
    ...(unused.length ? [`Counted but not loaded by headless Chromium: ${unused.join(', ')}.`] : []),
    '',
    `Ready for typing: from the navigation's start (performance.now() in the page) until the answer field has the focus,`,
    'enabled, with an exercise posed; the start settings are closed with OK by a script the moment the page is ready.',
    'Each load in a new browser context (an empty cache, no service worker), served from this machine by a node http server',
    'in this script\'s own process (HTTP/1.1 with keep-alive, no compression; the same event loop drives Playwright), so a',
    'busy machine delays the responses too; a blank page loaded the same way in turn with the app. "The frame after it":',
    'the next animation frame, its layout forced. The CPU slowed down by Chromium\'s own throttling (CDP',
    `Emulation.setCPUThrottlingRate, rate ${SlowDown}), the blank page too. A second visit: a new page in the browser context of`,
    'the first, once its service worker is active (what the first visit left in the caches stays); over a phone\'s network',
    '(CDP Network.emulateNetworkConditions: 150 ms latency, 1.6 Mbit/s down, 750 kbit/s up, as Lighthouse\'s mobile runs) for',
    'both visits, and as is. As is, from this machine, a visit waits for no network, so the two take the same work.',
    '',
    'Keys: "(NH4)2SO4", arrows, Shift+Home, End, a refused "|" and Backspaces, typed through Playwright (CDP',
    'Input.dispatchKeyEvent), one at a time; the first round left out. Measured in the page from the key event\'s time',
    'stamp (delivery to the page included). A key that edits (a character, Backspace): until its last input event has',
    'been handled and style and layout are forced. Any key: until the next frame\'s animation callbacks (where the page',
    'shows a moved caret) and a forced layout, which holds the wait for the frame (up to 16.7 ms at 60 Hz).',
  );
}
lines.push(
  '',
  'Judging: the mean time per answer of a batch of 250 answers, each to an exercise of its own (a slip of the right',
  'answer, or the right answer, in turn), 40 batches; the median batch, and the median of the wrong and the right',
  'batches apart. A browser times no single call finer than 100 µs, hence the batches.',
  '',
  'Per file, gzip: ' + counted.map(([n, b]) => `${n} ${kb(b)} KB`).join(', '),
  '',
);
const text = lines.join('\n');
console.log(text);
mkdirSync(join(here, '..', 'results'), { recursive: true });
writeFileSync(join(here, '..', 'results', 'web.md'), text);
