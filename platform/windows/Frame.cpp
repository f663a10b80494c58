#include "Frame.h"

#include <QWindow>

namespace platform {

// Windows frames a window as it makes it, from its style. Qt's margins
// leave out the borders Windows draws invisible round a window, which can
// make them negative for a thin frame such as a box's.
bool framed(const QWindow* window)
{
    return window && window->handle() && !window->frameMargins().isNull();
}

}  // namespace platform
