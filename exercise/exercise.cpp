/*
 * Draws and writes out the program's single exercise, held in the global state. newExercise sets
 * kind and awaiting, then calls setOperators, which copies that kind's two operators from a table
 * indexed by kind, then drawNumbers. drawNumbers reads only state.kind and fills c, d, b and a in
 * that order, building a from d so that the expression works out in whole numbers. expressionTexts
 * then cuts a op b op c into five pieces, with parentheses around a and b for kinds 1 to 4 and
 * around b and c for kinds 5 to 12.
 */
#include "exercise.h"

#include "draws.h"

namespace exercise {

Exercise state;

namespace {
constexpr bool parenthesisedLeft(int kind) { return kind >= 1 && kind <= 4; }
constexpr bool parenthesisedRight(int kind) { return kind >= 5 && kind <= 12; }

// op[1] and op[2] of kinds 1 to 28, in that order.
constexpr Op A = Op::add, S = Op::sub, M = Op::mul, D = Op::div;
constexpr std::array<std::array<Op, 2>, 29> operators{{
    {A, A},  // no kind 0
    {A, M}, {A, D}, {S, M}, {S, D},                                  // (a . b) . c
    {S, A}, {S, S}, {M, A}, {M, S}, {D, A}, {D, S}, {D, M}, {D, D},  // a . (b . c)
    {A, A}, {A, S}, {A, M}, {A, D}, {S, A}, {S, S}, {S, M}, {S, D},  // a . b . c
    {M, A}, {M, S}, {M, M}, {M, D}, {D, A}, {D, S}, {D, M}, {D, D},
}};

std::uint16_t u16(int v) { return static_cast<std::uint16_t>(v); }
}  // namespace

void newExercise()
{
    state.kind = static_cast<std::uint8_t>(drawKind());
    state.awaiting = true;
    setOperators();
    drawNumbers();
}

void setOperators()
{
    // at() throws std::out_of_range for a kind above 28; kind 0 only reaches a placeholder row.
    const auto& ops = operators.at(state.kind);
    state.op[1] = ops[0];
    state.op[2] = ops[1];
}

void drawNumbers()
{
    const int kind = state.kind;
    int c = draw2to16();
    // With c = 16 no d from 2 to 16 exceeds c, so kind 26 keeps c below 16.
    if (kind == 26)
        while (c >= 16)
            c = draw2to16();

    int d = 0;
    if (kind != 2 && kind != 26)
        d = draw2to16();
    if (kind == 26)
        do d = draw2to16(); while (d <= c);

    int b = 0;
    switch (kind) {
    // Here b is built so that b - c (kinds 6, 8, 10) or b : c (kinds 12, 16, 20, 24) equals the
    // first d. For example, d = 4 and c = 3 give b = 12 and 12 : 3 = 4. d is then redrawn from 2
    // to 11 for a's formula.
    case 6: case 8: case 10:
        b = d + c;
        d = draw2to11();
        break;
    case 12: case 16: case 20: case 24:
        b = d * c;
        d = draw2to11();
        break;
    default:
        // For every other kind, b is drawn again until it differs from c.
        do b = draw2to16(); while (b == c);
    }

    // Kind 2 is (a + b) : c, so d is redrawn until d x c exceeds b, which keeps a = d x c - b at 1
    // or more. For example, c = 3 and b = 10 need d of at least 4; d = 4 gives a = 2 and (2 + 10)
    // : 3 = 4.
    if (kind == 2)
        do d = draw2to11(); while (d * c <= b);

    int a = 0;
    switch (kind) {
    case 1: case 7: case 8: case 13: case 15: case 16: case 21: case 23: case 24:
        a = draw2to16();
        break;
    case 2: a = d * c - b; break;
    case 3: a = d + b; break;
    case 4: a = d * c + b; break;
    case 5: case 6: case 14: case 17: case 18: a = d + c + b; break;
    case 9: a = d * (c + b); break;
    case 10: a = d * (b - c); break;
    case 11: case 28: a = d * c * b; break;
    case 12: a = (b / c) * d; break;
    case 19: a = d + c * b; break;
    case 20: a = (b / c) + d; break;
    // Kind 22 is a x b - c, so a is redrawn until a x b exceeds c and the result stays positive.
    case 22: do a = draw2to16(); while (a * b <= c); break;
    case 25: case 26: case 27: a = d * b; break;
    }

    state.c = u16(c);
    state.d = static_cast<std::uint8_t>(d);
    state.b = u16(b);
    state.a = u16(a);
}

ExpressionTexts expressionTexts()
{
    const bool left = parenthesisedLeft(state.kind);
    const bool right = parenthesisedRight(state.kind);
    ExpressionTexts t;
    if (left)
        t[0].push_back('(');
    t[0] += std::to_string(state.a);
    signText(state.op[1], t[1]);
    if (right)
        t[2].push_back('(');
    t[2] += std::to_string(state.b);
    if (left)
        t[2].push_back(')');
    signText(state.op[2], t[3]);
    t[4] = std::to_string(state.c);
    if (right)
        t[4].push_back(')');
    return t;
}

}  // namespace exercise
