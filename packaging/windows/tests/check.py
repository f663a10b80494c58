#!/usr/bin/env python3
"""KALMENO for Windows, checked under wine on an X server of its own.

    packaging/windows/tests/check.py BUILD_DIR     (scripts/windows-check)

1. The tests of the Windows build (engine, platform, accessibility, window,
   monkey) run as Windows programs, through CTest.
2. The ZIP, unpacked as on a USB stick: KALMENO.exe opens its window, titled
   KALMENO, where it was designed and with its designed size; an exercise is
   played with the mouse and keyboard (xdotool): a refused sign, a wrong
   line, the right lines, "Bravo !"; the calculator's error box; "Quitter"
   ends it. Every box opens on the screen, centred, with the texts expected;
   nothing is written in the program's folder.
   From another process, through wine's own UI Automation, the window's
   elements read with the names and descriptions of the Linux program.
3. A copy of that folder with a stand-in uiautomationcore.dll that records
   what the program raises for a screen reader and the elements it hands
   over, with the names and descriptions of the Linux program: a whole
   exercise played with the keyboard alone announces each thing once, with
   its words (screen_reader.py); the edit boxes' menu reads in French.
4. The MSI installs silently, its uninstall entry tells the folder and its
   size, the installed program starts, and it uninstalls leaving neither its
   files, nor its Start-menu entry, nor its registry key.

The boxes' texts are read as Windows users copy them (Ctrl+C on a box), and
the expression from a picture of its line (reading.py).
"""
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

import reading
import screen_reader

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
TITLE = "KALMENO"
BOX_TITLE = "Kalmeno"
DESIGNED = (192, 114, 696, 480)

# Centres of the controls in the window's client area, as designed.
AT = {
    "demarrer": (152, 40), "Button5": (288, 40),
    "fn1": (120, 135), "fn2": (152, 136), "fn3": (184, 135), "fn4": (128, 183),
    "valid1": (284, 132), "valid2": (284, 180),
    "in1": (480, 127), "in2": (568, 127), "Button1": (524, 120), "Button2": (524, 136), "Button3": (436, 180),
}
# Where the expression stands: from nb1's left (104) to short of the calculator.
EXPRESSION = (100, 78, 310, 36)

OTHER_FIRST = "Non, il faut commencer par l'autre opération."
ADDITION_FIRST = "Commencez plutôt par l'addition..."
LEFT_WRONG = "Non, le calcul que vous avez écrit n'est pas correct..."
RIGHT_WRONG = "Non,le calcul que vous avez écrit n'est pas le bon..."
BRAVO = "Bravo !"
RESULT_WRONG = "Non, refaites votre calcul..."

failures = []


def fail(what):
    failures.append(what)
    print("  FAILED: " + what, flush=True)


def poll(what, seconds=60.0, step=0.2):
    """what() until it gives something, for at most seconds."""
    end = time.monotonic() + seconds
    while True:
        got = what()
        if got or time.monotonic() > end:
            return got
        time.sleep(step)


class Desktop:
    """Xvfb, openbox, and a fresh wine prefix made Windows 10, with the fonts
    a Windows PC has replaced by their Debian stand-ins."""

    def __init__(self, work):
        self.work = work
        self.env = dict(os.environ)
        home = os.path.join(work, "home")
        os.makedirs(home)
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-noreset", "-nolisten", "tcp",
                                      "-screen", "0", "1280x1024x24"], pass_fds=[write],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        # Xvfb writes the number, then a line end: closing before it comes
        # would kill Xvfb with SIGPIPE.
        display = b""
        while not display.endswith(b"\n"):
            chunk = os.read(read, 32)
            if not chunk:
                break
            display += chunk
        os.close(read)
        display = display.decode().strip()
        self.env.update({
            "DISPLAY": ":" + display, "HOME": home, "XDG_RUNTIME_DIR": home,
            "WINEPREFIX": os.path.join(work, "wine"), "WINEDEBUG": "-all",
            # No Mono or Gecko to fetch, and no menu entries on the host.
            "WINEDLLOVERRIDES": "mscoree=;mshtml=;winemenubuilder.exe=",
        })
        self.env.pop("QT_QPA_PLATFORM", None)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wine("wineboot", "-i")
        self.wine("winecfg", "/v", "win10")
        for family, standin in (("Comic Sans MS", "Comic Neue"), ("Times New Roman", "Liberation Serif")):
            self.wine("reg", "add", r"HKCU\Software\Wine\Fonts\Replacements", "/v", family, "/d", standin, "/f")
        self.wait()

    def wine(self, *args, check=True):
        """Runs a wine command, and gives what it printed. Its output goes to
        a file: a pipe would stay open as long as the wine services it may
        start, which inherit it."""
        with tempfile.TemporaryFile(mode="w+", encoding="utf-8") as out:
            done = subprocess.run([WINE, *args], env=self.env, check=check, stdout=out, stderr=subprocess.DEVNULL)
            out.seek(0)
            done.stdout = out.read()
        return done

    def wait(self):
        subprocess.run([WINESERVER, "-w"], env=self.env, check=False)

    def start(self, exe, log=None, **env):
        """Starts exe; what wine says of it goes to log."""
        out = open(log, "wb") if log else subprocess.DEVNULL
        try:
            return subprocess.Popen([WINE, exe], env=dict(self.env, **env), stdout=subprocess.DEVNULL, stderr=out)
        finally:
            if log:
                out.close()

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)

    def close(self):
        subprocess.run([WINESERVER, "-k"], env=self.env, check=False)
        for p in (self.wm, self.xvfb):
            p.terminate()
            p.wait()


