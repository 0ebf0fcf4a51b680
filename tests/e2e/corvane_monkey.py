#!/usr/bin/env python3
"""A long random run of corvane on a virtual display: the monkey.

Presses on every area and between them, drags, Save dialogs (confirmed, replacing, cancelled, aimed
at a place that cannot be written), Plays during play-throughs and Generates in quick succession, in
an order drawn from a seed. It checks that every press is answered in time, that the device was given
exactly the frames corvane-render makes for the printed states, that every confirmed Save left the
whole file and every failed one none, and that resident memory does not grow.

CORVANE_MONKEY_SECONDS sets the length (60 by default), CORVANE_MONKEY_SEED replays a run: the seed is
printed at the start. CORVANE_MONKEY_VERBOSE=1 logs every action. Runs longer than CTest's default time limit need --timeout, for example
CORVANE_MONKEY_SECONDS=1800 ctest -R e2e_monkey --timeout 2400.
"""

import array
import functools
import hashlib
import os
import random
import sys
import time
from pathlib import Path

from corvane_e2e import (GENERATE, NEXT_LABEL, PLAY, SAVE, SCREEN_HEIGHT, SCREEN_WIDTH, SKIN,
                         SKIN_HEIGHT, WINDOW_WIDTH, Corvane, Failure, check, device_frames, log, main,
                         read_bmp, resident_kib, wait_for)

# The command areas, strict bounds: (left, right, top, bottom). A press anywhere else drags.
AREAS = {
    "close": (372, 391, 10, 27),
    "generate": (305, 400, 29, 91),
    "play": (305, 400, 129, 227),
    "save": (306, 392, 231, 255),
}
SEGMENT_FRAMES = 6000  # one refill of the device ring
SEGMENT_BYTES = SEGMENT_FRAMES * 4
SLICES = 8  # a play-through fills eight segments, the last partly
DEVICE_BUFFER_FRAMES = 1024  # what SDL's audio thread sends the device at a time
SAVE_TITLE = "^Save sample as\\.\\.\\.$"
MEMORY_MARGIN_KIB = 2048


def area_at(x, y):
    for name, (left, right, top, bottom) in AREAS.items():
        if left < x < right and top < y < bottom:
            return name
    return None


