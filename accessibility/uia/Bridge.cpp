// Qt's UI Automation bridge asks for what it needs when it needs it: none
// of the AT-SPI bridge's workarounds apply.
#include "Bridge.h"

namespace accessibility {

void installBridge() {}

bool bridgeTakes(const QAccessibleEvent*)
{
    return true;
}

void bridgeFollows(QAccessibleEvent*, void (*)(QAccessibleEvent*)) {}

}  // namespace accessibility
