/*
 * Checks the rules for solving an exercise in its three steps. mayStartWith(side) decides whether
 * the chosen operation may be done first. checkLine1 checks the line rewritten after that
 * operation, and checkLine2 checks the final result. A refused step changes nothing and may be
 * retried, while an accepted choice clears awaiting and records which. Each verdict is compared
 * with the reference message.
 */
#include "exercise.h"
#include "expressions.h"
#include "messages.h"
#include "rules.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

using namespace exercise;

namespace {

// Sets up an exercise without any draws. It clears state, derives the operators from the kind,
// sets a, b and c, and raises awaiting as a fresh exercise would. d stays 0.
void setExercise(int kind, int a, int b, int c)
{
    state = {};
    state.kind = static_cast<std::uint8_t>(kind);
    setOperators();
    state.a = static_cast<std::uint16_t>(a);
    state.b = static_cast<std::uint16_t>(b);
    state.c = static_cast<std::uint16_t>(c);
    state.awaiting = true;
}

// accepted and ignored carry no message. otherFirst carries the reference's refusal for the side
// that must wait.
constexpr Verdict accepted{Outcome::accepted, {}};
constexpr Verdict ignored{Outcome::ignored, {}};
constexpr Verdict otherFirst{Outcome::refused, reference::otherFirst};

class FirstOperation : public ::testing::TestWithParam<int> {};

// With b above c and below it, so that kind 14's right side is seen both ways.
TEST_P(FirstOperation, FollowsPriorityThenReadingOrder)
{
    const int kind = GetParam();
    const reference::Shape shape = reference::shapeOfKind(kind);
    // Each kind is tried with a of 40, with b both above and below c, and on both sides.
    for (const auto& [b, c] : {std::pair{9, 4}, std::pair{4, 9}})
        for (int side : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " side " << side << ", b " << b << ", c " << c);
            setExercise(kind, 40, b, c);
            const reference::First first = reference::mayComeFirst(side, shape, b, c);
            const Verdict verdict = mayStartWith(side);
            // On acceptance, awaiting drops and which becomes the side. On refusal, awaiting stays
            // true and which stays 0, so a second try remains possible.
            if (first == reference::First::accepted) {
                EXPECT_EQ(verdict, accepted);
                EXPECT_FALSE(state.awaiting);
                EXPECT_EQ(state.which, side);
            } else {
                EXPECT_EQ(verdict, (Verdict{Outcome::refused, reference::refusal(first)}));
                EXPECT_TRUE(state.awaiting);
                EXPECT_EQ(state.which, 0);
            }
        }
}

// Range(1, 29) stops before 29, giving kinds 1 to 28.
INSTANTIATE_TEST_SUITE_P(AllKinds, FirstOperation, ::testing::Range(1, 29),
                         [](const auto& info) { return "kind" + std::to_string(info.param); });

TEST(MayStartWith, IgnoresClicksBeforeAnyExercise)
{
    // A cleared state is not awaiting, so both sides are ignored.
    state = {};
    EXPECT_EQ(mayStartWith(1), ignored);
    EXPECT_EQ(mayStartWith(2), ignored);
    EXPECT_EQ(state.which, 0);
}

TEST(MayStartWith, IgnoresClicksOnceTheChoiceIsMade)
{
    setExercise(13, 1, 10, 2);
    // Once the right side is accepted, later clicks on either side are ignored and which stays 2.
    ASSERT_EQ(mayStartWith(2), accepted);
    EXPECT_EQ(mayStartWith(1), ignored);
    EXPECT_EQ(mayStartWith(2), ignored);
    EXPECT_EQ(state.which, 2);
}

TEST(MayStartWith, RefusesAsOftenAsAsked)
{
    setExercise(15, 3, 4, 5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mayStartWith(1), otherFirst);
    EXPECT_EQ(mayStartWith(2), accepted);
}

TEST(MayStartWith, Kind14TakesTheRightSideOnlyWhileBExceedsC)
{
    // With b 4 below c 9, the right side is refused with additionFirst as often as it is asked,
    // and the left side is then accepted.
    setExercise(14, 15, 4, 9);
    const Verdict addition{Outcome::refused, reference::additionFirst};
    EXPECT_EQ(mayStartWith(2), addition);
    EXPECT_EQ(mayStartWith(2), addition);
    EXPECT_TRUE(state.awaiting);
    EXPECT_EQ(mayStartWith(1), accepted);

    setExercise(14, 15, 9, 4);
    ASSERT_EQ(mayStartWith(2), accepted);
    EXPECT_EQ(checkLine1("15", "+", "5"), accepted);
    EXPECT_EQ(checkLine2("20"), (Verdict{Outcome::accepted, reference::bravo}));
}

TEST(Solving, WorkedExampleRightOperationFirst)
{
    // For 3 + 4 x 5 the multiplication must come first. Its 20 replaces c and which turns to 1,
    // leaving 3 + 20 = 23.
    setExercise(15, 3, 4, 5);
    EXPECT_EQ(mayStartWith(1), otherFirst);
    ASSERT_EQ(mayStartWith(2), accepted);
    ASSERT_EQ(checkLine1("3", "+", "20"), accepted);
    EXPECT_EQ(state.c, 20);
    EXPECT_EQ(state.which, 1);
    EXPECT_EQ(checkLine2("23"), (Verdict{Outcome::accepted, reference::bravo}));
}

