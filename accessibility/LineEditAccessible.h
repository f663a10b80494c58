// What assistive technology reads and edits an edit box's text through.
//
// It stands in for Qt's own line-edit interface (QAccessibleLineEdit, which
// is not public): Qt's loops for ever on a request for the word or sentence
// at the end of the text before Qt 6.11 (text/BoundaryLoop.cpp), and
// reports text-attribute runs that cover no character (attributes() below).
// It answers the same requests from the box's text and offers what Qt's
// offers, no more.
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace accessibility {

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    // A box that holds an operation sign alone is named with its word too:
    // a screen reader reviewing the window reads a box whose text is no word
    // ("-", ":") by its name. Tells a listening tool when that name changes.
    void textChanged();
    // Focusing, as a click would: not a hidden box, nor one behind an open box.
    void doAction(const QString& actionName) override;

    // Offsets count UTF-16 code units, as Qt's do. -1 stands for the end of
    // the text and -2 for the cursor, as in Qt's own interfaces.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    // The character, word, sentence or line at, before or after an offset.
    // None (an empty text and -1, -1) past either end, before the first,
    // after the last, and for the character at the end of the text; at the
    // end, the item at is the last word, sentence or line.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    // One run over the whole text, with no attribute beyond the defaults.
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Edits go through the box as typing does (undo, length limit).
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* box() const;
    // The name last told of, as the text made it.
    QString toldName;
    // An offset made plain (-1 and -2 replaced); out of range stays out of range.
    int resolved(int offset) const;
};

}  // namespace accessibility
