#!/usr/bin/python3
"""Measures the game's figures and prints them in one table beside their goals.

scripts/bench.sh builds the programs and calls this with the build folder. The figures:

* frame costs from velmora-bench, with their ratios to the clear-and-present floor;
* start-up: from asking for the process to the first frame with content handed to the
  window, taken in the unchanged game by a preloaded probe library (LD_PRELOAD);
* the whole process's processor share (utime + stime from /proc/<pid>/stat), and beside it the
  X server's (the Xvfb this script starts, which serves only the game), over ten seconds of
  the title screen, of a game in progress and of the wait on "Game Over", under Xvfb without
  a window manager, with SDL's dummy sound driver;
* whole ticks per state through the frame memo on the headless display (velmora-bench): their
  processor time and the bytes each sends to the window, against sending every frame whole;
* the peak resident memory (VmHWM) after the game run;
* the delay from a key press to the frame that shows it, by polling the window's pixels
  (an arrow key held until the piece moves, and F1 switching the help screen);
* how many arrow-key taps, released within 10 ms, move the piece by one cell;
* the executable's size, unstripped and stripped.
"""

import argparse
import ctypes
import json
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

import numpy

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
TOOLBAR_HEIGHT = 29
SURFACE_W = 800
SURFACE_H = 600
AUDIO_DRIVER = "dummy"


def now_ns():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC)


def log(message):
    print(message, file=sys.stderr, flush=True)


# --- Frame costs ------------------------------------------------------------------------


def frame_costs(build):
    out = os.path.join(tempfile.mkdtemp(prefix="velmora-bench-"), "frames.json")
    subprocess.run(
        [os.path.join(build, "bench", "velmora-bench"), "--benchmark_out=" + out,
         "--benchmark_out_format=json", "--benchmark_repetitions=3",
         "--benchmark_report_aggregates_only=true"],
        check=True, stdout=subprocess.DEVNULL)
    with open(out) as f:
        data = json.load(f)
    shutil.rmtree(os.path.dirname(out))
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    costs = {}
    counters = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        unit = scale[b.get("time_unit", "ns")]
        costs[b["run_name"]] = (b["real_time"] * unit, b["cpu_time"] * unit)
        counters[b["run_name"]] = {k: b[k] for k in ("sent_bytes_per_tick",
                                                     "whole_bytes_per_tick", "most_rects")
                                   if k in b}
    return costs, counters


# --- X display: pixels and keys through Xlib and XTest ----------------------------------


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class XDisplay:
    ZPixmap = 2
    AllPlanes = 0xFFFFFFFFFFFFFFFF

    def __init__(self, name):
        x = ctypes.CDLL("libX11.so.6")
        t = ctypes.CDLL("libXtst.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        x.XStringToKeysym.restype = ctypes.c_ulong
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                        ctypes.c_ulong]
        self.x, self.t = x, t
        self.dpy = x.XOpenDisplay(name.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + name)
        self.root = x.XDefaultRootWindow(self.dpy)

    def close(self):
        self.x.XCloseDisplay(self.dpy)

    def grab(self, left, top, width, height):
        """The pixels of a root-window rectangle as 32-bit values."""
        image = self.x.XGetImage(self.dpy, self.root, left, top, width, height, self.AllPlanes,
                                 self.ZPixmap)
        if not image:
            raise RuntimeError("XGetImage failed")
        im = image.contents
        raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        self.x.XDestroyImage(image)
        rows = numpy.frombuffer(raw, dtype=numpy.uint32).reshape(height, -1)
        return rows[:, :width].copy()

    def key(self, name, press):
        code = self.x.XKeysymToKeycode(self.dpy, self.x.XStringToKeysym(name.encode()))
        self.t.XTestFakeKeyEvent(self.dpy, code, 1 if press else 0, 0)
        self.x.XFlush(self.dpy)

    def tap(self, name):
        self.key(name, True)
        self.key(name, False)


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", "1024x768x24",
         "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


# --- The game process --------------------------------------------------------------------


