# Asks the accessibility tree about the running program, pressing keys with xdotool.
import re
import subprocess
import sys
import time

import pyatspi

BOX = re.compile(r"^\d+ by \d+ at -?\d+, -?\d+$")


def wait(what, ask, seconds=60):
    end = time.time() + seconds
    while time.time() < end:
        found = ask()
        if found:
            return found
        time.sleep(0.5)
    sys.exit("not seen within %d s: %s" % (seconds, what))


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name and "brevora" in app.name.lower():
            return app
    return None


def nodes(node, depth=0):
    yield node
    if depth > 14:
        return
    for child in node:
        if child is not None:
            yield from nodes(child, depth + 1)


def canvas(app):
    for n in nodes(app):
        if n.getRoleName() == "canvas":
            return n
    return None


def selected_boxes(app):
    c = canvas(app)
    return [b for b in c if b is not None and BOX.match(b.description or "")] if c else []


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        time.sleep(0.4)


app = wait("the program on the accessibility bus", program)
window = wait("the document window", lambda: next((t for t in program() if t.name.startswith("Brevora - ")), None))
properties = wait("the property palette", lambda: next((t for t in program() if t.name == "Properties"), None))
if properties.getRoleName() not in ("frame", "window"):
    sys.exit("the property palette is a %s, not a window" % properties.getRoleName())

xid = subprocess.run(["xdotool", "search", "--name", "^Brevora - "], capture_output=True, text=True).stdout.split()
if not xid:
    sys.exit("no document window on the screen")
subprocess.run(["xdotool", "windowfocus", "--sync", xid[0]], check=True)
time.sleep(1)
keys("Tab")
first = wait("a selected box after Tab", lambda: selected_boxes(program()), 20)
if len(first) != 1:
    sys.exit("one box selected, not %d" % len(first))
name, description = first[0].name, first[0].description
extents = first[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
print("after Tab:", first[0].getRoleName(), repr(name), repr(description), extents.width, extents.height)
if not name or extents.width <= 0 or extents.height <= 0:
    sys.exit("the selected box has no name or no extents")
keys("Tab")
second = wait("the next box after Tab", lambda: [b for b in selected_boxes(program()) if (b.name, b.description) != (name, description)], 20)
print("after Tab:", second[0].getRoleName(), repr(second[0].name), repr(second[0].description))
keys("Escape")
wait("no box selected after Escape", lambda: not selected_boxes(program()), 20)
print("ok")
