// Which of Qt's own answers about places and sizes over AT-SPI are right:
// the build takes the one file written for the Qt it is built with.
#pragma once

class QScreen;

namespace accessibility {

// Whether Qt's bridge answers questions about places and sizes rightly for
// an object on this screen, so that they are left to it.
bool qtPlacesRight(const QScreen* screen);

}  // namespace accessibility
