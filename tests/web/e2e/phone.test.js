// The page on a phone: 390 px wide, touch. The on-screen keyboard is
// approximated by a shorter viewport (about 400 of the 844 px taken).
// With ZENTORA_SCREENSHOTS set, the lists beside an exercise and a verdict
// above the keyboard are written to docs/screenshots.
import path from 'node:path';
import { test, expect } from '@playwright/test';
import { start, answer, shown } from './helpers.js';

const SHOTS = process.env.ZENTORA_SCREENSHOTS ? process.env.ZENTORA_SCREENSHOT_DIR : null;
const PHONE = { width: 390, height: 844 };
const KEYBOARD_OPEN = { width: 390, height: 444 };
const FORMULAS = '?seed=2024&niveau=3&stoftype=1&opgavetype=2&tid=10';
const NAMES = '?seed=2024&niveau=2&stoftype=1&opgavetype=1&tid=10';

test.use({ viewport: PHONE, hasTouch: true, isMobile: true });

const box = (page, selector) => page.locator(selector).evaluate((el) => el.getBoundingClientRect().toJSON());
const viewportHeight = (page) => page.evaluate(() => window.visualViewport.height);

test('the lists open under the answer: the exercise stays in view, typing goes on, closing keeps the answer', async ({ page }) => {
  await start(page, FORMULAS);
  for (const size of [PHONE, KEYBOARD_OPEN]) {
    await page.setViewportSize(size);
    await page.locator('#svar').fill('Na');
    await page.getByRole('button', { name: 'Stoflister' }).click();
    await expect(page.locator('#lister')).toBeVisible();
    await expect(page.locator('#svar'), `${size.height}`).toBeFocused();
    const sheet = await box(page, '#lister');
    const height = await viewportHeight(page);
    for (const seen of ['#givet', '#svar', '#formel-visning']) {
      const shown = await box(page, seen);
      expect(shown.top, `${seen} at ${size.height}`).toBeGreaterThanOrEqual(0);
      expect(shown.bottom, `${seen} above the sheet at ${size.height}`).toBeLessThanOrEqual(sheet.top);
    }
    expect(sheet.bottom).toBeLessThanOrEqual(height + 0.5);
    expect(sheet.bottom - sheet.top, 'the sheet keeps room for the lists').toBeGreaterThan(0.35 * height);
    await page.keyboard.type('Cl');
    await expect(page.locator('#svar')).toHaveValue('NaCl');
    if (SHOTS && size === PHONE) await page.screenshot({ path: path.join(SHOTS, 'web_lists_beside_exercise_390.png') });
    await page.getByRole('button', { name: 'Luk' }).click();
    await expect(page.locator('#lister')).toBeHidden();
    await expect(page.locator('#svar')).toBeFocused();
    await expect(page.locator('#svar')).toHaveValue('NaCl');
  }
});

// Misses whose hints have a rule to explain (see the help test).
const MISSES = ['natriumsulfit', 'nacl', 'NaCl2'];

test('with the keyboard open the verdict, its hint and "Hvorfor?" stay in view under the answer', async ({ page }) => {
  await start(page, '?seed=2024&niveau=2&stoftype=1&opgavetype=3&tid=10');
  await page.setViewportSize(KEYBOARD_OPEN);
  for (const [i, typed] of MISSES.entries()) {
    if (i > 0) {
      await page.getByRole('button', { name: 'Stop' }).click();
      await page.getByRole('button', { name: 'Nyt stof' }).click();
    }
    // The page lies as a browser leaves it when the keyboard opens: the field at the bottom.
    await page.locator('#svar').evaluate((el) => el.scrollIntoView({ block: 'end' }));
    await answer(page, typed);
    await expect(page.getByRole('link', { name: 'Hvorfor?' })).toBeVisible();
    const height = await viewportHeight(page);
    for (const seen of ['#svar', '#besked', '#hint-tekst', '#hvorfor']) {
      const shown = await box(page, seen);
      expect(shown.top, `${typed}: ${seen}`).toBeGreaterThanOrEqual(0);
      expect(shown.bottom, `${typed}: ${seen}`).toBeLessThanOrEqual(height + 0.5);
    }
    await expect(page.locator('#svar')).toBeFocused();
    if (SHOTS && i === 0) await page.screenshot({ path: path.join(SHOTS, 'web_verdict_above_keyboard_390.png') });
  }
});

