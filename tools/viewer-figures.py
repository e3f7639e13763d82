#!/usr/bin/env python3
"""The viewer's process-level figures under Xvfb at 1920x1080.

  tools/viewer-figures.py [--runs N] [--viewer build/release/app/tarnwick-map]

For each run: starts its own Xvfb, starts the viewer, and reports
  first_paint_ms  from just before the viewer is started to the moment Qt
                  starts painting and flushing the main window for the first
                  time (Qt's own "qt.widgets.painting" log, stamped with the
                  monotonic clock the script reads too);
  mapped_ms       from the same start until xdotool sees the window mapped
                  (polled every few milliseconds, each poll a few more);
  hwm_start_mb    peak resident memory (VmHWM) once the window has settled;
  hwm_used_mb     VmHWM after some use: drags on the detail map and the
                  overview, clicks on the zoom bar.
Then closes the viewer and Xvfb by their process ids. Prints the medians.
"""
import argparse
import os
import random
import re
import statistics
import subprocess
import sys
import threading
import time

PAINT = re.compile(r"^\s*(\d+\.\d+)\|qt\.widgets\.painting\|Painting and flushing dirty top level")


def hwm_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def xdo(display, *args):
    return subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": display},
                          capture_output=True, text=True, timeout=20)


def one_run(viewer):
    display = f":{random.randint(200, 900)}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    app = None
    try:
        for _ in range(100):
            if xdo(display, "getmouselocation").returncode == 0:
                break
            time.sleep(0.05)
        env = {**os.environ, "DISPLAY": display, "QT_QPA_PLATFORM": "xcb",
               "QT_LOGGING_RULES": "qt.widgets.painting=true",
               "QT_MESSAGE_PATTERN": "%{time boot}|%{category}|%{message}"}
        first_paint = []

        def read(stream):
            for line in stream:
                if not first_paint:
                    m = PAINT.match(line)
                    if m:
                        first_paint.append(float(m.group(1)))

        t0 = time.monotonic()
        app = subprocess.Popen([viewer], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
        threading.Thread(target=read, args=(app.stderr,), daemon=True).start()
        # Polled by hand: xdotool's own --sync waits half a second a try.
        while True:
            found = xdo(display, "search", "--onlyvisible", "--name", "Upper Tarnwick")
            if found.stdout.split() or time.monotonic() - t0 > 20:
                break
            time.sleep(0.005)
        mapped = (time.monotonic() - t0) * 1000
        wid = found.stdout.split()[0]
        time.sleep(1.5)
        hwm_start = hwm_mb(app.pid)
        # Some use: drag the detail map about, drag the overview's rectangle,
        # step the zoom bar.
        for x, y in [(900, 500), (1500, 600)]:
            xdo(display, "mousemove", "--sync", str(x), str(y), "mousedown", "1")
            for i in range(20):
                xdo(display, "mousemove", str(x - 10 * i), str(y - 5 * i))
            xdo(display, "mouseup", "1")
        xdo(display, "mousemove", "--sync", "1000", "1068", "click", "--repeat", "10", "1")
        time.sleep(1)
        hwm_used = hwm_mb(app.pid)
        xdo(display, "windowclose", wid)
        try:
            app.wait(timeout=5)
        except subprocess.TimeoutExpired:
            app.kill()
        if not first_paint:
            raise RuntimeError("no paint of the main window was logged")
        return {"first_paint_ms": (first_paint[0] - t0) * 1000, "mapped_ms": mapped,
                "hwm_start_mb": hwm_start, "hwm_used_mb": hwm_used}
    finally:
        if app and app.poll() is None:
            app.kill()
        xvfb.terminate()
        xvfb.wait()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--viewer", default="build/release/app/tarnwick-map")
    a = p.parse_args()
    runs = []
    for i in range(a.runs):
        r = one_run(a.viewer)
        runs.append(r)
        print(f"run {i + 1}: " + ", ".join(f"{k} {v:.1f}" for k, v in r.items()), flush=True)
    print("median: " + ", ".join(f"{k} {statistics.median(r[k] for r in runs):.1f}"
                                  for k in runs[0]))


if __name__ == "__main__":
    sys.exit(main())
