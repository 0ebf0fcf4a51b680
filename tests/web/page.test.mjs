// The page in headless Chromium: the first picture, Next!, what is played, Save, links and history, the
// keys, the right button's menu, more of a voice, the playback volume and its overlay, offline use, the
// bad links, scaling and the labelled buttons.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { canvasPixels, openBrowser, openPage, openSiteInBrowser, serveSite, stateInAddress } from './browser.mjs';
import { digestTable, loadBuiltModule, sha256, skinPixels, volumeGains } from './fixtures.mjs';

const corvane = await loadBuiltModule();
const table = digestTable();
const [first, second] = table;
const gains = volumeGains();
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
// multiples of 1/32,768 (and no -0). A sound that plays on at another volume goes on with a buffer
// of the rest of it: `whole: false` allows that.
async function lastPlayedValues(page, { whole = true } = {}) {
  const played = await page.evaluate(() => window.playedBuffers.at(-1));
  assert.ok(played, 'a buffer was played');
  assert.equal(played.sampleRate, 44100);
  assert.equal(played.channels, 1);
  if (whole) assert.equal(played.values.length, 44100);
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
  let site;
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = site = await openSiteInBrowser());
    await browser.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(server.url).origin });
  });

  after(() => site?.close());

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
    for (let i = 0; i < 3; i++) await page.keyboard.press('ArrowDown'); // past the voice items to Play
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

// The menu's voice titles in voice order, as the desktop's menu shows them.
const VOICE_TITLES = [
  'FM matrix', 'FM fold', 'Spring', 'Noise loop', 'FM noise loop', 'FM spring', 'Stacked', 'Stacked filter',
  'Noise sweep', 'Triple oscillator', 'Cross modulation', 'Swept oscillator',
];
const rowOf = (voice) => table.find((row) => row.voice === voice);

// The 16-bit values of a sound's WAV file.
function wavValues(state) {
  return new Int16Array(corvane.wav(state).slice(44).buffer);
}

// Those values played at a volume level: each times the step's gain, truncated toward zero; none when
// muted.
function atVolume(values, { step = 0, muted = false }) {
  const gain = muted ? 0 : gains[step];
  return Int16Array.from(values, (v) => Math.trunc(v * gain));
}

const LIT = [10, 106, 30]; // the overlay's figure and lit cells
const UNLIT = [0, 78, 15]; // the outline of an unlit cell

function colourAt(pixels, x, y) {
  return Array.from(pixels.slice((y * skin.width + x) * 4, (y * skin.width + x) * 4 + 3));
}

function skinAt(x, y) {
  return Array.from(skin.rgb.slice((y * skin.width + x) * 3, (y * skin.width + x) * 3 + 3));
}

// The overlay's bar as the canvas shows it: 16 cells of 7 x 10 pixels from (122, 201), 9 apart, each
// 'lit' (filled), 'unlit' (an outline over the screen) or something else.
function barCells(pixels) {
  return Array.from({ length: 16 }, (_, cell) => {
    const left = 122 + 9 * cell;
    const kinds = new Set();
    for (let y = 201; y <= 210; y++) {
      for (let x = left; x < left + 7; x++) {
        const edge = y === 201 || y === 210 || x === left || x === left + 6;
        const colour = colourAt(pixels, x, y).join();
        if (colour === LIT.join()) kinds.add('lit');
        else if (edge) kinds.add(colour === UNLIT.join() ? 'outline' : 'other');
        else kinds.add(colour === skinAt(x, y).join() ? 'screen' : 'other');
      }
    }
    const kind = [...kinds].sort().join('+');
    return { lit: 'lit', 'outline+screen': 'unlit' }[kind] ?? kind;
  });
}

// Whether the figure left of the bar (rows 199 to 212 from column 46) has lit pixels.
function figureDrawn(pixels) {
  for (let y = 199; y <= 212; y++) {
    for (let x = 46; x < 122; x++) if (colourAt(pixels, x, y).join() === LIT.join()) return true;
  }
  return false;
}

// How many pictures (1,760 draws each) lead from state `from` to state `to`, or null beyond 2,000.
function picturesBetween(from, to) {
  let state = from >>> 0;
  for (let pictures = 0; pictures <= 2000; pictures++) {
    if (state === to) return pictures;
    for (let draw = 0; draw < 1760; draw++) state = (Math.imul(state, 214013) + 2531011) >>> 0;
  }
  return null;
}

const LIT_CELLS = (count) => Array.from({ length: 16 }, (_, cell) => (cell < count ? 'lit' : 'unlit'));

