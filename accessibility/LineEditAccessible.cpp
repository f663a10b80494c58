#include "LineEditAccessible.h"

#include "PressAccessible.h"
#include "SpokenWords.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace accessibility {

namespace {

// Where the items of one kind begin and end in text, in order: 0, the breaks
// between items, and the length (for an empty text, 0 alone).
std::vector<int> boundaries(const QString& text, QAccessible::TextBoundaryType boundaryType)
{
    const int length = static_cast<int>(text.size());
    std::vector<int> at{0};
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
    switch (boundaryType) {
    case QAccessible::CharBoundary:
        type = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    default:
        // A box holds one line, one paragraph: one item.
        if (length > 0)
            at.push_back(length);
        return at;
    }
    QTextBoundaryFinder finder(type, text);
    // Past the last break the finder answers -1, never a position beyond the
    // text: Qt's own loop waits for the latter at the end of the text.
    for (qsizetype p = finder.toNextBoundary(); p > 0 && p < length; p = finder.toNextBoundary()) {
        // As in Qt's own: a break that neither starts nor ends an item (between
        // two punctuation marks, say) does not split one.
        if (finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
            at.push_back(static_cast<int>(p));
    }
    if (length > 0)
        at.push_back(length);
    return at;
}

}  // namespace

LineEditAccessible::LineEditAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

QLineEdit* LineEditAccessible::box() const
{
    return static_cast<QLineEdit*>(widget());
}

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = box()->isReadOnly();
    state.editable = !state.readOnly;
    state.selectableText = true;
    return state;
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return box()->text();
    if (t == QAccessible::Name && !box()->accessibleName().isEmpty()) {
        // The sign typed in words, as the expression's sign texts are.
        const QString word = spokenSign(u' ' + box()->text() + u' ');
        if (!word.isEmpty())
            return box()->accessibleName() + u' ' + word;
    }
    return QAccessibleWidget::text(t);
}

void LineEditAccessible::textChanged()
{
    const QString name = text(QAccessible::Name);
    if (toldName.isNull())
        toldName = box()->accessibleName();
    if (name == toldName)
        return;
    toldName = name;
    QAccessibleEvent event(box(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void LineEditAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t == QAccessible::Value)
        replaceText(0, characterCount(), text);
    else
        QAccessibleWidget::setText(t, text);
}

void LineEditAccessible::doAction(const QString& actionName)
{
    if (reachable(widget()))
        QAccessibleWidget::doAction(actionName);
}

int LineEditAccessible::resolved(int offset) const
{
    if (offset == -1)
        return characterCount();
    if (offset == -2)
        return cursorPosition();
    return offset;
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !box()->hasSelectedText())
        return;
    *startOffset = box()->selectionStart();
    *endOffset = box()->selectionEnd();
}

int LineEditAccessible::selectionCount() const
{
    return box()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    // A box has one selection.
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        box()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const
{
    return box()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    const QString text = box()->text();
    startOffset = std::clamp(resolved(startOffset), 0, static_cast<int>(text.size()));
    endOffset = std::clamp(resolved(endOffset), 0, static_cast<int>(text.size()));
    return startOffset < endOffset ? text.mid(startOffset, endOffset - startOffset) : QString();
}

QString LineEditAccessible::item(int offset, QAccessible::TextBoundaryType boundaryType, int step,
                                 int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = -1;
    const QString text = box()->text();
    offset = resolved(offset);
    if (offset < 0 || offset > text.size())
        return {};
    // Item i runs from at[i] to at[i + 1]; there are at.size() - 1 of them.
    const std::vector<int> at = boundaries(text, boundaryType);
    const auto items = static_cast<int>(at.size()) - 1;
    // The item that holds the character at offset. At the end there is no
    // character: the word (or sentence, or line) there is the one just ended.
    auto i = static_cast<int>(std::upper_bound(at.begin(), at.end(), offset) - at.begin()) - 1;
    if (offset == text.size() && boundaryType != QAccessible::CharBoundary)
        i = items - 1;
    i += step;
    if (i < 0 || i >= items)
        return {};
    *startOffset = at[i];
    *endOffset = at[i + 1];
    return text.mid(*startOffset, *endOffset - *startOffset);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    return item(offset, boundaryType, -1, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    return item(offset, boundaryType, 1, startOffset, endOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const
{
    return item(offset, boundaryType, 0, startOffset, endOffset);
}

int LineEditAccessible::characterCount() const
{
    return static_cast<int>(box()->text().size());
}

QRect LineEditAccessible::characterRect(int offset) const
{
    const QString text = box()->text();
    if (offset < 0 || offset >= text.size())
        return {};
    // The text laid out as the box lays it out, on one line in its font...
    QTextLayout layout(text, box()->font());
    QTextOption option;
    option.setTextDirection(box()->layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // ...and placed by the box's cursor, which follows the text when the box
    // scrolls it; the cursor's rectangle is centred on the caret.
    const QRect cursor = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const qreal shift = cursor.center().x() - line.cursorToX(box()->cursorPosition());
    const qreal from = line.cursorToX(offset);
    const qreal to = line.cursorToX(offset + 1);
    const QRect rect(QPoint(qRound(shift + std::min(from, to)), cursor.top()),
                     QSize(qRound(std::abs(to - from)), cursor.height()));
    return QRect(box()->mapToGlobal(rect.topLeft()), rect.size());
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const
{
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The box scrolls to show its cursor: the end, then the start.
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // The whole text is shown in one font. A run that covers nothing, as Qt's
    // own reports, makes a screen reader read the text one run at a time.
    *startOffset = *endOffset = -1;
    offset = resolved(offset);
    if (offset < 0 || offset > characterCount())
        return {};
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, {});
}

void LineEditAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (startOffset < 0 || startOffset > endOffset || endOffset > characterCount())
        return;
    box()->setSelection(startOffset, endOffset - startOffset);
    box()->insert(text);
}

}  // namespace accessibility
