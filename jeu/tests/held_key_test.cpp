// A key held down on a sign or a button that has the focus clicks it once, as
// Enter, the keypad's Enter and the space bar press them: the X server repeats
// a held key as a keyboard does (xdotool keydown, a second and a half, keyup),
// and only its first press counts on a sign, its last release on a button.
// Run on a real X server (QT_QPA_PLATFORM=xcb), whose repeats are real.
//
// Qt tells a repeat's release from a real one by the press of the same time
// it looks for in the one event it has read next. On a busy machine it may
// not have read that press yet, and then only the program pairs them: the
// same hold is sent to the window as the server sends it, with times of its
// own, and another event (a property of the window changed) between each
// repeat's release and its press, while the program is busy.
#include "ClickLabel.h"
#include "draws.h"
#include "real_input.h"
#include "support.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <thread>

namespace {

struct Held {
    const char* control;
    const char* key;  // the X key's name
    xcb_keysym_t keysym;
    int clicks;
};

void PrintTo(const Held& held, std::ostream* os)
{
    *os << held.control << ", " << held.key;
}

constexpr xcb_keysym_t returnKey = 0xff0d, keypadEnter = 0xff8d, spaceBar = 0x20;

const Held holds[] = {
    {"sg1", "Return", returnKey, 1},
    {"sg1", "KP_Enter", keypadEnter, 1},
    {"sg1", "space", spaceBar, 1},
    {"sg2", "Return", returnKey, 1},
    {"demarrer", "space", spaceBar, 1},
    {"Button1", "space", spaceBar, 1},
    {"Button4", "space", spaceBar, 1},
    // Enter presses a button as the space bar does, on its release.
    {"demarrer", "Return", returnKey, 1},
    {"Button3", "KP_Enter", keypadEnter, 1},
};

// The key events the control gets: the server's repeats, and the last release.
class KeyWatch : public QObject {
public:
    int presses = 0;
    int repeats = 0;
    bool released = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        presses += event->type() == QEvent::KeyPress;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->isAutoRepeat())
            ++repeats;
        if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            released = true;
        return false;
    }
};

// Key events sent to a window as the X server sends a held key's, on a
// connection of their own.
class SentKeys {
public:
    SentKeys(WId window, xcb_keysym_t keysym) : connection(xcb_connect(nullptr, nullptr)), window(xcb_window_t(window))
    {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        root = xcb_setup_roots_iterator(setup).data->root;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* mapping = xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
        if (mapping) {
            const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping);
            for (int i = 0; i < count && !code; ++i)
                if (syms[i * mapping->keysyms_per_keycode] == keysym)
                    code = xcb_keycode_t(setup->min_keycode + i);
        }
        std::free(mapping);
        const char name[] = "KALMENO_BETWEEN";
        auto* interned =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, sizeof name - 1, name), nullptr);
        if (interned)
            between = interned->atom;
        std::free(interned);
        // Times in the past: Qt takes a later one for the server's time, and
        // the server ignores a focus change Qt would ask with it.
        const xcb_timestamp_t now = serverTime();
        start = now > 10000 ? now - 10000 : 0;
    }
    ~SentKeys() { xcb_disconnect(connection); }

    bool ready() const { return !xcb_connection_has_error(connection) && code && between && start; }

    // The press at `at` ms, `repeats` repeats 40 ms apart from 660 ms on, each
    // of a release, another event, and a press; all sent once it returns.
    void hold(xcb_timestamp_t at, int repeats)
    {
        key(XCB_KEY_PRESS, start + at);
        for (int i = 0; i < repeats; ++i) {
            const xcb_timestamp_t time = start + at + 660 + 40 * i;
            key(XCB_KEY_RELEASE, time);
            const uint32_t value = uint32_t(i);
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, between, XCB_ATOM_CARDINAL, 32, 1, &value);
            key(XCB_KEY_PRESS, time);
        }
        sync();
    }

    void release(xcb_timestamp_t at)
    {
        key(XCB_KEY_RELEASE, start + at);
        sync();
    }

