#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace jeu {

namespace {
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        if (auto* announcer = qobject_cast<Announcer*>(object))
            return new QAccessibleWidget(announcer, QAccessible::Notification);
    return nullptr;
}
}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    // Never drawn and never focused, whatever the form says.
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Announcer::announce(const QString& words, const QString& detail)
{
    setAccessibleName(words);
    setAccessibleDescription(detail);
    // The announcer itself stays hidden: the events stand for what appeared,
    // and the second leaves assistive tools knowing it hidden, as it is.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
}

void installAnnouncerAccessibility()
{
    QAccessible::installFactory(factory);
}

}  // namespace jeu
