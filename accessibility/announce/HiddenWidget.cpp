// Before Qt 6.8, QAccessible has no announcement (QAccessibleAnnouncementEvent
// came in 6.8). A screen reader speaks a notification when it is shown (Orca
// reads its role, its name, then its description), while the labels of the
// window, which appear by being shown, are not spoken at all: the announcer,
// a widget that is never drawn, takes the words as its accessible name and
// description and is reported as shown, then hidden.
#include "Say.h"

#include <QAccessible>
#include <QWidget>

namespace accessibility {

void say(QWidget& announcer, const QString& words, const QString& detail)
{
    // Qt tells of a name or description set again unchanged, and a screen
    // reader then asks the program about it: only a change is told of.
    if (announcer.accessibleName() != words)
        announcer.setAccessibleName(words);
    if (announcer.accessibleDescription() != detail)
        announcer.setAccessibleDescription(detail);
    // The announcer itself stays hidden: the events stand for what appeared,
    // and the second leaves assistive tools knowing it hidden, as it is.
    QAccessibleEvent shownEvent(&announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shownEvent);
    QAccessibleEvent hiddenEvent(&announcer, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hiddenEvent);
}

}  // namespace accessibility
