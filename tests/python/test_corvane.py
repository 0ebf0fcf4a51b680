"""The Python module corvane against the reference fingerprints, corvane-render's chains and bad input.

Run by ctest with CORVANE_LIBRARY (the built library), PYTHONPATH (the package) and CORVANE_RENDER
(the built corvane-render) set; by hand, `python3 -m pytest tests/python` uses the installed module.
"""

import concurrent.futures
import hashlib
import os
import pathlib
import subprocess

import numpy
import pytest

import corvane

DIGESTS = pathlib.Path(__file__).resolve().parents[1] / "data" / "reference" / "digests.tsv"


def reference_rows():
    rows = []
    for line in DIGESTS.read_text().splitlines():
        if line.startswith("#"):
            continue
        state, voice, _draws, end_state, sha256_f64, sha256_wav = line.split("\t")
        rows.append((int(state, 16), voice, int(end_state, 16), sha256_f64, sha256_wav))
    return rows


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def fingerprint_mismatches(row):
    state, voice, end_state, sha256_f64, sha256_wav = row
    sound = corvane.render(state)
    found = (sound.state, sound.voice, sound.end_state, sha256(sound.samples.astype("<f8").tobytes()),
             sha256(corvane.wav(state)))
    expected = (state, voice, end_state, sha256_f64, sha256_wav)
    return [] if found == expected else [f"0x{state:08X}: got {found}, expected {expected}"]


def test_every_reference_sound_through_render_and_wav():
    rows = reference_rows()
    assert len(rows) == 1000
    # The library lets go of the interpreter lock while it renders: threads share the work.
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        mismatches = [m for found in pool.map(fingerprint_mismatches, rows) for m in found]
    assert mismatches == []


def test_sound_is_a_read_only_float64_second():
    sound = corvane.render(0x6DF7DDCE)
    assert sound.samples.dtype == numpy.float64
    assert sound.samples.shape == (corvane.SAMPLE_COUNT,)
    assert numpy.abs(sound.samples).max() == 1.0
    with pytest.raises(ValueError):
        sound.samples[0] = 0.5
    with pytest.raises(AttributeError):
        sound.voice = "SpringVoice"


def test_float32_wav_holds_the_samples_as_floats():
    sound = corvane.render(0x6DF7DDCE)
    data = corvane.wav(0x6DF7DDCE, format="float32")
    assert len(data) == 176458 and data[20] == 3
    floats = numpy.frombuffer(data[58:], dtype="<f4")
    assert numpy.array_equal(floats, sound.samples.astype(numpy.float32))
    assert sound.wav("float32") == data


@pytest.mark.parametrize("state", [0, 0xFFFFFFFF, numpy.uint32(0x6DF7DDCE), numpy.int64(12345)])
def test_any_integer_of_the_range_is_a_state(state):
    assert corvane.render(state).state == int(state)


def render_lines(tmp_path, *arguments):
    render = os.environ.get("CORVANE_RENDER")
    if not render:
        if os.environ.get("CI"):
            pytest.fail("CORVANE_RENDER is not set")
        pytest.skip("CORVANE_RENDER (the path of corvane-render) is not set")
    out = tmp_path / "sounds"
    result = subprocess.run([render, *arguments, "-o", str(out)], capture_output=True, text=True, check=True)
    lines = [line.split(" ", 2) for line in result.stdout.splitlines()]
    return [(int(state, 16), voice, pathlib.Path(path)) for state, voice, path in lines]


@pytest.mark.parametrize("voice", [None, "SpringVoice", "SweptOscVoice"])
def test_chain_gives_corvane_renders_sounds(tmp_path, voice):
    arguments = ["-s", "0x2545F491", "-n", "5"] + (["--voice", voice] if voice else [])
    expected = render_lines(tmp_path, *arguments)
    sounds = list(corvane.chain(0x2545F491, 5, voice=voice))
    assert [(s.state, s.voice) for s in sounds] == [(state, name) for state, name, _ in expected]
    for sound, (_, _, path) in zip(sounds, expected):
        assert sound.wav() == path.read_bytes()


def test_chain_continues_from_each_end_state():
    sounds = list(corvane.chain(7, 4))
    assert [s.state for s in sounds[1:]] == [s.end_state for s in sounds[:-1]]
    assert list(corvane.chain(7, 0)) == []


BAD_INPUTS = [
    ("negative state", lambda: corvane.render(-1), ValueError, "0 to 4294967295"),
    ("state of 2**32", lambda: corvane.render(2**32), ValueError, "0 to 4294967295"),
    ("float state", lambda: corvane.render(1.0), TypeError, "not float"),
    ("text state", lambda: corvane.render("0x10"), TypeError, "not str"),
    ("bool state", lambda: corvane.render(True), TypeError, "not bool"),
    ("no state", lambda: corvane.render(None), TypeError, "not NoneType"),
    ("wav of a negative state", lambda: corvane.wav(-5), ValueError, "0 to 4294967295"),
    ("wav of a float state", lambda: corvane.wav(2.5), TypeError, "not float"),
    ("unknown format", lambda: corvane.wav(1, format="mp3"), ValueError, "unknown format 'mp3'"),
    ("format not a str", lambda: corvane.wav(1, format=16), TypeError, "format must be a format name"),
    ("unknown format of a sound", lambda: corvane.render(1).wav("f64"), ValueError, "unknown format 'f64'"),
    ("unknown voice", lambda: corvane.chain(1, 2, voice="Spring"), ValueError, "unknown voice 'Spring'"),
    ("voice by number", lambda: corvane.chain(1, 2, voice=2), TypeError, "voice must be a voice name"),
    ("negative count", lambda: corvane.chain(1, -1), ValueError, "count must not be negative"),
    ("float count", lambda: corvane.chain(1, 1.5), TypeError, "count must be an integer"),
    ("chain from a state of 2**32", lambda: corvane.chain(2**32, 1), ValueError, "0 to 4294967295"),
]


@pytest.mark.parametrize("call,error,message", [b[1:] for b in BAD_INPUTS], ids=[b[0] for b in BAD_INPUTS])
def test_bad_input_raises_a_clear_error(call, error, message):
    # chain checks its arguments when called, not at the first sound it yields.
    with pytest.raises(error, match=message):
        call()


def test_voices_and_version():
    assert len(corvane.VOICES) == 12 and corvane.VOICES[0] == "FmMatrixVoice"
    assert corvane.__version__.count(".") == 2
