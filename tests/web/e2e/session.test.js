// The page shows the session as the library runs it, the same as the
// desktop: what an answer shows and what it costs, the time up, the review's
// counts, the top ten, where the keyboard goes when a screen closes, the
// question before a practice round, and the start settings cancelled.
import { test, expect } from '@playwright/test';
import { LINK, start, answer, missThrice, agreeToPause, stopTime } from './helpers.js';

const button = (page, name) => page.getByRole('button', { name, exact: true });

// The first exercises of LINK: KClO4 (its name asked, 143 points in 5
// minutes), then NiBr2 (171).
const FIRST_RIGHT = 'kaliumperchlorat';

test('a new wrong answer shows its own hint, never the one of an earlier exercise', async ({ page }) => {
  await start(page, '?seed=2024&niveau=2&stoftype=3&opgavetype=3&tid=15');
  for (let i = 0; i < 3; i++) {
    await button(page, 'Stop').click();
    await button(page, 'Nyt stof').click();
  }
  // Exercise 4, nikkel(II)fluorid: a hint on the charges, then right.
  await answer(page, 'NiF');
  await expect(page.locator('#hint-tekst')).toHaveText('Ladningerne Ni 2+ og F 1- går lige op med 1 Ni og 2 F');
  // The charges drawn raised after their ions (Ni²⁺, F⁻), read as written.
  const charges = page.locator('#hint-tekst .charge');
  expect(await charges.evaluateAll((all) => all.map((c) => {
    const drawn = getComputedStyle(c, '::after');
    return [c.previousSibling.textContent, drawn.content, drawn.verticalAlign !== 'baseline'];
  }))).toEqual([['Ni', '"2+" / ""', true], ['F', '"\u2212" / ""', true]]);
  await answer(page, 'NiF2');
  await expect(page.locator('#besked')).toHaveClass(/right/);
  await expect(page.locator('#hint-tekst')).toHaveText('');
  await button(page, 'Nyt stof').click();
  // Exercise 5: nonsense has no hint of its own, only a rule to explain.
  await answer(page, 'Q');
  await expect(page.locator('#besked')).toHaveText('Ingen pjat');
  await expect(page.getByRole('link', { name: 'Hvorfor?' })).toBeVisible();
  await expect(page.locator('#hint-tekst')).toHaveText('');
  await expect(page.locator('#hint')).not.toContainText('Ni');
});

test('the time up ends the open exercise: it takes no answer and scores nothing', async ({ page }) => {
  await page.clock.install();
  await start(page);
  await page.locator('#svar').fill(FIRST_RIGHT);
  await page.clock.fastForward('05:01');
  // The review comes at once; the exercise open at the time up is stopped.
  await expect(page.locator('#oversigt')).toBeVisible();
  await expect(page.locator('#indhold')).toHaveAttribute('data-phase', 'review');
  await expect(page.locator('#svar')).toBeDisabled();
  await expect(page.locator('#oversigtstabel tbody tr').first()).toContainText('Stoppet');
  await expect(page.locator('#oversigtstabel tbody tr').first()).toContainText('0 af 143');
  await expect(page.locator('#oversigt-resultat')).toHaveText('Resultat: 0 af 143 point – 0 af 1 rigtige første gang');
  await page.locator('#luk-oversigt').click();
  await expect(page.locator('#topti-score')).toHaveText('Du scorede i alt 0 point ud af 143 mulige. Det svarer til 0,0 %.');
});

test('a review in the middle of a training counts only the exercises that ended', async ({ page }) => {
  await start(page);
  await answer(page, FIRST_RIGHT);
  await button(page, 'Nyt stof').click();
  await answer(page, 'qqq');
  const result = 'Resultat: 143 af 143 point – 1 af 1 rigtige første gang';
  // Printed from the exercise: the review of the training so far.
  await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  await expect(page.locator('#oversigt-resultat')).toHaveText(result);
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  await button(page, 'Træningsoversigt').click();
  await expect(page.locator('#oversigt-resultat')).toHaveText(result);
  // The open exercise is in the table, as still going on.
  await expect(page.locator('#oversigtstabel tbody tr').nth(1)).toContainText('I gang');
});

