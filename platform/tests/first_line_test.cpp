// A text with line breaks put in a one-line box: what comes before its first
// line break is kept, by every way a text comes in.
#include "FirstLine.h"
#include "support.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <functional>
#include <memory>

namespace {

struct Insertion {
    const char* before;
    int selectionStart;
    int selectionLength;
    const char* inserted;
    const char* after;
    int cursor;
};

void PrintTo(const Insertion& i, std::ostream* os)
{
    *os << '"' << i.before << "\" <- " << QString::fromUtf8(i.inserted).toUtf8().toPercentEncoding().toStdString();
}

class FirstLineKept : public ::testing::TestWithParam<Insertion> {};

TEST_P(FirstLineKept, InTheTextInsertedAndTheBoxsOwnAroundIt)
{
    const Insertion& i = GetParam();
    QLineEdit box(QString::fromUtf8(i.before));
    platform::keepFirstLine(box);
    box.setSelection(i.selectionStart, i.selectionLength);
    box.insert(QString::fromUtf8(i.inserted));
    EXPECT_EQ(box.text(), QString::fromUtf8(i.after));
    EXPECT_EQ(box.cursorPosition(), i.cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstLineKept,
    ::testing::Values(Insertion{"", 0, 0, "12\r\n", "12", 2}, Insertion{"", 0, 0, "12\n", "12", 2},
                      Insertion{"", 0, 0, "12\r", "12", 2}, Insertion{"", 0, 0, "12\n34\n", "12", 2},
                      Insertion{"", 0, 0, "\r\n12", "", 0}, Insertion{"ab", 1, 0, "12\r\n34", "a12b", 3},
                      Insertion{"ab", 2, 0, "\n", "ab", 2},
                      // The inserted text ends as the box's own goes on: only its position tells them apart.
                      Insertion{"12", 1, 0, "2\n", "122", 2}, Insertion{"abcd", 1, 2, "1\n2\r\n3", "a1d", 2},
                      Insertion{"abcd", 0, 4, "7\r\n", "7", 1}, Insertion{"", 0, 0, "12", "12", 2},
                      Insertion{"", 0, 0, " 1\t2 ", " 1\t2 ", 5}));

// Each way a pupil puts the clipboard's text in a box, from the keyboard,
// the menu or the mouse; an input method's and a drop's text come with the event.
struct Way {
    const char* name;
    std::function<void(QLineEdit& box, const QString& text)> put;
    // Only on X11, where a middle click pastes the selection.
    bool fromSelection = false;
};

void PrintTo(const Way& w, std::ostream* os)
{
    *os << w.name;
}

class PastedNumber : public ::testing::TestWithParam<Way> {};

TEST_P(PastedNumber, KeepsWhatComesBeforeItsLineBreak)
{
    if (GetParam().fromSelection && QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "no selection to paste from on " << QGuiApplication::platformName().toStdString();
    for (const QString& pasted : {QStringLiteral("12\r\n"), QStringLiteral("12\n")}) {
        SCOPED_TRACE(pasted.toUtf8().toPercentEncoding().toStdString());
        QLineEdit box;
        platform::keepFirstLine(box);
        box.show();
        box.setFocus();
        GetParam().put(box, pasted);
        EXPECT_EQ(box.text(), "12");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PastedNumber,
    ::testing::Values(Way{"CtrlV",
                          [](QLineEdit& box, const QString& text) {
                              QGuiApplication::clipboard()->setText(text);
                              QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
                          }},
                      Way{"ShiftInsert",
                          [](QLineEdit& box, const QString& text) {
                              QGuiApplication::clipboard()->setText(text);
                              QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
                          }},
                      Way{"Menu",
                          [](QLineEdit& box, const QString& text) {
                              QGuiApplication::clipboard()->setText(text);
                              const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
                              for (QAction* action : menu->actions())
                                  if (action->text().remove(u'&').startsWith(QStringLiteral("Coller")))
                                      action->trigger();
                          }},
                      Way{"MiddleClick",
                          [](QLineEdit& box, const QString& text) {
                              QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
                              QTest::mouseClick(&box, Qt::MiddleButton);
                          },
                          true},
                      Way{"Drop",
                          [](QLineEdit& box, const QString& text) {
                              QMimeData data;
                              data.setText(text);
                              // Qt hands a drop to the widget that took the drag as it entered.
                              const QPoint at = box.rect().center();
                              QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                              QCoreApplication::sendEvent(&box, &enter);
                              QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                              QCoreApplication::sendEvent(&box, &drop);
                          }},
                      Way{"InputMethod", [](QLineEdit& box, const QString& text) {
                              QInputMethodEvent commit;
                              commit.setCommitString(text);
                              QCoreApplication::sendEvent(&box, &commit);
                          }}));

}  // namespace
