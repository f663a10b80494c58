"""What a pupil knows of an exercise: its expression read back from the
French words a screen reader is given ("parenthèse ouvrante 3 plus 4
parenthèse fermante fois 5"), the operation every pupil is taught to do
first, and the right answers after it. Shared by scripts/screen-reader-check
and the AT-SPI test."""

import re

SIGN_WORDS = {"plus": "+", "moins": "-", "fois": "x", "divisé par": ":"}
LEVEL = {"+": 1, "-": 1, "x": 2, ":": 2}


def calc(x, op, y):
    return {"+": x + y, "-": x - y, "x": x * y, ":": x // y}[op]


class Expression:
    """a op[1] b op[2] c, with parentheses around the left or the right pair."""

    def __init__(self, words):
        tokens = re.findall(r"parenthèse ouvrante|parenthèse fermante|divisé par|plus|moins|fois|\d+", words)
        self.left = tokens[:1] == ["parenthèse ouvrante"]
        self.right = not self.left and "parenthèse ouvrante" in tokens
        numbers = [int(t) for t in tokens if t.isdigit()]
        signs = [SIGN_WORDS[t] for t in tokens if t in SIGN_WORDS]
        if len(numbers) != 3 or len(signs) != 2:
            raise ValueError(f"not an expression of three numbers and two signs: {words!r}")
        self.a, self.b, self.c = numbers
        self.op = [None, *signs]

    def texts(self):
        """The five pieces it is shown in: "(3", " + ", "4)", " x ", "5"."""
        return ["(" * self.left + str(self.a), f" {self.op[1]} ",
                "(" * self.right + str(self.b) + ")" * self.left, f" {self.op[2]} ",
                str(self.c) + ")" * self.right]

    def usual_side(self):
        """The operation done first by the rules every pupil learns, which the
        exercise always accepts: parentheses, then x and :, then reading order."""
        if self.left:
            return 1
        if self.right:
            return 2
        return 2 if LEVEL[self.op[2]] > LEVEL[self.op[1]] else 1

    def line1(self, side):
        """Number, sign, number: the expression once the operation of side is done."""
        if side == 1:
            return str(calc(self.a, self.op[1], self.b)), self.op[2], str(self.c)
        return str(self.a), self.op[1], str(calc(self.b, self.op[2], self.c))

    def result(self, side):
        first, sign, last = self.line1(side)
        return str(calc(int(first), sign, int(last)))
