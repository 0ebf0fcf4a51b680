// The page in headless Chromium: the first picture, Next!, what is played, Save, links and history, the
// keys, the right button's menu, offline use, the bad links, scaling and the labelled buttons.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { canvasPixels, openBrowser, openPage, serveSite, stateInAddress } from './browser.mjs';
import { digestTable, loadBuiltModule, sha256, skinPixels } from './fixtures.mjs';

const corvane = await loadBuiltModule();
const [first, second] = digestTable();
const skin = skinPixels();
const hex = (state) => `0x${state.toString(16).toUpperCase().padStart(8, '0')}`;
const WAV_HEADER = corvane.wav(0).subarray(0, 44); // the same 44 bytes for every sound

// Checks the picture is the skin with a flat trace on row 135 (trace columns 43 to 262, the baseline
// alone at 39 to 42 and 263 to 273), transparent outside the set.
function assertFlatTrace(pixels) {
  assert.equal(pixels[3], 0, 'the corner outside the set is transparent');
  for (let y = 0; y < skin.height; y++) {
    for (let x = 0; x < skin.width; x++) {
      const at = (y * skin.width + x) * 4;
      if (pixels[at + 3] === 0) continue;
      const [r, g, b] = pixels.slice(at, at + 3);
      const where = `pixel (${x}, ${y})`;
      if (y === 135 && x >= 43 && x <= 262) {
        assert.ok(r <= 10 && g >= 50 && g <= 106 && b <= 30, `${where} is a trace green: ${[r, g, b]}`);
      } else if (y === 135 && x >= 39 && x <= 273) {
        assert.deepEqual([r, g, b], [0, 78, 15], `${where} is the baseline`);
      } else {
        assert.deepEqual([r, g, b], Array.from(skin.rgb.slice((y * skin.width + x) * 3, (y * skin.width + x) * 3 + 3)), where);
      }
    }
  }
}

function traceDiffersFromFlat(pixels) {
  for (let y = 75; y <= 195; y++) {
    if (y === 135) continue;
    for (let x = 43; x <= 263; x++) {
      const at = (y * skin.width + x) * 4;
      if (pixels.slice(at, at + 3).some((v, c) => v !== skin.rgb[(y * skin.width + x) * 3 + c])) return true;
    }
  }
  return false;
}

// The 16-bit values of the last buffer played, after checking it is mono at 44,100 Hz and holds only
// multiples of 1/32,768.
async function lastPlayedValues(page) {
  const played = await page.evaluate(() => window.playedBuffers.at(-1));
  assert.ok(played, 'a buffer was played');
  assert.equal(played.sampleRate, 44100);
  assert.equal(played.channels, 1);
  assert.equal(played.values.length, 44100);
  const values = Int16Array.from(played.values, (v) => v * 32768);
  played.values.forEach((v, i) => assert.equal(values[i] / 32768, v, `sample ${i} is a 16-bit value`));
  return values;
}

function wavOfValues(values) {
  return Buffer.concat([WAV_HEADER, Buffer.from(values.buffer)]);
}

async function playedCount(page) {
  return page.evaluate(() => window.playedBuffers.length);
}

async function line(page) {
  return (await page.textContent('#line')).trim();
}

async function download(page, action) {
  const [file] = await Promise.all([page.waitForEvent('download'), action()]);
  return { name: file.suggestedFilename(), bytes: readFileSync(await file.path()) };
}

