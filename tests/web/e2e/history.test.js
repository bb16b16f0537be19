// The history in the browser after two trainings: the results over time, the
// substances missed most, "Øv svage stoffer" and the CSV export.
import { test, expect } from '@playwright/test';
import { open, start, shown, answer, missThrice, learn, agreeToPause, WRONG } from './helpers.js';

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
  // The second training's clock runs: the round asks before it pauses it.
  await page.getByRole('button', { name: 'Øv svage stoffer' }).click();
  await agreeToPause(page);
  await expect(page.locator('#traeningen-titel')).toHaveText('Øvelse: svage stoffer');
  const posed = await shown(page);
  expect([missed.given, second.given]).toContain(posed.given);
  await expect(page.locator('#mulig')).toHaveText('Øvelse uden point');
  await expect(page.locator('#svar')).toBeFocused();
});

const worth = async (page) => Number((await page.locator('#mulig').textContent()).replace('Mulig score nu: ', ''));

test('the results over time: a point per training at its percentage, the table beside it', async ({ page, browser }) => {
  const [first] = await learn(browser, 1);
  await page.goto('./');
  await expect(page.locator('html[data-ready="true"]')).toHaveCount(1);
  await page.getByRole('button', { name: 'Annuller' }).click();
  await page.getByRole('button', { name: 'Historik' }).click();
  await expect(page.locator('#resultatgraf-tom')).toHaveText('Her kommer dine resultater, når du har trænet.');
  await expect(page.locator('#resultater')).toBeHidden();

  // First training: the first exercise right at once, the second missed three times.
  await start(page);
  const w1 = await worth(page);
  await answer(page, first.solution);
  await expect(page.locator('#besked')).toHaveClass(/right/);
  await page.getByRole('button', { name: 'Nyt stof' }).click();
  const w2 = await worth(page);
  await missThrice(page);
  // The history has kept the last answer (its screen reads after the write) before the page goes.
  await page.getByRole('button', { name: 'Historik' }).click();
  await expect(page.locator('#resultattabel tbody tr')).toHaveText([new RegExp(`${w1} af ${w1 + w2}`)]);
  // Second training: the first exercise missed three times.
  await page.reload();
  await start(page);
  await missThrice(page);

  await page.getByRole('button', { name: 'Historik' }).click();
  const percents = [(100 * w1) / (w1 + w2), 0];
  const chart = page.locator('#resultatgraf svg');
  const dots = chart.locator('circle');
  await expect(dots).toHaveCount(2);
  const today = await page.evaluate(() => { const d = new Date(); return `${d.getDate()}/${d.getMonth() + 1} ${d.getFullYear()}`; });
  await expect(dots.locator('title')).toHaveText(percents.map((p) => `${today}: ${Math.round(p)} %`));
  // Each point stands at its percentage on the chart's own scale, the first left of the second.
  const grid = await chart.locator('line.grid').evaluateAll((lines) =>
    Object.fromEntries(lines.map((l) => [l.dataset.value, Number(l.getAttribute('y1'))])));
  const at = await dots.evaluateAll((cs) => cs.map((c) => [Number(c.getAttribute('cx')), Number(c.getAttribute('cy'))]));
  for (const [i, p] of percents.entries()) expect(at[i][1]).toBeCloseTo(grid[0] + ((grid[100] - grid[0]) * p) / 100, 0);
  expect(at[0][0]).toBeLessThan(at[1][0]);
  // The same day twice: its date under the first point only.
  await expect(chart.locator('text', { hasText: today })).toHaveCount(1);

  // For a screen reader: an image named by its title and described by its points; the table in full.
  const graph = page.getByRole('img', { name: 'Point i procent af de mulige, træning for træning' });
  await expect(graph).toHaveAccessibleDescription(percents.map((p) => `${today}: ${Math.round(p)} %`).join(', '));
  await page.getByText('Resultaterne som tabel').click();
  await expect(page.locator('#resultattabel tbody tr')).toHaveText([
    new RegExp(`${w1} af ${w1 + w2}${Math.round(percents[0])} %$`), /0 af \d+0 %$/]);
});

