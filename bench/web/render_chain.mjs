// Times the module `corvane` on a chain of sounds, as `corvane-render -j 1 -s STATE -n COUNT` makes them:
// each sound rendered and encoded as its 16-bit WAV file. Under Node by default; with --chromium in
// headless Chromium on the built site. Prints the time per sound measured inside the engine.
//   node bench/web/render_chain.mjs [--chromium] [STATE [COUNT]]      (after scripts/build-web)
import { loadBuiltModule } from '../../tests/web/fixtures.mjs';

const args = process.argv.slice(2);
const inChromium = args[0] === '--chromium';
if (inChromium) args.shift();
const start = Number(args[0] ?? 0x6a99b44c);
const count = Number(args[1] ?? 50);

// Runs in Node or in the page alike: the chain from `state`, each sound rendered and encoded.
async function renderChain(corvane, state, count) {
  const began = performance.now();
  let bytes = 0;
  for (let i = 0; i < count; i++) {
    const sound = corvane.render(state);
    bytes += corvane.wav(state).length;
    state = sound.endState;
  }
  return { milliseconds: performance.now() - began, bytes };
}

let result;
if (inChromium) {
  // Loaded only here: playwright-core alone takes longer to load than several sounds take to make.
  const { openBrowser, openPage, serveSite } = await import('../../tests/web/browser.mjs');
  const server = await serveSite();
  const browser = await openBrowser();
  try {
    await openPage(browser.page, server.url);
    result = await browser.page.evaluate(
      async ([source, state, n]) => {
        const { loadCorvane } = await import('./corvane.mjs');
        // eslint-disable-next-line no-new-func
        return new Function(`return ${source}`)()(await loadCorvane(), state, n);
      },
      [renderChain.toString(), start, count],
    );
  } finally {
    await browser.close();
    await server.stop();
  }
} else {
  result = await renderChain(await loadBuiltModule(), start, count);
}
console.log(
  `${inChromium ? 'chromium' : 'node'}: ${count} sounds from 0x${start.toString(16)} in ${result.milliseconds.toFixed(0)} ms, ` +
    `${(result.milliseconds / count).toFixed(1)} ms a sound (${result.bytes} bytes of WAV)`,
);
