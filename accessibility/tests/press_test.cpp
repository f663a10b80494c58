// Presses made through the accessible interface, as an assistive tool makes
// them: on a control a click could reach they do what a click does; on a
// hidden control, and while a modal box is open, they do nothing. The boxes
// here are the real ones.
#include "Application.h"
#include "MessageBox.h"
#include "exercise.h"
#include "messages.h"
#include "support.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const std::vector<int> rightFirst345{15, 5, 2, 4, 3};  // 3 + 4 x 5
const std::vector<int> leftFirst345{1, 5, 2, 4, 3};    // (3 + 4) x 5

void press(QWidget* control, const QString& action = QAccessibleActionInterface::pressAction())
{
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(control)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(action);
}

class Press : public WindowTest {
protected:
    // Lets every click that a press may bring arrive (Qt's own press action
    // clicks a tenth of a second later).
    static void settle() { QTest::qWait(300); }

    QWidget* control(const char* name) { return form().findChild<QWidget*>(QString::fromLatin1(name)); }

    // The window in one line: the expression, the exercise's controls and
    // the reminder on screen, the calculator's result and operation, the
    // boxes shown so far, and whether the window is still open.
    QString summary()
    {
        Ui::TForm1& u = ui();
        QStringList parts{expression()};
        for (QWidget* w : std::initializer_list<QWidget*>{u.consigne, u.fn1, u.fn2, u.fn3, u.valid, u.fn4, u.Label5})
            if (w->isVisible())
                parts << (w == u.valid ? QStringLiteral("valid@%1").arg(w->y()) : w->objectName());
        parts << QStringLiteral("|") << QStringLiteral("res:") + u.res->text()
              << QStringLiteral("calc:%1").arg(int(jeu::calcOp)) << QStringLiteral("|");
        for (const QString& m : messages)
            parts << u'[' + m + u']';
        if (!form().isVisible())
            parts << QStringLiteral("closed");
        return parts.join(u' ');
    }

    // The first line of 3 + 4 x 5 written wrong, and 6 and 7 in the calculator.
    void wrongFirstLine()
    {
        newExercise(rightFirst345);
        click(ui().sg2);
        typeLine1("3", "x", "20");
        type(ui().in1, "6");
        type(ui().in2, "7");
    }

    // From here on the boxes are real. The first box gets during() run while
    // it is open, from its own event loop as an assistive tool's calls come,
    // and is then closed by Enter; any other box is counted and closed at once.
    void realBoxes(std::function<void()> during)
    {
        platform::setMessageShower({});
        platform::setErrorReporter({});
        auto* poll = new QTimer(&form());
        QObject::connect(poll, &QTimer::timeout, [this, during = std::move(during)] {
            QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (!seen.contains(box)) {
                seen.insert(box);
                shown.push_back(box->text());
                if (shown.size() == 1) {
                    // Its own timer: a timer is not run again inside its own handler.
                    QTimer::singleShot(0, box, [this, during] {
                        during();
                        duringDone = true;
                    });
                    return;
                }
            } else if (shown.empty() || !duringDone) {
                return;
            }
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box.data(), Qt::Key_Return);
        });
        poll->start(5);
    }

    std::vector<QString> shown;  // the texts of the real boxes, in order

private:
    QSet<QMessageBox*> seen;
    bool duringDone = false;
};

struct Effect {
    const char* control;
    std::vector<int> draws;  // for "Nouveau calcul"
    const char* after;       // summary() after its click
};

void PrintTo(const Effect& e, std::ostream* os) { *os << e.control; }

enum class Means { click, press };

class PressLikeAClick : public Press, public ::testing::WithParamInterface<std::tuple<Effect, Means>> {};

// Where a click can reach, a press does what it does.
TEST_P(PressLikeAClick, ForEveryButtonOfTheWindow)
{
    const auto& [effect, means] = GetParam();
    wrongFirstLine();
    ASSERT_EQ(summary(), "3 + 4 x 5 fn1 fn2 fn3 valid@120 | res: calc:0 |");
    if (!effect.draws.empty())
        scriptDraws(effect.draws);
    if (means == Means::click) {
        click(control(effect.control));
    } else {
        const QString before = summary();
        press(control(effect.control));
        // It arrives from the event loop; a press that changes nothing
        // waits the whole time, and the check below tells.
        EXPECT_EQ(summary(), before);
        static_cast<void>(QTest::qWaitFor([&] { return summary() != before; }, 2000));
    }
    EXPECT_EQ(summary(), QString::fromUtf8(effect.after));
}

