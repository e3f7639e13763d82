#!/usr/bin/python3
"""Reads the viewer's accessible tree over AT-SPI, as a screen reader does,
and drives it with xdotool; exits non-zero when what it reads is wrong.

  read-tree.py DUMP_FILE

Needs DISPLAY and DBUS_SESSION_BUS_ADDRESS of a session with the AT-SPI
registry, and the viewer running there.
"""
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def pump(seconds):
    """Lets events arrive for a while."""
    ctx = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while ctx.iteration(False):
            pass
        time.sleep(0.02)


def children(acc):
    acc.clear_cache()
    return [acc.get_child_at_index(i) for i in range(acc.get_child_count())]


def walk(acc, depth=0, limit=12):
    yield acc, depth
    if depth >= limit:
        return
    for c in children(acc):
        if c is not None:
            yield from walk(c, depth + 1, limit)


def find(root, role=None, name=None, pred=None):
    for acc, _ in walk(root):
        if role and acc.get_role_name() != role:
            continue
        if name is not None and acc.get_name() != name:
            continue
        if pred and not pred(acc):
            continue
        return acc
    return None


def state(acc, st):
    acc.clear_cache()
    return acc.get_state_set().contains(st)


def xdo(*args):
    subprocess.run(["xdotool", *args], check=True)


