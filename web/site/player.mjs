// Playback through Web Audio: each sound as an AudioBuffer at 44,100 Hz holding exactly the 16-bit values
// of its WAV file, at the playback volume, divided by 32,768. Browsers start audio only after a press or
// a key.

const WAV_HEADER_SIZE = 44;
const SAMPLE_RATE = 44100;
// How far ahead a sound that plays on at another volume switches, so both sources are scheduled in time.
const SWITCH_LEAD_SECONDS = 0.05;

let context = null;
let sources = []; // what plays or is scheduled, the sound's current source last
let startedAt = 0; // the audio clock's time of the playing sound's first frame
let endsAt = 0; // ... and of its end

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

/**
 * The 16-bit samples of a PCM16 WAV file from sample `from` on, as an AudioBuffer. At a `gain` other
 * than 1 each value is multiplied by it and truncated toward zero, as the desktop scales what it plays;
 * at 1 the values stay as they are.
 */
export function bufferFromWav(wav, gain = 1, from = 0) {
  const view = new DataView(wav.buffer, wav.byteOffset, wav.byteLength);
  const count = (wav.byteLength - WAV_HEADER_SIZE) / 2 - from;
  const channel = new Float32Array(count);
  for (let i = 0; i < count; i++) {
    // `|| 0`: a value truncated to zero is 0, as in 16 bits, never -0.
    channel[i] = (Math.trunc(view.getInt16(WAV_HEADER_SIZE + 2 * (from + i), true) * gain) || 0) / 32768;
  }
  const buffer = context.createBuffer(1, count, SAMPLE_RATE);
  buffer.copyToChannel(channel, 0);
  return buffer;
}

function startSource(buffer, when) {
  const source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  source.onended = () => {
    source.disconnect();
    sources = sources.filter((s) => s !== source);
  };
  source.start(when);
  sources.push(source);
  return source;
}

/** Stops what plays. */
export function stopSound() {
  for (const source of sources) {
    try {
      source.stop();
    } catch {
      // Already ended.
    }
    source.onended = null;
    source.disconnect();
  }
  sources = [];
}

/** Plays `buffer` from its start, stopping what played before. */
export function playBuffer(buffer) {
  if (!context) return;
  stopSound();
  startedAt = context.currentTime;
  endsAt = startedAt + buffer.length / SAMPLE_RATE;
  startSource(buffer, startedAt);
}

/**
 * Lets the sound that plays go on from a frame a moment ahead with the buffer `remainderFrom(frame)`
 * gives (the sound from that frame on): the old source stops and the new one starts at the same time
 * of the audio clock, so no frame is lost or repeated. Nothing happens when no sound plays then.
 */
export function playOnWith(remainderFrom) {
  if (!context || sources.length === 0) return;
  const frame = Math.ceil((context.currentTime + SWITCH_LEAD_SECONDS - startedAt) * SAMPLE_RATE);
  const at = startedAt + frame / SAMPLE_RATE;
  if (at >= endsAt) return;
  sources.at(-1).stop(at); // any earlier source stops earlier still
  startSource(remainderFrom(frame), at);
}
