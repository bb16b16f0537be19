// "Klassens resultater": a teacher opens 30 hand-ins made by scripted
// trainings and four files that are not to be counted, and sees the notices,
// the class's table sorted by each column, the errors by category, the
// substances missed most, one pupil's training, and the spreadsheet's bytes.
// With ZENTORA_SCREENSHOTS set, the class view is written to
// docs/screenshots/web_class_<width>.png.
import { test, expect } from '@playwright/test';
import path from 'node:path';
import fs from 'node:fs';
import { engine, classHandIns, TEACHER_LINK, WRONG } from './hand_ins.js';
import { start, answer, missThrice } from './helpers.js';

const AXE = require.resolve('axe-core/axe.min.js');
const SHOTS = process.env.ZENTORA_SCREENSHOTS ? process.env.ZENTORA_SCREENSHOT_DIR : null;

let Z = null;
let pupils = [];
test.beforeAll(async () => {
  Z = await engine(process.env.ZENTORA_SITE ? path.dirname(process.env.ZENTORA_SITE) : path.resolve(__dirname, '../../../build-web'));
  pupils = classHandIns(Z, 30);
});

const file = (name, text) => ({ name, mimeType: 'application/json', buffer: Buffer.from(text, 'utf8') });

// A hand-in changed as its JSON: the version, or a field of the wrong kind.
function edited(text, change) {
  const value = JSON.parse(text);
  change(value);
  return JSON.stringify(value, null, 1);
}

function badFiles() {
  const first = pupils[0].text;
  return [
    file('noter.zentora', 'Husk prøven på fredag.'),
    file('fremtid.zentora', edited(first, (h) => { h.version = 99; })),
    file('itu.zentora', edited(pupils[1].text, (h) => { h.exercises = 'ingen'; })),
    file('Ada kopi.zentora', first),
  ];
}

// "66,7 %": one decimal with a comma, none for a whole number.
const percent = (p) => `${(Math.round(p.rightFirstTime * 1000 / p.ended) / 10).toString().replace('.', ',')} %`;

async function openClass(page) {
  await page.goto('./#klasse');
  await expect(page.locator('html[data-ready="true"]')).toHaveCount(1);
  await expect(page.locator('#klassevisning')).toBeVisible();
}

async function loadClass(page) {
  await openClass(page);
  await page.locator('#klasse-fil').setInputFiles([
    ...pupils.map((p, i) => file(`${p.pupil}-${i}.zentora`, p.text)), ...badFiles()]);
  await expect(page.locator('#klassetabel tbody tr')).toHaveCount(30);
}

const column = (page, n) => page.locator(`#klassetabel tbody tr td:nth-child(${n})`).allTextContents();

