// The edit boxes' text as assistive technology reads it: every request of
// every kind at every offset answers at once and consistently, the attribute
// run covers the whole text, and edits made through the interface land in
// the box. A request that never returns ends the test run with its name.
#include "LineEditAccessible.h"
#include "support.h"

#include <QAccessible>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace {

// Fails the run, naming the request under way, if the test is not over in
// time: a request that loops must fail, not hold up the suite.
class Deadline {
public:
    explicit Deadline(std::chrono::seconds limit)
        : watcher([this, limit] {
              std::unique_lock lock(mutex);
              if (!over.wait_for(lock, limit, [this] { return finished; })) {
                  std::fprintf(stderr, "no answer within %lld s to %s\n", static_cast<long long>(limit.count()),
                               current.c_str());
                  std::_Exit(EXIT_FAILURE);
              }
          })
    {
    }
    ~Deadline()
    {
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        over.notify_one();
        watcher.join();
    }
    void asking(std::string request)
    {
        std::lock_guard lock(mutex);
        current = std::move(request);
    }

private:
    std::mutex mutex;
    std::condition_variable over;
    bool finished = false;
    std::string current;
    std::thread watcher;
};

constexpr std::chrono::seconds timeLimit{60};

class EditBox : public WindowTest {};

struct Answer {
    QString text;
    int start = -1;
    int end = -1;
    bool operator==(const Answer&) const = default;
};

void PrintTo(const Answer& a, std::ostream* os) { *os << '"' << a.text.toStdString() << "\" " << a.start << '-' << a.end; }

const Answer none{};

enum class Ask { before, at, after };

const std::pair<QAccessible::TextBoundaryType, const char*> kinds[] = {
    {QAccessible::CharBoundary, "character"}, {QAccessible::WordBoundary, "word"},
    {QAccessible::SentenceBoundary, "sentence"}, {QAccessible::ParagraphBoundary, "paragraph"},
    {QAccessible::LineBoundary, "line"},       {QAccessible::NoBoundary, "whole text"},
};

// A text and its items of each kind, in order, as a reader splits it.
struct Split {
    const char* name;
    QString text;
    std::vector<QString> characters;
    std::vector<QString> words;
    std::vector<QString> sentences;
};

void PrintTo(const Split& s, std::ostream* os) { *os << s.name; }

class EditBoxText : public WindowTest, public ::testing::WithParamInterface<Split> {
protected:
    QLineEdit* box() { return ui().in1; }
    QAccessibleTextInterface* text() { return QAccessible::queryAccessibleInterface(box())->textInterface(); }

    Answer ask(Ask what, int offset, std::pair<QAccessible::TextBoundaryType, const char*> kind)
    {
        static const char* const asks[] = {"before", "at", "after"};
        deadline.asking(QStringLiteral("the %1 %2 offset %3 of \"%4\"")
                            .arg(QString::fromLatin1(kind.second), QString::fromLatin1(asks[int(what)]))
                            .arg(offset)
                            .arg(box()->text())
                            .toStdString());
        Answer a;
        switch (what) {
        case Ask::before: a.text = text()->textBeforeOffset(offset, kind.first, &a.start, &a.end); break;
        case Ask::at: a.text = text()->textAtOffset(offset, kind.first, &a.start, &a.end); break;
        case Ask::after: a.text = text()->textAfterOffset(offset, kind.first, &a.start, &a.end); break;
        }
        return a;
    }

    Deadline deadline{timeLimit};
};

