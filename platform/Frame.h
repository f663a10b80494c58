// When a window's frame is known: its margins can be read (QWindow::
// frameMargins) only once the window system has framed the window, which
// each system tells its own way.
#pragma once

class QWindow;

namespace platform {

bool framed(const QWindow* window);

}  // namespace platform
