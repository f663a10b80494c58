// Where the window designed at 192,114 696 x 480 goes on a screen.
#include "Placement.h"

#include <gtest/gtest.h>

namespace {

struct Screen {
    QRect available;
    QRect placed;
};

void PrintTo(const Screen& s, std::ostream* os)
{
    *os << s.available.width() << 'x' << s.available.height() << '+' << s.available.x() << '+'
        << s.available.y();
}

class PlacedOnScreen : public ::testing::TestWithParam<Screen> {};

TEST_P(PlacedOnScreen, MovesFirstAndShrinksOnlyWhereTheScreenIsSmaller)
{
    EXPECT_EQ(platform::placedOnScreen(QRect(192, 114, 696, 480), GetParam().available), GetParam().placed);
}

INSTANTIATE_TEST_SUITE_P(Table, PlacedOnScreen, ::testing::Values(
    Screen{QRect(0, 0, 1024, 768), QRect(192, 114, 696, 480)},
    Screen{QRect(0, 0, 888, 594), QRect(192, 114, 696, 480)},       // just fits
    Screen{QRect(0, 0, 887, 594), QRect(191, 114, 696, 480)},       // 1 px short
    Screen{QRect(0, 0, 800, 600), QRect(104, 114, 696, 480)},
    Screen{QRect(0, 0, 910, 512), QRect(192, 32, 696, 480)},        // 1366 x 768 at Xft.dpi 144
    Screen{QRect(0, 0, 640, 480), QRect(0, 0, 640, 480)},
    Screen{QRect(0, 0, 683, 384), QRect(0, 0, 683, 384)},           // 1366 x 768 at scale 2
    Screen{QRect(0, 30, 1024, 738), QRect(192, 114, 696, 480)},     // a panel at the top
    Screen{QRect(0, 200, 1024, 568), QRect(192, 200, 696, 480)},    // a tall panel at the top
    Screen{QRect(1024, 0, 1280, 1024), QRect(1024, 114, 696, 480)}, // a second screen on the right
    Screen{QRect(-800, 0, 800, 600), QRect(-696, 114, 696, 480)})); // a screen on the left

}  // namespace
