#!/usr/bin/env python3
"""How long the viewer takes from its start to the map of a records folder drawn.

  python3 tools/startratio/open_time.py --records DIR [--runs N] [--kept]
      [--build build/release] [--wm openbox] [--caption TEXT]

Starts its own Xvfb (1920x1080) and window manager, as start_ratio.py does,
then starts `tarnwick-map --records DIR` N times with settings of its own.
Each start is timed from just before the process is started to:
  - caption: the window's title names the folder's records (the caption of
    its cemetery.tsv, or TEXT), which it does once they are in use;
  - drawn: the first drawing of at least half the screen from then on, the
    window's panes painted with those records.
Without --kept every start has an empty cache directory of its own: the
first open after the files changed. With --kept they share one, filled by a
start that is not counted: the later opens, from the compiled form.

Prints each start's times and peak resident memory (VmHWM) two seconds
after it drew, then the medians. Needs what start_ratio.py needs.
"""
import argparse
import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from ctypes import POINTER, byref, c_int, c_ubyte, c_ulong

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from start_ratio import (SCREEN, Screen, XEvent, peak_resident_mb, start_window_manager,  # noqa: E402
                         start_xvfb, stop)


def caption_of(folder):
    path = os.path.join(folder, "cemetery.tsv")
    try:
        with open(path, encoding="utf-8-sig") as f:
            for line in f:
                key, _, value = line.rstrip("\r\n").partition("\t")
                if key == "caption":
                    return value
    except OSError:
        pass
    return None


class Titles:
    """The titles of the window manager's client windows."""

    def __init__(self, screen):
        self.s = screen
        x = screen.x
        x.XInternAtom.restype = c_ulong
        self.clients = x.XInternAtom(screen.dpy, b"_NET_CLIENT_LIST", 0)
        self.name = x.XInternAtom(screen.dpy, b"_NET_WM_NAME", 0)

    def _property(self, window, atom):
        kind, fmt, items, after = c_ulong(), c_int(), c_ulong(), c_ulong()
        data = POINTER(c_ubyte)()
        self.s.x.XGetWindowProperty(self.s.dpy, window, atom, 0, 4096, 0, 0, byref(kind),
                                    byref(fmt), byref(items), byref(after), byref(data))
        if not data:
            return fmt.value, b""
        size = items.value * (fmt.value // 8 if fmt.value != 32 else ctypes.sizeof(c_ulong))
        raw = ctypes.string_at(data, size)
        self.s.x.XFree(data)
        return fmt.value, raw

    def any_holds(self, text):
        fmt, raw = self._property(self.s.root, self.clients)
        step = ctypes.sizeof(c_ulong)
        for k in range(0, len(raw), step):
            window = int.from_bytes(raw[k:k + step], sys.byteorder)
            _, name = self._property(window, self.name)
            if text in name.decode("utf-8", "replace"):
                return True
        return False


def time_open(screen, titles, command, env, caption):
    """Milliseconds to the caption and to the drawing after it, and the VmHWM."""
    screen.drain()
    t0 = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        event = XEvent()
        seen = drawn = None
        last_look = t0
        large = []  # when drawings of half the screen came
        while time.monotonic() - t0 < 60 and drawn is None:
            while screen.x.XPending(screen.dpy):
                screen.x.XNextEvent(screen.dpy, byref(event))
                if event.type == screen.damage_notify:
                    area = event.damage.area
                    if area.width * area.height >= SCREEN[0] * SCREEN[1] // 2:
                        large.append(time.monotonic())
            if seen is None:
                look = time.monotonic()
                if titles.any_holds(caption):
                    seen = look
                    # A drawing since the last look may be the one.
                    large = [t for t in large if t >= last_look]
                last_look = look
            if seen is not None and large:
                drawn = large[0]
            time.sleep(0.003)
        if drawn is None:
            raise RuntimeError(f"{command[0]}: the records were not drawn within 60 s")
        time.sleep(2)
        return (seen - t0) * 1000, (max(drawn, seen) - t0) * 1000, peak_resident_mb(process.pid)
    finally:
        stop(process)
        time.sleep(0.3)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--records", required=True, help="the records folder to open")
    p.add_argument("--runs", type=int, default=7)
    p.add_argument("--kept", action="store_true", help="later opens, from the compiled form")
    p.add_argument("--build", default="build/release")
    p.add_argument("--wm", default="openbox")
    p.add_argument("--caption", help="default: the caption in the folder's cemetery.tsv")
    a = p.parse_args()
    viewer = os.path.join(a.build, "app", "tarnwick-map")
    if not os.access(viewer, os.X_OK):
        sys.exit(f"{viewer}: not built")
    caption = a.caption or caption_of(a.records)
    if not caption:
        sys.exit("no caption in the folder's cemetery.tsv; give --caption")
    wm_path = shutil.which(a.wm)
    if not wm_path:
        sys.exit(f"{a.wm}: not installed (Debian: apt-get install openbox)")
    command = [viewer, "--records", os.path.abspath(a.records)]

    xvfb, display = start_xvfb()
    wm = None
    work = tempfile.TemporaryDirectory()
    try:
        runtime = os.path.join(work.name, "runtime")
        os.mkdir(runtime, 0o700)
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(work.name, "config"),
                   XDG_CACHE_HOME=os.path.join(work.name, "cache-kept"))
        screen = Screen(display)
        titles = Titles(screen)
        wm = start_window_manager(screen, wm_path, env)
        # Not counted: fills the file cache, and with --kept the compiled form.
        time_open(screen, titles, command, env, caption)
        rows = []
        print(f"{'run':>4} {'caption ms':>10} {'drawn ms':>9} {'VmHWM MB':>9}")
        for i in range(a.runs):
            if not a.kept:
                env["XDG_CACHE_HOME"] = os.path.join(work.name, f"cache-{i}")
            row = time_open(screen, titles, command, env, caption)
            rows.append(row)
            print(f"{i + 1:>4} {row[0]:10.0f} {row[1]:9.0f} {row[2]:9.1f}", flush=True)
        median = [statistics.median(r[k] for r in rows) for k in range(3)]
        print(f"{'median':>4} {median[0]:10.0f} {median[1]:9.0f} {median[2]:9.1f}")
        print(f"{'least':>4} {min(r[0] for r in rows):10.0f} {min(r[1] for r in rows):9.0f}")
        screen.close()
        return 0
    finally:
        stop(wm)
        stop(xvfb)
        work.cleanup()


if __name__ == "__main__":
    sys.exit(main())
