#include "ScaledExtents.h"

#include "ObjectReference.h"
#include "extents/QtPlaces.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace accessibility {

namespace {

const QString component = QStringLiteral("org.a11y.atspi.Component");
const QString text = QStringLiteral("org.a11y.atspi.Text");
// AT-SPI's coordinate types.
constexpr uint screenCoordinates = 0, windowCoordinates = 1, parentCoordinates = 2;

// The interface a path names, as Qt's bridge names them.
QAccessibleInterface* interfaceAt(const QString& path)
{
    const QString name = path.mid(objectsPath.size() + 1);
    if (name == QLatin1String("root"))
        return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    bool ok = false;
    const QAccessible::Id id = name.toUInt(&ok);
    return ok ? QAccessible::accessibleInterface(id) : nullptr;
}

QScreen* screenOf(QAccessibleInterface* interface)
{
    if (QWindow* window = interface->window(); window && window->screen())
        return window->screen();
    return QGuiApplication::primaryScreen();
}

// Qt keeps each screen's origin in both units and scales from it.
int toScreen(qreal position, qreal origin, qreal factor)
{
    return static_cast<int>(std::lround(origin + (position - origin) * factor));
}

QRect toScreen(const QRect& rect, const QScreen* screen)
{
    const QPointF origin = screen->geometry().topLeft();
    const qreal factor = screen->devicePixelRatio();
    const int left = toScreen(rect.x(), origin.x(), factor);
    const int top = toScreen(rect.y(), origin.y(), factor);
    return QRect(left, top, toScreen(rect.x() + rect.width(), origin.x(), factor) - left,
                 toScreen(rect.y() + rect.height(), origin.y(), factor) - top);
}

QPoint fromScreen(const QPoint& point, const QScreen* screen)
{
    const QPointF origin = screen->geometry().topLeft();
    const QPointF logical = origin + (QPointF(point) - origin) / screen->devicePixelRatio();
    return QPoint(static_cast<int>(std::floor(logical.x())), static_cast<int>(std::floor(logical.y())));
}

// The window a control is in: the ancestor just below the application.
QAccessibleInterface* windowOf(QAccessibleInterface* interface)
{
    while (interface && interface->parent() && interface->parent()->role() != QAccessible::Application)
        interface = interface->parent();
    return interface;
}

// Where the answers of `coordinates` start from, in the screen's pixels.
QPoint originOf(QAccessibleInterface* interface, uint coordinates)
{
    QAccessibleInterface* from = coordinates == windowCoordinates   ? windowOf(interface)
                                 : coordinates == parentCoordinates ? interface->parent()
                                                                    : nullptr;
    if (!from || coordinates == screenCoordinates || from->role() == QAccessible::Application)
        return {};
    return toScreen(from->rect(), screenOf(from)).topLeft();
}

QRect extents(QAccessibleInterface* interface, const QRect& rect, uint coordinates)
{
    return toScreen(rect, screenOf(interface)).translated(-originOf(interface, coordinates));
}

QVariantList fourInts(const QRect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

class Scaler : public QDBusVirtualObject {
public:
    Scaler(QDBusVirtualObject* qt, QObject* parent) : QDBusVirtualObject(parent), qt(qt) {}

    QString introspect(const QString& path) const override { return qt ? qt->introspect(path) : QString(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        QAccessibleInterface* interface = interfaceAt(message.path());
        if (interface && interface->isValid() && message.type() == QDBusMessage::MethodCallMessage &&
            !qtPlacesRight(screenOf(interface))) {
            const QVariant reply = answer(interface, message, connection);
            if (reply.isValid()) {
                connection.send(message.createReply(reply.userType() == QMetaType::QVariantList ? reply.toList()
                                                                                                : QVariantList{reply}));
                return true;
            }
        }
        return qt && qt->handleMessage(message, connection);
    }

private:
    // The answer to a question about places, or none for Qt's to answer.
    static QVariant answer(QAccessibleInterface* interface, const QDBusMessage& message,
                           const QDBusConnection& connection)
    {
        const QString& member = message.member();
        const QVariantList args = message.arguments();
        auto uintAt = [&](int i) { return args.value(i).toUInt(); };
        if (message.interface() == component) {
            if (member == QLatin1String("GetExtents") && args.size() == 1)
                return QVariant::fromValue(extents(interface, interface->rect(), uintAt(0)));
            if (member == QLatin1String("GetPosition") && args.size() == 1) {
                const QRect r = extents(interface, interface->rect(), uintAt(0));
                return QVariantList{r.x(), r.y()};
            }
            if (member == QLatin1String("GetSize") && args.isEmpty()) {
                const QRect r = extents(interface, interface->rect(), screenCoordinates);
                return QVariantList{r.width(), r.height()};
            }
            if ((member == QLatin1String("Contains") || member == QLatin1String("GetAccessibleAtPoint")) &&
                args.size() == 3) {
                const QPoint onScreen = QPoint(args[0].toInt(), args[1].toInt()) + originOf(interface, uintAt(2));
                const QPoint point = fromScreen(onScreen, screenOf(interface));
                if (member == QLatin1String("Contains"))
                    return interface->rect().contains(point);
                QAccessibleInterface* child = interface->childAt(point.x(), point.y());
                return QVariant::fromValue(ObjectReference{connection.baseService(), QDBusObjectPath(pathOf(child))});
            }
        } else if (message.interface() == text && interface->textInterface()) {
            QAccessibleTextInterface* textInterface = interface->textInterface();
            if (member == QLatin1String("GetCharacterExtents") && args.size() == 2)
                return fourInts(extents(interface, textInterface->characterRect(args[0].toInt()), uintAt(1)));
            if (member == QLatin1String("GetRangeExtents") && args.size() == 3) {
                const int start = args[0].toInt();
                int end = args[1].toInt();
                if (end == -1)
                    end = textInterface->characterCount();
                QRect range;
                for (int i = start; i < end; ++i)
                    range |= textInterface->characterRect(i);
                return fourInts(extents(interface, range, uintAt(2)));
            }
            if (member == QLatin1String("GetOffsetAtPoint") && args.size() == 3) {
                const QPoint onScreen = QPoint(args[0].toInt(), args[1].toInt()) + originOf(interface, uintAt(2));
                return textInterface->offsetAtPoint(fromScreen(onScreen, screenOf(interface)));
            }
        }
        return {};
    }

    QPointer<QDBusVirtualObject> qt;
};

// Qt's bridge registers itself once the accessibility bus answers, some
// time after accessibility is switched on; until then this looks for it.
class Watch : public QObject, public QAccessible::ActivationObserver {
public:
    Watch() : QObject(QCoreApplication::instance())
    {
        qDBusRegisterMetaType<ObjectReference>();
        timer.setInterval(50);
        connect(&timer, &QTimer::timeout, this, &Watch::takePlace);
        QAccessible::installActivationObserver(this);
        if (QAccessible::isActive())
            timer.start();
    }
    ~Watch() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            timer.start();
    }

private:
    void takePlace()
    {
        QDBusConnection bus(QStringLiteral("a11y"));
        if (!bus.isConnected())
            return;
        auto* registered = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(objectsPath));
        if (!registered)
            return;
        timer.stop();
        if (registered == scaler)
            return;
        delete scaler;
        scaler = new Scaler(registered, this);
        // A question that comes between the two finds nobody: nothing else
        // is done between them.
        bus.unregisterObject(objectsPath);
        if (!bus.registerVirtualObject(objectsPath, scaler, QDBusConnection::SubPath))
            bus.registerVirtualObject(objectsPath, registered, QDBusConnection::SubPath);
    }

    QTimer timer;
    Scaler* scaler = nullptr;
};

}  // namespace

void scaleExtents()
{
    static QPointer<Watch> watch;
    if (!watch && QCoreApplication::instance())
        watch = new Watch;
}

}  // namespace accessibility
