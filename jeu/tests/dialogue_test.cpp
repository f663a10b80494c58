// The exercise dialogue through clicks and typing, from "Nouveau calcul" to
// "Bravo !". The suite also runs with QT_SCALE_FACTOR=2.
#include "MessageBox.h"
#include "exercise.h"
#include "messages.h"
#include "support.h"

#include <gtest/gtest-spi.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <functional>
#include <memory>

namespace {

const QString otherFirst = QStringLiteral("Non, il faut commencer par l'autre opération.");

// The draws of "Nouveau calcul" for 3 + 4 x 5 (kind 15) and (3 + 4) x 5 (kind 1).
const std::vector<int> rightFirst345{15, 5, 2, 4, 3};
const std::vector<int> leftFirst345{1, 5, 2, 4, 3};

class Dialogue : public WindowTest {
protected:
    jeu::ClickLabel* sign(int side) { return side == 1 ? ui().sg1 : ui().sg2; }

    reference::Shown linesShown() { return ::linesShown(form()); }
    static reference::Shown choosing() { return reference::shownAt(reference::Stage::choosing); }
    static reference::Shown line1() { return reference::shownAt(reference::Stage::line1); }
    static reference::Shown line2() { return reference::shownAt(reference::Stage::line2); }
    static reference::Shown done() { return reference::shownAt(reference::Stage::done); }
};

struct Play {
    const char* name;
    std::vector<int> draws;
    const char* expression;
    int refusedSide;
    std::string_view refusal;
    int side;
    std::array<const char*, 3> wrongLine;
    std::string_view lineWrong;
    std::array<const char*, 3> line;
    const char* wrongResult;
    const char* result;
};

void PrintTo(const Play& p, std::ostream* os) { *os << p.name; }

class DialoguePlay : public Dialogue, public ::testing::WithParamInterface<Play> {};

TEST_P(DialoguePlay, RunsFromNouveauCalculToBravo)
{
    const Play& p = GetParam();
    std::vector<bool> validAtBox;
    platform::setMessageShower([&](const QString& text) {
        messages.push_back(text);
        validAtBox.push_back(ui().valid->isVisible());
    });
    newExercise(p.draws);
    EXPECT_EQ(expression(), QString::fromUtf8(p.expression));
    EXPECT_EQ(linesShown(), choosing());

    // A refused choice, as often as it is made.
    click(sign(p.refusedSide));
    click(sign(p.refusedSide));
    EXPECT_EQ(messages, (std::vector<QString>{qtext(p.refusal), qtext(p.refusal)}));
    EXPECT_EQ(linesShown(), choosing());

    click(sign(p.side));
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(linesShown(), line1());
    EXPECT_EQ(ui().valid->y(), 120);

    // A wrong first line keeps what was typed.
    typeLine1(p.wrongLine[0], p.wrongLine[1], p.wrongLine[2]);
    click(ui().valid);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages.back(), qtext(p.lineWrong));
    EXPECT_EQ(linesShown(), line1());
    EXPECT_EQ(ui().fn3->text(), p.wrongLine[2]);

    typeLine1(p.line[0], p.line[1], p.line[2]);
    click(ui().valid);
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(linesShown(), line2());
    EXPECT_EQ(ui().valid->y(), 168);
    EXPECT_TRUE(ui().fn4->text().isEmpty());

    // The choice is made: the signs do nothing now.
    click(ui().sg1);
    click(ui().sg2);
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(linesShown(), line2());

    // The first line, once accepted, is never judged again: edited to a
    // wrong one now, it changes nothing of what follows.
    typeLine1(p.wrongLine[0], p.wrongLine[1], p.wrongLine[2]);

