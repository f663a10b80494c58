// The display the window is shown on, made ready before Qt starts: Qt
// aborts where no display can be reached, and the program says plainly
// what is missing instead.
#pragma once

#include <string>

namespace platform {

// Chooses where the window is shown where the person left it open, and
// checks that it can be shown there; returns the one line to print when it
// cannot, empty when it can. Call it before the application object exists.
std::string prepareDisplay();

}  // namespace platform
