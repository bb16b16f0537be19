// A whole training as a pupil does it: answers in both directions, right and
// wrong, the third miss, the clock running out, the review, a practice round
// and the top ten.
import { test, expect } from '@playwright/test';
import { open, start, shown, answer, learn, solutionAfter, missThrice, agreeToPause, WRONG } from './helpers.js';

const N = 6;
let known;

test.beforeAll(async ({ browser }) => {
  known = await learn(browser, N);
});

test('a seeded link poses the same exercises in another browser context', async ({ page }) => {
  expect(new Set(known.map((e) => e.direction)).size).toBe(2);
  await start(page);
  for (let i = 0; i < N; i++) {
    if (i > 0) await page.getByRole('button', { name: 'Nyt stof' }).click();
    expect(await shown(page)).toEqual({ direction: known[i].direction, given: known[i].given });
    // Escape in the answer stops the exercise, as in the desktop's dialogs.
    await page.locator('#svar').press('Escape');
    await expect(page.locator('#traeningstabel tbody tr').nth(i)).toContainText('Stoppet');
    await expect(page.getByRole('button', { name: 'Nyt stof' })).toBeFocused();
  }
});

test('the third miss shows the solution and the last diagnosis', async ({ page }) => {
  await start(page);
  const ex = await shown(page);
  const [first, second, third] = WRONG[ex.direction];
  await answer(page, first);
  await expect(page.locator('#besked')).toHaveClass(/wrong/);
  await expect(page.locator('#loesning')).toBeHidden();
  await answer(page, second);
  await expect(page.locator('#loesning')).toBeHidden();
  await answer(page, third);
  await expect(page.locator('#loesning-titel')).toHaveText(ex.direction === 'name' ? 'Det rigtige svar er:' : 'Den rigtige formel er:');
  await expect(page.locator('#dit-svar')).toHaveText(/^Dit svar: .+/);
  await expect(page.locator('#svar')).toBeDisabled();
  await expect(page.getByRole('button', { name: 'Nyt stof' })).toBeFocused();
  await expect(page.locator('#mulig')).toHaveText('Mulig score nu: 0');
  await expect(page.locator('#traeningstabel tbody tr').first()).toContainText('Løsningen vist');
  await expect(page.locator('#traeningstabel tbody tr').first()).toContainText('0 af ');
});

