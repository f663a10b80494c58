#include "expressions.h"

#include "arithmetic.h"

#include <string_view>

namespace reference {

Shape shapeOfKind(int kind)
{
    // The two signs of kinds 1 to 28, as the expressions read.
    static constexpr std::string_view signs[] = {"+x", "+:", "-x", "-:", "-+", "--", "x+", "x-", ":+", ":-",
                                                 ":x", "::", "++", "+-", "+x", "+:", "-+", "--", "-x", "-:",
                                                 "x+", "x-", "xx", "x:", ":+", ":-", ":x", "::"};
    const std::string_view pair = signs[kind - 1];
    const Parens parens = kind <= 4 ? Parens::left : kind <= 12 ? Parens::right : Parens::none;
    return {parens, pair[0], pair[1]};
}

std::string written(Shape shape, long long a, long long b, long long c)
{
    const std::string A = decimal(a), B = decimal(b), C = decimal(c);
    const std::string s1{' ', shape.op1, ' '}, s2{' ', shape.op2, ' '};
    switch (shape.parens) {
    case Parens::left: return "(" + A + s1 + B + ")" + s2 + C;
    case Parens::right: return A + s1 + "(" + B + s2 + C + ")";
    case Parens::none: break;
    }
    return A + s1 + B + s2 + C;
}

First mayComeFirst(int side, Shape shape, long long b, long long c)
{
    const bool left = side == 1;
    const auto answer = [](bool yes) { return yes ? First::accepted : First::otherFirst; };
    if (shape.parens != Parens::none)
        return answer(left == (shape.parens == Parens::left));
    if (level(shape.op1) != level(shape.op2))
        return answer(left == (level(shape.op1) > level(shape.op2)));
    if (left)
        return First::accepted;
    const std::string pair{shape.op1, shape.op2};
    if (pair == "++" || pair == "xx" || pair == "x:")
        return First::accepted;
    if (pair == "+-")
        return b > c ? First::accepted : First::additionFirst;
    return First::otherFirst;
}

}  // namespace reference
