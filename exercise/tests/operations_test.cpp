/*
 * Checks the four operations on 32-bit operands and their texts. calcText must write the exact
 * decimal result, even past 32 bits, and truncate a quotient toward zero. Division by zero must
 * raise DivisionByZero, and any code outside the four must leave the output text as it was.
 * signText and signChar are checked against the same four signs.
 */
#include "operations.h"

#include <gtest/gtest.h>

#include <climits>

using namespace exercise;

namespace {
// A code just past the four operations, used as an unknown one.
constexpr Op bad = static_cast<Op>(4);

struct CalcCase {
    std::int32_t x, y;
    Op op;
    const char* text;
};

void PrintTo(const CalcCase& c, std::ostream* os)
{
    *os << c.x << " op" << int(c.op) << " " << c.y << " = " << c.text;
}

class CalcText : public ::testing::TestWithParam<CalcCase> {};

TEST_P(CalcText, WritesTheExactResult)
{
    const auto& c = GetParam();
    // The text starts out non-empty, so the test proves that calcText replaces it rather than
    // appending to it.
    std::string text = "before";
    calcText(c.x, c.y, c.op, text);
    EXPECT_EQ(text, c.text);
}

// INT_MAX + INT_MAX gives 4294967294 and INT_MIN / -1 gives 2147483648, neither of which fits an
// int32. -7 / 2 and 7 / -2 both give -3.
INSTANTIATE_TEST_SUITE_P(Table, CalcText, ::testing::Values(
    CalcCase{3, 4, Op::add, "7"},
    CalcCase{0, 0, Op::add, "0"},
    CalcCase{65535, 65535, Op::add, "131070"},
    CalcCase{INT_MAX, INT_MAX, Op::add, "4294967294"},
    CalcCase{3, 5, Op::sub, "-2"},
    CalcCase{5, 5, Op::sub, "0"},
    CalcCase{INT_MIN, INT_MAX, Op::sub, "-4294967295"},
    CalcCase{4, 5, Op::mul, "20"},
    CalcCase{65535, 65535, Op::mul, "4294836225"},
    CalcCase{INT_MIN, INT_MIN, Op::mul, "4611686018427387904"},
    CalcCase{-1, 1, Op::mul, "-1"},
    CalcCase{7, 2, Op::div, "3"},
    CalcCase{8, 2, Op::div, "4"},
    CalcCase{-7, 2, Op::div, "-3"},
    CalcCase{7, -2, Op::div, "-3"},
    CalcCase{3, 65536, Op::div, "0"},
    CalcCase{INT_MIN, -1, Op::div, "2147483648"}));

TEST(CalcText, DivisionByZeroRaisesAndLeavesTheTextAlone)
{
    std::string text = "13";
    try {
        calcText(9, 0, Op::div, text);
        FAIL() << "no error raised";
    } catch (const DivisionByZero& e) {
        EXPECT_STREQ(e.what(), "Division by zero");
    }
    // The exception leaves the earlier "13" in place.
    EXPECT_EQ(text, "13");
}

TEST(CalcText, UnknownOperationLeavesTheTextAlone)
{
    std::string text = "13";
    // With an unknown code, a divisor of 0 raises nothing and still leaves the text alone. The
    // code 255 does the same, and calculate gives an empty optional.
    calcText(9, 0, bad, text);
    calcText(9, 3, static_cast<Op>(255), text);
    EXPECT_EQ(text, "13");
    EXPECT_FALSE(calculate(9, 3, bad).has_value());
}

TEST(SignText, WritesTheFourSignsAndNothingElse)
{
    const std::pair<Op, const char*> signs[] = {
        {Op::add, " + "}, {Op::sub, " - "}, {Op::mul, " x "}, {Op::div, " : "}};
    for (const auto& [op, sign] : signs) {
        std::string text;
        signText(op, text);
        EXPECT_EQ(text, sign);
        // sign[1] is the middle character of " + " and the like, so signChar is the bare sign.
        EXPECT_EQ(signChar(op), sign[1]);
    }
    std::string text = "kept";
    signText(bad, text);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(signChar(bad), '\0');
}
}  // namespace
