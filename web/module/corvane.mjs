// The ES module `corvane`: Corvane's sounds in browsers and Node, from the C interface in WebAssembly.
// Every sound is named by a 32-bit state and is the same, bit for bit, as the desktop program's.
import createCorvaneWasm from './corvane-wasm.mjs';

const SAMPLE_COUNT = 44100;
const SAMPLE_RATE = 44100;
const SOUND_SIZE = 12; // corvane_sound: state, end_state (uint32), voice (int)
const FORMATS = Object.freeze({ pcm16: 0, float32: 1 });
const MAX_STATE = 0xffffffff;

function describe(value) {
  if (typeof value === 'string') return JSON.stringify(value);
  if (typeof value === 'bigint') return `${value}n`;
  if (typeof value === 'number') return String(value);
  if (value === null) return 'null';
  if (Array.isArray(value)) return 'an array';
  return `a value of type ${typeof value}`;
}

function checkState(state, where) {
  const allowed = 'an integer from 0 to 4294967295 (0xFFFFFFFF)';
  if (typeof state !== 'number') {
    throw new TypeError(`corvane.${where}: the state must be a number, ${allowed}; got ${describe(state)}`);
  }
  if (!Number.isInteger(state) || state < 0 || state > MAX_STATE) {
    throw new RangeError(`corvane.${where}: the state must be ${allowed}; got ${describe(state)}`);
  }
  return state;
}

function checkFormat(format, where) {
  const allowed = Object.keys(FORMATS).map((name) => `"${name}"`).join(' or ');
  if (typeof format !== 'string') {
    throw new TypeError(`corvane.${where}: the format must be a string, ${allowed}; got ${describe(format)}`);
  }
  if (!Object.hasOwn(FORMATS, format)) {
    throw new RangeError(`corvane.${where}: unknown format ${describe(format)}; allowed: ${allowed}`);
  }
  return FORMATS[format];
}

// The .wasm beside this file: read from disk under Node, fetched in a browser.
async function loadWasmBytes(url) {
  if (url.protocol === 'file:') {
    // Hidden from bundlers: browsers never take this path.
    const { readFile } = await import(/* webpackIgnore: true */ /* @vite-ignore */ 'node:fs/promises');
    return readFile(url);
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`corvane: could not load ${url.href}: HTTP ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

class Corvane {
  #wasm;
  #samples; // address of 44,100 doubles
  #sound; // address of one corvane_sound
  #wav; // address of a buffer for a file of any format
  #wavCapacity;
  #rendered = -1; // the state whose samples the buffer holds, or -1

  constructor(wasm) {
    this.#wasm = wasm;
    this.#samples = wasm._malloc(SAMPLE_COUNT * 8);
    this.#sound = wasm._malloc(SOUND_SIZE);
    this.#wavCapacity = Math.max(...Object.values(FORMATS).map((f) => wasm._corvane_wav_size(f)));
    this.#wav = wasm._malloc(this.#wavCapacity);
    if (!this.#samples || !this.#sound || !this.#wav) throw new Error('corvane: out of memory');
    const voices = [];
    for (let v = 0; v < wasm._corvane_voice_count(); v++) voices.push(this.#string(wasm._corvane_voice_name(v)));
    this.voices = Object.freeze(voices);
    this.version = this.#string(wasm._corvane_version());
    this.sampleRate = SAMPLE_RATE;
    Object.freeze(this);
  }

  #string(address) {
    const heap = this.#wasm.HEAPU8;
    let end = address;
    while (heap[end] !== 0) end++;
    return new TextDecoder().decode(heap.subarray(address, end));
  }

  #check(code, what) {
    if (code < 0) throw new Error(`corvane.${what}: ${this.#string(this.#wasm._corvane_strerror(code))}`);
    return code;
  }

  #soundRecord(state) {
    const words = new Uint32Array(this.#wasm.HEAPU8.buffer, this.#sound, 3);
    return { state, voice: this.voices[words[2]], endState: words[1] };
  }

  #renderIntoBuffer(state, where) {
    if (this.#rendered !== state) {
      this.#rendered = -1;
      this.#check(this.#wasm._corvane_render(state, this.#samples, this.#sound), where);
      this.#rendered = state;
    }
    return this.#soundRecord(state);
  }

  /** The sound of `state`: { state, voice, endState, samples } with 44,100 samples in a Float64Array. */
  render(state) {
    checkState(state, 'render');
    const sound = this.#renderIntoBuffer(state, 'render');
    sound.samples = new Float64Array(this.#wasm.HEAPU8.buffer, this.#samples, SAMPLE_COUNT).slice();
    return sound;
  }

  /** What render(state) gives without its samples, from the random draws alone: { state, voice, endState }. */
  skip(state) {
    checkState(state, 'skip');
    this.#check(this.#wasm._corvane_skip(state, this.#sound), 'skip');
    return this.#soundRecord(state);
  }

  /** The first sound of the chain from `state` (that one included) whose voice is `voice`, without samples. */
  find(state, voice) {
    checkState(state, 'find');
    if (typeof voice !== 'string') {
      throw new TypeError(`corvane.find: the voice must be a string, one of corvane.voices; got ${describe(voice)}`);
    }
    const index = this.voices.indexOf(voice);
    if (index < 0) {
      throw new RangeError(`corvane.find: unknown voice ${describe(voice)}; allowed: ${this.voices.join(', ')}`);
    }
    this.#check(this.#wasm._corvane_find(state, index, this.#sound), 'find');
    return this.#soundRecord(this.#wasm.HEAPU32[this.#sound >> 2]);
  }

  /** The sound of `state` as a WAV file: "pcm16" (default, the 88,244-byte file Save writes) or "float32". */
  wav(state, format = 'pcm16') {
    checkState(state, 'wav');
    const code = checkFormat(format, 'wav');
    this.#renderIntoBuffer(state, 'wav');
    const size = this.#check(this.#wasm._corvane_wav(this.#samples, code, this.#wav, this.#wavCapacity), 'wav');
    return this.#wasm.HEAPU8.slice(this.#wav, this.#wav + size);
  }
}

/**
 * Loads the WebAssembly and resolves to the module's interface. `options.wasmBinary` (the bytes of
 * corvane-wasm.wasm) or `options.wasmUrl` replace the file beside this module.
 */
export async function loadCorvane(options = {}) {
  const wasmBinary =
    options.wasmBinary ?? (await loadWasmBytes(new URL(options.wasmUrl ?? './corvane-wasm.wasm', import.meta.url)));
  return new Corvane(await createCorvaneWasm({ wasmBinary }));
}

export { SAMPLE_COUNT, SAMPLE_RATE };
