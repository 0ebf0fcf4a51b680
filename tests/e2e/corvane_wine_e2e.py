#!/usr/bin/env python3
"""End-to-end test of corvane.exe under Wine: the real Windows program on a virtual display.

One run, in order: the window and its outline, the first picture, Generate and the sound the device
receives, Play, Save through Wine's GetSaveFileNameW dialog (typed path, added extension, replace
question, unwritable target with its message box), dragging, the history of sounds through the keys
and the right button's menu, Ctrl+C, the voice commands (the "Next sound of" submenu, Shift+Return,
Shift+N, More like this), the playback volume (Up, Down, M, the television's overlay), and Close.
The sound goes through Wine's PulseAudio driver into a private PulseAudio null sink, recorded from
its monitor by parec.
The reference sounds come from corvane-render.exe, run under Wine too: the same arithmetic as the
program, whatever the C library's mathematics functions round.
"""

import argparse
import array
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from corvane_e2e import (  # noqa: E402  (the shared desktop, images and checks)
    CLOSE, GENERATE, LIGHTS, MENU_KEYS, PLAY, PLAYED_ELEMENTS, ROOT_COLOUR, SAMPLE_COUNT, SAVE, SCREEN,
    SKIN_HEIGHT, SOUND_LINE, WINDOW_HEIGHT, WINDOW_WIDTH, Desktop, Image, Failure, ProgramWindow, at_volume, check,
    check_live_sequence, check_menu_keys, check_outline_and_skin, choose_from_menu, choose_voice_from_menu, device_frames,
    differing_pixels, log, menu_shown, open_menu, read_bmp, trace_pixels_off_baseline, wait_for)

SHAPE_EXTENTS = "399x272+0+0"
SAVE_TITLE = "^Save sample as\\.\\.\\.$"
FAILURE_CAPTION = "Can't open file"
FAILURE_TEXT = ("Orvel DRUMKILN can't open this file.\n"
                "Access denied or file is opened by another application.")
# Art pixels the region may cut off along the outline. Wine's elliptic regions are a pixel slimmer than
# the ideal ellipses along the lower corners' rims (64 pixels here); a rim is a few hundred pixels long.
MAX_CUT_EDGE_PIXELS = 120
SLICE_FRAMES = 441  # 10 ms: the unit in which the recorded play-through is matched
# Wine's driver falls behind now and then on a loaded machine, and what it skips never reaches the
# sink: at least this share of the play-through's sounding slices must arrive, exactly and in order.
MIN_SLICE_SHARE = 0.5
PLAY_THROUGH_ATTEMPTS = 3
# Frames recorded after a play-through begins before it is looked for: long enough for the play-through
# and a whole ring more, whatever Wine's driver skipped.
PLAY_THROUGH_COVER = PLAYED_ELEMENTS + 3 * 18000
# Where the television shows the playback volume after Up, Down or M (window pixels: left, top, width,
# height): below the trace, so nothing else there changes while the sound plays.
VOLUME_OVERLAY = (46, 199, 220, 14)
VOLUME_SHOWN_SECONDS = 1.5


def wine_path(path):
    """The Windows name Wine gives a host path: drive Z: is the host's root."""
    return "Z:" + str(path).replace("/", "\\")


class SoundServer:
    """A private PulseAudio with one null sink, its monitor recorded to a file."""

    def __init__(self, desktop):
        self.env = desktop.env
        self.recording = desktop.workdir / "sink.raw"
        self.processes = []
        log_file = open(desktop.workdir / "pulseaudio.log", "wb")
        self.processes.append(subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
             "-L", "module-native-protocol-unix",
             "-L", "module-null-sink sink_name=nul rate=44100 format=s16le channels=2"],
            env=self.env, stdout=log_file, stderr=log_file))
        wait_for(lambda: subprocess.run(["pactl", "info"], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, timeout=10).returncode == 0,
                 20, "PulseAudio to answer")
        subprocess.run(["pactl", "set-default-sink", "nul"], env=self.env, check=True, timeout=10)
        self.processes.append(subprocess.Popen(
            ["parec", "-d", "nul.monitor", "--format=s16le", "--rate=44100", "--channels=2", "--raw",
             str(self.recording)], env=self.env, stdout=subprocess.DEVNULL, stderr=log_file))
        self.data = bytearray()

    def frames(self):
        """Frames recorded so far."""
        if self.recording.exists():
            with open(self.recording, "rb") as stream:
                stream.seek(len(self.data))
                self.data += stream.read()
        return len(self.data) // 4

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


