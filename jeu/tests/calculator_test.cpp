// The calculator and the reminder, through real clicks.
#include "Application.h"
#include "MessageBox.h"
#include "support.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QTextLayout>
#include <QTimerEvent>

namespace {

class Calculator : public WindowTest {
protected:
    // Clicks "x" for each 'x' and ":" for each ':' of ops, then "=".
    void compute(const QString& left, const QString& right, const QString& ops = {})
    {
        type(ui().in1, left);
        type(ui().in2, right);
        for (const QChar op : ops)
            click(op == u'x' ? ui().Button1 : ui().Button2);
        click(ui().Button3);
    }
};

struct Sum {
    const char* left;
    const char* right;
    const char* ops;
    const char* result;
};

void PrintTo(const Sum& s, std::ostream* os) { *os << '"' << s.left << "\" \"" << s.ops << "\" \"" << s.right << '"'; }

class CalculatorResult : public Calculator, public ::testing::WithParamInterface<Sum> {};

TEST_P(CalculatorResult, ShowsTheExactResult)
{
    const Sum& s = GetParam();
    compute(s.left, s.right, s.ops);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ui().res->text(), s.result);
    EXPECT_EQ(ui().res->pos(), QPoint(464, 168));
    EXPECT_EQ(ui().res->size(), ui().res->sizeHint());
}

INSTANTIATE_TEST_SUITE_P(Table, CalculatorResult, ::testing::Values(
    Sum{"6", "7", "", "13"},  // addition until an operation is chosen
    Sum{"6", "7", "x", "42"},
    Sum{"6", "7", ":", "0"},
    Sum{"6", "7", "x:", "0"},  // the last choice holds
    Sum{"6", "7", ":x", "42"},
    Sum{"17", "5", ":", "3"},
    Sum{"-7", "2", ":", "-3"},
    Sum{"-1", "1", "x", "-1"},
    Sum{"3", "65536", ":", "0"},
    Sum{"70000", "1", "", "70001"},
    Sum{"65535", "65535", "x", "4294836225"},
    Sum{"$7FFFFFFF", "0x7fffffff", "", "4294967294"},
    Sum{"$10", " 5", "", "21"},
    Sum{"$FFFFFFFF", "1", "", "0"}));

TEST_F(Calculator, KeepsTheChosenOperation)
{
    compute("6", "7", "x");
    compute("2", "3");
    EXPECT_EQ(ui().res->text(), "6");
    EXPECT_EQ(jeu::calcOp, exercise::Op::mul);
}

struct Entries {
    const char* left;
    const char* right;
};

void PrintTo(const Entries& e, std::ostream* os) { *os << '"' << e.left << "\" \"" << e.right << '"'; }

class CalculatorEmpty : public Calculator, public ::testing::WithParamInterface<Entries> {};

TEST_P(CalculatorEmpty, DoesNothingWithAnEmptyBox)
{
    compute("6", "7");
    ASSERT_EQ(ui().res->text(), "13");
    const QSize size = ui().res->size();
    compute(GetParam().left, GetParam().right, ":");
    EXPECT_EQ(ui().res->text(), "13");
    EXPECT_EQ(ui().res->size(), size);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, CalculatorEmpty, ::testing::Values(
    Entries{"", "7"}, Entries{"6", ""}, Entries{"", ""}, Entries{"", "abc"}, Entries{"abc", ""}, Entries{"", "0"}));

struct Failure {
    const char* left;
    const char* right;
    const char* ops;
    const char* text;   // of the error box
    const char* after;  // 8 and 2 with the same operation, once the box is closed
};

void PrintTo(const Failure& f, std::ostream* os) { *os << '"' << f.left << "\" \"" << f.ops << "\" \"" << f.right << '"'; }

class CalculatorError : public Calculator, public ::testing::WithParamInterface<Failure> {};