// Each screen opened and closed while an exercise waits for its answer.
const SCREENS = [
  { name: 'the review', open: 'Træningsoversigt', close: (page) => page.locator('#luk-oversigt').click() },
  { name: 'the review closed with Escape', open: 'Træningsoversigt', close: (page) => page.keyboard.press('Escape') },
  { name: 'the history', open: 'Historik', close: (page) => page.locator('#luk-historik').click() },
  { name: 'the start settings cancelled', open: 'Startindstillinger', close: (page) => button(page, 'Annuller').click() },
  { name: 'the start settings unchanged', open: 'Startindstillinger', close: (page) => button(page, 'OK').click() },
  {
    name: 'the history after "Øv svage stoffer" found none due',
    open: 'Historik',
    close: async (page) => {
      await button(page, 'Øv svage stoffer').click();
      await agreeToPause(page);
      await expect(page.locator('#svage-besked')).toHaveText('Ingen svage stoffer at øve med disse startindstillinger lige nu.');
      await page.locator('#luk-historik').click();
    },
  },
];

test('when a screen closes the keyboard goes back to the answer, what was typed kept', async ({ page }) => {
  await start(page);
  for (const screen of SCREENS) {
    await page.locator('#svar').fill('kalium');
    await button(page, screen.open).click();
    await expect(page.locator('#arbejde'), screen.name).toBeHidden();
    await screen.close(page);
    await expect(page.locator('#svar'), screen.name).toBeFocused();
    await expect(page.locator('#svar'), screen.name).toHaveValue('kalium');
  }
  // On a phone the lists are a sheet under the answer, which keeps the keyboard.
  await page.setViewportSize({ width: 390, height: 800 });
  for (const close of [() => page.locator('#luk-lister').click(), () => page.keyboard.press('Escape')]) {
    await page.locator('#svar').fill('kalium');
    await button(page, 'Stoflister').click();
    await expect(page.locator('#svar')).toBeFocused();
    await close();
    await expect(page.locator('#svar'), 'the lists sheet').toBeFocused();
    await expect(page.locator('#svar'), 'the lists sheet').toHaveValue('kalium');
  }
  await page.setViewportSize({ width: 1280, height: 800 });
  // The top ten stops the exercise: the keyboard goes to "Nyt stof".
  await button(page, 'Top-ti-listen').click();
  await expect(button(page, 'Luk')).toBeFocused();
  await button(page, 'Luk').click();
  await expect(button(page, 'Nyt stof')).toBeFocused();
  await expect(page.locator('#traeningstabel tbody tr').first()).toContainText('Stoppet');
});

test('an empty answer is not judged: it costs no attempt and says what to do', async ({ page }) => {
  await start(page);
  const row = page.locator('#traeningstabel tbody tr').first();
  for (const empty of ['', '   ']) {
    await answer(page, empty);
    await expect(page.locator('#svar-vejledning')).toHaveText('Skriv et svar først');
    await expect(page.locator('#mulig')).toHaveText('Mulig score nu: 143');
    await expect(page.locator('#besked')).toHaveText('');
    await expect(row).toContainText('Ikke besvaret');
    await expect(page.locator('#svar')).toBeFocused();
  }
  await answer(page, 'qqq');
  await expect(page.locator('#svar-vejledning')).toHaveText('Tryk <RETUR> for at teste svaret');
  await expect(page.locator('#mulig')).toHaveText('Mulig score nu: 72');
  await expect(row.locator('td').nth(4)).toHaveText('qqq');
});

test('the time up opens the review, whose close goes on to the top ten', async ({ page }) => {
  await page.clock.install();
  await start(page);
  await answer(page, FIRST_RIGHT);
  await page.clock.fastForward('05:01');
  await expect(page.locator('#oversigt-titel')).toBeFocused();
  await button(page, 'Videre til top-ti-listen').click();
  await expect(page.locator('#topti-score')).toHaveText('Du scorede i alt 143 point ud af 143 mulige. Det svarer til 100,0 %.');
  await expect(page.locator('#topti-navn')).toBeFocused();
});

