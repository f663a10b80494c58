// Before Qt 6.8, QAccessible has no announcement (QAccessibleAnnouncementEvent
// came in 6.8). A screen reader speaks a notification when it is shown (Orca
// reads its role, its name, then its description), while the labels of the
// window, which appear by being shown, are not spoken at all: the announcer,
// a widget that is never drawn, takes the message as its accessible name and
// is reported as shown, then hidden. The name alone: each piece of news
// (a description changed too) costs a screen reader a round of questions
// before it reaches the announcer's showing.
#include "Say.h"

#include <QAccessible>
#include <QWidget>

namespace accessibility {

void say(QWidget& announcer, const QString& message)
{
    // Qt tells of a name set again unchanged, and a screen reader then asks
    // the program about it: only a change is told of.
    if (announcer.accessibleName() != message)
        announcer.setAccessibleName(message);
    // The announcer itself stays hidden: the events stand for what appeared,
    // and the second leaves assistive tools knowing it hidden, as it is.
    QAccessibleEvent shownEvent(&announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shownEvent);
    QAccessibleEvent hiddenEvent(&announcer, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hiddenEvent);
}

}  // namespace accessibility
