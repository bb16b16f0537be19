// The history in the browser after two trainings: the results over time, the
// substances missed most, "Øv svage stoffer" and the CSV export.
import { test, expect } from '@playwright/test';
import { start, shown, answer, missThrice, WRONG } from './helpers.js';

test('two trainings kept: results, the missed substances, weak practice and CSV', async ({ page }) => {
  // First training: the first exercise missed three times, the second right at once.
  await start(page);
  const missed = await missThrice(page);
  await page.getByRole('button', { name: 'Nyt stof' }).click();
  const second = await missThrice(page);

  // Second training (a new visit is a new training): the first exercise right.
  await page.reload();
  await start(page);
  await answer(page, missed.solution);
  await expect(page.locator('#besked')).toHaveClass(/right/);
  const won = Number((await page.locator('#total').textContent()).replace('Totalscore: ', ''));
  expect(won).toBeGreaterThan(0);

  await page.getByRole('button', { name: 'Historik' }).click();
  const results = page.locator('#resultattabel tbody tr');
  await expect(results).toHaveCount(2);
  await expect(results.nth(0)).toContainText(/0 af \d+/);
  await expect(results.nth(1)).toContainText(`${won} af `);
  const most = page.locator('#missettabel tbody tr');
  await expect(most).toHaveCount(2);
  for (const ex of [missed, second]) {
    await expect(most.filter({ hasText: ex.direction === 'name' ? ex.solution : ex.given })).toContainText('3');
  }
  await expect(page.locator('#historik')).toContainText('Den går kun tabt, hvis du sletter webstedets data');

  // The CSV: the desktop's header, then one line per answer (3 + 3 + 1).
  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Eksportér som CSV' }).click()]);
  const csv = await (await download.createReadStream()).toArray().then((chunks) => Buffer.concat(chunks).toString('utf8'));
  const lines = csv.replace(/^\uFEFF/, '').split('\r\n').filter(Boolean);
  expect(csv.startsWith('\uFEFF')).toBe(true);
  expect(csv.startsWith('\uFEFF\uFEFF')).toBe(false);
  for (const typed of [...WRONG[missed.direction], ...WRONG[second.direction], missed.solution]) expect(csv).toContain(typed);
  expect(lines).toHaveLength(1 + 7);
  expect(lines[0]).toContain('Træning');
  expect(lines.slice(1).filter((l) => l.startsWith('1,'))).toHaveLength(6);
  expect(lines.slice(1).filter((l) => l.startsWith('2,'))).toHaveLength(1);

  // "Øv svage stoffer": the second substance, missed and not answered since, comes back.
  await page.getByRole('button', { name: 'Øv svage stoffer' }).click();
  await expect(page.locator('#opgave-titel')).toHaveText('Øvelse: svage stoffer');
  const posed = await shown(page);
  expect([missed.given, second.given]).toContain(posed.given);
  await expect(page.locator('#mulig')).toHaveText('Uden point og uden tid');
});
