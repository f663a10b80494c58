// Every kind of exercise as the generator draws it: scripted draw results in
// the order they are drawn (kind, c, d, b, then d again or a), and the exact
// numbers, operators and texts that must come of them. Each row is worked
// out by hand; a draw marked "no" is one the generator must reject and draw
// again (b equal to c, kind 2's d while d x c <= b, kind 22's a while
// a x b <= c, kind 26's c of 16 and its d while d <= c).
#include "exercise.h"
#include "scripted_draws.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace exercise;

namespace {

struct Kind {
    const char* what;
    int kind;
    std::vector<Draw> draws;  // after the kind
    int a, b, c, d;
    Op op1, op2;
    std::array<const char*, 5> texts;
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.what; }

class DrawnKind : public ::testing::TestWithParam<Kind> {};

TEST_P(DrawnKind, IsTheExpressionItsDrawsMake)
{
    const Kind& k = GetParam();
    std::vector<Draw> script{{kindRange, k.kind}};
    script.insert(script.end(), k.draws.begin(), k.draws.end());
    state = {};
    {
        ScriptedDraws draws(script);
        newExercise();
        EXPECT_EQ(draws.used(), draws.size()) << "draws left unused";
    }
    EXPECT_EQ(state.kind, k.kind);
    EXPECT_TRUE(state.awaiting);
    EXPECT_EQ(state.op[1], k.op1);
    EXPECT_EQ(state.op[2], k.op2);
    EXPECT_EQ(state.a, k.a);
    EXPECT_EQ(state.b, k.b);
    EXPECT_EQ(state.c, k.c);
    EXPECT_EQ(state.d, k.d);
    const ExpressionTexts texts = expressionTexts();
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], k.texts[i]) << "t" << i + 1;
}

constexpr Op A = Op::add, S = Op::sub, M = Op::mul, D = Op::div;
// A rejected draw, for the reader; the script is the same.
constexpr Draw no16(int value) { return {to16, value}; }
constexpr Draw no11(int value) { return {to11, value}; }