class Monkey:
    def __init__(self, options, desktop, renderer, seconds, seed):
        self.options = options
        self.desktop = desktop
        self.renderer = renderer
        self.seconds = seconds
        self.random = random.Random(seed)
        self.skin = read_bmp(Path(options.source) / "resources" / "skin.bmp")
        # Generate holds the program for a fifth of a second; far longer means it stopped answering.
        # Generous: the machine may be shared with builds.
        self.bound = 60.0 if options.sanitized else 20.0
        self.out = desktop.workdir / "out"
        self.out.mkdir()
        self.saved = {}  # file name → state whose sound it must hold
        self.generate_presses = []  # monotonic time of every press on Next!
        self.counts = {name: 0 for name in ("presses", "drags", "drags read after the release",
                                             "saves", "failed saves",
                                             "cancelled saves", "replaced files", "plays",
                                             "generate bursts", "races")}
        self.memory = []  # (seconds into the run, resident KiB)
        self.corvane = None
        self.started = None
        self.verbose = bool(os.environ.get("CORVANE_MONKEY_VERBOSE"))

    # ---- the program's answers ----------------------------------------------------------------

    def lines(self):
        return len(self.corvane.printed())

    def current_state(self):
        printed = self.corvane.printed()
        return printed[-1][1].split()[0] if printed else None

    def expect_lines(self, count, what):
        """Waits, within the bound, for the program to have printed count lines."""
        self.alive()
        try:
            self.corvane.wait_line(count, timeout=self.bound)
        except Failure as failure:
            raise Failure(f"{what}: {failure}; {self.diagnosis()}") from failure
        check(self.lines() == count, f"{what}: {self.lines()} lines printed, expected {count}")

    def diagnosis(self):
        """What the program and the pointer were doing when an answer did not come."""
        pid = self.corvane.process.pid
        threads = []
        for task in sorted(Path(f"/proc/{pid}/task").iterdir()):
            stat = (task / "stat").read_text()
            threads.append(stat[stat.rindex(")") + 2])  # R running, S sleeping, D disk, ...
        pointer = self.desktop.run("xdotool", "getmouselocation").strip()
        origin = self.corvane.origin()
        grabs = self.desktop.active_grabs()
        # Another press on Next!: answered, the first press was lost; not answered, the program hangs.
        lines = self.lines()
        self.corvane.press(GENERATE)
        time.sleep(self.bound / 4)
        answer = ("a second press was answered: the first was lost" if self.lines() > lines
                  else "a second press was not answered either")
        return (f"thread states {''.join(threads)}, pointer {pointer}, window at {origin}, "
                f"grabs: {grabs}; {answer}")

    def alive(self):
        check(self.corvane.process.poll() is None,
              f"corvane ended with status {self.corvane.process.returncode}")

    def generate(self, what):
        """Presses Next!; every press before it has been handled once its line is printed."""
        count = self.lines() + 1
        self.generate_presses.append(time.monotonic())
        self.corvane.press(GENERATE)
        self.expect_lines(count, what)
        self.counts["presses"] += 1

    def note(self, text):
        if self.verbose:
            log(f"{time.monotonic() - self.started:9.1f} s    {text}")

    def sample_memory(self):
        self.memory.append((time.monotonic() - self.started, resident_kib(self.corvane.process.pid)))

    # ---- the actions --------------------------------------------------------------------------

    def random_point(self):
        """A window pixel: anywhere, or on and beside the bounds of an area. Never Close."""
        while True:
            if self.random.random() < 0.5:
                x, y = self.random.randrange(WINDOW_WIDTH), self.random.randrange(SKIN_HEIGHT)
            else:
                left, right, top, bottom = AREAS[self.random.choice(list(AREAS))]
                if self.random.random() < 0.5:
                    x = self.random.choice((left, right)) + self.random.choice((-1, 0, 1))
                    y = self.random.randint(top, bottom)
                else:
                    x = self.random.randint(left, right)
                    y = self.random.choice((top, bottom)) + self.random.choice((-1, 0, 1))
                x, y = min(max(x, 0), WINDOW_WIDTH - 1), min(max(y, 0), SKIN_HEIGHT - 1)
            area = area_at(x, y)
            transparent = self.skin.pixel(x, y) == (255, 255, 255)
            if area == "close" or (area and transparent):
                continue  # Close ends the run; whether an area's see-through edge takes a press is the outline's affair
            return (x, y), area

    def press_anywhere(self):
        point, area = self.random_point()
        self.note(f"press at {point} ({area or 'no area'})")
        before, lines = self.corvane.origin(), self.lines()
        self.corvane.press(point)
        self.counts["presses"] += 1
        if area == "save":
            self.finish_save(self.wait_dialog())
            return
        if area == "generate":
            self.expect_lines(lines + 1, f"a press at {point} on Next!")
            lines += 1
        elif area == "play":
            self.counts["plays"] += 1
        self.generate(f"the press after one at {point}")
        check(self.lines() == lines + 1, f"a press at {point} ran a command")
        check(self.corvane.origin() == before, f"a press at {point} moved the window")

    def drag_point(self):
        while True:
            (x, y), area = self.random_point()
            if area is None and self.skin.pixel(x, y) != (255, 255, 255):
                return x, y

    def drag(self):
        x, y = self.drag_point()
        ox, oy = self.corvane.origin()
        # Somewhere the whole window stays on the screen, so that nothing clamps the move.
        nx = self.random.randint(0, SCREEN_WIDTH - WINDOW_WIDTH)
        ny = self.random.randint(0, SCREEN_HEIGHT - 300)
        dx = max(-250, min(250, nx - ox))
        dy = max(-200, min(200, ny - oy))
        self.note(f"drag from ({x}, {y}) by ({dx}, {dy})")
        self.desktop.drag(ox + x, oy + y, dx, dy)
        # A drag starts only while the button is down: when the program reads the press after the
        # release (a busy machine), the window stays where it was. Nowhere else will do.
        try:
            wait_for(lambda: self.corvane.origin() == (ox + dx, oy + dy), 3, "the drag")
        except Failure:
            pass
        self.generate(f"the press after a drag from ({x}, {y})")
        origin = self.corvane.origin()
        check(origin in ((ox + dx, oy + dy), (ox, oy)),
              f"a drag from ({x}, {y}) by ({dx}, {dy}) took the window from ({ox}, {oy}) to {origin}")
        self.counts["drags" if origin != (ox, oy) else "drags read after the release"] += 1

    def generate_burst(self):
        count = self.random.randint(2, 4)
        lines = self.lines()
        x, y = self.corvane.origin()
        arguments = []
        for press in range(count):
            if press:
                arguments += ["sleep", round(self.random.uniform(0.0, 0.15), 3)]
            arguments += ["mousemove", x + GENERATE[0], y + GENERATE[1], "mousedown", 1,
                          "sleep", 0.03, "mouseup", 1]
        self.generate_presses.append(time.monotonic())
        self.desktop.xdotool(*arguments)
        self.expect_lines(lines + count, f"{count} Generates in quick succession")
        self.counts["presses"] += count
        self.counts["generate bursts"] += 1

    def play_during_play_through(self):
        self.generate("a Generate before Plays")
        for _ in range(self.random.randint(1, 3)):
            time.sleep(self.random.uniform(0.05, 1.2))
            self.corvane.press(PLAY)
            self.counts["presses"] += 1
            self.counts["plays"] += 1
        time.sleep(self.random.uniform(0.0, 1.6))

    def race(self):
        """Next!, then at once a short press on the skin; the window must not follow the pointer."""
        origin, lines = self.corvane.origin(), self.lines()
        self.generate_presses.append(time.monotonic())
        self.desktop.xdotool("mousemove", origin[0] + NEXT_LABEL[0], origin[1] + NEXT_LABEL[1],
                             "mousedown", 1, "sleep", 0.05, "mouseup", 1,
                             "mousemove", origin[0] + SKIN[0], origin[1] + SKIN[1],
                             "mousedown", 1, "sleep", 0.03, "mouseup", 1)
        self.expect_lines(lines + 1, "Next! before a short press on the skin")
        time.sleep(0.3)
        self.desktop.xdotool("mousemove", origin[0] + SKIN[0] + 80, origin[1] + SKIN[1] + 60)
        time.sleep(0.3)
        check(self.corvane.origin() == origin, "the window followed the pointer with no button held")
        self.counts["presses"] += 2
        self.counts["races"] += 1
        self.generate("the press after a short press on the skin")

    def save(self, kind=None):
        self.corvane.press(SAVE)
        self.counts["presses"] += 1
        self.finish_save(self.wait_dialog(), kind)

    def wait_dialog(self):
        self.alive()
        return self.desktop.wait_window(SAVE_TITLE, timeout=self.bound)

    def finish_save(self, dialog, kind=None):
        state = self.current_state()
        kind = kind or self.random.choice(("new", "new", "replace", "cancel", "unwritable"))
        self.note(f"{kind} save")
        if state is None or (kind == "replace" and not self.saved):
            kind = "cancel"  # the start-up sound is silence, named by no state
        files_before = sorted(p.name for p in self.out.iterdir())
        if kind == "cancel":
            self.cancel(dialog)
            self.counts["cancelled saves"] += 1
        elif kind == "unwritable":
            target = Path("/proc") / f"corvane-monkey-{os.getpid()}-{self.counts['failed saves']}.wav"
            self.type_path(target)
            self.desktop.confirm_chooser(dialog)
            box = self.desktop.wait_window("^Can't open file$", timeout=self.bound)
            self.desktop.key("Return")
            self.desktop.wait_gone(box, timeout=self.bound)
            check(not target.exists(), f"a file appeared at {target}")
            self.counts["failed saves"] += 1
        else:
            if kind == "new":
                name = f"s{len(self.saved):04d}.wav"
            else:
                name = self.random.choice(sorted(self.saved))
            self.type_path(self.out / name)
            self.desktop.confirm_chooser(dialog)
            if kind == "replace":
                self.desktop.wait_focus_leaves(dialog, f"the question before replacing {name}")
                self.desktop.key("alt+r")
                self.counts["replaced files"] += 1
            self.desktop.wait_gone(dialog, timeout=self.bound)
            self.saved[name] = state
            expected = self.rendered(state, "pcm16")
            path = self.out / name
            wait_for(lambda: path.exists() and path.read_bytes() == expected, self.bound,
                     f"{name} to hold the sound of {state}")
            self.counts["saves"] += 1
        self.alive()
        files = sorted(p.name for p in self.out.iterdir())
        check(files == sorted(self.saved), f"the save folder holds {files}, expected {sorted(self.saved)}")
        if kind in ("cancel", "unwritable"):
            check(files == files_before, f"a {kind} save changed the folder")
        # The window manager takes the closed dialog's frame away a moment after the dialog: a
        # press on it would be the window manager's.
        self.corvane.wait_uncovered(GENERATE, timeout=self.bound)
        self.generate(f"the press after a {kind} save")

    def rendered(self, state, fmt):
        """corvane-render's output for state, its file removed: a long run renders thousands."""
        result = self.renderer.samples(state) if fmt == "f64" else self.renderer.wav(state)
        (self.desktop.workdir / f"render-{state}.{fmt}").unlink(missing_ok=True)
        return result

    def cancel(self, dialog):
        self.desktop.cancel_chooser(dialog, timeout=self.bound)

    def type_path(self, path):
        self.desktop.key("ctrl+a")
        self.desktop.type_text(str(path))

    def listen(self):
        time.sleep(self.random.uniform(0.5, 2.0))

    # ---- the run ------------------------------------------------------------------------------

    def run(self):
        actions = [(self.press_anywhere, 30), (self.drag, 10), (self.generate_burst, 8),
                   (self.play_during_play_through, 12), (self.save, 10), (self.race, 4),
                   (self.listen, 6)]
        functions = [a for a, _ in actions]
        weights = [w for _, w in actions]
        with Corvane(self.options, self.desktop) as corvane:
            self.corvane = corvane
            corvane.find_window(timeout=self.bound * 2)
            self.started = time.monotonic()
            self.generate("the first Generate")
            # The first dialog and message box load what GTK keeps for the rest of the run: before
            # the point memory is measured from.
            self.save("cancel")
            self.save("unwritable")
            steps = 0
            next_report = 60
            while time.monotonic() - self.started < self.seconds:
                action = self.random.choices(functions, weights)[0]
                self.note(f"{action.__name__}, {self.lines()} sounds so far")
                action()
                steps += 1
                self.sample_memory()
                if time.monotonic() - self.started >= next_report:
                    log(f"{next_report} s: {steps} actions, {self.lines()} sounds, "
                        f"{self.memory[-1][1]} KiB resident")
                    next_report += 60
            time.sleep(2.0)  # the last play-through reaches the recording
            self.sample_memory()
            # Ending in time is e2e_window's check; here the machine may be busy with builds.
            corvane.close(self.lines(), limit=self.bound)
        self.check_recording()
        self.check_saved_files()
        self.check_memory()
        self.report(steps)

    def play_through(self, state):
        """The eight segments a play-through of state fills, as one byte string."""
        frames = device_frames(self.rendered(state, "f64")).tobytes()
        return frames + bytes(SLICES * SEGMENT_BYTES - len(frames))

    def check_recording(self):
        """Every refill the device got is silence or exactly one slice of a printed sound's
        play-through, slices in order; a sound left alone long enough was heard.

        A refill that comes too late on a busy machine is not the program's fault and is counted,
        not failed, as long as every frame is exact: the device plays the segment as it was three
        segments before, or a mix of that and the refill that overwrote it while it played. Where
        the slot held silence, the replay looks like silence, and the sound goes on after it.
        Silence that SDL sent before the device was started may come first (see below)."""
        printed = [line.split()[0] for _, line in self.corvane.printed()]
        # Kept with the recording, so that a failed check can be looked into after the run.
        (self.desktop.workdir / "printed.txt").write_text("".join(f"{state}\n" for state in printed))
        slices = {}  # digest of a segment → [(state, slice)]
        silent = {}  # (state, slice) → the slice is all zero
        for state in sorted(set(printed)):
            frames = self.play_through(state)
            for m in range(SLICES):
                chunk = frames[m * SEGMENT_BYTES:(m + 1) * SEGMENT_BYTES]
                slices.setdefault(hashlib.sha1(chunk).digest(), []).append((state, m))
                silent[(state, m)] = not any(chunk)
        play_through = functools.lru_cache(maxsize=4)(self.play_through)

        def slice_bytes(state, m):
            return play_through(state)[m * SEGMENT_BYTES:(m + 1) * SEGMENT_BYTES]

        heard = set()
        previous = None  # (state, slice) of the segment before, None for silence
        # A silent segment may also be a late refill that replayed a slot holding silence: then
        # the sound before it goes on after it. stale is that sound's last slice, or None.
        stale = None
        zero = bytes(SEGMENT_BYTES)

        def follows(candidate):
            state, m = candidate
            if m == 0:
                return True
            return (previous == (state, m - 1) or stale == (state, m - 1)
                    or (previous is None and silent[(state, m - 1)]))

        def late_refill(chunk, old):
            """The identity of a refill that was late or interrupted, or False: each frame of the
            segment is the frame the slot held before or that of one refill that may come next
            (silence, a slice of the sound before, the start of any printed sound)."""
            if old is None:
                return False
            options = [None] + [(previous[0], m) for m in range(SLICES) if previous] + \
                [(stale[0], m) for m in range(SLICES) if stale] + \
                [(state, 0) for state in sorted(set(printed))]
            frames = array.array("I", chunk)
            before = array.array("I", old)
            for option in options:
                new = array.array("I", zero if option is None else slice_bytes(*option))
                if all(f == o or f == n for f, o, n in zip(frames, before, new)):
                    return option
            return False

        def scan(skipped_frames):
            """Checks the recording from skipped_frames on; returns the segments read and the late
            refills counted, or fails."""
            nonlocal previous, stale
            previous, stale = None, None
            heard.clear()
            segments = 0
            late_refills = 0
            recent = [None, None, None]  # the last three segments: the ring's content before a refill
            with open(self.corvane.recording.path, "rb") as stream:
                stream.seek(skipped_frames * 4)
                while True:
                    chunk = stream.read(SEGMENT_BYTES)
                    if len(chunk) < SEGMENT_BYTES:
                        break
                    segments += 1
                    old = recent[0]
                    recent = recent[1:] + [chunk]
                    if chunk == zero:
                        stale = (previous or stale) if chunk == old else None
                        previous = None
                        continue
                    fitting = [c for c in slices.get(hashlib.sha1(chunk).digest(), []) if follows(c)]
                    if fitting:
                        previous = fitting[0]
                        stale = None
                        heard.update(state for state, _ in fitting)
                        continue
                    if chunk == old:
                        late_refills += 1
                        continue
                    refill = late_refill(chunk, old)
                    check(refill is not False, f"device segment {segments - 1} (frame "
                                               f"{skipped_frames + (segments - 1) * SEGMENT_FRAMES}) is no "
                                               f"slice of a printed sound that may follow {previous or 'silence'}")
                    late_refills += 1
                    previous = refill
                    stale = None
            return segments, late_refills

        # SDL's audio thread starts with the device paused and sends silence, a buffer at a time,
        # until the program starts it a moment later; on a busy machine a buffer or more of it can
        # reach the device first. The ring's segments then begin that many buffers into the
        # recording: every whole number of buffers within the silence before the first sound is tried.
        with open(self.corvane.recording.path, "rb") as stream:
            head = stream.read(SLICES * 4 * SEGMENT_BYTES)
        leading = next((i // 4 for i, byte in enumerate(head) if byte), len(head) // 4)
        self.paused_buffers = 0
        try:
            self.segments, self.late_refills = scan(0)
        except Failure as unaligned:
            for buffers in range(1, leading // DEVICE_BUFFER_FRAMES + 1):
                try:
                    self.segments, self.late_refills = scan(buffers * DEVICE_BUFFER_FRAMES)
                except Failure:
                    continue
                self.paused_buffers = buffers
                break
            else:
                raise unaligned
        # A sound left alone for 1.5 s (no press on Next!, no later line) reached the device.
        lines = self.corvane.printed()
        unheard = []
        for index, (at, line) in enumerate(lines):
            state = line.split()[0]
            later = [p for p in self.generate_presses if p > at] + [t for t, _ in lines[index + 1:]]
            gap = min(later, default=float("inf")) - at
            if gap > 1.5 and state not in heard:
                unheard.append(f"{state} (sound {index + 1} of {len(printed)}, "
                               f"{at - self.started:.1f} s into the run, next Generate {gap:.1f} s later)")
        check(not unheard, f"sounds never given to the device: {', '.join(unheard[:5])}")
        self.sounds = len(printed)
        self.heard = len(heard)

    def check_saved_files(self):
        """Every file still holds the sound last saved to it: no later save touched another file."""
        for name, state in sorted(self.saved.items()):
            check((self.out / name).read_bytes() == self.rendered(state, "pcm16"),
                  f"{name} no longer holds the sound of {state}")

    def check_memory(self):
        # After the first minute, or in a short run after its first third.
        reference_time = min(60.0, self.seconds / 3)
        reference = next(((t, kib) for t, kib in self.memory if t >= reference_time), self.memory[0])
        end = self.memory[-1]
        self.memory_figures = (reference, end)
        growth = end[1] - reference[1]
        if self.options.sanitized:
            log("the sanitizers keep freed memory aside: resident memory is reported, not checked")
            return
        check(growth <= MEMORY_MARGIN_KIB,
              f"resident memory grew by {growth} KiB, from {reference[1]} KiB at {reference[0]:.0f} s "
              f"to {end[1]} KiB at {end[0]:.0f} s")

    def report(self, steps):
        (ref_t, ref_kib), (end_t, end_kib) = self.memory_figures
        counts = ", ".join(f"{value} {name}" for name, value in self.counts.items())
        log(f"FIGURE monkey: {steps} actions in {end_t:.0f} s: {counts}")
        log(f"FIGURE monkey: {self.sounds} sounds printed, {self.heard} heard, every one of the "
            f"{self.segments} device segments checked against corvane-render "
            f"({self.late_refills} played again for a late refill, {self.paused_buffers} buffers of "
            f"silence before the device started)")
        log(f"FIGURE monkey: resident memory {ref_kib} KiB at {ref_t:.0f} s, {end_kib} KiB at "
            f"{end_t:.0f} s ({end_kib - ref_kib:+d} KiB)")


def case_monkey(options, desktop, renderer):
    seconds = float(os.environ.get("CORVANE_MONKEY_SECONDS", "60"))
    seed = os.environ.get("CORVANE_MONKEY_SEED")
    seed = int(seed) if seed else random.SystemRandom().randrange(1 << 32)
    log(f"monkey: seed {seed}, {seconds:.0f} s (replay with CORVANE_MONKEY_SEED={seed})")
    try:
        Monkey(options, desktop, renderer, seconds, seed).run()
    except Failure as failure:
        raise Failure(f"{failure} (seed {seed})") from failure


if __name__ == "__main__":
    sys.exit(main({"monkey": case_monkey}, __doc__))
