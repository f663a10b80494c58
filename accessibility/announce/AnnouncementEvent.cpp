// Qt 6.8 and later: QAccessibleAnnouncementEvent, which Qt's AT-SPI bridge
// sends as the Announcement signal and its UI Automation bridge raises as a
// notification. One message, so that the detail is not cut off by a screen
// reader that interrupts its last words for each new message; polite, so
// that it waits for what is being said (the control just focused).
#include "Say.h"

#include <QAccessible>
#include <QWidget>

namespace accessibility {

namespace {

QString message(const QString& words, const QString& detail)
{
    if (detail.isEmpty())
        return words;
    // The two are read as sentences, as a screen reader reads a name then a
    // description.
    static const QString endings = QStringLiteral(".!?");
    const bool ended = !words.isEmpty() && endings.contains(words.back());
    return words + (ended ? QStringLiteral(" ") : QStringLiteral(". ")) + detail;
}

}  // namespace

void say(QWidget& announcer, const QString& words, const QString& detail)
{
    QAccessibleAnnouncementEvent event(&announcer, message(words, detail));
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
}

}  // namespace accessibility
