#include "LineEditAccessible.h"

#include "PressAccessible.h"
#include "SpokenWords.h"

#include <QLineEdit>
#include <QTextLayout>

#include <algorithm>

namespace accessibility {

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
    // Qt's QAccessibleLineEdit::attributes (seen in Qt 6.4.2, still in
    // 6.11.2) reports a run that covers no character, which makes a screen
    // reader read the text one run at a time ("27" as "2"). The whole text is
    // shown in one font: one run over it all.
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
