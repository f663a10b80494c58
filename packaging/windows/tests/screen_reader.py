"""What a screen reader gets from the Windows program under wine.

An exercise played with the keyboard alone, as a blind pupil plays it, with
the stand-in uiautomationcore.dll beside the program recording every event
it raises (tests/uiautomationcore.cpp): each announcement must come once,
with its words, from a window a screen reader reaches, queued behind what is
being said; each Tab is followed by the focus the recording shows. And the
window's elements as another process reads them through wine's own UI
Automation: the names and descriptions of the Linux program.
"""
import json
import os
import re
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
sys.path.insert(0, os.path.join(ROOT, "accessibility", "tests"))
from controls import (CONTROLS, INSTRUCTION, LINE1_OPENED, LINE2_OPENED, REMINDER,  # noqa: E402
                      SHOWN_AT_START, SIGN_NAMES)
from pupil import SIGN_WORDS, Expression  # noqa: E402

FOCUS_CHANGED = 20005  # UIA_AutomationFocusChangedEventId
# NotificationProcessing: the two that drop or cut off what is being said.
CUTS_OFF = {1: "ImportantMostRecent", 3: "MostRecent"}
REMINDER_GONE = "Le rappel a disparu."
START = "Appuyez sur Nouveau calcul pour commencer."
# The way back to "Valider", which comes before the result box.
LINE2_NEXT = "Puis Maj+Tab pour revenir à Valider."
DONE = "Calcul terminé, Tab pour aller à Nouveau calcul."
# Qt's own texts of an edit box's menu, in French and in English.
MENU_FRENCH = {"Annuler", "Rétablir", "Couper", "Copier", "Coller", "Supprimer", "Tout sélectionner"}
MENU_ENGLISH = {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}
STEP_SECONDS = 30
QUIET_SECONDS = 1.0
WORD_OF = {sign: word for word, sign in SIGN_WORDS.items()}


def message(words, detail=""):
    """An announcement as the program makes one message of its words and detail."""
    if not detail:
        return words
    return words + (" " if words[-1:] in (".", "!", "?") else ". ") + detail