    type(ui().fn4, p.wrongResult);
    click(ui().valid);
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages.back(), "Non, refaites votre calcul...");
    EXPECT_EQ(linesShown(), line2());

    type(ui().fn4, p.result);
    click(ui().valid);
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages.back(), "Bravo !");
    EXPECT_TRUE(validAtBox.back()) << "Valider went before the box was closed";
    EXPECT_EQ(linesShown(), done());
    EXPECT_EQ(ui().fn1->text(), p.wrongLine[0]);
    EXPECT_EQ(ui().fn2->text(), p.wrongLine[1]);
    EXPECT_EQ(ui().fn3->text(), p.wrongLine[2]);
    EXPECT_EQ(ui().fn4->text(), p.result);
    // The expression is not refreshed by the first result.
    EXPECT_EQ(expression(), QString::fromUtf8(p.expression));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DialoguePlay, ::testing::Values(
    Play{.name = "right_first", .draws = rightFirst345, .expression = "3 + 4 x 5",
         .refusedSide = 1, .refusal = reference::otherFirst,
         .side = 2, .wrongLine = {"3", "+", "21"}, .lineWrong = reference::rightLineWrong, .line = {"3", "+", "20"},
         .wrongResult = "35", .result = "23"},
    Play{.name = "left_first", .draws = leftFirst345, .expression = "(3 + 4) x 5",
         .refusedSide = 2, .refusal = reference::otherFirst,
         .side = 1, .wrongLine = {"7", "X", "5"}, .lineWrong = reference::leftLineWrong, .line = {"7", "x", "5"},
         .wrongResult = "36", .result = "35"},
    // Kind 14, 15 + 4 - 9: the subtraction cannot come first while b < c.
    Play{.name = "addition_first", .draws = {14, 9, 2, 4}, .expression = "15 + 4 - 9",
         .refusedSide = 2, .refusal = reference::additionFirst,
         .side = 1, .wrongLine = {"19", "-", "9 "}, .lineWrong = reference::leftLineWrong, .line = {"19", "-", "9"},
         .wrongResult = "11", .result = "10"}),
    [](const auto& info) { return std::string(info.param.name); });

using reference::Stage;

class DialogueRestart : public Dialogue, public ::testing::WithParamInterface<Stage> {};

TEST_P(DialogueRestart, NouveauCalculEmptiesTheLinesFromEveryStage)
{
    const Stage stage = GetParam();
    newExercise(rightFirst345);
    if (stage >= Stage::line1) {
        click(ui().sg2);
        typeLine1("3", "+", "20");
    }
    if (stage >= Stage::line2) {
        click(ui().valid);
        type(ui().fn4, "23");
    }
    if (stage == Stage::done) {
        click(ui().valid);
        ASSERT_EQ(messages, std::vector<QString>{"Bravo !"});
    }

    newExercise(leftFirst345);
    EXPECT_EQ(expression(), "(3 + 4) x 5");
    EXPECT_EQ(linesShown(), choosing());
    for (const QLineEdit* box : {ui().fn1, ui().fn2, ui().fn3, ui().fn4})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    // Hiding the lines does not move "Valider".
    EXPECT_EQ(ui().valid->y(), stage >= Stage::line2 ? 168 : 120);

    // The next accepted choice brings it back beside the first line, which it checks.
    click(ui().sg1);
    EXPECT_EQ(linesShown(), line1());
    EXPECT_EQ(ui().valid->y(), 120);
    typeLine1("7", "x", "5");
    click(ui().valid);
    EXPECT_EQ(linesShown(), line2());
    EXPECT_EQ(messages.size(), stage == Stage::done ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Stages, DialogueRestart,
                         ::testing::Values(Stage::choosing, Stage::line1, Stage::line2, Stage::done));

// Enter and Esc in the boxes validate nothing; Esc presses no button (Enter
// presses the focused one, as the space bar does: keyboard_test.cpp).
TEST_F(Dialogue, EnterAndEscValidateNothingAndEscPressesNoButton)
{
    newExercise(rightFirst345);
    click(ui().sg2);
    typeLine1("3", "+", "20");
    const std::array keys{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};
    for (const Qt::Key key : keys)
        for (QLineEdit* box : {ui().fn1, ui().fn2, ui().fn3})
            QTest::keyClick(box, key);

    // Each button of the window in turn, reached by Tab from the last box,
    // gets Esc as the keyboard sends it.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> pressed;
    for (QPushButton* button : form().findChildren<QPushButton*>())
        pressed.emplace_back(button->objectName(), std::make_unique<QSignalSpy>(button, &QAbstractButton::pressed));
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    std::vector<QString> reached;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(form().windowHandle(), Qt::Key_Tab);
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (!button)
            continue;
        reached.push_back(button->objectName());
        QTest::keyClick(form().windowHandle(), Qt::Key_Escape);
    }
    EXPECT_EQ(reached, (std::vector<QString>{"valid", "Button1", "Button2", "Button3", "Button4", "Button5", "demarrer"}));
    for (const auto& [name, spy] : pressed)
        EXPECT_EQ(spy->count(), 0) << name.toStdString();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(linesShown(), line1());
    EXPECT_EQ(expression(), "3 + 4 x 5");
    EXPECT_EQ(jeu::calcOp, exercise::Op::add);
    EXPECT_FALSE(form().Timer1.isActive());
    EXPECT_TRUE(form().isVisible());
}

