// The ES module `corvane` under Node: every reference sound bit for bit, the WAV formats, the errors,
// and the packed npm package installed as a game would install it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { buildDir, digestTable, loadBuiltModule, projectVersion, sha256 } from './fixtures.mjs';

const corvane = await loadBuiltModule();
const table = digestTable();
const tsc = fileURLToPath(new URL('node_modules/typescript/bin/tsc', import.meta.url));
const hex = (state) => `0x${state.toString(16).toUpperCase().padStart(8, '0')}`;

test('every reference sound: voice, end state, samples and WAV file', () => {
  assert.ok(table.length >= 1000, 'the reference table is read whole');
  for (const row of table) {
    const where = `digests.tsv line ${row.line} (${hex(row.state)})`;
    const sound = corvane.render(row.state);
    assert.equal(sound.state, row.state, where);
    assert.equal(sound.voice, row.voice, where);
    assert.equal(sound.endState, row.endState, where);
    assert.equal(sound.samples.length, 44100, where);
    assert.equal(sha256(new Uint8Array(sound.samples.buffer)), row.sha256F64, `samples of ${where}`);
    const wav = corvane.wav(row.state);
    assert.equal(wav.length, 88244, where);
    assert.equal(sha256(wav), row.sha256Wav, `WAV of ${where}`);
  }
});

test('skip gives what render gives, without samples', () => {
  for (const row of table) {
    assert.deepEqual(corvane.skip(row.state), { state: row.state, voice: row.voice, endState: row.endState });
  }
});

test('find walks the chain to the first sound of a voice', () => {
  for (const voice of corvane.voices) {
    const found = corvane.find(1, voice);
    assert.equal(found.voice, voice);
    let state = 1;
    while (state !== found.state) {
      const sound = corvane.skip(state);
      assert.notEqual(sound.voice, voice, `an earlier ${voice} was passed over`);
      state = sound.endState;
    }
  }
});

test('the float32 WAV holds the nearest float of each sample', () => {
  const row = table[0];
  const samples = corvane.render(row.state).samples;
  const wav = corvane.wav(row.state, 'float32');
  assert.equal(wav.length, 176458);
  assert.equal(new TextDecoder().decode(wav.subarray(0, 4)), 'RIFF');
  const view = new DataView(wav.buffer, wav.byteOffset + wav.length - 4 * 44100);
  for (let i = 0; i < 44100; i++) assert.equal(view.getFloat32(4 * i, true), Math.fround(samples[i]), `sample ${i}`);
  assert.deepEqual(corvane.wav(row.state, 'pcm16'), corvane.wav(row.state));
});

test('a sound is the same however calls interleave', () => {
  const [a, b] = table;
  const first = corvane.wav(a.state);
  corvane.render(b.state);
  corvane.skip(a.state);
  assert.deepEqual(corvane.wav(a.state), first);
  assert.equal(sha256(corvane.wav(b.state)), b.sha256Wav);
});

test('the edge states 0 and 0xFFFFFFFF make sounds', () => {
  for (const state of [0, 0xffffffff]) {
    const sound = corvane.render(state);
    assert.ok(corvane.voices.includes(sound.voice));
    assert.ok(sound.samples.every((v) => v >= -1 && v <= 1));
  }
});

test('voices and version', () => {
  assert.deepEqual(corvane.voices, [
    'FmMatrixVoice', 'FmFoldVoice', 'SpringVoice', 'NoiseLoopVoice', 'FmNoiseLoopVoice', 'FmSpringVoice',
    'StackedVoice', 'StackedFilterVoice', 'NoiseSweepVoice', 'TripleOscVoice', 'CrossModVoice', 'SweptOscVoice',
  ]);
  assert.ok(Object.isFrozen(corvane.voices));
  assert.equal(corvane.version, projectVersion());
});

