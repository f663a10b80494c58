"""The accessibility bus watched (dbus-monitor): what a program tells the
screen reader after each key, and what the screen reader asks it back, with
how long the program takes to answer. Used by bench/speech --watch."""

import re
import statistics
import subprocess
from collections import Counter, defaultdict

HEADER = re.compile(r"^(signal|method call|method return|error) time=(\d+\.\d+) sender=(\S+) -> "
                    r"destination=(.*?) serial=(\d+)(?: path=(\S+); interface=(\S+); member=(\S+))?"
                    r"(?: error_name=(\S+))?(?: reply_serial=(\d+))?\s*$")
STRING = re.compile(r'^\s*(?:variant\s+)?string "(.*)"$')
NUMBER = re.compile(r"^\s*(?:variant\s+)?u?int32 (-?\d+)$")


class Message:
    __slots__ = ("kind", "time", "sender", "destination", "serial", "path", "interface", "member",
                 "reply_serial", "strings", "numbers")

    def __init__(self, m):
        self.kind, t, self.sender, self.destination, serial = m.group(1, 2, 3, 4, 5)
        self.time = float(t)
        self.serial = int(serial)
        self.path, self.interface, self.member = m.group(6, 7, 8)
        self.reply_serial = int(m.group(10)) if m.group(10) else None
        self.strings, self.numbers = [], []

    def what(self):
        """The member, with the property asked for or the kind of news."""
        name = f"{(self.interface or '').rsplit('.', 1)[-1]}.{self.member}"
        if self.strings and (self.member in ("Get", "GetAll") or self.kind == "signal"):
            name += " " + self.strings[-1 if self.member == "Get" else 0]
        if self.kind == "signal" and self.numbers and self.member == "StateChanged":
            name += f" {self.numbers[0]}"
        return name


def parse(text):
    messages = []
    for line in text.splitlines():
        m = HEADER.match(line)
        if m:
            messages.append(Message(m))
            continue
        if not messages:
            continue
        s = STRING.match(line)
        if s:
            messages[-1].strings.append(s.group(1))
            continue
        n = NUMBER.match(line)
        if n:
            messages[-1].numbers.append(int(n.group(1)))
    return messages


def address():
    out = subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                          "--method", "org.a11y.Bus.GetAddress"], capture_output=True, text=True, check=True).stdout
    return re.search(r"'(.*)'", out).group(1)


def name_of(bus, pid):
    """The unique name the process pid holds on the bus."""
    def call(method, *args):
        return subprocess.run(["gdbus", "call", "--address", bus, "--dest", "org.freedesktop.DBus", "--object-path",
                               "/org/freedesktop/DBus", "--method", f"org.freedesktop.DBus.{method}", *args],
                              capture_output=True, text=True).stdout
    for name in re.findall(r"'(:[\d.]+)'", call("ListNames")):
        owner = re.search(r"\(uint32 (\d+),\)", call("GetConnectionUnixProcessID", name))
        if owner and int(owner.group(1)) == pid:
            return name
    return None


def median(values):
    return statistics.median(values) if values else 0


def report(messages, program, spans, detail, label):
    """Per action: the news the program sent, the questions it was asked
    before the first words and in all, and its time answering them; the
    sequence of each action's first sample goes to detail (a file)."""
    calls = {m.serial: m for m in messages if m.kind == "method call" and m.destination == program}
    answered = {}
    for m in messages:
        if m.kind in ("method return", "error") and m.sender == program and m.reply_serial in calls:
            answered[m.reply_serial] = m
    # What each object is, from the answers to the questions of its name and role.
    names, roles = {}, {}
    for serial, call in calls.items():
        reply = answered.get(serial)
        if not reply:
            continue
        if call.member == "Get" and call.strings[-1:] == ["Name"] and reply.strings:
            names[call.path] = reply.strings[0]
        elif call.member == "GetRole" and reply.numbers:
            roles[call.path] = reply.numbers[0]

    def who(path):
        short = (path or "").rsplit("/", 1)[-1]
        return f"{short}:{names[path]!r}" if path in names else short

    by_action = defaultdict(list)
    for action, sent, first, quiet, words in spans:
        by_action[action].append((sent, first, quiet, words))
    print(f"{label}: the bus watched (dbus-monitor), per action, median:")
    print(f"  {'action':26} {'n':>3} {'news':>5} {'asked before words':>19} {'ms answering':>13} "
          f"{'asked in all':>13} {'ms answering':>13}")
    written = set()
    for action, samples in by_action.items():
        news, before, before_ms, total, total_ms = [], [], [], [], []
        kinds, questions = Counter(), Counter()
        for sent, first, quiet, words in samples:
            end = first if first is not None else quiet
            sig = [m for m in messages if m.kind == "signal" and m.sender == program and sent <= m.time <= quiet]
            asked = [c for c in calls.values() if sent <= c.time <= quiet]
            early = [c for c in asked if c.time <= end]
            spent = lambda cs: sum((answered[c.serial].time - c.time) * 1000 for c in cs if c.serial in answered)
            news.append(len(sig))
            before.append(len(early))
            before_ms.append(spent(early))
            total.append(len(asked))
            total_ms.append(spent(asked))
            kinds.update(m.what() for m in sig)
            questions.update(c.what() for c in early)
            if action not in written:
                written.add(action)
                detail.write(f"== {label}: {action} (words: {words!r}, "
                             f"{'%.1f ms' % ((first - sent) * 1000) if first else 'none'})\n")
                for m in sorted(sig + asked, key=lambda m: m.time):
                    mark = "*" if m.time > end else " "
                    reply = answered.get(m.serial) if m.kind == "method call" else None
                    took = f" {(reply.time - m.time) * 1000:6.2f} ms" if reply else ""
                    arrow = "news " if m.kind == "signal" else "asked"
                    detail.write(f"  {mark}{(m.time - sent) * 1000:8.1f} {arrow} {who(m.path):28} {m.what()}{took}\n")
        n = len(samples)
        print(f"  {action:26} {n:3d} {median(news):5.0f} {median(before):19.0f} {median(before_ms):13.1f} "
              f"{median(total):13.0f} {median(total_ms):13.1f}")
        print(f"      news: " + ", ".join(f"{k} {v / n:.1f}" for k, v in kinds.most_common()))
        print(f"      asked before the words: " + ", ".join(f"{k} {v / n:.1f}" for k, v in questions.most_common(12)))