test('answers given while the history is still opening are kept as they were given', async ({ page }) => {
  // The browser's database answers two seconds late: the first exercise must
  // not wait for it, and what is kept must be the answers as given then.
  await page.addInitScript(() => {
    const real = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (...args) {
      let inner = null;
      const late = { get result() { return inner.result; }, get error() { return inner.error; } };
      setTimeout(() => {
        inner = real.apply(this, args);
        for (const type of ['upgradeneeded', 'success', 'error', 'blocked']) {
          inner.addEventListener(type, (event) => late[`on${type}`]?.(event));
        }
      }, 2000);
      return late;
    };
  });
  await start(page);
  const missed = await missThrice(page);
  const pointsShown = await page.locator('#total').textContent();

  await page.getByRole('button', { name: 'Historik' }).click();
  const most = page.locator('#missettabel tbody tr');
  await expect(most).toHaveCount(1);
  await expect(most).toContainText(missed.direction === 'name' ? missed.solution : missed.given);
  await expect(most).toContainText('3');
  await expect(page.locator('#resultattabel tbody tr')).toHaveCount(1);
  expect(pointsShown).toBe('Totalscore: 0');
});

// A history as the first version kept it: H2S (molecule 15, its name asked)
// answered in four trainings, each answer under the rows its exercise was
// drawn with, the ion rows of earlier exercises left over; one box for each.
// The answers' ids are not in the order they were given: a right answer
// (id 2) came before the last two misses.
function keptByVersion1() {
  const DAY = 86400000;
  const now = Date.now();
  const leftovers = [[14, 4, 30, 1, false, 'hydrogensulfid'], [14, 3, 20, 1, false, 'svovlbrinte'],
    [13, 8, 25, 1, true, 'dihydrogensulfid'], [10, 23, 10, 1, false, 'sulfan']];
  const answers = leftovers.map(([cation, anion, days, attempt, accepted, typed], i) => ({
    id: i + 1, training: now - days * DAY, time: '2026-01-01 08:00:00', at: now - days * DAY, practice: false, level: 3,
    rows: { kind: 'molecular', direction: 'name', cation, anion, molecule: 15 },
    formula: 'H2S', name: 'dihydrogensulfid', direction: 'name', attempt, typed, accepted,
    message: accepted ? '' : 'Jeg tror, at der er en stavefejl', diagnosis: accepted ? '' : '17', caret: 1,
    category: accepted ? '' : 'Navne på ioner og grundstoffer', points: accepted ? 64 : 0,
  }));
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('zentora', 1);
    request.onupgradeneeded = () => {
      const db = request.result;
      db.createObjectStore('trainings', { keyPath: 'id' });
      db.createObjectStore('answers', { keyPath: 'id', autoIncrement: true });
      db.createObjectStore('boxes', { keyPath: 'key' });
    };
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const tx = db.transaction(['trainings', 'answers', 'boxes'], 'readwrite');
      for (const a of answers) {
        tx.objectStore('trainings').put({ id: a.training, started: a.training, practice: false, weak: false,
          settings: { level: 3, substanceType: 2, taskType: 1, time: 1 }, exercises: 1, pointsEarned: a.points, pointsPossible: 64 });
        tx.objectStore('answers').put(a);
        const key = ['molecular', 'name', a.rows.cation, a.rows.anion, 15].join('|');
        tx.objectStore('boxes').put({ key, rows: a.rows, formula: 'H2S', name: 'dihydrogensulfid', box: a.accepted ? 2 : 1, lastAt: a.at });
      }
      tx.oncomplete = () => { db.close(); resolve(); };
    };
  });
}

