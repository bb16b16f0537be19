// The time a training gives. Without a time limit, chosen on a phone by touch
// or by a teacher's link (tid=0): no clock counts, the points count, and the
// top ten takes no name, neither at the end nor from the toolbar. Where the
// clock runs, its last minute is said once.
import { test, expect } from '@playwright/test';
import { LINK, open, start, answer, stopTime } from './helpers.js';

const button = (page, name) => page.getByRole('button', { name, exact: true });

// The first exercise of these links, its name asked.
const FIRST_RIGHT = 'kaliumperchlorat';

// Keeps every text the live region is given, in order.
async function listen(page) {
  await page.evaluate(() => {
    window.said = [];
    const live = document.getElementById('annonce');
    new MutationObserver(() => {
      if (live.textContent) window.said.push(live.textContent);
    }).observe(live, { childList: true, characterData: true, subtree: true });
  });
}
const said = (page) => page.evaluate(() => window.said);

test.describe('on a phone, at 390 px with touch', () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  const WAYS = [
    { how: 'chosen in the start settings', query: LINK, choose: true },
    { how: 'given by a link with tid=0', query: '?seed=2024&niveau=2&stoftype=3&opgavetype=3&tid=0', choose: false },
  ];

  for (const way of WAYS) {
    test(`no time limit ${way.how}: no clock counts, the points count, the top ten takes no name`, async ({ page }) => {
      await stopTime(page);
      await open(page, way.query);
      await expect(page.locator('#meddelelser p')).toHaveCount(0);
      const untimed = page.getByRole('radio', { name: 'Uden tidsgrænse' });
      if (way.choose) await untimed.tap();
      await expect(untimed).toBeChecked();
      await button(page, 'OK').tap();
      await expect(page.locator('#tid')).toHaveText('Uden tidsgrænse');
      await button(page, 'Nyt stof').tap();
      await expect(page.locator('#svar')).toBeEnabled();
      await listen(page);

      // Longer than any time: the exercise still waits, and nothing was said.
      await page.clock.runFor(20 * 60 * 1000);
      await expect(page.locator('#tid')).toHaveText('Uden tidsgrænse');
      await expect(page.locator('#indhold')).toHaveAttribute('data-phase', 'exerciseOpen');
      expect(await said(page)).toEqual([]);

      const worth = Number((await page.locator('#mulig').textContent()).replace('Mulig score nu: ', ''));
      expect(worth).toBeGreaterThan(0);
      await answer(page, FIRST_RIGHT);
      await expect(page.locator('#besked')).toHaveClass(/right/);
      await expect(page.locator('#total')).toHaveText(`Totalscore: ${worth}`);

      // Stop, the review, its close: back to the exercise, no top ten.
      await button(page, 'Nyt stof').tap();
      await button(page, 'Stop').tap();
      await button(page, 'Træningsoversigt').tap();
      await expect(page.locator('#oversigt-indstillinger')).toContainText('Tid: uden tidsgrænse');
      await expect(page.locator('#luk-oversigt')).toHaveText('Luk');
      await page.locator('#luk-oversigt').tap();
      await expect(page.locator('#indhold')).toHaveAttribute('data-phase', 'ready');
      await expect(page.locator('#topti')).toBeHidden();

      // From the toolbar the list is only shown.
      await button(page, 'Top-ti-listen').tap();
      await expect(page.locator('#topti-besked')).toHaveText('En træning uden tidsgrænse kommer ikke på top-ti-listen.');
      await expect(page.locator('#topti-form')).toBeHidden();
      await expect(button(page, 'Luk')).toBeFocused();
      await button(page, 'Luk').tap();
      await expect(page.locator('#total')).toHaveText(`Totalscore: ${worth}`);
      await expect(page.locator('#tid')).toHaveText('Uden tidsgrænse');
    });
  }

});

test('the last minute is said once through the live region, then the time up', async ({ page }) => {
  await stopTime(page);
  await start(page);
  await listen(page);
  await page.clock.runFor(239_000);
  await expect(page.locator('#tid')).toHaveText('Tid: 1:01');
  expect(await said(page)).toEqual([]);
  // The live region is given its text a moment after the second.
  await page.clock.runFor(1_100);
  await expect(page.locator('#tid')).toHaveText('Tid: 1:00');
  await expect.poll(() => said(page)).toEqual(['1 minut tilbage']);
  // The rest of the minute says nothing more, until the time is up.
  await page.clock.runFor(58_900);
  await expect(page.locator('#tid')).toHaveText('Tid: 0:01');
  expect(await said(page)).toEqual(['1 minut tilbage']);
  await page.clock.runFor(1_100);
  await expect.poll(() => said(page)).toEqual(['1 minut tilbage', 'Tiden er gået']);
  // The review is up now: the live region is not hidden with the exercise, so it is read.
  await expect(page.locator('#oversigt')).toBeVisible();
  expect(await page.locator('#annonce').evaluate((live) => live.closest('[hidden]') === null)).toBe(true);
});
