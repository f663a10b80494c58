// Qt 6.4's AT-SPI bridge hands news on in the order Qt sends it. A box that
// takes the focus by Tab, Shift+Tab or a shortcut selects its text, and Qt
// tells of that selection and of the caret before it tells of the focus:
// Orca then takes the box for one it already reads, and says nothing when
// the focus comes. So that news is held back from the moment the box
// receives the focus until Qt has told of the focus (a screen reader reads
// the text and its selection with the focus).
#include "Bridge.h"

#include "ScaledExtents.h"

#include <QAccessible>
#include <QCoreApplication>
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
    if (event->type() == QAccessible::Focus)
        arriving = nullptr;
    return true;
}

}  // namespace accessibility