TEST_P(CalculatorError, IsReportedAndChangesNothing)
{
    const Failure& f = GetParam();
    compute("6", "7");
    ASSERT_EQ(ui().res->text(), "13");
    compute(f.left, f.right, f.ops);
    EXPECT_EQ(errors, std::vector<QString>{QString::fromUtf8(f.text)});
    EXPECT_EQ(ui().res->text(), "13");
    EXPECT_EQ(ui().in1->text(), QString::fromUtf8(f.left));
    EXPECT_EQ(ui().in2->text(), QString::fromUtf8(f.right));

    compute("8", "2");
    EXPECT_EQ(ui().res->text(), f.after);
    EXPECT_EQ(errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, CalculatorError, ::testing::Values(
    // in2 is converted first, so it is the one named when both are bad.
    Failure{"abc", "def", "", "'def' is not a valid integer value.", "10"},
    Failure{"abc", "7", "", "'abc' is not a valid integer value.", "10"},
    Failure{"5 ", "7", "x", "'5 ' is not a valid integer value.", "16"},
    Failure{"   ", "7", "", "'   ' is not a valid integer value.", "10"},
    Failure{"1.0", "7", "", "'1.0' is not a valid integer value.", "10"},
    Failure{"-$10", "7", "", "'-$10' is not a valid integer value.", "10"},
    Failure{"6", "2147483648", "", "'2147483648' is not a valid integer value.", "10"},
    Failure{"6", "\xD9\xA3", "", "'\xD9\xA3' is not a valid integer value.", "10"},
    // A right-to-left override: the message keeps its text and order.
    Failure{"\u202E12", "1", "", "'\u202E12' is not a valid integer value.", "10"},
    Failure{"9", "0", ":", "Division by zero.", "4"},
    Failure{"9", "-0", ":", "Division by zero.", "4"},
    Failure{"9", "$0", ":", "Division by zero.", "4"},
    Failure{"9", "  00", ":", "Division by zero.", "4"},
    Failure{"abc", "0", ":", "'abc' is not a valid integer value.", "4"}));

// Found by the monkey run: copied text can end in a nul character, and the
// error box cut its message there ("'7." for "'7\0' is not a valid integer value.").
TEST_F(Calculator, NamesAPastedTextWithANulWholeInTheErrorBox)
{
    compute("6", "7");
    ASSERT_EQ(ui().res->text(), "13");

    const QString pasted = QStringLiteral("7") + QChar(0);
    QGuiApplication::clipboard()->setText(pasted);
    click(ui().in2);
    ui().in2->selectAll();
    QTest::keyClick(ui().in2, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(ui().in2->text(), pasted);
    click(ui().Button3);
    EXPECT_EQ(errors, std::vector<QString>{u'\'' + pasted + QStringLiteral("' is not a valid integer value.")});
    EXPECT_EQ(ui().res->text(), "13");
}

// A number copied with its line break, pasted by the pupil or inserted by
// an assistive tool, counts as the number alone.
TEST_F(Calculator, ComputesWithNumbersCopiedWithTheirLineBreaks)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("12\r\n"));
    click(ui().in1);
    QTest::keyClick(ui().in1, Qt::Key_V, Qt::ControlModifier);
    QAccessibleEditableTextInterface* tool = QAccessible::queryAccessibleInterface(ui().in2)->editableTextInterface();
    ASSERT_NE(tool, nullptr);
    tool->insertText(0, QStringLiteral("3\n"));
    click(ui().Button3);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ui().res->text(), "15");
}

TEST_F(Calculator, ShowsTheRealErrorBox)
{
    platform::setErrorReporter({});
    compute("6", "7");
    bool inspected = false;
    answerNextBox([&](QMessageBox& box) {
        inspected = true;
        recordBoxes();
        EXPECT_EQ(box.windowTitle(), "Kalmeno");
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        // The typed text set apart (U+2068 ... U+2069) from the rest.
        EXPECT_EQ(box.text(), "'\u20682x\u2069' is not a valid integer value.");
        ASSERT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.buttons().front()->text(), "OK");
    });
    compute("2x", "3");
    EXPECT_TRUE(inspected);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ui().res->text(), "13");
}

// A text typed in a box can hold characters that set the direction of what
// follows them (an override, a mark, an isolate left open or closed). The
// error box shows the text as typed, set apart in an isolate, and the rest of
// its message as written: read left to right after the quoted text.
struct Bidi {
    const char* name;
    QString typed;
    QString shown;  // the box's text on screen
};

void PrintTo(const Bidi& b, std::ostream* os) { *os << b.name; }

class CalculatorBidi : public Calculator, public ::testing::WithParamInterface<Bidi> {};

// Lays text out on one line, as the box's label draws it, with the
// paragraph's direction given or found from the text.
::testing::AssertionResult readsInOrder(const QString& text, const QFont& font, Qt::LayoutDirection direction)
{
    const QString rest = QStringLiteral("' is not a valid integer value.");
    const qsizetype tail = text.size() - rest.size();
    if (!text.endsWith(rest))
        return ::testing::AssertionFailure() << "the message does not end as written";
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    const auto x = [&](qsizetype i) { return line.cursorToX(static_cast<int>(i)); };
    for (qsizetype i = 1; i <= text.size(); ++i)
        if (x(i) <= x(0))
            return ::testing::AssertionFailure() << "position " << i << " is left of the opening quote";
    for (qsizetype i = 1; i < tail; ++i)
        if (x(i) > x(tail))
            return ::testing::AssertionFailure() << "position " << i << " of the quoted text is right of the rest";
    for (qsizetype i = tail; i < text.size(); ++i)
        if (x(i + 1) <= x(i))
            return ::testing::AssertionFailure() << "the rest is out of order at position " << i;
    return ::testing::AssertionSuccess();
}

