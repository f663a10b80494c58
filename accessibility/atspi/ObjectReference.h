// What AT-SPI calls a reference to an object: its bus name and its path,
// named as Qt's bridge names its objects.
#pragma once

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QMetaType>
#include <QString>

namespace accessibility {

inline const QString objectsPath = QStringLiteral("/org/a11y/atspi/accessible");
inline const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
inline const QString nullPath = QStringLiteral("/org/a11y/atspi/null");

inline QString pathOf(QAccessibleInterface* interface)
{
    if (!interface || !interface->isValid())
        return nullPath;
    if (interface->role() == QAccessible::Application)
        return rootPath;
    return objectsPath + u'/' + QString::number(QAccessible::uniqueId(interface));
}

struct ObjectReference {
    QString service;
    QDBusObjectPath path;
};

inline QDBusArgument& operator<<(QDBusArgument& argument, const ObjectReference& reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

inline const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectReference& reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

}  // namespace accessibility

Q_DECLARE_METATYPE(accessibility::ObjectReference)
