// The page inside a learning platform: scorm-again's SCORM 1.2 runtime stands
// for Moodle as window.API in a page that holds the training in a frame, as
// Moodle's player does. What the platform stores is read from that runtime.
// Without a platform, or with one of another origin, the page runs as ever.
import path from 'node:path';
import { test, expect } from '@playwright/test';
import { LINK, WRONG, answer, missThrice, shown, stopTime } from './helpers.js';

const RUNTIME = path.join(process.env.NODE_PATH || path.resolve('node_modules'), 'scorm-again/dist/scorm12.min.js');
const UNTIMED = LINK.replace('tid=5', 'tid=0');
// The first exercise of these links, its name asked.
const FIRST_RIGHT = 'kaliumperchlorat';

// The platform's page: the runtime as window.API, every call to it kept in
// order, and the training in a frame. before: what the platform knew already.
function playerPage(src, before = '') {
  return `<!doctype html>
<html lang="da"><head><meta charset="utf-8"><title>Platform</title>
<script src="scorm12.min.js"></script>
<script>
  window.API = new Scorm12API({ autocommit: false, logLevel: 5 });
  ${before}
  window.lmsCalls = [];
  for (const name of ['LMSInitialize', 'LMSCommit', 'LMSFinish', 'LMSSetValue']) {
    const call = API[name].bind(API);
    API[name] = (...args) => {
      lmsCalls.push([name, ...args]);
      return call(...args);
    };
  }
</script></head>
<body><iframe id="sco" title="Zentora" src="${src}" width="1280" height="800"></iframe></body></html>`;
}

