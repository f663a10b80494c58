// The window by keyboard alone, with key events sent to the window as the
// platform sends them, so that the focus decides where they land: Tab and
// Shift+Tab at every stage, a whole exercise with every refusal, the
// calculator, the reminder and "Quitter", and the keys that press nothing.
// The boxes are the real ones, closed by a key.
#include "Application.h"
#include "MessageBox.h"
#include "exercise.h"
#include "messages.h"
#include "support.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <functional>

namespace {

const std::vector<int> rightFirst345{15, 5, 2, 4, 3};  // 3 + 4 x 5
const std::vector<int> additionFirst{14, 9, 2, 4};     // 15 + 4 - 9

// One step of a play: the draws of a "Nouveau calcul" it makes, its keys,
// the box they open (closed by a key) and where the focus and the window stand after.
struct Step {
    std::vector<int> draws;
    const char* keys;
    std::string_view box;
    Qt::Key closer;
    const char* focus;
    const char* screen;
};

class Keyboard : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }

    // Keys by name, in order: Tab, S-Tab, Space, Return, Enter (the keypad's),
    // Esc, C-a; 'text' types its characters.
    void keys(const QString& names)
    {
        QWindow* w = form().windowHandle();
        for (const QString& name : names.split(u' ', Qt::SkipEmptyParts)) {
            if (name.startsWith(u'\'')) {
                for (const QChar ch : name.mid(1, name.size() - 2))
                    QTest::keyClick(w, ch.toLatin1());
            } else {
                const auto [key, modifiers] = keyNamed(name);
                QTest::keyClick(w, key, modifiers);
            }
        }
    }

    static std::pair<Qt::Key, Qt::KeyboardModifiers> keyNamed(const QString& name)
    {
        if (name == "Tab") return {Qt::Key_Tab, Qt::NoModifier};
        if (name == "S-Tab") return {Qt::Key_Backtab, Qt::ShiftModifier};
        if (name == "Space") return {Qt::Key_Space, Qt::NoModifier};
        if (name == "Return") return {Qt::Key_Return, Qt::NoModifier};
        if (name == "Enter") return {Qt::Key_Enter, Qt::KeypadModifier};
        if (name == "Esc") return {Qt::Key_Escape, Qt::NoModifier};
        if (name == "C-a") return {Qt::Key_A, Qt::ControlModifier};
        ADD_FAILURE() << "no key named " << name.toStdString();
        return {Qt::Key_unknown, Qt::NoModifier};
    }

    QString focus()
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("nothing");
    }

    // The window in one line: the expression, the controls of the exercise
    // and the reminder that are on screen (with the boxes' texts), and the
    // calculator's result.
    QString screen()
    {
        Ui::TForm1& u = ui();
        QStringList shown{expression()};
        for (QWidget* w : std::initializer_list<QWidget*>{u.consigne, u.Label1, u.fn1, u.fn2, u.fn3, u.valid,
                                                          u.Label2, u.fn4, u.Label5}) {
            if (!w->isVisible())
                continue;
            if (auto* box = qobject_cast<QLineEdit*>(w))
                shown << w->objectName() + u':' + box->text();
            else if (w == u.valid)
                shown << QStringLiteral("valid@%1").arg(w->y());
            else
                shown << w->objectName();
        }
        return shown.join(u' ') + QStringLiteral(" | res:") + u.res->text();
    }

    // Real boxes from here on: one expected at a time, checked and closed by
    // a key; any other is a failure, closed so that nothing hangs.
    void realBoxes()
    {
        platform::setMessageShower({});
        platform::setErrorReporter({});
        auto* poll = new QTimer(&form());
        QObject::connect(poll, &QTimer::timeout, [this] {
            QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (boxExpected.isEmpty()) {
                ADD_FAILURE() << "a box came unasked: " << box->text().toStdString();
                box->done(0);
                return;
            }
            shownBoxes.push_back(box->text());
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box.data(), boxCloser);
            if (box && box->isVisible()) {
                ADD_FAILURE() << "the key left the box open";
                box->done(0);
            }
        });
        poll->start(10);
    }

    // Plays the steps in turn, each checked once its keys are in.
    void play(const std::vector<Step>& steps);

    QString boxExpected;
    Qt::Key boxCloser = Qt::Key_Return;
    std::vector<QString> shownBoxes;
};

