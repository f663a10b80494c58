// The stages of an exercise in the window, and what each one shows.
#pragma once

#include <array>

namespace reference {

enum class Stage { none, choosing, line1, line2, done };

inline constexpr const char* stageName(Stage s)
{
    switch (s) {
    case Stage::none: return "no exercise";
    case Stage::choosing: return "choosing";
    case Stage::line1: return "first line";
    case Stage::line2: return "second line";
    case Stage::done: return "done";
    }
    return "?";
}

// The controls whose visibility tells the stage, in this order.
inline constexpr std::array<const char*, 8> lineControls{"consigne", "Label1", "fn1", "fn2",
                                                          "fn3",      "valid",  "Label2", "fn4"};

// Which of lineControls are on screen.
using Shown = std::array<bool, 8>;

// The instruction while choosing, in place of the first line; the first
// line from its opening on, the second from its own; "Valider" while a line
// waits to be judged.
inline constexpr Shown shownAt(Stage s)
{
    const bool line1 = s == Stage::line1 || s == Stage::line2 || s == Stage::done;
    const bool line2 = s == Stage::line2 || s == Stage::done;
    const bool valid = s == Stage::line1 || s == Stage::line2;
    return {s == Stage::choosing, line1, line1, line1, line1, valid, line2, line2};
}

// Where "Valider" stands beside the line it judges.
inline constexpr int validTopAt(Stage s)
{
    return s == Stage::line2 ? 168 : 120;
}

}  // namespace reference