// Page errors and console errors and warnings of every frame.
function watchErrors(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(`pageerror: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') errors.push(`${m.type()}: ${m.text()}`);
  });
  return errors;
}

async function openInPlatform(page, { query = LINK, before = '', origin = '' } = {}) {
  await page.route('**/scorm12.min.js', (route) => route.fulfill({ path: RUNTIME }));
  if (origin) {
    // A page of a server on this machine: Chromium keeps a page it was handed
    // by the test from framing one of this machine's servers.
    await page.goto(`${origin}help/index.html`);
    await page.setContent(playerPage(new URL(`index.html${query}`, process.env.ZENTORA_URL).href, before));
  } else {
    await page.route('**/lms-test/player.html', (route) =>
      route.fulfill({ contentType: 'text/html', body: playerPage(`../index.html${query}`, before) }));
    await page.goto('lms-test/player.html');
  }
  const frame = page.frameLocator('#sco');
  await expect(frame.locator('html[data-ready="true"]')).toHaveCount(1);
  return frame;
}

// What the platform stores, and the calls it had.
const platform = (page) => page.evaluate(() => ({
  cmi: JSON.parse(JSON.stringify(window.API.cmi)),
  calls: window.lmsCalls,
}));
const count = (calls, name) => calls.filter((c) => c[0] === name).length;
const interactions = (cmi) => Object.values(cmi.interactions);
// The value last sent for an element, as the page wrote it.
const sent = (calls, element) => calls.filter((c) => c[1] === element).map((c) => c[2]).pop();

// The training's first exercise up.
async function begin(frame) {
  await frame.getByRole('button', { name: 'OK', exact: true }).click();
  await frame.getByRole('button', { name: 'Nyt stof' }).click();
  await expect(frame.locator('#svar')).toBeEnabled();
}

test.describe('in a learning platform', () => {
  test('a timed training: incomplete at the start, each exercise as it ends, the percentage, completed and finished once when the time is up', async ({ page }) => {
    const errors = watchErrors(page);
    await stopTime(page);
    const frame = await openInPlatform(page);

    let lms = await platform(page);
    expect(count(lms.calls, 'LMSInitialize')).toBe(1);
    expect(lms.cmi.core.lesson_status).toBe('incomplete');
    expect(count(lms.calls, 'LMSCommit')).toBe(1);
    expect(lms.cmi.core.score.raw).toBe('');

    // Right at once.
    await begin(frame);
    await page.clock.runFor(4000);
    await answer(frame, FIRST_RIGHT);
    await expect(frame.locator('#besked')).toHaveClass(/right/);
    lms = await platform(page);
    expect(interactions(lms.cmi)).toHaveLength(1);
    const [first] = interactions(lms.cmi);
    expect(first).toMatchObject({
      type: 'fill-in', student_response: FIRST_RIGHT, result: 'correct',
      correct_responses: { 0: { pattern: FIRST_RIGHT } },
    });
    expect(first.id).toMatch(/^\d{8}-\d{6}-1$/);
    expect(sent(lms.calls, 'cmi.interactions.0.latency')).toBe('00:00:04.00');
    // The time of day in the page's zone: stopTime's start, a second to pause, four to answer.
    const ended = new Date(new Date('2026-03-02T09:00:00').getTime() + 5000);
    const inCopenhagen = new Intl.DateTimeFormat('en-GB', {
      timeZone: 'Europe/Copenhagen', hour: '2-digit', minute: '2-digit', second: '2-digit', hourCycle: 'h23',
    }).format(ended);
    expect(sent(lms.calls, 'cmi.interactions.0.time')).toBe(inCopenhagen);
    expect(lms.cmi.core.score).toMatchObject({ raw: '100.0', min: '0', max: '100' });
    expect(count(lms.calls, 'LMSCommit')).toBe(2);

    // Missed three times: the last answer and the solution shown.
    await frame.getByRole('button', { name: 'Nyt stof' }).click();
    const missed = await missThrice(frame);
    // Missed once, then stopped.
    await frame.getByRole('button', { name: 'Nyt stof' }).click();
    const stopped = await shown(frame);
    await answer(frame, WRONG[stopped.direction][0]);
    await frame.getByRole('button', { name: 'Stop', exact: true }).click();
    // Open when the time ends.
    await frame.getByRole('button', { name: 'Nyt stof' }).click();
    lms = await platform(page);
    expect(interactions(lms.cmi).map((i) => [i.student_response, i.result])).toEqual([
      [FIRST_RIGHT, 'correct'],
      [WRONG[missed.direction][2], 'wrong'],
      [WRONG[stopped.direction][0], 'wrong'],
    ]);
    expect(interactions(lms.cmi)[1].correct_responses[0].pattern).toBe(missed.solution);
    expect(lms.cmi.core.lesson_status).toBe('incomplete');
    expect(count(lms.calls, 'LMSFinish')).toBe(0);

    await page.clock.runFor(5 * 60 * 1000);
    await expect(frame.locator('#oversigt')).toBeVisible();
    lms = await platform(page);
    expect(count(lms.calls, 'LMSFinish')).toBe(1);
    expect(lms.cmi.core.lesson_status).toBe('completed');
    expect(sent(lms.calls, 'cmi.core.session_time')).toMatch(/^00:0[5-9]:\d{2}\.\d{2}$/);
    const all = interactions(lms.cmi);
    expect(all).toHaveLength(4);
    expect(all[3]).toMatchObject({ student_response: '', result: 'wrong' });
    expect(new Set(all.map((i) => i.id)).size).toBe(4);

    // The percentage as the top ten says it.
    await frame.locator('#luk-oversigt').click();
    const result = await frame.locator('#topti-score').textContent();
    const percent = result.match(/Det svarer til ([\d,]+) %/)[1].replace(',', '.');
    expect(lms.cmi.core.score.raw).toBe(percent);
    expect(Number(percent)).toBeGreaterThan(0);
    expect(Number(percent)).toBeLessThan(100);

    // The page going later finishes nothing again.
    await page.locator('#sco').evaluate((f) => { f.src = 'about:blank'; });
    await expect(page.frameLocator('#sco').locator('#svar')).toHaveCount(0);
    lms = await platform(page);
    expect(count(lms.calls, 'LMSFinish')).toBe(1);
    expect(errors).toEqual([]);
  });

  test('without a time limit nothing finishes the training; the page closed commits what was done and finishes it incomplete', async ({ page }) => {
    const errors = watchErrors(page);
    await stopTime(page);
    const frame = await openInPlatform(page, { query: UNTIMED });
    await begin(frame);
    await answer(frame, FIRST_RIGHT);
    await frame.getByRole('button', { name: 'Nyt stof' }).click();
    await page.clock.runFor(20 * 60 * 1000);

    let lms = await platform(page);
    expect(count(lms.calls, 'LMSFinish')).toBe(0);
    expect(lms.cmi.core.lesson_status).toBe('incomplete');
    expect(interactions(lms.cmi)).toHaveLength(1);
    expect(lms.cmi.core.score.raw).toBe('100.0');

    await page.locator('#sco').evaluate((f) => { f.src = 'about:blank'; });
    await expect.poll(async () => count((await platform(page)).calls, 'LMSFinish')).toBe(1);
    lms = await platform(page);
    expect(lms.cmi.core.lesson_status).toBe('incomplete');
    expect(sent(lms.calls, 'cmi.core.session_time')).toMatch(/^00:2\d:\d{2}\.\d{2}$/);
    // The open exercise had not ended: nothing of it is reported.
    expect(interactions(lms.cmi)).toHaveLength(1);
    const last = lms.calls.map((c) => c[0]).slice(-2);
    expect(last).toEqual(['LMSCommit', 'LMSFinish']);
    expect(errors).toEqual([]);
  });

  test('a lesson the platform already has as completed stays completed', async ({ page }) => {
    const errors = watchErrors(page);
    const frame = await openInPlatform(page, {
      before: "API.loadFromJSON({ core: { lesson_status: 'completed' } });",
    });
    await begin(frame);
    await answer(frame, FIRST_RIGHT);
    await page.locator('#sco').evaluate((f) => { f.src = 'about:blank'; });
    await expect.poll(async () => count((await platform(page)).calls, 'LMSFinish')).toBe(1);
    const lms = await platform(page);
    expect(lms.cmi.core.lesson_status).toBe('completed');
    expect(lms.calls.filter((c) => c[1] === 'cmi.core.lesson_status' && c[2] !== 'completed')).toEqual([]);
    expect(interactions(lms.cmi)).toHaveLength(1);
    expect(errors).toEqual([]);
  });
});

test.describe('without a learning platform', () => {
  test('on its own the page looks for none in vain, quietly, and a training runs to its end', async ({ page }) => {
    const errors = watchErrors(page);
    await stopTime(page);
    await page.goto(LINK);
    await expect(page.locator('html[data-ready="true"]')).toHaveCount(1);
    await begin(page);
    await answer(page, FIRST_RIGHT);
    await expect(page.locator('#besked')).toHaveClass(/right/);
    await page.clock.runFor(5 * 60 * 1000);
    await expect(page.locator('#oversigt')).toBeVisible();
    expect(errors).toEqual([]);
  });

  test("a platform of another origin is not reached: the page runs as ever and the platform hears nothing", async ({ page }) => {
    const errors = watchErrors(page);
    await stopTime(page);
    // The same server by another name: another origin than the training's.
    const other = process.env.ZENTORA_URL.replace('127.0.0.1', 'localhost');
    const frame = await openInPlatform(page, { origin: other });
    await begin(frame);
    await answer(frame, FIRST_RIGHT);
    await expect(frame.locator('#besked')).toHaveClass(/right/);
    await page.clock.runFor(5 * 60 * 1000);
    await expect(frame.locator('#oversigt')).toBeVisible();
    const lms = await platform(page);
    expect(lms.calls).toEqual([]);
    expect(errors).toEqual([]);
  });
});