TEST_F(Keyboard, PlaysEverythingByKeyboardAlone)
{
    using Q = const char*;
    const std::string_view none;
    Q choosing = "3 + 4 x 5 consigne | res:";
    const std::vector<Step> steps{
        // The window opens with the focus on its first tab stop.
        {{}, "", none, {}, "demarrer", " | res:"},
        {rightFirst345, "Space", none, {}, "demarrer", choosing},
        // The signs come next; each refusal comes as often as the sign is chosen.
        {{}, "Tab", none, {}, "sg1", choosing},
        {{}, "Space", reference::otherFirst, Qt::Key_Return, "sg1", choosing},
        {{}, "Return", reference::otherFirst, Qt::Key_Escape, "sg1", choosing},
        {{}, "Enter", reference::otherFirst, Qt::Key_Space, "sg1", choosing},
        {{}, "Tab Space", none, {}, "sg2", "3 + 4 x 5 Label1 fn1: fn2: fn3: valid@120 | res:"},
        // The signs are no tab stops any more: Tab goes on to the line.
        {{}, "Tab '3' Tab 'x' Tab '20' Tab", none, {}, "valid", "3 + 4 x 5 Label1 fn1:3 fn2:x fn3:20 valid@120 | res:"},
        {{}, "Space", reference::rightLineWrong, Qt::Key_Return, "valid",
         "3 + 4 x 5 Label1 fn1:3 fn2:x fn3:20 valid@120 | res:"},
        {{}, "S-Tab S-Tab C-a '+' Tab Tab Space", none, {}, "valid",
         "3 + 4 x 5 Label1 fn1:3 fn2:+ fn3:20 valid@168 Label2 fn4: | res:"},
        // Enter in an answer box validates nothing.
        {{}, "Tab '24' Return Enter", none, {}, "fn4", "3 + 4 x 5 Label1 fn1:3 fn2:+ fn3:20 valid@168 Label2 fn4:24 | res:"},
        {{}, "S-Tab Space", reference::resultWrong, Qt::Key_Escape, "valid",
         "3 + 4 x 5 Label1 fn1:3 fn2:+ fn3:20 valid@168 Label2 fn4:24 | res:"},
        // "Valider" goes with "Bravo !": the focus stays with the window itself.
        {{}, "Tab C-a '23' S-Tab Space", reference::bravo, Qt::Key_Return, "Form1",
         "3 + 4 x 5 Label1 fn1:3 fn2:+ fn3:20 Label2 fn4:23 | res:"},
        // A second exercise, its left operation first.
        {additionFirst, "Tab Space", none, {}, "demarrer", "15 + 4 - 9 consigne | res:"},
        {{}, "Tab Tab Space", reference::additionFirst, Qt::Key_Return, "sg2", "15 + 4 - 9 consigne | res:"},
        {{}, "S-Tab Return", none, {}, "sg1", "15 + 4 - 9 Label1 fn1: fn2: fn3: valid@120 | res:"},
        {{}, "Tab '19' Tab '-' Tab '8' Tab Space", reference::leftLineWrong,
         Qt::Key_Return, "valid", "15 + 4 - 9 Label1 fn1:19 fn2:- fn3:8 valid@120 | res:"},
        {{}, "S-Tab C-a '9' Tab Space Tab '10' S-Tab Space", reference::bravo, Qt::Key_Space, "Form1",
         "15 + 4 - 9 Label1 fn1:19 fn2:- fn3:9 Label2 fn4:10 | res:"},
        // The calculator adds until "x" or ":" is chosen.
        {{}, "Tab Tab Tab Tab Tab Tab '6' Tab Tab Tab '7' Tab Space", none, {}, "Button3",
         "15 + 4 - 9 Label1 fn1:19 fn2:- fn3:9 Label2 fn4:10 | res:13"},
        {{}, "S-Tab S-Tab S-Tab Space Tab Tab Tab Space", none, {}, "Button3",
         "15 + 4 - 9 Label1 fn1:19 fn2:- fn3:9 Label2 fn4:10 | res:42"},
        {{}, "S-Tab S-Tab Space Tab C-a '0' Tab Space", "Division by zero.", Qt::Key_Return, "Button3",
         "15 + 4 - 9 Label1 fn1:19 fn2:- fn3:9 Label2 fn4:10 | res:42"},
        {{}, "S-Tab C-a '7' Tab Space", none, {}, "Button3", "15 + 4 - 9 Label1 fn1:19 fn2:- fn3:9 Label2 fn4:10 | res:0"},
        {{}, "Tab Space", none, {}, "Button4", "15 + 4 - 9 Label1 fn1:19 fn2:- fn3:9 Label2 fn4:10 Label5 | res:0"},
        // Esc presses no button.
        {{}, "Tab Esc", none, {}, "Button5", "15 + 4 - 9 Label1 fn1:19 fn2:- fn3:9 Label2 fn4:10 Label5 | res:0"},
    };
    play(steps);
    EXPECT_EQ(form().Timer1.isActive(), true);
    keys("Space");
    EXPECT_FALSE(form().isVisible());
}