TEST_P(EditBoxText, EveryRequestAnswersConsistently)
{
    const Split& s = GetParam();
    box()->setText(s.text);
    const int length = int(s.text.size());
    box()->setCursorPosition(length / 2);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.second);
        // The items met from the start to the end are the text cut in order.
        std::vector<QString> items;
        std::vector<Answer> at(length + 1);
        for (int offset = 0; offset < length; ++offset) {
            at[offset] = ask(Ask::at, offset, kind);
            const Answer& a = at[offset];
            ASSERT_TRUE(a.start <= offset && offset < a.end) << offset << ": " << testing::PrintToString(a);
            EXPECT_EQ(a.text, s.text.mid(a.start, a.end - a.start));
            if (offset == 0 || a.start != at[offset - 1].start) {
                EXPECT_EQ(a.start, offset == 0 ? 0 : at[offset - 1].end);
                items.push_back(a.text);
            }
        }
        const std::vector<QString> whole = s.text.isEmpty() ? std::vector<QString>{} : std::vector<QString>{s.text};
        const std::vector<QString>& expected = kind.first == QAccessible::CharBoundary       ? s.characters
                                               : kind.first == QAccessible::WordBoundary     ? s.words
                                               : kind.first == QAccessible::SentenceBoundary ? s.sentences
                                                                                             : whole;
        EXPECT_EQ(items, expected);

        // At the end there is no character; the word, sentence or line there is the last one.
        at[length] = kind.first == QAccessible::CharBoundary || length == 0 ? none : at[length - 1];
        EXPECT_EQ(ask(Ask::at, length, kind), at[length]);

        for (int offset = 0; offset <= length; ++offset) {
            SCOPED_TRACE(offset);
            const int start = at[offset] == none ? length : at[offset].start;
            const int end = at[offset] == none ? length : at[offset].end;
            EXPECT_EQ(ask(Ask::before, offset, kind), start > 0 ? at[start - 1] : none);
            EXPECT_EQ(ask(Ask::after, offset, kind), end < length ? at[end] : none);
        }
        for (const Ask what : {Ask::before, Ask::at, Ask::after}) {
            // -1 is the end of the text, -2 the cursor; the rest is out of range.
            EXPECT_EQ(ask(what, -1, kind), ask(what, length, kind));
            EXPECT_EQ(ask(what, -2, kind), ask(what, box()->cursorPosition(), kind));
            for (const int outside : {-3, -100, length + 1, length + 50})
                EXPECT_EQ(ask(what, outside, kind), none) << outside;
        }
    }
}

TEST_P(EditBoxText, OneAttributeRunCoversTheWholeText)
{
    const Split& s = GetParam();
    box()->setText(s.text);
    const int length = int(s.text.size());
    for (int offset = -2; offset <= length; ++offset) {
        int start = -7, end = -7;
        text()->attributes(offset, &start, &end);
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, length)) << offset;
    }
    for (const int outside : {-3, length + 1}) {
        int start = -7, end = -7;
        EXPECT_EQ(text()->attributes(outside, &start, &end), "");
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(-1, -1)) << outside;
    }
    EXPECT_EQ(text()->characterCount(), length);
    EXPECT_EQ(text()->text(0, length), s.text);
    EXPECT_EQ(text()->text(0, -1), s.text);
}

const QString acute = QStringLiteral("e\u0301");      // é as e and a combining accent
const QString boldTwo = QStringLiteral("\U0001D7D0");  // 𝟐, a digit outside the basic plane
const QString alef = QStringLiteral("\u05D0");
const QString bet = QStringLiteral("\u05D1");

