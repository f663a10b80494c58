#include "PressAccessible.h"

#include "SpokenWords.h"

#include <QApplication>
#include <QMetaObject>
#include <QPushButton>

namespace accessibility {

bool reachable(const QWidget* control)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return control->isVisible() && control->isEnabled() && (!modal || modal == control->window());
}

PressAccessible::PressAccessible(QWidget* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

QStringList PressAccessible::actionNames() const
{
    // As for Qt's buttons: a disabled control offers no press.
    QStringList names = QAccessibleWidget::actionNames();
    if (widget()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void PressAccessible::doAction(const QString& actionName)
{
    if (!reachable(widget()))
        return;
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // From the event loop, so that a box the click opens does not hold up the
    // tool's call until it is closed; and dropped there if a box opened in
    // between (two presses in a row open one box, not two), or if the control
    // went, with which this interface goes too.
    QWidget* control = widget();
    QMetaObject::invokeMethod(
        control,
        [this, control] {
            if (reachable(control))
                click();
        },
        Qt::QueuedConnection);
}

QStringList PressAccessible::keyBindingsForAction(const QString&) const
{
    // None of the window's controls has a shortcut.
    return {};
}

ButtonAccessible::ButtonAccessible(QPushButton* button) : PressAccessible(button, QAccessible::Button) {}

QPushButton* ButtonAccessible::button() const
{
    return static_cast<QPushButton*>(widget());
}

QString ButtonAccessible::text(QAccessible::Text t) const
{
    // The window's button texts have no shortcut marks ("&") to take out.
    // The calculator's signs are named by their words, as a speech
    // synthesiser reads "x" as a letter and ":" as punctuation.
    if (t == QAccessible::Name && button()->accessibleName().isEmpty()) {
        const QString word = buttonWord(button()->text());
        return word.isEmpty() ? button()->text() : word;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->isDown();
    state.defaultButton = button()->isDefault();
    return state;
}

void ButtonAccessible::click()
{
    button()->click();
}

}  // namespace accessibility