// Enter presses a focused push button as the space bar does; in an answer
// box it still validates nothing.
TEST_F(Keyboard, FinishesAnExerciseWithEnterOnTheButtons)
{
    using Q = const char*;
    const std::string_view none;
    Q line1 = "3 + 4 x 5 Label1 fn1:3 fn2:+ fn3:21 valid@120 | res:";
    Q line2 = "3 + 4 x 5 Label1 fn1:3 fn2:+ fn3:20 valid@168 Label2 fn4:23 | res:";
    const std::vector<Step> steps{
        {rightFirst345, "Return", none, {}, "demarrer", "3 + 4 x 5 consigne | res:"},
        {{}, "Tab Tab Enter", none, {}, "sg2", "3 + 4 x 5 Label1 fn1: fn2: fn3: valid@120 | res:"},
        {{}, "Tab '3' Tab '+' Tab '21' Tab Return", reference::rightLineWrong, Qt::Key_Return, "valid", line1},
        {{}, "S-Tab C-a '20' Tab Enter", none, {}, "valid",
         "3 + 4 x 5 Label1 fn1:3 fn2:+ fn3:20 valid@168 Label2 fn4: | res:"},
        {{}, "Tab '23' Return Enter", none, {}, "fn4", line2},
        {{}, "S-Tab Return", reference::bravo, Qt::Key_Enter, "Form1",
         "3 + 4 x 5 Label1 fn1:3 fn2:+ fn3:20 Label2 fn4:23 | res:"},
        // The calculator: "x" then "=", each by Enter.
        {{}, "Tab Tab Tab Tab Tab Tab '6' Tab Return Tab Tab '7' Tab Enter", none, {}, "Button3",
         "3 + 4 x 5 Label1 fn1:3 fn2:+ fn3:20 Label2 fn4:23 | res:42"},
        {{}, "Tab Return", none, {}, "Button4",
         "3 + 4 x 5 Label1 fn1:3 fn2:+ fn3:20 Label2 fn4:23 Label5 | res:42"},
    };
    play(steps);
    keys("Tab Enter");
    EXPECT_FALSE(form().isVisible());
}

