// The help as the browser edition has it: readable on a phone, kept for
// offline use with the rest of the site, and speaking of the page's buttons
// and keys rather than the desktop's menus.
// With ZENTORA_SCREENSHOTS set, a help page at 390 px is written to docs/screenshots/web_help_390.png.
import { test, expect } from '@playwright/test';
import path from 'node:path';
import { open, start, answer } from './helpers.js';

const AXE = require.resolve('axe-core/axe.min.js');
const SHOTS = process.env.ZENTORA_SCREENSHOTS ? process.env.ZENTORA_SCREENSHOT_DIR : null;

const PAGES = ['index', 'programmet', 'oversigt', 'ionnavne', 'molekylnavne', 'ionzentora', 'molekylzentora',
  'svaerhed', 'opgave', 'stoftype', 'tiden', 'topscore', 'data'].map((p) => `help/${p}.html`);

// What a page measures of itself at the phone's width.
function measure() {
  const text = [...document.querySelectorAll('p, li, td, th')]
    .filter((e) => e.textContent.trim() !== '')
    .map((e) => ({ what: `${e.tagName} "${e.textContent.trim().slice(0, 30)}"`, size: parseFloat(getComputedStyle(e).fontSize) }));
  const links = [...document.querySelectorAll('a[href]')].map((a) => {
    const r = a.getBoundingClientRect();
    return { what: a.textContent.trim(), width: r.width, height: r.height };
  });
  const tables = [...document.querySelectorAll('table')].map((t) => {
    const r = t.getBoundingClientRect();
    return { left: r.left, right: r.right, scrolls: t.scrollWidth > t.clientWidth, overflow: getComputedStyle(t).overflowX };
  });
  return {
    coarse: matchMedia('(pointer: coarse)').matches,
    viewport: document.documentElement.clientWidth,
    pageWidth: document.documentElement.scrollWidth,
    text, links, tables,
  };
}

test.describe('on a phone, 390 px with touch', () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  test('every help page fits the screen, reads at 16 px and has targets a finger can hit', async ({ page }) => {
    let someTableScrolls = false;
    for (const url of PAGES) {
      await page.goto(url);
      const m = await page.evaluate(measure);
      expect(m.coarse).toBe(true);
      // The page is laid out for the phone, not for a 980 px desktop it is shrunk from.
      expect(m.viewport, url).toBe(390);
      expect(m.pageWidth, `${url} is wider than the screen`).toBeLessThanOrEqual(m.viewport);
      for (const t of m.text) expect(t.size, `${url}: ${t.what}`).toBeGreaterThanOrEqual(16);
      expect(m.links.length, url).toBeGreaterThan(0);
      for (const l of m.links) {
        expect(l.height, `${url}: the link "${l.what}"`).toBeGreaterThanOrEqual(44);
        expect(l.width, `${url}: the link "${l.what}"`).toBeGreaterThanOrEqual(44);
      }
      // A table wider than the screen scrolls inside its own box.
      for (const t of m.tables) {
        expect(t.left, url).toBeGreaterThanOrEqual(0);
        expect(t.right, url).toBeLessThanOrEqual(m.viewport);
        if (t.scrolls) expect(['auto', 'scroll'], url).toContain(t.overflow);
        someTableScrolls ||= t.scrolls;
      }
      await page.addScriptTag({ path: AXE });
      const result = await page.evaluate(() =>
        window.axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] } }));
      const found = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
      expect(found, `axe on ${url}`).toEqual([]);
    }
    // Some chemical names are too long for a column on a phone: at least one table must have scrolled.
    expect(someTableScrolls).toBe(true);

    if (SHOTS) {
      await page.goto('help/ionnavne.html');
      await page.screenshot({ path: path.join(SHOTS, 'web_help_390.png') });
    }
  });
});