TEST(Solving, LeftOperationFirstReplacesA)
{
    // For (3 + 4) x 5 the sum 7 replaces a and which turns to 2, leaving 7 x 5 = 35.
    setExercise(1, 3, 4, 5);
    ASSERT_EQ(mayStartWith(1), accepted);
    ASSERT_EQ(checkLine1("7", "x", "5"), accepted);
    EXPECT_EQ(state.a, 7);
    EXPECT_EQ(state.which, 2);
    EXPECT_EQ(checkLine2("35"), (Verdict{Outcome::accepted, reference::bravo}));
}

TEST(Solving, Kind24GivesTheSameResultEitherWay)
{
    for (int side : {1, 2}) {
        // 5 x 12 : 4 gives 15 both ways: left first as 60 : 4, right first as 5 x 3. The exercise
        // is set up again for each side.
        setExercise(24, 5, 12, 4);
        ASSERT_EQ(mayStartWith(side), accepted);
        const Verdict line = side == 1 ? checkLine1("60", ":", "4") : checkLine1("5", "x", "3");
        ASSERT_EQ(line, accepted) << "side " << side;
        EXPECT_EQ(checkLine2("15"), (Verdict{Outcome::accepted, reference::bravo})) << "side " << side;
    }
}

// A wrong first line after choosing `side`. The exercises are kind 1,
// (3 + 4) x 5, whose right line is "7", "x", "5", for the left side, and
// kind 16, 2 + 24 : 4, whose right line is "2", "+", "6", for the right side.
struct LineCase {
    int side;
    const char* t1;
    const char* t2;
    const char* t3;
};

void PrintTo(const LineCase& t, std::ostream* os)
{
    *os << "side " << t.side << ": \"" << t.t1 << "\" \"" << t.t2 << "\" \"" << t.t3 << '"';
}

class WrongFirstLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(WrongFirstLine, IsRefusedWithTheMessageOfTheSideChosen)
{
    const auto& t = GetParam();
    // The refusal message depends on the side chosen. After it, a, c and which are unchanged, and
    // the right line is still accepted.
    const bool left = t.side == 1;
    if (left)
        setExercise(1, 3, 4, 5);
    else
        setExercise(16, 2, 24, 4);
    ASSERT_EQ(mayStartWith(t.side), accepted);
    EXPECT_EQ(checkLine1(t.t1, t.t2, t.t3), (Verdict{Outcome::refused, left ? reference::leftLineWrong : reference::rightLineWrong}));
    EXPECT_EQ(state.a, left ? 3 : 2);
    EXPECT_EQ(state.c, left ? 5 : 4);
    EXPECT_EQ(state.which, t.side);
    EXPECT_EQ(left ? checkLine1("7", "x", "5") : checkLine1("2", "+", "6"), accepted);
}

// The texts are compared exactly, so spaces, a leading zero or plus, an empty box, "X", "*" and
// "×" are all refused.
INSTANTIATE_TEST_SUITE_P(ExactTexts, WrongFirstLine, ::testing::Values(
    LineCase{1, "8", "x", "5"}, LineCase{1, "7 ", "x", "5"}, LineCase{1, " 7", "x", "5"},
    LineCase{1, "07", "x", "5"}, LineCase{1, "+7", "x", "5"}, LineCase{1, "", "x", "5"},
    LineCase{1, "7", "X", "5"}, LineCase{1, "7", "*", "5"}, LineCase{1, "7", "×", "5"},
    LineCase{1, "7", " x ", "5"}, LineCase{1, "7", "", "5"}, LineCase{1, "7", "+", "5"},
    LineCase{1, "7", "x", "5 "}, LineCase{1, "7", "x", ""}, LineCase{1, "7", "x", "4"},
    LineCase{2, "3", "+", "6"}, LineCase{2, "", "+", "6"}, LineCase{2, "2", "-", "6"},
    LineCase{2, "2", "", "6"}, LineCase{2, "2", "+", "06"}, LineCase{2, "2", "+", "+6"},
    LineCase{2, "2", "+", " 6"}, LineCase{2, "2", "+", ""}, LineCase{2, "2", "+", "26"}));

TEST(Solving, DivisionSignMustBeTheColon)
{
    // Only ":" counts as the division sign.
    for (const char* sign : {"/", "÷", ";"}) {
        setExercise(24, 5, 12, 4);
        ASSERT_EQ(mayStartWith(1), accepted);
        EXPECT_EQ(checkLine1("60", sign, "4"), (Verdict{Outcome::refused, reference::leftLineWrong})) << sign;
    }
}

TEST(Solving, WrongFinalResultCanBeCorrected)
{
    setExercise(1, 3, 4, 5);
    ASSERT_EQ(mayStartWith(1), accepted);
    ASSERT_EQ(checkLine1("7", "x", "5"), accepted);
    // A wrong result is refused without touching a or c, so "35" is still accepted afterwards. A
    // trailing space or a leading zero counts as wrong.
    for (const char* wrong : {"34", "35 ", "035", ""})
        EXPECT_EQ(checkLine2(wrong), (Verdict{Outcome::refused, reference::resultWrong})) << wrong;
    EXPECT_EQ(state.a, 7);
    EXPECT_EQ(state.c, 5);
    EXPECT_EQ(checkLine2("35"), (Verdict{Outcome::accepted, reference::bravo}));
}

}  // namespace