test('the top ten tells the result as the desktop does, and takes a name in the middle of a training', async ({ page }) => {
  await start(page);
  await answer(page, FIRST_RIGHT);
  await button(page, 'Nyt stof').click();
  await button(page, 'Top-ti-listen').click();
  await expect(page.locator('#topti-score')).toHaveText('Du scorede i alt 143 point ud af 314 mulige. Det svarer til 45,5 %.');
  const field = page.getByRole('textbox', { name: 'Hvis du vil ind på top-ti-listen, så skriv dit navn her:' });
  await expect(field).toBeFocused();
  await field.fill('Ida');
  await field.press('Enter');
  await expect(page.locator('#topti-besked')).toHaveText('Du står nu som nr. 1 på top-ti-listen.');
  await button(page, 'Luk').click();
  // The name ended the training: the next has nothing yet.
  await expect(page.locator('#total')).toHaveText('Totalscore: 0');
  await expect(page.locator('#traeningstabel tbody tr')).toHaveCount(0);
  await button(page, 'Top-ti-listen').click();
  await expect(page.locator('#topti-score')).toHaveText('Du har intet scoret.');
  await expect(page.locator('#topti-besked')).toHaveText('');
  await expect(page.locator('#topti-tabel tbody tr')).toHaveText(['1.Ida143']);
  await button(page, 'Luk').click();
  // The finished training's review stays until the next one has an answer.
  const finished = 'Resultat: 143 af 314 point – 1 af 2 rigtige første gang';
  await button(page, 'Træningsoversigt').click();
  await expect(page.locator('#oversigt-resultat')).toHaveText(finished);
  await button(page, 'Luk').click();
  await button(page, 'Nyt stof').click();
  await button(page, 'Træningsoversigt').click();
  await expect(page.locator('#oversigt-resultat')).toHaveText(finished);
  await button(page, 'Luk').click();
  await answer(page, 'qqq');
  await button(page, 'Træningsoversigt').click();
  await expect(page.locator('#oversigt-resultat')).toHaveText('Resultat: 0 af 0 point – 0 af 0 rigtige første gang');
});

test('a practice round asks before it pauses a running training, whose clock waits meanwhile', async ({ page }) => {
  await stopTime(page);
  await start(page);
  await missThrice(page);
  await page.clock.runFor(30_000);
  const time = await page.locator('#tid').textContent();
  expect(time).toBe('Tid: 4:30');
  await button(page, 'Træningsoversigt').click();

  await button(page, 'Øv de stoffer, du missede').click();
  const question = page.getByRole('dialog');
  await expect(question).toBeVisible();
  await expect(page.locator('#spoergsmaal-tekst')).toHaveText(
    'Træningen er ikke slut. Vil du holde pause i den og øve stofferne nu? Uret venter, til du afslutter øvelsen.');
  await question.getByRole('button', { name: 'Nej' }).click();
  await expect(page.locator('#oversigt')).toBeVisible();
  await expect(page.locator('#tid')).toHaveText(time);

  await button(page, 'Øv de stoffer, du missede').click();
  await agreeToPause(page);
  await expect(page.locator('#tid')).toHaveText('Øvelse: 1 af 1 tilbage');
  await page.clock.runFor(60_000);
  await button(page, 'Afslut øvelsen').click();
  await expect(page.locator('#tid')).toHaveText(time);
  await page.clock.runFor(1_000);
  await expect(page.locator('#tid')).not.toHaveText(time);
});

// Each way to close the start settings without OK.
const CANCELS = [
  ['Escape', (page) => page.keyboard.press('Escape')],
  ['Annuller', (page) => button(page, 'Annuller').click()],
];

for (const [how, cancel] of CANCELS) {
  test(`${how} on the start settings changes nothing`, async ({ page }) => {
    // The clock shows only what the settings did to it.
    await stopTime(page);
    await start(page, LINK);
    await answer(page, 'qqq');
    await page.locator('#svar').fill('kalium');
    await button(page, 'Startindstillinger').click();
    await page.getByLabel('Frit valg mellem alle de mulige stoffer').check();
    await page.getByLabel('15 minutter').check();
    await cancel(page);
    await expect(page.locator('#start')).toBeHidden();
    await expect(page.locator('#svar')).toBeFocused();
    await expect(page.locator('#svar')).toHaveValue('kalium');
    await expect(page.locator('#tid')).toHaveText('Tid: 5:00');
    await expect(page.locator('#mulig')).toHaveText('Mulig score nu: 72');
    await expect(page.locator('#traeningstabel tbody tr')).toHaveCount(1);
    // Opened again, the settings are the training's.
    await button(page, 'Startindstillinger').click();
    await expect(page.locator('input[name="level"]:checked')).toHaveAttribute('value', '2');
    await expect(page.locator('input[name="time"]:checked')).toHaveAttribute('value', '1');
  });
}
