#!/usr/bin/python3
"""Measures velmora beside its peers, each program on a fresh Xvfb, in interleaved rounds.

scripts/bench-peers.sh installs the peers, builds velmora and calls this. For each program and
round: the time from the launch to its window being shown, its own and the X server's
processor share (utime + stime from /proc) over some seconds of the start screen and of a
game left to run by itself, its peak resident memory (VmHWM) and its proportional set size
(PSS, shared pages divided) in the game. The median of the rounds
is printed, with velmora's ratio to the best peer in each column.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figures  # noqa: E402  (the X helpers and the processor clock)


def programs(build):
    return {
        "velmora": {"cmd": [os.path.join(build, "app", "velmora")], "window": "^Velmora$",
                    "start": ["F2"]},
        # The play button (window pixels); its tooltip goes when the pointer leaves.
        "quadrapassel": {"cmd": ["/usr/games/quadrapassel"], "window": "^Quadrapassel$",
                         "start": [(492, 536)]},
        # New Game, then the game type from Demo to Classic, then Start Game.
        "ltris": {"cmd": ["/usr/games/ltris"], "window": "^LTris$",
                  "start": ["Down", "Return", "Down", "Down", "Down", "Down", "Down", "Right",
                            "Up", "Up", "Up", "Up", "Return"]},
        "kblocks": {"cmd": ["/usr/games/kblocks"], "window": "KBlocks", "start": ["ctrl+n"]},
        # Not a game: the least an SDL program pays to send the title screen's usual load.
        "floor": {"cmd": [os.path.join(build, "bench", "probe", "velmora-present-floor")],
                  "window": "^velmora-present-floor$", "start": []},
    }


LABELS = {"velmora": "velmora", "quadrapassel": "GNOME Quadrapassel", "ltris": "LTris",
          "kblocks": "KDE KBlocks", "floor": "SDL floor (the title's sends, nothing drawn)"}


def find_window(env, name):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=env,
                         capture_output=True, text=True)
    ids = out.stdout.split()
    return ids[0] if ids else None


def press(env, wid, actions):
    """Keys by name, or clicks at (x, y) of the window."""
    for a in actions:
        if isinstance(a, tuple):
            subprocess.run(["xdotool", "mousemove", "--window", wid, str(a[0]), str(a[1]),
                            "click", "1", "mousemove", "1020", "765"], env=env, check=True)
        else:
            subprocess.run(["xdotool", "key", a], env=env, check=True)
        time.sleep(0.3)


def measure(prog, seconds, home):
    xvfb, display = figures.start_xvfb()
    env = dict(os.environ, DISPLAY=display, HOME=home, XDG_CONFIG_HOME=home + "/config",
               XDG_DATA_HOME=home + "/data", XDG_CACHE_HOME=home + "/cache",
               SDL_AUDIODRIVER="dummy", GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1")
    proc = None
    try:
        launched = figures.now_ns()
        proc = subprocess.Popen(prog["cmd"], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        wid = None
        while wid is None:
            if proc.poll() is not None:
                raise RuntimeError("%s ended at start" % prog["cmd"][0])
            if figures.now_ns() - launched > 30e9:
                raise RuntimeError("%s showed no window within 30 s" % prog["cmd"][0])
            wid = find_window(env, prog["window"])
            if wid is None:
                time.sleep(0.005)
        window_ms = (figures.now_ns() - launched) / 1e6
        subprocess.run(["xdotool", "windowfocus", "--sync", wid], env=env, check=True)
        time.sleep(2)

        class Game:
            pass
        game = Game()
        game.proc = proc
        start = figures.share_over(game, seconds, server=xvfb)
        press(env, wid, prog["start"])
        time.sleep(1)
        playing = figures.share_over(game, seconds, server=xvfb)
        with open("/proc/%d/status" % proc.pid) as f:
            hwm = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
        pss = figures.pss_kib(proc.pid)
        return {"window": window_ms, "own_start": start[0], "own_game": playing[0],
                "x_start": start[1], "x_game": playing[1],
                "total_start": start[0] + start[1], "total_game": playing[0] + playing[1], "memory": hwm * 1024 / 1e6,
                "pss": pss * 1024 / 1e6}
    finally:
        if proc is not None and proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        xvfb.terminate()
        xvfb.wait()


COLUMNS = [("window", "window time", "%.0f ms"),
           ("own_start", "own CPU, start screen", "%.2f %%"),
           ("own_game", "own CPU, in a game", "%.2f %%"),
           ("x_start", "X server CPU, start screen", "%.2f %%"),
           ("x_game", "X server CPU, in a game", "%.2f %%"),
           ("total_start", "own + X, start screen", "%.2f %%"),
           ("total_game", "own + X, in a game", "%.2f %%"),
           ("memory", "peak memory", "%.1f MB"),
           ("pss", "PSS in a game", "%.1f MB")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--peers", nargs="+", default=["quadrapassel", "ltris"])
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=15)
    parser.add_argument("--floor", action="store_true",
                        help="also measure the SDL floor under the start screen's figure")
    args = parser.parse_args()
    table = programs(os.path.abspath(args.build))
    # The floor is measured like a program but is no peer: the ratios leave it out.
    names = ["velmora"] + args.peers + (["floor"] if args.floor else [])
    results = {n: [] for n in names}
    load = [os.getloadavg()[0]]
    for r in range(args.rounds):
        # Interleaved: each round starts with another program.
        order = names[r % len(names):] + names[:r % len(names)]
        for name in order:
            figures.log("round %d of %d: %s ..." % (r + 1, args.rounds, name))
            home = tempfile.mkdtemp(prefix="velmora-peers-")
            try:
                results[name].append(measure(table[name], args.seconds, home))
            finally:
                shutil.rmtree(home, ignore_errors=True)
    load.append(os.getloadavg()[0])

    medians = {n: {k: statistics.median(m[k] for m in results[n]) for k, _, _ in COLUMNS}
               for n in names}
    print("| program | " + " | ".join(label for _, label, _ in COLUMNS) + " |")
    print("|---" * (len(COLUMNS) + 1) + "|")
    for n in names:
        print("| %s | " % LABELS[n] + " | ".join(fmt % medians[n][k] for k, _, fmt in COLUMNS) +
              " |")
    ratios = []
    for k, _, _ in COLUMNS:
        best = min(medians[p][k] for p in args.peers)
        ratios.append("%.2f" % (medians["velmora"][k] / best) if best > 0 else
                      "- (best peer 0)")
    print("| velmora / best peer | " + " | ".join(ratios) + " |")
    print()
    print("Median of %d interleaved rounds, %g s per figure, each program on a fresh Xvfb "
          "(1024x768x24, no window manager); CPU in %% of one core. A game is left to run by "
          "itself. Load average (1 min) at start and end: %.1f, %.1f on %d cores." %
          (args.rounds, args.seconds, load[0], load[1], os.cpu_count()))
    if args.floor:
        print("The SDL floor wakes from SDL's event wait every 50 ms and sends about 85 000 "
              "pixels in 15 rectangles, as the start screen does, drawing nothing; its \"game\" "
              "columns repeat the same load.")


if __name__ == "__main__":
    main()
