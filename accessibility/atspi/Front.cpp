#include "Front.h"

#include "ObjectReference.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QEvent>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

namespace accessibility {

namespace {

const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString introspectable = QStringLiteral("org.freedesktop.DBus.Introspectable");
// More objects than any window of the program has: the walk stops there.
constexpr int mostObjects = 5000;

// What Qt's bridge answers about one object.
struct Known {
    QString name;
    QString description;
    QStringList children;
};

using AttributeSet = QMap<QString, QString>;

// What the front answers from: filled by the main thread, read on Qt's
// D-Bus thread.
class Board {
public:
    void stale() { fresh.store(false); }
    bool isStale() const { return !fresh.load(); }

    void fill(QHash<QString, Known> objects, QHash<QString, QString> introspection)
    {
        QMutexLocker lock(&mutex);
        known = std::move(objects);
        xml = std::move(introspection);
        fresh.store(true);
    }

    QString introspection(const QString& path) const
    {
        QMutexLocker lock(&mutex);
        return xml.value(path);
    }

    QHash<QString, QString> introspections() const
    {
        QMutexLocker lock(&mutex);
        return xml;
    }

    // The answer Qt's bridge would give, or none for the main thread to give.
    std::optional<QDBusMessage> answer(const QDBusMessage& message, const QDBusConnection& connection) const
    {
        enum class Asked { name, description, childCount, child, attributes } asked;
        const QString& interface = message.interface();
        const QString& member = message.member();
        const QString& signature = message.signature();
        const QVariantList arguments = message.arguments();
        if (interface == properties && member == QLatin1String("Get") && signature == QLatin1String("ss") &&
            arguments[0].toString() == accessible) {
            const QString property = arguments[1].toString();
            if (property == QLatin1String("Name"))
                asked = Asked::name;
            else if (property == QLatin1String("Description"))
                asked = Asked::description;
            else if (property == QLatin1String("ChildCount"))
                asked = Asked::childCount;
            else
                return {};
        } else if (interface == accessible && member == QLatin1String("GetChildAtIndex") &&
                   signature == QLatin1String("i")) {
            asked = Asked::child;
        } else if (interface == accessible && member == QLatin1String("GetAttributes") && signature.isEmpty()) {
            asked = Asked::attributes;
        } else {
            return {};
        }

        QMutexLocker lock(&mutex);
        if (!fresh.load())
            return {};
        const auto object = known.constFind(message.path());
        if (object == known.constEnd())
            return {};
        switch (asked) {
        case Asked::name:
            return message.createReply(QVariant::fromValue(QDBusVariant(object->name)));
        case Asked::description:
            return message.createReply(QVariant::fromValue(QDBusVariant(object->description)));
        case Asked::childCount:
            return message.createReply(QVariant::fromValue(QDBusVariant(int(object->children.size()))));
        case Asked::child: {
            const int index = arguments[0].toInt();
            const QString path = index >= 0 && index < object->children.size() ? object->children[index] : nullPath;
            return message.createReply(
                QVariant::fromValue(ObjectReference{connection.baseService(), QDBusObjectPath(path)}));
        }
        case Asked::attributes:
            // Qt's bridge tells no attributes of any object.
            return message.createReply(QVariant::fromValue(AttributeSet()));
        }
        return {};
    }

private:
    mutable QMutex mutex;
    QHash<QString, Known> known;
    QHash<QString, QString> xml;
    std::atomic<bool> fresh{false};
};

Board& board()
{
    // Never destroyed: Qt's D-Bus thread may still read it as the program ends.
    static Board* const theBoard = new Board;
    return *theBoard;
}

// Qt tells of no control made, moved or gone while hidden, nor of a box's
// window gone: the board is looked at again after.
class NewChildren : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::ChildAdded || type == QEvent::ChildRemoved || type == QEvent::ParentChange)
            board().stale();
        return false;
    }
};

// The main thread looks again at every object an assistive tool can reach.
void refresh(QDBusVirtualObject* behind)
{
    QHash<QString, Known> known;
    const QHash<QString, QString> oldXml = board().introspections();
    QHash<QString, QString> xml;
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    QList<QAccessibleInterface*> toVisit{application};
    while (!toVisit.isEmpty() && known.size() < mostObjects) {
        QAccessibleInterface* interface = toVisit.takeLast();
        const QString path = pathOf(interface);
        if (path == nullPath || known.contains(path))
            continue;
        Known object{interface->text(QAccessible::Name), interface->text(QAccessible::Description), {}};
        const int count = interface->childCount();
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface* child = interface->child(i);
            object.children.append(pathOf(child));
            if (child && child->isValid())
                toVisit.append(child);
        }
        known.insert(path, std::move(object));
        // What an object offers does not change in its life.
        xml.insert(path, oldXml.contains(path) ? oldXml.value(path) : behind->introspect(path));
    }
    board().fill(std::move(known), std::move(xml));
}

