// Headless Chromium (Debian's, driven by playwright-core) on the built site, served by scripts/serve-web.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';

import { chromium } from 'playwright-core';

import { buildDir, root } from './fixtures.mjs';

/** scripts/serve-web on a free port: { url, stop() }. */
export async function serveSite() {
  const server = spawn(`${root}scripts/serve-web`, ['--port', '0', '--dir', `${buildDir}site`], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const url = await new Promise((resolve, reject) => {
    let output = '';
    server.stdout.on('data', (data) => {
      output += data;
      const match = /http:\/\/\S+\//.exec(output);
      if (match) resolve(match[0]);
    });
    server.on('exit', (code) => reject(new Error(`serve-web ended with ${code}: ${output}`)));
  });
  return {
    url,
    stop: () =>
      new Promise((resolve) => {
        if (server.exitCode !== null || server.signalCode !== null) return resolve();
        server.on('exit', resolve);
        server.kill();
      }),
  };
}

// Records what each played AudioBuffer holds, before the page runs.
function recordPlayedBuffers() {
  const start = AudioBufferSourceNode.prototype.start;
  window.playedBuffers = [];
  AudioBufferSourceNode.prototype.start = function (...args) {
    const buffer = this.buffer;
    window.playedBuffers.push({
      sampleRate: buffer.sampleRate,
      channels: buffer.numberOfChannels,
      values: Array.from(buffer.getChannelData(0)),
    });
    return start.apply(this, args);
  };
}

/** A fresh browser profile with a page that records what it plays: { context, page, errors, close() }. */
export async function openBrowser(options = {}) {
  const profile = mkdtempSync(`${tmpdir()}/corvane-chromium-`);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
    acceptDownloads: true,
    viewport: { width: 1000, height: 700 },
    ...options,
  });
  await context.addInitScript(recordPlayedBuffers);
  const page = context.pages()[0] ?? (await context.newPage());
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  return {
    context,
    page,
    errors,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/** The site served and a fresh browser: { server, browser, page, close() }; close() ends both. */
export async function openSiteInBrowser() {
  const server = await serveSite();
  const browser = await openBrowser();
  return {
    server,
    browser,
    page: browser.page,
    async close() {
      await browser.close();
      await server.stop();
    },
  };
}

/** Opens `url` and waits until the page shows its first picture. */
export async function openPage(page, url) {
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
}

/** The canvas as top-down rows of [red, green, blue, alpha]. */
export async function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
  });
}

/** The state in the address, or null. */
export function stateInAddress(page) {
  const match = /#0x([0-9A-F]{8})$/.exec(page.url());
  return match ? Number.parseInt(match[1], 16) : null;
}