test('a history kept by the first version counts a substance once, in the list and in the practice', async ({ page }) => {
  // The site's origin without the program, so that the history is as the first version left it.
  await page.goto('help/index.html');
  await page.evaluate(keptByVersion1);
  await open(page, '?seed=2024&niveau=3&stoftype=2&opgavetype=1&tid=5');
  await page.getByRole('button', { name: 'OK', exact: true }).click();
  await page.getByRole('button', { name: 'Historik' }).click();

  const most = page.locator('#missettabel tbody tr');
  await expect(most).toHaveCount(1);
  // Kept before the page kept what it showed: the message of the diagnosis.
  await expect(most).toHaveText(['H2Sdihydrogensulfidnavn3Jeg tror, at der er en stavefejl']);
  // Every answer is kept; the export names the category the first version kept by its label.
  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Eksportér som CSV' }).click()]);
  const csv = (await download.createReadStream()).toArray().then((chunks) => Buffer.concat(chunks).toString('utf8'));
  const lines = (await csv).replace(/^\uFEFF/, '').split('\r\n').filter(Boolean);
  expect(lines).toHaveLength(1 + 4);
  expect(lines.filter((l) => l.includes('Navne på ioner og grundstoffer'))).toHaveLength(3);

  // One box, worked out in the order the answers were given: the last answer a miss, so it is due.
  await page.getByRole('button', { name: 'Øv svage stoffer' }).click();
  await expect(page.locator('#traeningen-titel')).toHaveText('Øvelse: svage stoffer');
  await expect(page.locator('#tid')).toHaveText('Øvelse: 1 af 1 tilbage');
  expect(await shown(page)).toEqual({ direction: 'name', given: 'H2S' });
});

// CaCO3 with its name asked: "kalk" answered once by a page that did not yet
// keep what it showed ("Ingen pjat"), an hour ago.
const KALK_LINK = '?seed=42&niveau=1&stoftype=1&opgavetype=1&tid=5';
const KALK_ROWS = { kind: 'ionic', direction: 'name', cation: 3, anion: 11, molecule: 0 };

function keptBeforeShown(rows) {
  const at = Date.now() - 3600000;
  const answer = {
    training: at, time: '2026-01-01 08:00:00', at, practice: false, level: 3, rows,
    formula: 'CaCO3', name: 'calciumcarbonat', direction: 'name', attempt: 1, typed: 'kalk', accepted: false,
    message: 'Ingen pjat', diagnosis: '1', caret: 0, category: 'names', points: 0,
  };
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('zentora', 2);
    request.onupgradeneeded = () => {
      const db = request.result;
      db.createObjectStore('trainings', { keyPath: 'id' });
      db.createObjectStore('answers', { keyPath: 'id', autoIncrement: true });
      db.createObjectStore('boxes', { keyPath: 'key' });
    };
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const tx = db.transaction(['trainings', 'answers'], 'readwrite');
      tx.objectStore('trainings').put({ id: at, started: at, practice: false, weak: false,
        settings: { level: 3, substanceType: 1, taskType: 1, time: 1 }, exercises: 1, pointsEarned: 0, pointsPossible: 48 });
      tx.objectStore('answers').add(answer);
      tx.oncomplete = () => { db.close(); resolve(); };
    };
  });
}

test('the history says what the pupil was shown: the hint for kalk, the message for an answer kept before', async ({ page }) => {
  const hint = 'Kalk er hverdagsnavnet for CaCO3; skriv det kemiske navn';
  await page.goto('help/index.html');
  await page.evaluate(keptBeforeShown, KALK_ROWS);
  await start(page, KALK_LINK);
  expect(await shown(page)).toEqual({ direction: 'name', given: 'CaCO3' });
  await answer(page, 'kalk');
  await expect(page.locator('#besked')).toHaveClass(/wrong/);

  await page.getByRole('button', { name: 'Historik' }).click();
  const most = page.locator('#missettabel tbody tr');
  await expect(most).toHaveCount(1);
  await expect(most.locator('td').nth(3)).toHaveText('2');
  // One each; the later, the hint that took the message's place.
  await expect(most.locator('td').nth(4)).toHaveText(hint);

  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Eksportér som CSV' }).click()]);
  const csv = await (await download.createReadStream()).toArray().then((chunks) => Buffer.concat(chunks).toString('utf8'));
  const [header, before, now] = csv.replace(/^\uFEFF/, '').split('\r\n').filter(Boolean).map((l) => l.split(','));
  const last = header.length - 1;
  expect(header[last]).toBe('Vist for eleven');
  expect(header.slice(11, 14)).toEqual(['Fejl', 'Fejltype', 'Point']);
  expect([before[9], before[11], before[last]]).toEqual(['kalk', 'Ingen pjat', 'Ingen pjat']);
  expect([now[9], now[11], now[last]]).toEqual(['kalk', 'Ingen pjat', hint]);
});