// What Qt does with a question its bridge turned down (the errors of its
// D-Bus layer, to the letter).
QDBusMessage refusal(const QDBusMessage& message)
{
    const QString& interface = message.interface();
    const QString& member = message.member();
    const QString& signature = message.signature();
    const QVariantList arguments = message.arguments();
    const auto unknownMethod = [&] {
        return message.createErrorReply(
            QDBusError::UnknownMethod,
            QStringLiteral("No such method '%1' in %2 at object path '%3' (signature '%4')")
                .arg(member,
                     interface.isEmpty() ? QStringLiteral("any interface") : QStringLiteral("interface '%1'").arg(interface),
                     message.path(), signature));
    };
    const auto interfaceNotFound = [&](const QString& name) {
        return message.createErrorReply(
            QDBusError::UnknownInterface, QStringLiteral("Interface %1 was not found in object %2").arg(name, message.path()));
    };
    if (interface == introspectable)
        return unknownMethod();
    if (interface.isEmpty() || interface == properties) {
        if (member == QLatin1String("Get") && signature == QLatin1String("ss"))
            return interfaceNotFound(arguments[0].toString());
        if (member == QLatin1String("Set") && signature == QLatin1String("ssv")) {
            const QString name = arguments[0].toString();
            if (!name.isEmpty())
                return interfaceNotFound(name);
            return message.createErrorReply(
                QDBusError::UnknownProperty,
                QStringLiteral("Property %1 was not found in object %2").arg(arguments[1].toString(), message.path()));
        }
        if (member == QLatin1String("GetAll") && signature == QLatin1String("s")) {
            const QString name = arguments[0].toString();
            if (!name.isEmpty())
                return interfaceNotFound(name);
            return message.createReply(QVariant::fromValue(QVariantMap()));
        }
        if (!interface.isEmpty())
            return unknownMethod();
    }
    if (message.path() != objectsPath)
        return message.createErrorReply(QDBusError::UnknownObject,
                                        QStringLiteral("No such object path '%1'").arg(message.path()));
    if (interface.isEmpty())
        return unknownMethod();
    return message.createErrorReply(QDBusError::UnknownInterface, QStringLiteral("No such interface '%1' at object path '%2'")
                                                                      .arg(interface, message.path()));
}

// In the main thread: the question the front handed on.
void handBack(QDBusVirtualObject* behind, const QDBusMessage& message, const QDBusConnection& connection)
{
    if (board().isStale())
        refresh(behind);
    if (!behind->handleMessage(message, connection))
        connection.send(refusal(message));
}

class Front : public QDBusVirtualObject {
public:
    Front(QDBusVirtualObject* behind, QThread* home) : behind(behind), home(home) {}

    // Qt asks this on its D-Bus thread, for an introspection it answers itself.
    QString introspect(const QString& path) const override { return board().introspection(path); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (const std::optional<QDBusMessage> reply = board().answer(message, connection)) {
            connection.send(*reply);
            return true;
        }
        const QString& interface = message.interface();
        if ((interface.isEmpty() || interface == introspectable) && message.member() == QLatin1String("Introspect") &&
            message.signature().isEmpty())
            return false;
        QMetaObject::invokeMethod(
            behind, [behind = behind, message, connection] { handBack(behind, message, connection); },
            Qt::QueuedConnection);
        return true;
    }

    QDBusVirtualObject* const behind;
    // Qt's D-Bus thread, where it answers once placed.
    QThread* const home;
};

// Every front placed, on any connection.
std::vector<QDBusVirtualObject*>& placed()
{
    static auto* const fronts = new std::vector<QDBusVirtualObject*>;
    return *fronts;
}

}  // namespace

bool isFront(const QObject* object)
{
    return std::find(placed().begin(), placed().end(), object) != placed().end();
}

QDBusVirtualObject* makeFront(QDBusVirtualObject* behind, const QDBusConnection& bus)
{
    static QPointer<NewChildren> newChildren;
    if (!newChildren && QCoreApplication::instance()) {
        newChildren = new NewChildren(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(newChildren);
    }
    // Qt's D-Bus thread is where the bus's own interface object lives.
    QThread* dbusThread = bus.interface() ? bus.interface()->thread() : nullptr;
    if (!dbusThread || dbusThread == QThread::currentThread())
        return nullptr;
    // The reference type is registered by the watch that makes the front.
    qDBusRegisterMetaType<AttributeSet>();
    return new Front(behind, dbusThread);
}

void frontPlaced(QDBusVirtualObject* placedFront)
{
    auto* front = static_cast<Front*>(placedFront);
    // Registered from the main thread, where Qt gives it a child of its own,
    // then moved with it; never deleted, as Qt's D-Bus thread may hand it a
    // question until the program ends.
    front->moveToThread(front->home);
    placed().push_back(front);
    // The board is filled before the first question, for introspection.
    QMetaObject::invokeMethod(front->behind, [behind = front->behind] { refresh(behind); }, Qt::QueuedConnection);
}

void frontHearsNews()
{
    board().stale();
}

}  // namespace accessibility
