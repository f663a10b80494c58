#!/usr/bin/python3
"""Places and sizes over AT-SPI on a screen that does not start at 0,0 and is
scaled: a laptop's screen (1366 x 768 at 0,0, scale 1) with a projector
extended to its right (1920 x 1080 from x 1366, scale 1.5), under a window
manager (openbox). With the window moved onto the projector, what a
magnifier or a screen reader's mouse review asks is answered where the
window and its controls are drawn: the places and sizes of the window, of
"Nouveau calcul" and of an edit box's characters, in the screen's and the
window's coordinates, and what is found at a drawn point.

    A11Y_SESSION_SCREEN=3286x1080x24 scripts/a11y-session accessibility/tests/second_screen_test.py BUILD/KALMENO

Where things are drawn comes from the X server (xwininfo: the window's
client area, in the screen's pixels) and from the window's design, scaled.
"""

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
SCALE = 1.5
# The two screens, as RandR monitors of the one X screen; the projector's is
# made from no output, as Xvfb has one.
LAPTOP = ("LAPTOP", 0, 0, 1366, 768)
PROJECTOR = ("PROJECTOR", 1366, 0, 1920, 1080)
# Where the window is put on the projector, in the screen's pixels.
MOVED_TO = (1666, 200)
# Controls in the window's client area at scale 1 (TForm1.ui).
BUTTON = ("Nouveau calcul", (96, 24, 113, 33))
EDIT_BOX = ("Premier nombre de la calculette", (456, 112, 49, 31))
TYPED = "4096"


