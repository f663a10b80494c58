/*
 * Checks the exercise generator through the shared global state. setOperators must turn state.kind
 * into op[1] and op[2] as the reference shape gives them, and expressionTexts must lay out a, b
 * and c with each kind's parentheses. newExercise is tested twice: under ScriptedDraws, which
 * feeds fixed results and checks each requested range, and under seed(), which keeps the real
 * random draws so the ranges reached can be counted.
 */
#include "exercise.h"
#include "arithmetic.h"
#include "expressions.h"
#include "scripted_draws.h"

#include <gtest/gtest.h>

#include <set>

using namespace exercise;

namespace {

// The numbers each kind draws: kinds_test.cpp.

TEST(SetOperators, FollowsTheKind)
{
    // Only state.kind is set here, so the operators must come from the kind alone, whatever else
    // an earlier test left in state.
    for (int kind = 1; kind <= 28; ++kind) {
        state.kind = static_cast<std::uint8_t>(kind);
        setOperators();
        const reference::Shape shape = reference::shapeOfKind(kind);
        EXPECT_EQ(reference::signOfCode(static_cast<int>(state.op[1])), shape.op1) << "kind " << kind;
        EXPECT_EQ(reference::signOfCode(static_cast<int>(state.op[2])), shape.op2) << "kind " << kind;
    }
}

struct TextsCase {
    int kind, a, b, c;
    ExpressionTexts texts;
};

// Lets gtest name a failing row by its kind and operands instead of dumping its bytes.
void PrintTo(const TextsCase& t, std::ostream* os)
{
    *os << "kind " << t.kind << ": " << t.a << ", " << t.b << ", " << t.c;
}

class ExpressionTextsTest : public ::testing::TestWithParam<TextsCase> {};

TEST_P(ExpressionTextsTest, PlacesTheParentheses)
{
    const auto& t = GetParam();
    // The state is cleared, and setOperators is run as soon as the kind is set, so the operators
    // match the kind before the operands are put in.
    state = {};
    state.kind = static_cast<std::uint8_t>(t.kind);
    setOperators();
    state.a = static_cast<std::uint16_t>(t.a);
    state.b = static_cast<std::uint16_t>(t.b);
    state.c = static_cast<std::uint16_t>(t.c);
    EXPECT_EQ(expressionTexts(), t.texts);
}

// For example, kind 1 with 3, 4, 5 reads "(3 + 4) x 5", while kind 13 and kind 28 have no
// parentheses at all.
INSTANTIATE_TEST_SUITE_P(Table, ExpressionTextsTest, ::testing::Values(
    TextsCase{1, 3, 4, 5, {"(3", " + ", "4)", " x ", "5"}},
    TextsCase{4, 3840, 256, 16, {"(3840", " - ", "256)", " : ", "16"}},
    TextsCase{7, 2, 9, 3, {"2", " x ", "(9", " + ", "3)"}},
    TextsCase{12, 18, 24, 4, {"18", " : ", "(24", " : ", "4)"}},
    TextsCase{13, 1, 10, 2, {"1", " + ", "10", " + ", "2"}},
    TextsCase{28, 3840, 16, 15, {"3840", " : ", "16", " : ", "15"}}));

TEST(NewExercise, KeepsWhichAndRestartsTheChoice)
{
    state = {};
    state.which = 2;
    // Kind 13 and then four draws from 2 to 16. A draw beyond the script throws, and a draw asked
    // over another range fails the test.
    ScriptedDraws draws({{kindRange, 13}, {to16, 3}, {to16, 4}, {to16, 5}, {to16, 6}});
    newExercise();
    EXPECT_EQ(state.which, 2);
    EXPECT_TRUE(state.awaiting);
    EXPECT_EQ(state.op[1], Op::add);
    EXPECT_EQ(state.op[2], Op::add);
}

// After 20000 real draws the set of kinds seen must hold exactly 28 values, with the lowest 1 and
// the highest 28, so no kind outside 1 to 28 ever comes out.
TEST(NewExercise, SeededGeneratorDrawsEveryKindAndNoOther)
{
    seed();
    std::set<int> drawn;
    for (int i = 0; i < 20000; ++i) {
        newExercise();
        drawn.insert(state.kind);
    }
    EXPECT_EQ(drawn.size(), 28u);
    EXPECT_EQ(*drawn.begin(), 1);
    EXPECT_EQ(*drawn.rbegin(), 28);
}

// Both sets must equal the full ranges, so each end value is reached and nothing outside them
// appears in 5000 draws.
TEST(Draws, StayWithinTheirRanges)
{
    seed();
    std::set<int> seen16, seen11;
    for (int i = 0; i < 5000; ++i) {
        seen16.insert(draw2to16());
        seen11.insert(draw2to11());
    }
    EXPECT_EQ(seen16, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(seen11, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

}  // namespace