class Program:
    """The running KALMENO.exe, seen through wincheck.exe and driven by xdotool."""

    def __init__(self, desktop, wincheck, exe, shots, log=None, **env):
        self.d, self.wincheck, self.shots = desktop, wincheck, shots
        self.process = desktop.start(exe, log, **env)
        self.origin = None
        self.outer = None
        self.shot = 0

    def windows(self, title):
        out = self.d.wine(self.wincheck, "window", title, check=False).stdout
        return [tuple(int(v) for v in line.split()) for line in out.splitlines() if line.strip()]

    def appeared(self):
        found = poll(lambda: self.windows(TITLE), 120)
        if not found:
            return False
        self.outer = found[0][:4]
        self.origin = found[0][4:6]
        return True

    def click(self, x, y):
        # A press and a release apart, as a hand makes them.
        self.d.xdotool("mousemove", str(self.origin[0] + x), str(self.origin[1] + y))
        self.d.xdotool("mousedown", "1")
        time.sleep(0.05)
        self.d.xdotool("mouseup", "1")

    def press(self, control):
        self.click(*AT[control])

    def write(self, box, text):
        self.press(box)
        self.d.xdotool("key", "ctrl+a")
        self.d.xdotool("type", "--delay", "40", text)

    def picture(self):
        self.shot += 1
        path = os.path.join(self.shots, f"shot{self.shot}.png")
        self.d.screenshot(path)
        return path

    def expression(self, before=None):
        """The expression on screen once it reads other than before."""
        def read():
            region = (self.origin[0] + EXPRESSION[0], self.origin[1] + EXPRESSION[1]) + EXPRESSION[2:]
            got = reading.read(self.picture(), region)
            return got if got and got[0] != before else None
        return poll(read, 30, 0.5)

    def box(self, expected, required=True):
        """The box that should open now: on the screen, centred, with the
        expected text; closed with Enter. Its text, or None when none opens
        (a failure only where one is required)."""
        boxes = poll(lambda: self.windows(BOX_TITLE), 60 if required else 10)
        if not boxes:
            if required:
                fail(f"no box opened for {expected!r}")
            return None
        self.picture()
        left, top, width, height = boxes[0][:4]
        area = [int(v) for v in self.d.wine(self.wincheck, "workarea").stdout.split()]
        inside = left >= area[0] and top >= area[1] and left + width <= area[0] + area[2] and \
            top + height <= area[1] + area[3]
        off = (2 * left + width - (2 * area[0] + area[2]), 2 * top + height - (2 * area[1] + area[3]))
        self.d.xdotool("key", "ctrl+c")
        copied = poll(lambda: BOX_TITLE in self.clipboard() and self.clipboard(), 10) or ""
        # Rules of dashes around the title, the text and the buttons.
        lines = [line.strip() for line in copied.splitlines() if line.strip()]
        text = lines[3] if len(lines) > 3 else ""
        print(f"  box {width}x{height}+{left}+{top}, centre off by {off[0] / 2:g},{off[1] / 2:g} px: {text!r}",
              flush=True)
        if not inside:
            fail(f"the box {text!r} is not wholly on the screen {area}")
        if max(abs(off[0]), abs(off[1])) > 4:
            fail(f"the box {text!r} is not centred on the screen")
        if lines[1:2] != [BOX_TITLE]:
            fail(f"the box is titled {lines[1:2]}, not {BOX_TITLE!r}")
        self.d.xdotool("key", "Return")
        if poll(lambda: not self.windows(BOX_TITLE), 30) is False:
            fail(f"the box {text!r} stayed open after Enter")
        return text

    def clipboard(self):
        return self.d.wine(self.wincheck, "clipboard", check=False).stdout

    def no_box(self, what, misread=None):
        """Checks that no box opens (one would within a second or two on any
        machine); a box saying `misread` tells that the expression was
        misread: True then."""
        if not poll(lambda: self.windows(BOX_TITLE), 3):
            return False
        text = self.box(None)
        if misread and text == misread:
            return True
        fail(f"a box opened after {what}: {text!r} (picture shot{self.shot}.png)")
        return False