test('right and wrong answers in both directions, the table and the points', async ({ page, browser }) => {
  await start(page);
  const rows = page.locator('#traeningstabel tbody tr');
  const steps = [];
  const directions = new Set();
  let total = 0;
  for (let i = 0; i < N; i++) {
    const ex = await solutionAfter(browser, steps);
    if (i > 0) await page.getByRole('button', { name: 'Nyt stof' }).click();
    expect(await shown(page)).toEqual({ direction: ex.direction, given: ex.given });
    directions.add(ex.direction);
    const typed = [];
    const worth = Number((await page.locator('#mulig').textContent()).replace('Mulig score nu: ', ''));
    expect(worth).toBeGreaterThan(0);
    if (i % 2 === 1) {
      // A miss first: the answer asked for stays out of the table until settled.
      await answer(page, WRONG[ex.direction][0]);
      typed.push(WRONG[ex.direction][0]);
      await expect(page.locator('#besked')).toHaveClass(/wrong/);
      await expect(page.locator('#besked')).not.toBeEmpty();
      await expect(page.locator('#hvorfor')).toHaveAttribute('href', /^help\/[a-z_]+\.html(#.+)?$/);
      await expect(rows.nth(i)).not.toContainText(ex.solution);
      await expect(rows.nth(i)).toContainText('I gang');
      // The same answer again is not a new attempt.
      await page.locator('#svar').press('Enter');
      await expect(page.locator('#svar-vejledning')).toHaveText('Svaret er ikke ændret: det tæller ikke som et nyt forsøg');
    }
    const before = Number((await page.locator('#mulig').textContent()).replace('Mulig score nu: ', ''));
    if (i % 2 === 1) expect(before).toBeLessThan(worth);
    await answer(page, ex.solution);
    typed.push(ex.solution);
    steps.push(typed);
    await expect(page.locator('#besked')).toHaveClass(/right/);
    await expect(page.getByRole('button', { name: 'Nyt stof' })).toBeFocused();
    total += before;
    await expect(page.locator('#total')).toHaveText(`Totalscore: ${total}`);
    await expect(rows.nth(i)).toContainText(i % 2 === 1 ? 'Rigtigt senere' : 'Rigtigt første gang');
    await expect(rows.nth(i)).toContainText(`${before} af ${worth}`);
    await expect(rows.nth(i)).toContainText(ex.direction === 'name' ? ex.solution : ex.given);
  }
  expect(directions.size).toBe(2);
});

test('time up: the review with its chart, a practice round, the top ten kept over a reload', async ({ page }) => {
  await page.clock.install();
  await start(page);
  // One right, one solved by the library after three misses, one open when the time runs out.
  await answer(page, known[0].solution);
  await page.getByRole('button', { name: 'Nyt stof' }).click();
  const missed = await missThrice(page);
  await page.getByRole('button', { name: 'Nyt stof' }).click();
  await expect(page.locator('#tid')).toHaveText(/^Tid: 4:\d\d$/);
  await page.clock.fastForward('05:01');

  // The review comes at once: result, the chart of the misses and every answer in full.
  const review = page.locator('#oversigt');
  await expect(review).toBeVisible();
  await expect(page.locator('#tid')).toHaveText('Tiden er gået');
  await expect(review.locator('#oversigt-resultat')).toContainText('1 af 3 rigtige første gang');
  await expect(review.locator('#oversigt-indstillinger')).toContainText('Niveau 2: godt halvdelen af de mulige stoffer');
  await expect(review.locator('#oversigt-indstillinger')).toContainText('Tid: 5 minutter');
  await expect(review.locator('#fejldiagram svg rect')).not.toHaveCount(0);
  await expect(review.locator('#oversigtstabel tbody tr').nth(1)).toContainText('Løsningen vist');
  await expect(review.locator('#oversigtstabel tbody tr').nth(2)).toContainText('Stoppet');
  for (const wrong of WRONG[missed.direction]) {
    await expect(review.locator('#oversigtstabel tbody tr').nth(1)).toContainText(wrong);
  }
  await expect(page.getByRole('button', { name: 'Videre til top-ti-listen' })).toBeVisible();

  // A practice round of the missed substance: nothing runs that it would pause, so no question.
  await page.getByRole('button', { name: 'Øv de stoffer, du missede' }).click();
  await expect(page.getByRole('dialog')).toBeHidden();
  await expect(page.getByRole('button', { name: 'Afslut øvelsen' })).toBeVisible();
  await expect(page.locator('#mulig')).toHaveText('Øvelse uden point');
  // The round holds the missed substance and the one open when the time ran out.
  await expect(page.locator('#tid')).toHaveText('Øvelse: 2 af 2 tilbage');
  const practised = await shown(page);
  if (practised.given === missed.given) {
    await answer(page, missed.solution);
    await expect(page.locator('#besked')).toHaveClass(/right/);
  } else {
    await missThrice(page);
  }
  // Whatever is left of the round, end it from the page: the top ten follows.
  await page.getByRole('button', { name: 'Afslut øvelsen' }).click();
  await expect(page.locator('#topti-navn')).toBeFocused();
  const score = Number((await page.locator('#topti-score').textContent()).match(/i alt (\d+) point/)[1]);
  expect(score).toBeGreaterThan(0);
  await page.locator('#topti-navn').fill('Åse Ødegård');
  await page.locator('#topti-navn').press('Enter');
  await expect(page.locator('#topti-besked')).toHaveText('Du står nu som nr. 1 på top-ti-listen.');
  await expect(page.locator('#topti-tabel tbody tr').first()).toHaveText(`1.Åse Ødegård${score}`);
  await expect(page.locator('#topti-tabel tbody tr').first()).toBeFocused();
  await page.getByRole('button', { name: 'Luk' }).click();
  // A new training starts.
  await expect(page.locator('#total')).toHaveText('Totalscore: 0');
  await expect(page.getByRole('button', { name: 'Nyt stof' })).toBeFocused();

  await page.reload();
  await expect(page.locator('html[data-ready="true"]')).toHaveCount(1);
  await page.getByRole('button', { name: 'Annuller' }).click();
  await page.getByRole('button', { name: 'Top-ti-listen' }).click();
  await expect(page.locator('#topti-tabel tbody tr')).toHaveCount(1);
  await expect(page.locator('#topti-tabel tbody tr').first()).toHaveText(`1.Åse Ødegård${score}`);
});

// Misses of several kinds, each on an exercise of its own: each "Hvorfor?" opens a
// section of the help that exists.
const MISSES = ['natriumsulfit', 'nacl', 'NaCl2', 'H2O', 'Xy'];

test('"Hvorfor?" opens the rule behind the answer in the help', async ({ page, context }) => {
  await start(page, '?seed=2024&niveau=2&stoftype=1&opgavetype=3&tid=10');
  for (const [i, typed] of MISSES.entries()) {
    if (i > 0) {
      await page.getByRole('button', { name: 'Stop' }).click();
      await page.getByRole('button', { name: 'Nyt stof' }).click();
    }
    await answer(page, typed);
    const why = page.getByRole('link', { name: 'Hvorfor?' });
    await expect(why).toBeVisible();
    const href = await why.getAttribute('href');
    const [, file, anchor] = href.match(/^help\/([a-z]+\.html)(?:#(.+))?$/);
    const message = await page.locator('#besked').textContent();
    expect(file, `${typed}: ${message}`).not.toBe('index.html');
    const [help] = await Promise.all([context.waitForEvent('page'), why.click()]);
    await help.waitForLoadState();
    expect(new URL(help.url()).pathname).toMatch(new RegExp(`/help/${file}$`));
    if (anchor) await expect(help.locator(`[id="${anchor}"]`)).toHaveCount(1);
    await help.close();
  }
});

test('F1 opens the help of the program, of the exercise, then of the rule behind the answer', async ({ page, context }) => {
  const helpOnF1 = async () => {
    const [help] = await Promise.all([context.waitForEvent('page'), page.keyboard.press('F1')]);
    await help.waitForLoadState();
    const url = new URL(help.url());
    await help.close();
    return `${url.pathname.replace(/^.*\/help\//, '')}${url.hash}`;
  };
  await open(page, '?seed=2024&niveau=2&stoftype=1&opgavetype=3&tid=10');
  await page.getByRole('button', { name: 'Annuller' }).click();
  expect(await helpOnF1()).toBe('programmet.html');
  await page.getByRole('button', { name: 'Nyt stof' }).click();
  const exercise = await helpOnF1();
  expect(exercise).toMatch(/^(ionnavne|ionzentora)\.html/);
  await answer(page, 'Xy');
  const why = await page.getByRole('link', { name: 'Hvorfor?' }).getAttribute('href');
  expect(await helpOnF1()).toBe(why.replace(/^help\//, ''));
  await page.getByRole('button', { name: 'Træningsoversigt' }).click();
  expect(await helpOnF1()).toBe(why.replace(/^help\//, ''));
});

test('a practice round of the missed substance to its end, then the training goes on', async ({ page }) => {
  await start(page);
  const missed = await missThrice(page);
  await page.getByRole('button', { name: 'Træningsoversigt' }).click();
  await page.getByRole('button', { name: 'Øv de stoffer, du missede' }).click();
  await agreeToPause(page);
  await expect(page.locator('#traeningen-titel')).toHaveText('Øvelse: de stoffer, du missede');
  await expect(page.locator('#tid')).toHaveText('Øvelse: 1 af 1 tilbage');
  expect(await shown(page)).toEqual({ direction: missed.direction, given: missed.given });
  await expect(page.locator('#svar')).toBeFocused();
  await answer(page, missed.solution);
  await expect(page.locator('#besked')).toHaveClass(/right/);
  await expect(page.locator('#tid')).toHaveText('Øvelse: alle rigtige');
  await page.getByRole('button', { name: 'Nyt stof' }).click();
  await expect(page.getByRole('button', { name: 'Afslut øvelsen' })).toBeHidden();
  // The training's own record is back, with its time and points.
  await expect(page.locator('#tid')).toHaveText(/^Tid: \d+:\d\d$/);
  await expect(page.locator('#traeningen-titel')).toHaveText('Træningen indtil nu');
  await expect(page.locator('#traeningstabel tbody tr')).toHaveCount(1);
  await page.getByRole('button', { name: 'Nyt stof' }).click();
  await expect(page.locator('#svar')).toBeEnabled();
  await expect(page.locator('#traeningstabel tbody tr')).toHaveCount(2);
});