def wait_for(get, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        got = get()
        if got:
            return got
        pump(0.2)
    return None


def viewer_app():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app is not None and "tarnwick" in (app.get_name() or "").lower():
            return app
    return None


def main_window(app):
    # The window titled with the cemetery's caption, whatever its role.
    for w in children(app):
        if w is not None and w.get_role_name() != "dialog" and find(w, name="Detail map"):
            return w
    return None


def dump(root, out):
    lines = []
    for acc, depth in walk(root):
        role = acc.get_role_name()
        # The list's rows and the records stay out of the dump, but for one.
        if depth > 0 and role in ("list item", "table cell") and lines and lines[-1].strip().startswith(role):
            continue
        desc = acc.get_description() or ""
        line = "  " * depth + f"{role}: {acc.get_name()!r}" + (f" — {desc!r}" if desc else "")
        lines.append(line)
    text = "\n".join(lines) + "\n"
    out.write(text)
    return text


def main():
    dump_path = sys.argv[1]
    Atspi.init()
    heard = []

    def on_event(e):
        try:
            heard.append((e.type, e.source.get_role_name(), e.source.get_name() or "",
                          e.source.get_description() or ""))
        except GLib.Error:
            pass

    listener = Atspi.EventListener.new(on_event)
    for ev in ("object:state-changed:focused", "focus:",
               "object:property-change:accessible-name",
               "object:property-change:accessible-description"):
        listener.register(ev)

    app = wait_for(viewer_app)
    check(app is not None, "the viewer is on the AT-SPI bus")
    if app is None:
        return 1
    win = wait_for(lambda: main_window(app))
    check(win is not None, "its main window is in the tree")
    if win is None:
        return 1

    # The main window's controls by name.
    expected = [
        ("push button", "Search Cemetery Records"),
        ("push button", "Find"),
        ("push button", "Print List and Maps"),
        ("push button", "Clear List"),
        ("push button", "Zoom In"),
        ("push button", "Zoom Out"),
        ("push button", "About"),
        ("slider", "Zoom"),
        ("list", "People list"),
        ("canvas", "Detail map"),
        (None, "Cemetery map"),
    ]
    for role, name in expected:
        check(find(win, role=role, name=name) is not None, f"a {role or 'control'} named {name!r}")
    # Nothing a user can operate is read without a name.
    controls = {"push button", "slider", "scroll bar", "list", "text", "check box",
                "radio button", "combo box", "spin button"}
    unnamed = [acc.get_role_name() for acc, _ in walk(win)
               if acc.get_role_name() in controls and state(acc, Atspi.StateType.SHOWING)
               and not acc.get_name()]
    check(not unnamed, f"every control shown has a name (unnamed: {unnamed})")

    detail = find(win, role="canvas", name="Detail map")
    if detail is None:
        return 1
    pattern = re.compile(r"^Detail map, \d+ graves? shown, \d+ listed$")
    desc = detail.get_description()
    check(bool(pattern.match(desc or "")), f"the detail map's description reads {desc!r}")

    # Focus the detail map by a click on open ground near its middle, then step
    # by keyboard. Where the records and the font's size put a grave under the
    # spot, the click offers its people in a dialog: Escape closes it, and the
    # next spot is tried.
    ext = detail.get_extents(Atspi.CoordType.SCREEN)
    focused = None
    for fx, fy in ((0.5, 0.5), (0.3, 0.5), (0.7, 0.5), (0.5, 0.25), (0.5, 0.75)):
        xdo("mousemove", str(ext.x + int(ext.width * fx)), str(ext.y + int(ext.height * fy)),
            "click", "1")
        xdo("mousemove", "1", "1")
        focused = wait_for(lambda: state(detail, Atspi.StateType.FOCUSED), 3)
        if focused is not None:
            break
        xdo("key", "Escape")
        pump(0.5)
    check(focused is not None, "the detail map takes the focus")
    heard.clear()
    xdo("key", "Tab")
    pump(0.5)
    xdo("key", "Tab")
    pump(1.0)

    grave = wait_for(lambda: find(detail, role="list item",
                                  pred=lambda a: state(a, Atspi.StateType.FOCUSED)), 5)
    check(grave is not None, "after two Tabs a grave inside the detail map has the focus")
    if grave is None:
        return 1
    who = grave.get_name()
    check(bool(who), f"the grave reads {who!r}")
    check((grave.get_description() or "").startswith("grave 2 of "),
          f"and {grave.get_description()!r}")
    told = [h for h in heard if h[1] == "list item" and "focused" in h[0] or h[0].startswith("focus:")]
    check(any(h[2] == who for h in told), "its focus was announced with its name")

    # Enter on a grave with somebody under it: the People Information dialog.
    for _ in range(60):
        if who and not who.endswith(", nobody recorded"):
            break
        xdo("key", "Tab")
        pump(0.4)
        grave = find(detail, role="list item", pred=lambda a: state(a, Atspi.StateType.FOCUSED))
        who = grave.get_name() if grave else ""
    heard.clear()
    xdo("key", "Return")
    dialog = wait_for(lambda: find(app, role="dialog", name="People Information"), 5)
    check(dialog is not None, "Enter opens the People Information dialog")
    if dialog is not None:
        lines = [line.strip() for line in (dialog.get_description() or "").split("\n")]
        check("; ".join(lines) == who, "the dialog describes who lies there")
        xdo("key", "Return")  # Add To List
        pump(1.0)

    # The people list now holds them; a row reads name, years and grave.
    plist = find(win, role="list", name="People list")
    row = wait_for(lambda: find(plist, role="list item"), 5) if plist else None
    check(row is not None, "the people list has a row")
    if row is not None:
        text = row.get_name()
        # The grave reads its key first ("Grave R21-030"), then its people.
        first = who.split("; ")[1] if who.startswith("Grave ") else who.split("; ")[0]
        check(text.startswith(first) and text.endswith("grave on the map"),
              f"the row reads {text!r}")
    # The map's words follow the list, and the change is announced.
    pump(1.0)
    desc = detail.get_description()
    check(bool(re.search(r", [1-9]\d* listed$", desc or "")), f"the detail map now reads {desc!r}")
    check(any(h[0].endswith("accessible-description") and h[3] == desc for h in heard),
          "the change of the map's description was announced")

    with open(dump_path, "w") as out:
        text = dump(win, out)
    print("---- the main window's accessible tree ----")
    print(text, end="")
    print("----")
    print(f"{len(failures)} failed" if failures else "all read as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
