#!/usr/bin/python3
"""The window on screens of every size and at every scale, under a real
window manager (openbox): its frame at its designed place and outer size
(192,114 696 x 480 at scale 1) where they fit the screen; where the outer
size does not fit at the desktop's scale, drawn at the largest scale, down
to 1, at which it does; else moved and, if it must be, shrunk the least that
puts all of it on the screen, again when the screen changes size (xrandr);
and over AT-SPI the window and "Nouveau calcul" reported where they are
drawn, in the screen's pixels.

    A11Y_SESSION_SCREEN=1920x1080x24 scripts/a11y-session jeu/tests/placement_test.py BUILD/KALMENO

The places come from the X server (xwininfo, _NET_FRAME_EXTENTS).
"""

import math
import os
import re
import shutil
import subprocess
import sys
import unittest
from pathlib import Path

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from started import run, start, wait_until  # noqa: E402

PROGRAM = None
# "Nouveau calcul" in the window's client area, at scale 1 (TForm1.ui).
BUTTON = (96, 24, 113, 33)

# Screen, Xft.dpi, QT_SCALE_FACTOR, the scale they make, and the frame
# expected in the screen's pixels: x, y, width, height.
CASES = [
    ("1024x768", None, None, 1, (192, 114, 696, 480)),
    ("800x600", None, None, 1, (104, 114, 696, 480)),
    ("640x480", None, None, 1, (0, 0, 640, 480)),
    ("1366x768", 144, None, 1.5, (288, 48, 1044, 720)),
    ("1024x768", 120, None, 1.25, (154, 142, 870, 600)),
    ("1280x1024", None, "1.25", 1.25, (240, 142, 870, 600)),
    ("1280x1024", None, "1.5", 1.5, (236, 171, 1044, 720)),
    ("1920x1080", None, "2", 2, (384, 120, 1392, 960)),
    # A 200 % desktop on a small screen: drawn smaller, whole.
    ("1366x768", 192, None, 1.59375, (257, 2, 1109, 765)),
    ("1366x768", None, "2", 1.59375, (257, 2, 1109, 765)),
    ("1024x768", 192, None, 1.46875, (1, 62, 1022, 705)),
    ("800x600", 192, None, 1.140625, (6, 52, 794, 548)),
]


OUTPUT = None


def set_screen(size):
    run("xrandr", "--output", OUTPUT, "--mode", size)
    wait_until(f"the screen at {size}", lambda: (f"dimensions:    {size} " in run("xdpyinfo"), size))


