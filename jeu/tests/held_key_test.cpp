// A key held down on a sign or a button that has the focus clicks it once, as
// Enter, the keypad's Enter and the space bar press them: the X server repeats
// a held key as a keyboard does (xdotool keydown, a second and a half, keyup),
// and only its first press counts on a sign, its last release on a button.
// Run on a real X server (QT_QPA_PLATFORM=xcb), whose repeats are real.
#include "ClickLabel.h"
#include "draws.h"
#include "real_input.h"
#include "support.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QTest>

namespace {

struct Held {
    const char* control;
    const char* key;  // the X key's name
    int clicks;
};

const Held holds[] = {
    {"sg1", "Return", 1},
    {"sg1", "KP_Enter", 1},
    {"sg1", "space", 1},
    {"sg2", "Return", 1},
    {"demarrer", "space", 1},
    {"Button1", "space", 1},
    {"Button4", "space", 1},
    // Enter presses a button as the space bar does, on its release.
    {"demarrer", "Return", 1},
    {"Button3", "KP_Enter", 1},
};

// The key events the control gets: the server's repeats, and the last release.
class KeyWatch : public QObject {
public:
    int repeats = 0;
    bool released = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->isAutoRepeat())
            ++repeats;
        if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            released = true;
        return false;
    }
};

class HeldKey : public WindowTest, public ::testing::WithParamInterface<Held> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "these tests need a real X server";
        WindowTest::SetUp();
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }
};

TEST_P(HeldKey, ClicksOnce)
{
    const Held& held = GetParam();
    // 3 + 4 x 5, awaiting its first operation: the signs are tab stops. Later
    // exercises ("Nouveau calcul") are drawn at random.
    newExercise({15, 5, 2, 4, 3});
    exercise::setDrawSource({});
    QWidget* control = form().findChild<QWidget*>(QString::fromLatin1(held.control));
    ASSERT_NE(control, nullptr);
    int clicks = 0;
    if (auto* sign = qobject_cast<jeu::ClickLabel*>(control))
        QObject::connect(sign, &jeu::ClickLabel::clicked, [&] { ++clicks; });
    else
        QObject::connect(qobject_cast<QAbstractButton*>(control), &QAbstractButton::clicked, [&] { ++clicks; });
    control->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control->hasFocus());
    KeyWatch watch;
    control->installEventFilter(&watch);

    runScript(QStringLiteral("xdotool keydown %1 sleep 1.5 keyup %1").arg(QString::fromLatin1(held.key)),
              WhileItRuns::reading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.released; }, 10000)) << "the key's release never came";
    // The server repeats a held key 25 times a second after 660 ms: the key was held indeed.
    EXPECT_GE(watch.repeats, 5);
    EXPECT_EQ(clicks, held.clicks);
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKey, ::testing::ValuesIn(holds),
                         [](const auto& info) { return std::string(info.param.control) + "_" + info.param.key; });

}  // namespace