test('every target is at least 44 × 44 px, and the line beneath the answer says what to tap', async ({ page }) => {
  await start(page, '?seed=2024&niveau=2&stoftype=1&opgavetype=3&tid=10');
  await expect(page.locator('#svar-vejledning')).toHaveText('Tryk på »Test svaret«, når du har skrevet svaret');
  await answer(page, MISSES[0]);
  await expect(page.getByRole('link', { name: 'Hvorfor?' })).toBeVisible();
  const small = async () => page.evaluate(() => [...document.querySelectorAll('a, button, summary, label.choice, input:not([type="radio"])')]
    .filter((el) => el.getClientRects().length > 0 && el.getBoundingClientRect().left >= 0)
    .map((el) => ({ what: el.id || el.textContent.trim().slice(0, 30), box: el.getBoundingClientRect() }))
    .filter(({ box }) => box.width < 44 || box.height < 44)
    .map(({ what, box }) => `${what}: ${Math.round(box.width)}×${Math.round(box.height)}`));
  expect(await small(), 'the exercise').toEqual([]);
  await page.getByRole('button', { name: 'Startindstillinger' }).click();
  expect(await small(), 'the start settings').toEqual([]);
  await page.getByRole('button', { name: 'Annuller' }).click();
  await page.getByRole('button', { name: 'Stop' }).click();
  await expect(page.locator('#svar-vejledning')).toHaveText('Tryk på »Nyt stof« for at få en ny opgave');
});

test('a long name breaks only between its parts, where Danish hyphenates it', async ({ page }) => {
  // A small phone, where the longest names take two lines.
  await page.setViewportSize({ width: 320, height: 640 });
  await start(page, FORMULAS);
  let broken = 0;
  for (let i = 0; i < 30; i++) {
    if (i > 0) {
      await page.getByRole('button', { name: 'Stop' }).click();
      await page.getByRole('button', { name: 'Nyt stof' }).click();
    }
    const lines = await page.locator('#givet').evaluate((given) => {
      const text = given.firstChild;
      const breaks = [];
      let lastTop = null;
      for (let k = 0; k < text.data.length; k++) {
        if (text.data[k] === '\u00AD') continue;
        const range = document.createRange();
        range.setStart(text, k);
        range.setEnd(text, k + 1);
        // After a break a character may also have an empty box at the end of the line before.
        const top = [...range.getClientRects()].at(-1).top;
        if (lastTop !== null && top > lastTop + 2) breaks.push(text.data.slice(0, k));
        lastTop = top;
      }
      return { breaks, overflows: given.scrollWidth > given.clientWidth };
    });
    const { given } = await shown(page);
    expect(lines.overflows, given).toBe(false);
    for (const before of lines.breaks) expect(before.endsWith('\u00AD'), `${given} broken after "${before}"`).toBe(true);
    broken += lines.breaks.length;
  }
  expect(broken, 'some of the names are too long for one line').toBeGreaterThan(0);
});

test('a character from another keyboard is named and not taken; subscript digits are counts', async ({ page }) => {
  const notice = 'Programmet kender ikke tegnet »β«. Skriv svaret med almindelige bogstaver og tal.';
  await start(page, FORMULAS);
  const field = page.locator('#svar');
  await page.keyboard.insertText('Fe₂');
  await expect(field).toHaveValue('Fe2');
  await page.keyboard.insertText('β');
  await expect(field).toHaveValue('Fe2');
  await expect(page.locator('#svar-vejledning')).toHaveText(notice);
  await expect(page.locator('#formel-visning sub')).toHaveText('2');
  await page.keyboard.insertText('O₃');
  await expect(field).toHaveValue('Fe2O3');
  await expect(page.locator('#svar-vejledning')).toHaveText('Tryk på »Test svaret«, når du har skrevet svaret');

  await start(page, NAMES);
  await field.fill('natriumβchlorid');
  await field.press('Enter');
  await expect(page.locator('#svar-vejledning')).toHaveText(notice);
  await expect(page.locator('#besked')).toHaveText('');
  expect(await field.evaluate((el) => [el.selectionStart, el.selectionEnd])).toEqual([7, 7]);
  await page.waitForTimeout(1100);
  await expect(page.locator('#svar-vejledning'), 'the notice stays while the clock runs').toHaveText(notice);
  await page.keyboard.press('Delete');
  await expect(page.locator('#svar-vejledning')).toHaveText('Tryk på »Test svaret«, når du har skrevet svaret');
});

test('the review\'s buttons stay at hand below a long training', async ({ page }) => {
  await start(page, NAMES);
  for (let i = 0; i < 12; i++) {
    await answer(page, 'qqq');
    await page.getByRole('button', { name: 'Stop' }).click();
    await page.getByRole('button', { name: 'Nyt stof' }).click();
  }
  await page.getByRole('button', { name: 'Træningsoversigt' }).click();
  const height = await viewportHeight(page);
  expect(await page.locator('#oversigt').evaluate((el) => el.scrollHeight), 'a long review').toBeGreaterThan(2 * height);
  for (const name of ['Udskriv', 'Luk']) {
    const button = await page.getByRole('button', { name, exact: true }).boundingBox();
    expect(button.y + button.height, name).toBeLessThanOrEqual(height);
    expect(button.y, name).toBeGreaterThanOrEqual(0);
  }
  await page.getByRole('button', { name: 'Luk', exact: true }).click();
  await expect(page.locator('#oversigt')).toBeHidden();
});
