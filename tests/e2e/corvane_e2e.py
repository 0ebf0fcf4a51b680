#!/usr/bin/env python3
"""End-to-end tests of corvane: the real program on a virtual display, pressed by xdotool.

Each case starts its own Xvfb with openbox, runs corvane with SDL's disk audio driver recording the
device stream, and checks what the window shows (ImageMagick screenshots), what the program prints,
what the device was given and what Save writes. Run it inside dbus-run-session.
"""

import argparse
import array
import decimal
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768
ROOT_COLOUR = (255, 0, 255)  # the desktop behind the window: magenta, found in no art
WINDOW_WIDTH, WINDOW_HEIGHT = 400, 300
SKIN_HEIGHT = 273
WINDOW_ICON_SIZE = 128  # the icon image the program hands to the window manager

SAMPLE_COUNT = 44100
FRAME_RATE = 44100
PLAYED_ELEMENTS = SAMPLE_COUNT - 1  # a play-through sends elements 1 to 44,099
SAVED_SIZE = 88244

TRACE_LEFT, TRACE_RIGHT = 43, 262  # columns of the trace's drawn segments on a silent sample
BASELINE_LEFT, BASELINE_RIGHT = 39, 273
BASELINE_ROW = 135
BASELINE_COLOUR = (0, 78, 15)
SCREEN_RECT = (39, 75, 274, 196)  # left, top, right, bottom (exclusive): where the trace may go

# Presses, in window pixels.
CLOSE = (380, 18)
GENERATE = (350, 60)
PLAY = (350, 180)
SAVE = (350, 243)
LIGHTS = (350, 100)
SCREEN = (150, 150)
NEXT_LABEL = (381, 73)  # on the lettering of Next!
SKIN = (189, 55)  # the top of the set, above the screen: drags

SOUND_LINE = re.compile(r"^0x[0-9A-F]{8} [A-Za-z]+Voice$")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(predicate, timeout, what, interval=0.02):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def log(message):
    print(message, flush=True)


# ---- images ---------------------------------------------------------------------------------------

