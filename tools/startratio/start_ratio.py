#!/usr/bin/env python3
"""How much later the viewer's window first paints than a bare Qt window's.

  python3 tools/startratio/start_ratio.py [--rounds N] [--build build/release]
      [--wm openbox] [--max-ratio 1.25] [-- VIEWER-ARGUMENTS...]

Starts its own Xvfb (1920x1080) and a window manager on it (openbox unless
--wm names another; the bare window needs one to be maximised), then starts
the bare window (tools/startratio/BareWindow.cpp, a QMainWindow shown
maximised) and the viewer one after the other, N rounds, the first of the
two changing each round. Each start is timed from just before the process
is started to the moment the X server is given the window's first paint:
the X DAMAGE extension reports every drawing on the screen, and the first
drawn rectangle of at least half the screen is the window's content (the
window manager's frame is drawn in thin strips). One start of each, not
counted, comes first to fill the file cache.

Prints per round both times, their ratio and the viewer's peak resident
memory (VmHWM) half a second after its paint, then the medians; with
--max-ratio, exits 1 when the median ratio is above it.

Needs Python 3, Xvfb, libX11 and libXdamage (Debian: python3 xvfb libx11-6
libxdamage1) and a window manager (openbox). Every process it starts is
stopped by its process id.
"""
import argparse
import ctypes
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from ctypes import (POINTER, Structure, Union, byref, c_char_p, c_int, c_long, c_short,
                    c_ubyte, c_ulong, c_ushort, c_void_p)

SCREEN = (1920, 1080)


class XRectangle(Structure):
    _fields_ = [("x", c_short), ("y", c_short), ("width", c_ushort), ("height", c_ushort)]


class XDamageNotifyEvent(Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int),
                ("display", c_void_p), ("drawable", c_ulong), ("damage", c_ulong),
                ("level", c_int), ("more", c_int), ("timestamp", c_ulong),
                ("area", XRectangle), ("geometry", XRectangle)]


class XEvent(Union):
    _fields_ = [("type", c_int), ("damage", XDamageNotifyEvent), ("pad", c_long * 24)]