# The expression and what the rules make of it.
LEVEL = {"+": 0, "-": 0, "x": 1, ":": 1}


def calc(x, op, y):
    if op == "+":
        return x + y
    if op == "-":
        return x - y
    if op == "x":
        return x * y
    return x // y if y and x % y == 0 else None


def parse(texts):
    """(parens, a, op1, b, op2, c) of an expression as the generator makes
    them, or None when the texts cannot be one (a misreading)."""
    t1, op1, t3, op2, t5 = texts
    parens = "left" if t1.startswith("(") else "right" if t3.startswith("(") else "none"
    numbers = [t.strip("()") for t in (t1, t3, t5)]
    if not all(n.isdigit() for n in numbers):
        return None
    if texts != written(parens, *(int(n) for n in numbers), op1, op2):
        return None
    a, b, c = (int(n) for n in numbers)
    return parens, a, op1, b, op2, c


def written(parens, a, b, c, op1, op2):
    return [("(" if parens == "left" else "") + str(a), op1,
            ("(" if parens == "right" else "") + str(b) + (")" if parens == "left" else ""), op2,
            str(c) + (")" if parens == "right" else "")]


def first(side, parens, op1, op2, b, c):
    """What a click on the sign of side 1 (left) or 2 (right) gets."""
    if parens != "none":
        return None if (side == 1) == (parens == "left") else OTHER_FIRST
    if LEVEL[op1] != LEVEL[op2]:
        return None if (side == 1) == (LEVEL[op1] > LEVEL[op2]) else OTHER_FIRST
    if side == 1 or (op1, op2) in (("+", "+"), ("x", "x"), ("x", ":")):
        return None
    if (op1, op2) == ("+", "-"):
        return None if b > c else ADDITION_FIRST
    return OTHER_FIRST


def choose(program, columns, refused, refusal):
    """Clicks the refused sign, then the other; False when the program
    answers otherwise, as for a misread expression."""
    sign_y = 94  # the middle of the signs' labels
    program.click(columns[refused - 1] - program.origin[0], sign_y)
    if program.box(refusal, required=False) != refusal:
        return False
    program.click(columns[2 - refused] - program.origin[0], sign_y)
    program.no_box("the accepted sign")
    return True


def first_line(program, line, wrong):
    """A wrong line, then the right one; False when the right one is
    refused, as for a misread expression."""
    bad = line[:2] + [line[2] + "0"]
    for box, text in zip(("fn1", "fn2", "fn3"), bad):
        program.write(box, text)
    program.press("valid1")
    if program.box(wrong) != wrong:
        fail(f"a wrong first line {bad} got no {wrong!r}")
    for box, text in zip(("fn1", "fn2", "fn3"), line):
        program.write(box, text)
    program.press("valid1")
    return not program.no_box("the right first line", misread=wrong)


def result_line(program, result):
    program.write("fn4", str(result + 1))
    program.press("valid2")
    if program.box(RESULT_WRONG) != RESULT_WRONG:
        fail("a wrong result got no \"Non, refaites votre calcul...\"")
    program.write("fn4", str(result))
    program.press("valid2")
    if program.box(BRAVO) != BRAVO:
        fail(f"the right result {result} got no \"Bravo !\"")


