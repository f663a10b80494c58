// Walks every combination of accepted draw results that the generator can
// meet, kind by kind, and checks each exercise with an evaluator of its own:
// the numbers, every order of work the rules accept, and a full right play.
#include "draws.h"
#include "exercise.h"
#include "arithmetic.h"
#include "expressions.h"
#include "messages.h"
#include "rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace exercise;

namespace {

// One school operation on whole numbers; nothing when the result would not
// be a positive whole number.
std::optional<long long> apply(char sign, long long x, long long y)
{
    const auto v = reference::exact(x, sign, y);
    return v && *v >= 1 ? v : std::nullopt;
}

// Raised by the scripted source to stop a run early.
struct NeedDraw {
    int lo, hi;
};
struct TooManyDraws {};

// Calls visit once for every path of exactly `limit` draw results that lets
// drawNumbers finish; a path that needs more draws had a rejected draw and is
// the same exercise as a shorter one, so it is cut.
long walk(std::size_t limit, const std::function<void()>& visit)
{
    long completed = 0;
    std::vector<int> path;
    std::function<void()> explore = [&] {
        std::size_t next = 0;
        setDrawSource([&](int lo, int hi) {
            if (next < path.size())
                return path[next++];
            if (path.size() < limit)
                throw NeedDraw{lo, hi};
            throw TooManyDraws{};
        });
        try {
            drawNumbers();
        } catch (const NeedDraw& need) {
            for (int v = need.lo; v <= need.hi; ++v) {
                path.push_back(v);
                explore();
                path.pop_back();
            }
            return;
        } catch (const TooManyDraws&) {
            return;
        }
        if (next == limit) {
            ++completed;
            visit();
        }
    };
    explore();
    setDrawSource({});
    return completed;
}

struct Stats {
    long exercises = 0;
    std::set<std::tuple<int, int, int>> distinct;
    long long largestShown = 0;
    long long largestResult = 0;
};

void checkExercise(int kind, Stats& stats)
{
    const Exercise drawn = state;
    const long long a = drawn.a, b = drawn.b, c = drawn.c;
    const reference::Shape shape = reference::shapeOfKind(kind);
    const char s1 = shape.op1, s2 = shape.op2;
    SCOPED_TRACE(reference::written(shape, a, b, c));

    ++stats.exercises;
    stats.distinct.emplace(a, b, c);
    stats.largestShown = std::max({stats.largestShown, a, b, c});
    ASSERT_GE(std::min({a, b, c}), 1);
    ASSERT_NE(b, c);
    ASSERT_GE(c, 2);
    ASSERT_LE(c, 16);

    const auto t = expressionTexts();
    ASSERT_EQ(t[0] + t[1] + t[2] + t[3] + t[4], reference::written(shape, a, b, c));

    std::optional<long long> finals[3];
    for (int side : {1, 2}) {
        const reference::First rule = reference::mayComeFirst(side, shape, b, c);
        state = drawn;
        const Verdict choice = mayStartWith(side);
        if (rule != reference::First::accepted) {
            ASSERT_EQ(choice, (Verdict{Outcome::refused, reference::refusal(rule)})) << "side " << side;
            continue;
        }
        ASSERT_EQ(choice.outcome, Outcome::accepted) << "side " << side;

        const auto first = side == 1 ? apply(s1, a, b) : apply(s2, b, c);
        ASSERT_TRUE(first) << "first operation of side " << side;
        const auto last = side == 1 ? apply(s2, *first, c) : apply(s1, a, *first);
        ASSERT_TRUE(last) << "last operation of side " << side;
        stats.largestResult = std::max({stats.largestResult, *first, *last});
        finals[side] = last;

        const std::string F = reference::decimal(*first);
        const Verdict line = side == 1
            ? checkLine1(F, std::string(1, s2), reference::decimal(c))
            : checkLine1(reference::decimal(a), std::string(1, s1), F);
        ASSERT_EQ(line.outcome, Outcome::accepted) << "side " << side;
        ASSERT_EQ(checkLine2(reference::decimal(*last)), (Verdict{Outcome::accepted, reference::bravo}));
    }
    ASSERT_TRUE(finals[1] || finals[2]);
    if (finals[1] && finals[2]) {
        ASSERT_EQ(*finals[1], *finals[2]);
    }
}

class EveryExercise : public ::testing::TestWithParam<int> {};

TEST_P(EveryExercise, IsSolvableInWholeNumbersInEveryAcceptedOrder)
{
    const int kind = GetParam();
    state = {};
    state.kind = static_cast<std::uint8_t>(kind);
    setOperators();
    const Exercise fresh = state;

    Stats stats;
    long completed = 0;
    for (std::size_t limit = 1; limit <= 6 && completed == 0; ++limit)
        completed = walk(limit, [&] {
            if (::testing::Test::HasFatalFailure())
                return;
            state.awaiting = true;
            checkExercise(kind, stats);
            state = fresh;
        });

    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_GT(completed, 0);
    EXPECT_LE(stats.largestShown, 3840);
    EXPECT_LE(stats.largestResult, 4096);
    std::cout << "kind " << kind << ": " << stats.exercises << " draw combinations, "
              << stats.distinct.size() << " distinct expressions, largest number "
              << stats.largestShown << ", largest result " << stats.largestResult << "\n";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryExercise, ::testing::Range(1, 29),
                         [](const auto& info) { return "kind" + std::to_string(info.param); });

}  // namespace
