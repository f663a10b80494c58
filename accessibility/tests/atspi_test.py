#!/usr/bin/python3
"""The program as an assistive tool sees it from outside, over AT-SPI: the
whole tree with every control's role, name and states at each stage of an
exercise; every text query of every text interface, at every offset and for
every boundary, under a time limit; and a whole exercise played through
actions and text edits alone, the boxes included.

    scripts/a11y-session accessibility/tests/atspi_test.py BUILD/KALMENO
"""

import os
import re
import subprocess
import sys
import time
import unittest
import warnings
from pathlib import Path

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
from pupil import SIGN_WORDS, Expression  # noqa: E402
from controls import (CONTROLS, EDIT_BOXES, INSTRUCTION, LINE1, LINE1_OPENED, LINE2, LINE2_OPENED,  # noqa: E402
                      NAMES, REMINDER, SHOWN_AT_START, SIGN_NAMES, SIGNS, TAB_STOPS)


def role_name(obj):
    """The role's name as at-spi2-core 2.46 gives it (2.56 names a push
    button "button"), and a bordered frame's as Qt 6.8 gives it (Qt 6.4 told
    it as a frame, the role of a window; 6.8 as a panel)."""
    role = obj.get_role()
    if role == Atspi.Role.PUSH_BUTTON:
        return "push button"
    if role == Atspi.Role.FRAME and obj.get_parent().get_role() != Atspi.Role.APPLICATION:
        return "panel"
    return obj.get_role_name()


PROGRAM = None  # the program's path, from the command line
# A request the program does not answer within this fails the test, rather
# than hanging it: Qt answers from its one thread, so a request that loops
# would freeze the program for every later one too.
CALL_MS = 3000
WAIT_SECONDS = 20

# The signs are tab stops too while the first operation is to be chosen.
CHOOSING = {"choosing", "after a refusal"}

BOUNDARIES = [Atspi.TextBoundaryType.CHAR, Atspi.TextBoundaryType.WORD_START, Atspi.TextBoundaryType.WORD_END,
              Atspi.TextBoundaryType.SENTENCE_START, Atspi.TextBoundaryType.SENTENCE_END,
              Atspi.TextBoundaryType.LINE_START, Atspi.TextBoundaryType.LINE_END]
GRANULARITIES = [Atspi.TextGranularity.CHAR, Atspi.TextGranularity.WORD, Atspi.TextGranularity.SENTENCE,
                 Atspi.TextGranularity.LINE, Atspi.TextGranularity.PARAGRAPH]


def wait_until(what, condition, seconds=WAIT_SECONDS):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"{what}: not within {seconds} s")


def states(obj):
    return {s.value_nick for s in obj.get_state_set().get_states()}


def press(obj, action="Press"):
    """The action an assistive tool calls on a control, by its name."""
    names = [obj.get_action_name(i) for i in range(obj.get_n_actions())]
    assert action in names, f"{obj.get_name()!r} has no {action} action, only {names}"
    obj.do_action(names.index(action))