INSTANTIATE_TEST_SUITE_P(Buttons, PressLikeAClick, ::testing::Combine(::testing::Values(
    Effect{"demarrer", leftFirst345, "(3 + 4) x 5 consigne | res: calc:0 |"},
    Effect{"valid", {}, "3 + 4 x 5 fn1 fn2 fn3 valid@120 | res: calc:0 | [Non,le calcul que vous avez écrit n'est pas le bon...]"},
    Effect{"Button1", {}, "3 + 4 x 5 fn1 fn2 fn3 valid@120 | res: calc:2 |"},
    Effect{"Button2", {}, "3 + 4 x 5 fn1 fn2 fn3 valid@120 | res: calc:3 |"},
    Effect{"Button3", {}, "3 + 4 x 5 fn1 fn2 fn3 valid@120 | res:13 calc:0 |"},
    Effect{"Button4", {}, "3 + 4 x 5 fn1 fn2 fn3 valid@120 Label5 | res: calc:0 |"},
    Effect{"Button5", {}, "3 + 4 x 5 | res: calc:0 | closed"}),
    ::testing::Values(Means::click, Means::press)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).control) +
               (std::get<1>(info.param) == Means::click ? "_by_click" : "_by_press");
    });

// While a box is open, a press on any control of the window does nothing,
// and another press later does what it should.
class PressBehindABox : public Press, public ::testing::WithParamInterface<const char*> {};

TEST_P(PressBehindABox, DoesNothing)
{
    wrongFirstLine();
    // What "Nouveau calcul" would draw, pressed three times.
    std::vector<int> draws;
    for (int i = 0; i < 3; ++i)
        draws.insert(draws.end(), leftFirst345.begin(), leftFirst345.end());
    scriptDraws(draws);
    const QString before = summary();
    realBoxes([this] {
        for (int i = 0; i < 3; ++i)
            press(control(GetParam()));
        settle();
    });
    click(ui().valid);
    settle();
    EXPECT_EQ(shown, std::vector<QString>{qtext(reference::rightLineWrong)});
    EXPECT_EQ(summary(), before);
    EXPECT_TRUE(exercise::state.which == 2 && !exercise::state.awaiting);
}

INSTANTIATE_TEST_SUITE_P(Controls, PressBehindABox,
                         ::testing::Values("demarrer", "valid", "Button1", "Button2", "Button3", "Button4", "Button5"),
                         [](const auto& info) { return std::string(info.param); });

// A sign pressed again and again while its refusal is open: one box, not a
// box on a box; nor does the right sign, pressed then, open the line.
TEST_F(Press, SignsBehindARefusalDoNothing)
{
    newExercise(rightFirst345);
    realBoxes([this] {
        for (int i = 0; i < 30; ++i)
            press(ui().sg1);
        press(ui().sg2);
        settle();
    });
    click(ui().sg1);
    settle();
    EXPECT_EQ(shown, std::vector<QString>{qtext(reference::otherFirst)});
    EXPECT_EQ(summary(), "3 + 4 x 5 consigne | res: calc:0 |");
    EXPECT_TRUE(exercise::state.awaiting);
}

// Presses made one after another arrive one after another: the first opens
// its box, and those that arrive while it is open are dropped.
TEST_F(Press, AFloodOfPressesOpensOneBox)
{
    newExercise(rightFirst345);
    realBoxes([] {});
    for (int i = 0; i < 30; ++i)
        press(ui().sg1);
    settle();
    EXPECT_EQ(shown, std::vector<QString>{qtext(reference::otherFirst)});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// "Nouveau calcul" and then the right sign, pressed while "Bravo !" is open,
// used to leave the first line of a new exercise open with no "Valider".
TEST_F(Press, NouveauCalculAndASignBehindBravoDoNothing)
{
    newExercise(rightFirst345);
    click(ui().sg2);
    typeLine1("3", "+", "20");
    click(ui().valid);
    type(ui().fn4, "23");
    scriptDraws(rightFirst345);  // what "Nouveau calcul" would draw
    realBoxes([this] {
        press(ui().demarrer);
        settle();
        press(ui().sg2);
        settle();
    });
    click(ui().valid);
    settle();
    EXPECT_EQ(shown, std::vector<QString>{qtext(reference::bravo)});
    EXPECT_EQ(summary(), "3 + 4 x 5 fn1 fn2 fn3 fn4 | res: calc:0 |");
    EXPECT_FALSE(exercise::state.awaiting);
}

// A hidden control does nothing, whatever is asked of it: "Valider" at start
// used to check a first line that is not on screen.
TEST_F(Press, HiddenControlsDoNothing)
{
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    QWidget* const focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    for (QWidget* hidden : std::initializer_list<QWidget*>{ui().valid, ui().fn1, ui().fn2, ui().fn3, ui().fn4}) {
        SCOPED_TRACE(hidden->objectName().toStdString());
        ASSERT_FALSE(hidden->isVisible());
        for (const QString& action : QAccessible::queryAccessibleInterface(hidden)->actionInterface()->actionNames())
            press(hidden, action);
        press(hidden);
        press(hidden, QAccessibleActionInterface::setFocusAction());
        settle();
        EXPECT_EQ(QApplication::focusWidget(), focus);
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(summary(), " | res: calc:0 |");
}

// A box's own button is pressed as ever.
TEST_F(Press, TheBoxItselfCanBePressed)
{
    newExercise(rightFirst345);
    platform::setMessageShower({});
    QTimer::singleShot(50, &form(), [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(box->buttons().front());
        ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    // Fails the test rather than hanging it if the press does not close the box.
    QTimer::singleShot(5000, &form(), [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "the box's OK did not close it";
            box->done(0);
        }
    });
    click(ui().sg1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
