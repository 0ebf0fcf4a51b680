// Playback through Web Audio: each sound as an AudioBuffer at 44,100 Hz holding exactly the 16-bit values
// of its WAV file divided by 32,768. Browsers start audio only after a press or a key.

const WAV_HEADER_SIZE = 44;
const SAMPLE_RATE = 44100;

let context = null;
let source = null;

/** Creates the audio context; call from a press or key handler. Harmless when done already. */
export function unlockAudio() {
  if (!context) {
    const AudioContextClass = globalThis.AudioContext ?? globalThis.webkitAudioContext;
    if (!AudioContextClass) return false;
    try {
      context = new AudioContextClass({ sampleRate: SAMPLE_RATE });
    } catch {
      context = new AudioContextClass(); // plays the 44,100 Hz buffer resampled
    }
  }
  if (context.state === 'suspended') context.resume().catch(() => {});
  return true;
}

export function audioUnlocked() {
  return context !== null;
}

/** The 16-bit samples of a PCM16 WAV file as an AudioBuffer. */
export function bufferFromWav(wav) {
  const view = new DataView(wav.buffer, wav.byteOffset, wav.byteLength);
  const count = (wav.byteLength - WAV_HEADER_SIZE) / 2;
  const channel = new Float32Array(count);
  for (let i = 0; i < count; i++) channel[i] = view.getInt16(WAV_HEADER_SIZE + 2 * i, true) / 32768;
  const buffer = context.createBuffer(1, count, SAMPLE_RATE);
  buffer.copyToChannel(channel, 0);
  return buffer;
}

/** Stops what plays. */
export function stopSound() {
  if (source) {
    try {
      source.stop();
    } catch {
      // Already ended.
    }
    source.disconnect();
    source = null;
  }
}

/** Plays `buffer` from its start, stopping what played before. */
export function playBuffer(buffer) {
  if (!context) return;
  stopSound();
  source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  source.start();
}
