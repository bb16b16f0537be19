// Every screen at a desktop and a phone width: axe-core finds no violation of
// WCAG 2.1 A/AA; formulas are read as text and the feedback is announced.
// With ZENTORA_SCREENSHOTS set, each screen is written to docs/screenshots/web_<screen>_<width>.png.
import { test, expect } from '@playwright/test';
import path from 'node:path';
import { start, shown, answer, WRONG, missThrice, open, learn } from './helpers.js';

const AXE = require.resolve('axe-core/axe.min.js');
const SHOTS = process.env.ZENTORA_SCREENSHOTS ? process.env.ZENTORA_SCREENSHOT_DIR : null;

async function check(page, screen, width, { fullPage = true } = {}) {
  await page.addScriptTag({ path: AXE });
  const result = await page.evaluate(() =>
    window.axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] } }));
  const found = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  expect(found, `axe on ${screen} at ${width}px`).toEqual([]);
  if (SHOTS) await page.screenshot({ path: path.join(SHOTS, `web_${screen}_${width}.png`), fullPage });
}

// Exercises of the link in order until one of the direction wanted is posed.
async function until(page, direction) {
  for (let i = 0; i < 20; i++) {
    if ((await shown(page)).direction === direction) return;
    await page.getByRole('button', { name: 'Stop' }).click();
    await page.getByRole('button', { name: 'Nyt stof' }).click();
  }
  throw new Error(`no exercise asking for the ${direction}`);
}

// Trainings of the weeks before, as a pupil's history would hold them: [days ago, points, possible].
const EARLIER = [[40, 210, 900], [33, 380, 820], [26, 300, 760], [19, 610, 940], [12, 540, 700], [5, 820, 980]];

async function addEarlierTrainings(earlier) {
  const db = await new Promise((resolve, reject) => {
    const open = indexedDB.open('zentora');
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error);
  });
  const tx = db.transaction('trainings', 'readwrite');
  for (const [days, earned, possible] of earlier) {
    const started = Date.now() - days * 86400000;
    tx.objectStore('trainings').put({ id: started, started, practice: false, weak: false,
      settings: { level: 2, substanceType: 3, taskType: 3, time: 1 }, exercises: 8, pointsEarned: earned, pointsPossible: possible });
  }
  await new Promise((resolve) => { tx.oncomplete = resolve; });
  db.close();
}

for (const width of [1280, 390]) {
  test.describe(`at ${width} px`, () => {
    test.use({ viewport: { width, height: width > 800 ? 860 : 844 } });

    test('every screen passes axe', async ({ page, browser }) => {
      const [first] = await learn(browser, 1);
      expect(first.direction).toBe('name');
      // Two earlier results on the top ten, as a class would have them.
      await page.addInitScript(() => {
        localStorage.setItem('zentora.topti', JSON.stringify([{ name: 'Mads', score: 2000 }, { name: 'Aisha', score: 12 }]));
      });
      await page.clock.install();
      await open(page);
      await check(page, 'start', width);
      await page.getByRole('button', { name: 'OK', exact: true }).click();
      await page.getByRole('button', { name: 'Nyt stof' }).click();

      await answer(page, WRONG.name[0]);
      await expect(page.locator('#hvorfor')).toBeVisible();
      await check(page, 'exercise_name', width);
      await answer(page, first.solution);
      await expect(page.locator('#besked')).toHaveClass(/right/);

      await page.getByRole('button', { name: 'Nyt stof' }).click();
      await until(page, 'formula');
      await page.locator('#svar').pressSequentially('H2SO4');
      await expect(page.locator('#formel-visning sub')).toHaveCount(2);
      // The preview shows the selection and the caret of the field.
      await page.locator('#svar').press('Shift+ArrowLeft');
      await page.locator('#svar').press('Shift+ArrowLeft');
      await expect(page.locator('#formel-visning .selected')).toHaveText('O4');
      await check(page, 'exercise_formula', width);
      await page.locator('#svar').fill('');
      await missThrice(page);
      await check(page, 'solution', width);

      // A practice round now would pause the training: the question first.
      await page.getByRole('button', { name: 'Træningsoversigt' }).click();
      await page.getByRole('button', { name: 'Øv de stoffer, du missede' }).click();
      await expect(page.getByRole('dialog')).toBeVisible();
      await check(page, 'question', width, { fullPage: false });
      await page.getByRole('button', { name: 'Nej' }).click();
      await page.getByRole('button', { name: 'Luk', exact: true }).click();
      await expect(page.locator('#svar')).toBeDisabled();

      // Beside the exercise on a wide screen; a sheet from the toolbar on a narrow one.
      await expect(page.locator('#lister')).toBeVisible({ visible: width >= 1000 });
      await expect(page.getByRole('button', { name: 'Stoflister' })).toBeVisible({ visible: width < 1000 });
      if (width < 1000) {
        await page.getByRole('button', { name: 'Stoflister' }).click();
        await expect(page.locator('#lister')).toBeVisible();
        await check(page, 'references', width, { fullPage: false });
        await page.keyboard.press('Escape');
        await expect(page.locator('#lister')).toBeHidden();
      }

      await page.clock.fastForward('05:01');
      await expect(page.locator('#oversigt')).toBeVisible();
      await check(page, 'review', width);

      await page.getByRole('button', { name: 'Øv de stoffer, du missede' }).click();
      await expect(page.getByRole('button', { name: 'Afslut øvelsen' })).toBeVisible();
      await check(page, 'practice', width);
      await page.getByRole('button', { name: 'Afslut øvelsen' }).click();
      await expect(page.locator('#topti-navn')).toBeFocused();
      await check(page, 'topten', width);
      await page.locator('#topti-navn').fill('Søren');
      await page.locator('#topti-navn').press('Enter');
      await expect(page.locator('#topti-besked')).toHaveText('Du står nu som nr. 2 på top-ti-listen.');
      await check(page, 'topten_entered', width);

      await page.getByRole('button', { name: 'Luk' }).click();
      await page.evaluate(addEarlierTrainings, EARLIER);
      await page.getByRole('button', { name: 'Historik' }).click();
      await expect(page.locator('#resultattabel tbody tr')).toHaveCount(EARLIER.length + 1);
      await expect(page.locator('#resultatgraf circle')).toHaveCount(EARLIER.length + 1);
      await check(page, 'history', width);
    });
  });
}

