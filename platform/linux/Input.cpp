// On X11, Qt (QXcbConnection's event reader and QXcbKeyboard, seen in Qt
// 6.4.2, still in 6.11.2) reads a run of X events in three passes:
//  1. the input method reads each key as Qt reads it: Qt's compose table
//     (which is also what Qt takes when XIM is asked for: Qt 6 has no XIM
//     client) answers at once, to the box that had the focus before the run;
//     IBus answers through D-Bus;
//  2. the keys the input method left alone and the clicks are delivered;
//  3. what IBus made of its keys arrives, as queued calls.
// A run holds keys and clicks together whenever the program or the input
// method is late (a loaded or swapping machine, an IBus daemon that stalls).
// A click then overtook the keys typed before it: with IBus's asynchronous
// mode, Qt's default, every key was answered after the click, in the box
// clicked; what the compose table made of a key typed after a click went to
// the box before it, and ahead of the keys typed before it.
//
// Here IBus runs in its synchronous mode (IBusSyncMode.cpp), so that it has
// read each key before Qt reads the next event; each key gets a mark in the queue as it is read,
// so that the queue holds the marks and IBus's answers in the keys' order;
// the compose table's answers are queued at their key's mark; and a key or a
// click delivered while the input method's answer to a key before it is still
// queued is held back, then delivered at its own place in the queue.
//
// A held key, too: the X server repeats it as a release and a press of the
// same time, and Qt (QXcbKeyboard::handleKeyEvent, seen in Qt 6.4.2, still
// in 6.11.2) tells them from a real release and press by peeking for that
// press in its queue when it reads the release. Under load it may not have read it
// yet: a sign or a button pressed by a held key was clicked again. A press so
// paired is a repeat here, and its release too once the press is read.
#include "Input.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <limits>
#include <memory>

namespace platform {

namespace {
// The place of the key numbered `key` in the queue: every answer to the keys
// before it is ahead of it.
class Mark : public QEvent {
public:
    explicit Mark(quint64 key) : QEvent(kind()), key(key) {}
    static Type kind()
    {
        static const Type registered = Type(registerEventType());
        return registered;
    }
    const quint64 key;
};

// What the compose table made of a key, queued at the key's place.
class Answer : public QEvent {
public:
    explicit Answer(const QInputMethodEvent& answer) : QEvent(kind()), answer(answer.clone()) {}
    static Type kind()
    {
        static const Type registered = Type(registerEventType());
        return registered;
    }
    const std::unique_ptr<QInputMethodEvent> answer;
};

constexpr quint64 noKey = std::numeric_limits<quint64>::max();

class InputOrder : public QObject, public QAbstractNativeEventFilter {
public:
    explicit InputOrder(QApplication& application) : QObject(&application)
    {
        application.installNativeEventFilter(this);
        application.installEventFilter(this);
        // A composition begun in a box ends with it: the compose table would
        // finish it in the next box, where the pupil never typed its first key.
        connect(&application, &QApplication::focusChanged, this, [](QWidget* old, QWidget* now) {
            if (old != now)
                QGuiApplication::inputMethod()->reset();
        });
    }

    // Pass 1: Qt is about to read this X event.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        reading = 0;
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const auto type = event->response_type & ~0x80;
        if (isButtonPress(event)) {
            // A click ends the composition before IBus reads the keys typed
            // after it: the reset that comes with the click's focus change is
            // sent in pass 2, after IBus has read them, and finished the
            // composition begun in the box before with a key typed in the next.
            QGuiApplication::inputMethod()->reset();
            return false;
        }
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        const bool press = type == XCB_KEY_PRESS;
        const bool repeat = press && lastRead.release && lastRead.code == key->detail && lastRead.time == key->time;
        if (repeat && !keys.empty() && keys.back().number == lastRead.number)
            keys.back().repeat = true;
        lastRead = {lastKey + 1, key->time, key->detail, !press};
        keys.push_back({++lastKey, key->time, key->detail, press, repeat});
        QCoreApplication::postEvent(this, new Mark(lastKey));
        reading = lastKey;
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::InputMethodQuery:
            // Asked by the input method while it reads a key.
            return false;
        case QEvent::InputMethod:
            if (!reading)
                return false;
            QCoreApplication::postEvent(this, new Answer(*static_cast<QInputMethodEvent*>(event)));
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            reading = 0;
            // Pass 2: as the window system delivers them.
            return event->spontaneous() && watched->isWindowType() && deliverInOrder(watched, event);
        default: reading = 0; return false;
        }
    }