class Game:
    def __init__(self, build, env, probe_out=None):
        self.exe = os.path.join(build, "app", "velmora")
        env = dict(env)
        if probe_out:
            env["LD_PRELOAD"] = os.path.join(build, "bench", "probe",
                                             "libvelmora-first-frame-probe.so")
            env["VELMORA_PROBE_OUT"] = probe_out
        self.launched_ns = now_ns()
        self.proc = subprocess.Popen([self.exe], env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)

    def cpu_seconds(self):
        return cpu_seconds(self.proc.pid)

    def status_kib(self, key):
        with open("/proc/%d/status" % self.proc.pid) as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
        raise RuntimeError(key + " missing")

    def stop(self):
        if self.proc.poll() is None:
            # SDL turns SIGTERM into a quit request: the game closes as from its menu.
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are the 14th and 15th fields; fields[0] is the 3rd (state).
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def pss_kib(pid):
    """Proportional set size: the process's resident pages, each shared page divided by the
    number of processes that map it."""
    with open("/proc/%d/smaps_rollup" % pid) as f:
        for line in f:
            if line.startswith("Pss:"):
                return int(line.split()[1])
    raise RuntimeError("Pss missing")


def mapped_libraries(pid):
    """The shared libraries (and other .so files) mapped into the process."""
    names = set()
    with open("/proc/%d/maps" % pid) as f:
        for line in f:
            path = line.split(None, 5)[5].strip() if len(line.split(None, 5)) > 5 else ""
            if ".so" in os.path.basename(path):
                names.add(path)
    return sorted(names)


def window_origin(env):
    out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Velmora$"],
                         env=env, check=True, capture_output=True, text=True, timeout=10)
    wid = out.stdout.split()[0]
    geo = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], env=env, check=True,
                         capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in geo.split())
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], env=env, check=True)
    return int(values["X"]), int(values["Y"]) + TOOLBAR_HEIGHT


def share_over(game, seconds, during=None, server=None):
    """The game's processor time over a window of wall time, as a share of one core; with
    the X server's process given, the pair (game, server)."""
    pids = [game.proc.pid] + ([server.pid] if server else [])
    cpu0, t0 = [cpu_seconds(p) for p in pids], now_ns()
    end = t0 + int(seconds * 1e9)
    while now_ns() < end:
        if during:
            during()
        time.sleep(0.05)
    cpu1, t1 = [cpu_seconds(p) for p in pids], now_ns()
    shares = [100.0 * (b - a) / ((t1 - t0) / 1e9) for a, b in zip(cpu0, cpu1)]
    return tuple(shares) if server else shares[0]


def add_shares(table, label, own, server, goal):
    total = own + server
    table.add(label, "%.2f %% + X server %.2f %% = %.2f %% of one core (%.2f x goal)" %
              (own, server, total, total / goal), "<= %g %% together" % goal, total <= goal)


def wait_for_game_over(x, origin):
    """Drops pieces until the screen stands still: only "Game Over" does in a game."""
    left, top = origin
    deadline = time.monotonic() + 90
    while time.monotonic() < deadline:
        for _ in range(6):
            x.key("space", True)
            time.sleep(0.12)
            x.key("space", False)
            time.sleep(0.3)
        a = x.grab(left, top, SURFACE_W, SURFACE_H)
        time.sleep(1.0)
        if changed_share(a, x.grab(left, top, SURFACE_W, SURFACE_H)) == 0:
            return
    raise RuntimeError("no Game Over within 90 s of drops")


def changed_share(a, b):
    return float(numpy.count_nonzero(a != b)) / a.size


def startup_runs(build, env, runs):
    results = []
    folder = tempfile.mkdtemp(prefix="velmora-probe-")
    for n in range(runs):
        out = os.path.join(folder, "run%d" % n)
        game = Game(build, env, probe_out=out)
        deadline = time.monotonic() + 10
        while not os.path.exists(out) and time.monotonic() < deadline:
            time.sleep(0.01)
        time.sleep(0.05)
        game.stop()
        if not os.path.exists(out):
            raise RuntimeError("no first frame within 10 s")
        with open(out) as f:
            values = {k: int(v) for k, v in (line.split() for line in f)}
        base = game.launched_ns
        results.append({
            "loaded": (values["loaded_ns"] - base) / 1e6,
            "window": (values["window_made_ns"] - base) / 1e6,
            "shown": (values["window_shown_ns"] - base) / 1e6,
            "fontconfig": values["fontconfig_init_ns"] / 1e6,
            "tick_at": (values["last_wait_ended_ns"] - base) / 1e6,
            "tick": (values["first_frame_ns"] - values["last_wait_ended_ns"]) / 1e6,
            "tick_processor": (values["processor_ns"] - values["processor_at_wait_end_ns"]) / 1e6,
            "first": (values["first_frame_ns"] - base) / 1e6,
            "processor": values["processor_ns"] / 1e6,
        })
    shutil.rmtree(folder)
    return results


