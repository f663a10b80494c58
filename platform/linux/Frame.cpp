#include "Frame.h"

#include <QWindow>

namespace platform {

// The window manager frames a window after it is mapped, and margins read
// while the frame is still being fitted round the window can come out
// negative.
// Where no window manager frames the window, Qt (QXcbWindow::frameMargins,
// seen in Qt 6.4.2, still in 6.11.2) reads its margins from
// the window's own size on the server against the size Qt last heard of:
// while a late report leaves Qt with a smaller size, the difference reads
// as a right or bottom edge, with no left or top edge. No frame is like that.
bool framed(const QWindow* window)
{
    if (!window)
        return false;
    const QMargins frame = window->frameMargins();
    return (frame.left() > 0 || frame.top() > 0) && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 &&
           frame.bottom() >= 0;
}

}  // namespace platform