class Wine:
    """Runs Windows programs in the stage's prefix, on the test's display and sound server."""

    def __init__(self, options, desktop):
        self.env = dict(desktop.env)
        self.env.update({"WINEPREFIX": options.wineprefix, "WINEDEBUG": "-all",
                         "WINEDLLOVERRIDES": "mscoree,mshtml="})
        # A server left from the unit tests knows no display: start afresh on this one.
        self.stop_server()

    def stop_server(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)
        subprocess.run(["wineserver", "-w"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)

    def popen(self, *command, **arguments):
        return subprocess.Popen(["wine", *command], env=self.env, **arguments)

    def run(self, *command, timeout=120):
        return subprocess.run(["wine", *command], env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=timeout)


class Renderer:
    """corvane-render.exe: the sound of a state, as the Windows build computes it."""

    def __init__(self, options, wine, workdir):
        self.render_exe = options.render
        self.wine = wine
        self.workdir = workdir

    def render(self, state, fmt):
        path = self.workdir / f"render-{state}.{fmt}"
        result = self.wine.run(self.render_exe, "-s", state, "-f", fmt, "-o", wine_path(path), "--force")
        check(result.returncode == 0, f"corvane-render.exe failed: {result.stderr.decode(errors='replace')}")
        line = result.stdout.decode(errors="replace").replace("\r", "").strip()
        return path.read_bytes(), line

    def samples(self, state):
        data, line = self.render(state, "f64")
        check(len(data) == SAMPLE_COUNT * 8, "corvane-render.exe wrote an unexpected f64 size")
        return struct.unpack(f"<{SAMPLE_COUNT}d", data), line.split()[1]

    def wav(self, state):
        return self.render(state, "pcm16")[0]

    def state_after(self, state):
        """The generator state that making the sound of `state` leaves: the next sound of a batch."""
        folder = self.workdir / "after"
        result = self.wine.run(self.render_exe, "-s", state, "-n", "2", "-f", "f64", "-o", wine_path(folder),
                               "--force")
        check(result.returncode == 0, f"corvane-render.exe failed: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode(errors="replace").replace("\r", "").splitlines()[1].split()[0]


class Program(ProgramWindow):
    """corvane.exe with its standard output read line by line (Wine ends them with CR LF)."""

    def __init__(self, options, wine, desktop):
        self.desktop = desktop
        self.wine = wine
        self.window_text = options.window_text
        self.process = wine.popen(options.corvane, cwd=desktop.workdir, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE)
        self.lines = []
        self.stderr = []
        self.read_output(lambda line: line)
        self.window = None

    def printed(self):
        with self.lock:
            return list(self.lines)

    def stderr_lines(self):
        with self.lock:
            return list(self.stderr)

    def find_window(self):
        def search():
            if self.process.poll() is not None:
                raise Failure(f"corvane.exe ended early with status {self.process.returncode}")
            windows = self.desktop.visible_windows("^Corvane$")
            return windows[-1] if windows else None
        self.window = wait_for(search, 60, "the window titled Corvane")
        wait_for(lambda: self.window_image().pixel(*SCREEN) != ROOT_COLOUR, 20, "the first picture")
        return self.window

    def next_line(self, command, what):
        """Runs command(); returns the one line it printed, split into state and voice."""
        count = len(self.printed()) + 1
        command()
        wait_for(lambda: len(self.printed()) >= count or self.process.poll() is not None, 20,
                 f"the line {what} prints")
        lines = self.printed()
        check(len(lines) >= count, "corvane.exe ended instead of printing")
        check(SOUND_LINE.match(lines[count - 1]), f"{what} printed {lines[count - 1]!r}")
        return lines[count - 1].split()

    def generate(self):
        count = len(self.printed()) + 1
        self.press(GENERATE)
        wait_for(lambda: len(self.printed()) >= count or self.process.poll() is not None, 20,
                 f"printed line {count}")
        lines = self.printed()
        check(len(lines) >= count, "corvane.exe ended instead of printing")
        line = lines[count - 1]
        check(SOUND_LINE.match(line), f"unexpected line on standard output: {line!r}")
        return line.split()

    def message_box_text(self, title):
        """The text of the message box titled `title`, read from its static control by
        window_text.exe (Wine's traces cut a long text short)."""
        result = self.wine.run(self.window_text, title, timeout=60)
        check(result.returncode == 0, f"window_text.exe failed: {result.stderr.decode(errors='replace')}")
        texts = [text.decode("utf-8") for text in result.stdout.split(b"\0")[:-1]]
        check(len(texts) == 1, f"the box titled {title!r} holds the texts {texts}")
        return texts[0]

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for line in self.stderr:
            if "FS volume label" not in line:
                log(f"  corvane.exe stderr: {line}")


def check_outline(image, skin, trace_may_move):
    """As on Linux, except along the outline: GDI's regions (Wine's here) round the ellipses and
    slanted edges their own way, so a pixel of the art may be cut off there, never inside. Those
    pixels are taken as the skin's before the shared check."""
    cut = []
    for y in range(1, SKIN_HEIGHT - 1):
        for x in range(1, WINDOW_WIDTH - 1):
            if image.pixel(x, y) == ROOT_COLOUR and skin.pixel(x, y) != (255, 255, 255):
                cut.append((x, y))
    inner = [(x, y) for x, y in cut
             if all(image.pixel(x + dx, y + dy) != ROOT_COLOUR or skin.pixel(x + dx, y + dy) != (255, 255, 255)
                    for dx in (-1, 0, 1) for dy in (-1, 0, 1))]
    check(not inner, f"art cut off away from the outline's edge at {inner[:5]}")
    check(len(cut) <= MAX_CUT_EDGE_PIXELS, f"{len(cut)} pixels of the art are cut off along the outline: {cut[:10]}...")
    rgb = bytearray(image.rgb)
    for x, y in cut:
        i = (y * image.width + x) * 3
        rgb[i:i + 3] = bytes(skin.pixel(x, y))
    check_outline_and_skin(Image(image.width, image.height, bytes(rgb)), skin, trace_may_move)
    return len(cut)


def find_frames(data, piece, start_frame):
    """The first frame at or after start_frame where the frames of piece begin in data, or -1."""
    position = data.find(piece, start_frame * 4)
    while position >= 0 and position % 4:
        position = data.find(piece, position + 1)
    return -1 if position < 0 else position // 4


def play_through_arrived(sound, expected, after_frame, what, started_by=None):
    """Looks for the play-through's sounding 10 ms slices after after_frame. Each slice found must
    be exact and in order; true when enough of them were found. started_by: the frame count by which
    the play-through had begun, when later than after_frame (a command that opens a menu first)."""
    expected_bytes = expected.tobytes()
    slices = []
    for first in range(0, PLAYED_ELEMENTS - SLICE_FRAMES + 1, SLICE_FRAMES):
        piece = expected_bytes[first * 4:(first + SLICE_FRAMES) * 4]
        # Mostly sounding, so found nowhere by chance; and found once in the sound, so that where it
        # is found says where it was played (a held level or an exact period repeats itself).
        if piece.count(0) < len(piece) // 2 and find_frames(expected_bytes, piece, first + 1) < 0 and \
                find_frames(expected_bytes, piece, 0) == first:
            slices.append(piece)
    check(slices, f"{what}: the sound is almost silent or repeats itself, nothing to look for")

    def find(piece, start):
        return find_frames(sound.data, piece, start)

    covered_from = max(after_frame, started_by or 0)
    wait_for(lambda: sound.frames() >= covered_from + PLAY_THROUGH_COVER, 20,
             f"the recording to cover {what}")
    found, position, anywhere = 0, after_frame, 0
    for piece in slices:
        at = find(piece, position)
        if at >= 0:
            found += 1
            position = at + SLICE_FRAMES
        elif find(piece, after_frame) >= 0:
            anywhere += 1  # recorded, but before a slice that comes after it
    log(f"FIGURE {what}: {found} of {len(slices)} sounding 10 ms slices recorded exactly and in "
        f"order")
    check(anywhere == 0, f"{what}: {anywhere} slices arrived out of order")
    return found >= MIN_SLICE_SHARE * len(slices)


def check_sound_arrives(program, sound, expected, after_frame, what, started_by=None):
    """The play-through that began after after_frame (and by started_by, when given), or, when Wine's
    driver lost too much of it on a busy machine, one of up to two more started with Play (the same
    sound)."""
    for attempt in range(1, 1 + PLAY_THROUGH_ATTEMPTS):
        if attempt > 1:
            after_frame = started_by = sound.frames()
            program.press(PLAY)
            what = f"{what}, again with Play"
        if play_through_arrived(sound, expected, after_frame, what, started_by):
            return
    raise Failure(f"{what}: too little of the sound reached the device in {PLAY_THROUGH_ATTEMPTS} "
                  f"play-throughs")


def open_save_dialog(program, desktop):
    program.press(SAVE)
    return desktop.wait_window(SAVE_TITLE, timeout=20)


def save_as(program, desktop, path):
    """Save with a typed path; returns the dialog, closing or closed."""
    dialog = open_save_dialog(program, desktop)
    desktop.key("ctrl+a")
    desktop.type_text(wine_path(path))
    desktop.key("Return")
    return dialog


def next_after_dialog(program, desktop, what):
    """Next! pressed 0.15 s after a dialog has gone from the screen (the window manager's frame
    included) must be answered, with no dialog of ours left behind; returns the new state."""
    program.wait_uncovered(GENERATE)
    time.sleep(0.15)
    left = [w for title in (SAVE_TITLE, f"^{FAILURE_CAPTION}$") for w in desktop.visible_windows(title)]
    check(not left, f"after {what}, windows {left} are still on the screen")
    try:
        return program.generate()[0]
    except Failure as failure:
        raise Failure(f"Next! after {what}: {failure}") from failure


def wait_content(path, content, what):
    wait_for(lambda: path.exists() and path.read_bytes() == content, 10, what)


def press_greyed_item(program, desktop, item):
    """Opens the menu, presses the letter of an item that is greyed now, and closes the menu with
    Escape: nothing may come of it."""
    open_menu(program, desktop, LIGHTS)
    desktop.key(MENU_KEYS[item])
    time.sleep(0.5)
    desktop.key("Escape")
    origin = program.origin()
    wait_for(lambda: not menu_shown(desktop.screenshot(), LIGHTS, origin), 10, "Escape to close the menu")


def check_history_and_menu(program, desktop, renderer, sound, states, first_frames):
    """Left and Right step through the sounds made, each played exactly and printed again; the live
    sequence goes on undisturbed; Ctrl+C and the menu's Copy state reach the X clipboard; the menu's
    items work and its greyed ends do nothing."""
    states = states + [program.generate()[0]]
    lines = len(program.printed())

    def step(command, expected, what):
        at = sound.frames()
        state = program.next_line(command, what)[0]
        check(state == expected, f"{what} printed {state}, expected {expected}")
        return at

    step(lambda: program.key("Left"), states[1], "the first Left")
    at = step(lambda: program.key("Left"), states[0], "the second Left")
    check_sound_arrives(program, sound, first_frames, at, "two Lefts")
    at = step(lambda: program.key("Right"), states[1], "Right")
    check_sound_arrives(program, sound, device_frames(renderer.samples(states[1])[0]), at, "Right")
    program.key("ctrl+c")
    wait_for(lambda: desktop.clipboard() == states[1], 10, f"Ctrl+C to put {states[1]} on the clipboard")
    log("history keys: as expected")

    step(lambda: choose_from_menu(program, desktop, LIGHTS, "previous"), states[0], "Previous sound")
    step(lambda: choose_from_menu(program, desktop, GENERATE, "next_sound"), states[1], "Next sound")
    fourth = program.next_line(lambda: choose_from_menu(program, desktop, LIGHTS, "next"), "Next!")[0]
    check_live_sequence(renderer, states[2], fourth)
    # At the newest sound Next sound is greyed: its key does nothing, Escape closes the menu.
    press_greyed_item(program, desktop, "next_sound")
    check_menu_keys(program, desktop)
    choose_from_menu(program, desktop, LIGHTS, "copy")
    wait_for(lambda: desktop.clipboard() == fourth, 10, f"Copy state to put {fourth} on the clipboard")
    choose_from_menu(program, desktop, LIGHTS, "about")
    about = desktop.wait_window("^About Corvane$", timeout=20)
    text = program.message_box_text("About Corvane")
    check(text.startswith("Corvane ") and text.endswith(f"\ncorvane-render -s {fourth}"),
          f"the About box says {text!r}")
    desktop.key("Return")
    desktop.wait_gone(about)
    check(len(program.printed()) == lines + 6, f"corvane.exe printed {program.printed()[lines:]} in history")
    log("menu: as expected")


def check_voice_commands(program, desktop, renderer, sound):
    """The menu's "Next sound of" makes a sound of the voice chosen there; Shift+Return, Shift+N and
    the menu's More like this make the next one of the current sound's voice, also after Left. Each
    prints a state not made before, of that voice (as corvane-render.exe says), and the device plays
    exactly that sound. The live sequence goes on from the last of them."""
    made = {line.split()[0] for line in program.printed()}

    def expect_voice(command, voice, what):
        at = sound.frames()
        state, printed = program.next_line(command, what)
        printed_at = sound.frames()  # the sound plays from about the time its line is printed
        check(printed == voice, f"{what} printed {state} {printed}, expected a {voice} sound")
        check(state not in made, f"{what} made {state} again")
        made.add(state)
        samples, rendered = renderer.samples(state)
        check(rendered == voice, f"corvane-render.exe names {rendered} for {state}, not {voice}")
        check_sound_arrives(program, sound, device_frames(samples), at, what, printed_at)
        return state

    # The first and last items of the submenu and one between; each way to ask for more.
    more_of = {}
    for voice, more in (("FmMatrixVoice", "shift+Return"), ("StackedVoice", "shift+n"),
                        ("SweptOscVoice", "menu")):
        expect_voice(lambda: choose_voice_from_menu(program, desktop, LIGHTS, voice), voice,
                     f"Next sound of: {voice}")
        ask = (lambda: choose_from_menu(program, desktop, LIGHTS, "more")) if more == "menu" else \
            (lambda: program.key(more))
        more_of[voice] = expect_voice(ask, voice, f"More like this ({more}) after {voice}")
    # Two Lefts go back to the last StackedVoice sound: more is of its voice, not the newest sound's.
    program.next_line(lambda: program.key("Left"), "the first Left")
    back = program.next_line(lambda: program.key("Left"), "the second Left")[0]
    check(back == more_of["StackedVoice"], f"two Lefts printed {back}, expected {more_of['StackedVoice']}")
    expect_voice(lambda: program.key("shift+Return"), "StackedVoice", "Shift+Return after two Lefts")
    last = expect_voice(lambda: program.key("shift+Return"), "StackedVoice", "a second Shift+Return")
    following = program.next_line(lambda: program.key("Return"), "Next! after More like this")[0]
    check(following not in made, f"Next! after More like this made {following} again")
    check_live_sequence(renderer, last, following)
    log("voice commands: as expected")


def volume_overlay(program):
    return program.window_image().crop(*VOLUME_OVERLAY)


def check_volume(program, desktop, renderer, sound, out):
    """Down twice: the device gets the 0 dB values scaled by -6 dB and truncated, Save still writes
    the 0 dB file, and the level holds for the next sound and for Left. M mutes and M again gives
    -6 dB back; Up twice gives 0 dB. Each change shows on the television for about 1.5 s, the same
    picture for the same level."""
    state = program.printed()[-1].split()[0]
    full = device_frames(renderer.samples(state)[0])
    bare = volume_overlay(program)  # no volume key yet: nothing shown there

    def change(key, what):
        """Presses key; the overlay appears at once, differs from the last one shown, and goes."""
        before = volume_overlay(program)
        pressed = time.monotonic()
        program.key(key)
        shown = wait_for(lambda: (lambda image: image if image.rgb not in (bare.rgb, before.rgb) else None)(
            volume_overlay(program)), 5, f"{what} to show the volume on the television")
        return pressed, shown

    def wait_overlay_gone(pressed, what):
        wait_for(lambda: volume_overlay(program).rgb == bare.rgb, VOLUME_SHOWN_SECONDS + 3.5,
                 f"the volume shown after {what} to go")
        shown_for = time.monotonic() - pressed
        log(f"FIGURE volume overlay: gone {shown_for:.2f} s after {what}")
        check(shown_for >= VOLUME_SHOWN_SECONDS - 0.1,
              f"the volume shown after {what} went after {shown_for:.2f} s")

    def play(expected, what):
        at = sound.frames()
        program.press(PLAY)
        check_sound_arrives(program, sound, expected, at, what)

    _, minus_3 = change("Down", "the first Down")
    pressed, minus_6 = change("Down", "the second Down")
    wait_overlay_gone(pressed, "the second Down")
    play(at_volume(full, 2), "Play at -6 dB")

    desktop.wait_gone(save_as(program, desktop, out / "quiet.wav"))
    wait_content(out / "quiet.wav", renderer.wav(state), "quiet.wav to hold the 0 dB sound at -6 dB")

    at = sound.frames()
    following = program.generate()[0]
    check_sound_arrives(program, sound, at_volume(device_frames(renderer.samples(following)[0]), 2), at,
                        "Next! at -6 dB")
    at = sound.frames()
    back = program.next_line(lambda: program.key("Left"), "Left at -6 dB")[0]
    check(back == state, f"Left printed {back}, expected {state}")
    check_sound_arrives(program, sound, at_volume(full, 2), at, "Left at -6 dB")

    pressed, muted = change("m", "M")
    check(muted.rgb != minus_6.rgb, "M shows the same as -6 dB")
    at = sound.frames()
    program.press(PLAY)
    wait_for(lambda: sound.frames() >= at + PLAY_THROUGH_COVER, 20, "the recording to cover Play muted")
    recorded = array.array("h", bytes(sound.data[at * 4:(at + PLAY_THROUGH_COVER) * 4]))
    sounding = sum(1 for value in recorded if value)
    check(sounding == 0, f"Play muted: {sounding} values reached the device other than zero")
    wait_overlay_gone(pressed, "M")
    _, unmuted = change("m", "M again")
    check(unmuted.rgb == minus_6.rgb, "M again shows another picture than -6 dB did before")
    play(at_volume(full, 2), "Play after M again")
    _, louder = change("Up", "the first Up")
    check(louder.rgb == minus_3.rgb, "Up to -3 dB shows another picture than -3 dB did before")
    pressed, _ = change("Up", "the second Up")
    play(full, "Play at 0 dB")
    wait_overlay_gone(pressed, "the second Up")
    log("volume: as expected")


def run(options, desktop):
    skin = read_bmp(Path(options.source) / "resources" / "skin.bmp")
    sound = SoundServer(desktop)
    wine = Wine(options, desktop)
    renderer = Renderer(options, wine, desktop.workdir)
    program = Program(options, wine, desktop)
    try:
        window = program.find_window()

        # The window, its title and its outline.
        geometry = desktop.geometry(window)
        check(geometry == (100, 100, WINDOW_WIDTH, WINDOW_HEIGHT),
              f"window geometry is {geometry}, expected 400 x 300 at (100, 100)")
        check(desktop.run("xdotool", "getwindowname", str(window)).strip() == "Corvane",
              "the window is not titled Corvane")
        shape = desktop.run("xwininfo", "-shape", "-id", str(window))
        extents = re.search(r"Window shape extents:\s+(\S+)", shape)
        check(extents and extents.group(1) == SHAPE_EXTENTS,
              f"shape extents are {extents.group(1) if extents else 'missing'}, expected {SHAPE_EXTENTS}")

        # The first picture: the skin, the trace flat on row 135, shimmering there only.
        first = program.window_image()
        cut = check_outline(first, skin, trace_may_move=False)
        log(f"FIGURE outline: {cut} pixels of the art cut off along the region's edge")
        second = wait_for(lambda: (lambda image: image if differing_pixels(first, image) else None)(
            program.window_image()), 5, "the idle repaint to change the trace's colours")
        moved = [p for p in differing_pixels(first, second) if p[1] != 135]
        check(not moved, f"a silent trace changed off row 135 at {moved[:5]}")
        log("window, outline and first picture: as expected")

        # Before the first sound there is no voice to follow: More like this is greyed and
        # Shift+Return does nothing (the lines counted below show it).
        press_greyed_item(program, desktop, "more")
        program.key("shift+Return")

        # Generate prints the state; the device receives that sound.
        wait_for(lambda: sound.frames() > 0, 20, "the sink to record")
        at_press = sound.frames()
        state, voice = program.generate()
        samples, rendered_voice = renderer.samples(state)
        check(rendered_voice == voice, f"corvane-render.exe names {rendered_voice} for {state}, not {voice}")
        log(f"generated {state} {voice}")
        expected = device_frames(samples)
        image = program.window_image()
        check(trace_pixels_off_baseline(image, skin) > 100, "the trace is still flat after Generate")
        check_outline(image, skin, trace_may_move=True)
        check_sound_arrives(program, sound, expected, at_press, "Generate")

        # Play sends it again.
        at_play = sound.frames()
        program.press(PLAY)
        check_sound_arrives(program, sound, expected, at_play, "Play")
        check(len(program.printed()) == 1, "Play printed a line")

        # Save: a typed path; a name without extension; the question before replacing.
        out = desktop.workdir / "out"
        out.mkdir()
        first_wav = renderer.wav(state)

        desktop.wait_gone(save_as(program, desktop, out / "take.wav"))
        wait_content(out / "take.wav", first_wav, "take.wav to hold the sound as corvane-render writes it")
        desktop.wait_gone(save_as(program, desktop, out / "bare"))
        second_state = next_after_dialog(program, desktop, "a save")
        wait_content(out / "bare.wav", first_wav, "bare.wav to hold the sound")
        names = sorted(p.name for p in out.iterdir())
        check(names == ["bare.wav", "take.wav"], f"unexpected files after saving: {names}")
        log("Save: typed path and added extension as expected")

        second_wav = renderer.wav(second_state)
        check(second_wav != first_wav, "two Generates made the same sound")
        dialog = open_save_dialog(program, desktop)  # offers the last path, bare.wav
        desktop.key("Return")
        question = wait_for(lambda: [w for w in desktop.visible_windows(SAVE_TITLE) if w != dialog],
                            10, "the question before replacing bare.wav")[-1]
        check((out / "bare.wav").read_bytes() == first_wav, "an existing file was replaced unasked")
        desktop.focus(question)
        desktop.key("y")
        desktop.wait_gone(dialog)
        wait_content(out / "bare.wav", second_wav, "bare.wav to be replaced after the question")
        log("Save: replace question as expected")

        # An unwritable target: the one message box, with its exact caption and text.
        target = Path("/proc") / f"corvane-wine-e2e-{os.getpid()}.wav"
        save_as(program, desktop, target)
        box = desktop.wait_window(f"^{FAILURE_CAPTION}$", timeout=20)
        caption = desktop.run("xdotool", "getwindowname", str(box)).strip()
        check(caption == FAILURE_CAPTION, f"the message box's caption is {caption!r}")
        text = program.message_box_text(FAILURE_CAPTION)
        check(text == FAILURE_TEXT, f"the message box says {text!r}")
        desktop.key("Return")
        desktop.wait_gone(box)
        check(not target.exists(), "a file appeared under /proc")
        log("Save: the failure box as expected")
        third_state = next_after_dialog(program, desktop, "the failure box")

        # A press outside the command areas drags the window.
        before = program.origin()
        desktop.drag(before[0] + LIGHTS[0], before[1] + LIGHTS[1], 40, 25)
        wait_for(lambda: program.origin() == (before[0] + 40, before[1] + 25), 10,
                 "a press on the strip of lights to drag the window")
        time.sleep(0.5)
        check(len(program.printed()) == 3, "the drag ran a command")

        check_history_and_menu(program, desktop, renderer, sound, [second_state, third_state],
                               device_frames(renderer.samples(second_state)[0]))
        check_voice_commands(program, desktop, renderer, sound)
        check_volume(program, desktop, renderer, sound, out)

        # Close ends the program with status 0.
        lines = len(program.printed())
        program.press(CLOSE)
        try:
            status = program.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise Failure("Close did not end the program")
        check(status == 0, f"Close ended the program with status {status}")
        for reader in program.readers:
            reader.join(timeout=5)
        check(len(program.printed()) == lines, f"corvane.exe printed {program.printed()}")
    except Failure:
        desktop.keep_failure_picture()
        raise
    finally:
        program.kill()
        wine.stop_server()
        sound.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--corvane", required=True, help="corvane.exe")
    parser.add_argument("--render", required=True, help="corvane-render.exe")
    parser.add_argument("--window-text", required=True, help="window_text.exe, which reads a message box")
    parser.add_argument("--source", required=True)
    parser.add_argument("--wineprefix", required=True)
    parser.add_argument("--artifacts")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    options = parser.parse_args()
    for name in ("corvane", "render", "window_text", "wineprefix"):
        setattr(options, name, os.path.abspath(getattr(options, name)))

    missing = [tool for tool in ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "import",
                                 "display", "wine", "wineserver", "pulseaudio", "pactl", "parec", "xclip")
               if shutil.which(tool) is None]
    if missing:
        log(f"missing {', '.join(missing)} (scripts/install-deps installs them)")
        return 1 if os.environ.get("CI") else 77

    workdir = Path(tempfile.mkdtemp(prefix="corvane-wine-e2e-"))
    desktop = Desktop(workdir, options.artifacts, "wine")
    try:
        desktop.start()
        run(options, desktop)
        log("e2e wine: passed")
        return 0
    except Failure as failure:
        log(f"e2e wine: FAILED: {failure}")
        return 1
    finally:
        desktop.stop()
        if options.keep:
            log(f"kept {workdir}")
        else:
            shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
