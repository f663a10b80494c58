#include "exercise.h"
#include "arithmetic.h"
#include "expressions.h"
#include "scripted_draws.h"

#include <gtest/gtest.h>

#include <set>

using namespace exercise;

namespace {

struct DrawCase {
    const char* what;
    int kind;
    std::vector<Draw> draws;  // after the kind
    int a, b, c, d;
};

void PrintTo(const DrawCase& t, std::ostream* os) { *os << t.what; }

class DrawNumbers : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawNumbers, ConsumesTheDrawsInOrderAndBuildsTheNumbers)
{
    const auto& t = GetParam();
    std::vector<Draw> script{{kindRange, t.kind}};
    script.insert(script.end(), t.draws.begin(), t.draws.end());
    ScriptedDraws draws(script);

    newExercise();

    EXPECT_EQ(draws.used(), draws.size());
    EXPECT_EQ(state.kind, t.kind);
    EXPECT_EQ(state.a, t.a);
    EXPECT_EQ(state.b, t.b);
    EXPECT_EQ(state.c, t.c);
    EXPECT_EQ(state.d, t.d);
    EXPECT_TRUE(state.awaiting);
}

// Draws are listed as c, d, b, then d again or a, as the construction asks.
INSTANTIATE_TEST_SUITE_P(Families, DrawNumbers, ::testing::Values(
    DrawCase{"free_a_b_redrawn_while_equal_c", 1,
             {{to16, 5}, {to16, 7}, {to16, 5}, {to16, 5}, {to16, 4}, {to16, 3}}, 3, 4, 5, 7},
    DrawCase{"kind2_first_d_accepted", 2, {{to16, 16}, {to16, 15}, {to11, 2}}, 17, 15, 16, 2},
    DrawCase{"kind2_d_redrawn_until_dc_exceeds_b", 2,
             {{to16, 4}, {to16, 15}, {to11, 3}, {to11, 4}}, 1, 15, 4, 4},
    DrawCase{"kind3", 3, {{to16, 5}, {to16, 3}, {to16, 9}}, 12, 9, 5, 3},
    DrawCase{"kind4", 4, {{to16, 3}, {to16, 4}, {to16, 7}}, 19, 7, 3, 4},
    DrawCase{"kind5", 5, {{to16, 3}, {to16, 4}, {to16, 7}}, 14, 7, 3, 4},
    DrawCase{"kind6_redrawn_d", 6, {{to16, 3}, {to16, 4}, {to11, 5}}, 15, 7, 3, 5},
    DrawCase{"kind8_redrawn_d_free_a", 8, {{to16, 3}, {to16, 4}, {to11, 5}, {to16, 9}}, 9, 7, 3, 5},
    DrawCase{"kind9", 9, {{to16, 2}, {to16, 3}, {to16, 5}}, 21, 5, 2, 3},
    DrawCase{"kind10_redrawn_d", 10, {{to16, 3}, {to16, 4}, {to11, 5}}, 20, 7, 3, 5},
    DrawCase{"kind11_largest_a", 11, {{to16, 16}, {to16, 16}, {to16, 16}, {to16, 15}}, 3840, 15, 16, 16},
    DrawCase{"kind12_redrawn_d", 12, {{to16, 4}, {to16, 6}, {to11, 3}}, 18, 24, 4, 3},
    DrawCase{"kind14", 14, {{to16, 9}, {to16, 2}, {to16, 4}}, 15, 4, 9, 2},
    DrawCase{"kind16_redrawn_d_free_a", 16, {{to16, 4}, {to16, 6}, {to11, 3}, {to16, 2}}, 2, 24, 4, 3},
    DrawCase{"kind19", 19, {{to16, 3}, {to16, 2}, {to16, 4}}, 14, 4, 3, 2},
    DrawCase{"kind20_redrawn_d", 20, {{to16, 4}, {to16, 6}, {to11, 3}}, 9, 24, 4, 3},
    DrawCase{"kind22_a_redrawn_until_ab_exceeds_c", 22,
             {{to16, 16}, {to16, 2}, {to16, 2}, {to16, 2}, {to16, 8}, {to16, 9}}, 9, 2, 16, 2},
    DrawCase{"kind24_largest_result", 24, {{to16, 16}, {to16, 16}, {to11, 11}, {to16, 16}}, 16, 256, 16, 11},
    DrawCase{"kind25", 25, {{to16, 3}, {to16, 4}, {to16, 7}}, 28, 7, 3, 4},
    DrawCase{"kind26_c16_redrawn_then_d_above_c", 26,
             {{to16, 16}, {to16, 15}, {to16, 10}, {to16, 15}, {to16, 16}, {to16, 3}}, 48, 3, 15, 16},
    DrawCase{"kind28", 28, {{to16, 15}, {to16, 16}, {to16, 16}}, 3840, 16, 15, 16}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SetOperators, FollowsTheKind)
{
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

void PrintTo(const TextsCase& t, std::ostream* os)
{
    *os << "kind " << t.kind << ": " << t.a << ", " << t.b << ", " << t.c;
}

class ExpressionTextsTest : public ::testing::TestWithParam<TextsCase> {};

TEST_P(ExpressionTextsTest, PlacesTheParentheses)
{
    const auto& t = GetParam();
    state = {};
    state.kind = static_cast<std::uint8_t>(t.kind);
    setOperators();
    state.a = static_cast<std::uint16_t>(t.a);
    state.b = static_cast<std::uint16_t>(t.b);
    state.c = static_cast<std::uint16_t>(t.c);
    EXPECT_EQ(expressionTexts(), t.texts);
}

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
    ScriptedDraws draws({{kindRange, 13}, {to16, 3}, {to16, 4}, {to16, 5}, {to16, 6}});
    newExercise();
    EXPECT_EQ(state.which, 2);
    EXPECT_TRUE(state.awaiting);
    EXPECT_EQ(state.op[1], Op::add);
    EXPECT_EQ(state.op[2], Op::add);
}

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
