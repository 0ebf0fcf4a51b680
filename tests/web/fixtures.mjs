// What the web tests share with the desktop tests: the reference fingerprints, the skin, the volume's
// gains, and the built module and site in build/web/.
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

export const root = fileURLToPath(new URL('../../', import.meta.url));
export const buildDir = `${root}build/web/`;

/** tests/data/reference/digests.tsv: { line, state, voice, draws, endState, sha256F64, sha256Wav } per sound. */
export function digestTable() {
  const rows = [];
  readFileSync(`${root}tests/data/reference/digests.tsv`, 'utf8')
    .split('\n')
    .forEach((text, index) => {
      if (!text || text.startsWith('#')) return;
      const [state, voice, draws, endState, sha256F64, sha256Wav] = text.split('\t');
      rows.push({ line: index + 1, state: Number(state), voice, draws: Number(draws), endState: Number(endState), sha256F64, sha256Wav });
    });
  return rows;
}

export function sha256(bytes) {
  return createHash('sha256').update(bytes).digest('hex');
}

/** The playback volume's gains by step (0 dB, -3 dB, ... -45 dB), as playback/volume_level.h writes them out. */
export function volumeGains() {
  const header = readFileSync(`${root}playback/volume_level.h`, 'utf8');
  const table = /kVolumeGains\{([^}]*)\}/.exec(header)[1];
  return table.split(',').map((text) => text.trim()).filter(Boolean).map(Number);
}

export function projectVersion() {
  return /project\(corvane VERSION ([0-9.]+)/.exec(readFileSync(`${root}CMakeLists.txt`, 'utf8'))[1];
}

/** The skin art as top-down rows of [red, green, blue], from resources/skin.bmp. */
export function skinPixels() {
  const file = readFileSync(`${root}resources/skin.bmp`);
  const offset = file.readUInt32LE(10);
  const width = file.readInt32LE(18);
  const height = file.readInt32LE(22);
  const stride = (width * 3 + 3) & ~3;
  const rgb = new Uint8Array(width * Math.abs(height) * 3);
  for (let row = 0; row < Math.abs(height); row++) {
    const stored = height > 0 ? height - 1 - row : row;
    for (let x = 0; x < width; x++) {
      const at = offset + stored * stride + 3 * x;
      rgb.set([file[at + 2], file[at + 1], file[at]], (row * width + x) * 3);
    }
  }
  return { width, height: Math.abs(height), rgb };
}

/** The module as the npm package holds it. */
export async function loadBuiltModule() {
  const { loadCorvane } = await import(`${buildDir}npm/corvane.mjs`);
  return loadCorvane();
}
