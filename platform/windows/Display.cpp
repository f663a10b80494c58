// On Windows the desktop is always there: Qt's one platform draws on it.
#include "Display.h"

namespace platform {

std::string prepareDisplay()
{
    return {};
}

}  // namespace platform