def play(program):
    """One exercise through to "Bravo !", with a refusal, a wrong line and
    a wrong result on the way. Another is drawn while the one shown cannot
    serve (both signs accepted) or was misread, which the program's own
    answers show."""
    previous = None
    for attempt in range(12):
        program.press("demarrer")
        got = program.expression(previous)
        if not got:
            fail("no new expression after \"Nouveau calcul\"")
            return
        texts, columns = got
        previous = texts
        shape = parse(texts)
        print(f"  expression {' '.join(texts)}" + ("" if shape else " (misread: another is drawn)"), flush=True)
        if not shape:
            continue
        parens, a, op1, b, op2, c = shape
        answers = {side: first(side, parens, op1, op2, b, c) for side in (1, 2)}
        refused = [side for side in (1, 2) if answers[side]]
        if len(refused) != 1:
            continue
        if not choose(program, columns, refused[0], answers[refused[0]]):
            print("  (the signs are answered otherwise: misread, another is drawn)", flush=True)
            continue
        if refused[0] == 2:
            done = calc(a, op1, b)
            line, rest, wrong = [str(done), op2, str(c)], (done, op2, c), LEFT_WRONG
        else:
            done = calc(b, op2, c)
            line, rest, wrong = [str(a), op1, str(done)], (a, op1, done), RIGHT_WRONG
        if not first_line(program, line, wrong):
            print("  (the first line is refused: misread, another is drawn)", flush=True)
            continue
        result_line(program, calc(*rest))
        return
    fail("no exercise could be played in 12 draws")


def calculator_error(program):
    program.write("in1", "abc")
    program.write("in2", "1")
    program.press("Button3")
    # The typed text stands in a bidirectional isolate.
    expected = "'\u2068abc\u2069' is not a valid integer value."
    text = program.box(expected)
    if text is not None and text != expected:
        fail(f"the error box reads {text!r}, not {expected!r}")


def quit_and_wait(program):
    program.press("Button5")
    try:
        status = program.process.wait(60)
    except subprocess.TimeoutExpired:
        fail("\"Quitter\" did not end the program")
        program.process.kill()
        return
    if status != 0:
        fail(f"the program ended with status {status}")


def read_from_outside(program):
    """The window's elements as another process reads them, through wine's
    own UI Automation; and whether wine delivers a real client the events
    of a click (the focus, the expression's announcement)."""
    tree = program.d.wine(program.wincheck, "tree", TITLE, check=False)
    screen_reader.compare_tree(tree.stdout.splitlines(), fail)
    with tempfile.TemporaryFile(mode="w+", encoding="utf-8") as out:
        listener = subprocess.Popen([WINE, program.wincheck, "listen", TITLE, "10"], env=program.d.env,
                                    stdout=out, stderr=subprocess.STDOUT)
        time.sleep(3)
        program.press("demarrer")
        listener.wait(60)
        out.seek(0)
        heard = out.read().splitlines()
    focus = [line for line in heard if line.startswith("focus ")]
    notes = [line for line in heard if line.startswith("notification ")]
    with open(os.path.join(program.shots, "wine-uiautomation.log"), errors="replace") as log:
        stubbed = sorted({m.group(1) for m in re.finditer(r"fixme:uiautomation:(Uia\w+)\S* .*stub", log.read())})
    print(f"  wine's UI Automation gave a client in another process {len(focus)} focus events and "
          f"{len(notes)} notifications for a click on \"Nouveau calcul\" "
          f"({'; '.join(line for line in heard if line.startswith('wincheck:'))}); "
          f"the program's calls wine leaves as stubs: {', '.join(stubbed) or 'none'}", flush=True)
    return notes


def screen_reader_run(desktop, wincheck, stick, build, shots):
    """The program beside the recording stand-in, played by keyboard."""
    folder = os.path.join(os.path.dirname(stick), "recorded", "KALMENO")
    shutil.copytree(os.path.join(stick, "KALMENO"), folder)
    shutil.copy(os.path.join(build, "packaging", "windows", "uiautomationcore.dll"), folder)
    record = os.path.join(os.path.dirname(folder), "raised.jsonl")
    program = Program(desktop, wincheck, os.path.join(folder, "KALMENO.exe"), shots,
                      KALMENO_UIA_RECORD="Z:" + record.replace("/", "\\"),
                      WINEDLLOVERRIDES=desktop.env["WINEDLLOVERRIDES"] + ";uiautomationcore=n")
    if not program.appeared():
        fail("the program beside the recorder showed no window")
        return
    recording = screen_reader.Recording(record)
    # What a screen reader does first: ask the window for its provider.
    desktop.wine(wincheck, "wake", TITLE, check=False)
    if not poll(lambda: any(e["raise"] == "root" for e in recording.all()), 30):
        fail("the program handed no UI Automation provider to the stand-in")
        return
    # Its elements, which the stand-in reads as it is handed the window's.
    poll(lambda: any(e["raise"] == "element" for e in recording.all()), 10)
    counts = []
    poll(lambda: counts.append(recording.count()) or counts[-3:] == [counts[-1]] * 3, 10)
    screen_reader.compare_elements(recording, fail)
    pupil = screen_reader.Pupil(desktop, recording, fail)

    def on_screen(expected):
        """The expression the window shows, read from a picture; None when
        the picture reads otherwise several times (a misreading, or a
        window that shows something else)."""
        got = None
        for _ in range(3):
            got = program.expression()
            if got and got[0] == expected:
                return got[0]
        return got[0] if got else None

    try:
        screen_reader.play(program, pupil, on_screen)
        screen_reader.edit_menu(pupil)
        pupil.tab_to("to Quitter", "Quitter")
        pupil.key("Quitter", "space", expect=[])
    finally:
        screen_reader.report(pupil)
    screen_reader.check_notifications(recording, fail)
    try:
        if program.process.wait(60) != 0:
            fail(f"the program ended with status {program.process.returncode}")
    except subprocess.TimeoutExpired:
        fail("\"Quitter\" did not end the program")
        program.process.kill()
    shutil.copy(record, os.path.join(shots, "raised.jsonl"))


