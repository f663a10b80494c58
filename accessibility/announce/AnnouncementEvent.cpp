// Qt 6.8 and later: QAccessibleAnnouncementEvent, which Qt's AT-SPI bridge
// sends as the Announcement signal and its UI Automation bridge raises as a
// notification; polite, so that it waits for what is being said (the
// control just focused).
#include "Say.h"

#include <QAccessible>
#include <QWidget>

namespace accessibility {

void say(QWidget& announcer, const QString& message)
{
    QAccessibleAnnouncementEvent event(&announcer, message);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
}

}  // namespace accessibility
