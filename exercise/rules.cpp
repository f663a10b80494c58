/*
 * Judges the pupil's moves against the shared exercise state, in the order mayStartWith,
 * checkLine1, checkLine2. While awaiting, mayStartWith accepts a side the kind's rule allows and
 * records it in which. checkLine1 compares the typed line with the reduced expression and, if it
 * matches, stores the first result in a or c and sets which to the remaining operation. checkLine2
 * compares the final answer with a op[which] c.
 */
#include "rules.h"

#include "exercise.h"

#include <cstdint>
#include <string>

namespace exercise {

namespace {
// Which side may come first, for kinds 1 to 28: 'L' left only, 'R' right only,
// 'B' both. Kind 14 ('B') takes the right side only while b > c.
constexpr std::string_view firstSide = "?LLLLRRRRRRRRBBRRLLRRLLBBLLLL";

bool allowed(int side)
{
    const char rule = firstSide.at(state.kind);
    if (rule == 'B')
        return side == 1 || state.kind != 14 || state.b > state.c;
    return rule == (side == 1 ? 'L' : 'R');
}

std::string result(std::uint16_t x, std::uint16_t y, Op op)
{
    std::string text;
    calcText(x, y, op, text);
    return text;
}

bool isSignOf(std::string_view typed, Op op)
{
    return typed.size() == 1 && typed[0] == signChar(op);
}

// The exercise's results are whole numbers from 1 to 4096.
std::uint16_t value(std::uint16_t x, std::uint16_t y, Op op)
{
    // An unknown code gives 0; the result is cut to 16 bits.
    return static_cast<std::uint16_t>(calculate(x, y, op).value_or(0));
}
}  // namespace

Verdict mayStartWith(int side)
{
    if (!state.awaiting)
        return {Outcome::ignored, {}};
    if (allowed(side)) {
        state.awaiting = false;
        state.which = static_cast<std::uint8_t>(side);
        return {Outcome::accepted, {}};
    }
    if (state.kind == 14 && side == 2)
        return {Outcome::refused, additionFirst};
    return {Outcome::refused, otherOperationFirst};
}

Verdict checkLine1(std::string_view t1, std::string_view t2, std::string_view t3)
{
    if (state.which == 1) {
        const std::string first = result(state.a, state.b, state.op[1]);
        if (t1 != first || !isSignOf(t2, state.op[2]) || t3 != std::to_string(state.c))
            return {Outcome::refused, leftLineWrong};
        state.a = value(state.a, state.b, state.op[1]);
        state.which = 2;
    } else {
        const std::string first = result(state.b, state.c, state.op[2]);
        if (t1 != std::to_string(state.a) || !isSignOf(t2, state.op[1]) || t3 != first)
            return {Outcome::refused, rightLineWrong};
        state.c = value(state.b, state.c, state.op[2]);
        state.which = 1;
    }
    return {Outcome::accepted, {}};
}

Verdict checkLine2(std::string_view t4)
{
    // After checkLine1, which names the remaining operation. For kind 15, 3 + 4 x 5 started on the
    // right, c becomes 20 and which becomes 1, so "23" is expected.
    if (t4 == result(state.a, state.c, state.op[state.which]))
        return {Outcome::accepted, bravo};
    return {Outcome::refused, resultWrong};
}

}  // namespace exercise