def client_area(window):
    info = run("xwininfo", "-id", window)
    return tuple(int(re.search(p + r":\s+(-?\d+)", info).group(1))
                 for p in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def rect(r):
    return (r.x, r.y, r.width, r.height)


def point(p):
    return (p.x, p.y)


def near(a, b, tolerance=2):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def drawn(client, designed):
    """Where a control designed at `designed` is drawn on the projector, in the screen's pixels."""
    x, y, w, h = (round(v * SCALE) for v in designed)
    return (client[0] + x, client[1] + y, w, h)


def centre(r):
    return (r[0] + r[2] // 2, r[1] + r[3] // 2)


class SecondScreen(unittest.TestCase):

    def setUp(self):
        Atspi.set_timeout(3000, 15000)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb",
                   QT_SCREEN_SCALE_FACTORS=f"{LAPTOP[0]}=1;{PROJECTOR[0]}={SCALE}")
        env.pop("QT_SCALE_FACTOR", None)
        self.window, self.x_window = start(PROGRAM, env, self.addCleanup)
        # The window, framed, moved onto the projector: it takes the
        # projector's scale, and its designed size there.
        wait_until("the window framed", lambda: ("=" in run("xprop", "-id", self.x_window, "_NET_FRAME_EXTENTS"),
                                                 None))
        run("xdotool", "windowmove", self.x_window, *(str(v) for v in MOVED_TO))
        designed_width = round(696 * SCALE)

        def on_projector():
            client = client_area(self.x_window)
            return (client[0] >= PROJECTOR[1] and abs(client[2] - designed_width) <= 12), client
        self.client = wait_until("the window on the projector at its scale", on_projector)

    def child(self, name):
        for i in range(self.window.get_child_count()):
            child = self.window.get_child_at_index(i)
            if child.get_name() == name:
                return child
        self.fail(f"no control named {name!r}")

    def test_places_are_where_things_are_drawn(self):
        client = self.client
        print(f"window's client area on the projector: {client}", flush=True)
        # Qt and the window manager may settle the window's size in turn: polled.
        wait_until(f"the window reported where it is drawn, {client}",
                   lambda: (near(rect(self.window.get_extents(Atspi.CoordType.SCREEN)), client_area(self.x_window),
                                 1), rect(self.window.get_extents(Atspi.CoordType.SCREEN))))
        client = client_area(self.x_window)

        name, designed = BUTTON
        button = self.child(name)
        on_screen = drawn(client, designed)
        in_window = (on_screen[0] - client[0], on_screen[1] - client[1], on_screen[2], on_screen[3])
        x, y = centre(on_screen)
        answers = [
            ("extents, screen", rect(button.get_extents(Atspi.CoordType.SCREEN)), on_screen),
            ("extents, window", rect(button.get_extents(Atspi.CoordType.WINDOW)), in_window),
            ("extents, parent", rect(button.get_extents(Atspi.CoordType.PARENT)), in_window),
            ("position, screen", point(button.get_position(Atspi.CoordType.SCREEN)), on_screen[:2]),
            ("size", point(button.get_size()), on_screen[2:]),
        ]
        for what, got, expected in answers:
            self.assertTrue(near(got, expected), f"{name}, {what}: {got}, drawn at {expected}")

        found = self.window.get_accessible_at_point(x, y, Atspi.CoordType.SCREEN)
        self.assertEqual(found.get_name() if found else None, name, f"at {x},{y} on the screen")
        found = self.window.get_accessible_at_point(x - client[0], y - client[1], Atspi.CoordType.WINDOW)
        self.assertEqual(found.get_name() if found else None, name, f"at {x - client[0]},{y - client[1]} in the window")
        self.assertTrue(button.contains(x, y, Atspi.CoordType.SCREEN))
        # Just beyond its drawn right edge.
        self.assertFalse(button.contains(on_screen[0] + on_screen[2] + 3, y, Atspi.CoordType.SCREEN))

        name, designed = EDIT_BOX
        box = self.child(name)
        self.assertTrue(Atspi.EditableText.set_text_contents(box, TYPED))
        wait_until("the text typed in the edit box",
                   lambda: (Atspi.Text.get_text(box, 0, -1) == TYPED, Atspi.Text.get_text(box, 0, -1)))
        box_drawn = drawn(client, designed)
        last_x = None
        for i in range(len(TYPED)):
            c = rect(Atspi.Text.get_character_extents(box, i, Atspi.CoordType.SCREEN))
            self.assertTrue(c[2] > 0 and c[3] > 0, f"character {i}: {c}")
            self.assertTrue(box_drawn[0] <= c[0] and c[0] + c[2] <= box_drawn[0] + box_drawn[2] and
                            box_drawn[1] <= c[1] and c[1] + c[3] <= box_drawn[1] + box_drawn[3],
                            f"character {i} at {c}, outside the box drawn at {box_drawn}")
            self.assertTrue(last_x is None or c[0] > last_x, f"character {i} at {c}, not right of the one before")
            last_x = c[0]
            in_box_window = rect(Atspi.Text.get_character_extents(box, i, Atspi.CoordType.WINDOW))
            self.assertTrue(near(in_box_window, (c[0] - client[0], c[1] - client[1], c[2], c[3]), 1),
                            f"character {i}: {in_box_window} in the window, {c} on the screen")
            self.assertEqual(Atspi.Text.get_offset_at_point(box, *centre(c), Atspi.CoordType.SCREEN), i,
                             f"the character at {centre(c)}")
        whole = rect(Atspi.Text.get_range_extents(box, 0, len(TYPED), Atspi.CoordType.SCREEN))
        first = rect(Atspi.Text.get_character_extents(box, 0, Atspi.CoordType.SCREEN))
        self.assertTrue(near(whole[:2], first[:2], 1) and whole[0] + whole[2] <= box_drawn[0] + box_drawn[2],
                        f"the typed text at {whole}, in the box drawn at {box_drawn}")


def main():
    global PROGRAM
    PROGRAM = sys.argv.pop(1)
    for tool in ("openbox", "xrandr", "xdotool", "xwininfo", "xprop"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: run 'scripts/install-deps test'")
    output = re.search(r"^(\S+) connected", run("xrandr"), re.M).group(1)
    for name, x, y, w, h in (LAPTOP, PROJECTOR):
        # Millimetres for 96 dots per inch, as the scale is set apart.
        geometry = f"{w}/{round(w * 25.4 / 96)}x{h}/{round(h * 25.4 / 96)}+{x}+{y}"
        run("xrandr", "--setmonitor", name, geometry, output if name == LAPTOP[0] else "none")
    wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_until("openbox", lambda: ("window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout, None))
        unittest.main(verbosity=2)
    finally:
        wm.terminate()
        wm.wait(timeout=10)


if __name__ == "__main__":
    main()
