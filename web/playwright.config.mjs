// End-to-end tests of the browser edition in Debian's Chromium.
// The site is served by tests/web/run_e2e.sh, which sets ZENTORA_URL.
import { defineConfig } from '@playwright/test';

export default defineConfig({
  testDir: '../tests/web/e2e',
  testMatch: '*.test.js',
  timeout: 60_000,
  workers: 1,
  reporter: [['list']],
  outputDir: '../build-web/test-results',
  use: {
    baseURL: process.env.ZENTORA_URL || 'http://127.0.0.1:8080/',
    browserName: 'chromium',
    headless: true,
    locale: 'da-DK',
    timezoneId: 'Europe/Copenhagen',
    launchOptions: { executablePath: process.env.CHROMIUM || '/usr/bin/chromium' },
  },
});
