// Cost of drawing an exercise and of judging a whole right play-through.
#include "draws.h"
#include "exercise.h"
#include "rules.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace exercise;

namespace {

void BM_NewExerciseAndTexts(benchmark::State& s)
{
    seed();
    for (auto _ : s) {
        newExercise();
        auto texts = expressionTexts();
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_NewExerciseAndTexts);

// Kind 15, 3 + 4 x 5: a refused click, the right click, both right lines.
void BM_RightPlayThrough(benchmark::State& s)
{
    for (auto _ : s) {
        state = {};
        state.kind = 15;
        setOperators();
        state.a = 3;
        state.b = 4;
        state.c = 5;
        state.awaiting = true;
        benchmark::DoNotOptimize(mayStartWith(1));
        benchmark::DoNotOptimize(mayStartWith(2));
        benchmark::DoNotOptimize(checkLine1("3", "+", "20"));
        benchmark::DoNotOptimize(checkLine2("23"));
    }
}
BENCHMARK(BM_RightPlayThrough);

}  // namespace

BENCHMARK_MAIN();
