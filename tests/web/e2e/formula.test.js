// The formula field types as the desktop's formula editor: the characters it
// ignores change nothing, the answer holds at most 75 characters, the caret
// after a miss goes where the desktop puts it, and the drawn preview shows the
// field's caret and selection.
import { test, expect } from '@playwright/test';
import { start } from './helpers.js';

// Every exercise asks for the formula; the first is (NH4)2SO4.
const FORMULAS = '?seed=2024&niveau=1&stoftype=1&opgavetype=2&tid=5';

async function startFormula(page) {
  await start(page, FORMULAS);
  await expect(page.locator('#givet-tekst')).toHaveText('Navnet for stoffet er:');
  await expect(page.locator('#givet')).toHaveText('ammoniumsulfat');
}

const field = (page) => page.locator('#svar');

async function caretOf(page) {
  return field(page).evaluate((input) => [input.selectionStart, input.selectionEnd]);
}

// The preview's text left of its caret, the text of its selection, and whether
// the caret stands outside every subscript.
async function previewState(page) {
  return page.locator('#formel-visning').evaluate((preview) => {
    const caret = preview.querySelector('.caret');
    let before = null;
    if (caret) {
      const range = document.createRange();
      range.setStart(preview, 0);
      range.setEndBefore(caret);
      before = range.toString();
    }
    const selected = [...preview.querySelectorAll('.selected')].map((s) => s.textContent).join('');
    return { before, selected, carets: preview.querySelectorAll('.caret').length,
      inRun: !!caret?.closest('sub, sup') };
  });
}

test('characters the desktop field ignores change nothing; others go in as it takes them', async ({ page }) => {
  await startFormula(page);
  const cases = [
    // typed, what the field then holds (from "H2O" with the caret after "H2")
    ['|', 'H2O'], ['}', 'H2O'], ['~', 'H2O'], ['€', 'H2O'], ['é', 'H2O'], ['§', 'H2O'], ['½', 'H2O'],
    ['S', 'H2SO'], ['+', 'H2+O'], ['ø', 'H2øO'],
    // Outside code page 1252: a folded letter, a subscript digit as the count it is,
    // and a character the program cannot read, refused (the line beneath names it).
    ['ő', 'H2oO'], ['₄', 'H24O'], ['α', 'H2O'],
  ];
  for (const [typed, after] of cases) {
    await field(page).fill('H2O');
    await field(page).press('ArrowLeft');
    await page.keyboard.type(typed);
    await expect(field(page), typed).toHaveValue(after);
    expect(await caretOf(page), typed).toEqual(after === 'H2O' ? [2, 2] : [3, 3]);
  }
  // A refused character does not replace a selection either.
  await field(page).fill('H2O');
  await field(page).press('Shift+ArrowLeft');
  await page.keyboard.type('|');
  await expect(field(page)).toHaveValue('H2O');
  expect(await caretOf(page)).toEqual([2, 3]);
  // A paste goes in character by character, the refused ones left out; one
  // from a document with real subscripts has its counts.
  for (const pasted of ['Na|2S~O4', 'Na₂SO₄']) {
    await field(page).fill('');
    await page.evaluate((text) => {
      const input = document.getElementById('svar');
      const data = new DataTransfer();
      data.setData('text/plain', text);
      input.dispatchEvent(new InputEvent('beforeinput', { inputType: 'insertFromPaste', dataTransfer: data, cancelable: true, bubbles: true }));
    }, pasted);
    await expect(field(page), pasted).toHaveValue('Na2SO4');
  }
});

test('the answer holds 75 characters: the 76th is refused, an insertion pushes the last one out', async ({ page }) => {
  await startFormula(page);
  const full = 'ABCDEFGHIJ'.repeat(7) + 'KLMNO';
  await field(page).fill('');
  await field(page).pressSequentially(full);
  await expect(field(page)).toHaveValue(full);
  await page.keyboard.type('P');
  await expect(field(page)).toHaveValue(full);
  expect(await caretOf(page)).toEqual([75, 75]);
  await field(page).press('Home');
  await page.keyboard.type('Z');
  await expect(field(page)).toHaveValue('Z' + full.slice(0, 74));
  expect(await caretOf(page)).toEqual([1, 1]);
});

