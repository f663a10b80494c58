/*
 * One Generator, made on first use, holds a Mersenne Twister engine and an optional scripted
 * source. draw uses the scripted source whenever one is set, and otherwise a uniform distribution
 * over the engine.
 */
#include "draws.h"

#include <chrono>
#include <random>

namespace exercise {

namespace {
struct Generator {
    std::mt19937 engine;
    DrawSource scripted;
};

Generator& generator()
{
    static Generator g;
    return g;
}
}  // namespace

void seed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    generator().engine.seed(static_cast<std::mt19937::result_type>(now));
}

void setDrawSource(DrawSource source) { generator().scripted = std::move(source); }

int draw(int lo, int hi)
{
    auto& g = generator();
    if (g.scripted)
        return g.scripted(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(g.engine);
}

}  // namespace exercise
