// Qt's IBus client (QIBusPlatformInputContext, seen in Qt 6.4.2, still in
// 6.11.2) hands keys to IBus asynchronously unless IBUS_ENABLE_SYNC_MODE is
// set: under load the answers come after a click typed later, and go to the
// box clicked (Input.cpp tells the whole story). In its synchronous mode
// IBus has read each key before Qt reads the next event.
#include "Input.h"

#include <QByteArray>

namespace platform {

void prepareInputMethod()
{
    // Read when Qt's IBus client starts, within the application object's construction.
    qputenv("IBUS_ENABLE_SYNC_MODE", "1");
}

}  // namespace platform