class Image:
    """Top-down RGB pixels."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, left, top, width, height):
        rows = []
        for y in range(top, top + height):
            i = (y * self.width + left) * 3
            rows.append(self.rgb[i:i + width * 3])
        return Image(width, height, b"".join(rows))


def read_bmp(path):
    data = Path(path).read_bytes()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    check(bits == 24 and height > 0, f"{path}: expected a bottom-up 24-bit bitmap")
    stride = (width * 3 + 3) & ~3
    rgb = bytearray(width * height * 3)
    for y in range(height):
        row = data[offset + (height - 1 - y) * stride:][:width * 3]
        out = y * width * 3
        rgb[out:out + width * 3:3] = row[2::3]
        rgb[out + 1:out + width * 3:3] = row[1::3]
        rgb[out + 2:out + width * 3:3] = row[0::3]
    return Image(width, height, bytes(rgb))


def is_trace_colour(colour):
    red, green, blue = colour
    return red <= 10 and 50 <= green <= 106 and blue <= 30


def in_screen_rect(x, y):
    left, top, right, bottom = SCREEN_RECT
    return left <= x < right and top <= y < bottom


# ---- the desktop ----------------------------------------------------------------------------------

class Desktop:
    """Xvfb, openbox and a hermetic environment in a temporary folder."""

    def __init__(self, workdir, artifacts, case):
        self.workdir = workdir
        self.case = case
        self.artifacts = Path(artifacts) if artifacts else None
        self.processes = []
        self.display_pipe = None
        home = workdir / "home"
        runtime = workdir / "runtime"
        for folder in (home, home / "config", home / "data", home / "cache", runtime):
            folder.mkdir(parents=True, exist_ok=True)
        runtime.chmod(0o700)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": str(home),
            "LANG": "C.UTF-8",
            "XDG_CONFIG_HOME": str(home / "config"),
            "XDG_DATA_HOME": str(home / "data"),
            "XDG_CACHE_HOME": str(home / "cache"),
            "XDG_RUNTIME_DIR": str(runtime),
            "NO_AT_BRIDGE": "1",
            "GSETTINGS_BACKEND": "memory",
            "GDK_BACKEND": "x11",
        }
        for name in ("DBUS_SESSION_BUS_ADDRESS", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                self.env[name] = os.environ[name]

    def start(self):
        log_file = open(self.workdir / "xvfb.log", "wb")
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
             "-screen", "0", f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24"],
            pass_fds=(write_end,), stdout=log_file, stderr=log_file)
        self.processes.append(xvfb)
        os.close(write_end)
        # Xvfb writes the number and the newline separately and dies if the pipe is gone between
        # them: read up to the newline, and keep the pipe open while it runs.
        self.display_pipe = read_end
        reported = b""
        deadline = time.monotonic() + 30
        while not reported.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            check(ready, "Xvfb did not report its display")
            chunk = os.read(read_end, 64)
            check(chunk, "Xvfb ended before reporting its display")
            reported += chunk
        number = reported.decode().strip()
        check(number.isdigit(), f"Xvfb reported no display number: {number!r}")
        self.env["DISPLAY"] = f":{number}"

        subprocess.run(["display", "-window", "root", "-size", "8x8", "xc:#FF00FF"],
                       env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        check(self.screenshot().pixel(0, 0) == ROOT_COLOUR, "the desktop did not turn magenta")

        # Ask the server to print its grabs on request: who holds the pointer when presses vanish.
        subprocess.run(["setxkbmap", "-option", "grab:debug"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)

        openbox_log = open(self.workdir / "openbox.log", "wb")
        self.processes.append(subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                               stdout=openbox_log, stderr=openbox_log))
        wait_for(lambda: "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"),
                 20, "openbox to manage the display")

    def active_grabs(self):
        """The server's own report of the active pointer and keyboard grabs, one line each."""
        log_path = self.workdir / "xvfb.log"
        before = log_path.stat().st_size
        self.xdotool("key", "XF86LogGrabInfo")
        report = ""
        deadline = time.monotonic() + 5
        while "End list of registered passive grabs" not in report:
            if time.monotonic() > deadline:
                return "no report from the server"
            time.sleep(0.05)
            with open(log_path, "rb") as log_file:
                log_file.seek(before)
                report = log_file.read().decode(errors="replace")
        start, end = "Printing all currently active device grabs", "End list of active device grabs"
        if start not in report:
            return "none"
        active = report[report.index(start) + len(start):report.find(end)]
        return "; ".join(line.strip(" :") for line in active.splitlines() if line.strip(" :"))

    def stop(self):
        if self.display_pipe is not None:
            os.close(self.display_pipe)
            self.display_pipe = None
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def keep_failure_picture(self):
        """Keeps the screen as it was when a check failed, beside the other artifacts."""
        if self.artifacts is None or "DISPLAY" not in self.env:
            return
        try:
            self.artifacts.mkdir(parents=True, exist_ok=True)
            self.run("import", "-silent", "-window", "root",
                     str(self.artifacts / f"failure-{self.case}.png"))
        except Exception:  # a lost picture must not hide the failure
            pass

    def run(self, *command, check_status=False, timeout=20):
        result = subprocess.run(command, env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=timeout)
        if check_status and result.returncode != 0:
            raise Failure(f"{' '.join(command)} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode(errors="replace")

    def xdotool(self, *arguments):
        return self.run("xdotool", *[str(a) for a in arguments], check_status=True)

    def screenshot(self):
        result = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "rgb:-"],
                                env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=30)
        check(result.returncode == 0, f"import failed: {result.stderr.decode(errors='replace')}")
        raw = result.stdout
        check(len(raw) == SCREEN_WIDTH * SCREEN_HEIGHT * 3, "unexpected screenshot size")
        return Image(SCREEN_WIDTH, SCREEN_HEIGHT, raw)

    def visible_windows(self, name_pattern):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name_pattern],
                                env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                timeout=20)
        return [int(w) for w in result.stdout.split()]

    def wait_window(self, name_pattern, timeout=10):
        windows = wait_for(lambda: self.visible_windows(name_pattern), timeout,
                           f"a window named {name_pattern!r}")
        window = windows[-1]
        self.focus(window)
        return window

    def focus(self, window):
        # Keys go where the keyboard focus is; wait until the dialog has it.
        self.xdotool("windowactivate", "--sync", window)
        wait_for(lambda: self.focused_toplevel() == window, 10, f"window {window} to take the focus")
        time.sleep(0.2)  # GTK gives the focused entry its keyboard a moment after mapping

    def focused_toplevel(self):
        return int(self.run("xdotool", "getactivewindow").strip() or 0)

    def wait_focus_leaves(self, window, what):
        """Waits until another window (a question GTK asks) has taken the focus from window."""
        wait_for(lambda: self.focused_toplevel() not in (0, window), 10, what)
        time.sleep(0.2)

    def confirm_chooser(self, dialog):
        """Presses Return in the file chooser until it takes it: while the name entry still
        completes what was typed, a Return can go to the completion."""
        for _ in range(3):
            self.key("Return")
            try:
                wait_for(lambda: not self.is_viewable(dialog) or
                         self.focused_toplevel() not in (0, dialog), 1.5, "the chooser to answer")
                return
            except Failure:
                continue
        raise Failure("the file chooser did not take Return")

    def cancel_chooser(self, dialog, timeout=10):
        """Escape until the chooser goes: an Escape can go to the name's completion instead, and
        on a busy machine, while the chooser still lists a large folder, it has been seen to let
        one pass."""
        for attempt in range(3):
            if attempt and not self.is_viewable(dialog):
                return
            self.focus(dialog)
            self.key("Escape")
            try:
                self.wait_gone(dialog, timeout=timeout / 3)
                return
            except Failure:
                continue
        raise Failure("the save dialog did not close on Escape")

    def is_viewable(self, window):
        return "IsViewable" in self.run("xwininfo", "-id", str(window))

    def wait_gone(self, window, timeout=10):
        wait_for(lambda: not self.is_viewable(window), timeout, f"window {window} to close")

    def toplevel(self, window):
        """The child of the root window that holds window: its window-manager frame, or itself."""
        while True:
            tree = self.run("xwininfo", "-id", str(window), "-tree")
            root = re.search(r"Root window id: (0x[0-9a-f]+)", tree)
            parent = re.search(r"Parent window id: (0x[0-9a-f]+)", tree)
            if not root or not parent or parent.group(1) == root.group(1):
                return window
            window = int(parent.group(1), 16)

    def window_under_pointer(self):
        """The top-level window (frame) under the pointer, 0 for the bare root window."""
        values = dict(line.split("=", 1) for line in
                      self.xdotool("getmouselocation", "--shell").split())
        return int(values.get("WINDOW", 0))

    def geometry(self, window):
        values = dict(line.split("=", 1) for line in
                      self.xdotool("getwindowgeometry", "--shell", window).split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def press(self, x, y):
        self.xdotool("mousemove", x, y, "mousedown", 1, "sleep", 0.05, "mouseup", 1)

    def right_press(self, x, y):
        self.xdotool("mousemove", x, y, "mousedown", 3, "sleep", 0.05, "mouseup", 3)

    def clipboard(self):
        """The text on the clipboard, as another program pastes it."""
        return self.run("xclip", "-o", "-selection", "clipboard", timeout=10)

    def drag(self, x, y, dx, dy):
        steps = 5
        arguments = ["mousemove", x, y, "mousedown", 1, "sleep", 0.1]
        for step in range(1, steps + 1):
            arguments += ["mousemove", x + dx * step // steps, y + dy * step // steps, "sleep", 0.05]
        arguments += ["sleep", 0.1, "mouseup", 1]
        self.xdotool(*arguments)

    def key(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", 15, text)


# ---- the recorded device stream --------------------------------------------------------------------

class Recording:
    """The 16-bit stereo stream SDL's disk driver writes, read as it grows."""

    def __init__(self, path):
        self.path = path
        self.data = bytearray()

    def refresh(self):
        if self.path.exists():
            with open(self.path, "rb") as stream:
                stream.seek(len(self.data))
                self.data += stream.read()
        return self

    def frame_count(self):
        return len(self.refresh().data) // 4

    def find(self, frames, start_frame):
        """First frame index at or after start_frame where `frames` (interleaved pairs) begin."""
        pattern = frames.tobytes()
        position = start_frame * 4
        while True:
            position = self.data.find(pattern, position)
            if position < 0 or position % 4 == 0:
                return -1 if position < 0 else position // 4
            position += 1

    def frames(self, first, count):
        return array.array("h", bytes(self.data[first * 4:(first + count) * 4]))


def device_frames(samples):
    """The frames a play-through sends: elements 1 to 44,099 times 32,766, truncated, L = R."""
    frames = array.array("h")
    for value in samples[1:]:
        level = max(-32766, min(32766, int(value * 32766.0)))
        frames.append(level)
        frames.append(level)
    return frames


def volume_gain(step):
    """10^(-3 step / 20) rounded once to a double: the factor of the playback volume's step."""
    return float(decimal.Decimal(10) ** (decimal.Decimal(-3 * step) / 20))


def at_volume(frames, step):
    """Device frames at a volume step: each 0 dB value times the gain, truncated toward zero."""
    gain = volume_gain(step)
    return array.array("h", (int(value * gain) for value in frames))


# ---- the program ----------------------------------------------------------------------------------

class ProgramWindow:
    """What every run of the program under test offers: its output read as it comes and, once its
    window is found, presses at window points, keys and the window's picture. Subclasses set
    desktop, process, lines, stderr and window."""

    def read_output(self, entry):
        """Starts a thread per output stream; each line, without its line end, goes into lines or
        stderr as entry(line)."""
        self.lock = threading.Lock()
        self.readers = [threading.Thread(target=self._read, args=(stream, into, entry), daemon=True)
                        for stream, into in ((self.process.stdout, self.lines),
                                             (self.process.stderr, self.stderr))]
        for reader in self.readers:
            reader.start()

    def _read(self, stream, into, entry):
        for raw in stream:
            line = raw.decode(errors="replace").rstrip("\n").rstrip("\r")
            with self.lock:
                into.append(entry(line))

    def origin(self):
        x, y, _, _ = self.desktop.geometry(self.window)
        return x, y

    def press(self, point):
        x, y = self.origin()
        self.desktop.press(x + point[0], y + point[1])

    def wait_uncovered(self, point, timeout=10):
        """Puts the pointer on a window point and waits until nothing else is on top there. A
        window manager removes a closed dialog's frame a moment after the dialog itself is gone
        (openbox: up to a few hundred milliseconds on a busy machine), and a press on the frame
        is the window manager's, not the program's."""
        x, y = self.origin()
        frame = self.desktop.toplevel(self.window)
        self.desktop.xdotool("mousemove", x + point[0], y + point[1])
        wait_for(lambda: self.desktop.window_under_pointer() == frame, timeout,
                 f"the window to be uncovered at {point}")

    def window_image(self):
        x, y = self.origin()
        return self.desktop.screenshot().crop(x, y, WINDOW_WIDTH, WINDOW_HEIGHT)

    def key(self, *keys):
        """Keys pressed with the window focused."""
        if self.desktop.focused_toplevel() != self.window:
            self.desktop.focus(self.window)
        self.desktop.key(*keys)


class Corvane(ProgramWindow):
    def __init__(self, options, desktop, name="corvane"):
        self.options = options
        self.desktop = desktop
        self.recording = Recording(desktop.workdir / f"{name}.raw")
        env = dict(desktop.env)
        env["SDL_AUDIODRIVER"] = "disk"
        env["SDL_DISKAUDIOFILE"] = str(self.recording.path)
        if options.lsan_suppressions:
            env["LSAN_OPTIONS"] = ":".join(filter(None, [
                env.get("LSAN_OPTIONS"), f"suppressions={options.lsan_suppressions}",
                "print_suppressions=0"]))
        self.process = subprocess.Popen([options.corvane], env=env, cwd=desktop.workdir,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.lines = []  # (monotonic time, line)
        self.stderr = []
        self.read_output(lambda line: (time.monotonic(), line))
        self.window = None

    def printed(self):
        with self.lock:
            return list(self.lines)

    def find_window(self, timeout=60):
        def search():
            if self.process.poll() is not None:
                raise Failure(f"corvane ended early with status {self.process.returncode}")
            result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                     str(self.process.pid)], env=self.desktop.env,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=20)
            for window in (int(w) for w in result.stdout.split()):
                if self.desktop.geometry(window)[2:] == (WINDOW_WIDTH, WINDOW_HEIGHT):
                    return window
            return None
        self.window = wait_for(search, timeout, "the corvane window")
        # Ready for presses once the first picture is on the screen.
        wait_for(lambda: self.window_image().pixel(*SCREEN) != ROOT_COLOUR, timeout,
                 "the first picture")
        return self.window

    def wait_line(self, count, timeout=10):
        """Waits for the count-th printed line; returns (time, line)."""
        wait_for(lambda: len(self.printed()) >= count or self.process.poll() is not None, timeout,
                 f"printed line {count}")
        lines = self.printed()
        check(len(lines) >= count, f"corvane ended before printing line {count}")
        return lines[count - 1]

    def generate(self):
        """Presses Generate; returns (state, voice, frames recorded at the press, at the line)."""
        count = len(self.printed()) + 1
        at_press = self.recording.frame_count()
        self.press(GENERATE)
        _, line = self.wait_line(count)
        at_line = self.recording.frame_count()
        check(SOUND_LINE.match(line), f"unexpected line on standard output: {line!r}")
        state, voice = line.split()
        return state, voice, at_press, at_line

    def next_line(self, command, what, timeout=10):
        """Runs command(); returns the one line it printed, split into state and voice."""
        count = len(self.printed()) + 1
        command()
        _, line = self.wait_line(count, timeout)
        check(SOUND_LINE.match(line), f"{what} printed {line!r}")
        return line.split()

    def close(self, lines, limit=None):
        """Presses Close; the program must end with status 0 within a second (or limit seconds),
        having printed exactly `lines` lines: a press that ran Generate unasked shows here, however
        late its line came."""
        pressed = time.monotonic()
        self.press(CLOSE)
        try:
            status = self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Failure("Close did not end the program")
        elapsed = time.monotonic() - pressed
        log(f"Close ended the program in {elapsed * 1000:.0f} ms")
        check(status == 0, f"Close ended the program with status {status}")
        # Under the sanitizers the leak check at exit alone can take a second.
        limit = limit or (5.0 if self.options.sanitized else 1.0)
        check(elapsed < limit, f"Close took {elapsed:.2f} s to end the program")
        for reader in self.readers:
            reader.join(timeout=5)  # everything it printed is read
        self.check_output()
        printed = len(self.printed())
        check(printed == lines, f"corvane printed {printed} lines, expected {lines}")

    def check_output(self):
        for _, line in self.printed():
            check(SOUND_LINE.match(line), f"unexpected line on standard output: {line!r}")

    def __enter__(self):
        return self

    def __exit__(self, kind, value, traceback):
        if kind is not None:
            self.desktop.keep_failure_picture()
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for _, line in self.stderr:
            log(f"  corvane stderr: {line}")
        return False


class Renderer:
    def __init__(self, options, workdir):
        self.options = options
        self.workdir = workdir

    def render(self, state, fmt):
        path = self.workdir / f"render-{state}.{fmt}"
        result = subprocess.run([self.options.render, "-s", state, "-f", fmt, "-o", str(path),
                                 "--force", "-q"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=60)
        check(result.returncode == 0, f"corvane-render failed: {result.stderr.decode()}")
        return path.read_bytes()

    def voice(self, state):
        result = subprocess.run([self.options.render, "-s", state, "-f", "f64", "-o",
                                 str(self.workdir / "voice.f64"), "--force"],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        check(result.returncode == 0, f"corvane-render failed: {result.stderr.decode()}")
        return result.stdout.decode().split()[1]

    def samples(self, state):
        data = self.render(state, "f64")
        check(len(data) == SAMPLE_COUNT * 8, "corvane-render wrote an unexpected f64 size")
        return struct.unpack(f"<{SAMPLE_COUNT}d", data)

    def wav(self, state):
        return self.render(state, "pcm16")

    def first_of_voice(self, state, voice):
        """The state of the first sound of `voice` in the chain of sounds from `state`."""
        result = subprocess.run([self.options.render, "-s", state, "--voice", voice, "-n", "1", "-f", "f64",
                                 "-o", str(self.workdir / "first.f64"), "--force"],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        check(result.returncode == 0, f"corvane-render failed: {result.stderr.decode()}")
        return result.stdout.decode().split()[0]

    def state_after(self, state):
        """The generator state that making the sound of `state` leaves: the next sound of a batch."""
        result = subprocess.run([self.options.render, "-s", state, "-n", "2", "-f", "f64", "-o",
                                 str(self.workdir / "after"), "--force"], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=60)
        check(result.returncode == 0, f"corvane-render failed: {result.stderr.decode()}")
        return result.stdout.decode().splitlines()[1].split()[0]


# ---- checks shared by the cases --------------------------------------------------------------------

def check_outline_and_skin(image, skin, trace_may_move):
    """Outside the shape the desktop shows; inside, the skin, with the trace only where it may be."""
    check(image.pixel(0, 0) == ROOT_COLOUR, "window pixel (0, 0) is part of the window")
    for y in range(SKIN_HEIGHT, WINDOW_HEIGHT):
        for x in range(WINDOW_WIDTH):
            check(image.pixel(x, y) == ROOT_COLOUR, f"window pixel ({x}, {y}) below the art is shown")
    shown = 0
    for y in range(SKIN_HEIGHT):
        for x in range(WINDOW_WIDTH):
            colour = image.pixel(x, y)
            if colour == ROOT_COLOUR:
                check(skin.pixel(x, y) == (255, 255, 255),
                      f"window pixel ({x}, {y}) of the art is cut off by the outline")
                continue
            shown += 1
            if trace_may_move and in_screen_rect(x, y):
                continue
            if y == BASELINE_ROW and BASELINE_LEFT <= x <= BASELINE_RIGHT:
                if TRACE_LEFT <= x <= TRACE_RIGHT:
                    check(is_trace_colour(colour), f"trace pixel ({x}, 135) has colour {colour}")
                else:
                    check(colour == BASELINE_COLOUR, f"baseline pixel ({x}, 135) has colour {colour}")
                continue
            check(colour == skin.pixel(x, y),
                  f"window pixel ({x}, {y}) is {colour}, the skin has {skin.pixel(x, y)}")
    check(shown > 0.9 * WINDOW_WIDTH * SKIN_HEIGHT, "too little of the window is shown")


def differing_pixels(first, second):
    return [(x, y) for y in range(first.height) for x in range(first.width)
            if first.pixel(x, y) != second.pixel(x, y)]


def trace_pixels_off_baseline(image, skin):
    left, top, right, bottom = SCREEN_RECT
    return sum(1 for y in range(top, bottom) if y != BASELINE_ROW for x in range(left, right)
               if image.pixel(x, y) != skin.pixel(x, y))


def check_play_through(corvane, expected, after_frame, what, timeout=10):
    """Finds the whole play-through recorded after after_frame; returns its first frame."""
    recording = corvane.recording
    first_sound = next(i for i in range(PLAYED_ELEMENTS) if expected[2 * i] != 0)
    probe = expected[2 * first_sound:2 * (first_sound + 2000)]

    def located():
        recording.refresh()
        position = recording.find(probe, after_frame)
        return position if position >= 0 else None

    start = wait_for(located, timeout, f"the sound of {what} in the recorded stream") - first_sound
    check(start >= after_frame, f"{what}: the sound began before the press")
    wait_for(lambda: recording.frame_count() >= start + PLAYED_ELEMENTS + 100, timeout,
             f"the whole play-through of {what}")
    recorded = recording.frames(start, PLAYED_ELEMENTS)
    if recorded != expected:
        mismatch = next(i for i in range(len(expected)) if recorded[i] != expected[i])
        raise Failure(f"{what}: recorded frame {mismatch // 2} is {recorded[mismatch]}, "
                      f"expected {expected[mismatch]}")
    after = recording.frames(start + PLAYED_ELEMENTS, 100)
    check(all(v == 0 for v in after), f"{what}: the play-through does not end in silence")
    return start, first_sound


REPAINT_DRAWS = 1760  # each picture of the window takes this many values from the generator
MAX_REPAINTS = 20000  # about half an hour of idle repaints: far more than any case lasts


def advance_state(state, draws):
    """The generator state after `draws` more values (state * 214013 + 2531011 each, 32 bits)."""
    multiplier, increment = 1, 0
    step_multiplier, step_increment = 214013, 2531011
    while draws:  # the affine step raised to the power `draws`, by squaring
        if draws & 1:
            multiplier, increment = (multiplier * step_multiplier) & 0xFFFFFFFF, \
                (increment * step_multiplier + step_increment) & 0xFFFFFFFF
        step_multiplier, step_increment = (step_multiplier * step_multiplier) & 0xFFFFFFFF, \
            (step_increment * step_multiplier + step_increment) & 0xFFFFFFFF
        draws >>= 1
    return (state * multiplier + increment) & 0xFFFFFFFF


def repaints_between(after_sound, next_state):
    """How many whole pictures lie between the state a sound left and the next sound's state, or
    None when next_state is not on that road. Between two Generates only pictures draw from the
    generator, so the next state must be reached in whole pictures."""
    state, goal = int(after_sound, 16), int(next_state, 16)
    for repaints in range(MAX_REPAINTS + 1):
        if state == goal:
            return repaints
        state = advance_state(state, REPAINT_DRAWS)
    return None


def check_live_sequence(renderer, last_new_state, next_state):
    """Sounds made again from the history leave the live sequence as it was: the next new sound comes
    from the state the last new one left, moved on by whole pictures only."""
    repaints = repaints_between(renderer.state_after(last_new_state), next_state)
    check(repaints is not None,
          f"{next_state} does not follow {last_new_state} by whole pictures: the history disturbed "
          f"the live sequence")
    log(f"FIGURE live sequence: {next_state} follows {last_new_state} after {repaints} pictures")
    return repaints


def check_first_of_voice(renderer, after_sound, state, voice):
    """A voice command's sound is the first of its voice in the live sequence: from the state the
    last new sound left, moved on by whole pictures, the chain of sounds reaches `state` first among
    those of `voice`."""
    live = int(after_sound, 16)
    for repaints in range(600):  # about a minute of idle repaints
        if renderer.first_of_voice(f"0x{live:08X}", voice) == state:
            log(f"FIGURE {voice}: {state} is the first of its voice after {repaints} pictures")
            return
        live = advance_state(live, REPAINT_DRAWS)
    raise Failure(f"{state} is not the first {voice} of the live sequence after {after_sound}")


MENU_KEYS = {"next": "n", "more": "m", "voices": "o", "play": "p", "save": "s", "previous": "v",
             "next_sound": "x", "copy": "c", "about": "a", "close": "l"}
# The items of "Next sound of", in order: the voices as corvane-render --voice names them.
VOICE_ITEMS = ["FmMatrixVoice", "FmFoldVoice", "SpringVoice", "NoiseLoopVoice", "FmNoiseLoopVoice",
               "FmSpringVoice", "StackedVoice", "StackedFilterVoice", "NoiseSweepVoice", "TripleOscVoice",
               "CrossModVoice", "SweptOscVoice"]


def menu_shown(image, point, window_origin):
    """The menu opens down and to the right of the press, over the desktop beside the window (the
    press must be near the window's right edge)."""
    check(point[0] + 70 >= WINDOW_WIDTH, f"a menu opened at {point} would not reach the desktop")
    x, y = window_origin[0] + point[0] + 70, window_origin[1] + point[1] + 12
    return image.pixel(x, y) != ROOT_COLOUR


def open_menu(corvane, desktop, point):
    """A right press at `point` opens the menu there."""
    origin = corvane.origin()
    wait_for(lambda: not menu_shown(desktop.screenshot(), point, origin), 5,
             "the desktop beside the window to be clear before the menu opens")
    desktop.right_press(origin[0] + point[0], origin[1] + point[1])
    wait_for(lambda: menu_shown(desktop.screenshot(), point, origin), 10,
             f"the menu to open at {point}")


def check_menu_keys(corvane, desktop):
    """The menu key and Shift+F10 open the menu at the pointer; Escape closes it."""
    origin = corvane.origin()
    for key in ("Menu", "shift+F10"):
        desktop.xdotool("mousemove", origin[0] + LIGHTS[0], origin[1] + LIGHTS[1])
        corvane.key(key)
        wait_for(lambda: menu_shown(desktop.screenshot(), LIGHTS, origin), 10, f"{key} to open the menu")
        desktop.key("Escape")
        wait_for(lambda: not menu_shown(desktop.screenshot(), LIGHTS, origin), 10,
                 f"Escape to close the menu {key} opened")


def choose_from_menu(corvane, desktop, point, item):
    """Opens the menu with a right press at `point`, then picks `item` by its underlined letter."""
    open_menu(corvane, desktop, point)
    origin = corvane.origin()
    desktop.key(MENU_KEYS[item])
    if item not in ("close", "about", "save"):  # those leave a dialog there, or nothing
        wait_for(lambda: not menu_shown(desktop.screenshot(), point, origin), 10,
                 f"the menu to close after {item}")


def choose_voice_from_menu(corvane, desktop, point, voice):
    """Opens the menu at `point`, its "Next sound of" submenu by its letter, and picks `voice` there
    with the arrow keys."""
    open_menu(corvane, desktop, point)
    origin = corvane.origin()
    desktop.key(MENU_KEYS["voices"])
    time.sleep(0.3)  # the submenu opens with its first item selected
    for _ in range(VOICE_ITEMS.index(voice)):
        desktop.key("Down")
    desktop.key("Return")
    wait_for(lambda: not menu_shown(desktop.screenshot(), point, origin), 10,
             f"the menu to close after choosing {voice}")


# ---- the cases -------------------------------------------------------------------------------------

def case_window(options, desktop, renderer):
    with Corvane(options, desktop) as corvane:
        window = corvane.find_window()
        geometry = desktop.geometry(window)
        check(geometry == (100, 100, WINDOW_WIDTH, WINDOW_HEIGHT),
              f"window geometry is {geometry}, expected 400 x 300 at (100, 100)")
        check(desktop.run("xdotool", "getwindowname", str(window)).strip() == "Corvane",
              "the window is not titled Corvane")
        check('"corvane"' in desktop.run("xprop", "-id", str(window), "WM_CLASS"),
              "the window's class is not corvane")
        check_icon(desktop, window, options)

        skin = read_bmp(Path(options.source) / "resources" / "skin.bmp")
        first = corvane.window_image()
        check_outline_and_skin(first, skin, trace_may_move=False)
        # The trace shimmers on row 135 and nowhere else while the sample is silent.
        second = wait_for(lambda: (lambda image: image if differing_pixels(first, image) else None)(
            corvane.window_image()), 5, "the idle repaint to change the trace's colours")
        moved = [p for p in differing_pixels(first, second) if p[1] != BASELINE_ROW]
        check(not moved, f"a silent trace changed off row 135 at {moved[:5]}")
        check_outline_and_skin(second, skin, trace_may_move=False)
        corvane.close(lines=0)


def check_icon(desktop, window, options):
    values = desktop.run("xprop", "-id", str(window), "-notype", "32c", "_NET_WM_ICON")
    numbers = [int(v) for v in re.findall(r"\d+", values.split("=", 1)[-1])]
    check(numbers[:2] == [WINDOW_ICON_SIZE, WINDOW_ICON_SIZE],
          f"the window's icon is {numbers[:2]}, expected the program's {WINDOW_ICON_SIZE} x "
          f"{WINDOW_ICON_SIZE} image")
    png = Path(options.source) / "resources" / "icons" / f"corvane-{WINDOW_ICON_SIZE}.png"
    rgba = subprocess.run(["convert", str(png), "-depth", "8", "rgba:-"], stdout=subprocess.PIPE,
                          check=True, timeout=30).stdout
    for i in range(WINDOW_ICON_SIZE * WINDOW_ICON_SIZE):
        red, green, blue, alpha = rgba[4 * i:4 * i + 4]
        argb = (alpha << 24) | (red << 16) | (green << 8) | blue
        check(numbers[2 + i] & 0xFFFFFFFF == argb, f"icon pixel {i} differs from {png.name}")


def case_sound(options, desktop, renderer):
    with Corvane(options, desktop) as corvane:
        corvane.find_window()
        skin = read_bmp(Path(options.source) / "resources" / "skin.bmp")
        wait_for(lambda: corvane.recording.frame_count() > 0, 10, "the device to start recording")

        state, voice, at_press, at_line = corvane.generate()
        log(f"generated {state} {voice}")
        check(renderer.voice(state) == voice, f"corvane-render names another voice for {state}")
        expected = device_frames(renderer.samples(state))
        start, first_sound = check_play_through(corvane, expected, at_press, "Generate")
        delay = start - at_line
        check(delay <= FRAME_RATE // 2,
              f"the sound began {delay / FRAME_RATE * 1000:.0f} ms of stream after the printed line")
        log(f"FIGURE generate-to-sound: {(start + first_sound - at_press) / FRAME_RATE * 1000:.0f} ms "
            f"of stream from the press to the first non-silent frame, "
            f"{(start - at_line) / FRAME_RATE * 1000:.0f} ms from the printed line to the "
            f"play-through's first frame")

        image = corvane.window_image()
        check(trace_pixels_off_baseline(image, skin) > 100, "the trace is still flat after Generate")
        check_outline_and_skin(image, skin, trace_may_move=True)
        save_window_picture(desktop, corvane, options)

        # Play sends the very same frames again.
        at_play = corvane.recording.frame_count()
        corvane.press(PLAY)
        check_play_through(corvane, expected, at_play, "Play")
        check(len(corvane.printed()) == 1, "Play printed a line")
        corvane.close(lines=1)


def save_window_picture(desktop, corvane, options):
    """Keeps a picture of the window for the documentation, transparent outside its outline."""
    if not options.artifacts:
        return
    folder = Path(options.artifacts)
    folder.mkdir(parents=True, exist_ok=True)
    x, y = corvane.origin()
    shot = desktop.workdir / "shot.png"
    desktop.run("import", "-silent", "-window", "root", str(shot), check_status=True)
    subprocess.run(["convert", str(shot), "-crop", f"{WINDOW_WIDTH}x{SKIN_HEIGHT}+{x}+{y}",
                    "+repage", "-transparent", "#FF00FF", str(folder / "window.png")],
                   check=True, timeout=30)


def case_bounds(options, desktop, renderer):
    with Corvane(options, desktop) as corvane:
        corvane.find_window()
        lines = 0

        def expect_drag(point, what):
            before = corvane.origin()
            x, y = before[0] + point[0], before[1] + point[1]
            desktop.drag(x, y, 40, 25)
            wait_for(lambda: corvane.origin() == (before[0] + 40, before[1] + 25), 5,
                     f"a press at {what} to drag the window")
            time.sleep(0.5)  # long enough for a Generate to have printed
            check(len(corvane.printed()) == lines, f"a press at {what} ran a command")
            expect_nothing_before_generate(what)

        def expect_nothing(point):
            before = corvane.origin()
            corvane.press(point)
            time.sleep(0.5)
            check(len(corvane.printed()) == lines, f"a press at {point} outside the outline ran a command")
            check(corvane.origin() == before, f"a press at {point} outside the outline moved the window")
            expect_nothing_before_generate(f"{point} outside the outline")

        def expect_generate(point):
            nonlocal lines
            before = corvane.origin()
            corvane.press(point)
            _, line = corvane.wait_line(lines + 1)
            lines += 1
            check(SOUND_LINE.match(line), f"unexpected line {line!r}")
            check(corvane.origin() == before, f"a press at {point} moved the window")

        def expect_nothing_before_generate(what):
            # Presses are handled in order, and a Generate prints before the next press is handled:
            # once Generate's line is in, the press at `what` has been handled. One new line, then,
            # unless it too printed one (a line later still is caught at Close).
            expect_generate(GENERATE)
            check(len(corvane.printed()) == lines, f"a press at {what} ran a command")

        expect_drag((305, 50), "(305, 50)")
        expect_generate((306, 50))
        # The last column belongs to Generate; whether a press there reaches the window at all is
        # the outline's decision.
        if corvane.window_image().pixel(399, 50) != ROOT_COLOUR:
            expect_generate((399, 50))
        else:
            expect_nothing((399, 50))
        expect_generate((398, 50))
        expect_drag((306, 240), "(306, 240)")
        expect_drag(LIGHTS, "the strip of lights (350, 100)")
        expect_drag(SCREEN, "the screen (150, 150)")

        # (307, 240) is Save: the dialog opens, and Cancel does nothing.
        before = sorted(p.name for p in desktop.workdir.iterdir())
        corvane.press((307, 240))
        dialog = desktop.wait_window("^Save sample as\\.\\.\\.$")
        desktop.key("Escape")
        desktop.wait_gone(dialog)
        time.sleep(0.3)
        check(not desktop.visible_windows("^Can't open file$"), "a cancelled save showed a message")
        after = sorted(p.name for p in desktop.workdir.iterdir() if not p.name.endswith(".raw"))
        check(after == [n for n in before if not n.endswith(".raw")], "a cancelled save wrote a file")
        corvane.close(lines)


def open_save_dialog(corvane, desktop):
    """Presses save...; returns the chooser, focused."""
    corvane.press(SAVE)
    return desktop.wait_window("^Save sample as\\.\\.\\.$")


def save_as(corvane, desktop, text, drop_completion=False):
    """Opens the chooser, types text as the file name and confirms it; returns the chooser."""
    dialog = open_save_dialog(corvane, desktop)
    desktop.key("ctrl+a")
    desktop.type_text(text)
    if drop_completion:
        # The chooser completes typed text to a matching file's name ("take" → "take.wav"), but
        # only as text is added: end on a character that matches nothing, then take it away.
        desktop.type_text("#")
        desktop.key("BackSpace")
    desktop.confirm_chooser(dialog)
    return dialog


def case_save(options, desktop, renderer):
    out = desktop.workdir / "out"
    out.mkdir()
    skin = read_bmp(Path(options.source) / "resources" / "skin.bmp")
    with Corvane(options, desktop) as corvane:
        corvane.find_window()
        first_state = corvane.generate()[0]
        first_wav = renderer.wav(first_state)

        def open_dialog():
            return open_save_dialog(corvane, desktop)


        def wait_content(path, content, what):
            wait_for(lambda: path.exists() and path.read_bytes() == content, 10, what)

        # A typed path with its extension.
        desktop.wait_gone(save_as(corvane, desktop, str(out / "take.wav")))
        wait_content(out / "take.wav", first_wav, "take.wav to hold the sound")
        # A name without extension gets ".wav".
        desktop.wait_gone(save_as(corvane, desktop, str(out / "bare")))
        wait_content(out / "bare.wav", first_wav, "bare.wav to hold the sound")
        check(sorted(p.name for p in out.iterdir()) == ["bare.wav", "take.wav"],
              f"unexpected files: {sorted(p.name for p in out.iterdir())}")

        second_state = corvane.generate()[0]
        second_wav = renderer.wav(second_state)
        check(second_wav != first_wav, "two Generates made the same sound")

        # The next dialog offers the last path; replacing it is asked first.
        dialog = open_dialog()
        desktop.key("Return")
        desktop.wait_focus_leaves(dialog, "the question before replacing bare.wav")
        check((out / "bare.wav").read_bytes() == first_wav, "an existing file was replaced unasked")
        desktop.key("alt+r")
        desktop.wait_gone(dialog)
        wait_content(out / "bare.wav", second_wav, "the offered bare.wav to be replaced")

        # The name typed without extension names an existing file: asked too. Cancel goes back.
        save_as(corvane, desktop, str(out / "take"), drop_completion=True)
        question = desktop.wait_window("^Confirm Save As$")
        desktop.key("alt+c")
        desktop.wait_gone(question)
        dialog = desktop.wait_window("^Save sample as\\.\\.\\.$")
        desktop.key("Escape")
        desktop.wait_gone(dialog)
        check((out / "take.wav").read_bytes() == first_wav, "a declined replace wrote the file")
        save_as(corvane, desktop, str(out / "take"), drop_completion=True)
        desktop.wait_window("^Confirm Save As$")
        desktop.key("alt+r")
        wait_content(out / "take.wav", second_wav, "take.wav to be replaced after the question")

        # A read-only file is refused, even where the user could write it.
        locked = out / "locked.wav"
        locked.write_bytes(first_wav)
        locked.chmod(0o444)
        dialog = save_as(corvane, desktop, str(locked))
        desktop.wait_focus_leaves(dialog, "the question before replacing locked.wav")
        desktop.key("alt+r")  # the chooser's own question about an existing file
        warning = wait_for(lambda: [w for w in desktop.visible_windows("^Save sample as\\.\\.\\.$")
                                    if desktop.geometry(w)[2] < 700], 10, "the read-only warning")[0]
        desktop.focus(warning)
        desktop.key("Return")
        dialog = desktop.wait_window("^Save sample as\\.\\.\\.$")
        desktop.key("Escape")
        desktop.wait_gone(dialog)
        check(locked.read_bytes() == first_wav, "a read-only file was replaced")

        dialog, lines = check_dialog_is_modal(desktop, corvane, skin, open_dialog)

        # A target that cannot be written: the message box, and no file.
        target = Path("/proc") / f"corvane-e2e-{os.getpid()}.wav"
        desktop.key("ctrl+a")
        desktop.type_text(str(target))
        desktop.confirm_chooser(dialog)
        box = desktop.wait_window("^Can't open file$")
        check(desktop.run("xdotool", "getwindowname", str(box)).strip() == "Can't open file",
              "the message box has another caption")
        desktop.key("Return")
        desktop.wait_gone(box)
        check(not target.exists(), "a file appeared under /proc")
        check(corvane.process.poll() is None, "corvane ended after the message box")
        # The presses made while the dialog was open have been handled by the time a Generate
        # after them prints: it must be the only new line.
        corvane.generate()
        check(len(corvane.printed()) == lines + 1, "a press made while the dialog was open ran Generate")
        corvane.close(lines + 1)


def check_dialog_is_modal(desktop, corvane, skin, open_dialog):
    """With the chooser open the window repaints when uncovered and does nothing else; returns the
    dialog and the number of lines printed before the presses on the window."""
    dialog = open_dialog()
    origin = corvane.origin()
    # Cover the window with the dialog, then uncover it: the window must paint itself again.
    desktop.xdotool("windowsize", dialog, 600, 450)
    desktop.xdotool("windowmove", "--sync", dialog, origin[0] + 50, origin[1] + 40)
    time.sleep(0.3)
    desktop.xdotool("windowmove", "--sync", dialog, 520, 310)
    wait_for(lambda: desktop.geometry(dialog)[0] >= 500, 5, "the dialog to move away")
    time.sleep(0.3)
    uncovered = corvane.window_image()
    check_outline_and_skin(uncovered, skin, trace_may_move=True)
    check(trace_pixels_off_baseline(uncovered, skin) > 100, "the uncovered trace was not drawn")
    # No idle repaint while the dialog is open: the shimmer stops.
    time.sleep(0.4)
    check(not differing_pixels(uncovered, corvane.window_image()),
          "the window kept repainting while the dialog was open")
    # Presses on the window do nothing: no Generate, no drag.
    lines = len(corvane.printed())
    corvane.press(GENERATE)
    x, y = corvane.origin()
    desktop.drag(x + LIGHTS[0], y + LIGHTS[1], 30, 20)
    time.sleep(0.6)
    check(len(corvane.printed()) == lines, "a press ran Generate while the dialog was open")
    check(corvane.origin() == origin, "the window was dragged while the dialog was open")
    # The dialog keeps the keyboard: it is what waits for an answer.
    wait_for(lambda: desktop.focused_toplevel() == dialog, 5, "the dialog to keep the focus")
    desktop.focus(dialog)
    return dialog, lines


def case_drag_race(options, desktop, renderer):
    """A press on the skin that is released while Generate still runs is a plain press: the window
    must not follow the pointer afterwards with no button held."""
    with Corvane(options, desktop) as corvane:
        corvane.find_window()
        origin = corvane.origin()
        for attempt in range(1, 4):
            lines = len(corvane.printed())
            gx, gy = origin[0] + NEXT_LABEL[0], origin[1] + NEXT_LABEL[1]
            sx, sy = origin[0] + SKIN[0], origin[1] + SKIN[1]
            # No pause between the release on Next! and the short press on the skin.
            desktop.xdotool("mousemove", gx, gy, "mousedown", 1, "sleep", 0.05, "mouseup", 1,
                            "mousemove", sx, sy, "mousedown", 1, "sleep", 0.03, "mouseup", 1)
            corvane.wait_line(lines + 1)
            time.sleep(0.3)  # the skin press has been handled by now
            for step in range(1, 6):
                desktop.xdotool("mousemove", sx + 30 * step, sy + 20 * step)
                time.sleep(0.05)
            time.sleep(0.3)
            moved = corvane.origin()
            check(moved == origin, f"attempt {attempt}: the window followed the pointer with no "
                                   f"button held, from {origin} to {moved}")
            # The next press is a command again, not the end of a drag.
            corvane.generate()
        corvane.close(len(corvane.printed()))



def case_drag_while_busy(options, desktop, renderer):
    """A drag made while the program cannot look (here: stopped from the press's handling until
    after the release and the next press) ends where the release was, not where the program last
    saw the pointer; and a press on Next! meanwhile, where the window still stood, is a command."""
    with Corvane(options, desktop) as corvane:
        corvane.find_window()
        for attempt, (dx, dy) in enumerate(((-60, 70), (45, -35)), start=1):
            ox, oy = corvane.origin()
            sx, sy = ox + SKIN[0], oy + SKIN[1]
            lines = len(corvane.printed())
            desktop.xdotool("mousemove", sx, sy, "mousedown", 1)
            time.sleep(0.5)  # the press has been read: the drag has begun
            corvane.process.send_signal(signal.SIGSTOP)
            try:
                moves = []
                for step in range(1, 6):
                    moves += ["mousemove", sx + dx * step // 5, sy + dy * step // 5, "sleep", 0.05]
                tx, ty = ox + dx, oy + dy
                desktop.xdotool(*moves, "mouseup", 1, "sleep", 0.1, "mousemove",
                                ox + GENERATE[0], oy + GENERATE[1], "mousedown", 1, "sleep", 0.05,
                                "mouseup", 1)
            finally:
                corvane.process.send_signal(signal.SIGCONT)
            wait_for(lambda: corvane.origin() == (tx, ty), 10,
                     f"attempt {attempt}: the window to end at {(tx, ty)}, it is at {corvane.origin()}")
            corvane.wait_line(lines + 1)
        corvane.close(len(corvane.printed()))


def case_drag_release_while_reading(options, desktop, renderer):
    """A release read among a run of pointer motions ends the drag where it was. The program is
    stopped while it reads a flood of motions made during a drag; meanwhile the button goes up
    where the drag began and the pointer moves on to Next!. Once the program goes on, the window
    must stay where the release left it (it did not move), and the press on Next! is a command:
    a window that followed the pointer after the release took that press as a drag."""
    with Corvane(options, desktop) as corvane:
        corvane.find_window()
        origin = corvane.origin()
        sx, sy = origin[0] + SKIN[0], origin[1] + SKIN[1]
        gx, gy = origin[0] + GENERATE[0], origin[1] + GENERATE[1]
        for attempt in range(1, 9):
            lines = len(corvane.printed())
            desktop.xdotool("mousemove", sx, sy, "mousedown", 1)
            time.sleep(0.3)  # the press has been read: the drag has begun
            # Small moves around the press, ending on it: the window goes back to where it was.
            flood = []
            for step in range(1500):
                flood += ["mousemove", sx + (step % 3) - 1, sy]
            mover = subprocess.Popen(["xdotool", *map(str, flood + ["mousemove", sx, sy])], env=desktop.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.05 + 0.03 * attempt)  # somewhere in the flood, most likely while it is read
            corvane.process.send_signal(signal.SIGSTOP)
            try:
                mover.wait(timeout=60)
                desktop.xdotool("mouseup", 1, "mousemove", gx, gy)
            finally:
                corvane.process.send_signal(signal.SIGCONT)
            try:
                wait_for(lambda: corvane.origin() == origin, 10, "the window to stay")
            except Failure:
                raise Failure(f"attempt {attempt}: the window followed the pointer after the release, "
                              f"from {origin} to {corvane.origin()}") from None
            time.sleep(0.3)
            check(corvane.origin() == origin, f"attempt {attempt}: the window moved after the release")
            desktop.xdotool("mousedown", 1, "sleep", 0.05, "mouseup", 1)
            corvane.wait_line(lines + 1)
        corvane.close(len(corvane.printed()))


def case_press_after_dialog(options, desktop, renderer):
    """A Next! press made 0.15 s after a dialog has gone from the screen is answered, whichever
    way the dialog went: the run's first chooser cancelled (GTK opens it at nearly the size of
    this screen, over the whole window), a save, a replace the chooser asks about, a replace asked
    after the chooser (a name typed without its extension) and the message box of a failed save.
    No question is left on the screen after any of them."""
    out = desktop.workdir / "out"
    out.mkdir()
    questions = ("^Confirm Save As$", "^Save sample as\\.\\.\\.$", "^Can't open file$")
    with Corvane(options, desktop) as corvane:
        corvane.find_window()
        corvane.generate()

        def next_after(what):
            corvane.wait_uncovered(GENERATE)
            time.sleep(0.15)
            left = [w for pattern in questions for w in desktop.visible_windows(pattern)]
            check(not left, f"after {what}, windows {left} are still on the screen")
            try:
                corvane.next_line(lambda: corvane.press(GENERATE), f"Next! after {what}")
            except Failure as failure:
                raise Failure(f"Next! after {what}: {failure}") from failure

        dialog = open_save_dialog(corvane, desktop)
        desktop.key("Escape")
        desktop.wait_gone(dialog)
        next_after("the first chooser was cancelled")

        desktop.wait_gone(save_as(corvane, desktop, str(out / "take.wav")))
        wait_for(lambda: (out / "take.wav").exists(), 10, "take.wav to be saved")
        next_after("a save")

        dialog = save_as(corvane, desktop, str(out / "take.wav"))
        desktop.wait_focus_leaves(dialog, "the question before replacing take.wav")
        desktop.key("alt+r")
        desktop.wait_gone(dialog)
        next_after("a replace the chooser asked about")

        save_as(corvane, desktop, str(out / "take"), drop_completion=True)
        question = desktop.wait_window("^Confirm Save As$")
        desktop.key("alt+r")
        desktop.wait_gone(question)
        next_after("a replace asked after the chooser")

        save_as(corvane, desktop, str(Path("/proc") / f"corvane-e2e-{os.getpid()}.wav"))
        box = desktop.wait_window("^Can't open file$")
        desktop.key("Return")
        desktop.wait_gone(box)
        next_after("the message box of a failed save")


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmRSS:"))


def case_dialog_memory(options, desktop, renderer):
    """The Save dialog opened and cancelled again and again, on a folder that gains a file each
    time, as a session of saves makes it: resident memory levels off. (GTK's chooser lists the
    folder on worker threads; when each thread kept an arena of its own, every dialog left about
    10 KiB more resident.) Not checked under the sanitizers, which keep freed memory aside."""
    if options.sanitized:
        log("the sanitizers keep freed memory aside: nothing to check")
        return
    out = desktop.workdir / "out"
    out.mkdir()
    warm_up, measured, margin_kib = 20, 150, 256
    with Corvane(options, desktop) as corvane:
        corvane.find_window()
        corvane.generate()
        desktop.wait_gone(save_as(corvane, desktop, str(out / "take.wav")))
        wait_for(lambda: (out / "take.wav").exists(), 10, "take.wav to be saved")
        pid = corvane.process.pid
        reference = None
        for round_number in range(warm_up + measured):
            if round_number == warm_up:
                reference = resident_kib(pid)
            (out / f"added-{round_number:04d}.wav").write_bytes(b"RIFF")
            corvane.wait_uncovered(SAVE)
            dialog = open_save_dialog(corvane, desktop)
            time.sleep(0.3)  # time to list the folder
            desktop.cancel_chooser(dialog)
        growth = resident_kib(pid) - reference
        log(f"FIGURE dialog_memory: resident memory {reference} KiB after {warm_up} dialogs, "
            f"{growth:+d} KiB after {measured} more")
        check(growth <= margin_kib, f"resident memory grew by {growth} KiB over {measured} Save dialogs")


def case_history(options, desktop, renderer):
    """Left and Right go back and forward through the sounds made, each played and printed again
    exactly, without disturbing the sounds still to come; Ctrl+C copies the state."""
    with Corvane(options, desktop) as corvane:
        corvane.find_window()
        wait_for(lambda: corvane.recording.frame_count() > 0, 10, "the device to start recording")
        desktop.focus(corvane.window)
        states = [corvane.next_line(lambda: corvane.key("Return" if i else "n"), "a Next! key")[0]
                  for i in range(3)]
        check(len(set(states)) == 3, f"three sounds with the states {states}")
        log(f"made {states}")

        def step(key, expected, what):
            at = corvane.recording.frame_count()
            state, voice = corvane.next_line(lambda: corvane.key(key), what)
            check(state == expected, f"{what} printed {state}, expected {expected}")
            check(renderer.voice(state) == voice, f"{what} printed the voice {voice} for {state}")
            return at

        step("Left", states[1], "the first Left")
        at = step("Left", states[0], "the second Left")
        check_play_through(corvane, device_frames(renderer.samples(states[0])), at, "two Lefts")
        # At the first sound Left does nothing, so the next Right goes to the second.
        corvane.key("Left")
        at = step("Right", states[1], "Right after the first sound")
        check_play_through(corvane, device_frames(renderer.samples(states[1])), at, "Right")
        lines = len(corvane.printed())
        check(lines == 6, f"{lines} lines after three sounds and three steps")

        corvane.key("ctrl+c")
        wait_for(lambda: desktop.clipboard().strip() == states[1], 5,
                 f"Ctrl+C to put {states[1]} on the clipboard")
        check(desktop.clipboard() == states[1], f"the clipboard holds {desktop.clipboard()!r}")
        # Space plays the current sound again and prints nothing; Escape does nothing at all.
        at = corvane.recording.frame_count()
        corvane.key("space")
        check_play_through(corvane, device_frames(renderer.samples(states[1])), at, "Space")
        corvane.key("Escape")

        # Next! after going back makes a new sound from the live sequence and adds it at the end.
        fourth = corvane.next_line(lambda: corvane.key("n"), "Next! after going back")[0]
        check(fourth not in states, f"Next! after going back made {fourth} again")
        check_live_sequence(renderer, states[2], fourth)
        step("Left", states[2], "Left after the new sound")
        step("Right", fourth, "Right back to the new sound")
        corvane.key("Right")  # the last: nothing
        corvane.close(lines + 3)


def case_menu(options, desktop, renderer):
    """The right button's menu: greyed ends, each item, Escape, and the left button as before."""
    with Corvane(options, desktop) as corvane:
        corvane.find_window()
        wait_for(lambda: corvane.recording.frame_count() > 0, 10, "the device to start recording")

        # Before any sound neither history step nor Copy does anything.
        for item in ("previous", "next_sound", "copy"):
            open_menu(corvane, desktop, LIGHTS)
            desktop.key(MENU_KEYS[item])
            time.sleep(0.3)
            desktop.key("Escape")
            origin = corvane.origin()
            wait_for(lambda: not menu_shown(desktop.screenshot(), LIGHTS, origin), 10,
                     "Escape to close the menu")
        check(not corvane.printed(), "a greyed item ran a command")
        check_menu_keys(corvane, desktop)

        # A right press on Next! opens the menu; it does not make a sound. Each play-through is
        # heard to its end, so that the next one cannot be mistaken for it.
        at = corvane.recording.frame_count()
        first = corvane.next_line(lambda: choose_from_menu(corvane, desktop, GENERATE, "next"), "Next!")[0]
        check_play_through(corvane, device_frames(renderer.samples(first)), at, "Next! in the menu")
        second, _, at, _ = corvane.generate()  # the left button as before
        check_play_through(corvane, device_frames(renderer.samples(second)), at, "Generate")
        at = corvane.recording.frame_count()
        state = corvane.next_line(lambda: choose_from_menu(corvane, desktop, PLAY, "previous"),
                                  "Previous sound")[0]
        check(state == first, f"Previous sound printed {state}, expected {first}")
        check_play_through(corvane, device_frames(renderer.samples(first)), at, "Previous sound")
        at = corvane.recording.frame_count()
        state = corvane.next_line(lambda: choose_from_menu(corvane, desktop, SAVE, "next_sound"),
                                  "Next sound")[0]
        check(state == second, f"Next sound printed {state}, expected {second}")
        check_play_through(corvane, device_frames(renderer.samples(second)), at, "Next sound")
        lines = 4

        choose_from_menu(corvane, desktop, LIGHTS, "copy")
        wait_for(lambda: desktop.clipboard() == second, 5, f"Copy state to put {second} on the clipboard")
        at = corvane.recording.frame_count()
        choose_from_menu(corvane, desktop, LIGHTS, "play")
        check_play_through(corvane, device_frames(renderer.samples(second)), at, "Play in the menu")

        choose_from_menu(corvane, desktop, LIGHTS, "about")
        about = desktop.wait_window("^About Corvane$")
        desktop.key("Return")
        desktop.wait_gone(about)

        choose_from_menu(corvane, desktop, LIGHTS, "save")
        dialog = desktop.wait_window("^Save sample as\\.\\.\\.$")
        target = desktop.workdir / "menu.wav"
        desktop.key("ctrl+a")
        desktop.type_text(str(target))
        desktop.confirm_chooser(dialog)
        wait_for(lambda: target.exists() and target.read_bytes() == renderer.wav(second), 10,
                 "Save... in the menu to write the current sound")
        check(len(corvane.printed()) == lines, "the menu's Copy, Play, About or Save printed a line")

        # The left button still drags from anywhere outside the four areas, right after a menu.
        choose_from_menu(corvane, desktop, LIGHTS, "play")
        before = corvane.origin()
        desktop.drag(before[0] + LIGHTS[0], before[1] + LIGHTS[1], 40, 25)
        wait_for(lambda: corvane.origin() == (before[0] + 40, before[1] + 25), 5,
                 "a left press on the lights to drag the window")
        third = corvane.generate()[0]
        check_live_sequence(renderer, second, third)
        lines += 1
        pressed = time.monotonic()
        choose_from_menu(corvane, desktop, LIGHTS, "close")
        try:
            status = corvane.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Failure("Close in the menu did not end the program")
        check(status == 0, f"Close in the menu ended the program with status {status}")
        log(f"Close in the menu ended the program in {(time.monotonic() - pressed) * 1000:.0f} ms")
        for reader in corvane.readers:
            reader.join(timeout=5)
        corvane.check_output()
        check(len(corvane.printed()) == lines, f"corvane printed {len(corvane.printed())} lines, expected {lines}")


def case_voice(options, desktop, renderer):
    """Shift+Return, Shift+N and the menu's "Next sound of" make the next sound of one voice: the
    first of that voice in the live sequence, played exactly, with the sequence going on from it."""
    with Corvane(options, desktop) as corvane:
        corvane.find_window()
        wait_for(lambda: corvane.recording.frame_count() > 0, 10, "the device to start recording")
        desktop.focus(corvane.window)
        made = []

        def make(command, what, voice=None):
            at = corvane.recording.frame_count()
            state, printed_voice = corvane.next_line(command, what)
            check(renderer.voice(state) == printed_voice, f"{what} printed the voice {printed_voice} for {state}")
            if voice:
                check(printed_voice == voice, f"{what} made a {printed_voice}, not a {voice}")
                check(state not in made, f"{what} made {state} again")
                check_first_of_voice(renderer, renderer.state_after(made[-1]), state, voice)
            made.append(state)
            return state, printed_voice, at

        voices_tried = set()
        for key in ("shift+Return", "shift+n", "shift+Return"):
            # A sound of a voice not tried yet, then more of it.
            for _ in range(20):
                _, voice, _ = make(lambda: corvane.key("n"), "Next!")
                if voice not in voices_tried:
                    break
            voices_tried.add(voice)
            state, _, at = make(lambda: corvane.key(key), key, voice)
            check_play_through(corvane, device_frames(renderer.samples(state)), at, f"{key} ({voice})")
        check(len(voices_tried) == 3, f"three voices, not {sorted(voices_tried)}")

        # The menu names the current voice, and its submenu makes any voice.
        chosen = next(v for v in ("TripleOscVoice", "NoiseSweepVoice") if v != renderer.voice(made[-1]))
        at = corvane.recording.frame_count()
        state, _, _ = make(lambda: choose_voice_from_menu(corvane, desktop, LIGHTS, chosen), chosen, chosen)
        check_play_through(corvane, device_frames(renderer.samples(state)), at, f"Next sound of {chosen}")
        state, _, _ = make(lambda: choose_from_menu(corvane, desktop, LIGHTS, "more"), "More like this", chosen)

        # The history holds the sounds made, not those passed over; Next! goes on from the last one.
        step = corvane.next_line(lambda: corvane.key("Left"), "Left")[0]
        check(step == made[-2], f"Left went to {step}, expected {made[-2]}")
        after = corvane.next_line(lambda: corvane.key("n"), "Next! after the voice commands")[0]
        check_live_sequence(renderer, made[-1], after)
        corvane.close(len(made) + 2)


# The box the volume's figure and bar may cover, left, top, right, bottom (exclusive).
VOLUME_BOX = (46, 199, 266, 213)


def volume_shown(image, skin):
    """Whether the volume's figure and bar are on the screen: the box differs from the art, which the
    trace never reaches."""
    left, top, right, bottom = VOLUME_BOX
    return any(image.pixel(x, y) != skin.pixel(x, y) for y in range(top, bottom) for x in range(left, right))


def case_volume(options, desktop, renderer):
    """Up, Down and M set the playback volume: the device gets each 0 dB value times the level's
    gain, truncated; the level shows for about 1.5 s, holds across new and earlier sounds, and
    leaves Save's file alone."""
    with Corvane(options, desktop) as corvane:
        corvane.find_window()
        skin = read_bmp(Path(options.source) / "resources" / "skin.bmp")
        wait_for(lambda: corvane.recording.frame_count() > 0, 10, "the device to start recording")
        desktop.focus(corvane.window)
        first, _, at, _ = corvane.generate()
        check_play_through(corvane, device_frames(renderer.samples(first)), at, "Generate at 0 dB")
        check(not volume_shown(corvane.window_image(), skin), "the volume shows before any change")

        def play_at(state, step, what):
            at = corvane.recording.frame_count()
            corvane.key("space")
            check_play_through(corvane, at_volume(device_frames(renderer.samples(state)), step), at, what)

        corvane.key("Down")
        corvane.key("Down")
        changed = time.monotonic()
        wait_for(lambda: volume_shown(corvane.window_image(), skin), 2, "the volume to show")
        play_at(first, 2, "Play at -6 dB")
        wait_for(lambda: not volume_shown(corvane.window_image(), skin), 5, "the volume to go")
        log(f"FIGURE volume shown for at most {time.monotonic() - changed:.2f} s")

        target = desktop.workdir / "quiet.wav"
        save_as(corvane, desktop, str(target))
        wait_for(lambda: target.exists() and target.stat().st_size == SAVED_SIZE, 10, "Save to write the file")
        check(target.read_bytes() == renderer.wav(first), "Save at -6 dB wrote other bytes than at 0 dB")
        corvane.wait_uncovered(SCREEN)

        # The level holds for the next sound and for a step back in the history.
        desktop.focus(corvane.window)
        at = corvane.recording.frame_count()
        second = corvane.next_line(lambda: corvane.key("n"), "Next! at -6 dB")[0]
        check_play_through(corvane, at_volume(device_frames(renderer.samples(second)), 2), at, "Next! at -6 dB")
        at = corvane.recording.frame_count()
        back = corvane.next_line(lambda: corvane.key("Left"), "Left at -6 dB")[0]
        check(back == first, f"Left went to {back}, expected {first}")
        check_play_through(corvane, at_volume(device_frames(renderer.samples(first)), 2), at, "Left at -6 dB")

        # M mutes: the play-through is silent; M again gives -6 dB back; Up twice gives 0 dB.
        corvane.key("m")
        at = corvane.recording.frame_count()
        corvane.key("space")
        wait_for(lambda: corvane.recording.frame_count() >= at + 2 * FRAME_RATE, 10, "two seconds of stream")
        check(not any(corvane.recording.frames(at, 2 * FRAME_RATE)), "Play while muted was heard")
        corvane.key("m")
        play_at(first, 2, "Play after M twice")
        corvane.key("Up")
        corvane.key("Up")
        play_at(first, 0, "Play back at 0 dB")
        corvane.close(3)


def case_no_display(options, desktop, renderer):
    env = {k: v for k, v in desktop.env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    result = subprocess.run([options.corvane], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=60)
    errors = result.stderr.decode(errors="replace").splitlines()
    check(result.returncode == 1, f"without a display corvane exits {result.returncode}, not 1")
    check(len(errors) == 1 and "display" in errors[0],
          f"without a display corvane should say so in one line, said {errors}")
    check(not result.stdout, "without a display corvane printed on standard output")


CASES = {
    "window": case_window,
    "sound": case_sound,
    "bounds": case_bounds,
    "save": case_save,
    "press_after_dialog": case_press_after_dialog,
    "dialog_memory": case_dialog_memory,
    "history": case_history,
    "menu": case_menu,
    "voice": case_voice,
    "volume": case_volume,
    "no_display": case_no_display,
    "drag_race": case_drag_race,
    "drag_while_busy": case_drag_while_busy,
    "drag_release_while_reading": case_drag_release_while_reading,
}


def main(cases=None, description=__doc__):
    """Runs one case on its own desktop; cases maps names to functions (this file's by default)."""
    cases = cases or CASES
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--case", required=True, choices=sorted(cases))
    parser.add_argument("--corvane", required=True)
    parser.add_argument("--render", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--artifacts")
    parser.add_argument("--lsan-suppressions")
    parser.add_argument("--sanitized", action="store_true",
                        help="corvane is built with sanitizers: allow for their exit checks")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    options = parser.parse_args()
    options.corvane = os.path.abspath(options.corvane)
    options.render = os.path.abspath(options.render)

    missing = [tool for tool in ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "import",
                                 "display", "convert", "xclip") if shutil.which(tool) is None]
    if missing:
        log(f"missing {', '.join(missing)} (scripts/install-deps installs them)")
        # In CI the tools are installed by the test command itself: their absence is a failure there.
        return 1 if os.environ.get("CI") else 77

    workdir = Path(tempfile.mkdtemp(prefix=f"corvane-e2e-{options.case}-"))
    desktop = Desktop(workdir, options.artifacts, options.case)
    renderer = Renderer(options, workdir)
    try:
        if options.case != "no_display":
            desktop.start()
        cases[options.case](options, desktop, renderer)
        log(f"e2e {options.case}: passed")
        return 0
    except Failure as failure:
        log(f"e2e {options.case}: FAILED: {failure}")
        return 1
    finally:
        desktop.stop()
        for log_name in ("openbox.log", "xvfb.log"):
            path = workdir / log_name
            if path.exists() and path.stat().st_size and options.keep:
                log(path.read_text(errors="replace"))
        if options.keep:
            log(f"kept {workdir}")
        else:
            shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
