// What the window must show, worked out from the tests' reference (the
// arithmetic, the priority rules, the conversion and the stages, written
// from first principles rather than from the engine's own tables), and the
// state the window is in.
#pragma once

#include "expressions.h"
#include "stages.h"

#include <QString>

#include <optional>

namespace monkey {

using reference::Parens;
using reference::Stage;

// The operation a sign text of the window shows: '+' for " + "...
std::optional<char> signOf(const QString& signText);

// Where the window must be: the exercise as shown and the stage it has
// reached, the calculator, and the reminder.
struct Model {
    Stage stage = Stage::none;
    reference::Shape shape{Parens::none, '+', '+'};
    long long a = 0, b = 0, c = 0;
    int which = 0;
    int kind = 0;
    QString shownTexts[5];
    char calc = '+';
    QString res;
    bool timerRunning = false;
    int lastRemaining = 0;

    // The operation on side 1 (between a and b) or 2 (between b and c).
    char sign(int side) const { return side == 1 ? shape.op1 : shape.op2; }
    // What the first line must read, box by box, and what the second must.
    QString line1Answer(int box) const;
    QString line2Answer() const;
};

}  // namespace monkey
