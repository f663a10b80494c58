// Whole-number arithmetic as the tests know it: exact, in 64 bits, with
// nothing wrapped or cut. An operation is named by the character the pupil
// types for it: '+', '-', 'x' or ':'.
#pragma once

#include <optional>
#include <string>

namespace reference {

// The character of operation code 0 to 3 (addition, subtraction,
// multiplication, division); '\0' for any other code.
char signOfCode(int code);

// 1 for '+' and '-', 2 for 'x' and ':' (done first).
int level(char sign);

// School arithmetic: x sign y when it is a whole number, so a division only
// when it leaves no remainder; nothing otherwise.
std::optional<long long> exact(long long x, char sign, long long y);

// The calculator's: the whole quotient, truncated toward zero; nothing for a
// division by zero.
std::optional<long long> calculated(long long x, char sign, long long y);

// The decimal text of v: no blanks, no leading zeros, "-" before a negative value.
std::string decimal(long long v);

}  // namespace reference