TEST_F(Dialogue, SignsReportAClickOnRelease)
{
    newExercise(rightFirst345);
    QTest::mousePress(ui().sg1, Qt::LeftButton);
    EXPECT_TRUE(messages.empty());
    QTest::mouseRelease(ui().sg1, Qt::LeftButton);
    EXPECT_EQ(messages, std::vector<QString>{otherFirst});

    // A press that ends away from the sign is no click.
    QTest::mousePress(ui().sg1, Qt::LeftButton);
    QTest::mouseRelease(ui().sg1, Qt::LeftButton, {}, QPoint(-20, -20));
    QTest::mousePress(ui().sg2, Qt::LeftButton);
    QTest::mouseRelease(ui().sg2, Qt::LeftButton, {}, QPoint(ui().sg2->width() + 20, 5));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(linesShown(), choosing());
}

// A control the program hides while it holds the focus leaves the focus to
// the window itself: a key typed next changes no box. Each case puts the
// focus on a control, has the program hide it, then types through the
// window, as a keyboard does.
class DialogueHiddenFocus;

struct HiddenFocus {
    const char* name;
    std::function<void(DialogueHiddenFocus&)> hide;
    const char* hidden;  // the control that held the focus
};

void PrintTo(const HiddenFocus& h, std::ostream* os) { *os << h.name; }

class DialogueHiddenFocus : public Dialogue, public ::testing::WithParamInterface<HiddenFocus> {
public:
    using Dialogue::click;
    using Dialogue::messages;
    using Dialogue::newExercise;
    using Dialogue::recordBoxes;
    using Dialogue::type;
    using Dialogue::typeLine1;
    using Dialogue::ui;

    // Keys as the keyboard sends them: to whatever has the focus.
    void typeToWindow(const QString& keys)
    {
        for (const QChar ch : keys)
            QTest::keyClick(form().windowHandle(), QTest::asciiToKey(static_cast<char>(ch.unicode())));
    }
    // Tab and Shift+Tab as the keyboard sends them.
    void tab(int times)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(form().windowHandle(), Qt::Key_Tab);
        for (int i = 0; i > times; --i)
            QTest::keyClick(form().windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    // "Nouveau calcul" pressed as assistive technology presses it: the focus stays where it was.
    void pressNouveauCalcul()
    {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(ui().demarrer);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->actionInterface(), nullptr);
        scriptDraws(leftFirst345);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_TRUE(QTest::qWaitFor([this] { return expression() == QStringLiteral("(3 + 4) x 5"); }));
    }
    // Up to the second line with the right result typed.
    void upToRightResult()
    {
        newExercise(rightFirst345);
        click(ui().sg2);
        typeLine1("3", "+", "20");
        click(ui().valid);
        type(ui().fn4, "23");
    }
    void tick() { form().Timer1Timer(); }
};

TEST_P(DialogueHiddenFocus, LeavesTheFocusToTheWindow)
{
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    GetParam().hide(*this);
    if (!form().isActiveWindow()) {
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }
    ASSERT_TRUE(form().findChild<QWidget*>(QString::fromLatin1(GetParam().hidden))->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), &form());

    const std::vector<QLineEdit*> boxes{ui().fn1, ui().fn2, ui().fn3, ui().fn4, ui().in1, ui().in2};
    std::vector<QString> before;
    for (const QLineEdit* box : boxes)
        before.push_back(box->text());
    typeToWindow("5+5");
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i]->text(), before[i]) << boxes[i]->objectName().toStdString();
    // Nor does the program move the focus when it shows a line: it stays
    // on "Nouveau calcul", where the click put it.
    newExercise(leftFirst345);
    click(ui().sg1);
    typeToWindow("5");
    for (QLineEdit* box : {ui().fn1, ui().fn2, ui().fn3})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), ui().demarrer);
}

