#include "EnterKey.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace jeu {

namespace {
// As a dialog takes Enter for its default button: alone, or the keypad's.
bool isEnter(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return && key.modifiers() == Qt::NoModifier) ||
           (key.key() == Qt::Key_Enter && key.modifiers() == Qt::KeypadModifier);
}
}  // namespace

void EnterKey::watch(QAbstractButton* button)
{
    button->installEventFilter(this);
}

bool EnterKey::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (!isEnter(key))
            return false;
        if (key.isAutoRepeat())
            return true;
        if (event->type() == QEvent::KeyPress) {
            down = button;
            // Shown pressed while the key is held, as by the space bar.
            button->setDown(true);
        } else if (down == button) {
            down = nullptr;
            button->setDown(false);
            button->click();
        }
        return true;
    }
    case QEvent::FocusOut:
        // A key released elsewhere presses nothing here.
        if (down == button) {
            down = nullptr;
            button->setDown(false);
        }
        return false;
    default: return false;
    }
}

}  // namespace jeu
