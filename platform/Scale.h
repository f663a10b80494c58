// The scale the window is drawn at. Qt chooses it once, as the program
// starts, from the desktop's (Xft.dpi, a Wayland output's scale, Windows'
// display settings) and QT_SCALE_FACTOR: a window designed at 96 pixels per
// inch is drawn twice as large on a 200 % desktop, where a small screen
// cannot hold it whole.
#pragma once

#include <QSize>
#include <QtGlobal>

#include <optional>

namespace platform {

// The largest scale, at most `scale` and, below it, at least 1, at which a
// window of `outerSize` (in the units it is designed in) fits `available`,
// in the screen's own pixels; in steps of 1/64, so that a rounded pixel
// never makes it overflow.
qreal scaleThatFits(QSize outerSize, QSize available, qreal scale);

// Where a window of `outerSize` does not fit the available geometry of the
// screen it opens on (the primary one) at the scale Qt chose, runs the
// program again at the scale that fits, the whole run long: on Linux in
// the same process, from the start; on Windows as a new one, whose exit
// status it returns. Returns nothing where the window fits, or where the
// program cannot run again (it is then placed as near as the screen allows).
// Call it once the application object exists, before any window.
std::optional<int> runAtScaleThatFits(QSize outerSize);

}  // namespace platform
