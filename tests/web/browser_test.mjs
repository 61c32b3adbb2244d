// The web build in a real browser: the bot plays level 1 through the touch path, the page
// reports the win, the browser's storage holds the save (level 2), and after a reload the game
// goes on at level 2. A screenshot of the page mid-level is kept.
//   node browser_test.mjs URL SCREENSHOT_DIR PROFILE_DIR
import { launch, phonePage, waitFor } from './browser.mjs';
import fs from 'node:fs';
import path from 'node:path';

const [base, shots, profile] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });
fs.rmSync(profile, { recursive: true, force: true });

let passed = 0;
let failed = 0;
async function check(name, body) {
  try {
    await body();
    ++passed;
    console.log(`[ PASS ] ${name}`);
  } catch (e) {
    ++failed;
    console.log(`[ FAIL ] ${name}\n${e.message}`);
  }
}

const browser = await launch(profile);
try {
  const page = await phonePage(browser);
  await check('the bot wins level 1 in the browser and the save reaches the browser storage', async () => {
    await page.goto(`${base}/hallpass.html?seed=1&autoplay&levels=1`);
    await waitFor(page, 'level 1 started', (s) => s.log.includes('Started Level 1'), 120);
    await new Promise((r) => setTimeout(r, 3000));
    await page.screenshot({ path: path.join(shots, 'web-mid-level.png') });
    const end = await waitFor(page, 'the run ending', (s) => s.status !== '', 240);
    if (end.status !== 'ended 0') throw new Error(`run ended as "${end.status}"`);
    if (!/Level 1 won: room /.test(end.log)) throw new Error('no "Level 1 won" line in the page log');
    // The phone-sized page (390 x 780 CSS pixels at a density of 2) is drawn at its device pixels.
    const window = /Window (\d+)x(\d+) pixels/.exec(end.log);
    if (!window || window[1] !== '780' || window[2] !== '1560')
      throw new Error(`drawn at ${window ? window[1] + 'x' + window[2] : 'no size'}, not the page's 780x1560 device pixels`);
    const stored = await waitFor(page, 'the save in browser storage', (s) => /PlayerProgress_Local\.dat \d+ level=2\b/.test(s.storage), 20);
    console.log(stored.storage);
  });
  await check('after a reload the game goes on at level 2 from the browser storage', async () => {
    await page.goto(`${base}/hallpass.html?seed=2&autoplay&levels=1`);
    const end = await waitFor(page, 'the second run ending', (s) => s.status !== '', 240);
    if (!end.log.includes('Started Level 2')) throw new Error('level 2 did not start after the reload');
    if (end.status !== 'ended 0' || !/Level 2 won: room /.test(end.log)) throw new Error(`second run: "${end.status}"`);
  });
} finally {
  await browser.close();
}
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