test.describe('offline after the first visit', () => {
  // The first visit, up to the service worker's keeping the site; then the network is gone.
  async function firstVisitThenOffline(page, context) {
    await start(page, '?seed=2024&niveau=2&stoftype=1&opgavetype=3&tid=10');
    await page.evaluate(async () => { await navigator.serviceWorker.ready; });
    await context.setOffline(true);
  }

  // A help page, not the browser's page for no network: the help's own line of
  // links, and its style sheet's rules for the browser.
  async function isHelp(help, what) {
    await expect(help.locator('p.nav a[href="index.html"]'), what).toHaveText('Indhold');
    expect(await help.evaluate(() => getComputedStyle(document.body).fontSize), what).toBe('16px');
  }

  async function openedHelp(context, action) {
    const [help] = await Promise.all([context.waitForEvent('page'), action()]);
    await help.waitForLoadState();
    await isHelp(help, help.url());
    return help;
  }

  const WAYS = [
    { way: '"Hvorfor?" after a wrong answer', open: (page) => page.getByRole('link', { name: 'Hvorfor?' }).click(), anchored: true },
    { way: 'F1', open: (page) => page.keyboard.press('F1'), anchored: true },
    { way: 'the toolbar\'s help link', open: (page) => page.getByRole('link', { name: 'Hjælp', exact: true }).click(), anchored: false },
  ];
  for (const { way, open: openHelp, anchored } of WAYS) {
    test(`${way} opens the help`, async ({ page, context }) => {
      await firstVisitThenOffline(page, context);
      // Not a name: the rule behind the miss is a section of a page.
      await answer(page, 'Xy');
      await expect(page.getByRole('link', { name: 'Hvorfor?' })).toBeVisible();
      const help = await openedHelp(context, () => openHelp(page));
      const url = new URL(help.url());
      expect(url.pathname).toMatch(/\/help\/[a-z]+\.html$/);
      if (anchored) {
        expect(url.hash).not.toBe('');
        await expect(help.locator(url.hash)).toHaveCount(1);
      }
      await context.setOffline(false);
    });
  }

  test('every help page the contents lead to opens', async ({ page, context }) => {
    await firstVisitThenOffline(page, context);
    const contents = await openedHelp(context, () => page.getByRole('link', { name: 'Hjælp', exact: true }).click());
    const pages = await contents.locator('a[href$=".html"]').evaluateAll((as) => [...new Set(as.map((a) => a.getAttribute('href')))]);
    expect(pages.length).toBe(PAGES.length);
    for (const href of pages) {
      await contents.goto(new URL(href, contents.url()).href);
      await isHelp(contents, href);
    }
    await context.setOffline(false);
  });
});

test.describe('the words of the browser\'s help', () => {
  // Said only by the desktop's help: its menus, dialogs, status bar, files and shortcuts.
  const DESKTOP = ['Sæt startbetingelser', 'Gem top-ti-fil', 'Åbn top-ti-fil', 'top-ti-filerne', 'statuslinjen',
    'Ctrl+', 'menuen', 'dialogboksen', 'fanebladet', 'boksen om programmet', 'værktøjslinjen', 'data-edition'];

  let texts;
  test.beforeAll(async ({ request }) => {
    texts = {};
    for (const url of PAGES) texts[url] = await (await request.get(url)).text();
  });

  test('none of the desktop\'s menus, dialogs and shortcuts', () => {
    for (const [url, html] of Object.entries(texts)) {
      for (const word of DESKTOP) expect(html.toLowerCase(), `${url}: "${word}"`).not.toContain(word.toLowerCase());
    }
  });

  test('the page\'s own: its screens, keys, the lists, the history, printing and the teacher\'s link', () => {
    const program = texts['help/programmet.html'];
    for (const said of ['Startindstillinger', 'Stoflister', 'Historik', 'Øv svage stoffer', 'Eksportér som CSV',
      'Udskriv', 'Del denne træning', '?seed=2024&amp;niveau=2&amp;stoftype=1&amp;opgavetype=3&amp;tid=10',
      '<span class="tast">F1</span>', '<span class="tast">Esc</span>', '<span class="tast">Insert</span>']) {
      expect(program, said).toContain(said);
    }
  });

  // Every button the help names is one the page shows, by the same name, and the name field as long.
  test('every button the help names is on the page, and the name field is as long as it says', async ({ page }) => {
    await open(page);
    const onPage = new Set((await page.locator('button, a').allTextContents()).map((t) => t.trim()));
    // Written by the session where its window shows them.
    for (const text of ['Videre til top-ti-listen']) onPage.add(text);
    const named = new Set();
    for (const html of Object.values(texts)) {
      for (const m of html.matchAll(/<span class="knap">([^<]+)<\/span>/g)) named.add(m[1]);
    }
    expect(named.size).toBeGreaterThan(10);
    for (const name of named) expect(onPage, `the help names "${name}"`).toContain(name);
    // The top ten's name field takes as many characters as the help says.
    const longest = await page.locator('#topti-navn').getAttribute('maxlength');
    expect(texts['help/topscore.html']).toContain(`dit navn (højst ${longest} tegn)`);
  });
});
