"""Corvane's random one-shot sounds in Python, over the C library libcorvane.

Every sound is named by a 32-bit generator state and comes out the same, bit for bit, everywhere:

    >>> import corvane
    >>> sound = corvane.render(0x9E3779B1)
    >>> sound.voice, hex(sound.end_state), sound.samples.shape
    ('FmMatrixVoice', '0xfa0a9bd0', (44100,))

The library releases the interpreter lock while it renders, so threads render in parallel.
"""

import ctypes
import operator
import os
import sys

import numpy

__all__ = ["SAMPLE_COUNT", "SAMPLE_RATE", "VOICES", "FORMATS", "Sound", "render", "chain", "wav"]

SAMPLE_COUNT = 44100
SAMPLE_RATE = 44100
FORMATS = ("pcm16", "float32")  # in the order of corvane_format

_OK = 0
_ERROR_OUT_OF_MEMORY = -5
_ERROR_NOT_FOUND = -6
_ANY_VOICE = -1
_STATE_LIMIT = 1 << 32


class _CSound(ctypes.Structure):
    _fields_ = [("state", ctypes.c_uint32), ("end_state", ctypes.c_uint32), ("voice", ctypes.c_int)]


def _library_names():
    """Where to look for libcorvane: CORVANE_LIBRARY first, then the system's library path."""
    chosen = os.environ.get("CORVANE_LIBRARY")
    if chosen:
        return [chosen]
    if sys.platform == "win32":
        return ["corvane.dll"]
    if sys.platform == "darwin":
        return ["libcorvane.0.dylib"]
    return ["libcorvane.so.0"]


def _load_library():
    failures = []
    for name in _library_names():
        try:
            return ctypes.CDLL(name)
        except OSError as error:
            failures.append(f"{name}: {error}")
    raise ImportError("corvane: cannot load libcorvane (install libcorvane0, or set CORVANE_LIBRARY to the "
                      "library's path): " + "; ".join(failures))


def _declare(library):
    c_double_p = ctypes.POINTER(ctypes.c_double)
    signatures = {
        "corvane_render": (ctypes.c_int, [ctypes.c_uint32, c_double_p, ctypes.POINTER(_CSound)]),
        "corvane_find": (ctypes.c_int, [ctypes.c_uint32, ctypes.c_int, ctypes.POINTER(_CSound)]),
        "corvane_wav_size": (ctypes.c_int, [ctypes.c_int]),
        "corvane_wav": (ctypes.c_int, [c_double_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_size_t]),
        "corvane_voice_count": (ctypes.c_int, []),
        "corvane_voice_name": (ctypes.c_char_p, [ctypes.c_int]),
        "corvane_version": (ctypes.c_char_p, []),
        "corvane_strerror": (ctypes.c_char_p, [ctypes.c_int]),
    }
    for name, (result, arguments) in signatures.items():
        function = getattr(library, name)
        function.restype = result
        function.argtypes = arguments
    return library


_lib = _declare(_load_library())

__version__ = _lib.corvane_version().decode()
VOICES = tuple(_lib.corvane_voice_name(v).decode() for v in range(_lib.corvane_voice_count()))


def _check(code):
    """Raises for a negative return code of the library; returns the code otherwise."""
    if code >= _OK:
        return code
    message = "corvane: " + _lib.corvane_strerror(code).decode()
    if code == _ERROR_OUT_OF_MEMORY:
        raise MemoryError(message)
    raise RuntimeError(message)


def _state(value, what="state"):
    """A generator state from an integer of 0 to 2**32 - 1; a clear error for anything else."""
    if isinstance(value, bool):
        raise TypeError(f"{what} must be an integer, not bool")
    try:
        number = operator.index(value)
    except TypeError:
        raise TypeError(f"{what} must be an integer, not {type(value).__name__}") from None
    if not 0 <= number < _STATE_LIMIT:
        raise ValueError(f"{what} must be 0 to 4294967295 (0xFFFFFFFF), got {number}")
    return number


