// After the first visit the service worker has the site: a reload without
// network still starts a training. And the engine loads from a server that
// does not send it as WebAssembly.
import { test, expect } from '@playwright/test';
import { open, start, shown, answer } from './helpers.js';

test('a reload works offline after the first visit', async ({ page, context }) => {
  await open(page, '/');
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  // The first load was not yet controlled; the second is, and fills the cache as it goes.
  await page.reload();
  await expect(page.locator('html[data-ready="true"]')).toHaveCount(1);
  expect(await page.evaluate(() => Boolean(navigator.serviceWorker.controller))).toBe(true);

  await context.setOffline(true);
  await page.reload();
  await start(page, '?seed=5&niveau=1&stoftype=1&opgavetype=1&tid=5');
  const ex = await shown(page);
  expect(ex.given).not.toBe('');
  await answer(page, 'qqq');
  await expect(page.locator('#besked')).not.toBeEmpty();
  // The lists' code is a file of its own, fetched after the first exercise: it was kept too.
  await expect(page.locator('#lister-indhold details')).toHaveCount(3);
  await context.setOffline(false);
});

test('the service worker keeps every file the page loads', async ({ page }) => {
  await open(page, '/');
  await expect(page.locator('#lister-indhold details')).toHaveCount(3);
  const { loaded, kept } = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const files = (urls) => urls.map((u) => new URL(u)).filter((u) => u.origin === location.origin).map((u) => u.pathname);
    const requests = [];
    for (const name of await caches.keys()) requests.push(...await (await caches.open(name)).keys());
    return {
      loaded: files(performance.getEntriesByType('resource').map((e) => e.name)),
      kept: files(requests.map((r) => r.url)),
    };
  });
  // The page, its script, the engine and the lists' code at least.
  expect(loaded).toEqual(expect.arrayContaining(['/app.js', '/zentora.wasm', '/references.js']));
  for (const path of loaded) expect(kept, path).toContain(path);
});

test('the page is installable: a manifest with the icon', async ({ page, request }) => {
  await open(page, '/');
  const href = await page.locator('link[rel="manifest"]').getAttribute('href');
  const manifest = await (await request.get(href)).json();
  expect(manifest.lang).toBe('da');
  expect(manifest.display).toBe('standalone');
  const icon = manifest.icons.find((i) => i.src === 'icon.svg');
  expect(icon).toBeTruthy();
  const svg = await request.get(icon.src);
  expect(svg.ok()).toBe(true);
  expect(await svg.text()).toContain('<svg');
});

// A server that does not know .wasm sends the engine as any file: the page
// cannot compile it as it streams in, and loads it whole instead.
test('the engine sent without its type still starts a training', async ({ page }) => {
  await page.route('**/zentora.wasm', async (route) => {
    const response = await route.fetch();
    await route.fulfill({ response, headers: { ...response.headers(), 'content-type': 'application/octet-stream' } });
  });
  await start(page, '?seed=5&niveau=1&stoftype=1&opgavetype=1&tid=5');
  expect(await page.evaluate(() => self.zentoraCode)).toBeNull();
  const ex = await shown(page);
  expect(ex.given).not.toBe('');
  await answer(page, 'qqq');
  await expect(page.locator('#besked')).not.toBeEmpty();
});
