#include "SignAccessible.h"

#include "Announcer.h"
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
    if (t == QAccessible::Description && label()->accessibleDescription().isEmpty()) {
        const auto* announcer = label()->window()->findChild<Announcer*>();
        if (!announcer || label()->text().isEmpty() || announcer->expression()[1].empty())
            return {};
        // The expression itself is heard with each stage and on F1, not on each Tab.
        return signPlace(announcer->expression(), side());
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

int SignAccessible::side() const
{
    // The two signs are labels of one class, the left one first in the line.
    for (const QObject* sibling : label()->parent()->children()) {
        const auto* other = qobject_cast<const QLabel*>(sibling);
        if (other && other != label() && other->metaObject() == label()->metaObject())
            return other->x() < label()->x() ? 2 : 1;
    }
    return 1;
}

void SignAccessible::expressionChanged(QWidget* window)
{
    if (!QAccessible::isActive())
        return;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!dynamic_cast<SignAccessible*>(QAccessible::queryAccessibleInterface(label)))
            continue;
        QAccessibleEvent event(label, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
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