test('the caret after a miss is where the desktop puts it', async ({ page }) => {
  // The engine points at the first wrong character of the trimmed answer; the
  // caret goes just before it in the answer as typed, leading spaces counted.
  const cases = [
    ['(NH4)2S04', 7],        // a slip inside the formula: before the zero
    ['  (NH4)2S04', 9],      // the same after two spaces
    ['   (NH4)2SO45', 12],   // one character too many, after three spaces: before the 5
  ];
  for (const [typed, caret] of cases) {
    await startFormula(page);
    await field(page).fill(typed);
    await field(page).press('Enter');
    await expect(page.locator('#besked')).toHaveClass(/wrong/);
    await expect(field(page)).toBeFocused();
    expect(await caretOf(page), typed).toEqual([caret, caret]);
    expect((await previewState(page)).before, typed).toBe(typed.slice(0, caret));
  }
});

test('the name field puts its caret by the same rule, leading spaces counted', async ({ page }) => {
  // Every exercise asks for the name; an answer wrong from its first letter.
  await start(page, '?seed=2024&niveau=1&stoftype=1&opgavetype=1&tid=5');
  await expect(page.locator('#givet-tekst')).toHaveText('Formlen for stoffet er:');
  for (const [typed, caret] of [['qqq', 0], ['  qqq', 2]]) {
    await field(page).fill(typed);
    await field(page).press('Enter');
    await expect(page.locator('#besked')).toHaveClass(/wrong/);
    expect(await caretOf(page), typed).toEqual([caret, caret]);
  }
});

test('the preview shows the caret and the selection of the field', async ({ page }) => {
  await startFormula(page);
  await field(page).fill('');
  await field(page).pressSequentially('(NH4)2SO4');
  await expect(page.locator('#formel-visning sub')).toHaveText(['4', '2', '4']);
  const steps = [
    // keys, the text left of the preview's caret, the selected text
    [[], '(NH4)2SO4', ''],
    [['ArrowLeft', 'ArrowLeft'], '(NH4)2S', ''],
    [['ArrowLeft', 'ArrowLeft'], '(NH4)', ''],
    [['ArrowLeft'], '(NH4', ''],
    [['ArrowLeft'], '(NH', ''],
    [['Shift+ArrowRight', 'Shift+ArrowRight'], '(NH4)', '4)'],
    [['Shift+ArrowLeft'], '(NH4', '4'],
    [['ArrowRight'], '(NH4', ''],
    [['Shift+Home'], '', '(NH4'],
    [['End'], '(NH4)2SO4', ''],
    [['Shift+ArrowLeft', 'Shift+ArrowLeft', 'Shift+ArrowLeft'], '(NH4)2', 'SO4'],
  ];
  for (const [keys, before, selected] of steps) {
    for (const key of keys) await field(page).press(key);
    const shown = await previewState(page);
    expect(shown, keys.join(' ')).toEqual({ before, selected, carets: 1, inRun: false });
  }
  // Typing over the selection, as the field does it.
  await page.keyboard.type('C');
  await expect(field(page)).toHaveValue('(NH4)2C');
  expect(await previewState(page)).toEqual({ before: '(NH4)2C', selected: '', carets: 1, inRun: false });
  // A selection made with the mouse.
  await field(page).evaluate((input) => input.setSelectionRange(1, 3, 'forward'));
  await expect.poll(() => previewState(page)).toEqual({ before: '(NH', selected: 'NH', carets: 1, inRun: false });
  // Without the focus the preview shows no caret.
  await page.getByRole('button', { name: 'Stop' }).focus();
  await expect(page.locator('#formel-visning .caret')).toHaveCount(0);
});

test('Insert switches the formula field between inserting and overwriting', async ({ page }) => {
  await startFormula(page);
  await field(page).fill('NaCl');
  await field(page).press('Home');
  await field(page).press('Insert');
  await expect(page.locator('#skrivemaade')).toHaveText('Overskriv');
  await page.keyboard.type('K');
  await expect(field(page)).toHaveValue('KaCl');
  await field(page).press('Insert');
  await expect(page.locator('#skrivemaade')).toBeHidden();
  await page.keyboard.type('2');
  await expect(field(page)).toHaveValue('K2aCl');
});
