// Shared steps of the end-to-end tests: open a link, read the exercise the page
// shows, answer it, and learn the right answers of a seeded training.
import { expect } from '@playwright/test';

export const LINK = '?seed=2024&niveau=2&stoftype=3&opgavetype=3&tid=5';

export async function open(page, query = LINK) {
  await page.goto(query);
  await expect(page.locator('html[data-ready="true"]')).toHaveCount(1);
}

// Opens a link, closes the start settings with OK and asks for the first
// exercise: OK poses none, as on the desktop.
export async function start(page, query = LINK) {
  await open(page, query);
  await page.getByRole('button', { name: 'OK', exact: true }).click();
  await expect(page.locator('#svar')).toBeDisabled();
  await page.getByRole('button', { name: 'Nyt stof' }).click();
  await expect(page.locator('#svar')).toBeEnabled();
}

// Time moves only when a test says so.
export async function stopTime(page) {
  const now = new Date('2026-03-02T09:00:00');
  // Paused a moment after it starts: pausing where it started may already be in the past.
  await page.clock.install({ time: now });
  await page.clock.pauseAt(new Date(now.getTime() + 1000));
}

// Answers yes when the page asks before a practice round pauses the training.
export async function agreeToPause(page) {
  const dialog = page.getByRole('dialog');
  await expect(dialog).toBeVisible();
  await dialog.getByRole('button', { name: 'Ja' }).click();
}

// What the exercise shows: the direction and the given formula or name.
export async function shown(page) {
  const caption = await page.locator('#givet-tekst').textContent();
  const direction = caption.startsWith('Formlen') ? 'name' : 'formula';
  // Soft hyphens mark where a long name may break.
  const given = (await page.locator('#givet').textContent()).replaceAll('\u00AD', '').trim();
  return { direction, given };
}

export async function answer(page, text) {
  await page.locator('#svar').fill(text);
  await page.locator('#svar').press('Enter');
}

// Three answers that cannot be right and differ from each other.
export const WRONG = {
  name: ['qqq', 'qqqx', 'qqqy'],
  formula: ['Qq', 'Qq2', 'Qq3'],
};

// Misses an exercise three times and reads the solution the page then shows.
export async function missThrice(page) {
  const ex = await shown(page);
  for (const wrong of WRONG[ex.direction]) await answer(page, wrong);
  await expect(page.locator('#loesning')).toBeVisible();
  const solution = (await page.locator('#loesning-svar').textContent()).trim();
  return { ...ex, solution };
}

// The first n exercises of a link as posed when each is missed three times, learned
// in a context of its own. (A right answer draws its praise from the same random
// source, so the exercises after one differ: see solutionAfter.)
export async function learn(browser, n, query = LINK) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await start(page, query);
  const exercises = [];
  for (let i = 0; i < n; i++) {
    if (i > 0) await page.getByRole('button', { name: 'Nyt stof' }).click();
    exercises.push(await missThrice(page));
  }
  await context.close();
  return exercises;
}

// The exercise posed after the answers given so far (one list of typed answers per
// exercise), and its solution, learned by the same steps in a context of its own.
export async function solutionAfter(browser, steps, query = LINK) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await start(page, query);
  for (const typed of steps) {
    for (const text of typed) await answer(page, text);
    await page.getByRole('button', { name: 'Nyt stof' }).click();
  }
  const learned = await missThrice(page);
  await context.close();
  return learned;
}