def uninstall_entry(desktop, installed):
    """The entry Windows lists the program under in its installed programs."""
    found = desktop.wine("reg", "query", r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall", "/s",
                         check=False).stdout
    entry, values = None, {}
    for line in found.splitlines():
        if line.startswith("HKEY_"):
            if values.get("DisplayName") == "KALMENO":
                break
            entry, values = line.strip(), {}
            continue
        parts = line.strip().split(None, 2)
        if len(parts) >= 2:
            values[parts[0]] = parts[2] if len(parts) > 2 else ""
    if values.get("DisplayName") != "KALMENO":
        fail("the MSI made no uninstall entry KALMENO")
        return
    size = int(values.get("EstimatedSize", "0x0"), 16)
    on_disk = sum(os.path.getsize(os.path.join(r, f)) for r, _, files in os.walk(installed) for f in files) // 1024
    location = values.get("InstallLocation", "")
    print(f"  uninstall entry {entry}: EstimatedSize {size} kB (the folder: {on_disk} kB), "
          f"InstallLocation {location!r}", flush=True)
    if not on_disk * 0.9 <= size <= on_disk * 1.1:
        fail(f"the uninstall entry tells a size of {size} kB for a folder of {on_disk} kB")
    if location.rstrip("\\").lower() != r"C:\Program Files\KALMENO".lower():
        fail(f"the uninstall entry tells the folder {location!r}, not C:\\Program Files\\KALMENO")