class Screen:
    """A connection to the X server that sees every drawing on its screen."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xd = ctypes.CDLL("libXdamage.so.1")
        x, xd = self.x, self.xd
        x.XOpenDisplay.restype = c_void_p
        x.XOpenDisplay.argtypes = [c_char_p]
        x.XDefaultRootWindow.restype = c_ulong
        x.XDefaultRootWindow.argtypes = [c_void_p]
        x.XPending.argtypes = [c_void_p]
        x.XNextEvent.argtypes = [c_void_p, POINTER(XEvent)]
        x.XConnectionNumber.argtypes = [c_void_p]
        x.XSync.argtypes = [c_void_p, c_int]
        x.XInternAtom.restype = c_ulong
        x.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
        x.XGetWindowProperty.argtypes = [
            c_void_p, c_ulong, c_ulong, c_long, c_long, c_int, c_ulong, POINTER(c_ulong),
            POINTER(c_int), POINTER(c_ulong), POINTER(c_ulong), POINTER(POINTER(c_ubyte))]
        x.XFree.argtypes = [c_void_p]
        x.XCloseDisplay.argtypes = [c_void_p]
        xd.XDamageQueryExtension.argtypes = [c_void_p, POINTER(c_int), POINTER(c_int)]
        xd.XDamageCreate.restype = c_ulong
        xd.XDamageCreate.argtypes = [c_void_p, c_ulong, c_int]
        self.dpy = x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open display {display}")
        self.root = x.XDefaultRootWindow(self.dpy)
        event_base, error_base = c_int(), c_int()
        if not xd.XDamageQueryExtension(self.dpy, byref(event_base), byref(error_base)):
            raise RuntimeError("the X server has no DAMAGE extension")
        self.damage_notify = event_base.value  # XDamageNotify is event 0
        xd.XDamageCreate(self.dpy, self.root, 0)  # XDamageReportRawRectangles
        x.XSync(self.dpy, 0)
        self.fd = x.XConnectionNumber(self.dpy)

    def drain(self):
        self.x.XSync(self.dpy, 0)
        event = XEvent()
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, byref(event))

    def wait_for_large_drawing(self, min_area, timeout_s):
        """The monotonic time at which a drawn rectangle of min_area came."""
        event = XEvent()
        end = time.monotonic() + timeout_s
        while time.monotonic() < end:
            select.select([self.fd], [], [], 0.05)
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, byref(event))
                if event.type == self.damage_notify:
                    area = event.damage.area
                    if area.width * area.height >= min_area:
                        return time.monotonic()
        return None

    def has_window_manager(self):
        atom = self.x.XInternAtom(self.dpy, b"_NET_SUPPORTING_WM_CHECK", 0)
        kind, fmt, items, after = c_ulong(), c_int(), c_ulong(), c_ulong()
        data = POINTER(c_ubyte)()
        self.x.XGetWindowProperty(self.dpy, self.root, atom, 0, 1, 0, 0, byref(kind), byref(fmt),
                                  byref(items), byref(after), byref(data))
        if data:
            self.x.XFree(data)
        return items.value > 0

    def close(self):
        self.x.XCloseDisplay(self.dpy)


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
                            pass_fds=[write_end], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        xvfb.wait()
        raise RuntimeError("Xvfb did not start")
    return xvfb, f":{number}"


def stop(process):
    if process and process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def peak_resident_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return float("nan")


def start_window_manager(screen, path, env):
    """Starts the window manager at path on the screen; waits until it runs."""
    wm = subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    end = time.monotonic() + 10
    while not screen.has_window_manager():
        if time.monotonic() > end or wm.poll() is not None:
            stop(wm)
            raise RuntimeError(f"{os.path.basename(path)} did not start")
        time.sleep(0.05)
    return wm


def time_start(screen, command, env):
    """Milliseconds from the process's start to its first paint, and its VmHWM."""
    screen.drain()
    t0 = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        painted = screen.wait_for_large_drawing(SCREEN[0] * SCREEN[1] // 2, 30)
        if painted is None:
            raise RuntimeError(f"{command[0]}: no window painted within 30 s")
        time.sleep(0.5)
        return (painted - t0) * 1000, peak_resident_mb(process.pid)
    finally:
        stop(process)
        # The closed window's place is drawn again; let that pass.
        time.sleep(0.2)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--rounds", type=int, default=10)
    p.add_argument("--build", default="build/release", help="the build tree of both programs")
    p.add_argument("--viewer", help="default: BUILD/app/tarnwick-map")
    p.add_argument("--bare", help="default: BUILD/tools/startratio/tarnwick-bare-window")
    p.add_argument("--wm", default="openbox", help="the window manager to run")
    p.add_argument("--max-ratio", type=float, help="exit 1 when the median ratio is above this")
    p.add_argument("viewer_args", nargs="*", help="given to the viewer (after --)")
    a = p.parse_args()
    viewer = [a.viewer or os.path.join(a.build, "app", "tarnwick-map"), *a.viewer_args]
    bare = [a.bare or os.path.join(a.build, "tools", "startratio", "tarnwick-bare-window")]
    for program in (viewer[0], bare[0]):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program}: not built")
    wm_path = shutil.which(a.wm)
    if not wm_path:
        sys.exit(f"{a.wm}: not installed (Debian: apt-get install openbox)")

    xvfb, display = start_xvfb()
    wm = None
    runtime = tempfile.TemporaryDirectory()
    os.chmod(runtime.name, 0o700)
    try:
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime.name)
        # Settings and cache of its own: a folder the user's viewer remembers would be opened
        # at every start, and timed with it.
        env.update(XDG_CONFIG_HOME=os.path.join(runtime.name, "config"),
                   XDG_CACHE_HOME=os.path.join(runtime.name, "cache"))
        screen = Screen(display)
        wm = start_window_manager(screen, wm_path, env)
        time_start(screen, bare, env)
        time_start(screen, viewer, env)
        rows = []
        print(f"{'round':>5} {'bare ms':>8} {'viewer ms':>9} {'ratio':>6} {'viewer MB':>9}")
        for i in range(a.rounds):
            if i % 2 == 0:
                b, _ = time_start(screen, bare, env)
                v, mb = time_start(screen, viewer, env)
            else:
                v, mb = time_start(screen, viewer, env)
                b, _ = time_start(screen, bare, env)
            rows.append((b, v, v / b, mb))
            print(f"{i + 1:>5} {b:8.1f} {v:9.1f} {v / b:6.2f} {mb:9.1f}", flush=True)
        median = [statistics.median(r[k] for r in rows) for k in range(4)]
        print(f"{'median':>5} {median[0]:8.1f} {median[1]:9.1f} {median[2]:6.2f} {median[3]:9.1f}")
        # On a busy machine the least times are the steadier figures.
        least = [min(r[k] for r in rows) for k in (0, 1)]
        print(f"{'least':>5} {least[0]:8.1f} {least[1]:9.1f} {least[1] / least[0]:6.2f}")
        screen.close()
        if a.max_ratio is not None and median[2] > a.max_ratio:
            print(f"the median ratio {median[2]:.2f} is above {a.max_ratio}")
            return 1
        return 0
    finally:
        stop(wm)
        stop(xvfb)
        runtime.cleanup()


if __name__ == "__main__":
    sys.exit(main())