def key_delays(x, origin, presses):
    """Delays from an F1 press (help on, then off again) during a game to the first frame
    in which most of the surface changed; also the cost of one poll."""
    left, top = origin
    delays, polls = [], []
    for _ in range(presses):
        # A random phase against the 50 ms tick.
        time.sleep(random.uniform(0.15, 0.35))
        before = x.grab(left, top, SURFACE_W, SURFACE_H)
        pressed = now_ns()
        x.tap("F1")
        while True:
            p0 = now_ns()
            frame = x.grab(left, top, SURFACE_W, SURFACE_H)
            p1 = now_ns()
            polls.append((p1 - p0) / 1e6)
            if changed_share(before, frame) > 0.3:
                delays.append((p1 - pressed) / 1e6)
                break
            if (p1 - pressed) > 2e9:
                raise RuntimeError("the help screen did not follow F1")
            time.sleep(0.001)
    return delays, polls


# The well's inside on the drawing surface.
WELL = (30, 20, 250, 550)


def piece_columns(pixels):
    """The leftmost and rightmost column holding strongly coloured pixels: in a fresh game
    only the falling piece has them (the well's dots and walls are grey)."""
    v = pixels.astype(numpy.int32)
    r, g, b = (v >> 16) & 255, (v >> 8) & 255, v & 255
    spread = numpy.maximum(numpy.maximum(r, g), b) - numpy.minimum(numpy.minimum(r, g), b)
    cols = numpy.nonzero((spread > 60).sum(axis=0) > 5)[0]
    return (int(cols[0]), int(cols[-1])) if len(cols) else None


def move_delays(x, origin, presses):
    """Delays from pressing an arrow key (held until the move shows, as the game reads
    held keys at its tick) to the first frame with the piece in other columns. Call at
    the start of a game, before any piece has landed."""
    left, top = origin[0] + WELL[0], origin[1] + WELL[1]
    delays = []
    for n in range(presses):
        time.sleep(random.uniform(0.25, 0.4))
        before = coloured_piece_columns(x, left, top)
        key = "Left" if n % 2 == 0 else "Right"
        pressed = now_ns()
        x.key(key, True)
        try:
            while True:
                cols = piece_columns(x.grab(left, top, WELL[2], WELL[3]))
                seen = now_ns()
                if cols is not None and cols != before:
                    delays.append((seen - pressed) / 1e6)
                    break
                if seen - pressed > 2e9:
                    raise RuntimeError("the piece did not move on " + key)
                time.sleep(0.001)
        finally:
            x.key(key, False)
    return delays


def coloured_piece_columns(x, left, top):
    """piece_columns of the falling piece; one of the seven kinds is grey and cannot be told
    from the well, so a grey piece is replaced by a new game (F2)."""
    for _ in range(10):
        deadline = now_ns() + int(0.6e9)
        while now_ns() < deadline:
            cols = piece_columns(x.grab(left, top, WELL[2], WELL[3]))
            if cols is not None:
                return cols
            time.sleep(0.02)
        x.tap("F2")
        time.sleep(0.3)
    raise RuntimeError("no coloured falling piece after ten new games")


def tap_moves(x, origin, tries, per_game=8):
    """Taps of an arrow key, pressed and released within 10 ms, each at a random phase
    against the tick: how many moved the piece by exactly one cell. A new game (F2) every
    few taps keeps the well empty, so only the falling piece is coloured."""
    left, top = origin[0] + WELL[0], origin[1] + WELL[1]
    moved = 0
    for n in range(tries):
        if n % per_game == 0:
            x.tap("F2")
            time.sleep(0.3)
        time.sleep(random.uniform(0.15, 0.3))
        before = coloured_piece_columns(x, left, top)
        key, step = ("Left", -25) if n % 2 == 0 else ("Right", 25)
        x.key(key, True)
        time.sleep(0.004)
        x.key(key, False)
        deadline = now_ns() + int(0.3e9)
        cols = before
        while now_ns() < deadline:
            cols = piece_columns(x.grab(left, top, WELL[2], WELL[3]))
            if cols is not None and cols != before:
                # Let a second move, which must not come, show too.
                time.sleep(0.12)
                cols = piece_columns(x.grab(left, top, WELL[2], WELL[3]))
                break
            time.sleep(0.002)
        if cols is not None and cols == (before[0] + step, before[1] + step):
            moved += 1
    return moved