test('a screen reader hears the formula as text and the feedback once', async ({ page }) => {
  await start(page, '?seed=2024&niveau=1&stoftype=1&opgavetype=1&tid=5');
  const formula = page.locator('#givet .formula');
  const text = (await formula.textContent()).trim();
  const label = await formula.getAttribute('aria-label');
  // Each element symbol and number a word: "Na2SO4" is read "Na 2 S O 4".
  expect(label.replace(/ /g, '')).toBe(text);
  expect(label.split(' ').every((w) => /^([A-Z][a-z]?|\d+|[()])$/.test(w))).toBe(true);
  await expect(page.locator('#givet').getByRole('img', { name: label })).toBeVisible();
  await expect(page.getByRole('textbox', { name: 'Skriv navnet for stoffet' })).toBeFocused();

  await answer(page, 'qqq');
  const message = (await page.locator('#besked').textContent()).trim();
  await expect(page.locator('#annonce')).toHaveAttribute('aria-live', 'polite');
  await expect(page.locator('#annonce')).toContainText(message);
  const snapshot = await page.locator('#opgave').ariaSnapshot();
  if (process.env.ZENTORA_SCREENSHOTS) console.log(snapshot);
  expect(snapshot).toContain(`img "${label}"`);
});

test('a hint that names a formula is announced symbol by symbol', async ({ page }) => {
  // The first exercise of the link is KClO4; "kaliumchlorat" names KClO3, and the hint says so.
  await start(page);
  expect((await shown(page)).given).toBe('KClO4');
  await answer(page, 'kaliumchlorat');
  const named = page.locator('#hint-tekst .formula');
  await expect(named).toHaveAttribute('aria-label', 'K Cl O 3');
  await expect(page.locator('#annonce')).toContainText('K Cl O 3');
  await expect(page.locator('#annonce')).not.toContainText('KClO3');
});

test('the print style keeps the review and leaves the controls out', async ({ page }) => {
  await page.clock.install();
  await start(page);
  await missThrice(page);
  await page.clock.fastForward('05:01');
  await expect(page.locator('#oversigt')).toBeVisible();
  await page.emulateMedia({ media: 'print' });
  await expect(page.locator('#udskrift-titel')).toBeVisible();
  await expect(page.locator('#oversigt-dato')).toBeVisible();
  await expect(page.locator('#oversigt-resultat')).toBeVisible();
  await expect(page.locator('#oversigtstabel')).toBeVisible();
  await expect(page.locator('header')).toBeHidden();
  await expect(page.getByRole('button', { name: 'Udskriv' })).toBeHidden();
  await expect(page.locator('.print-name')).toHaveText(/^Navn: _+$/);
  for (const wrong of WRONG[(await page.locator('#oversigtstabel tbody tr').first().locator('td').nth(3).textContent()) === 'navn' ? 'name' : 'formula']) {
    await expect(page.locator('#oversigtstabel tbody tr').first()).toContainText(wrong);
  }
});