INSTANTIATE_TEST_SUITE_P(Table, DrawnKind, ::testing::Values(
    // (a + b) x c: c, d, b (redrawn while b = c), a drawn.
    Kind{"kind1_b_redrawn_twice", 1, {{to16, 5}, {to16, 7}, no16(5), no16(5), {to16, 4}, {to16, 3}},
         3, 4, 5, 7, A, M, {"(3", " + ", "4)", " x ", "5"}},
    // (a + b) : c: c, no d, b, d from 2 to 11 until d x c > b, a = d x c - b.
    // 8 and then 12 are not above 12.
    Kind{"kind2_d_redrawn", 2, {{to16, 4}, {to16, 12}, no11(2), no11(3), {to11, 4}},
         4, 12, 4, 4, A, D, {"(4", " + ", "12)", " : ", "4"}},
    Kind{"kind2_smallest_a", 2, {{to16, 4}, {to16, 15}, no11(3), {to11, 4}},
         1, 15, 4, 4, A, D, {"(1", " + ", "15)", " : ", "4"}},
    Kind{"kind2_first_d_accepted", 2, {{to16, 16}, {to16, 15}, {to11, 2}},
         17, 15, 16, 2, A, D, {"(17", " + ", "15)", " : ", "16"}},
    // (a - b) x c: a = d + b.
    Kind{"kind3", 3, {{to16, 5}, {to16, 3}, {to16, 9}},
         12, 9, 5, 3, S, M, {"(12", " - ", "9)", " x ", "5"}},
    // (a - b) : c: a = d x c + b.
    Kind{"kind4", 4, {{to16, 3}, {to16, 4}, {to16, 7}},
         19, 7, 3, 4, S, D, {"(19", " - ", "7)", " : ", "3"}},
    // a - (b + c): a = d + c + b.
    Kind{"kind5", 5, {{to16, 3}, {to16, 4}, {to16, 7}},
         14, 7, 3, 4, S, A, {"14", " - ", "(7", " + ", "3)"}},
    // a - (b - c): b = d + c, d drawn again from 2 to 11, a = d + c + b.
    Kind{"kind6", 6, {{to16, 3}, {to16, 4}, {to11, 5}},
         15, 7, 3, 5, S, S, {"15", " - ", "(7", " - ", "3)"}},
    // a x (b + c): a drawn from 2 to 16.
    Kind{"kind7", 7, {{to16, 3}, {to16, 6}, {to16, 9}, {to16, 2}},
         2, 9, 3, 6, M, A, {"2", " x ", "(9", " + ", "3)"}},
    // a x (b - c): b = d + c, d drawn again, a drawn.
    Kind{"kind8", 8, {{to16, 3}, {to16, 4}, {to11, 5}, {to16, 9}},
         9, 7, 3, 5, M, S, {"9", " x ", "(7", " - ", "3)"}},
    // a : (b + c): a = d x (c + b).
    Kind{"kind9", 9, {{to16, 2}, {to16, 3}, {to16, 5}},
         21, 5, 2, 3, D, A, {"21", " : ", "(5", " + ", "2)"}},
    // a : (b - c): b = d + c, d drawn again, a = d x (b - c).
    Kind{"kind10", 10, {{to16, 3}, {to16, 4}, {to11, 5}},
         20, 7, 3, 5, D, S, {"20", " : ", "(7", " - ", "3)"}},
    // a : (b x c): a = d x c x b.
    Kind{"kind11", 11, {{to16, 4}, {to16, 3}, {to16, 5}},
         60, 5, 4, 3, D, M, {"60", " : ", "(5", " x ", "4)"}},
    Kind{"kind11_largest_a", 11, {{to16, 16}, {to16, 16}, no16(16), {to16, 15}},
         3840, 15, 16, 16, D, M, {"3840", " : ", "(15", " x ", "16)"}},
    // a : (b : c): b = d x c, d drawn again, a = (b : c) x d.
    Kind{"kind12", 12, {{to16, 4}, {to16, 6}, {to11, 3}},
         18, 24, 4, 3, D, D, {"18", " : ", "(24", " : ", "4)"}},
    // a + b + c: a drawn.
    Kind{"kind13_b_redrawn", 13, {{to16, 6}, {to16, 5}, no16(6), {to16, 10}, {to16, 2}},
         2, 10, 6, 5, A, A, {"2", " + ", "10", " + ", "6"}},
    // a + b - c: a = d + c + b.
    Kind{"kind14", 14, {{to16, 9}, {to16, 2}, {to16, 4}},
         15, 4, 9, 2, A, S, {"15", " + ", "4", " - ", "9"}},
    // a + b x c: a drawn.
    Kind{"kind15", 15, {{to16, 5}, {to16, 2}, {to16, 4}, {to16, 3}},
         3, 4, 5, 2, A, M, {"3", " + ", "4", " x ", "5"}},
    // a + b : c: b = d x c, d drawn again, a drawn.
    Kind{"kind16", 16, {{to16, 4}, {to16, 6}, {to11, 3}, {to16, 2}},
         2, 24, 4, 3, A, D, {"2", " + ", "24", " : ", "4"}},
    // a - b + c: a = d + c + b.
    Kind{"kind17", 17, {{to16, 5}, {to16, 2}, {to16, 7}},
         14, 7, 5, 2, S, A, {"14", " - ", "7", " + ", "5"}},
    // a - b - c: a = d + c + b.
    Kind{"kind18", 18, {{to16, 3}, {to16, 4}, {to16, 6}},
         13, 6, 3, 4, S, S, {"13", " - ", "6", " - ", "3"}},
    // a - b x c: a = d + c x b.
    Kind{"kind19", 19, {{to16, 3}, {to16, 2}, {to16, 4}},
         14, 4, 3, 2, S, M, {"14", " - ", "4", " x ", "3"}},
    // a - b : c: b = d x c, d drawn again, a = (b : c) + d.
    Kind{"kind20", 20, {{to16, 4}, {to16, 6}, {to11, 3}},
         9, 24, 4, 3, S, D, {"9", " - ", "24", " : ", "4"}},
    // a x b + c: a drawn.
    Kind{"kind21", 21, {{to16, 7}, {to16, 3}, {to16, 5}, {to16, 4}},
         4, 5, 7, 3, M, A, {"4", " x ", "5", " + ", "7"}},
    // a x b - c: a drawn until a x b > c (4 and then 16 are not above 16).
    Kind{"kind22_a_redrawn", 22, {{to16, 16}, {to16, 2}, {to16, 2}, no16(2), no16(8), {to16, 9}},
         9, 2, 16, 2, M, S, {"9", " x ", "2", " - ", "16"}},
    // a x b x c: a drawn.
    Kind{"kind23", 23, {{to16, 2}, {to16, 9}, {to16, 3}, {to16, 4}},
         4, 3, 2, 9, M, M, {"4", " x ", "3", " x ", "2"}},
    // a x b : c: b = d x c, d drawn again, a drawn.
    Kind{"kind24", 24, {{to16, 3}, {to16, 5}, {to11, 7}, {to16, 6}},
         6, 15, 3, 7, M, D, {"6", " x ", "15", " : ", "3"}},
    Kind{"kind24_largest_result", 24, {{to16, 16}, {to16, 16}, {to11, 11}, {to16, 16}},
         16, 256, 16, 11, M, D, {"16", " x ", "256", " : ", "16"}},
    // a : b + c: a = d x b.
    Kind{"kind25", 25, {{to16, 3}, {to16, 4}, {to16, 7}},
         28, 7, 3, 4, D, A, {"28", " : ", "7", " + ", "3"}},
    // a : b - c: c drawn again while 16, no d at step 2, d drawn until d > c, a = d x b.
    Kind{"kind26_c_d_and_b_redrawn", 26,
         {no16(16), {to16, 15}, no16(10), no16(15), {to16, 16}, no16(15), {to16, 3}},
         48, 3, 15, 16, D, S, {"48", " : ", "3", " - ", "15"}},
    // a : b x c: a = d x b.
    Kind{"kind27", 27, {{to16, 2}, {to16, 3}, {to16, 5}},
         15, 5, 2, 3, D, M, {"15", " : ", "5", " x ", "2"}},
    // a : b : c: a = d x b x c.
    Kind{"kind28_b_redrawn", 28, {{to16, 2}, {to16, 3}, no16(2), {to16, 4}},
         24, 4, 2, 3, D, D, {"24", " : ", "4", " : ", "2"}},
    Kind{"kind28_largest_a", 28, {{to16, 15}, {to16, 16}, {to16, 16}},
         3840, 16, 15, 16, D, D, {"3840", " : ", "16", " : ", "15"}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