// [call, error class, words the message must hold]
const badInputs = [
  [() => corvane.render(-1), RangeError, ['corvane.render', '-1', '0 to 4294967295']],
  [() => corvane.render(2 ** 32), RangeError, ['4294967296', '0 to 4294967295']],
  [() => corvane.render(1.5), RangeError, ['1.5', 'integer']],
  [() => corvane.render(Number.NaN), RangeError, ['NaN']],
  [() => corvane.render(Infinity), RangeError, ['Infinity']],
  [() => corvane.render('0x6A99B44C'), TypeError, ['"0x6A99B44C"', 'number']],
  [() => corvane.render(7n), TypeError, ['7n', 'number']],
  [() => corvane.render(null), TypeError, ['null']],
  [() => corvane.render(), TypeError, ['undefined']],
  [() => corvane.render({}), TypeError, ['object']],
  [() => corvane.skip(-0.5), RangeError, ['corvane.skip', '-0.5']],
  [() => corvane.wav(2 ** 40), RangeError, ['corvane.wav', '1099511627776']],
  [() => corvane.wav(1, 'mp3'), RangeError, ['"mp3"', '"pcm16"', '"float32"']],
  [() => corvane.wav(1, 'PCM16'), RangeError, ['"PCM16"', '"pcm16"']],
  [() => corvane.wav(1, 16), TypeError, ['16', '"pcm16"']],
  [() => corvane.wav(1, null), TypeError, ['null', 'format']],
  [() => corvane.find(1, 'BellVoice'), RangeError, ['"BellVoice"', 'SpringVoice']],
  [() => corvane.find(1, 3), TypeError, ['3', 'voice']],
  [() => corvane.find(-1, 'SpringVoice'), RangeError, ['corvane.find', '-1']],
];

test('bad inputs throw errors that say what was given and what is allowed', () => {
  for (const [call, type, words] of badInputs) {
    assert.throws(call, (error) => {
      assert.equal(error.constructor, type, `${call}: ${error}`);
      for (const word of words) assert.ok(error.message.includes(word), `${call}: "${error.message}" lacks ${word}`);
      return true;
    });
  }
  assert.equal(corvane.render(table[0].state).voice, table[0].voice, 'the module still works afterwards');
});

test('the packed npm package installs in a project, runs, and its types check', () => {
  const tarball = `${buildDir}npm/corvane-${projectVersion()}.tgz`;
  assert.ok(existsSync(tarball), `${tarball} exists`);
  const project = mkdtempSync(`${tmpdir()}/corvane-npm-`);
  try {
    writeFileSync(`${project}/package.json`, '{"name": "game", "private": true, "type": "module"}');
    execFileSync('npm', ['install', '--offline', '--no-audit', '--no-fund', '--loglevel=error', tarball], { cwd: project });
    writeFileSync(
      `${project}/game.mjs`,
      `import { loadCorvane } from 'corvane';
const corvane = await loadCorvane();
const sound = corvane.render(${table[0].state});
console.log(sound.voice, corvane.wav(sound.state).length, corvane.version);`,
    );
    const output = execFileSync('node', ['game.mjs'], { cwd: project, encoding: 'utf8' });
    assert.equal(output.trim(), `${table[0].voice} 88244 ${projectVersion()}`);
    // The TypeScript declarations describe what the module does, and refuse what it refuses.
    writeFileSync(
      `${project}/game.ts`,
      `import { loadCorvane, type Sound, type SoundInfo, type VoiceName } from 'corvane';
const corvane = await loadCorvane();
const sound: Sound = corvane.render(1);
const voice: VoiceName = sound.voice;
const samples: Float64Array = sound.samples;
const info: SoundInfo = corvane.find(sound.endState, 'SpringVoice');
const files: Uint8Array[] = [corvane.wav(1), corvane.wav(info.state, 'float32')];
const names: readonly VoiceName[] = corvane.voices;
console.log(voice, samples.length, files.length, names.length, corvane.version, corvane.skip(1).endState);
// @ts-expect-error no such format
corvane.wav(1, 'mp3');
// @ts-expect-error no such voice
corvane.find(1, 'BellVoice');
`,
    );
    execFileSync(
      'node',
      [tsc, '--noEmit', '--strict', '--module', 'nodenext', '--moduleResolution', 'nodenext', '--target', 'es2022', 'game.ts'],
      { cwd: project, encoding: 'utf8' },
    );
  } finally {
    rmSync(project, { recursive: true, force: true });
  }
});