    bool event(QEvent* event) override
    {
        if (event->type() == Mark::kind()) {
            pass(static_cast<Mark*>(event)->key);
            return true;
        }
        if (event->type() == Answer::kind()) {
            if (QObject* box = QGuiApplication::focusObject())
                QCoreApplication::sendEvent(box, static_cast<Answer*>(event)->answer.get());
            return true;
        }
        return QObject::event(event);
    }

private:
    // A mouse button pressed: through XInput 2 when Qt uses it, as it does
    // where the server has it, or as a core event.
    bool isButtonPress(const xcb_generic_event_t* event)
    {
        const auto type = event->response_type & ~0x80;
        if (type == XCB_BUTTON_PRESS)
            return true;
        if (type != XCB_GE_GENERIC)
            return false;
        if (!xinputOpcode) {
            xinputOpcode = 0xff;  // none known: no extension event is a click
            if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
                xcb_connection_t* connection = x11->connection();
                const char name[] = "XInputExtension";
                auto* reply = xcb_query_extension_reply(
                    connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr);
                if (reply && reply->present)
                    xinputOpcode = reply->major_opcode;
                std::free(reply);
            }
        }
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        constexpr uint16_t xiButtonPress = 4;
        constexpr uint16_t xiTouchBegin = 18;
        return generic->extension == xinputOpcode
               && (generic->event_type == xiButtonPress || generic->event_type == xiTouchBegin);
    }

    struct Key {
        quint64 number;
        xcb_timestamp_t time;
        xcb_keycode_t code;
        bool press;
        bool repeat;  // the server's, for a held key
        bool delivered = false;  // by Qt in pass 2: the input method left it alone
        bool answered = false;  // what the input method made of it is delivered
    };
    struct Held {
        quint64 before;  // the mark it is delivered at
        QPointer<QObject> window;
        std::unique_ptr<QEvent> event;
    };

    // The key whose mark a key or click delivered now belongs at: the key
    // itself, or the first key typed after the click; noKey when none is known.
    quint64 placeOf(const QEvent* event, const Key*& read)
    {
        const auto* input = static_cast<const QInputEvent*>(event);
        const auto time = static_cast<xcb_timestamp_t>(input->timestamp());
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* keyEvent = static_cast<const QKeyEvent*>(event);
            const bool press = event->type() == QEvent::KeyPress;
            const auto it = std::find_if(keys.begin(), keys.end(), [&](const Key& k) {
                return !k.delivered && k.time == time && k.code == keyEvent->nativeScanCode() && k.press == press;
            });
            if (it == keys.end())
                return noKey;
            it->delivered = true;
            read = &*it;
            return it->number;
        }
        // Keys typed in the same millisecond as a click count as typed before it.
        const auto it = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.time > time; });
        return it == keys.end() ? noKey : it->number;
    }

    bool answerPendingBefore(quint64 place) const
    {
        return std::any_of(keys.begin(), keys.end(),
                           [&](const Key& k) { return k.number < place && !k.delivered && !k.answered; });
    }

    // Delivers the key or click event now, or holds it back until its place
    // in the queue; true when Qt is not to deliver it itself.
    bool deliverInOrder(QObject* window, QEvent* event)
    {
        const Key* read = nullptr;
        const quint64 place = placeOf(event, read);
        std::unique_ptr<QEvent> repeated;
        if (read && read->repeat && !static_cast<const QKeyEvent*>(event)->isAutoRepeat()) {
            const auto& key = *static_cast<const QKeyEvent*>(event);
            auto corrected = std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                                         key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                                         true, key.count());
            corrected->setTimestamp(key.timestamp());
            repeated = std::move(corrected);
        }
        if (held.empty() && !answerPendingBefore(place)) {
            if (!repeated)
                return false;
            QCoreApplication::sendEvent(window, repeated.get());
            return true;
        }
        quint64 before = place;
        if (place == noKey || place <= passed) {
            // After every answer queued so far.
            before = ++lastKey;
            QCoreApplication::postEvent(this, new Mark(before));
        }
        if (!held.empty())
            before = std::max(before, held.back().before);
        held.push_back({before, window, repeated ? std::move(repeated) : std::unique_ptr<QEvent>(event->clone())});
        return true;
    }

    // Pass 3 has reached the mark of key `number`.
    void pass(quint64 number)
    {
        passed = std::max(passed, number);
        for (Key& k : keys)
            if (k.number < number)
                k.answered = true;
        while (!keys.empty() && (keys.front().delivered || keys.front().answered))
            keys.pop_front();
        while (!held.empty() && held.front().before <= number) {
            const Held next = std::move(held.front());
            held.pop_front();
            // Qt checks again whether a box now blocks the window.
            if (next.window)
                QCoreApplication::sendEvent(next.window, next.event.get());
        }
    }

    std::deque<Key> keys;  // read, and not yet known to be done with
    struct {
        quint64 number = 0;
        xcb_timestamp_t time = 0;
        xcb_keycode_t code = 0;
        bool release = false;
    } lastRead;  // the last key read, kept when done with
    std::deque<Held> held;
    quint64 lastKey = 0;
    quint64 passed = 0;  // the last mark reached
    quint64 reading = 0;  // the key the input method is reading, if any
    uint8_t xinputOpcode = 0;  // 0 until asked; 0xff when the server has none
};
}  // namespace

void keepInputInOrder(QApplication& application)
{
    new InputOrder(application);
}

}  // namespace platform