describe('the page in Chromium', () => {
  let server;
  let browser;
  let page;

  before(async () => {
    server = await serveSite();
    browser = await openBrowser();
    page = browser.page;
    await browser.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(server.url).origin });
  });

  after(async () => {
    await browser?.close();
    await server?.stop();
  });

  test('the first picture is the skin with a flat trace, and nothing is named yet', async (t) => {
    await openPage(page, server.url);
    assertFlatTrace(await canvasPixels(page));
    assert.equal(await line(page), '');
    assert.equal(stateInAddress(page), null);
    const firstTrace = await page.evaluate(() => performance.getEntriesByName('corvane-first-trace')[0].startTime);
    t.diagnostic(`first trace ${firstTrace.toFixed(0)} ms after the page was opened`);
    assert.deepEqual(browser.errors, []);
  });

  test('Next! shows a sound, names it in the address and plays its 16-bit values', async () => {
    await openPage(page, server.url);
    await page.getByRole('button', { name: 'Next!' }).click();
    await page.waitForFunction(() => location.hash !== '');
    const state = stateInAddress(page);
    const sound = corvane.skip(state);
    assert.equal(await line(page), `${hex(state)} ${sound.voice}`);
    assert.ok(traceDiffersFromFlat(await canvasPixels(page)), 'the trace shows the sound');
    assert.deepEqual(wavOfValues(await lastPlayedValues(page)), Buffer.from(corvane.wav(state)));
  });

  test('the trace shimmers: idle repaints differ while the sound stays', async () => {
    const before = await canvasPixels(page);
    await page.waitForTimeout(250);
    const later = await canvasPixels(page);
    assert.notDeepEqual(later, before);
    const lineBefore = await line(page);
    assert.equal(await line(page), lineBefore);
  });

  test('a link shows its sound, plays it at the first press, and Save writes the same file as corvane-render', async () => {
    await page.goto('about:blank');
    await openPage(page, `${server.url}#${hex(first.state)}`);
    assert.equal(await line(page), `${hex(first.state)} ${first.voice}`);
    assert.ok(traceDiffersFromFlat(await canvasPixels(page)));
    assert.equal(await playedCount(page), 0, 'nothing plays before a gesture');
    await page.getByRole('button', { name: 'Play' }).click();
    assert.equal(sha256(wavOfValues(await lastPlayedValues(page))), first.sha256Wav);
    const saved = await download(page, () => page.getByRole('button', { name: 'Save...' }).click());
    assert.equal(saved.name, `corvane-${first.state.toString(16).padStart(8, '0')}.wav`);
    assert.equal(saved.bytes.length, 88244);
    assert.equal(sha256(saved.bytes), first.sha256Wav);
    // Any first key will do too.
    await page.goto('about:blank');
    await openPage(page, `${server.url}#${hex(second.state)}`);
    await page.keyboard.press('x');
    assert.equal(await playedCount(page), 1, 'the first key plays the linked sound');
    assert.equal(sha256(wavOfValues(await lastPlayedValues(page))), second.sha256Wav);
  });

  test('each sound is a history entry: Back and Forward walk the sounds', async () => {
    await page.goto('about:blank');
    await openPage(page, `${server.url}#${hex(first.state)}`);
    await page.goto(`${server.url}#${hex(second.state)}`);
    assert.equal(await line(page), `${hex(second.state)} ${second.voice}`);
    await page.getByRole('button', { name: 'Next!' }).click();
    const made = stateInAddress(page);
    assert.notEqual(made, second.state);
    await page.goBack();
    await page.waitForFunction((text) => document.getElementById('line').textContent === text, `${hex(second.state)} ${second.voice}`);
    assert.equal(sha256(wavOfValues(await lastPlayedValues(page))), second.sha256Wav, 'Back plays the sound it shows');
    await page.goBack();
    await page.waitForFunction((text) => document.getElementById('line').textContent === text, `${hex(first.state)} ${first.voice}`);
    await page.goForward();
    await page.goForward();
    await page.waitForFunction((state) => location.hash === `#${state}`, hex(made));
    assert.equal(await line(page), `${hex(made)} ${corvane.skip(made).voice}`);
  });

  test('the keys: N and Return, Left and Right, Space, Ctrl+S and Ctrl+C', async () => {
    await page.goto('about:blank');
    await openPage(page, server.url);
    await page.keyboard.press('n');
    const a = stateInAddress(page);
    assert.ok(a !== null, 'N makes a sound');
    await page.keyboard.press('Enter');
    const b = stateInAddress(page);
    assert.ok(b !== null && b !== a, 'Return makes another');
    await page.keyboard.press('ArrowLeft');
    await page.waitForFunction((state) => location.hash === `#${state}`, hex(a));
    assert.equal(await line(page), `${hex(a)} ${corvane.skip(a).voice}`);
    await page.keyboard.press('ArrowLeft');
    await page.waitForTimeout(200);
    assert.equal(stateInAddress(page), a, 'Left at the first sound stays on the page');
    await page.keyboard.press('ArrowRight');
    await page.waitForFunction((state) => location.hash === `#${state}`, hex(b));
    const count = await playedCount(page);
    await page.keyboard.press('Space');
    assert.equal(await playedCount(page), count + 1, 'Space plays');
    assert.deepEqual(wavOfValues(await lastPlayedValues(page)), Buffer.from(corvane.wav(b)));
    const saved = await download(page, () => page.keyboard.press('Control+s'));
    assert.equal(saved.name, `corvane-${b.toString(16).padStart(8, '0')}.wav`);
    assert.deepEqual(saved.bytes, Buffer.from(corvane.wav(b)));
    await page.keyboard.press('Control+c');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), hex(b));
  });

  test('the right button opens the menu with Copy state and Copy link', async () => {
    await page.goto('about:blank');
    await openPage(page, `${server.url}#${hex(first.state)}`);
    await page.locator('#screen').click({ button: 'right', position: { x: 100, y: 100 } });
    const menu = page.getByRole('menu');
    assert.ok(await menu.isVisible());
    assert.ok(await menu.getByRole('menuitem', { name: `Copy state ${hex(first.state)}` }).isVisible());
    await menu.getByRole('menuitem', { name: 'Copy link' }).click();
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), page.url());
    assert.ok(page.url().endsWith(`#${hex(first.state)}`));
    assert.ok(!(await menu.isVisible()), 'a choice closes the menu');
    await page.locator('#screen').click({ button: 'right', position: { x: 100, y: 100 } });
    await menu.getByRole('menuitem', { name: 'Copy state' }).click();
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), hex(first.state));
    await page.locator('#screen').click({ button: 'right', position: { x: 100, y: 100 } });
    await page.keyboard.press('Escape');
    assert.ok(!(await menu.isVisible()), 'Escape closes the menu');
    await page.keyboard.press('Shift+F10');
    assert.ok(await menu.isVisible(), 'Shift+F10 opens the menu');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Next!', 'its first item has the focus');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    assert.ok(!(await menu.isVisible()));
    assert.equal(sha256(wavOfValues(await lastPlayedValues(page))), first.sha256Wav, 'Play chosen from the keyboard plays');
  });

  test('a bad link shows a short message and an ordinary start', async () => {
    for (const fragment of ['#xyz', '#0x1FFFFFFFF', '#0x', '#0x12G45678', '#%E0%A4%A', '#-1']) {
      await page.goto('about:blank');
      await openPage(page, `${server.url}${fragment}`);
      const message = page.locator('#message');
      assert.ok(await message.isVisible(), `${fragment} shows a message`);
      assert.ok((await message.textContent()).length < 200, 'the message is short');
      assert.equal(await line(page), '');
      assertFlatTrace(await canvasPixels(page));
      assert.equal(stateInAddress(page), null);
      await page.getByRole('button', { name: 'Next!' }).click();
      assert.ok(stateInAddress(page) !== null, `Next! works after ${fragment}`);
      assert.ok(!(await message.isVisible()), 'the message goes with the next command');
    }
    // Typed into the address of the open page.
    await page.evaluate(() => {
      location.hash = '#nonsense';
    });
    await page.waitForSelector('#message:not([hidden])');
    assert.equal(await line(page), '');
    assert.deepEqual(browser.errors, []);
  });

  test('the buttons are labelled and reachable from the keyboard', async () => {
    await page.goto('about:blank');
    await openPage(page, server.url);
    const reached = [];
    for (let i = 0; i < 4; i++) {
      await page.keyboard.press('Tab');
      reached.push(await page.evaluate(() => document.activeElement.getAttribute('aria-label')));
    }
    for (const name of ['Next!', 'Play', 'Save...']) assert.ok(reached.includes(name), `Tab reaches ${name}: ${reached}`);
    await page.getByRole('button', { name: 'Next!' }).focus();
    await page.keyboard.press('Enter');
    assert.ok(stateInAddress(page) !== null, 'Return on the focused Next! makes a sound');
    const count = await playedCount(page);
    await page.getByRole('button', { name: 'Play' }).focus();
    await page.keyboard.press('Space');
    assert.equal(await playedCount(page), count + 1, 'Space on the focused Play plays');
  });
});