INSTANTIATE_TEST_SUITE_P(Controls, DialogueHiddenFocus, ::testing::Values(
    // Shift+Tab from fn4 to "Valider", the space bar on it.
    HiddenFocus{"valid_after_bravo", [](DialogueHiddenFocus& t) {
        t.upToRightResult();
        t.tab(-1);
        ASSERT_EQ(QApplication::focusWidget(), t.ui().valid);
        t.typeToWindow(" ");
        ASSERT_EQ(t.messages, std::vector<QString>{"Bravo !"});
    }, "valid"},
    // The same with the real box, closed by Enter: "Valider" is hidden while
    // the box still holds the focus, and the window is activated again after.
    HiddenFocus{"valid_after_the_real_bravo_box", [](DialogueHiddenFocus& t) {
        t.upToRightResult();
        t.tab(-1);
        ASSERT_EQ(QApplication::focusWidget(), t.ui().valid);
        platform::setMessageShower({});
        bool shown = false;
        answerNextBox([&](QMessageBox& box) {
            shown = box.text() == "Bravo !";
        });
        t.typeToWindow(" ");
        EXPECT_TRUE(shown);
        t.recordBoxes();
    }, "valid"},
    HiddenFocus{"fn1_on_nouveau_calcul", [](DialogueHiddenFocus& t) {
        t.newExercise(rightFirst345);
        t.click(t.ui().sg2);
        t.type(t.ui().fn1, "3");
        t.pressNouveauCalcul();
    }, "fn1"},
    HiddenFocus{"fn3_on_nouveau_calcul", [](DialogueHiddenFocus& t) {
        t.newExercise(rightFirst345);
        t.click(t.ui().sg2);
        t.type(t.ui().fn3, "20");
        t.pressNouveauCalcul();
    }, "fn3"},
    HiddenFocus{"valid_on_nouveau_calcul", [](DialogueHiddenFocus& t) {
        t.newExercise(rightFirst345);
        t.click(t.ui().sg2);
        t.type(t.ui().fn3, "20");
        t.tab(1);
        ASSERT_EQ(QApplication::focusWidget(), t.ui().valid);
        t.pressNouveauCalcul();
    }, "valid"},
    HiddenFocus{"fn4_on_nouveau_calcul", [](DialogueHiddenFocus& t) {
        t.upToRightResult();
        t.pressNouveauCalcul();
    }, "fn4"},
    // The reminder takes no focus of its own; were it given the focus, its
    // tick would still leave it to the window.
    HiddenFocus{"reminder_on_its_tick", [](DialogueHiddenFocus& t) {
        t.click(t.ui().Button4);
        t.ui().Label5->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), t.ui().Label5);
        t.tick();
    }, "Label5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Emptying a box forgets what was typed in it: Ctrl+Z cannot bring back an
// earlier exercise's text.
TEST_F(Dialogue, EmptiedBoxesCannotBeUndone)
{
    newExercise(rightFirst345);
    click(sign(2));
    typeLine1("3", "+", "20");
    click(ui().valid);
    const QString old = QStringLiteral("mon ancien texte");
    for (QLineEdit* box : {ui().fn1, ui().fn2, ui().fn3, ui().fn4})
        type(box, old);

    newExercise(leftFirst345);
    click(sign(1));
    // Each undo step in turn, as the old text would come back at the first.
    const auto undoNothing = [](QLineEdit* box) {
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString() << ": " << box->text().toStdString();
        }
    };
    for (QLineEdit* box : {ui().fn1, ui().fn2, ui().fn3})
        undoNothing(box);
    typeLine1("7", "x", "5");
    click(ui().valid);
    ASSERT_TRUE(ui().fn4->isVisible());
    undoNothing(ui().fn4);
    EXPECT_TRUE(messages.empty());
}

// A number copied with its line break (a line of a document, a triple
// click) and pasted is judged as the number alone.
TEST_F(Dialogue, PastedLinesAreJudgedWithoutTheirLineBreaks)
{
    const auto paste = [](QLineEdit* box, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        click(box);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    newExercise(rightFirst345);
    click(sign(2));
    paste(ui().fn1, QStringLiteral("3\r\n"));
    type(ui().fn2, QStringLiteral("+"));
    paste(ui().fn3, QStringLiteral("20\n"));
    click(ui().valid);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(linesShown(), line2());
    paste(ui().fn4, QStringLiteral("23\r\n"));
    click(ui().valid);
    EXPECT_EQ(messages, std::vector<QString>{"Bravo !"});
}

// Scripted draws that run out fail the test at once: kind 13 with c = 2 and
// nothing more would draw b again for ever while it equals c. The handler
// stops with an error, and the window carries on.
TEST_F(Dialogue, ScriptedDrawsRunningOutFailAtOnce)
{
    scriptDraws({13, 2});
    EXPECT_NONFATAL_FAILURE(click(ui().demarrer), "the scripted draws ran out: one more drawn from 2 to 16");
    EXPECT_EQ(errors, std::vector<QString>{"the scripted draws ran out."});
    EXPECT_TRUE(messages.empty());
    newExercise(rightFirst345);
    EXPECT_EQ(expression(), "3 + 4 x 5");
    EXPECT_EQ(linesShown(), choosing());
}

using ScaleFactor = WindowTest;

// Run alone this is 1; the scaled runs of the dialogues check it is really
// the factor they ask, 1.5 included.
TEST_F(ScaleFactor, IsTheOneTheEnvironmentAsks)
{
    const double asked = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1;
    EXPECT_GT(asked, 0);
    EXPECT_DOUBLE_EQ(form().devicePixelRatioF(), asked);
}

}  // namespace
