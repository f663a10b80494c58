// AtSpiAdaptor::notify (Qt 6.4.2, src/gui/accessible/linux/atspiadaptor.cpp)
// sends QAccessible::NameChanged and DescriptionChanged as AT-SPI's
// PropertyChange signal with a reference to the object as its data, where
// AT-SPI carries the new name or description. Orca 43's onNameChanged
// speaks that data for the focused control: it trips on the reference (an
// IndexError in presentMessage), and a sign typed in a box ("Signe moins")
// is never heard. Qt 6.8.2 sends the text; no Qt bug number was found. The
// news is sent here as Qt 6.8 sends it, on Qt's own accessibility bus
// connection, in place of Qt's.
#include "names/NameNews.h"

#include "atspi/ObjectReference.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace accessibility {

bool sentNameNews(QAccessibleEvent* event)
{
    const bool name = event->type() == QAccessible::NameChanged;
    if (!name && event->type() != QAccessible::DescriptionChanged)
        return false;
    QAccessibleInterface* iface = event->accessibleInterface();
    // Qt's bridge names its connection to the accessibility bus "a11y".
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!iface || !iface->isValid() || !bus.isConnected())
        return false;
    const QString text = iface->text(name ? QAccessible::Name : QAccessible::Description);
    QDBusMessage signal = QDBusMessage::createSignal(pathOf(iface), QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("PropertyChange"));
    // The application the object belongs to, as Qt names it in its own news.
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(rootPath);
    application.endStructure();
    signal << (name ? QStringLiteral("accessible-name") : QStringLiteral("accessible-description")) << 0 << 0
           << QVariant::fromValue(QDBusVariant(text)) << QVariant::fromValue(application);
    return bus.send(signal);
}

}  // namespace accessibility
