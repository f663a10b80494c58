// What Linux's AT-SPI bridge needs beyond Qt's: two workarounds of Qt's
// faults, each in a block of its own below, and the news nobody needs left
// out (bridgeTakes).
#include "Bridge.h"

#include "ScaledExtents.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

namespace accessibility {

// ---- The focus told of before the box's selection ----------------------
// QApplicationPrivate::setFocusWidget (seen in Qt 6.4.2, still in 6.11.2)
// tells of the focus after the widget has handled its focus-in event, and
// QLineEdit::focusInEvent, on Tab, Shift+Tab or a shortcut, selects the
// text and moves the caret, which QWidgetLineControl tells of at once: Orca
// then takes the box for one it already reads, and says nothing when the
// focus comes. That news is held back from the moment the box receives the
// focus until Qt has told of the focus (a screen reader reads the text and
// its selection with the focus).
namespace {

// The box whose selection and caret are not yet to be told of.
QPointer<QLineEdit> arriving;

// Sees each box receive the focus before the box handles it.
class FocusWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                const bool selects = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                     reason == Qt::ShortcutFocusReason;
                arriving = selects && QAccessible::isActive() ? box : nullptr;
            }
        return false;
    }
};

}  // namespace
// ---- end of the focus told of before the box's selection ---------------

// ---- The "visible" state told of ---------------------------------------
// AtSpiAdaptor::notify (seen in Qt 6.4.2, still in 6.11.2) tells of a
// control shown or hidden by its "showing" state alone, and of no change of
// its "visible" state at all. Orca keeps the "visible" state it read first,
// before the control was ever shown, and leaves out of flat review what it
// takes for invisible although it shows: the change of visibility is sent
// on Qt's own accessibility bus connection, as Qt sends a change of state.
void bridgeFollows(QAccessibleEvent* event, void (*)(QAccessibleEvent*))
{
    if (event->type() != QAccessible::ObjectShow && event->type() != QAccessible::ObjectHide)
        return;
    QObject* object = event->object();
    if (!object || !object->isWidgetType())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    // Qt's bridge names its connection to the accessibility bus "a11y".
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!iface || !bus.isConnected())
        return;
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface));
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    // The application the object belongs to, as Qt names it in its own news.
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"));
    application.endStructure();
    signal << QStringLiteral("visible") << (event->type() == QAccessible::ObjectShow ? 1 : 0) << 0
           << QVariant::fromValue(QDBusVariant(0)) << QVariant::fromValue(application);
    bus.send(signal);
}
// ---- end of the "visible" state told of --------------------------------

void installBridge()
{
    static QPointer<FocusWatcher> watcher;
    if (!watcher && QCoreApplication::instance()) {
        watcher = new FocusWatcher(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
    scaleExtents();
}

bool bridgeTakes(const QAccessibleEvent* event)
{
    // A control of a window not made yet (a box being built) is known to no
    // assistive tool: the application's tree holds only the windows made,
    // and nothing has been told of it. A screen reader reads it as it shows;
    // each piece of news before costs it a round of questions first.
    const QObject* object = event->object();
    const QWidget* widget = object && object->isWidgetType() ? static_cast<const QWidget*>(object) : nullptr;
    if (widget && !widget->window()->windowHandle())
        return false;
    // The controls of a window that hides (a box closing) go with it: the
    // window's own news tells of them, and a screen reader would ask after
    // each, gone by then, before it reads where the focus went back.
    if (event->type() == QAccessible::ObjectHide && widget && !widget->isWindow() && !widget->window()->isVisible())
        return false;
    const bool caretNews =
        event->type() == QAccessible::TextCaretMoved || event->type() == QAccessible::TextSelectionChanged;
    // The focus told of first (above).
    if (caretNews && arriving && event->object() == arriving)
        return false;
    // A hidden box's caret is nobody's concern (emptying the answer lines
    // as they hide moves it), and each piece of news costs a screen reader's
    // round of questions.
    if (caretNews && event->object() && event->object()->isWidgetType() &&
        !static_cast<QWidget*>(event->object())->isVisible())
        return false;
    if (event->type() == QAccessible::Focus)
        arriving = nullptr;  // the focus told of first (above)
    return true;
}

}  // namespace accessibility
