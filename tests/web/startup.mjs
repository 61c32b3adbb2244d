// Time from the page load to the first frame in which the start screen takes touches, in
// headless Chromium, over several fresh loads:  node startup.mjs URL PROFILE_DIR RUNS
import { launch, phonePage, waitFor } from './browser.mjs';
import fs from 'node:fs';

const [base, profile, runsText] = process.argv.slice(2);
const runs = Number(runsText || 5);
fs.rmSync(profile, { recursive: true, force: true });
const browser = await launch(profile);
const times = [];
try {
  for (let i = 0; i < runs; ++i) {
    const page = await phonePage(browser);
    await page.goto(`${base}/hallpass.html?seed=1&exit-at-start-screen#load${i}`);
    await waitFor(page, 'the start screen', (s) => s.status !== '', 120);
    // The page's own clock: from the navigation's start to the run's end at the start screen.
    times.push(await page.evaluate(() => window.hallpassEndedAt));
    await page.close();
  }
} finally {
  await browser.close();
}
times.sort((a, b) => a - b);
const mean = times.reduce((a, b) => a + b, 0) / times.length;
console.log(`web: page load to a touchable start screen: ${mean.toFixed(0)} ms mean, ${times[times.length >> 1].toFixed(0)} ms median, min ${times[0].toFixed(0)} ms (${runs} loads)`);