def frame_of(window):
    """The frame of X window `window`, and its client area."""
    info = run("xwininfo", "-id", window)
    x, y, w, h = (int(re.search(p + r":\s+(-?\d+)", info).group(1))
                  for p in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    extents = run("xprop", "-id", window, "_NET_FRAME_EXTENTS")
    if "=" not in extents:
        return None, (x, y, w, h)
    left, right, top, bottom = (int(v) for v in extents.split("=")[1].split(","))
    return (x - left, y - top, w + left + right, h + top + bottom), (x, y, w, h)


def near(a, b, tolerance):
    return a is not None and all(abs(p - q) <= tolerance for p, q in zip(a, b))


def rect(r):
    return (r.x, r.y, r.width, r.height)


class Placement(unittest.TestCase):

    def start(self, xft_dpi, scale_factor):
        if xft_dpi:
            run("xrdb", "-merge", input=f"Xft.dpi: {xft_dpi}\n")
        else:
            run("xrdb", "-remove")
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        env.pop("QT_SCALE_FACTOR", None)
        if scale_factor:
            env["QT_SCALE_FACTOR"] = scale_factor
        return start(PROGRAM, env, self.addCleanup)

    def check(self, what, window, accessible, scale, expected):
        # Qt places and sizes the window in whole device-independent pixels,
        # and the frame's own 1 px edges are halves of one at scale 2.
        tolerance = max(2, math.ceil(2 * scale))
        frame = wait_until(f"{what}: the frame at {expected}",
                           lambda: (near(frame_of(window)[0], expected, tolerance), frame_of(window)[0]))
        client = frame_of(window)[1]
        print(f"{what}: frame {frame}, client area {client}", flush=True)
        drawn = tuple(round(v * scale) for v in BUTTON)
        drawn = (client[0] + drawn[0], client[1] + drawn[1], drawn[2], drawn[3])
        # The window manager and Qt settle the size in turn: polled.
        reported = wait_until(f"{what}: the window reported where it is drawn, {client}",
                              lambda: (near(rect(accessible.get_extents(Atspi.CoordType.SCREEN)), client, 1),
                                       rect(accessible.get_extents(Atspi.CoordType.SCREEN))))
        button = next(accessible.get_child_at_index(i) for i in range(accessible.get_child_count())
                      if accessible.get_child_at_index(i).get_name() == "Nouveau calcul")
        in_window = (drawn[0] - client[0], drawn[1] - client[1], drawn[2], drawn[3])
        centre = (drawn[0] + drawn[2] // 2, drawn[1] + drawn[3] // 2)

        def answers():
            at = accessible.get_accessible_at_point(*centre, Atspi.CoordType.SCREEN)
            found = (rect(button.get_extents(Atspi.CoordType.SCREEN)),
                     rect(button.get_extents(Atspi.CoordType.WINDOW)),
                     at.get_name() if at else None)
            return near(found[0], drawn, 2) and near(found[1], in_window, 2) \
                and found[2] == "Nouveau calcul", found
        wait_until(f"{what}: \"Nouveau calcul\" reported where it is drawn, {drawn} on the screen, {in_window} "
                   f"in the window, and found at {centre} (screen, window, what is found there)", answers)
        print(f"{what}: window reported at {reported}, \"Nouveau calcul\" at {drawn}", flush=True)

    def test_every_screen_and_scale(self):
        for size, xft_dpi, scale_factor, scale, expected in CASES:
            what = f"{size}, Xft.dpi {xft_dpi or '-'}, QT_SCALE_FACTOR {scale_factor or '-'}"
            with self.subTest(what):
                set_screen(size)
                accessible, window = self.start(xft_dpi, scale_factor)
                self.check(what, window, accessible, scale, expected)
                self.doCleanups()

    def test_the_screen_shrinking_under_the_window(self):
        set_screen("1024x768")
        accessible, window = self.start(None, None)
        self.check("1024x768", window, accessible, 1, (192, 114, 696, 480))
        set_screen("800x600")
        self.check("1024x768 made 800x600", window, accessible, 1, (104, 114, 696, 480))
        set_screen("640x480")
        self.check("800x600 made 640x480", window, accessible, 1, (0, 0, 640, 480))


def main():
    global PROGRAM, OUTPUT
    PROGRAM = sys.argv.pop(1)
    for tool in ("openbox", "xrandr", "xrdb", "xdotool", "xwininfo", "xprop", "xdpyinfo"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: run 'scripts/install-deps test'")
    OUTPUT = re.search(r"^(\S+) connected", run("xrandr"), re.M).group(1)
    for size in ("1920x1080", "1366x768", "1280x1024", "1024x768", "800x600", "640x480"):
        w, h = (int(v) for v in size.split("x"))
        if size not in run("xrandr"):
            run("xrandr", "--newmode", size, "60", str(w), str(w + 1), str(w + 2), str(w + 3),
                str(h), str(h + 1), str(h + 2), str(h + 3))
            run("xrandr", "--addmode", OUTPUT, size)
    wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_until("openbox", lambda: ("window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout, None))
        Atspi.set_timeout(3000, 15000)
        unittest.main(verbosity=2)
    finally:
        wm.terminate()
        wm.wait(timeout=10)


if __name__ == "__main__":
    main()