INSTANTIATE_TEST_SUITE_P(Texts, EditBoxText, ::testing::Values(
    Split{"empty", "", {}, {}, {}},
    Split{"number", "27", {"2", "7"}, {"27"}, {"27"}},
    Split{"two_numbers", "12 34", {"1", "2", " ", "3", "4"}, {"12", " ", "34"}, {"12 34"}},
    Split{"sign", "x", {"x"}, {"x"}, {"x"}},
    Split{"combining_accent", "d" + acute + "j" + acute + " 4", {"d", acute, "j", acute, " ", "4"},
          {"d" + acute + "j" + acute, " ", "4"}, {"d" + acute + "j" + acute + " 4"}},
    Split{"surrogate_pair", boldTwo + "7", {boldTwo, "7"}, {boldTwo + "7"}, {boldTwo + "7"}},
    Split{"right_to_left", alef + bet + " 12", {alef, bet, " ", "1", "2"}, {alef + bet, " ", "12"},
          {alef + bet + " 12"}},
    Split{"sentences", "Oui. Non", {"O", "u", "i", ".", " ", "N", "o", "n"}, {"Oui", ". ", "Non"},
          {"Oui. ", "Non"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditBox, EveryEditBoxAnswersForItsTextAtItsEnd)
{
    Deadline deadline{timeLimit};
    for (QLineEdit* box : {ui().fn1, ui().fn2, ui().fn3, ui().fn4, ui().in1, ui().in2}) {
        SCOPED_TRACE(box->objectName().toStdString());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(dynamic_cast<accessibility::LineEditAccessible*>(iface), nullptr);
        EXPECT_EQ(iface->role(), QAccessible::EditableText);
        EXPECT_TRUE(iface->state().editable);
        ASSERT_NE(iface->editableTextInterface(), nullptr);
        box->setText("27");
        EXPECT_EQ(iface->text(QAccessible::Value), "27");
        deadline.asking(box->objectName().toStdString() + ": the word at the end of 27");
        int start = 0, end = 0;
        EXPECT_EQ(iface->textInterface()->textAtOffset(2, QAccessible::WordBoundary, &start, &end), "27");
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 2));
    }
}

// An edit through the interface, on a box holding "27".
struct Edit {
    const char* name;
    std::function<void(QAccessibleInterface&)> make;
    const char* result;
};

void PrintTo(const Edit& e, std::ostream* os) { *os << e.name; }

class EditBoxEdit : public WindowTest, public ::testing::WithParamInterface<Edit> {};

TEST_P(EditBoxEdit, LandsInTheBoxOrNowhere)
{
    ui().in2->setText("27");
    GetParam().make(*QAccessible::queryAccessibleInterface(ui().in2));
    EXPECT_EQ(ui().in2->text(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Table, EditBoxEdit, ::testing::Values(
    Edit{"replace", [](QAccessibleInterface& i) { i.editableTextInterface()->replaceText(0, 1, "3"); }, "37"},
    Edit{"replace_all", [](QAccessibleInterface& i) { i.editableTextInterface()->replaceText(0, 2, "105"); }, "105"},
    Edit{"insert_at_end", [](QAccessibleInterface& i) { i.editableTextInterface()->insertText(2, "5"); }, "275"},
    Edit{"insert_at_start", [](QAccessibleInterface& i) { i.editableTextInterface()->insertText(0, "-"); }, "-27"},
    Edit{"delete", [](QAccessibleInterface& i) { i.editableTextInterface()->deleteText(0, 1); }, "7"},
    Edit{"value", [](QAccessibleInterface& i) { i.setText(QAccessible::Value, "42"); }, "42"},
    Edit{"insert_past_the_end", [](QAccessibleInterface& i) { i.editableTextInterface()->insertText(3, "5"); }, "27"},
    Edit{"delete_before_the_start", [](QAccessibleInterface& i) { i.editableTextInterface()->deleteText(-1, 1); }, "27"},
    Edit{"reversed_range", [](QAccessibleInterface& i) { i.editableTextInterface()->replaceText(2, 1, "9"); }, "27"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditBox, EditThroughTheInterfaceCanBeUndone)
{
    type(ui().in1, "27");
    QAccessible::queryAccessibleInterface(ui().in1)->editableTextInterface()->replaceText(0, 2, "5");
    ASSERT_EQ(ui().in1->text(), "5");
    ui().in1->undo();
    EXPECT_EQ(ui().in1->text(), "27");
}

TEST_F(EditBox, EditBoxSelectionAndCursor)
{
    ui().in1->setText("12 34");
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(ui().in1)->textInterface();
    int start = -7, end = -7;
    EXPECT_EQ(text->selectionCount(), 0);
    text->setSelection(0, 1, 4);
    EXPECT_EQ(ui().in1->selectedText(), "2 3");
    EXPECT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(1, 4));
    text->removeSelection(0);
    EXPECT_FALSE(ui().in1->hasSelectedText());
    text->addSelection(3, 5);
    EXPECT_EQ(ui().in1->selectedText(), "34");
    text->setCursorPosition(2);
    EXPECT_EQ(text->cursorPosition(), 2);
    EXPECT_EQ(ui().in1->cursorPosition(), 2);
}

// Where each character is drawn: left to right, touching, and found again
// from its middle; with the text scrolled either way, the character at the
// cursor is inside the box.
TEST_F(EditBox, EditBoxCharactersAreWhereTheyAreDrawn)
{
    QLineEdit* box = ui().in1;
    box->setText("12345678");  // wider than the box, which scrolls it
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(box)->textInterface();
    const QRect inside(box->mapToGlobal(QPoint(0, 0)), box->size());
    for (const int cursor : {0, 8}) {
        SCOPED_TRACE(cursor);
        box->setCursorPosition(cursor);
        // The box scrolls its text when it paints it.
        box->repaint();
        QRect previous;
        for (int offset = 0; offset < 8; ++offset) {
            const QRect r = text->characterRect(offset);
            ASSERT_GT(r.width(), 0) << offset;
            EXPECT_GT(r.height(), 0);
            EXPECT_TRUE(inside.top() <= r.top() && r.bottom() <= inside.bottom()) << offset;
            if (offset > 0) {
                EXPECT_LE(std::abs(r.left() - (previous.right() + 1)), 1) << offset;
            }
            if (inside.contains(r.center())) {
                const int found = text->offsetAtPoint(r.center());
                EXPECT_TRUE(found == offset || found == offset + 1) << offset << " found at " << found;
            }
            previous = r;
        }
        const int shown = cursor == 0 ? 0 : 7;
        EXPECT_TRUE(inside.contains(text->characterRect(shown))) << shown;
    }
    EXPECT_EQ(text->characterRect(8), QRect());
    EXPECT_EQ(text->characterRect(-1), QRect());
}

}  // namespace
