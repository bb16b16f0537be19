// Links a teacher shares: the settings they give, the notices of bad ones, and
// "Del denne træning", which makes the link again.
import { test, expect } from '@playwright/test';
import { open, start, shown } from './helpers.js';

const checked = (page, field) => page.locator(`input[name="${field}"]:checked`);

async function settingsShown(page) {
  const out = {};
  for (const field of ['level', 'substanceType', 'taskType', 'time']) out[field] = await checked(page, field).getAttribute('value');
  return out;
}

test('a full link sets every setting without a notice', async ({ page }) => {
  await open(page, '?seed=2024&niveau=2&stoftype=1&opgavetype=3&tid=10');
  await expect(page.locator('#meddelelser p')).toHaveCount(0);
  expect(await settingsShown(page)).toEqual({ level: '2', substanceType: '1', taskType: '3', time: '2' });
});

test('no parameters at all is an ordinary visit, with the settings chosen last time', async ({ page }) => {
  await open(page, '/');
  await expect(page.locator('#meddelelser p')).toHaveCount(0);
  await page.getByLabel('Frit valg mellem alle de mulige stoffer').check();
  await page.getByLabel('15 minutter').check();
  await page.getByRole('button', { name: 'OK', exact: true }).click();
  await page.reload();
  await expect(page.locator('html[data-ready="true"]')).toHaveCount(1);
  expect(await settingsShown(page)).toMatchObject({ level: '3', time: '3' });
  // A teacher's link still decides.
  await open(page, '?seed=1&niveau=1&stoftype=1&opgavetype=1&tid=5');
  expect(await settingsShown(page)).toEqual({ level: '1', substanceType: '1', taskType: '1', time: '1' });
});

// Each bad link: the notice it gives, and the settings then used (the rest from the link).
const BAD = [
  { query: '?seed=2024&niveau=7&stoftype=1&opgavetype=3&tid=10', notice: 'Linkets niveau «7» er ikke en mulighed', level: '1', time: '2' },
  { query: '?seed=2024&niveau=2&stoftype=1&opgavetype=3&tid=7', notice: 'Linkets tid «7» er ikke en mulighed', level: '2' },
  { query: '?seed=2024&niveau=2&stoftype=1&opgavetype=3', notice: 'Linket mangler tid i minutter', level: '2' },
  { query: '?seed=2024&nivaeu=2&stoftype=1&opgavetype=3&tid=10', notice: 'ukendt parameter, «nivaeu»', level: '1', time: '2' },
  { query: '?seed=-5&niveau=2&stoftype=1&opgavetype=3&tid=10', notice: 'Linkets seed «-5» er ikke et helt tal', level: '2', time: '2' },
  { query: '?seed=4294967296&niveau=2&stoftype=1&opgavetype=3&tid=15', notice: 'Linkets seed «4294967296»', level: '2', time: '3' },
  { query: '?niveau=to&stoftype=1&opgavetype=3&tid=10', notice: 'Linket mangler seed', level: '1', time: '2' },
];

for (const bad of BAD) {
  test(`bad link ${bad.query}`, async ({ page }) => {
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await start(page, bad.query);
    await expect(page.locator('#meddelelser')).toContainText(bad.notice);
    // The training goes on with the default in place of the bad value.
    await page.getByRole('button', { name: 'Startindstillinger' }).click();
    const s = await settingsShown(page);
    expect(s.level).toBe(bad.level);
    if (bad.time) expect(s.time).toBe(bad.time);
    expect(errors).toEqual([]);
  });
}

test('"Del denne træning" copies a link that poses the same training', async ({ page, context }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await start(page, '?seed=77&niveau=3&stoftype=2&opgavetype=1&tid=15');
  const first = await shown(page);
  await page.getByRole('button', { name: 'Del denne træning' }).click();
  await expect(page.locator('#meddelelser')).toContainText('Linket til denne træning er kopieret');
  const link = await page.evaluate(() => navigator.clipboard.readText());
  const url = new URL(link);
  expect(Object.fromEntries(url.searchParams)).toEqual({ seed: '77', niveau: '3', stoftype: '2', opgavetype: '1', tid: '15' });

  const other = await context.newPage();
  await start(other, url.search);
  expect(await shown(other)).toEqual(first);
});

test('tid=0 is a training without a time limit, and "Del denne træning" gives it back', async ({ page, context }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await open(page, '?seed=77&niveau=1&stoftype=2&opgavetype=1&tid=0');
  await expect(page.locator('#meddelelser p')).toHaveCount(0);
  expect(await settingsShown(page)).toEqual({ level: '1', substanceType: '2', taskType: '1', time: '4' });
  await expect(page.locator('input[name="time"]:checked + .caption')).toHaveText('Uden tidsgrænse');
  await page.getByRole('button', { name: 'OK', exact: true }).click();
  await expect(page.locator('#tid')).toHaveText('Uden tidsgrænse');
  await page.getByRole('button', { name: 'Del denne træning' }).click();
  const url = new URL(await page.evaluate(() => navigator.clipboard.readText()));
  expect(Object.fromEntries(url.searchParams)).toEqual({ seed: '77', niveau: '1', stoftype: '2', opgavetype: '1', tid: '0' });
});

test('without a seed each visit shares its own random seed', async ({ page, context }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await start(page, '/');
  await page.getByRole('button', { name: 'Del denne træning' }).click();
  const link = new URL(await page.evaluate(() => navigator.clipboard.readText()));
  expect(link.searchParams.get('seed')).toMatch(/^\d+$/);
  const first = await shown(page);
  const other = await context.newPage();
  await start(other, link.search);
  expect(await shown(other)).toEqual(first);
});
