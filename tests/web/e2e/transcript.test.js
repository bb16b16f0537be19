// The scripted session of tests/transcript through the page: after each step
// the entry of what the page shows, built from its text as a pupil sees it,
// must equal the transcript the library wrote (session_transcript.json).
// Time moves only in the script's waits.
import { test, expect } from '@playwright/test';
import { stopTime } from './helpers.js';
import { readFileSync } from 'node:fs';
import path from 'node:path';

const folder = path.resolve(__dirname, '../../transcript');
const script = JSON.parse(readFileSync(path.join(folder, 'session_script.json'), 'utf8'));
const transcript = JSON.parse(readFileSync(path.join(folder, 'session_transcript.json'), 'utf8'));

const MINUTES = [5, 10, 15];

function stepName(step) {
  if (step.do === 'answer' || step.do === 'name') return `${step.do} ${step.text}`;
  if (step.do === 'wait') return `wait ${step.seconds}`;
  if (step.do === 'settings') return step.cancel ? 'settings cancel' : 'settings choose';
  return step.do;
}

const button = (page, name) => page.getByRole('button', { name, exact: true });

async function perform(page, step) {
  switch (step.do) {
    case 'settings':
      if (await page.locator('#start').isHidden()) await button(page, 'Startindstillinger').click();
      if (step.cancel) {
        await page.keyboard.press('Escape');
        break;
      }
      for (const [i, field] of ['level', 'substanceType', 'taskType', 'time'].entries()) {
        await page.locator(`input[name="${field}"][value="${step.choose[i]}"]`).check();
      }
      await button(page, 'OK').click();
      break;
    case 'next': await button(page, 'Nyt stof').click(); break;
    case 'answer':
      await page.locator('#svar').fill(step.text);
      await page.locator('#svar').press('Enter');
      break;
    case 'stop': await button(page, 'Stop').click(); break;
    case 'review': await button(page, 'Træningsoversigt').click(); break;
    case 'closeReview': await page.locator('#luk-oversigt').click(); break;
    case 'topTen': await button(page, 'Top-ti-listen').click(); break;
    case 'name':
      await page.locator('#topti-navn').fill(step.text);
      await page.locator('#topti-navn').press('Enter');
      break;
    case 'closeTopTen': await page.locator('#luk-topti').click(); break;
    case 'practise':
      await button(page, 'Øv de stoffer, du missede').click();
      // Yes to the question, where the round would pause the training.
      if (await page.locator('#spoergsmaal').evaluate((d) => d.open)) {
        await button(page, 'Ja').click();
        await expect(page.locator('#indhold')).not.toHaveAttribute('data-phase', 'review');
      }
      break;
    case 'endPractice': await button(page, 'Afslut øvelsen').click(); break;
    case 'wait': await page.clock.runFor(step.seconds * 1000); break;
    default: throw new Error(`unknown step ${step.do}`);
  }
}

// What the page shows now, as one entry of the transcript (tests/transcript/README.md).
function shownEntry() {
  const $ = (id) => document.getElementById(id);
  // Soft hyphens only mark where a long name may break.
  const text = (el) => el.textContent.replaceAll('\u00AD', '').trim();
  const rows = (table) => [...table.tBodies[0].rows].map((tr) => [...tr.cells].map(text));
  const main = $('indhold');
  const exercise = text($('givet')) === '' ? null : {
    given: text($('givet')),
    instruction: text($('svar-vejledning')),
    message: text($('besked')),
    hint: $('hint').hidden ? '' : text($('hint-tekst')),
    why: !$('hint').hidden && !$('hvorfor').hidden,
    solution: $('loesning').hidden ? '' : text($('loesning-svar')),
  };
  return {
    phase: main.dataset.phase,
    practice: main.dataset.practice === 'true',
    status: [text($('tid')), text($('mulig')), text($('total'))],
    exercise,
    table: { heading: text($('traeningen-titel')), rows: rows($('traeningstabel')) },
    review: $('oversigt').hidden ? null : {
      result: text($('oversigt-resultat')),
      close: text($('luk-oversigt')),
      rows: rows($('oversigtstabel')).map((r) => [r[0], r[1], r[2], r[5], r[6]]),
    },
    topTen: $('topti').hidden ? null : { result: text($('topti-score')), message: text($('topti-besked')) },
    // The screen on show, to hold the phase to what the pupil sees.
    screen: ['start', 'oversigt', 'topti', 'arbejde', 'historik'].filter((id) => !$(id).hidden),
  };
}

const SCREEN = { choosingSettings: ['start'], review: ['oversigt'], topTen: ['topti'] };

test('the scripted session shows on the page what the library says it shows', async ({ page }) => {
  const settings = script.steps.find((s) => s.do === 'settings' && s.choose).choose;
  const [level, substanceType, taskType, time] = settings;
  await stopTime(page);
  await page.goto(`?seed=${script.seed}&niveau=${level}&stoftype=${substanceType}&opgavetype=${taskType}&tid=${MINUTES[time - 1]}`);
  await expect(page.locator('html[data-ready="true"]')).toHaveCount(1);

  const entries = [];
  for (const step of script.steps) {
    await perform(page, step);
    const { screen, ...shown } = await page.evaluate(shownEntry);
    const entry = { step: stepName(step), ...shown };
    expect.soft(screen, `${entry.step}: the screen of phase ${entry.phase}`).toEqual(SCREEN[entry.phase] ?? ['arbejde']);
    entries.push(entry);
  }
  // Entry by entry, so that a failure names its step and shows its difference.
  for (const [i, want] of transcript.entries()) {
    expect.soft(entries[i], `entry ${i}: ${want.step}`).toEqual(want);
  }
  expect(entries.length).toBe(transcript.length);
});
