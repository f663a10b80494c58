// Where the window designed at 192,114 696 x 480 goes on a screen, and the
// scale it is drawn at there.
#include "Placement.h"
#include "Scale.h"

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

struct Scaled {
    QSize available;  // in the screen's pixels
    qreal desktop;
    qreal drawn;
};

void PrintTo(const Scaled& s, std::ostream* os)
{
    *os << s.available.width() << 'x' << s.available.height() << " at " << s.desktop;
}

class ScaleThatFits : public ::testing::TestWithParam<Scaled> {};

TEST_P(ScaleThatFits, IsTheDesktopsWhereTheWindowFitsElseTheLargestAboveOneThatFits)
{
    const Scaled& s = GetParam();
    const qreal drawn = platform::scaleThatFits(QSize(696, 480), s.available, s.desktop);
    EXPECT_EQ(drawn, s.drawn);
    if (drawn > 1) {
        EXPECT_LE(696 * drawn, s.available.width());
        EXPECT_LE(480 * drawn, s.available.height());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ScaleThatFits,
                         ::testing::Values(Scaled{QSize(1920, 1080), 2, 2},
                                           Scaled{QSize(1392, 960), 2, 2},  // just fits
                                           Scaled{QSize(1391, 960), 2, 1.984375},  // 1 px short
                                           Scaled{QSize(1366, 768), 2, 1.59375},  // a 200 % laptop
                                           Scaled{QSize(1366, 738), 2, 1.53125},  // with a panel
                                           Scaled{QSize(1024, 768), 2, 1.46875},  // a projector mirrored from it
                                           Scaled{QSize(800, 600), 2, 1.140625}, Scaled{QSize(800, 600), 3, 1.140625},
                                           Scaled{QSize(1366, 768), 1.5, 1.5}, Scaled{QSize(1024, 768), 1.25, 1.25},
                                           Scaled{QSize(800, 600), 1.25, 1.140625}, Scaled{QSize(800, 600), 1, 1},
                                           Scaled{QSize(640, 480), 2, 1},  // never below the designed size
                                           Scaled{QSize(640, 480), 1, 1},
                                           Scaled{QSize(640, 480), 0.5, 0.5}));  // nor above a scale asked below it

}  // namespace