class Program(unittest.TestCase):
    """One run of the program, walked and played stage by stage."""

    def setUp(self):
        # Orca 43 asks with these older requests: they are the ones to check.
        warnings.filterwarnings("ignore", category=DeprecationWarning, message=r".*_offset is deprecated")
        # The replacement of this one, Atspi.Action.get_name, is newer than Debian 12's libatspi.
        warnings.filterwarnings("ignore", category=DeprecationWarning, message=r".*get_action_name is deprecated")
        Atspi.set_timeout(CALL_MS, 15000)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        env.pop("QT_SCALE_FACTOR", None)
        self.process = subprocess.Popen([PROGRAM], env=env)
        self.addCleanup(self.stop)

        def application():
            desktop = Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            return None
        self.app = wait_until("the program on the accessibility bus", application)
        self.window = wait_until("its window",
                                 lambda: self.app.get_child_count() > 0 and self.app.get_child_at_index(0))
        # The news of visibility, as a screen reader that keeps states hears it.
        self.visibility = []
        # The objects, named when the news is checked: a sign already shown
        # is named anew by each draw, and is not shown again.
        self.listener = Atspi.EventListener.new(
            lambda event: self.visibility.append((event.source, event.detail1)))
        self.listener.register("object:state-changed:visible")
        self.addCleanup(self.listener.deregister, "object:state-changed:visible")
        # The news of names, with what it carries.
        self.renamed = []
        self.name_listener = Atspi.EventListener.new(
            lambda event: self.renamed.append((event.source, event.any_data)))
        self.name_listener.register("object:property-change:accessible-name")
        self.addCleanup(self.name_listener.deregister, "object:property-change:accessible-name")
        # Qt's own announcements (Qt 6.8 on); before, the announcer's name is
        # what is announced.
        self.announcements = []
        self.announcement_listener = Atspi.EventListener.new(
            lambda event: self.announcements.append(event.any_data))
        self.announcement_listener.register("object:announcement")
        self.addCleanup(self.announcement_listener.deregister, "object:announcement")

    def heard_name(self, obj, name):
        """Waits for the news that obj's name changed, carrying its new name."""
        def heard():
            while GLib.MainContext.default().iteration(False):
                pass
            return [data for source, data in self.renamed if source == obj]
        news = wait_until(f"news of {name!r}", heard)
        self.assertEqual(news[-1], name)
        self.renamed.clear()

    def last_announced(self, announcer):
        """The last announcement's message, or the announcer's name and
        description, read as one."""
        while GLib.MainContext.default().iteration(False):
            pass
        if self.announcements:
            return self.announcements[-1]
        words, detail = announcer.get_name(), announcer.get_description()
        return f"{words}. {detail}" if detail else words

    def announcer_name(self, message):
        """The announcer's name once the message is announced: Qt's own
        announcements leave it unnamed."""
        return "" if self.announcements else message

    def heard_visible(self, stage, names):
        """Waits until the news that each of names became visible has come,
        each after the last stage's; news only comes in the main loop."""
        def heard():
            while GLib.MainContext.default().iteration(False):
                pass
            return {source.get_name() for source, shown in self.visibility if shown} >= set(names)
        wait_until(f"{stage}: news that {sorted(names)} became visible", heard)
        self.visibility.clear()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)

    # What the window holds

    def controls(self):
        self.assertEqual(self.window.get_child_count(), len(CONTROLS))
        return {name: self.window.get_child_at_index(i) for i, name in enumerate(NAMES)}

    def check_tree(self, stage, shown, names):
        """Every control's role, name, description and states at this stage.
        names gives the names that change with the stage."""
        self.assertEqual(role_name(self.window), "frame")
        self.assertEqual(self.window.get_name(), "KALMENO")
        focused = []
        for (name, role, fixed_name, description), obj in zip(CONTROLS, self.controls().values()):
            with self.subTest(stage=stage, control=name):
                self.assertEqual(role_name(obj), role)
                self.assertEqual(obj.get_name(), names.get(name, fixed_name))
                if description is not None:
                    self.assertEqual(obj.get_description(), description)
                s = states(obj)
                self.assertEqual("showing" in s, name in shown, "showing")
                self.assertEqual("visible" in s, name in shown, "visible")
                self.assertTrue({"enabled", "sensitive"} <= s)
                tab_stop = name in TAB_STOPS or (name in ("sg1", "sg2") and stage in CHOOSING)
                self.assertEqual("focusable" in s, tab_stop, "focusable")
                self.assertEqual("editable" in s, name in EDIT_BOXES, "editable")
                self.assertEqual("read-only" in s, role == "label", "read-only")
                self.assertEqual(obj.get_parent(), self.window)
                if "focused" in s:
                    focused.append(name)
        self.assertLessEqual(len(focused), 1, f"{stage}: focused {focused}")

    def sign_names(self, expression):
        texts = expression.texts()
        return {"nb1": texts[0], "sg1": SIGN_NAMES[expression.op[1]], "nb2": texts[2],
                "sg2": SIGN_NAMES[expression.op[2]], "nb3": texts[4]}

    # Every text query

    def walk_texts(self, stage):
        """Every query of every text interface in the tree, the boxes' own
        included, at every offset from before the start to past the end."""
        for obj in self.descendants(self.app):
            if "Text" not in obj.get_interfaces():
                continue
            with self.subTest(stage=stage, text=obj.get_name()):
                self.walk_text(obj)

    def descendants(self, obj):
        for i in range(obj.get_child_count()):
            child = obj.get_child_at_index(i)
            if child is not None:
                yield child
                yield from self.descendants(child)

    queries = 0

    def call(self, what, function, *args, may_refuse=False):
        """function(*args), which must answer within the time limit. With
        may_refuse, a prompt error (a request Qt does not implement) is an
        answer too, and None is returned."""
        Program.queries += 1
        asked = time.monotonic()
        try:
            return function(*args)
        except GLib.Error as error:
            if may_refuse and time.monotonic() - asked < CALL_MS / 2000:
                return None
            self.fail(f"{what}: {error.message}")

    def check_range(self, what, full, r):
        if r.start_offset == -1 and r.end_offset == -1:
            self.assertEqual(r.content, "", what)
            return
        self.assertTrue(0 <= r.start_offset <= r.end_offset <= len(full), f"{what}: {r.start_offset}, {r.end_offset}")
        self.assertEqual(r.content, full[r.start_offset:r.end_offset], what)

    def walk_text(self, obj):
        n = self.call("character count", obj.get_character_count)
        # Through the interface: libatspi 2.56's Accessible has a get_text() of its own.
        full = self.call("whole text", Atspi.Text.get_text, obj, 0, -1)
        self.assertEqual(len(full), n)
        for offset in range(-1, n + 2):
            for boundary in BOUNDARIES:
                for query in (obj.get_text_at_offset, obj.get_text_before_offset, obj.get_text_after_offset):
                    what = f"{query.__name__}({offset}, {boundary.value_nick}) of {full!r}"
                    self.check_range(what, full, self.call(what, query, offset, boundary))
            for granularity in GRANULARITIES:
                # Qt 6.4 does not implement this newer request: it must say so at once.
                what = f"get_string_at_offset({offset}, {granularity.value_nick}) of {full!r}"
                r = self.call(what, obj.get_string_at_offset, offset, granularity, may_refuse=True)
                if r is not None:
                    self.check_range(what, full, r)
            if 0 <= offset < n:
                what = f"character {offset} of {full!r}"
                self.assertEqual(chr(self.call(what, obj.get_character_at_offset, offset)), full[offset], what)
                # One run covers the whole text, or a screen reader reads only part of it.
                attributes = f"attribute run at {offset} of {full!r}"
                _, start, end = self.call(attributes, obj.get_attribute_run, offset, True)
                self.assertEqual((start, end), (0, n), attributes)
        self.call("caret", obj.get_caret_offset)
        self.call("selections", obj.get_n_selections)

    # The boxes

    def box(self):
        """The message box the program has open, if any."""
        for i in range(1, self.app.get_child_count()):
            window = self.app.get_child_at_index(i)
            if window is not None and "showing" in states(window):
                return window
        return None

    def answer_box(self, message):
        """Checks the open box and closes it with its OK button's action."""
        box = wait_until(f"a box saying {message!r}", self.box)
        self.assertEqual(role_name(box), "alert")
        self.assertEqual(box.get_name(), "Kalmeno")
        parts = list(self.descendants(box))
        self.assertIn(message, [p.get_name() for p in parts if role_name(p) == "label"])
        ok = [p for p in parts if role_name(p) == "push button"]
        self.assertEqual([b.get_name() for b in ok], ["OK"])
        self.walk_texts(f"box {message!r}")
        press(ok[0])
        wait_until(f"the box saying {message!r} to close", lambda: self.box() is None)

    def set_text(self, obj, text):
        self.assertTrue(self.call("set text", Atspi.EditableText.set_text_contents, obj, text))
        self.assertEqual(Atspi.Text.get_text(obj, 0, -1), text)

    # The exercise

    def test_an_exercise_played_through_actions_and_text_edits(self):
        c = self.controls()
        shown = set(SHOWN_AT_START)
        names = {"nb1": "", "sg1": "", "nb2": "", "sg2": "", "nb3": "", "res": "", "annonce": "", "fn2": "Signe"}
        self.check_tree("start", shown, names)
        self.walk_texts("start")

        # A draw with a sign that is refused: the usual one always is accepted.
        for _ in range(30):
            self.announcements.clear()
            press(c["demarrer"])
            # Before it, nothing is announced, or the first line of the draw
            # before (with the expression it recalls).
            said = wait_until("an announced expression",
                              lambda: not self.last_announced(c["annonce"]).startswith(LINE1_OPENED)
                              and self.last_announced(c["annonce"]))
            wait_until("the instruction", lambda: "showing" in states(c["consigne"]))
            words = said.split(". ")[0]
            expression = Expression(words)
            names.update(self.sign_names(expression), annonce=self.announcer_name(said))
            shown = SHOWN_AT_START | SIGNS | {"consigne"}
            self.check_tree("choosing", shown, names)
            self.assertEqual(said, f"{words}. {INSTRUCTION}")
            # A sign tells where it stands.
            numbers = [t.strip("()") for t in expression.texts()[0::2]]
            for side, sign in ((1, c["sg1"]), (2, c["sg2"])):
                self.assertEqual(sign.get_description(), f"entre {numbers[side - 1]} et {numbers[side]}")
            usual = expression.usual_side()
            signs = {1: c["sg1"], 2: c["sg2"]}
            press(signs[3 - usual])
            opened_or_box = wait_until("a refusal or the first line",
                                       lambda: self.box() or ("showing" in states(c["fn1"]) and "line"))
            if opened_or_box != "line":
                break
            # Both orders are right in this one: draw again.
        else:
            self.fail("no sign was refused in 30 draws")
        # a + b - c, the one kind where the right side is refused with its own message.
        message = ("Commencez plutôt par l'addition..." if expression.op[1:] == ["+", "-"] and not expression.right
                   else "Non, il faut commencer par l'autre opération.")
        self.answer_box(message)
        self.check_tree("after a refusal", shown, names)

        self.heard_visible("choosing", {INSTRUCTION, names["sg1"], names["sg2"]})
        press(signs[usual])
        wait_until("the first line", lambda: "showing" in states(c["fn1"]))
        self.heard_visible("first line", {"=", "Valider", "Premier nombre de la ligne", "Signe",
                                          "Second nombre de la ligne"})
        shown = (shown - {"consigne"}) | LINE1
        # The first line recalls the expression.
        names["annonce"] = self.announcer_name(f"{LINE1_OPENED} {words}.")
        self.check_tree("first line", shown, names)
        self.walk_texts("first line")

        first, sign, last = expression.line1(usual)
        self.set_text(c["fn1"], str(int(first) + 1))
        self.set_text(c["fn2"], sign)
        # A box holding a sign is named with its word too, and the news of
        # its new name carries it, as a screen reader speaks it from there.
        word = next(w for w, s in SIGN_WORDS.items() if s == sign)
        names["fn2"] = f"Signe {word}"
        wait_until("the sign box's name", lambda: c["fn2"].get_name() == names["fn2"])
        self.heard_name(c["fn2"], names["fn2"])
        self.set_text(c["fn3"], last)
        self.walk_texts("first line typed wrong")
        press(c["valid"])
        self.answer_box("Non, le calcul que vous avez écrit n'est pas correct..." if usual == 1
                        else "Non,le calcul que vous avez écrit n'est pas le bon...")
        self.check_tree("after a wrong line", shown, names)

        self.set_text(c["fn1"], first)
        press(c["valid"])
        wait_until("the second line", lambda: "showing" in states(c["fn4"]))
        self.heard_visible("second line", {"=", "Résultat"})
        shown |= LINE2
        # The second line recalls the first after the expression.
        recalled = f"{LINE2_OPENED} {words} égale {first} {word} {last}. Puis Maj+Tab pour revenir à Valider."
        wait_until("the second line said", lambda: self.last_announced(c["annonce"]) == recalled)
        names["annonce"] = self.announcer_name(recalled)
        self.check_tree("second line", shown, names)

        self.set_text(c["fn4"], expression.result(usual))
        self.walk_texts("second line typed")
        press(c["valid"])
        self.answer_box("Bravo !")
        wait_until("Valider to go", lambda: "showing" not in states(c["valid"]))
        shown -= {"valid"}
        self.check_tree("done", shown, names)

        # The calculator and the reminder.
        self.set_text(c["in1"], "6")
        self.set_text(c["in2"], "7")
        press(c["Button1"])
        press(c["Button3"])
        wait_until("the product", lambda: c["res"].get_name() == "42")
        names["res"] = "42"
        wait_until("the product said", lambda: self.last_announced(c["annonce"]) == "égal 42")
        press(c["Button4"])
        wait_until("the reminder", lambda: "showing" in states(c["Label5"]))
        self.heard_visible("reminder", {REMINDER})
        shown |= {"Label5"}
        names["annonce"] = self.announcer_name(REMINDER)
        self.check_tree("reminder", shown, names)
        self.walk_texts("reminder")

        press(c["Button5"])
        self.assertEqual(self.process.wait(timeout=WAIT_SECONDS), 0)

    def test_the_program_tells_its_language(self):
        # Application.GetLocale, which libatspi does not wrap.
        session = Gio.bus_get_sync(Gio.BusType.SESSION)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                    GLib.VariantType("(s)"), 0, CALL_MS).unpack()[0]
        bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        locale = bus.call_sync(self.app.app.bus_name, "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Application",
                               "GetLocale", GLib.Variant("(u)", (0,)), GLib.VariantType("(s)"), 0, CALL_MS)
        self.assertEqual(locale.unpack()[0], "fr_FR")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PROGRAM = sys.argv.pop(1)
    result = unittest.main(exit=False).result
    print(f"{Program.queries} text requests answered", file=sys.stderr)
    sys.exit(not result.wasSuccessful())