def sizes(build):
    exe = os.path.join(build, "app", "velmora")
    stripped = os.path.join(tempfile.mkdtemp(prefix="velmora-strip-"), "velmora")
    subprocess.run(["strip", "-o", stripped, exe], check=True)
    result = os.path.getsize(exe), os.path.getsize(stripped)
    shutil.rmtree(os.path.dirname(stripped))
    return result


# --- The sound server ----------------------------------------------------------------------


class PrivatePulse:
    """A PulseAudio of its own, with a null sink that suspends after a second unused, on a
    socket in a temporary folder: the game's stream as a desktop's server sees it."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="velmora-pulse-")
        self.socket = os.path.join(self.folder, "native")
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.folder, HOME=self.folder,
                        PULSE_SERVER="unix:" + self.socket)
        self.proc = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "-F", "/dev/null", "--load=module-null-sink sink_name=bench_null",
             "--load=module-native-protocol-unix auth-anonymous=1 socket=" + self.socket,
             "--load=module-suspend-on-idle timeout=1"], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 5
        while subprocess.run(["pactl", "info"], env=self.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL).returncode != 0:
            if time.monotonic() > deadline:
                raise RuntimeError("the private PulseAudio did not start")
            time.sleep(0.1)

    def streams(self):
        return subprocess.run(["pactl", "list", "sink-inputs"], env=self.env, check=True,
                              capture_output=True, text=True).stdout.count("Sink Input #")

    def sink_state(self):
        out = subprocess.run(["pactl", "list", "sinks", "short"], env=self.env, check=True,
                             capture_output=True, text=True).stdout
        return out.split()[-1] if out.split() else "?"

    def stop(self):
        self.proc.terminate()
        self.proc.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


class SinkListener:
    """Records the null sink's monitor as it plays, noting when each piece arrived."""

    def __init__(self, env):
        import threading
        self.proc = subprocess.Popen(
            ["parec", "-d", "bench_null.monitor", "--raw", "--format=s16le", "--channels=2",
             "--rate=44100", "--latency-msec=2"], env=env, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL)
        self.pieces = []  # (arrival ns, whether any sample in it sounds)
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        fd = self.proc.stdout.fileno()
        while True:
            data = os.read(fd, 4 * 64)
            if not data:
                return
            self.pieces.append((now_ns(), any(data)))

    def first_sound_after(self, t_ns, within_ms):
        deadline = now_ns() + int(within_ms * 1e6)
        while now_ns() < deadline:
            for at, loud in list(self.pieces):
                if at > t_ns and loud:
                    return (at - t_ns) / 1e6
            time.sleep(0.002)
        return None

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def sound_server(build, env, x, table):
    """The sound server's share while the game is silent, beside the game's own, and the delay
    from a key to its sound, after a short and after a long silence."""
    if not (shutil.which("pulseaudio") and shutil.which("pactl") and shutil.which("parec")):
        table.add("sound server", "not measured: pulseaudio and pulseaudio-utils not installed")
        return
    log("sound server: silent title screen 10 s, then key to sound ...")
    pulse = PrivatePulse()
    game = None
    listener = None
    try:
        game_env = dict(env, SDL_AUDIODRIVER="pulseaudio", PULSE_SERVER=pulse.env["PULSE_SERVER"])
        game = Game(build, game_env)
        origin = window_origin(game_env)
        time.sleep(5)

        class Server:
            pid = pulse.proc.pid
        own, server = share_over(game, 10, server=Server)
        table.add("sound server in silence (title screen, 10 s)",
                  "PulseAudio %.2f %% beside the game's %.2f %%; streams %d, sink %s" %
                  (server, own, pulse.streams(), pulse.sink_state()), "server 0 %, no stream",
                  server == 0 and pulse.streams() == 0)
        listener = SinkListener(pulse.env)
        x.tap("F2")
        time.sleep(0.5)
        x.key("Control_L", True)
        x.tap("p")
        x.key("Control_L", False)
        for label, silence in (("short", 1.0), ("long", 4.5)):
            delays = []
            for _ in range(6):
                time.sleep(silence + random.uniform(0, 0.05))
                x.key("Control_L", True)
                x.tap("p")  # on again
                x.key("Control_L", False)
                time.sleep(random.uniform(0.05, 0.1))
                pressed = now_ns()
                x.key("Up", True)
                delay = listener.first_sound_after(pressed, 400)
                x.key("Up", False)
                if delay is not None:
                    delays.append(delay)
                time.sleep(0.3)
                x.key("Control_L", True)
                x.tap("p")  # paused: silence again
                x.key("Control_L", False)
            if delays:
                table.add("key to sound after a %s silence (%.1f s, %d)" %
                          (label, silence, len(delays)),
                          "median %.1f ms, min %.1f, max %.1f" %
                          (statistics.median(delays), min(delays), max(delays)),
                          "report; the tick alone waits up to 50 ms")
        del origin
    finally:
        if listener:
            listener.stop()
        if game:
            game.stop()
        pulse.stop()


