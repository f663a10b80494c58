// On Linux the window goes to an X server or a Wayland compositor, as the
// environment names them.
#include "Display.h"

#include "DisplayChoice.h"

#include <QByteArray>

namespace platform {

std::string prepareDisplay()
{
    const DisplayChoice display = chooseDisplay(currentDisplayEnvironment());
    if (!display.problem.empty())
        return display.problem;
    if (std::string problem = displayProblem(display); !problem.empty())
        return problem;
    if (!display.platform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(display.platform));
    return {};
}

}  // namespace platform
