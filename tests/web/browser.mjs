// Shared by the browser test and the web start-up benchmark: Debian's Chromium in headless
// mode with its software WebGL 2, a phone-sized portrait viewport with touch, and helpers that
// read what the page shows (#log: the game's log lines, #storage: the data folder as stored in
// the browser, #status: how the run ended).
import puppeteer from 'puppeteer-core';

export async function launch(profileDir) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: 'new',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', `--user-data-dir=${profileDir}`],
  });
}

export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 780, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  return page;
}

export async function pageState(page) {
  return page.evaluate(() => ({
    status: document.getElementById('status').textContent,
    log: document.getElementById('log').textContent,
    storage: document.getElementById('storage').textContent,
    writes: Number(document.getElementById('storage').dataset.writes || 0),
  }));
}

// Polls the page until `done(state)` holds; throws with the log's tail after `seconds`.
export async function waitFor(page, what, done, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const state = await pageState(page);
    if (done(state)) return state;
    if (state.status.startsWith('aborted') || Date.now() > until) {
      const tail = state.log.split('\n').slice(-15).join('\n');
      throw new Error(`${what}: not seen within ${seconds} s (status "${state.status}")\n${tail}`);
    }
    await new Promise((r) => setTimeout(r, 250));
  }
}
