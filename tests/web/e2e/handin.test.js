// "Aflever…" in the review: the pupil's name, then the training saved as a
// hand-in file that holds what the pupil saw, named as the library names it.
import { test, expect } from '@playwright/test';
import { LINK, start, answer, missThrice } from './helpers.js';

const button = (page, name) => page.getByRole('button', { name, exact: true });

test('a training handed in is saved as the file the teacher reads, and the review names it', async ({ page }) => {
  await page.clock.install({ time: new Date('2026-12-18T09:15:00') });
  await start(page);
  await answer(page, 'kaliumperchlorat');
  await button(page, 'Nyt stof').click();
  await missThrice(page);
  await button(page, 'Træningsoversigt').click();

  // Cancelled: nothing saved, the keyboard back on the button.
  await button(page, 'Aflever…').click();
  await page.locator('#aflevering-navn').fill('Anna');
  await page.keyboard.press('Escape');
  await expect(page.locator('#aflevering')).not.toBeVisible();
  await expect(page.locator('#oversigt')).toBeVisible();
  await expect(button(page, 'Aflever…')).toBeFocused();
  await expect(page.locator('#oversigt-afleveret')).toBeHidden();

  await button(page, 'Aflever…').click();
  await page.locator('#aflevering-navn').fill('Åse Bøgh/3.b');
  const saved = page.waitForEvent('download');
  await page.locator('#aflevering-navn').press('Enter');
  const download = await saved;
  expect(download.suggestedFilename()).toBe('Åse Bøgh_3.b-2026-12-18.zentora');
  const file = JSON.parse(await (await download.createReadStream()).toArray().then((c) => Buffer.concat(c).toString('utf8')));
  expect(file).toMatchObject({
    format: 'zentora-aflevering', version: 1, edition: 'web', pupil: 'Åse Bøgh/3.b', seed: 2024,
    trainingNumber: 1, link: LINK, settingsChanged: false, practice: false,
  });
  expect(file.exercises.map((e) => [e.result, e.answers.length])).toEqual([['rightFirstTime', 1], ['solutionShown', 3]]);
  expect(file.exercises[0].answers[0]).toMatchObject({ typed: 'kaliumperchlorat', accepted: true });
  expect(file.result.text).toBe(await page.locator('#oversigt-resultat').textContent());

  await expect(page.locator('#oversigt-afleveret')).toHaveText('Afleveret som »Åse Bøgh_3.b-2026-12-18.zentora«.');
  await expect(button(page, 'Aflever…')).toBeFocused();
  // The name is offered again next time.
  await button(page, 'Aflever…').click();
  await expect(page.locator('#aflevering-navn')).toHaveValue('Åse Bøgh/3.b');
  await button(page, 'Annuller').click();

  // Still the training handed in when its time is up; the next one is another.
  await button(page, 'Luk').click();
  await page.clock.fastForward('05:01');
  await expect(page.locator('#oversigt')).toBeVisible();
  await expect(page.locator('#oversigt-afleveret')).toHaveText('Afleveret som »Åse Bøgh_3.b-2026-12-18.zentora«.');
  await page.locator('#luk-oversigt').click();
  await page.locator('#luk-topti').click();
  await button(page, 'Nyt stof').click();
  await answer(page, 'qqq');
  await button(page, 'Træningsoversigt').click();
  await expect(page.locator('#oversigt-resultat')).toHaveText('Resultat: 0 af 0 point – 0 af 0 rigtige første gang');
  await expect(page.locator('#oversigt-afleveret')).toBeHidden();
});