private:
    void key(uint8_t type, xcb_timestamp_t time)
    {
        xcb_key_press_event_t event{};
        event.response_type = type;
        event.detail = code;
        event.time = time;
        event.root = root;
        event.event = window;
        event.same_screen = 1;
        xcb_send_event(connection, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    }

    // A round trip: the server has sent every event asked for before it.
    void sync() { std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

    // The server's time, from a property changed on a window of this connection's own.
    xcb_timestamp_t serverTime()
    {
        const xcb_window_t own = xcb_generate_id(connection);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, own, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, own, between, XCB_ATOM_CARDINAL, 32, 0, nullptr);
        xcb_flush(connection);
        xcb_timestamp_t time = 0;
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
            const bool property = (event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY;
            if (property)
                time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
            std::free(event);
            if (property)
                break;
        }
        xcb_destroy_window(connection, own);
        return time;
    }

    xcb_connection_t* const connection;
    const xcb_window_t window;
    xcb_window_t root = 0;
    xcb_keycode_t code = 0;
    xcb_atom_t between = 0;
    xcb_timestamp_t start = 0;
};

class HeldKey : public WindowTest, public ::testing::WithParamInterface<Held> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "these tests need a real X server";
        WindowTest::SetUp();
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        // 3 + 4 x 5, awaiting its first operation: the signs are tab stops.
        // Later exercises ("Nouveau calcul") are drawn at random.
        newExercise({15, 5, 2, 4, 3});
        exercise::setDrawSource({});
        control = form().findChild<QWidget*>(QString::fromLatin1(GetParam().control));
        ASSERT_NE(control, nullptr);
        if (auto* sign = qobject_cast<jeu::ClickLabel*>(control))
            QObject::connect(sign, &jeu::ClickLabel::clicked, [this] { ++clicks; });
        else
            QObject::connect(qobject_cast<QAbstractButton*>(control), &QAbstractButton::clicked, [this] { ++clicks; });
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus());
        control->installEventFilter(&watch);
    }

    QWidget* control = nullptr;
    int clicks = 0;
    KeyWatch watch;
};

TEST_P(HeldKey, ClicksOnce)
{
    const Held& held = GetParam();
    runScript(QStringLiteral("xdotool keydown %1 sleep 1.5 keyup %1").arg(QString::fromLatin1(held.key)),
              WhileItRuns::reading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.released; }, 10000)) << "the key's release never came";
    // The server repeats a held key 25 times a second after 660 ms: the key was held indeed.
    EXPECT_GE(watch.repeats, 5);
    EXPECT_EQ(clicks, held.clicks);
}

// Each repeat's press read after its release, as a busy program reads them:
// one click all the same, while the key is down for Enter on a sign, at its
// release for the space bar and for Enter on a button.
TEST_P(HeldKey, ClicksOnceWhenEachRepeatsPressComesAfterItsRelease)
{
    const Held& held = GetParam();
    SentKeys keys(form().winId(), held.keysym);
    ASSERT_TRUE(keys.ready()) << "no connection of the test's own to the X server, or no key " << held.key;
    // Busy: the program reads nothing until the server has sent it all, and a moment more.
    keys.hold(0, 6);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.presses == 7; }, 10000)) << watch.presses << " presses came";
    EXPECT_EQ(watch.repeats, 6);
    const bool onRelease = held.keysym == spaceBar || !qobject_cast<jeu::ClickLabel*>(control);
    EXPECT_EQ(clicks, onRelease ? 0 : held.clicks) << "while the key is down";
    EXPECT_FALSE(watch.released);
    keys.release(1500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.released; }, 10000)) << "the key's release never came";
    EXPECT_EQ(clicks, held.clicks);
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKey, ::testing::ValuesIn(holds),
                         [](const auto& info) { return std::string(info.param.control) + "_" + info.param.key; });

}  // namespace
