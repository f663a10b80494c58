// Where a window designed at a place and an outer size goes on a screen.
#pragma once

#include <QRect>

namespace platform {

// The designed frame where it lies within `available`; else the least
// change that puts all of it there: moved first, and shrunk only in a
// direction where the screen is smaller than the frame.
QRect placedOnScreen(const QRect& designed, const QRect& available);

}  // namespace platform
