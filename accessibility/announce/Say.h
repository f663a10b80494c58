// How the announcer hands its words to assistive technology: the build
// takes the one file written for the Qt it is built with (Qt's own
// announcements from Qt 6.8 on, the announcer shown and hidden before).
#pragma once

#include <QString>

class QWidget;

namespace accessibility {

// Has a listening screen reader say the message on behalf of the announcer,
// which stays hidden and leaves the focus.
void say(QWidget& announcer, const QString& message);

}  // namespace accessibility
