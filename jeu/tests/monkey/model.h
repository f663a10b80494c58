// What the window must show, worked out here from first principles rather
// than from the engine's own tables: the arithmetic and rules of the
// exercise, the calculator's conversion, and the state the window is in.
#pragma once

#include "operations.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace monkey {

using exercise::Op;

std::optional<Op> opFromSign(const QString& sign);
QChar typedSign(Op op);

// x op y when it is a whole number (an exact division); nothing otherwise.
std::optional<long long> exact(long long x, Op op, long long y);
bool positive(std::optional<long long> v);

// The calculator's conversion, restated: leading spaces, then a signed
// decimal within 32 bits, or a hexadecimal prefix and at most 8 significant
// digits in two's complement.
std::optional<std::int32_t> convert(const QString& text);

enum class Parens { none, left, right };

struct Choice {
    bool accepted;
    QString refusal;
};

// Which operation may come first: the one in parentheses; else the one of
// higher priority (x and : over + and -); between equals, the left one, and
// the right one too when doing it first gives the same exact value through
// positive whole intermediate results.
Choice mayStartWith(int side, Parens parens, long long a, Op op1, long long b, Op op2, long long c);

enum class Stage { none, choosing, line1, line2, done };
const char* stageName(Stage s);

// Where the window must be: the exercise as shown and the stage it has
// reached, the calculator, and the reminder.
struct Model {
    Stage stage = Stage::none;
    Parens parens = Parens::none;
    long long a = 0, b = 0, c = 0;
    Op op1 = Op::add, op2 = Op::add;
    int which = 0;
    int kind = 0;
    QString shownTexts[5];
    Op calc = Op::add;
    QString res;
    bool timerRunning = false;
    int lastRemaining = 0;

    // What the first line must read, box by box, and what the second must.
    QString line1Answer(int box) const;
    QString line2Answer() const;
};

}  // namespace monkey
