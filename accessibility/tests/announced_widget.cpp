// Before Qt 6.8: the announcer takes the message as its name and is reported
// shown, then hidden; a screen reader reads it as it shows.
#include "Announcer.h"
#include "announced.h"

#include <gtest/gtest.h>

std::optional<Said> saidBy(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::ObjectShow || !qobject_cast<accessibility::Announcer*>(event->object()))
        return std::nullopt;
    QAccessibleInterface* iface = event->accessibleInterface();
    EXPECT_NE(iface, nullptr);
    if (!iface)
        return std::nullopt;
    EXPECT_EQ(iface->role(), QAccessible::Notification);
    EXPECT_TRUE(iface->state().invisible) << "the announcer is never drawn";
    return Said{iface->text(QAccessible::Name), iface->text(QAccessible::Description)};
}

std::vector<QAccessible::Event> announcerNews(bool newWords)
{
    if (newWords)
        return {QAccessible::NameChanged, QAccessible::ObjectShow, QAccessible::ObjectHide};
    return {QAccessible::ObjectShow, QAccessible::ObjectHide};
}