// Enter presses the button on its release, once, after a press the button
// saw; alone or the keypad's, never with another modifier.
struct EnterKeys {
    const char* name;
    std::function<void(QWidget* button, QWidget* other)> keys;
    int clicks;
};

void PrintTo(const EnterKeys& e, std::ostream* os) { *os << e.name; }

void send(QWidget* to, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
          bool repeat = false)
{
    QKeyEvent event(type, key, modifiers, QStringLiteral("\r"), repeat);
    QApplication::sendEvent(to, &event);
}

class KeyboardEnter : public Keyboard, public ::testing::WithParamInterface<EnterKeys> {};

TEST_P(KeyboardEnter, PressesTheFocusedButtonOnItsRelease)
{
    int clicks = 0;
    for (QPushButton* button : {ui().Button1, ui().Button2})
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    ui().Button1->setFocus();
    GetParam().keys(ui().Button1, ui().Button2);
    EXPECT_EQ(clicks, GetParam().clicks);
    EXPECT_FALSE(ui().Button1->isDown());
    EXPECT_FALSE(ui().Button2->isDown());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardEnter, ::testing::Values(
    EnterKeys{"Return", [](QWidget* b, QWidget*) {
        send(b, QEvent::KeyPress, Qt::Key_Return);
        EXPECT_TRUE(static_cast<QPushButton*>(b)->isDown());
        send(b, QEvent::KeyRelease, Qt::Key_Return); }, 1},
    EnterKeys{"keypad_Enter", [](QWidget* b, QWidget*) {
        send(b, QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
        send(b, QEvent::KeyRelease, Qt::Key_Enter, Qt::KeypadModifier); }, 1},
    EnterKeys{"held", [](QWidget* b, QWidget*) {
        send(b, QEvent::KeyPress, Qt::Key_Return);
        for (int i = 0; i < 3; ++i) {
            send(b, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, true);
            send(b, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, true);
        }
        send(b, QEvent::KeyRelease, Qt::Key_Return); }, 1},
    // As when the press closed a box and the focus came back to the button.
    EnterKeys{"a_release_alone", [](QWidget* b, QWidget*) { send(b, QEvent::KeyRelease, Qt::Key_Return); }, 0},
    EnterKeys{"released_after_the_focus_moved", [](QWidget* b, QWidget* other) {
        send(b, QEvent::KeyPress, Qt::Key_Return);
        other->setFocus();
        send(other, QEvent::KeyRelease, Qt::Key_Return); }, 0},
    EnterKeys{"with_Shift", [](QWidget* b, QWidget*) {
        send(b, QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
        send(b, QEvent::KeyRelease, Qt::Key_Return, Qt::ShiftModifier); }, 0},
    EnterKeys{"with_Ctrl", [](QWidget* b, QWidget*) {
        send(b, QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier);
        send(b, QEvent::KeyRelease, Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

void Keyboard::play(const std::vector<Step>& steps)
{
    realBoxes();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i << ": " << step.keys);
        if (!step.draws.empty())
            scriptDraws(step.draws);
        boxExpected = qtext(step.box);
        boxCloser = step.closer;
        shownBoxes.clear();
        keys(QString::fromUtf8(step.keys));
        EXPECT_EQ(shownBoxes, boxExpected.isEmpty() ? std::vector<QString>{} : std::vector<QString>{boxExpected});
        boxExpected.clear();
        // A window manager gives the window back its activation once a box goes.
        if (!form().isActiveWindow()) {
            form().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        }
        EXPECT_EQ(focus(), step.focus);
        EXPECT_EQ(screen(), QString::fromUtf8(step.screen));
        EXPECT_TRUE(form().isVisible());
    }
}

// The stages of an exercise, reached by clicks.
enum class Reach { none, choosing, refused, line1, line2, done, again };

struct TabOrder {
    const char* name;
    Reach stage;
    std::vector<QString> cycle;  // from "Nouveau calcul", Tab after Tab, back to it
};

void PrintTo(const TabOrder& t, std::ostream* os) { *os << t.name; }

class KeyboardTabOrder : public Keyboard, public ::testing::WithParamInterface<TabOrder> {
protected:
    void reach(Reach stage)
    {
        if (stage == Reach::none)
            return;
        newExercise(rightFirst345);
        if (stage == Reach::refused)
            click(ui().sg1);
        if (stage == Reach::choosing || stage == Reach::refused)
            return;
        click(ui().sg2);
        if (stage == Reach::line1)
            return;
        typeLine1("3", "+", "20");
        click(ui().valid);
        if (stage == Reach::done) {
            type(ui().fn4, "23");
            click(ui().valid);
        }
        if (stage == Reach::again)
            newExercise(rightFirst345);
    }

    std::vector<QString> cycle(const QString& key)
    {
        ui().demarrer->setFocus();
        std::vector<QString> names;
        for (int i = 0; i < 20; ++i) {
            keys(key);
            names.push_back(focus());
            if (QApplication::focusWidget() == ui().demarrer)
                break;
        }
        return names;
    }
};

TEST_P(KeyboardTabOrder, RunsInTheDesignedOrderBothWays)
{
    reach(GetParam().stage);
    ASSERT_TRUE(form().isActiveWindow());
    const std::vector<QString>& forward = GetParam().cycle;
    EXPECT_EQ(cycle("Tab"), forward);
    std::vector<QString> backward(forward.rbegin() + 1, forward.rend());
    backward.push_back("demarrer");
    EXPECT_EQ(cycle("S-Tab"), backward);
    // Assistive technology sees the signs focusable exactly while they are tab stops.
    const bool signs = forward.front() == "sg1";
    for (QWidget* sign : {static_cast<QWidget*>(ui().sg1), static_cast<QWidget*>(ui().sg2)}) {
        EXPECT_EQ(sign->focusPolicy(), signs ? Qt::TabFocus : Qt::NoFocus);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(sign)->state().focusable, signs);
    }
}

const std::vector<QString> calculatorOn{"in1", "Button1", "Button2", "in2", "Button3", "Button4", "Button5", "demarrer"};

std::vector<QString> then(std::vector<QString> first, const std::vector<QString>& rest)
{
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

INSTANTIATE_TEST_SUITE_P(Stages, KeyboardTabOrder, ::testing::Values(
    TabOrder{"no_exercise", Reach::none, calculatorOn},
    TabOrder{"choosing", Reach::choosing, then({"sg1", "sg2"}, calculatorOn)},
    TabOrder{"after_a_refusal", Reach::refused, then({"sg1", "sg2"}, calculatorOn)},
    TabOrder{"first_line", Reach::line1, then({"fn1", "fn2", "fn3", "valid"}, calculatorOn)},
    TabOrder{"second_line", Reach::line2, then({"fn1", "fn2", "fn3", "valid", "fn4"}, calculatorOn)},
    TabOrder{"done", Reach::done, then({"fn1", "fn2", "fn3", "fn4"}, calculatorOn)},
    TabOrder{"new_exercise_after_the_second_line", Reach::again, then({"sg1", "sg2"}, calculatorOn)}),
    [](const auto& info) { return std::string(info.param.name); });

// Esc presses no button of the window, and Enter validates no line: with the
// focus on each control in turn (for Enter, each one but the push buttons),
// nothing changes.
class KeyboardNoPress : public Keyboard, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyboardNoPress, ChangesNothing)
{
    newExercise(rightFirst345);
    click(ui().sg2);
    typeLine1("3", "x", "20");  // "Valider" would refuse it
    type(ui().in1, "6");
    type(ui().in2, "7");        // "=" would show 13
    const QString before = screen();
    const exercise::Exercise engine = exercise::state;
    for (QWidget* control : std::initializer_list<QWidget*>{ui().demarrer, ui().sg1, ui().sg2, ui().fn1, ui().fn2,
                                                             ui().fn3, ui().valid, ui().in1, ui().Button1,
                                                             ui().Button2, ui().in2, ui().Button3, ui().Button4,
                                                             ui().Button5}) {
        if (qobject_cast<QPushButton*>(control) && QString::fromLatin1(GetParam()) != "Esc")
            continue;
        SCOPED_TRACE(control->objectName().toStdString());
        control->setFocus();
        keys(GetParam());
        EXPECT_EQ(focus(), control->objectName());
    }
    EXPECT_EQ(screen(), before);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(jeu::calcOp, exercise::Op::add);
    EXPECT_FALSE(form().Timer1.isActive());
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(exercise::state.which, engine.which);
    EXPECT_EQ(exercise::state.kind, engine.kind);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardNoPress, ::testing::Values("Return", "Enter", "Esc"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(Keyboard, ClickOnASignTakesNoFocus)
{
    newExercise(rightFirst345);
    ui().demarrer->setFocus();
    click(ui().sg1);
    EXPECT_EQ(messages.size(), 1u);
    click(ui().sg2);
    EXPECT_TRUE(ui().fn1->isVisible());
    EXPECT_EQ(focus(), "demarrer");
}

// Relative luminance of a colour, for its contrast with another.
double luminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The focus mark at the run's scale factor: a frame round the sign in the
// highlight colour (in the text's where the highlight would not stand out,
// as under some Windows themes), two of the window's pixels thick, that
// stands out from the window's background, and that changes nothing else
// of the sign.
class ScaleFactorFocusMark : public Keyboard {};

TEST_F(ScaleFactorFocusMark, FramesTheSignThatHasTheFocus)
{
    newExercise(rightFirst345);
    ui().demarrer->setFocus();
    const QImage plain = ui().sg1->grab().toImage();
    keys("Tab");
    ASSERT_EQ(focus(), "sg1");
    const QImage marked = ui().sg1->grab().toImage();
    ASSERT_EQ(marked.size(), plain.size());
    // The mark's colour, as drawn: the highlight's where it stands out from the window.
    const QColor mark = marked.pixelColor(0, marked.height() / 2);
    const QColor background = form().palette().color(QPalette::Active, QPalette::Button);
    EXPECT_GE(contrast(mark, background), 3.0) << "the mark's contrast with the window";
    const QColor highlight = ui().sg1->palette().color(QPalette::Active, QPalette::Highlight);
    if (contrast(highlight, background) >= 3.0) {
        EXPECT_EQ(mark, highlight);
    }

    // Its thickness in the image's pixels, across the middle of each side.
    const int w = marked.width(), h = marked.height();
    const auto run = [&](int x, int y, int dx, int dy) {
        int n = 0;
        while (x >= 0 && y >= 0 && x < w && y < h && marked.pixelColor(x, y) == mark) {
            ++n;
            x += dx;
            y += dy;
        }
        return n;
    };
    const double expected = 2 * marked.devicePixelRatio();
    for (const int thickness : {run(0, h / 2, 1, 0), run(w - 1, h / 2, -1, 0), run(w / 2, 0, 0, 1), run(w / 2, h - 1, 0, -1)})
        EXPECT_NEAR(thickness, expected, 1.0);
    // Every pixel on the edge is the mark's; beyond the mark the sign is as it was.
    int edge = 0, changed = 0;
    const int inner = int(std::ceil(expected)) + 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                edge += marked.pixelColor(x, y) != mark;
            else if (x >= inner && y >= inner && x < w - inner && y < h - inner)
                changed += marked.pixel(x, y) != plain.pixel(x, y);
        }
    EXPECT_EQ(edge, 0);
    EXPECT_EQ(changed, 0);

    keys("Tab");
    ASSERT_EQ(focus(), "sg2");
    EXPECT_EQ(ui().sg1->grab().toImage(), plain);
}

}  // namespace
