// Type declarations of the ES module `corvane`.

/** The name of one of the twelve voices, as corvane-render prints it. */
export type VoiceName =
  | 'FmMatrixVoice' | 'FmFoldVoice' | 'SpringVoice' | 'NoiseLoopVoice' | 'FmNoiseLoopVoice' | 'FmSpringVoice'
  | 'StackedVoice' | 'StackedFilterVoice' | 'NoiseSweepVoice' | 'TripleOscVoice' | 'CrossModVoice' | 'SweptOscVoice';

/** A sound's identity: the state it is made from, its voice, and the state the next sound starts from. */
export interface SoundInfo {
  /** An integer from 0 to 4294967295. */
  state: number;
  voice: VoiceName;
  endState: number;
}

/** A sound with its 44,100 samples at 44,100 Hz, each within -1..1. */
export interface Sound extends SoundInfo {
  samples: Float64Array;
}

/** "pcm16": the 88,244-byte 16-bit file Save writes; "float32": a 32-bit IEEE-float WAV file. */
export type WavFormat = 'pcm16' | 'float32';

export interface Corvane {
  /** Makes the sound of `state`. Throws TypeError or RangeError for a state that is not an integer from 0 to 4294967295. */
  render(state: number): Sound;
  /** What render(state) gives, without computing the samples. */
  skip(state: number): SoundInfo;
  /** The first sound of the chain from `state` (that one included) whose voice is `voice`, without samples. */
  find(state: number, voice: VoiceName): SoundInfo;
  /** The sound of `state` as a complete WAV file. */
  wav(state: number, format?: WavFormat): Uint8Array;
  /** The twelve voice names. */
  readonly voices: readonly VoiceName[];
  /** The library's version, such as "0.2.0". */
  readonly version: string;
  /** 44100. */
  readonly sampleRate: number;
}

export interface LoadOptions {
  /** The bytes of corvane-wasm.wasm, when the caller has them already. */
  wasmBinary?: ArrayBuffer | Uint8Array;
  /** Where to load corvane-wasm.wasm from, relative to this module; the file beside it by default. */
  wasmUrl?: string | URL;
}

export function loadCorvane(options?: LoadOptions): Promise<Corvane>;

export const SAMPLE_COUNT: 44100;
export const SAMPLE_RATE: 44100;
