#include "SignAccessible.h"

#include "SpokenWords.h"

#include <QAccessible>
#include <QLabel>
#include <QMetaObject>

namespace accessibility {

SignAccessible::SignAccessible(QLabel* label) : PressAccessible(label, QAccessible::Button) {}

QLabel* SignAccessible::label() const
{
    return static_cast<QLabel*>(widget());
}

QString SignAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && label()->accessibleName().isEmpty()) {
        const QString name = operationName(label()->text());
        return name.isEmpty() ? label()->text() : name;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State SignAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (label()->text().isEmpty())
        state.invisible = true;
    return state;
}

void SignAccessible::textChanged()
{
    const bool shown = !label()->text().isEmpty();
    if (shown == presented)
        return;
    presented = shown;
    QAccessibleEvent event(label(), shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&event);
}

void SignAccessible::click()
{
    // What the label does on a click of its own.
    QMetaObject::invokeMethod(label(), "clicked");
}

}  // namespace accessibility
