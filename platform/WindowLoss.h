// A window whose native window another program destroys (an X client's
// XDestroyWindow): Qt 6.4 is not told, and a modal box would then block
// the program for good.
#pragma once

#include <functional>

class QWidget;

namespace platform {

// Calls `lost` once `window`'s native window is destroyed by another
// program, never after `window` is gone or forgets it. Call it once the
// window has its native window (when it is shown).
void whenDestroyedOutside(QWidget& window, std::function<void()> lost);

// Stops watching `window`; call it before the program destroys the window itself.
void forgetWindow(QWidget& window);

}  // namespace platform