test('a class of hand-ins: notices, the table and its sorting, the link, errors and the substances missed', async ({ page }) => {
  await loadClass(page);
  const notices = page.locator('#klasse-meddelelser');
  await expect(notices).toHaveAttribute('role', 'status');
  await expect(notices.locator('p')).toHaveCount(5);
  await expect(notices.locator('p').first()).toHaveText('30 afleveringer indlæst.');
  for (const name of ['noter.zentora', 'fremtid.zentora', 'itu.zentora', 'Ada kopi.zentora']) {
    await expect(notices.locator('p.problem').filter({ hasText: name })).toHaveCount(1);
  }
  // Each problem its own notice.
  const texts = await notices.locator('p.problem').allTextContents();
  expect(new Set(texts.map((t) => t.replace(/»[^«]*«/g, ''))).size).toBe(4);
  await expect(notices.locator('p.problem').filter({ hasText: 'Ada kopi.zentora' })).toContainText('Ada-0.zentora');

  // The table: one row a pupil in Danish order (Æ, Ø, Å last), with the hand-in's values.
  const headings = await page.locator('#klassetabel thead th').allTextContents();
  expect(headings).toEqual(['Elev', 'Dato', 'Indstillinger', 'Point', 'Rigtige første gang', 'Tid brugt']);
  const names = await column(page, 1);
  expect(names.slice(-3).map((n) => n.replace(' – se træningen', ''))).toEqual(['Ærbo', 'Øjvind', 'Åse']);
  expect(names[0]).toContain('Ada');
  for (const p of pupils) {
    const row = page.locator('#klassetabel tbody tr').filter({ has: page.getByRole('button', { name: new RegExp(`^${p.pupil} – `) }) });
    await expect(row.locator('td')).toHaveText([
      `${p.pupil} – se træningen`, /^\d\d-\d\d-\d{4} \d\d:\d\d$/,
      p.follows ? 'Niveau 2, alle neutrale stoffer, begge veje, 10 min' : 'Niveau 1, kun ionforbindelser, begge veje, 5 min',
      `${p.pointsEarned} af ${p.pointsPossible}`, percent(p), /^\d+ s$/]);
  }

  // Sorting: a button in each heading, by the keyboard too, with aria-sort saying how.
  const pointsHeading = page.locator('#klassetabel thead th').nth(3);
  await pointsHeading.getByRole('button').focus();
  await page.keyboard.press('Enter');
  await expect(pointsHeading).toHaveAttribute('aria-sort', 'ascending');
  await expect(page.locator('#klassetabel thead th[aria-sort]')).toHaveCount(1);
  const earned = (texts) => texts.map((t) => Number(t.split(' af ')[0]));
  const ascending = earned(await column(page, 4));
  expect(ascending).toEqual([...ascending].sort((a, b) => a - b));
  expect(ascending[0]).toBeLessThan(ascending.at(-1));
  await page.keyboard.press('Enter');
  await expect(pointsHeading).toHaveAttribute('aria-sort', 'descending');
  const descending = earned(await column(page, 4));
  expect(descending).toEqual([...ascending].sort((a, b) => b - a));
  // By percent as numbers: "100 %" after "66,7 %", "–" first.
  await page.getByRole('button', { name: 'Rigtige første gang' }).click();
  const byPercent = (await column(page, 5)).map((t) => (t === '–' ? -1 : Number(t.replace(' %', '').replace(',', '.'))));
  expect(byPercent).toEqual([...byPercent].sort((a, b) => a - b));
  await page.getByRole('button', { name: 'Elev' }).click();
  expect((await column(page, 1)).slice(-1)[0]).toContain('Åse');

  // The teacher's link: a column saying who took that training.
  await page.getByLabel('Linket til den træning').fill('?seed=2024&niveau=2');
  await page.getByRole('button', { name: 'Brug linket' }).click();
  await expect(page.locator('#klasse-link-fejl')).toContainText('Linket kan ikke læses');
  await page.getByLabel('Linket til den træning').fill(TEACHER_LINK);
  await page.getByRole('button', { name: 'Brug linket' }).click();
  await expect(page.locator('#klasse-link-fejl')).toBeHidden();
  await expect(page.locator('#klassetabel thead th').last()).toHaveText('Linkets træning');
  for (const p of [pupils[0], pupils[19], pupils[20], pupils[29]]) {
    const row = page.locator('#klassetabel tbody tr').filter({ has: page.getByRole('button', { name: new RegExp(`^${p.pupil} – `) }) });
    await expect(row.locator('td').last()).toHaveText(p.follows ? 'Ja' : 'Nej');
  }

  // The class's errors: every wrong answer scripted, in the chart's bars.
  const wrong = pupils.reduce((n, p) => n + p.exercises.reduce((m, e) => m + e.typed.filter((t) => !t.accepted).length, 0), 0);
  const counted = (await page.locator('#klasse-fejl .bar-count').allTextContents()).reduce((n, t) => n + Number(t), 0);
  expect(counted).toBe(wrong);
  await expect(page.locator('#klasse-fejl svg')).toHaveAttribute('aria-label', /^Fejl fordelt på slags: /);

  // The substance most missed: the link's first exercise, missed by most pupils, its typical answer first.
  const missers = new Map();
  for (const p of pupils) {
    for (const e of p.exercises) {
      if (!e.typed.some((t) => !t.accepted)) continue;
      const key = `${e.formula}|${e.direction}`;
      missers.set(key, (missers.get(key) ?? new Set()).add(p.pupil));
    }
  }
  const first = pupils[0].exercises[0];
  const most = Math.max(...[...missers.values()].map((s) => s.size));
  expect(missers.get(`${first.formula}|${first.direction}`).size).toBe(most);
  const top = page.locator('#klasse-missede > li').first();
  await expect(top.locator('.missed-title')).toContainText(first.name);
  await expect(top.locator('.missed-title .formula')).toHaveAttribute('aria-label', /.+/);
  await expect(top).toContainText(`${most} elever`);
  await expect(top.locator('ul.answers li').first()).toContainText(WRONG[first.direction][0]);
  await expect(top.locator('ul.answers li').first().locator('.verdict')).not.toBeEmpty();
  expect(await page.locator('#klasse-missede > li').count()).toBeLessThanOrEqual(10);
});

