#include "SignAccessible.h"

#include "ClickLabel.h"
#include "LineEditAccessible.h"
#include "TForm1.h"
#include "operations.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QMetaObject>

#include <string>
#include <utility>

namespace jeu {

namespace {

// A label that reports clicks, shown to assistive technology as the button it
// stands for.
class SignAccessible : public QAccessibleWidget {
public:
    explicit SignAccessible(ClickLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const ClickLabel*>(widget());
        switch (t) {
        case QAccessible::Name:
            // As for any label: what the pupil sees, unless a name was given.
            return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
        case QAccessible::Description:
            // " x " and " : " are read badly; the operation's name is not.
            if (QString name = operationName(label->text()); !name.isEmpty())
                return name;
            return QAccessibleWidget::text(t);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override
    {
        // Press is the one action offered; a disabled label gets no click either.
        if (actionName != pressAction() || !widget()->isEnabled())
            return;
        // The click arrives from the event loop, as a mouse click does: a
        // refusal opens a modal box, which must not hold up the assistive
        // tool's call until the pupil closes it. With the label as context,
        // the call is dropped if the label goes first.
        auto* label = static_cast<ClickLabel*>(widget());
        QMetaObject::invokeMethod(label, [label] { emit label->clicked(); }, Qt::QueuedConnection);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Qt asks for each class of the object in turn, most derived first.
    if (className == QLatin1String(ClickLabel::staticMetaObject.className())) {
        if (auto* label = qobject_cast<ClickLabel*>(object))
            return new SignAccessible(label);
    } else if (className == QLatin1String(TForm1::staticMetaObject.className())) {
        // Qt calls a plain top-level widget a client area; a screen reader
        // looks for the application's window.
        if (auto* window = qobject_cast<TForm1*>(object))
            return new QAccessibleWidget(window, QAccessible::Window);
    } else if (className == QLatin1String(QLineEdit::staticMetaObject.className())) {
        // Asked before Qt's own factory, which would give its faulty interface.
        if (auto* box = qobject_cast<QLineEdit*>(object))
            return new LineEditAccessible(box);
    }
    return nullptr;
}

}  // namespace

void installAccessibility()
{
    // Qt keeps one copy of each factory, however often this runs.
    QAccessible::installFactory(factory);
}

QString operationName(const QString& signText)
{
    static const std::pair<exercise::Op, const char*> names[] = {
        {exercise::Op::add, "addition"},
        {exercise::Op::sub, "soustraction"},
        {exercise::Op::mul, "multiplication"},
        {exercise::Op::div, "division"},
    };
    // Compared with the one writing of each sign, so that they cannot drift apart.
    for (const auto& [op, name] : names) {
        std::string text;
        exercise::signText(op, text);
        if (signText == QLatin1String(text.data(), static_cast<qsizetype>(text.size())))
            return QString::fromLatin1(name);
    }
    return {};
}

void signsChanged(QLabel* left, QLabel* right)
{
    if (!QAccessible::isActive())
        return;
    for (QLabel* sign : {left, right}) {
        QAccessibleEvent event(sign, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace jeu
