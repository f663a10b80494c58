#include "Accessibility.h"

#include "Announcer.h"
#include "Bridge.h"
#include "LineEditAccessible.h"
#include "PressAccessible.h"
#include "SignAccessible.h"
#include "names/NameNews.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace accessibility {

namespace {

const QMetaObject* windowClass = nullptr;
const QMetaObject* signClass = nullptr;
// Where the news goes once the program has seen it: a test's recorder, or
// the platform's bridge when it is null.
QAccessible::UpdateHandler handOn = nullptr;

bool inMainWindow(const QWidget* widget)
{
    return windowClass && widget->window()->metaObject()->inherits(windowClass);
}

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Qt asks for each class of the object in turn, most derived first, and
    // asks here before its own factory.
    if (signClass && className == QLatin1String(signClass->className())) {
        if (auto* label = qobject_cast<QLabel*>(object))
            return new SignAccessible(label);
    } else if (windowClass && className == QLatin1String(windowClass->className())) {
        // Qt calls a plain top-level widget a client area; a screen reader
        // looks for the application's window.
        if (auto* window = qobject_cast<QWidget*>(object))
            return new QAccessibleWidget(window, QAccessible::Window);
    } else if (className == QLatin1String(Announcer::staticMetaObject.className())) {
        if (auto* announcer = qobject_cast<Announcer*>(object))
            return new QAccessibleWidget(announcer, QAccessible::Notification);
    } else if (className == QLatin1String(QLineEdit::staticMetaObject.className())) {
        if (auto* box = qobject_cast<QLineEdit*>(object))
            return new LineEditAccessible(box);
    } else if (className == QLatin1String(QPushButton::staticMetaObject.className())) {
        // The window's buttons; a box's own keep Qt's interface.
        auto* button = qobject_cast<QPushButton*>(object);
        if (button && inMainWindow(button))
            return new ButtonAccessible(button);
    }
    return nullptr;
}

void tell(QAccessibleEvent* event);

void handOnToPlatform(QAccessibleEvent* event)
{
    if (handOn) {
        handOn(event);
        return;
    }
    if (sentNameNews(event))
        return;
    // Qt tells the platform only while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&tell);
}

void tell(QAccessibleEvent* event)
{
    if (!bridgeTakes(event))
        return;
    handOnToPlatform(event);
    // The announcer is never drawn: what it stands for shows, not itself.
    if (!qobject_cast<Announcer*>(event->object()))
        bridgeFollows(event, &handOnToPlatform);
    // A box's name follows a sign typed in it. Qt sends news even when no
    // tool listens, and an interface asked for then would be made for nothing.
    // ---- The typed text told of before the box holds it ----
    // QWidgetLineControl::internalInsert, behind QLineEdit (seen in Qt 6.4.2,
    // still in 6.11.2), tells of a typed character before the box's text
    // holds it: the name is looked at from the event loop.
    const auto type = event->type();
    if (type == QAccessible::TextInserted || type == QAccessible::TextRemoved || type == QAccessible::TextUpdated)
        if (auto* box = qobject_cast<QLineEdit*>(event->object()); box && QAccessible::isActive())
            QMetaObject::invokeMethod(
                box,
                [box] {
                    if (auto* iface = dynamic_cast<LineEditAccessible*>(QAccessible::queryAccessibleInterface(box)))
                        iface->textChanged();
                },
                Qt::QueuedConnection);
    // ---- end of the typed text told of before the box holds it ----
    // A sign's text is its name: when it first shows one, the sign comes
    // into view.
    if (event->type() == QAccessible::NameChanged && signClass && QAccessible::isActive() && event->object() &&
        event->object()->metaObject()->inherits(signClass))
        if (auto* sign = dynamic_cast<SignAccessible*>(QAccessible::queryAccessibleInterface(event->object())))
            sign->textChanged();
}

}  // namespace

void install(const QMetaObject& window, const QMetaObject& signs)
{
    windowClass = &window;
    signClass = &signs;
    // Qt keeps one copy of each factory, however often this runs.
    QAccessible::installFactory(factory);
    installBridge();
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(&tell);
    if (installed != &tell)
        handOn = installed;
}

}  // namespace accessibility