# --- Table --------------------------------------------------------------------------------


class Table:
    def __init__(self):
        self.rows = []

    def add(self, figure, measured, goal="", ok=None):
        verdict = "" if ok is None else ("met" if ok else "MISSED")
        self.rows.append((figure, measured, goal, verdict))

    def print(self):
        header = ("figure", "measured", "goal", "")
        widths = [max(len(r[i]) for r in self.rows + [header]) for i in range(4)]
        line = "  ".join("-" * w for w in widths)
        print(line)
        print("  ".join(h.ljust(w) for h, w in zip(header, widths)).rstrip())
        print(line)
        for r in self.rows:
            print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
        print(line)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--startup-runs", type=int, default=9)
    parser.add_argument("--presses", type=int, default=20)
    parser.add_argument("--taps", type=int, default=50)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    table = Table()

    log("frame costs (velmora-bench, median of 3 repetitions) ...")
    costs, counters = frame_costs(build)
    floor_real, floor_cpu = costs["BM_FloorClearAndPresent"]
    table.add("floor: clear + present 800x600", "%.3f ms cpu (%.3f real)" % (floor_cpu, floor_real),
              "", None)
    for name, label, goal in (("BM_PlayingFrame", "playing frame", 1.0),
                              ("BM_TitleFrame", "title frame", 2.0),
                              ("BM_HelpFrame", "help frame", 2.0)):
        real, cpu = costs[name]
        table.add(label, "%.3f ms cpu (%.3f real) = %.2f x floor" % (cpu, real, cpu / floor_cpu),
                  "<= %g ms" % goal, cpu <= goal)
    for name, label in (("BM_TickTitle", "title"), ("BM_TickPlaying", "game, level 1"),
                        ("BM_TickGameOver", "Game Over wait")):
        if name not in costs:
            table.add("tick, " + label, "not measured by this build")
            continue
        real, cpu = costs[name]
        c = counters[name]
        table.add("tick, " + label, "%.4f ms cpu; sends %.1f KB = %.4f x whole frames (%.0f KB)" %
                  (cpu, c["sent_bytes_per_tick"] / 1e3,
                   c["sent_bytes_per_tick"] / c["whole_bytes_per_tick"],
                   c["whole_bytes_per_tick"] / 1e3), "report")

    config = tempfile.mkdtemp(prefix="velmora-config-")
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER=AUDIO_DRIVER,
               XDG_CONFIG_HOME=config)
    x = XDisplay(display)
    try:
        log("start-up, %d runs ..." % args.startup_runs)
        load_before = os.getloadavg()[0]
        runs = startup_runs(build, env, args.startup_runs)
        firsts = [r["first"] for r in runs]
        med = statistics.median(firsts)
        table.add("start to first frame (median of %d)" % len(runs),
                  "%.1f ms (min %.1f, max %.1f)" % (med, min(firsts), max(firsts)),
                  "<= 150 ms", med <= 150)
        phase = {k: statistics.median(r[k] for r in runs) for k in runs[0]}
        shown = [r["shown"] for r in runs]
        table.add("time to the window (shown, median of %d)" % len(runs),
                  "%.1f ms (min %.1f, max %.1f)" % (statistics.median(shown), min(shown),
                                                    max(shown)), "report")
        table.add("  of which: exec + libraries loaded", "%.1f ms" % phase["loaded"])
        table.add("  window made", "at %.1f ms" % phase["window"])
        table.add("  window shown, event loop starts", "at %.1f ms" % phase["shown"])
        table.add("  the event loop's last wait before it ended", "at %.1f ms" % phase["tick_at"])
        table.add("  first frame drawn and presented",
                  "in %.1f ms (%.1f ms processor)" % (phase["tick"], phase["tick_processor"]))
        table.add("  of which fontconfig start", "%.1f ms" % phase["fontconfig"])
        table.add("  processor time of the process until the first frame",
                  "%.1f ms" % phase["processor"])

        log("title screen, 10 s ...")
        game = Game(build, env)
        try:
            origin = window_origin(env)
            time.sleep(1.5)
            a = x.grab(origin[0], origin[1], SURFACE_W, SURFACE_H)
            time.sleep(0.2)
            if changed_share(a, x.grab(origin[0], origin[1], SURFACE_W, SURFACE_H)) == 0:
                raise RuntimeError("the title screen does not move: no ticks?")
            title, title_x = share_over(game, 10, server=xvfb)
            add_shares(table, "processor, title screen (10 s)", title, title_x, 2.0)

            x.tap("F2")
            time.sleep(0.5)
            log("key to frame, %d arrow presses in a fresh game ..." % args.presses)
            moves = move_delays(x, origin, args.presses)

            log("game in progress, 10 s, a drop every 2 s ...")
            state = {"next": time.monotonic() + 1.0}

            def drop_now_and_then():
                if time.monotonic() >= state["next"]:
                    # Held over a tick so that the game's input sampling sees it.
                    x.key("space", True)
                    time.sleep(0.12)
                    x.key("space", False)
                    state["next"] = time.monotonic() + 2.0

            playing, playing_x = share_over(game, 10, during=drop_now_and_then, server=xvfb)
            add_shares(table, "processor, game in progress (10 s)", playing, playing_x, 1.0)
            hwm = game.status_kib("VmHWM")
            table.add("peak resident memory (VmHWM)",
                      "%.1f MB (%.1f MiB)" % (hwm * 1024 / 1e6, hwm / 1024), "<= 20 MB",
                      hwm * 1024 / 1e6 <= 20)
            pss = pss_kib(game.proc.pid)
            table.add("  proportional set size (PSS) now", "%.1f MB" % (pss * 1024 / 1e6),
                      "report")
            table.add("  mapped libraries", "%d" % len(mapped_libraries(game.proc.pid)),
                      "report")
            table.add("  resident now: anonymous / files / shared",
                      "%.1f / %.1f / %.1f MB" % tuple(game.status_kib(k) * 1024 / 1e6 for k in
                                                      ("RssAnon", "RssFile", "RssShmem")))

            log("key to frame, %d presses of F1 ..." % args.presses)
            delays, polls = key_delays(x, origin, args.presses)
            table.add("key to frame: arrow moves piece (%d)" % len(moves),
                      "median %.1f ms, min %.1f, max %.1f" %
                      (statistics.median(moves), min(moves), max(moves)),
                      "median <= 35 ms, max <= 55 ms",
                      statistics.median(moves) <= 35 and max(moves) <= 55)
            table.add("key to frame: F1 help on/off (%d)" % len(delays),
                      "median %.1f ms, min %.1f, max %.1f" %
                      (statistics.median(delays), min(delays), max(delays)), "report")
            table.add("  screen poll cost (resolution)",
                      "median %.2f ms" % statistics.median(polls), "report")
            log("taps within 10 ms, %d tries ..." % args.taps)
            taps = tap_moves(x, origin, args.taps)
            table.add("tap (released within 10 ms) moves the piece one cell",
                      "%d of %d" % (taps, args.taps), "100 %", taps == args.taps)

            log("drops until Game Over, then its wait, 20 s ...")
            wait_for_game_over(x, origin)
            over, over_x = share_over(game, 20, server=xvfb)
            add_shares(table, "processor, \"Game Over\" wait (20 s)", over, over_x, 0.3)
        finally:
            game.stop()
        sound_server(build, env, x, table)
    finally:
        x.close()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(config)

    unstripped, stripped = sizes(build)
    table.add("executable size", "%.2f MB unstripped, %.2f MB stripped" %
              (unstripped / 1e6, stripped / 1e6), "report")
    table.add("conditions", "Xvfb %s, no window manager, SDL_AUDIODRIVER=%s, %d cores" %
              (display, AUDIO_DRIVER, os.cpu_count()))
    table.add("  load average (1 min): at start-up runs, at end",
              "%.1f, %.1f" % (load_before, os.getloadavg()[0]))
    table.print()
    print("Frame goals are judged on processor time (steadier on a shared machine). Start-up runs")
    print("from the launch request to the first frame with more than one colour handed to SDL,")
    print("noted by a probe preloaded into the unchanged game; the first frame can only come one")
    print("50 ms tick after the timer starts. Processor shares are utime+stime of the whole")
    print("process over wall time; the X server's is that of the Xvfb started here, which serves")
    print("only the game. Both count in 10 ms steps: a 10 s share moves in steps of 0.1 %. Bytes")
    print("per tick are counted by the display on the headless path, the same code as the window's.")
    print("Key delays are measured by polling the window's pixels.")


if __name__ == "__main__":
    main()