test('one pupil\'s training in full, and back to the class', async ({ page }) => {
  await loadClass(page);
  const p = pupils[2];
  await page.getByRole('button', { name: `${p.pupil} – se træningen`, exact: true }).click();
  await expect(page.locator('#klasse-elev-titel')).toBeFocused();
  await expect(page.locator('#klasse-elev-titel')).toContainText(p.pupil);
  await expect(page.locator('#klasse-elev-indstillinger li')).toHaveText(p.settingsLines);
  await expect(page.locator('#klasse-elev-resultat')).toHaveText(p.result);
  const rows = page.locator('#elevtabel tbody tr');
  await expect(rows).toHaveCount(p.exercises.length);
  for (const [k, e] of p.exercises.entries()) {
    const answers = rows.nth(k).locator('ul.answers li');
    await expect(answers).toHaveCount(e.typed.length);
    for (const [a, t] of e.typed.entries()) {
      if (e.direction === 'formula') await expect(answers.nth(a).locator('.formula').first()).toBeVisible();
      // What the pupil was told of a miss stands beside it.
      await expect(answers.nth(a).locator('.verdict')).toHaveCount(t.accepted ? 0 : 1);
    }
    await expect(rows.nth(k).locator('td').nth(2)).toHaveText(e.name);
  }
  await page.getByRole('button', { name: 'Tilbage til klassen' }).click();
  await expect(page.locator('#klasse-tabel-titel')).toBeFocused();
  await expect(page.locator('#klassetabel')).toBeVisible();
});

test('the spreadsheet: BOM, semicolons, decimal commas, CRLF, a row a pupil', async ({ page }) => {
  await loadClass(page);
  await page.getByLabel('Linket til den træning').fill(TEACHER_LINK);
  await page.getByRole('button', { name: 'Brug linket' }).click();
  const [download] = await Promise.all([page.waitForEvent('download'),
    page.getByRole('button', { name: 'Gem tabellen til regneark' }).click()]);
  expect(download.suggestedFilename()).toBe('klassens-resultater.csv');
  const bytes = Buffer.concat(await (await download.createReadStream()).toArray());
  expect([...bytes.subarray(0, 3)]).toEqual([0xEF, 0xBB, 0xBF]);
  const text = bytes.subarray(3).toString('utf8');
  expect(text.endsWith('\r\n')).toBe(true);
  expect(text.replaceAll('\r\n', '')).not.toMatch(/[\r\n]/);
  const lines = text.split('\r\n').slice(0, -1);
  expect(lines).toHaveLength(31);
  expect(lines[0]).toBe('Elev;Dato;Indstillinger;Point;Mulige point;Rigtige første gang (%);Tid brugt (min);Linkets træning');
  for (const p of pupils) {
    const fields = lines.find((l) => l.startsWith(`${p.pupil};`)).split(';');
    expect(fields).toHaveLength(8);
    expect(fields[3]).toBe(String(p.pointsEarned));
    expect(fields[4]).toBe(String(p.pointsPossible));
    expect(fields[5]).toBe(percent(p).replace(' %', ''));
    expect(fields[7]).toBe(p.follows ? 'Ja' : 'Nej');
  }
  // A decimal comma, never a point, in the numbers.
  expect(lines.some((l) => /;\d+,\d;/.test(l))).toBe(true);
  expect(lines.slice(1).every((l) => !/;\d+\.\d/.test(l))).toBe(true);
});

test('a file dropped on the screen is read, and a bookmark of #klasse opens it', async ({ page }) => {
  await openClass(page);
  await expect(page.locator('#klasse-titel')).toBeFocused();
  const texts = [pupils[3].text, 'ikke en aflevering'];
  const transfer = await page.evaluateHandle((texts) => {
    const dt = new DataTransfer();
    dt.items.add(new File([texts[0]], 'dropped.zentora'));
    dt.items.add(new File([texts[1]], 'andet.zentora'));
    return dt;
  }, texts);
  await page.dispatchEvent('#klasse-filer', 'dragover', { dataTransfer: transfer });
  await page.dispatchEvent('#klasse-filer', 'drop', { dataTransfer: transfer });
  await expect(page.locator('#klassetabel tbody tr')).toHaveCount(1);
  await expect(page.locator('#klasse-meddelelser p.problem')).toContainText('andet.zentora');

  // Closing leaves the address; the footer's link comes back to the same class.
  await page.getByRole('button', { name: 'Luk' }).click();
  await expect(page.locator('#klassevisning')).toBeHidden();
  expect(new URL(page.url()).hash).toBe('');
  await page.getByRole('link', { name: 'Klassens resultater' }).click();
  await expect(page.locator('#klassetabel tbody tr')).toHaveCount(1);
  expect(new URL(page.url()).hash).toBe('#klasse');
  await page.goBack();
  await expect(page.locator('#klassevisning')).toBeHidden();
});

