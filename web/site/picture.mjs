// The television picture: the desktop's display, composed in WebAssembly, copied to the canvas. It
// repaints whenever more than 90 ms have passed since the last repaint, so the trace shimmers, and every
// repaint takes its 1,760 draws from the generator the next new sound starts from, as on the desktop.
// A volume change shows over the picture for 1.5 s. The WebAssembly also gives the voices' titles and
// the volume steps, so the page has them from the same code as the desktop.
import createPictureWasm from './corvane-picture.mjs';

const WIDTH = 400;
const SKIN_HEIGHT = 273; // the picture's rows below the art lie outside the set and are not shown
const IDLE_REPAINT_MS = 90;
const SAMPLE_COUNT = 44100;
const VOLUME_SHOWN_MS = 1500;

export async function loadPicture(canvas) {
  const response = await fetch(new URL('./corvane-picture.wasm', import.meta.url));
  if (!response.ok) throw new Error(`could not load the picture: HTTP ${response.status}`);
  const wasm = await createPictureWasm({ wasmBinary: new Uint8Array(await response.arrayBuffer()) });
  const pixels = wasm._corvane_picture_setup();
  const shape = wasm.HEAPU8.slice(wasm._corvane_picture_shape(), wasm._corvane_picture_shape() + WIDTH * SKIN_HEIGHT);
  const context2d = canvas.getContext('2d', { alpha: true });
  const image = context2d.createImageData(WIDTH, SKIN_HEIGHT);
  for (let i = 0; i < WIDTH * SKIN_HEIGHT; i++) image.data[4 * i + 3] = shape[i] ? 255 : 0;
  let lastRepaint = -Infinity;
  let shownVolume = 0;
  let volumeChangedAt = -Infinity;

  const text = (address) => {
    let end = address;
    while (wasm.HEAPU8[end] !== 0) end++;
    return new TextDecoder().decode(wasm.HEAPU8.subarray(address, end));
  };
  const voices = [];
  for (let v = 0; v < wasm._corvane_picture_voice_count(); v++) {
    voices.push({ name: text(wasm._corvane_picture_voice_name(v)), title: text(wasm._corvane_picture_voice_title(v)) });
  }

  function repaint() {
    wasm._corvane_picture_compose();
    if (performance.now() - volumeChangedAt < VOLUME_SHOWN_MS) wasm._corvane_picture_draw_volume(shownVolume);
    const rgb = wasm.HEAPU8.subarray(pixels, pixels + WIDTH * SKIN_HEIGHT * 3);
    const rgba = image.data;
    for (let i = 0, j = 0; i < rgb.length; i += 3, j += 4) {
      rgba[j] = rgb[i];
      rgba[j + 1] = rgb[i + 1];
      rgba[j + 2] = rgb[i + 2];
    }
    context2d.putImageData(image, 0, 0);
    lastRepaint = performance.now();
  }

  // Wakes just after 90 ms have passed since the last repaint, whatever asked for that one.
  function idle() {
    const since = performance.now() - lastRepaint;
    if (since > IDLE_REPAINT_MS) repaint();
    setTimeout(idle, Math.max(1, IDLE_REPAINT_MS + 1 - (performance.now() - lastRepaint)));
  }

  return {
    repaint,
    startIdleRepaint() {
      idle();
    },
    /** The generator state the next new sound starts from. */
    liveState() {
      return wasm._corvane_picture_state() >>> 0;
    },
    seed(state) {
      wasm._corvane_picture_seed(state);
    },
    /** Shows the volume `level` at once and for 1.5 s of repaints. */
    showVolume(level) {
      shownVolume = level;
      volumeChangedAt = performance.now();
      repaint();
    },
    /**
     * The playback volume's levels, each a number: 0 is 0 dB, the start of every visit. What Up, Down
     * and M make of a level, the gain it plays at (1 at 0 dB, 0 muted) and its figure ("-6 dB", "MUTE").
     */
    volume: Object.freeze({
      louder: (level) => wasm._corvane_picture_volume_louder(level),
      quieter: (level) => wasm._corvane_picture_volume_quieter(level),
      muteToggled: (level) => wasm._corvane_picture_volume_mute_toggled(level),
      gain: (level) => wasm._corvane_picture_volume_gain(level),
      figure: (level) => text(wasm._corvane_picture_volume_figure(level)),
    }),
    /** The twelve voices: { name: "SpringVoice", title: "Spring" }. */
    voices: Object.freeze(voices),
    /** Shows `samples` (44,100 values) from the next repaint on. */
    setSamples(samples) {
      new Float64Array(wasm.HEAPU8.buffer, wasm._corvane_picture_samples(), SAMPLE_COUNT).set(samples);
    },
  };
}
