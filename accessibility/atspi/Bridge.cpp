// Qt 6.4's AT-SPI bridge hands news on in the order Qt sends it. A box that
// takes the focus by Tab, Shift+Tab or a shortcut selects its text, and Qt
// tells of that selection and of the caret before it tells of the focus:
// Orca then takes the box for one it already reads, and says nothing when
// the focus comes. So that news is held back from the moment the box
// receives the focus until Qt has told of the focus (a screen reader reads
// the text and its selection with the focus).
//
// Qt 6.4 tells of a control that is shown or hidden by its "showing" state
// alone, and tells of no change of the "visible" state at all. Orca keeps
// the "visible" state it read first, before the control was ever shown, and
// leaves out of flat review what it takes for invisible although it shows:
// the change of visibility is sent on Qt's own accessibility bus connection,
// as Qt sends a change of state.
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
    const bool caretNews =
        event->type() == QAccessible::TextCaretMoved || event->type() == QAccessible::TextSelectionChanged;
    if (caretNews && arriving && event->object() == arriving)
        return false;
    // A hidden box's caret is nobody's concern (emptying the answer lines
    // as they hide moves it), and each piece of news costs a screen reader's
    // round of questions.
    if (caretNews && event->object() && event->object()->isWidgetType() &&
        !static_cast<QWidget*>(event->object())->isVisible())
        return false;
    if (event->type() == QAccessible::Focus)
        arriving = nullptr;
    return true;
}

}  // namespace accessibility
