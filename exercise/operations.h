// The four operations of the exercise: their code, how they are written,
// and the one place where an operation is computed.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace exercise {

// Stored in one byte; codes above 3 can reach the routines below and are
// deliberately left alone by them.
enum class Op : std::uint8_t { add = 0, sub = 1, mul = 2, div = 3 };

// Raised by calcText and calculate when asked to divide by zero.
class DivisionByZero : public std::runtime_error {
public:
    DivisionByZero() : std::runtime_error("Division by zero") {}
};

// Assigns " + ", " - ", " x " or " : " to text; any other code leaves it as it was.
void signText(Op op, std::string& text);

// The character the pupil types for op: the middle one of its sign text.
// Returns '\0' for a code above 3.
char signChar(Op op);

// x op y, exactly: 64-bit arithmetic, so no sum or product of two 32-bit
// values can wrap. Division is the whole quotient, truncated toward zero.
// Returns nothing for a code above 3; throws DivisionByZero for y == 0.
std::optional<std::int64_t> calculate(std::int32_t x, std::int32_t y, Op op);

// Assigns the decimal text of calculate(x, y, op) to text. Leaves text as it
// was for a code above 3 and when the division by zero is raised.
void calcText(std::int32_t x, std::int32_t y, Op op, std::string& text);

}  // namespace exercise
