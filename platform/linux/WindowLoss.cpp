#include "WindowLoss.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

#include <map>

namespace platform {

namespace {

// Qt selects the structure news of its windows, a window's destruction
// among them, and does nothing with that news.
class DestroyWatch : public QAbstractNativeEventFilter {
public:
    struct Watched {
        QPointer<QWidget> window;
        std::function<void()> lost;
    };
    std::map<xcb_window_t, Watched> watched;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || watched.empty())
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        const auto found = watched.find(destroyed->window);
        if (found == watched.end())
            return false;
        Watched gone = std::move(found->second);
        watched.erase(found);
        if (gone.window && gone.lost)
            gone.lost();
        return false;
    }
};

DestroyWatch* destroyWatch()
{
    static DestroyWatch* watch = nullptr;
    if (!watch && QCoreApplication::instance()) {
        watch = new DestroyWatch;
        QCoreApplication::instance()->installNativeEventFilter(watch);
    }
    return watch;
}

}  // namespace

void whenDestroyedOutside(QWidget& window, std::function<void()> lost)
{
    if (DestroyWatch* watch = destroyWatch())
        watch->watched[static_cast<xcb_window_t>(window.winId())] = {&window, std::move(lost)};
}

void forgetWindow(QWidget& window)
{
    if (DestroyWatch* watch = destroyWatch())
        for (auto it = watch->watched.begin(); it != watch->watched.end();)
            it = it->second.window == &window || !it->second.window ? watch->watched.erase(it) : std::next(it);
}

}  // namespace platform