TEST_P(CalculatorBidi, KeepsTheErrorMessageInOrder)
{
    const Bidi& b = GetParam();
    compute(b.typed, "1");
    // What is reported is the message itself.
    ASSERT_EQ(errors, std::vector<QString>{u'\'' + b.typed + QStringLiteral("' is not a valid integer value.")});

    platform::setErrorReporter({});
    QString shown;
    QFont font;
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    answerNextBox([&](QMessageBox& box) {
        recordBoxes();
        shown = box.text();
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), shown);
        font = label->font();
        direction = label->layoutDirection();
    });
    click(ui().Button3);
    EXPECT_EQ(shown, b.shown);
    EXPECT_TRUE(readsInOrder(shown, font, direction));
    // Whatever direction another reader would take the paragraph in.
    EXPECT_TRUE(readsInOrder(shown, font, Qt::LayoutDirectionAuto));
    EXPECT_TRUE(ui().res->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Texts, CalculatorBidi, ::testing::Values(
    Bidi{"override", "\u202E12", "'\u2068\u202E12\u2069' is not a valid integer value."},
    Bidi{"mark", "\u200F-12", "'\u2068\u200F-12\u2069' is not a valid integer value."},
    Bidi{"mark_then_number", "1\u200F2", "'\u20681\u200F2\u2069' is not a valid integer value."},
    // A byte-order mark first, which a plain decoding of the text drops.
    Bidi{"byte_order_mark", QChar(0xFEFF) + QStringLiteral("83"), "'\u2068\uFEFF83\u2069' is not a valid integer value."},
    Bidi{"arabic_digits", "\u0661\u0662", "'\u2068\u0661\u0662\u2069' is not a valid integer value."},
    // A typed U+2069 would end the isolate early, and a typed isolate left
    // open would take the rest in: both are matched by the frame.
    Bidi{"isolate_closed", "\u2069\u202E12", "'\u2068\u2068\u2069\u202E12\u2069' is not a valid integer value."},
    Bidi{"isolate_left_open", "\u2067\u202E12", "'\u2068\u2067\u202E12\u2069\u2069' is not a valid integer value."}),
    [](const auto& info) { return std::string(info.param.name); });

using Reminder = WindowTest;

// What the event loop delivers when the timer's interval has run out.
void tick(QTimer& timer)
{
    ASSERT_TRUE(timer.isActive());
    QTimerEvent event(timer.timerId());
    QCoreApplication::sendEvent(&timer, &event);
}

TEST_F(Reminder, ShowsAtOnceAndGoesAtTheTick)
{
    click(ui().Button4);
    EXPECT_TRUE(ui().Label5->isVisible());
    EXPECT_TRUE(form().Timer1.isActive());
    EXPECT_EQ(form().Timer1.interval(), 15000);
    tick(form().Timer1);
    EXPECT_FALSE(ui().Label5->isVisible());
    EXPECT_FALSE(form().Timer1.isActive());
}

TEST_F(Reminder, SecondClickDoesNotRestartTheCountdown)
{
    click(ui().Button4);
    // Let the countdown run a little, so that a restart to 15000 would show.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().Timer1.remainingTime() < 15000; }, 5000));
    const int remaining = form().Timer1.remainingTime();
    click(ui().Button4);
    EXPECT_TRUE(form().Timer1.isActive());
    EXPECT_LE(form().Timer1.remainingTime(), remaining);
    EXPECT_TRUE(ui().Label5->isVisible());
}

TEST_F(Reminder, GoesEvenWhileAMessageBoxIsOpen)
{
    platform::setMessageShower({});
    click(ui().Button4);
    newExercise({15, 5, 2, 4, 3});  // 3 + 4 x 5: the left sign is refused
    bool inspected = false;
    answerNextBox([&](QMessageBox& box) {
        inspected = true;
        recordBoxes();
        tick(form().Timer1);
        EXPECT_TRUE(box.isVisible());
        EXPECT_FALSE(ui().Label5->isVisible());
        EXPECT_FALSE(form().Timer1.isActive());
    });
    click(ui().sg1);
    EXPECT_TRUE(inspected);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(ui().Label5->isVisible());
}

}  // namespace
