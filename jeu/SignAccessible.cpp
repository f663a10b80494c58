#include "SignAccessible.h"

#include "ClickLabel.h"
#include "LineEditAccessible.h"
#include "PressAccessible.h"
#include "SpokenWords.h"
#include "TForm1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPushButton>

namespace jeu {

namespace {

// A label that reports clicks, shown to assistive technology as the button
// it stands for, named by its operation in words while the pupil sees the
// sign: " x " and " : " are read badly, "multiplication" is not. An empty
// sign (before the first exercise) is not presented at all.
class SignAccessible : public PressAccessible {
public:
    explicit SignAccessible(ClickLabel* label) : PressAccessible(label, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && label()->accessibleName().isEmpty()) {
            const QString name = operationName(label()->text());
            return name.isEmpty() ? label()->text() : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (label()->text().isEmpty())
            state.invisible = true;
        return state;
    }

    // Tells a listening tool that the sign has come into view (or gone) with
    // its text. Its name follows the text, which the label reports itself.
    void textChanged()
    {
        const bool shown = !label()->text().isEmpty();
        if (shown == presented)
            return;
        presented = shown;
        QAccessibleEvent event(label(), shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&event);
    }

protected:
    void click() override { emit label()->clicked(); }

private:
    ClickLabel* label() const { return static_cast<ClickLabel*>(widget()); }

    bool presented = false;
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Qt asks for each class of the object in turn, most derived first, and
    // asks here before its own factory.
    if (className == QLatin1String(ClickLabel::staticMetaObject.className())) {
        if (auto* label = qobject_cast<ClickLabel*>(object))
            return new SignAccessible(label);
    } else if (className == QLatin1String(TForm1::staticMetaObject.className())) {
        // Qt calls a plain top-level widget a client area; a screen reader
        // looks for the application's window.
        if (auto* window = qobject_cast<TForm1*>(object))
            return new QAccessibleWidget(window, QAccessible::Window);
    } else if (className == QLatin1String(QLineEdit::staticMetaObject.className())) {
        if (auto* box = qobject_cast<QLineEdit*>(object))
            return new LineEditAccessible(box);
    } else if (className == QLatin1String(QPushButton::staticMetaObject.className())) {
        // The window's buttons; a box's own keep Qt's interface.
        auto* button = qobject_cast<QPushButton*>(object);
        if (button && qobject_cast<TForm1*>(button->window()))
            return new ButtonAccessible(button);
    }
    return nullptr;
}

}  // namespace

void installAccessibility()
{
    // Qt keeps one copy of each factory, however often this runs.
    QAccessible::installFactory(factory);
    tellFocusFirst();
}

void signsChanged(QLabel* left, QLabel* right)
{
    if (!QAccessible::isActive())
        return;
    for (QLabel* sign : {left, right})
        if (auto* iface = dynamic_cast<SignAccessible*>(QAccessible::queryAccessibleInterface(sign)))
            iface->textChanged();
}

}  // namespace jeu
