// Keys typed before a click reach their box before the click is handled, and
// what the input method makes of them stays in that box, when the input
// method answers late (the IBus daemon stopped for a while by the test) or
// the program does (busy, reading no event while the pupil types and clicks),
// a key pressed in the same millisecond as the click included.
// Real keys and clicks from the X server (xdotool), the program's real input
// method as QT_IM_MODULE chooses it (ibus, compose, xim), a French keyboard
// whose ^ is a dead key: run by input_method_test, which sets them up.
#include "messages.h"
#include "real_input.h"
#include "support.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QTest>
#include <QVersionNumber>

#include <xcb/xcb.h>

#include <cstring>

#include <string>
#include <vector>

namespace {

enum class Late { daemon, program };

// One step of the pupil's: "click BOX", "type TEXT", "key KEYSYM..." or
// "together KEYSYM BOX".
struct Step {
    const char* action;
    const char* what;
};

struct Case {
    const char* name;
    std::vector<Step> late;  // while the input method or the program is late
    std::vector<Step> after;  // once it has caught up
    const char* in1;
    const char* in2;
    // What IBus leaves of a composition still open when the focus moves, as
    // it tells Qt with the pre-edit's mode: up to 1.5.27 (Debian 12) it
    // commits the dead key as shown; 1.5.32 (Debian 13) drops it, as the
    // compose table does, which shows nothing.
    const char* in1UnderOldIbus = nullptr;
};

const Case cases[] = {
    {"KeysBeforeAClick", {{"type", "123"}, {"click", "in2"}}, {}, "123", ""},
    {"CompositionBeforeAClick", {{"key", "dead_circumflex e"}, {"click", "in2"}}, {}, "ê", ""},
    {"OpenCompositionBeforeAClick", {{"key", "dead_circumflex"}, {"click", "in2"}}, {{"key", "e"}}, "", "e", "^"},
    {"CompositionAmongKeys", {{"type", "1"}, {"key", "dead_circumflex e"}, {"type", "3"}}, {}, "1ê3", ""},
    {"CompositionsOnBothSidesOfAClick",
     {{"key", "dead_circumflex e"}, {"click", "in2"}, {"key", "dead_circumflex a"}, {"type", "5"}},
     {},
     "ê",
     "â5"},
};

class InputMethod : public WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "these tests need a real X server";
        WindowTest::SetUp();
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }

    QString steps(const std::vector<Step>& pupil)
    {
        QString script;
        for (const Step& step : pupil) {
            const QString what = QString::fromUtf8(step.what);
            const QString action = QString::fromLatin1(step.action);
            if (action == u"click")
                script += xdotoolClick(form().findChild<QWidget*>(what));
            else if (action == u"together")
                script += together(what);
            else if (action == u"type")
                script += QStringLiteral("xdotool type --delay 30 -- ") + what;
            else
                script += QStringLiteral("xdotool key --delay 30 ") + what;
            script += u'\n';
        }
        return script;
    }

    // A key pressed and a click at once, the key released after it: "KEYSYM
    // BOX". The server gives the press and the click one time when it reads
    // them within one millisecond.
    QString together(const QString& what)
    {
        const QStringList keyAndBox = what.split(u' ');
        const QWidget* box = form().findChild<QWidget*>(keyAndBox.at(1));
        const QPoint centre = box->mapToGlobal(box->rect().center());
        return QStringLiteral("xdotool mousemove %1 %2\nxdotool keydown --delay 0 %3 click 1 keyup --delay 0 %3")
            .arg(centre.x())
            .arg(centre.y())
            .arg(keyAndBox.at(0));
    }

    // The pupil's steps, while the daemon is stopped (and 200 ms more) or
    // while the program reads no event.
    void whileLate(Late late, const std::vector<Step>& pupil)
    {
        if (late == Late::program) {
            runScript(steps(pupil), WhileItRuns::busy);
            return;
        }
        const QString daemon = qEnvironmentVariable("IBUS_DAEMON_PID");
        ASSERT_FALSE(daemon.isEmpty()) << "IBUS_DAEMON_PID names no IBus daemon";
        runScript(QStringLiteral("trap 'kill -CONT %1' EXIT\nkill -STOP %1\n%2sleep 0.2\n").arg(daemon, steps(pupil)),
                  WhileItRuns::reading);
    }

    // A real click into box, once it has the focus.
    void clickInto(QLineEdit* box)
    {
        runScript(xdotoolClick(box), WhileItRuns::reading);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); })) << box->objectName().toStdString();
    }
};

class InputOrder : public InputMethod, public ::testing::WithParamInterface<std::tuple<Late, Case>> {};

