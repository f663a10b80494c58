// Enter and the keypad's Enter press a push button of the window that has
// the focus, as the space bar does: on the key's release, once, after a
// press the button saw itself. A held key presses once, and the Enter that
// closed a box presses nothing when its release reaches the button the
// focus comes back to. The answer boxes are not watched: Enter there still
// validates nothing.
#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;

namespace jeu {

class EnterKey : public QObject {
public:
    using QObject::QObject;

    // From now on, Enter presses button while it has the focus.
    void watch(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The button that saw Enter go down, until the key comes up.
    QPointer<QAbstractButton> down;
};

}  // namespace jeu