test('the set scales in whole device pixels on a high-density screen', async () => {
  const server = await serveSite();
  const browser = await openBrowser({ viewport: { width: 1100, height: 800 }, deviceScaleFactor: 2 });
  try {
    await openPage(browser.page, server.url);
    const box = await browser.page.locator('#screen').boundingBox();
    assert.ok(box.width > 400, 'larger than the art in a large window');
    assert.equal((box.width * 2) % 400, 0, `device pixels per art pixel are whole: ${box.width}`);
    assert.equal(box.height / box.width, 273 / 400);
    const rendering = await browser.page.$eval('#screen', (canvas) => getComputedStyle(canvas).imageRendering);
    assert.equal(rendering, 'pixelated');
  } finally {
    await browser.close();
    await server.stop();
  }
});

test('after one visit the page can be installed, and opens and makes sounds offline', async () => {
  const server = await serveSite();
  const browser = await openBrowser();
  const { page } = browser;
  try {
    await openPage(page, server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const devtools = await browser.context.newCDPSession(page);
    assert.deepEqual((await devtools.send('Page.getInstallabilityErrors')).installabilityErrors, [], 'installable as an app');
    await server.stop();
    await browser.context.setOffline(true);
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    await page.getByRole('button', { name: 'Next!' }).click();
    const state = stateInAddress(page);
    assert.equal(await line(page), `${hex(state)} ${corvane.skip(state).voice}`);
    await page.goto('about:blank');
    await openPage(page, `${server.url}#${hex(first.state)}`);
    assert.equal(await line(page), `${hex(first.state)} ${first.voice}`);
    const saved = await download(page, () => page.getByRole('button', { name: 'Save...' }).click());
    assert.equal(sha256(saved.bytes), first.sha256Wav);
    assert.deepEqual(browser.errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
