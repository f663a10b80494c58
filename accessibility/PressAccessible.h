// What an assistive tool's action on a control of the window does: what a
// click could do at that moment, and nothing where a click could not reach.
//
// A tool presses through the control's accessible interface, past the
// window system: Qt's own press action reaches a hidden button and a button
// behind an open modal box alike, so that presses made while a box is open
// stacked up boxes or left an exercise half open.
#pragma once

#include <QAccessibleWidget>

class QPushButton;

namespace accessibility {

// Whether a click could reach the control now: it is shown and enabled, and
// no modal box is open, unless the control is in that box.
bool reachable(const QWidget* control);

// A control whose one action of its own is a press. Every action, focusing
// included, does nothing unless the control is reachable; a press clicks it
// from the event loop, as a real click comes, if it is reachable still.
class PressAccessible : public QAccessibleWidget {
public:
    PressAccessible(QWidget* control, QAccessible::Role role);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

protected:
    // What a click on the control does.
    virtual void click() = 0;
};

// A push button of the main window, in place of Qt's own interface.
class ButtonAccessible : public PressAccessible {
public:
    explicit ButtonAccessible(QPushButton* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

protected:
    void click() override;

private:
    QPushButton* button() const;
};

}  // namespace accessibility