describe('more of a voice and the playback volume, with the page clock stopped', () => {
  let site;
  let page;

  before(async () => {
    site = await openSiteInBrowser();
    page = site.page;
    // Time stands still unless a test lets it pass: no idle repaint takes draws meanwhile.
    await page.clock.install({ time: 0 });
    await page.clock.pauseAt(1000);
  });

  after(() => site?.close());

  // Opens `url` with the live sequence at `live`: the page seeds it from the clock after its first
  // picture, and until a key, a press or passing time repaints, it stays there.
  async function openWithLiveState(url, live) {
    await page.goto('about:blank');
    await page.clock.setSystemTime(live);
    await openPage(page, url);
  }

  async function lineShows(text) {
    await page.waitForFunction((shown) => document.getElementById('line').textContent === shown, text);
  }

  for (const { key, voice, live } of [
    { key: 'Shift+Enter', voice: 'SpringVoice', live: first.state },
    { key: 'Shift+N', voice: 'CrossModVoice', live: second.state },
    { key: 'Shift+Enter', voice: 'StackedVoice', live: table[2].state },
  ]) {
    test(`${key} after a ${voice} sound makes the live sequence's next ${voice}, and goes on from it`, async () => {
      const shown = rowOf(voice);
      await openWithLiveState(`${site.server.url}#${hex(shown.state)}`, live);
      await page.keyboard.press(key);
      const found = corvane.find(live, voice);
      assert.notEqual(found.state, live, 'the case passes over sounds of other voices');
      assert.equal(stateInAddress(page), found.state, 'its link');
      assert.equal(await line(page), `${hex(found.state)} ${voice}`, 'the line names the voice by its code name');
      assert.equal(await playedCount(page), 1, 'it plays, and the linked sound does not play first');
      assert.deepEqual(await lastPlayedValues(page), wavValues(found.state));
      // Next! goes on from it: from the state it left, moved on by whole pictures only.
      await page.keyboard.press('n');
      const after = stateInAddress(page);
      assert.notEqual(picturesBetween(found.endState, after), null, 'the sound after it follows it');
      await page.goBack();
      await lineShows(`${hex(found.state)} ${voice}`);
      await page.goBack();
      await lineShows(`${hex(shown.state)} ${voice}`);
    });
  }

  test('"Next sound of" lists the twelve voices and makes the chosen one, by pointer and by keyboard', async () => {
    const live = 0x6a99b44c;
    const menu = page.getByRole('menu', { name: 'Corvane' });
    const voicesItem = menu.getByRole('menuitem', { name: 'Next sound of' });
    const voices = page.getByRole('menu', { name: 'Next sound of' });
    for (const { title, how } of [
      { title: 'Noise sweep', how: 'pointer' },
      { title: 'Triple oscillator', how: 'keyboard' },
      { title: 'FM matrix', how: 'keyboard' },
    ]) {
      const voice = corvane.voices[VOICE_TITLES.indexOf(title)];
      await openWithLiveState(site.server.url, live);
      if (how === 'pointer') {
        await page.locator('#screen').click({ button: 'right', position: { x: 100, y: 100 } });
        const more = menu.getByRole('menuitem', { name: 'More like this', exact: true });
        assert.ok(await more.isDisabled(), 'nothing to make more of before the first sound');
        await voicesItem.hover();
        assert.deepEqual(await voices.getByRole('menuitem').allTextContents(), VOICE_TITLES);
        await voices.getByRole('menuitem', { name: title, exact: true }).click();
      } else {
        await page.keyboard.press('Shift+F10');
        await page.keyboard.press('ArrowDown'); // from Next! past the greyed More like this
        assert.equal(await voicesItem.getAttribute('aria-expanded'), 'false');
        await page.keyboard.press('ArrowRight');
        assert.equal(await voicesItem.getAttribute('aria-expanded'), 'true');
        assert.equal(await page.evaluate(() => document.activeElement.textContent), 'FM matrix');
        await page.keyboard.press('Escape');
        assert.ok((await menu.isVisible()) && !(await voices.isVisible()), 'Escape closes the voices alone');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'voices-item');
        await page.keyboard.press('ArrowRight');
        for (let i = 0; i < VOICE_TITLES.indexOf(title); i++) await page.keyboard.press('ArrowDown');
        await page.keyboard.press('Enter');
      }
      assert.ok(!(await menu.isVisible()), `choosing ${title} closes the menu`);
      const found = corvane.find(live, voice);
      assert.equal(stateInAddress(page), found.state, title);
      assert.equal(await line(page), `${hex(found.state)} ${voice}`);
    }
  });

  test('More like this in the menu names the shown voice and makes more of it', async () => {
    const live = 0x13579bdf;
    const shown = rowOf('FmFoldVoice');
    await openWithLiveState(`${site.server.url}#${hex(shown.state)}`, live);
    await page.locator('#screen').click({ button: 'right', position: { x: 100, y: 100 } });
    await page.getByRole('menuitem', { name: 'More like this (FM fold)', exact: true }).click();
    const found = corvane.find(live, 'FmFoldVoice');
    assert.equal(stateInAddress(page), found.state);
    assert.equal(await line(page), `${hex(found.state)} FmFoldVoice`);
  });

  test('Up, Down and M set the level Play plays at: each value times its gain, truncated toward zero', async () => {
    const downs = (count) => Array(count).fill('ArrowDown');
    const values = wavValues(first.state);
    for (const { keys, level, figure } of [
      { keys: [], level: { step: 0 } },
      { keys: downs(2), level: { step: 2 }, figure: '-6 dB' },
      { keys: [...downs(2), 'ArrowUp', 'ArrowUp', 'ArrowUp'], level: { step: 0 }, figure: '0 dB' },
      { keys: downs(15), level: { step: 15 }, figure: '-45 dB' },
      { keys: downs(16), level: { step: 15, muted: true }, figure: 'MUTE' },
      { keys: [...downs(17), 'ArrowUp'], level: { step: 15 }, figure: '-45 dB' },
      { keys: [...downs(2), 'm'], level: { step: 2, muted: true }, figure: 'MUTE' },
      { keys: [...downs(2), 'm', 'ArrowDown', 'ArrowUp'], level: { step: 2 }, figure: '-6 dB' },
      { keys: [...downs(1), 'M', 'M'], level: { step: 1 }, figure: '-3 dB' },
    ]) {
      const where = keys.join(' ') || 'no key';
      await page.goto('about:blank');
      await openPage(page, `${site.server.url}#${hex(first.state)}`);
      for (const key of keys) await page.keyboard.press(key);
      await page.keyboard.press('Space');
      assert.deepEqual(await lastPlayedValues(page), atVolume(values, level), where);
      if (figure) assert.equal(await page.textContent('#volume'), `Volume ${figure}`, where);
    }
  });

  test('the level holds across Next! and Back, and the saved file and the line never see it', async () => {
    const level = { step: 2 };
    await page.goto('about:blank');
    await openPage(page, `${site.server.url}#${hex(second.state)}`);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('n');
    const made = stateInAddress(page);
    assert.deepEqual(await lastPlayedValues(page), atVolume(wavValues(made), level), 'Next! plays at -6 dB');
    await page.keyboard.press('ArrowLeft');
    await lineShows(`${hex(second.state)} ${second.voice}`);
    assert.deepEqual(await lastPlayedValues(page), atVolume(wavValues(second.state), level), 'so does Back');
    const saved = await download(page, () => page.keyboard.press('Control+s'));
    assert.equal(sha256(saved.bytes), second.sha256Wav, 'Save writes the 0 dB file');
  });

  test('a change goes on in the sound that plays, with the rest of it at the new level', async () => {
    await page.goto('about:blank');
    await openPage(page, site.server.url);
    await page.keyboard.press('n');
    const state = stateInAddress(page);
    const count = await playedCount(page);
    await page.keyboard.press('ArrowDown');
    assert.equal(await playedCount(page), count + 1, 'the sound plays on from a new buffer');
    const rest = await lastPlayedValues(page, { whole: false });
    assert.ok(rest.length > 0 && rest.length < 44100, `the rest of the sound: ${rest.length} samples`);
    assert.deepEqual(rest, atVolume(wavValues(state), { step: 1 }).slice(44100 - rest.length));
  });

  test('a change shows its figure and bar on the screen for 1.5 s, and takes no draws', async () => {
    const live = 0x2468ace0;
    await openWithLiveState(site.server.url, live);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    let pixels = await canvasPixels(page);
    assert.deepEqual(barCells(pixels), LIT_CELLS(14), '-6 dB lights 14 cells');
    assert.ok(figureDrawn(pixels), 'with the figure');
    await page.clock.runFor(1400);
    assert.deepEqual(barCells(await canvasPixels(page)), LIT_CELLS(14), 'still shown after 1.4 s of repaints');
    await page.clock.runFor(200);
    assertFlatTrace(await canvasPixels(page)); // the skin again under the trace
    await page.keyboard.press('m');
    pixels = await canvasPixels(page);
    assert.deepEqual(barCells(pixels), LIT_CELLS(0), 'muted: no cell lit');
    assert.ok(figureDrawn(pixels));
    // Two changes take the draws of their two repaints, as two idle repaints do, and no more.
    await openWithLiveState(site.server.url, live);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('n');
    const afterChanges = stateInAddress(page);
    await openWithLiveState(site.server.url, live);
    await page.clock.runFor(200);
    await page.keyboard.press('n');
    assert.equal(afterChanges, stateInAddress(page));
    assert.notEqual(afterChanges, live);
    assert.deepEqual(site.browser.errors, []);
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