def digests(folder):
    found = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return found


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-windows")
    cache = os.path.join(build, "CMakeCache.txt")
    version = next(line.split("=", 1)[1].strip() for line in open(cache) if line.startswith("CMAKE_PROJECT_VERSION:"))
    zip_path = os.path.join(build, f"KALMENO-{version}-windows-x64.zip")
    msi_path = os.path.join(build, f"KALMENO-{version}-x64.msi")
    shots = os.path.join(build, "windows-check")
    shutil.rmtree(shots, ignore_errors=True)
    os.makedirs(shots)
    work = tempfile.mkdtemp(prefix="kalmeno-windows-check-")
    started = time.monotonic()
    desktop = Desktop(work)
    try:
        wincheck = os.path.join(work, "wincheck.exe")
        shutil.copy(os.path.join(build, "packaging", "windows", "wincheck.exe"), wincheck)
        print(f"windows-check: wine ready in {time.monotonic() - started:.0f} s", flush=True)

        print("windows-check: the tests, as Windows programs", flush=True)
        t = time.monotonic()
        # Under wine the monkey's events cost ten times what they cost here:
        # a tenth of them.
        tests = subprocess.run(["ctest", "--test-dir", build, "--output-on-failure", "--timeout", "900"],
                               env=dict(desktop.env, KALMENO_MONKEY_EVENTS="10000"))
        if tests.returncode:
            fail("the tests under wine")
        print(f"  {time.monotonic() - t:.0f} s", flush=True)

        print("windows-check: the window's texts on a Windows without Comic Sans MS", flush=True)
        # Qt then gets what the system falls back on; the texts must still fit
        # their controls and the calculator's signs read.
        replacements = r"HKCU\Software\Wine\Fonts\Replacements"
        desktop.wine("reg", "delete", replacements, "/v", "Comic Sans MS", "/f")
        desktop.wait()
        # All the window's tests (CTest knows them by program), but for the
        # one that checks the stand-in fonts are found.
        tests = subprocess.run(["ctest", "--test-dir", build, "--output-on-failure", "--timeout", "900",
                                "-R", "^jeu_tests"], env=dict(desktop.env, GTEST_FILTER="-*/WindowFonts.*"))
        if tests.returncode:
            fail("the window's texts without Comic Sans MS")
        desktop.wine("reg", "add", replacements, "/v", "Comic Sans MS", "/d", "Comic Neue", "/f")
        desktop.wait()

        print("windows-check: KALMENO.exe from the ZIP, as on a USB stick", flush=True)
        stick = os.path.join(work, "stick")
        with zipfile.ZipFile(zip_path) as z:
            z.extractall(stick)
        folder = os.path.join(stick, "KALMENO")
        before = digests(stick)
        # What wine does with the program's UI Automation calls, in its log.
        program = Program(desktop, wincheck, os.path.join(folder, "KALMENO.exe"), shots,
                          log=os.path.join(shots, "wine-uiautomation.log"), WINEDEBUG="fixme+uiautomation")
        if not program.appeared():
            fail("no window titled KALMENO appeared")
        else:
            print(f"  window {program.outer[2]}x{program.outer[3]}+{program.outer[0]}+{program.outer[1]}", flush=True)
            if program.outer != DESIGNED:
                fail(f"the window stands at {program.outer}, not at {DESIGNED} as designed")
            time.sleep(1)
            desktop.screenshot(os.path.join(shots, "window.png"))
            read_from_outside(program)
            play(program)
            calculator_error(program)
            quit_and_wait(program)
        desktop.wait()
        if digests(stick) != before:
            fail("running from the ZIP's folder changed what it holds")

        print("windows-check: what a screen reader gets, the program beside a recording stand-in", flush=True)
        screen_reader_run(desktop, wincheck, stick, build, shots)
        desktop.wait()

        print("windows-check: the MSI", flush=True)
        if desktop.wine("msiexec", "/i", msi_path, "/qn", check=False).returncode:
            fail("msiexec /i failed")
        desktop.wait()
        drive = os.path.join(desktop.env["WINEPREFIX"], "drive_c")
        installed = os.path.join(drive, "Program Files", "KALMENO")
        # The entry is for all users: Windows keeps it in ProgramData, wine
        # 8 in the installing user's own menu.
        menus = [os.path.join(drive, "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs"),
                 os.path.join(drive, "users", os.environ.get("USER", "root"), "AppData", "Roaming", "Microsoft",
                              "Windows", "Start Menu", "Programs")]
        entries = [os.path.join(menu, "KALMENO.lnk") for menu in menus]
        for path in (os.path.join(installed, "KALMENO.exe"), os.path.join(installed, "platforms", "qwindows.dll")):
            if not os.path.exists(path):
                fail(f"the MSI did not install {os.path.relpath(path, drive)}")
        if not any(os.path.exists(entry) for entry in entries):
            fail("the MSI made no Start-menu entry KALMENO")
        uninstall_entry(desktop, installed)
        program = Program(desktop, wincheck, r"C:\Program Files\KALMENO\KALMENO.exe", shots)
        if program.appeared():
            print(f"  installed program's window {program.outer[2]}x{program.outer[3]}", flush=True)
            quit_and_wait(program)
        else:
            fail("the installed program showed no window")
        desktop.wait()
        if desktop.wine("msiexec", "/x", msi_path, "/qn", check=False).returncode:
            fail("msiexec /x failed")
        desktop.wait()
        for path in [installed] + entries:
            if os.path.exists(path):
                fail(f"uninstalling left {os.path.relpath(path, drive)}")
        if desktop.wine("reg", "query", r"HKLM\Software\KALMENO", check=False).returncode == 0:
            fail(r"uninstalling left the key HKLM\Software\KALMENO")
        if "KALMENO" in desktop.wine("reg", "query", r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall",
                                     "/s", check=False).stdout:
            fail("uninstalling left the program's uninstall entry")
    finally:
        desktop.close()
        shutil.rmtree(work, ignore_errors=True)
    print(f"windows-check: {time.monotonic() - started:.0f} s; pictures in {shots}")
    if failures:
        print("windows-check: FAILED:\n  " + "\n  ".join(failures))
        sys.exit(1)
    print("windows-check: passed")


if __name__ == "__main__":
    main()
