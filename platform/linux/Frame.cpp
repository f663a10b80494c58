#include "Frame.h"

#include <QWindow>

namespace platform {

// The window manager frames a window after it is mapped, and margins read
// while the frame is still being fitted round the window can come out
// negative.
bool framed(const QWindow* window)
{
    if (!window)
        return false;
    const QMargins frame = window->frameMargins();
    return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
}

}  // namespace platform