test('a training handed in by the desktop opens in the class view', async ({ page }) => {
  const fixture = path.resolve(__dirname, '../../fixtures/hand_in/desktop.zentora');
  const handIn = JSON.parse(fs.readFileSync(fixture, 'utf8'));
  await openClass(page);
  await page.getByLabel('Linket til den træning').fill(`https://skole.example/zentora/${handIn.link}`);
  await page.getByRole('button', { name: 'Brug linket' }).click();
  await page.locator('#klasse-fil').setInputFiles(fixture);
  await expect(page.locator('#klasse-meddelelser p.problem')).toHaveCount(0);
  // Started 09:30 UTC: 10:30 on a Danish teacher's clock in December; 4 of 7 right at once; 132 s.
  await expect(page.locator('#klassetabel tbody tr td')).toHaveText([
    'Anna Sørensen – se træningen', '18-12-2026 10:30', 'Niveau 2, alle neutrale stoffer, begge veje, 5 min',
    '733 af 1022', '57,1 %', '2 min 12 s', 'Ja']);
  await page.getByRole('button', { name: 'Anna Sørensen – se træningen', exact: true }).click();
  await expect(page.locator('#klasse-elev-indstillinger li')).toHaveText(handIn.settingsLines);
  await expect(page.locator('#klasse-elev-resultat')).toHaveText(handIn.result.text);
  const rows = page.locator('#elevtabel tbody tr');
  await expect(rows).toHaveCount(handIn.exercises.length);
  for (const [k, e] of handIn.exercises.entries()) {
    await expect(rows.nth(k).locator('td').nth(2)).toHaveText(e.name);
    await expect(rows.nth(k).locator('ul.answers li')).toHaveCount(e.answers.length);
    await expect(rows.nth(k).locator('td').nth(5)).toHaveText(e.resultText);
  }
});

test('offline after a first visit, the class view still reads hand-ins', async ({ page, context }) => {
  await page.goto('./');
  await expect(page.locator('html[data-ready="true"]')).toHaveCount(1);
  await page.evaluate(async () => { await navigator.serviceWorker.ready; });
  await context.setOffline(true);
  await openClass(page);
  await page.locator('#klasse-fil').setInputFiles([file('Ada.zentora', pupils[0].text)]);
  await expect(page.locator('#klassetabel tbody tr')).toHaveCount(1);
  await context.setOffline(false);
});

test('a training handed in by the page opens in the teacher\'s class view', async ({ page, browser }) => {
  await start(page);
  await answer(page, 'kaliumperchlorat');
  await page.getByRole('button', { name: 'Nyt stof', exact: true }).click();
  await missThrice(page);
  await page.getByRole('button', { name: 'Træningsoversigt', exact: true }).click();
  const result = await page.locator('#oversigt-resultat').textContent();
  await page.getByRole('button', { name: 'Aflever…', exact: true }).click();
  await page.locator('#aflevering-navn').fill('Bo Ek');
  const saved = page.waitForEvent('download');
  await page.locator('#aflevering-navn').press('Enter');
  const handedIn = await (await saved).path();

  const teacher = await browser.newPage();
  await openClass(teacher);
  await teacher.locator('#klasse-fil').setInputFiles(handedIn);
  await expect(teacher.locator('#klassetabel tbody tr')).toHaveCount(1);
  await expect(teacher.locator('#klasse-meddelelser p.problem')).toHaveCount(0);
  await teacher.getByRole('button', { name: 'Bo Ek – se træningen', exact: true }).click();
  await expect(teacher.locator('#klasse-elev-resultat')).toHaveText(result);
  await expect(teacher.locator('#elevtabel tbody tr')).toHaveCount(2);
  await expect(teacher.locator('#elevtabel tbody tr').first()).toContainText('kaliumperchlorat');
  await teacher.close();
});

for (const width of [1280, 390]) {
  test(`the class view passes axe at ${width} px`, async ({ page }) => {
    await page.setViewportSize({ width, height: width > 800 ? 860 : 844 });
    await loadClass(page);
    await page.getByLabel('Linket til den træning').fill(TEACHER_LINK);
    await page.getByRole('button', { name: 'Brug linket' }).click();
    // The table scrolls in its own box; the page itself does not scroll sideways.
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(width);
    await page.addScriptTag({ path: AXE });
    const run = () => page.evaluate(() =>
      window.axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] } }));
    const found = (r) => r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    expect(found(await run()), `axe on the class at ${width}px`).toEqual([]);
    if (SHOTS) await page.screenshot({ path: path.join(SHOTS, `web_class_${width}.png`), fullPage: true });
    await page.getByRole('button', { name: `${pupils[1].pupil} – se træningen`, exact: true }).click();
    expect(found(await run()), `axe on a pupil at ${width}px`).toEqual([]);
    if (SHOTS) await page.screenshot({ path: path.join(SHOTS, `web_class_pupil_${width}.png`), fullPage: true });
  });
}

test('printing the class prints the class, not the review', async ({ page }) => {
  await loadClass(page);
  await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  await page.emulateMedia({ media: 'print' });
  await expect(page.locator('#klassetabel')).toBeVisible();
  await expect(page.locator('#oversigt')).toBeHidden();
  await expect(page.locator('#klasse-fil')).toBeHidden();
  await expect(page.locator('#klasse-csv')).toBeHidden();
});