class Recording:
    """What the stand-in wrote, read on from where it was left."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.events = []

    def all(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return self.events
        end = data.rfind(b"\n") + 1
        self.offset += end
        for line in data[:end].decode("utf-8").splitlines():
            self.events.append(json.loads(line))
        return self.events

    def count(self):
        return len(self.all())

    def since(self, mark):
        return self.all()[mark:]

    def notifications(self, mark=0):
        return [e for e in self.since(mark) if e["raise"] == "notification"]

    def focus(self, mark=0):
        return [e["name"] for e in self.since(mark) if e["raise"] == "event" and e["id"] == FOCUS_CHANGED]


class Pupil:
    """Plays by keyboard, reading the recording after each key."""

    def __init__(self, desktop, recording, fail):
        self.d, self.recording, self.fail = desktop, recording, fail
        self.transcript = []

    def settle(self, mark, until=None, seconds=STEP_SECONDS):
        """Waits until the events after mark have stopped coming (and, with
        until, for a notification matching it); gives those events."""
        deadline = time.monotonic() + seconds
        last, quiet_since = -1, time.monotonic()
        while time.monotonic() < deadline:
            events = self.recording.since(mark)
            if len(events) != last:
                last, quiet_since = len(events), time.monotonic()
            said = [e["text"] for e in events if e["raise"] == "notification"]
            if (until is None or any(re.search(until, s) for s in said)) and \
                    time.monotonic() - quiet_since >= QUIET_SECONDS:
                break
            time.sleep(0.05)
        return self.recording.since(mark)

    def key(self, step, *keys, expect=(), until=None, seconds=STEP_SECONDS):
        """Keys, then the announcements they brought, which must be expect
        exactly (each once, in order) unless expect is None."""
        mark = self.recording.count()
        # No keys: what has come of itself (xdotool refuses a key list that is empty).
        if keys:
            self.d.xdotool("key", "--delay", "80", *keys)
        if until is None and expect:
            until = re.escape(expect[-1])
        events = self.settle(mark, until, seconds)
        said = [e["text"] for e in events if e["raise"] == "notification"]
        focus = [e["name"] for e in events if e["raise"] == "event" and e["id"] == FOCUS_CHANGED]
        self.transcript.append((step, " ".join(keys), said, focus))
        if expect is not None and said != list(expect):
            self.fail(f"{step}: announced {said}, not {list(expect)}")
        return said, focus

    def type(self, step, text):
        mark = self.recording.count()
        self.d.xdotool("key", "ctrl+a")
        self.d.xdotool("type", "--delay", "80", text)
        said = [e["text"] for e in self.settle(mark) if e["raise"] == "notification"]
        self.transcript.append((step, f"type {text}", said, []))
        if said:
            self.fail(f"{step}: typing announced {said}")

    def focused(self):
        names = self.recording.focus()
        return names[-1] if names else None

    def tab_to(self, step, name, back=False):
        """Tab (or Shift+Tab) until the focus is on the control named name
        (or whose name starts with it)."""
        for _ in range(30):
            now = self.focused()
            if now is not None and now.startswith(name):
                return True
            self.key(step, "shift+Tab" if back else "Tab", expect=None)
        self.fail(f"{step}: {'Shift+Tab' if back else 'Tab'} never reached {name!r}; the focus is on {now!r}")
        return False


def play(program, pupil, read_expression):
    """A whole exercise by keyboard; read_expression() gives the five texts
    on screen, which the expression announced must match."""
    pupil.key("the window's first focus", expect=None)
    pupil.key("F1 before any exercise", "F1", expect=[START])
    words = expression = None
    for draw in range(1, 16):
        pupil.tab_to(f"draw {draw}: to Nouveau calcul", "Nouveau calcul")
        said, _ = pupil.key(f"draw {draw}: Nouveau calcul", "space", expect=None, until=re.escape(INSTRUCTION))
        found = [m.group(1) for m in (re.fullmatch(r"(.*)\. " + re.escape(INSTRUCTION), s) for s in said) if m]
        if len(said) != 1 or not found:
            pupil.fail(f"draw {draw}: \"Nouveau calcul\" announced {said}, not the expression and the instruction")
            return
        words = found[0]
        expression = Expression(words)
        # As read from the window's picture: the signs without their spaces.
        texts = [t.strip() for t in expression.texts()]
        shown = read_expression(texts)
        if shown != texts:
            pupil.fail(f"draw {draw}: announced {words!r}, but the window shows {shown}")
            return
        usual = expression.usual_side()
        other = 3 - usual
        # The signs come right after "Nouveau calcul", in reading order.
        for side in range(1, other + 1):
            pupil.key(f"draw {draw}: to sign {side}", "Tab", expect=None)
        if not (pupil.focused() or "").startswith(SIGN_NAMES[expression.op[other]]):
            pupil.fail(f"draw {draw}: the focus is on {pupil.focused()!r}, not the sign {expression.op[other]!r}")
            return
        said, _ = pupil.key(f"draw {draw}: the other sign first", "space", expect=None, seconds=5)
        if said == [message(LINE1_OPENED, words + ".")]:
            # Both orders are right in this one: another, for a refusal.
            continue
        if said:
            pupil.fail(f"draw {draw}: a refused sign announced {said}")
        # The refusal box has the focus: Enter closes it.
        pupil.key("the refusal is closed", "Return", expect=[])
        break
    else:
        pupil.fail("no sign was refused in 15 exercises")
        return

    said_expression = message(words, INSTRUCTION)
    pupil.key("F1 says the expression again", "F1", expect=[said_expression])
    pupil.key("to the usual sign", "Tab" if usual == 2 else "shift+Tab", expect=[])
    # The first line recalls the expression.
    line1 = message(LINE1_OPENED, words + ".")
    pupil.key("the usual sign", "space", expect=[line1])
    pupil.key("F1 says the first line again", "F1", expect=[line1])

    first, sign, last = expression.line1(usual)
    pupil.tab_to("to the first box", "Premier nombre de la ligne")
    pupil.type("a wrong first number", str(int(first) + 1))
    pupil.tab_to("to the sign box", "Signe")
    pupil.type("the sign", sign)
    pupil.tab_to("to the second box", "Second nombre de la ligne")
    pupil.type("the second number", last)
    pupil.tab_to("to Valider", "Valider")
    pupil.key("Valider the wrong line", "space", expect=[], seconds=5)
    pupil.key("the message is closed", "Return", expect=[])
    pupil.tab_to("back to the first box", "Premier nombre de la ligne", back=True)
    pupil.type("the right first number", first)
    pupil.tab_to("to Valider", "Valider")
    written = f"{first} {WORD_OF[sign]} {last}"
    line2 = message(LINE2_OPENED, f"{words} égale {written}. {LINE2_NEXT}")
    pupil.key("Valider the right line", "space", expect=[line2])
    pupil.key("F1 says the second line again", "F1", expect=[line2])
    pupil.tab_to("to the result box", "Résultat")
    result = expression.result(usual)
    pupil.type("the result", result)
    pupil.tab_to("back to Valider", "Valider", back=True)
    # What comes next is said once, with the window back from "Bravo !".
    said, _ = pupil.key("Valider the result", "space", expect=None, seconds=5)
    after, _ = pupil.key("Bravo is closed", "Return", expect=None, until=re.escape(DONE))
    if said + after != [DONE]:
        pupil.fail(f"\"Bravo !\" and its closing announced {said + after}, not {[DONE]}")
    # F1 from now on: the last words, then the whole exercise done.
    done = message(DONE, f"{words} égale {written} égale {result}.")
    pupil.key("F1 when it is done", "F1", expect=[done])

    # The calculator: its result said each time "=" is pressed.
    pupil.tab_to("to the calculator", "Premier nombre de la calculette")
    pupil.type("its first number", "6")
    pupil.tab_to("to its second box", "Second nombre de la calculette")
    pupil.type("its second number", "7")
    pupil.tab_to("back to fois", "fois", back=True)
    pupil.key("fois", "space", expect=["Multiplication choisie."])
    pupil.tab_to("to égal", "égal")
    pupil.key("égal", "space", expect=["égal 42"])
    pupil.key("égal again, the same result", "space", expect=["égal 42"])
    pupil.key("F1 after the result", "F1", expect=[message("égal 42", done)])
    pupil.tab_to("to divisé par", "divisé par", back=True)
    pupil.key("divisé par", "space", expect=["Division choisie."])
    pupil.tab_to("to its second box again", "Second nombre de la calculette")
    pupil.type("a zero", "0")
    pupil.tab_to("to égal", "égal")
    # The error box is read by the screen reader itself, with the focus.
    pupil.key("égal, a division by zero", "space", expect=[], seconds=5)
    pupil.key("the error is closed", "Return", expect=[])
    pupil.tab_to("to its second box again", "Second nombre de la calculette", back=True)
    pupil.key("its second box emptied", "ctrl+a", "BackSpace", expect=[])
    pupil.tab_to("to égal", "égal")
    pupil.key("égal with a box empty", "space", expect=["Il manque le second nombre."])

    # The reminder, again while it shows, and its going 15 s after the first.
    pupil.tab_to("to Apparition", "Apparition")
    shown_mark = pupil.recording.count()
    shown_at = time.monotonic()
    pupil.key("Apparition", "space", expect=[REMINDER])
    pupil.key("Apparition again", "space", expect=[REMINDER])
    pupil.key("F1 says the reminder again", "F1", expect=[message(REMINDER, done)])
    events = pupil.settle(shown_mark, until=re.escape(REMINDER_GONE),
                          seconds=15 + STEP_SECONDS - (time.monotonic() - shown_at))
    gone = [e["text"] for e in events if e["raise"] == "notification" and e["text"] == REMINDER_GONE]
    pupil.transcript.append(("the reminder goes", "", gone, []))
    if gone != [REMINDER_GONE]:
        pupil.fail(f"the reminder's going was announced {len(gone)} times, not once")
    pupil.key("F1 says it went", "F1", expect=[message(REMINDER_GONE, done)])


def edit_menu(pupil):
    """The calculator's first box's own menu, opened from the keyboard and
    read item by item as the focus goes through it: Qt's texts, which must
    be French."""
    pupil.tab_to("to the calculator's first box", "Premier nombre de la calculette")
    pupil.d.xdotool("key", "ctrl+a")
    mark = pupil.recording.count()
    pupil.key("the box's menu", "shift+F10", expect=[])
    for _ in range(8):
        pupil.key("the next item", "Down", expect=[])
    # An item reads as its text, then its shortcut after a tab.
    items = {name.split("\t")[0] for name in pupil.recording.focus(mark) if name}
    pupil.key("the menu is closed", "Escape", expect=[])
    print(f"  the box's menu reads {sorted(items)}", flush=True)
    if items & MENU_ENGLISH or not items & MENU_FRENCH:
        pupil.fail(f"the edit box's menu reads {sorted(items)}, not Qt's French texts")


def check_notifications(recording, fail):
    """Every notification queued behind what is being said, from the
    program's window."""
    for e in recording.notifications():
        if e["processing"] in CUTS_OFF:
            fail(f"{e['text']!r} is raised as {CUTS_OFF[e['processing']]}, which cuts off what is being said")
        if e["window"] != "KALMENO":
            fail(f"{e['text']!r} is raised from an element that reaches the window {e['window']!r}, not KALMENO")


