// Puts a script of draw results behind the engine's draw functions and checks
// that the engine asks for them in that order, over the expected ranges.
#pragma once

#include "draws.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <vector>

struct Range {
    int lo, hi;
};
inline constexpr Range kindRange{1, 28};
inline constexpr Range to16{2, 16};
inline constexpr Range to11{2, 11};

struct Draw {
    Range range;
    int value;
};

class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<Draw> script) : script_(std::move(script))
    {
        exercise::setDrawSource([this](int lo, int hi) {
            if (next_ == script_.size())
                throw std::logic_error("more draws than scripted");
            const Draw& d = script_[next_++];
            EXPECT_EQ(lo, d.range.lo) << "draw " << next_;
            EXPECT_EQ(hi, d.range.hi) << "draw " << next_;
            return d.value;
        });
    }
    ~ScriptedDraws() { exercise::setDrawSource({}); }
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    std::size_t used() const { return next_; }
    std::size_t size() const { return script_.size(); }

private:
    std::vector<Draw> script_;
    std::size_t next_ = 0;
};
