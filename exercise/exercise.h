// The exercise: its one state and the generator of the 28 kinds of expression
// a op[1] b op[2] c.
#pragma once

#include "operations.h"

#include <array>
#include <cstdint>
#include <string>

namespace exercise {

struct Exercise {
    std::uint8_t kind = 0;       // 1 to 28 once an exercise exists
    std::array<Op, 3> op{};      // indexed 1..2 as the operators read; op[0] unused
    std::uint16_t a = 0;         // takes the first result when the left operation is done first
    std::uint16_t b = 0;
    std::uint16_t c = 0;         // takes the first result when the right operation is done first
    std::uint8_t d = 0;          // the generator's planned result of one operation
    std::uint8_t which = 0;      // 1 or 2: the operation the next answer line must show
    bool awaiting = false;       // true until the choice of the first operation is accepted
};

// The one exercise of the program, alive for the whole run.
extern Exercise state;

// Draws a kind, then sets the operators and the numbers for it.
void newExercise();
void setOperators();
void drawNumbers();

// The five pieces the expression is shown in: "(3", " + ", "4)", " x ", "5".
using ExpressionTexts = std::array<std::string, 5>;
ExpressionTexts expressionTexts();

}  // namespace exercise