def report(pupil):
    print("  what was announced, step by step (and where the focus went):")
    for step, keys, said, focus in pupil.transcript:
        print(f"  - {step}" + (f" [{keys}]" if keys else "") + (f" (focus: {', '.join(focus)})" if focus else ""))
        for s in said:
            print(f"      {s}")


def compare_tree(lines, fail):
    """The elements another process reads, against the names and
    descriptions the Linux program gives the controls shown at start."""
    read = []
    how = set()
    for line in lines:
        fields = line.split("\t")
        if len(fields) == 6:
            # A description as FullDescription, or else as HelpText.
            read.append((int(fields[0]), fields[2], fields[4] or fields[3]))
            how.add(fields[5])
    # Wine 10 has no FullDescription to hand over (E_NOTIMPL): there the
    # descriptions are checked as the program gives them, in its process.
    readable = not how or not all(h.startswith("0x80004001") for h in how)
    print(f"  {len(read)} elements read from another process (their FullDescription came as "
          f"{', '.join(sorted(how))}: HRESULT, VARIANT type" +
          ("" if readable else "; so their names alone are compared") + ")", flush=True)
    compare(read, "from another process", fail, descriptions=readable)


def compare_elements(recording, fail):
    """The elements as the program hands them to UI Automation in its own
    process (the stand-in reads them), against the same."""
    read = [(e["depth"], e["name"] or "", e["description"] or e["help"] or "")
            for e in recording.all() if e["raise"] == "element"]
    print(f"  {len(read)} elements as the program gives them", flush=True)
    compare(read, "as the program gives it", fail)


def compare(read, where, fail, descriptions=True):
    if not read or read[0][1] != "KALMENO":
        fail(f"the window reads as {read[:1]} {where}, not KALMENO")
        return
    children = [(name, help_text) for depth, name, help_text in read if depth == 1]
    for control, _, name, description in CONTROLS:
        if control not in SHOWN_AT_START or not name:
            continue
        if not descriptions:
            description = ""
        if not any(n == name and (h == description or not description) for n, h in children):
            fail(f"{control} is not read as {name!r}" + (f" described {description!r}" if description else "") +
                 f" {where}: {children}")
