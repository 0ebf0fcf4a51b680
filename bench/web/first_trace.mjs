// Time from opening the page to its first trace, in headless Chromium on the built site: a first visit
// in a fresh profile, then a reload served by the service worker.
//   node bench/web/first_trace.mjs [RUNS]      (after scripts/build-web)
import { openBrowser, openPage, serveSite } from '../../tests/web/browser.mjs';

const runs = Number(process.argv[2] ?? 5);
const firstTrace = (page) => page.evaluate(() => performance.getEntriesByName('corvane-first-trace')[0].startTime);
const server = await serveSite();
try {
  for (let run = 1; run <= runs; run++) {
    const browser = await openBrowser();
    try {
      await openPage(browser.page, server.url);
      const first = await firstTrace(browser.page);
      await browser.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await browser.page.reload();
      await browser.page.waitForSelector('html[data-ready]');
      console.log(`run ${run}: first visit ${first.toFixed(0)} ms, from the service worker ${(await firstTrace(browser.page)).toFixed(0)} ms`);
    } finally {
      await browser.close();
    }
  }
} finally {
  await server.stop();
}