TEST_P(InputOrder, KeepsEachKeyInItsBox)
{
    const auto& [late, pupil] = GetParam();
    ui().in1->setText(QString());
    ui().in2->setText(QString());
    clickInto(ui().in1);
    whileLate(late, pupil.late);
    runScript(steps(pupil.after), WhileItRuns::reading);

    // IBUS_VERSION, from input_method_test: "1.5.27"; older IBus commits what is open.
    const bool oldIbus = qEnvironmentVariable("QT_IM_MODULE") == u"ibus" &&
                         QVersionNumber::fromString(qEnvironmentVariable("IBUS_VERSION")) < QVersionNumber(1, 5, 32);
    const QString in1 = QString::fromUtf8(oldIbus && pupil.in1UnderOldIbus ? pupil.in1UnderOldIbus : pupil.in1);
    const QString in2 = QString::fromUtf8(pupil.in2);
    // Late answers are delivered as the program catches up: waits for them; the checks below tell what came.
    static_cast<void>(QTest::qWaitFor([&] { return ui().in1->text() == in1 && ui().in2->text() == in2; }, 10000));
    EXPECT_EQ(ui().in1->text(), in1);
    EXPECT_EQ(ui().in2->text(), in2);
}

// The right final result, typed in fn4 and validated at once, is judged as typed.
class ValidatedAtOnce : public InputMethod, public ::testing::WithParamInterface<Late> {};

TEST_P(ValidatedAtOnce, JudgesTheResultAsTyped)
{
    newExercise({15, 5, 2, 4, 3});  // 3 + 4 x 5
    click(ui().sg2);
    typeLine1(QStringLiteral("3"), QStringLiteral("+"), QStringLiteral("20"));
    click(ui().valid);
    ASSERT_TRUE(ui().fn4->isVisible());
    ASSERT_TRUE(messages.empty());
    clickInto(ui().fn4);
    whileLate(GetParam(), {{"type", "23"}, {"click", "valid"}});
    static_cast<void>(QTest::qWaitFor([&] { return !messages.empty(); }, 10000));
    EXPECT_EQ(messages, std::vector<QString>{qtext(reference::bravo)});
    EXPECT_EQ(ui().fn4->text(), QStringLiteral("23"));
}

// The X server's times of the last key pressed and the last mouse button
// pressed, as the program reads them.
class ServerTimes : public QAbstractNativeEventFilter {
public:
    ServerTimes() { qApp->installNativeEventFilter(this); }
    ~ServerTimes() override { qApp->removeNativeEventFilter(this); }

    xcb_timestamp_t key = 0;
    xcb_timestamp_t button = 0;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const auto type = event->response_type & ~0x80;
        if (type == XCB_KEY_PRESS)
            key = static_cast<const xcb_key_press_event_t*>(message)->time;
        else if (type == XCB_BUTTON_PRESS)
            button = static_cast<const xcb_button_press_event_t*>(message)->time;
        else if (type == XCB_GE_GENERIC) {
            // XInput 2's: its event type at byte 8, its time at byte 12.
            constexpr uint16_t buttonPress = 4;
            uint16_t kind = 0;
            std::memcpy(&kind, static_cast<const char*>(message) + 8, sizeof kind);
            if (kind == buttonPress)
                std::memcpy(&button, static_cast<const char*>(message) + 12, sizeof button);
        }
        return false;
    }
};

// A key and a click the X server gives one time, as a remote desktop, a thin
// client or an on-screen keyboard that batches them makes: the key counts as
// typed before the click. It finishes a composition, whose answer comes once
// the input method or the program has caught up, after the click was read.
class SameMillisecond : public InputMethod, public ::testing::WithParamInterface<Late> {};

TEST_P(SameMillisecond, TheKeyComesBeforeTheClick)
{
    ServerTimes times;
    constexpr int tries = 10;
    for (int i = 0; i < tries; ++i) {
        ui().in1->setText(QString());
        ui().in2->setText(QString());
        clickInto(ui().in1);
        whileLate(GetParam(), {{"key", "dead_circumflex"}, {"together", "e in2"}});
        static_cast<void>(QTest::qWaitFor(
            [&] { return ui().in1->text() == QStringLiteral("ê") && ui().in2->text().isEmpty(); }, 10000));
        // Apart when the server's clock ticked between them: again.
        if (times.key == times.button) {
            EXPECT_EQ(ui().in1->text(), QStringLiteral("ê"));
            EXPECT_EQ(ui().in2->text(), QString());
            return;
        }
    }
    FAIL() << "the X server gave the key and the click one time in none of " << tries << " tries";
}

std::string lateName(Late late)
{
    return late == Late::daemon ? "DaemonStopped" : "ProgramBusy";
}

INSTANTIATE_TEST_SUITE_P(Cases, InputOrder,
                         ::testing::Combine(::testing::Values(Late::daemon, Late::program), ::testing::ValuesIn(cases)),
                         [](const auto& info) {
                             return lateName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(Late, SameMillisecond, ::testing::Values(Late::daemon, Late::program),
                         [](const auto& info) { return lateName(info.param); });

INSTANTIATE_TEST_SUITE_P(Late, ValidatedAtOnce, ::testing::Values(Late::daemon, Late::program),
                         [](const auto& info) { return lateName(info.param); });

}  // namespace