def _named(name, names, what):
    """The library's number of a name among names (its place in them); clear errors otherwise."""
    if not isinstance(name, str):
        raise TypeError(f"{what} must be a {what} name (str), not {type(name).__name__}")
    try:
        return names.index(name)
    except ValueError:
        raise ValueError(f"unknown {what} {name!r}; the {what}s are {', '.join(names)}") from None


def _voice(name):
    """The library's number of a voice name; None means any voice."""
    return _ANY_VOICE if name is None else _named(name, VOICES, "voice")


def _format(name):
    return _named(name, FORMATS, "format")


def _samples_pointer(samples):
    return samples.ctypes.data_as(ctypes.POINTER(ctypes.c_double))


class Sound:
    """One rendered sound: its state, the voice chosen for it, the state it left (where the next
    sound of the chain starts) and its 44,100 samples, a read-only numpy.float64 array."""

    __slots__ = ("_state", "_voice", "_end_state", "_samples")

    def __init__(self, state, voice, end_state, samples):
        self._state = state
        self._voice = voice
        self._end_state = end_state
        self._samples = samples

    state = property(lambda self: self._state, doc="the generator state before the sound: its identity")
    voice = property(lambda self: self._voice, doc="the name of the voice chosen, such as 'FmMatrixVoice'")
    end_state = property(lambda self: self._end_state, doc="the state after the sound")
    samples = property(lambda self: self._samples, doc="44,100 samples at 44,100 Hz, read-only")

    def wav(self, format="pcm16"):
        """The sound as the bytes of a WAV file: "pcm16" (16-bit) or "float32"."""
        code = _format(format)
        out = ctypes.create_string_buffer(_check(_lib.corvane_wav_size(code)))
        size = _check(_lib.corvane_wav(_samples_pointer(self._samples), code, out, len(out)))
        return out.raw[:size]

    def __repr__(self):
        return f"Sound(state=0x{self._state:08X}, voice={self._voice!r}, end_state=0x{self._end_state:08X})"


def render(state):
    """The sound of a generator state (an integer of 0 to 2**32 - 1)."""
    state = _state(state)
    samples = numpy.empty(SAMPLE_COUNT, dtype=numpy.float64)
    sound = _CSound()
    _check(_lib.corvane_render(state, _samples_pointer(samples), ctypes.byref(sound)))
    samples.flags.writeable = False
    return Sound(sound.state, VOICES[sound.voice], sound.end_state, samples)


def _found(state, voice):
    """The first sound of the chain from state whose voice is voice (a number or _ANY_VOICE), from the
    draws alone."""
    sound = _CSound()
    code = _lib.corvane_find(state, voice, ctypes.byref(sound))
    if code == _ERROR_NOT_FOUND:
        raise RuntimeError(f"corvane: no {VOICES[voice]} among 1001 sounds in a row from state 0x{state:08X}")
    _check(code)
    return sound


def chain(state, count, voice=None):
    """Yields `count` sounds that presses of Generate in a row make from `state`, as
    `corvane-render -s STATE -n COUNT` does; with a voice name, only sounds of that voice (the others
    are passed over without synthesis), as `--voice NAME` does."""
    state = _state(state)
    if isinstance(count, bool):
        raise TypeError("count must be an integer, not bool")
    try:
        count = operator.index(count)
    except TypeError:
        raise TypeError(f"count must be an integer, not {type(count).__name__}") from None
    if count < 0:
        raise ValueError(f"count must not be negative, got {count}")
    wanted = _voice(voice)
    return _chain(state, count, wanted)


def _chain(state, count, voice):
    for _ in range(count):
        found = _found(state, voice)
        yield render(found.state)
        state = found.end_state


def wav(state, format="pcm16"):
    """The bytes of the WAV file of a state's sound: "pcm16" (the 88,244-byte 16-bit file) or
    "float32" (32-bit IEEE float)."""
    state = _state(state)
    _format(format)
    return render(state).wav(format)
