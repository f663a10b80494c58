// The expressions of the exercise as the tests know them: how each of the 28
// kinds reads, how an expression is written, and which of its two
// operations the pupil may do first, by the rules of priority.
#pragma once

#include <string>

namespace reference {

enum class Parens { none, left, right };

// How an expression a op1 b op2 c reads: where its parentheses stand and
// its two signs ('+', '-', 'x', ':').
struct Shape {
    Parens parens;
    char op1, op2;
};

// Kinds 1 to 4 put parentheses around the first pair, 5 to 12 around the
// last, 13 to 28 none.
Shape shapeOfKind(int kind);

// "(3 + 4) x 5", as the window's five labels read end to end.
std::string written(Shape shape, long long a, long long b, long long c);

enum class First { accepted, otherFirst, additionFirst };

// Whether the operation on `side` (1 the left one, 2 the right one) may be
// done first: the one in parentheses; otherwise x and : before + and -;
// between two of the same level, the left one, as the expression reads.
// The rules then let the right one come first too in a + b + c, a x b x c
// and a x b : c, and in a + b - c while b > c; the pupil who starts that one
// with the subtraction while b is not above c is told to start with the
// addition.
First mayComeFirst(int side, Shape shape, long long b, long long c);

}  // namespace reference
